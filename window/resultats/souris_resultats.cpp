// The results box's mouse: the toolkit's, but for its rows sharing
// paragraphs, which a triple click selects one at a time, and the view it
// keeps.
#include "boite_resultats.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace {

// What a click shows stays where it is: the point clicked is on screen. Qt
// scrolls a paragraph of several lines to its cursor's line when the first
// paragraph on screen begins above the view, placing one paragraph's line by
// the other's top; a click there made the view jump by tens of rows.
class GarderDefilement {
public:
    explicit GarderDefilement(QScrollBar& barre) : barre_(barre), valeur_(barre.value()) { }
    GarderDefilement(const GarderDefilement&) = delete;
    GarderDefilement& operator=(const GarderDefilement&) = delete;
    GarderDefilement(GarderDefilement&&) = delete;
    GarderDefilement& operator=(GarderDefilement&&) = delete;
    ~GarderDefilement() { barre_.setValue(valeur_); }

private:
    QScrollBar& barre_;
    int valeur_;
};

// Within a selection, at its ends included.
bool Contient(const QTextCursor& selection, int position)
{
    return selection.hasSelection() && position >= selection.selectionStart() && position <= selection.selectionEnd();
}

} // namespace

void BoiteResultats::mouseDoubleClickEvent(QMouseEvent* evenement)
{
    // Where it was, before selecting a word scrolls the view. The press
    // before it brought its line into view; the double click itself scrolls
    // no plain text box.
    positionDoubleClic_ = cursorForPosition(evenement->position().toPoint()).position();
    {
        const GarderDefilement garde(*verticalScrollBar());
        QPlainTextEdit::mouseDoubleClickEvent(evenement);
        // Past a row's last word, a blank: a plain box, whose paragraph ends
        // there, selects nothing; the toolkit here would take the word
        // before, across the blank.
        const int p = positionDoubleClic_;
        const QChar avant = p > 0 ? document()->characterAt(p - 1) : QChar();
        motVide_ = document()->characterAt(p) == QChar::LineSeparator && !avant.isLetterOrNumber() && avant != '_';
        if (motVide_) {
            QTextCursor curseur = textCursor();
            curseur.setPosition(p);
            setTextCursor(curseur);
            extension_ = Extension::Caracteres;
            ancreExtension_ = p;
        }
        motDoubleClic_ = motVide_ ? QTextCursor() : textCursor();
    }
    depuisDoubleClic_.start();
    doubleClic_ = evenement->position().toPoint();
}

void BoiteResultats::mousePressEvent(QMouseEvent* evenement)
{
    const bool gauche = evenement->button() == Qt::LeftButton;
    const bool triple = gauche && depuisDoubleClic_.isValid() &&
        !depuisDoubleClic_.hasExpired(QApplication::doubleClickInterval()) &&
        (evenement->position().toPoint() - doubleClic_).manhattanLength() < QApplication::startDragDistance();
    const bool shift = evenement->modifiers() == Qt::ShiftModifier;
    // Shift alone, after a triple click, extends the selection by whole rows;
    // by characters once edits took that row away, where the toolkit would
    // still extend by what is left of its paragraph.
    extension_ = Extension::Aucune;
    if (gauche && !triple && shift && tripleRetenu_) {
        extension_ = rangeeTriple_.hasSelection() ? Extension::Rangees : Extension::Caracteres;
    } else if (gauche && !triple && shift && motVide_) {
        extension_ = Extension::Caracteres;
    }
    ancreExtension_ = textCursor().anchor();
    depuisDoubleClic_.invalidate();
    const int position = cursorForPosition(evenement->position().toPoint()).position();
    const QTextCursor avant = textCursor();
    {
        const GarderDefilement garde(*verticalScrollBar());
        QPlainTextEdit::mousePressEvent(evenement);
        if (shift && extension_ == Extension::Aucune && AuBordHorsDuMot(position)) {
            setTextCursor(avant);
        }
        if (triple) {
            const Rangee rangee = RangeeA(*document(), positionDoubleClic_);
            SelectionnerRangees(rangee.debut, rangee.fin);
            rangeeTriple_ = textCursor();
            tripleRetenu_ = true;
            motVide_ = false;
            extension_ = Extension::Rangees;
        } else {
            Etendre(position);
        }
    }
    // A press on the selection may drag it away: the toolkit leaves the
    // cursor and the view as they are, and remembers its triple click.
    const bool surLaSelection = !triple && !shift && textCursor().hasSelection();
    if (!triple && !shift && !surLaSelection) {
        rangeeTriple_ = QTextCursor();
        tripleRetenu_ = false;
        motVide_ = false;
    }
    // The toolkit forgets the word once a press puts the cursor elsewhere.
    if (triple || (!shift && !surLaSelection)) {
        motDoubleClic_ = QTextCursor();
    }
    if (!surLaSelection) {
        // The cursor's line comes into view, as the toolkit shows it: a
        // triple click's is the next row's, a Shift+click's may be far from
        // the point clicked.
        MontrerLigne(textCursor().position());
    }
}

