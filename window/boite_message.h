#pragma once

#include <QMessageBox>
#include <QString>
#include <QWidget>

// The report of an abandoned run: a warning owned by the window, modal to it
// and centred over it where the desktop lets a program place its dialogs.
[[nodiscard]] QMessageBox* BoiteMessage(QWidget* fenetre, const QString& titre, const QString& texte);
