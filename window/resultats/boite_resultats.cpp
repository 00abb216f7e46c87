#include "boite_resultats.h"

#include "remplir_resultats.h"
#include "tableau_html.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

BoiteResultats::BoiteResultats(QWidget* parent) : QPlainTextEdit(parent)
{
    // Numbers read left to right. Left to find out, Qt scans a whole
    // 25-row paragraph for a letter's direction at every line the
    // cursor moves, and digits have none.
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(option);
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int otes, int ajoutes) {
        if (!remplissage_) {
            jointures_.Suivre(position, otes, ajoutes);
            regroupe_ = false; // where its rows begin is no longer known
            rangees_.clear();
        }
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { yPage_ = -1; });
}

void BoiteResultats::Remplir(std::string_view texte)
{
    // A screen reader hears the new text once, as it reads it.
    const bool lu = QAccessible::isActive();
    const int avant = lu ? jointures_.VersOffset(document()->characterCount() - 1) : 0;
    remplissage_ = true;
    formes_.Oublier();
    Remplissage remplissage = RemplirResultats(*this, texte);
    jointures_.Remplacer(std::move(remplissage.jointures));
    regroupe_ = remplissage.regroupe;
    rangees_ = std::move(remplissage.rangees);
    remplissage_ = false;
    if (lu) {
        QAccessibleTextUpdateEvent changement(
            this, 0, QString(avant, QLatin1Char(' ')), TexteCopie(0, document()->characterCount() - 1));
        annonce_ = true;
        QAccessible::updateAccessibility(&changement);
        annonce_ = false;
    }
}

QString BoiteResultats::TexteUtilisateur() const
{
    return jointures_.Texte(*document(), 0, document()->characterCount() - 1);
}

QString BoiteResultats::TexteCopie(int debut, int fin) const
{
    return jointures_.Texte(*document(), debut, fin).replace(QChar::Nbsp, QLatin1Char(' '));
}

namespace {

bool EstFinDeLigne(QChar c)
{
    const char16_t u = c.unicode();
    return u == '\n' || u == '\r' || u == QChar::ParagraphSeparator || u == QChar::LineSeparator || u == 0xFDD0 ||
        u == 0xFDD1;
}

// How much of a pasted text the box takes with room for so many more
// characters and line ends, as the document holds them: a CR LF is one
// paragraph end, and U+2028 ends a line as any other line end.
qsizetype Place(const QString& texte, qsizetype caracteres, qsizetype finsDeLigne)
{
    const QChar* const c = texte.constData();
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (c[i] == '\n' && i > 0 && c[i - 1] == '\r') {
            continue; // one with the CR before it
        }
        if (--caracteres < 0 || (EstFinDeLigne(c[i]) && --finsDeLigne < 0)) {
            return i;
        }
    }
    return texte.size();
}

// The line separators of the document outside [debut, fin): a long table
// holds its rows 25 to a paragraph. Paragraphs wholly inside are not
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

} // namespace

QMimeData* BoiteResultats::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    // The rest of the first and last lines, for the cells the selection cuts.
    const int debut = selection.selectionStart();
    const int fin = selection.selectionEnd();
    return new DonneesCopiees(TexteCopie(debut, fin), TexteCopie(RangeeA(*document(), debut).debut, debut),
        TexteCopie(fin, RangeeA(*document(), fin).fin), marque_);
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
    qsizetype place = Place(texte, caracteresMax_ - caracteresGardes, lignesMax_ - lignesGardees);
    if (place < texte.size() && place > 0 && texte[place - 1].isHighSurrogate()) {
        --place; // never half a character
    }
    // The cut is a view of the pasted text, not a copy of it; inserted as
    // text, not as a fragment built first in a document of its own.
    curseur.insertText(QString::fromRawData(texte.constData(), place));
    setTextCursor(curseur);
    ensureCursorVisible();
}

void BoiteResultats::Borner(qsizetype lignes, qsizetype caracteres)
{
    lignesMax_ = lignes;
    caracteresMax_ = caracteres;
}

