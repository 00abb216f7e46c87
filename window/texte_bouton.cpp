/*
 * Sets the button's text brush explicitly from the application's palette, then again at each
 * application palette change.
 */
#include "texte_bouton.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>

namespace {

void Appliquer(QAbstractButton& bouton)
{
    QPalette palette = bouton.palette();
    palette.setBrush(QPalette::ButtonText, QApplication::palette(&bouton).buttonText());
    bouton.setPalette(palette);
}

class SuivrePalette final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::ApplicationPaletteChange) {
            Appliquer(*qobject_cast<QAbstractButton*>(objet));
        }
        // The event is only observed, so the button still handles it.
        return false;
    }
};

} // namespace

void GarderTexteDuBouton(QAbstractButton& bouton)
{
    Appliquer(bouton);
    // The button owns the filter, which is deleted with it.
    bouton.installEventFilter(new SuivrePalette(&bouton));
}
