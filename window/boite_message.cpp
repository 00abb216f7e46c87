#include "boite_message.h"

#include "texte_bouton.h"

#include <QAbstractButton>

QMessageBox* BoiteMessage(QWidget* fenetre, const QString& titre, const QString& texte)
{
    auto* boite = new QMessageBox(QMessageBox::Warning, titre, texte, QMessageBox::Ok, fenetre);
    boite->setAttribute(Qt::WA_DeleteOnClose);
    // The widget's own setter: the message box's makes a window-modal box a
    // sheet, which a browser page shows full screen, hiding the window.
    boite->QWidget::setWindowModality(Qt::WindowModal);
    // A user who asks for help on a forum copies the report: it can be
    // selected with the mouse and copied with Ctrl+C.
    boite->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    for (QAbstractButton* bouton : boite->buttons()) {
        GarderTexteDuBouton(*bouton);
    }
    // Not moved by hand: a dialog with a parent centres itself over it when
    // shown, once it knows its own size.
    return boite;
}
