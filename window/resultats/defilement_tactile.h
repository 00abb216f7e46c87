#pragma once

#include <QAbstractScrollArea>

// A finger on the view scrolls it, and it glides on a while after the finger
// leaves, as on a phone; a tap, a double tap and a press held still on a
// text are the mouse's click, double click and word selection there. The
// mouse and the keyboard are left as they are.
void DefilerAuDoigt(QAbstractScrollArea& vue);