void BoiteResultats::keyPressEvent(QKeyEvent* evenement)
{
    if (regroupe_) {
        const bool selection =
            evenement->matches(QKeySequence::SelectNextPage) || evenement->matches(QKeySequence::SelectPreviousPage);
        const bool descendre =
            evenement->matches(QKeySequence::MoveToNextPage) || evenement->matches(QKeySequence::SelectNextPage);
        if (selection || descendre || evenement->matches(QKeySequence::MoveToPreviousPage)) {
            evenement->accept();
            Paginer(descendre, selection ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            return;
        }
    }
    const bool retour = evenement->key() == Qt::Key_Backspace;
    const bool suppression = evenement->matches(QKeySequence::Delete);
    QTextCursor curseur = textCursor();
    // Over a selection, Backspace and Delete take the selection, as ever.
    if (!(curseur.hasSelection() && (retour || suppression))) {
        const bool arriere = retour || evenement->matches(QKeySequence::MoveToPreviousChar) ||
            evenement->matches(QKeySequence::SelectPreviousChar);
        const bool avant = suppression || evenement->matches(QKeySequence::MoveToNextChar) ||
            evenement->matches(QKeySequence::SelectNextChar);
        int position = curseur.position();
        while (arriere && jointures_.EstA(position - 1)) {
            --position;
        }
        while (avant && jointures_.EstA(position)) {
            ++position;
        }
        if (position != curseur.position()) {
            curseur.setPosition(position, curseur.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            setTextCursor(curseur);
        }
    }
    QPlainTextEdit::keyPressEvent(evenement);
}

VuePage BoiteResultats::Vue(int position) const
{
    auto& disposition = *qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    const QTextBlock paragraphe = document()->findBlock(position);
    disposition.ensureBlockLayout(paragraphe);
    const QTextLine ligne = paragraphe.layout()->lineForTextPosition(position - paragraphe.position());
    return {verticalScrollBar()->value(), paragraphe.firstLineNumber() + ligne.lineNumber(), document()->lineCount(),
        verticalScrollBar()->maximum(), static_cast<double>(viewport()->height()), ligne.height(),
        ligne.naturalTextRect().height(), document()->documentMargin(), rangees_};
}

void BoiteResultats::Paginer(bool descendre, QTextCursor::MoveMode mode)
{
    const VuePage vue = Vue(textCursor().position());
    const Page page = descendre ? PageSuivante(vue, yPage_) : PagePrecedente(vue, yPage_);
    verticalScrollBar()->setValue(page.haut);
    // A line at a time, as the cursor's column is kept.
    QTextCursor curseur = textCursor();
    curseur.setVisualNavigation(!descendre);
    curseur.movePosition(descendre ? QTextCursor::Down : QTextCursor::Up, mode, std::abs(page.curseur - vue.curseur));
    setTextCursor(curseur);
    if (mode == QTextCursor::KeepAnchor && curseur.hasSelection() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        QGuiApplication::clipboard()->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
    }
    yPage_ = page.y;
}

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

} // namespace

void BoiteResultats::mouseDoubleClickEvent(QMouseEvent* evenement)
{
    // Where it was, before selecting a word scrolls the view.
    positionDoubleClic_ = cursorForPosition(evenement->position().toPoint()).position();
    {
        const GarderDefilement garde(*verticalScrollBar());
        QPlainTextEdit::mouseDoubleClickEvent(evenement);
    }
    MontrerLigne(positionDoubleClic_);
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
    const int position = cursorForPosition(evenement->position().toPoint()).position();
    {
        const GarderDefilement garde(*verticalScrollBar());
        QPlainTextEdit::mousePressEvent(evenement);
        if (triple) {
            triple_ = RangeeA(*document(), positionDoubleClic_);
            SelectionnerRangees(triple_.debut, triple_.fin);
        }
    }
    // A triple click's cursor is on the next row, which comes into view.
    MontrerLigne(triple ? textCursor().position() : position);
}

void BoiteResultats::mouseMoveEvent(QMouseEvent* evenement)
{
    const int position = cursorForPosition(evenement->position().toPoint()).position();
    // Dragged out of the view, it scrolls: that is Qt's timer, not this.
    // Within it, the view stays, even on the line its edge cuts.
    const bool dedans = viewport()->rect().contains(evenement->position().toPoint());
    {
        std::optional<GarderDefilement> garde;
        if (dedans) {
            garde.emplace(*verticalScrollBar());
        }
        QPlainTextEdit::mouseMoveEvent(evenement);
        if (triple_.debut >= 0 && evenement->buttons().testFlag(Qt::LeftButton)) {
            if (position < triple_.debut) {
                SelectionnerRangees(triple_.fin, RangeeA(*document(), position).debut);
            } else if (position > triple_.fin) {
                SelectionnerRangees(triple_.debut, RangeeA(*document(), position).fin);
            } else {
                SelectionnerRangees(triple_.debut, triple_.fin);
            }
        }
    }
}

// The line clicked comes whole into view when the view's edge cuts it, as
// in any text box.
void BoiteResultats::MontrerLigne(int position)
{
    verticalScrollBar()->setValue(HautMontrantCurseur(Vue(position)));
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

// The paragraphs coming into view keep their shapes from their first layout:
// Qt would shape each twice, to lay it out, then to draw it.
void BoiteResultats::scrollContentsBy(int dx, int dy)
{
    const int haut = verticalScrollBar()->value();
    const int lignes = viewport()->height() / std::max(1, fontMetrics().lineSpacing()) + 1;
    const QTextBlock premier = document()->findBlockByLineNumber(haut);
    const QTextBlock dernier = document()->findBlockByLineNumber(haut + lignes);
    formes_.Preparer(
        *document(), premier.blockNumber(), dernier.isValid() ? dernier.blockNumber() : document()->blockCount() - 1);
    QPlainTextEdit::scrollContentsBy(dx, dy);
}

void BoiteResultats::paintEvent(QPaintEvent* evenement)
{
    QTextBlock paragraphe = firstVisibleBlock();
    const int premier = paragraphe.blockNumber();
    int dernier = premier;
    formes_.Preparer(*document(), premier, premier);
    for (qreal haut = blockBoundingGeometry(paragraphe).translated(contentOffset()).top();
         paragraphe.isValid() && haut <= viewport()->height(); paragraphe = paragraphe.next()) {
        dernier = paragraphe.blockNumber();
        formes_.Preparer(*document(), dernier, dernier);
        haut += blockBoundingRect(paragraphe).height();
    }
    formes_.Garder(*document(), premier, dernier);
    QPlainTextEdit::paintEvent(evenement);
}