void BoiteResultats::mouseMoveEvent(QMouseEvent* evenement)
{
    const int position = cursorForPosition(evenement->position().toPoint()).position();
    // Dragged out of the view, it scrolls: that is Qt's timer, not this.
    // Within it, the view stays, even on the line its edge cuts.
    const bool dedans = viewport()->rect().contains(evenement->position().toPoint());
    const QTextCursor avant = textCursor();
    {
        std::optional<GarderDefilement> garde;
        if (dedans) {
            garde.emplace(*verticalScrollBar());
        }
        QPlainTextEdit::mouseMoveEvent(evenement);
        if (evenement->buttons().testFlag(Qt::LeftButton) && extension_ == Extension::Aucune &&
            AuBordHorsDuMot(position)) {
            setTextCursor(avant);
        }
    }
    // Selected as the toolkit selects: without scrolling to it, but back
    // within the word a double click selected or the row a triple click
    // did, where the toolkit puts that selection back and shows its
    // cursor's line.
    if (evenement->buttons().testFlag(Qt::LeftButton)) {
        {
            const GarderDefilement garde(*verticalScrollBar());
            Etendre(position);
        }
        if (dedans &&
            (Contient(motDoubleClic_, position) ||
                (extension_ == Extension::Rangees && Contient(rangeeTriple_, position)))) {
            MontrerLigne(textCursor().position());
        }
    }
}

// The toolkit extends a double click's word to the word at the mouse, but
// gives up at its paragraph's start or end: a plain box's row's.
bool BoiteResultats::AuBordHorsDuMot(int position) const
{
    if (!motDoubleClic_.hasSelection() || Contient(motDoubleClic_, position)) {
        return false;
    }
    const QTextDocument& texte = *document();
    return (position > 0 && texte.characterAt(position - 1) == QChar::LineSeparator) ||
        texte.characterAt(position) == QChar::LineSeparator;
}

void BoiteResultats::Etendre(int position)
{
    if (extension_ == Extension::Rangees && rangeeTriple_.hasSelection()) {
        EtendreParRangees(position);
    } else if (extension_ == Extension::Caracteres) {
        QTextCursor curseur = textCursor();
        curseur.setPosition(ancreExtension_);
        curseur.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(curseur);
    }
}

// From the triple click's row to the row at this position, as the toolkit
// extends from a paragraph: within the row, the row alone.
void BoiteResultats::EtendreParRangees(int position)
{
    const int debut = rangeeTriple_.selectionStart();
    const int fin = rangeeTriple_.selectionEnd();
    if (position >= debut && position <= fin) {
        QTextCursor curseur = textCursor();
        curseur.setPosition(debut);
        curseur.setPosition(fin, QTextCursor::KeepAnchor);
        setTextCursor(curseur);
    } else if (position < debut) {
        SelectionnerRangees(fin - 1, RangeeA(*document(), position).debut);
    } else {
        SelectionnerRangees(debut, RangeeA(*document(), position).fin);
    }
}

// The line clicked comes whole into view when the view's edge cuts it, as
// in any text box.
void BoiteResultats::MontrerLigne(int position)
{
    verticalScrollBar()->setValue(HautMontrantCurseur(Vue(position)));
}

QRect BoiteResultats::PlaceDuCaractere(int position) const
{
    const QTextBlock paragraphe = document()->findBlock(position);
    qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout())->ensureBlockLayout(paragraphe);
    const QTextLayout* forme = paragraphe.layout();
    if (!paragraphe.isValid() || forme == nullptr || forme->lineCount() == 0) {
        return {};
    }
    const int dans = position - paragraphe.position();
    const QTextLine ligne = forme->lineForTextPosition(dans);
    if (!ligne.isValid()) {
        return {};
    }
    const int fin = ligne.textStart() + ligne.textLength();
    const qreal gauche = ligne.cursorToX(dans);
    const qreal droite = dans < fin ? ligne.cursorToX(dans + 1) : gauche;
    const QPointF coin = blockBoundingGeometry(paragraphe).translated(contentOffset()).topLeft();
    // Rounded edge by edge, so that a line's characters tile it.
    const int x = qRound(coin.x() + gauche);
    return {x, qRound(coin.y() + ligne.y()), qRound(coin.x() + droite) - x, qRound(ligne.height())};
}

void BoiteResultats::Montrer(int debut, int fin)
{
    MontrerLigne(fin);
    MontrerLigne(debut);
    QTextCursor curseur(document());
    curseur.setPosition(debut);
    const QRect place = cursorRect(curseur);
    if (place.left() < 0 || place.right() >= viewport()->width()) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + place.left());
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
