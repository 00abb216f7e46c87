/*
 * Does nothing: RegleTas here leaves the heap's settings unchanged.
 */
#include "tas.h"

void RegleTas()
{
}
