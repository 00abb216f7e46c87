#pragma once

#include <QAbstractButton>

// A button's text keeps the colour of its palette while the button is held
// down, where the Windows 11 style would draw it at half opacity (3.1:1 on
// its light face): a palette's own text colour is one the style keeps for
// every state. Followed when the desktop's colours change.
void GarderTexteDuBouton(QAbstractButton& bouton);
