#include "boite_message.h"

QMessageBox* BoiteMessage(QWidget* fenetre, const QString& titre, const QString& texte)
{
    auto* boite = new QMessageBox(QMessageBox::Warning, titre, texte, QMessageBox::Ok, fenetre);
    boite->setAttribute(Qt::WA_DeleteOnClose);
    boite->setWindowModality(Qt::WindowModal);
    boite->adjustSize();
    QRect cadre = boite->frameGeometry();
    cadre.moveCenter(fenetre->frameGeometry().center());
    boite->move(cadre.topLeft());
    return boite;
}
