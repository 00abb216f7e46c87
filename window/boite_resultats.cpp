#include "boite_resultats.h"

#include "coupures.h"
#include "remplir_resultats.h"
#include "tableau_html.h"

#include <QApplication>
#include <QMouseEvent>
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

// The line separators of the document outside [debut, fin): a long table
// holds its rows a hundred to a paragraph. Paragraphs wholly inside are not
// read, so that pasting over all of a long text reads none.
qsizetype SeparateursHors(const QTextDocument& document, int debut, int fin)
{
    qsizetype separateurs = 0;
    for (QTextBlock paragraphe = document.begin(); paragraphe.isValid(); paragraphe = paragraphe.next()) {
        const int position = paragraphe.position();
        const int finParagraphe = position + paragraphe.length() - 1;
        if (position >= debut && finParagraphe <= fin) {
            continue;
        }
        // Its part before debut and its part from fin: the whole of one of
        // them when the paragraph lies outside.
        const QString texte = paragraphe.text();
        separateurs += QStringView(texte).left(std::max(0, debut - position)).count(QChar::LineSeparator) +
            QStringView(texte).mid(std::max(0, fin - position)).count(QChar::LineSeparator);
    }
    return separateurs;
}

// The document's characters from one position to another.
QString Entre(QTextCursor curseur, int debut, int fin)
{
    curseur.setPosition(debut);
    curseur.setPosition(fin, QTextCursor::KeepAnchor);
    return curseur.selectedText();
}

} // namespace

QMimeData* BoiteResultats::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    // The rest of the first and last lines, for the cells the selection cuts.
    const int debut = selection.selectionStart();
    const int fin = selection.selectionEnd();
    return new DonneesCopiees(TexteCopie(selection.selectedText()),
        Entre(selection, RangeeA(*document(), debut).debut, debut),
        Entre(selection, fin, RangeeA(*document(), fin).fin));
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
            document->findBlock(static_cast<int>(debut)).blockNumber()) +
        SeparateursHors(*document, static_cast<int>(debut), static_cast<int>(fin));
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

void BoiteResultats::mouseDoubleClickEvent(QMouseEvent* evenement)
{
    QPlainTextEdit::mouseDoubleClickEvent(evenement);
    depuisDoubleClic_.start();
    doubleClic_ = evenement->position().toPoint();
}

void BoiteResultats::mousePressEvent(QMouseEvent* evenement)
{
    const bool triple = evenement->button() == Qt::LeftButton && depuisDoubleClic_.isValid() &&
        !depuisDoubleClic_.hasExpired(QApplication::doubleClickInterval()) &&
        (evenement->position().toPoint() - doubleClic_).manhattanLength() < QApplication::startDragDistance();
    depuisDoubleClic_.invalidate();
    triple_ = {-1, -1};
    QPlainTextEdit::mousePressEvent(evenement);
    if (triple) {
        triple_ = RangeeA(*document(), cursorForPosition(evenement->position().toPoint()).position());
        SelectionnerRangees(triple_.debut, triple_.fin);
    }
}

void BoiteResultats::mouseMoveEvent(QMouseEvent* evenement)
{
    QPlainTextEdit::mouseMoveEvent(evenement);
    if (triple_.debut < 0 || !evenement->buttons().testFlag(Qt::LeftButton)) {
        return;
    }
    const int position = cursorForPosition(evenement->position().toPoint()).position();
    if (position < triple_.debut) {
        SelectionnerRangees(triple_.fin, RangeeA(*document(), position).debut);
    } else if (position > triple_.fin) {
        SelectionnerRangees(triple_.debut, RangeeA(*document(), position).fin);
    } else {
        SelectionnerRangees(triple_.debut, triple_.fin);
    }
}

// From ancre to position, each a row's start or end; a row's end takes its
// line end with it, where there is one.
void BoiteResultats::SelectionnerRangees(int ancre, int position)
{
    const int fin = document()->characterCount() - 1;
    QTextCursor curseur = textCursor();
    const bool descend = ancre <= position;
    curseur.setPosition(descend ? ancre : std::min(ancre + 1, fin));
    curseur.setPosition(descend ? std::min(position + 1, fin) : position, QTextCursor::KeepAnchor);
    setTextCursor(curseur);
}
