#include "boite_resultats.h"

#include "coupures.h"
#include "tableau_html.h"

#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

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
    return SansJointures(texte);
}

namespace {

// Where a pasted text must end so that the box keeps at most so many more
// line ends, as the document counts them: LF, CR, CR LF, U+2029, and the
// two frame marks a plain text never holds.
qsizetype FinAvantLaLigne(const QString& texte, qsizetype finsDeLigne)
{
    const QChar* const c = texte.constData();
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t u = c[i].unicode();
        if (u == '\n' || u == '\r' || u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1) {
            if (finsDeLigne == 0) {
                return i;
            }
            --finsDeLigne;
            if (u == '\r' && i + 1 < texte.size() && c[i + 1] == '\n') {
                ++i;
            }
        }
    }
    return texte.size();
}

} // namespace

QMimeData* BoiteResultats::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    // The rest of the first and last lines, for the cells the selection cuts.
    const QTextBlock premier = document()->findBlock(selection.selectionStart());
    const QTextBlock dernier = document()->findBlock(selection.selectionEnd());
    return new DonneesCopiees(TexteCopie(selection.selectedText()),
        premier.text().left(selection.selectionStart() - premier.position()),
        dernier.text().mid(selection.selectionEnd() - dernier.position()));
}

void BoiteResultats::insertFromMimeData(const QMimeData* source)
{
    if (source == nullptr || isReadOnly() || !source->hasText()) {
        return;
    }
    const QString texte = source->text();
    QTextCursor curseur = textCursor();
    const QTextDocument* document = this->document();
    const qsizetype debut = curseur.selectionStart();
    const qsizetype fin = curseur.selectionEnd();
    const qsizetype caracteresGardes = document->characterCount() - 1 - (fin - debut);
    const qsizetype lignesGardees = document->blockCount() -
        (document->findBlock(static_cast<int>(fin)).blockNumber() -
            document->findBlock(static_cast<int>(debut)).blockNumber());
    qsizetype place = std::clamp<qsizetype>(CaracteresMax - caracteresGardes, 0, texte.size());
    place = std::min(place, FinAvantLaLigne(texte, std::max<qsizetype>(0, LignesMax - lignesGardees)));
    if (place < texte.size() && place > 0 && texte[place - 1].isHighSurrogate()) {
        --place; // never half a character
    }
    // The cut is a view of the pasted text, not a copy of it; inserted as
    // text, not as a fragment built first in a document of its own.
    curseur.insertText(QString::fromRawData(texte.constData(), place));
    setTextCursor(curseur);
    ensureCursorVisible();
}
