#pragma once

#include <QCoreApplication>

// Qt's own texts (a box's context menu, a dialog's buttons) in French,
// whatever the desktop's language; where Qt's catalogue is missing they stay
// as Qt has them.
void ChargerTraductionQt(QCoreApplication& application);
