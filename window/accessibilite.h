#pragma once

// Screen readers see the program's window as a window (Qt reports a plain
// top-level widget as a filler), and the results box's text as copying gives
// it, and one-line boxes as Qt does but for what hangs it. Safe to call
// more than once.
void InstallerAccessibilite();
