#include "boite_resultats.h"

#include "coupures.h"

#include <QTextDocumentFragment>

QMimeData* BoiteResultats::createMimeDataFromSelection() const
{
    auto* donnees = new QMimeData;
    donnees->setText(SansJointures(textCursor().selection().toPlainText()));
    return donnees;
}
