#pragma once

#include <QScreen>
#include <QWidget>

#include <memory>

// The window as the screen can hold it: the window itself where it fits, and
// elsewhere a window of the screen's size, around it, whose view scrolls and
// follows the focus. Nothing in the window moves or changes size.
[[nodiscard]] std::unique_ptr<QWidget> CadreEcran(std::unique_ptr<QWidget> fenetre, const QScreen& ecran);
