/*
 * Does nothing, so the caller needs no platform test.
 */
#include "polices_partielles.h"

void CompleterPolicesPartielles()
{
}
