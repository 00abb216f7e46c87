#include "tas.h"

#include <malloc.h>

void RegleTas()
{
    // Setting it at all fixes it: glibc's threshold no longer moves. Above a
    // paragraph's layout (some 200 kB, made again at each paint, and kept in
    // the heap) and far below a table's text (tens of MB, given back).
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
}
