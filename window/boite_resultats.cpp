#include "boite_resultats.h"

#include "coupures.h"

#include <QTextCursor>

#include <algorithm>

namespace {

// A selection's text as Qt's own copy gives it, straight from the document:
// building a fragment of a large selection would copy it twice over.
QString TexteCopie(QString texte)
{
    for (QChar& c : texte) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // a frame's start and end, which a plain text box never holds
        case 0xFDD1:
            c = '\n';
            break;
        case QChar::Nbsp:
            c = ' ';
            break;
        default:
            break;
        }
    }
    return SansJointures(std::move(texte));
}

} // namespace

QMimeData* BoiteResultats::createMimeDataFromSelection() const
{
    auto* donnees = new QMimeData;
    donnees->setText(TexteCopie(textCursor().selectedText()));
    return donnees;
}

void BoiteResultats::insertFromMimeData(const QMimeData* source)
{
    if (source == nullptr || isReadOnly() || !source->hasText()) {
        return;
    }
    const QString texte = source->text();
    QTextCursor curseur = textCursor();
    const qsizetype garde = document()->characterCount() - 1 - (curseur.selectionEnd() - curseur.selectionStart());
    qsizetype place = std::clamp<qsizetype>(CaracteresMax - garde, 0, texte.size());
    if (place < texte.size() && place > 0 && texte[place - 1].isHighSurrogate()) {
        --place; // never half a character
    }
    // The cut is a view of the pasted text, not a copy of it; inserted as
    // text, not as a fragment built first in a document of its own.
    curseur.insertText(QString::fromRawData(texte.constData(), place));
    setTextCursor(curseur);
    ensureCursorVisible();
}
