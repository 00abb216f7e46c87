#pragma once

// Large blocks straight from the system, and back to it once freed, where the
// C library lets a program say so (glibc); elsewhere, nothing. Left to itself,
// glibc raises the size it serves from the system each time a large block is
// freed, then keeps each table's tens of megabytes in its heap: memory grew by
// 10 MB over 20 clicks, and in some processes every click took half as long
// again. Called once, before the window.
void RegleTas();
