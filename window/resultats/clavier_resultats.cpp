// The results box's keys: the toolkit's, but for the program's joiners, its
// rows sharing paragraphs and the view it brings the cursor into.
#include "boite_resultats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

void BoiteResultats::keyPressEvent(QKeyEvent* evenement)
{
    const bool selection =
        evenement->matches(QKeySequence::SelectNextPage) || evenement->matches(QKeySequence::SelectPreviousPage);
    const bool descendre =
        evenement->matches(QKeySequence::MoveToNextPage) || evenement->matches(QKeySequence::SelectNextPage);
    if (selection || descendre || evenement->matches(QKeySequence::MoveToPreviousPage)) {
        if (partages_) {
            evenement->accept();
            Paginer(descendre, selection ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        } else { // the toolkit's own, which scrolls the view and then moves the cursor in it
            Touche(*evenement);
        }
        return;
    }
    // The toolkit brings the cursor into view by its paragraph, placing one
    // paragraph's line by another's top (see souris_resultats.cpp). As in a box
    // with a paragraph per row, the scroll bar stays where it was, whatever
    // an edit added or took above the view, and then the cursor's line
    // comes into view. A key that only scrolls keeps the toolkit's scroll.
    // An undo, a redo or a paste may change rows above the view: the view
    // then keeps its top row's place among the rows, and its line in it, as
    // such a box keeps its top paragraph's.
    const bool loin = evenement->matches(QKeySequence::Undo) || evenement->matches(QKeySequence::Redo) ||
        evenement->matches(QKeySequence::Paste);
    const HautDeVue haut = loin ? Haut() : HautDeVue{};
    const QTextCursor avant = textCursor();
    const int revision = document()->revision();
    const int valeur = verticalScrollBar()->value();
    Touche(*evenement);
    const QTextCursor apres = textCursor();
    if (apres.anchor() != avant.anchor() || apres.position() != avant.position() ||
        document()->revision() != revision) {
        verticalScrollBar()->setValue(loin ? LigneDuHaut(haut) : valeur);
        MontrerLigne(apres.position());
    }
}

namespace {

int Separateurs(QStringView texte)
{
    return static_cast<int>(texte.count(QChar::LineSeparator));
}

} // namespace

BoiteResultats::HautDeVue BoiteResultats::Haut() const
{
    const int ligne = verticalScrollBar()->value();
    const QTextBlock paragraphe = document()->findBlockByLineNumber(ligne);
    if (!paragraphe.isValid()) {
        return {};
    }
    int rangee = 0;
    for (QTextBlock avant = document()->begin(); avant.isValid() && avant != paragraphe; avant = avant.next()) {
        rangee += 1 + Separateurs(avant.text());
    }
    auto& disposition = *qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    disposition.ensureBlockLayout(paragraphe);
    const QTextLayout& forme = *paragraphe.layout();
    const QTextLine ligneDuHaut =
        forme.lineAt(std::clamp(ligne - paragraphe.firstLineNumber(), 0, forme.lineCount() - 1));
    const QString texte = paragraphe.text();
    const int dans = ligneDuHaut.textStart();
    rangee += Separateurs(QStringView(texte).left(dans));
    const int debutRangee = dans > 0 ? static_cast<int>(texte.lastIndexOf(QChar::LineSeparator, dans - 1)) + 1 : 0;
    return {rangee, ligne - paragraphe.firstLineNumber() - forme.lineForTextPosition(debutRangee).lineNumber()};
}

int BoiteResultats::LigneDuHaut(const HautDeVue& haut) const
{
    int rangee = 0;
    for (QTextBlock paragraphe = document()->begin(); paragraphe.isValid(); paragraphe = paragraphe.next()) {
        const QString texte = paragraphe.text();
        const int rangees = 1 + Separateurs(texte);
        if (rangee + rangees > haut.rangee || !paragraphe.next().isValid()) {
            // The row's start in its paragraph: after the separators before it.
            int debut = 0;
            for (int n = std::min(haut.rangee - rangee, rangees - 1); n > 0; --n) {
                debut = static_cast<int>(texte.indexOf(QChar::LineSeparator, debut)) + 1;
            }
            auto& disposition = *qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
            disposition.ensureBlockLayout(paragraphe);
            return paragraphe.firstLineNumber() + paragraphe.layout()->lineForTextPosition(debut).lineNumber() +
                haut.lignes;
        }
        rangee += rangees;
    }
    return 0;
}

void BoiteResultats::Touche(QKeyEvent& evenement)
{
    if (SauterFinDeRangee(evenement)) {
        return;
    }
    const bool retour = evenement.key() == Qt::Key_Backspace;
    const bool suppression = evenement.matches(QKeySequence::Delete);
    QTextCursor curseur = textCursor();
    // Over a selection, Backspace and Delete take the selection, as ever.
    if (!(curseur.hasSelection() && (retour || suppression))) {
        const bool arriere = retour || evenement.matches(QKeySequence::MoveToPreviousChar) ||
            evenement.matches(QKeySequence::SelectPreviousChar);
        const bool avant = suppression || evenement.matches(QKeySequence::MoveToNextChar) ||
            evenement.matches(QKeySequence::SelectNextChar);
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
        if (OterFinDeRangee(evenement)) {
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(&evenement);
    if (evenement.matches(QKeySequence::MoveToNextLine) || evenement.matches(QKeySequence::MoveToPreviousLine) ||
        evenement.matches(QKeySequence::SelectNextLine) || evenement.matches(QKeySequence::SelectPreviousLine) ||
        evenement.matches(QKeySequence::MoveToNextPage) || evenement.matches(QKeySequence::MoveToPreviousPage) ||
        evenement.matches(QKeySequence::SelectNextPage) || evenement.matches(QKeySequence::SelectPreviousPage)) {
        QTextCursor pose = textCursor();
        PoserCommeUneRangee(pose);
        if (pose.position() != textCursor().position()) {
            setTextCursor(pose);
        }
    }
}

// A row's end taken away is an undo step of its own, as a paragraph's is:
// the toolkit would take it back with the characters deleted next to it.
bool BoiteResultats::OterFinDeRangee(QKeyEvent& evenement)
{
    const bool retour =
        evenement.key() == Qt::Key_Backspace && (evenement.modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier;
    QTextCursor curseur = textCursor();
    if (!(retour || evenement.matches(QKeySequence::Delete)) || curseur.hasSelection() ||
        document()->characterAt(retour ? curseur.position() - 1 : curseur.position()) != QChar::LineSeparator) {
        return false;
    }
    curseur.beginEditBlock();
    if (retour) {
        curseur.deletePreviousChar();
    } else {
        curseur.deleteChar();
    }
    curseur.endEditBlock();
    setTextCursor(curseur);
    evenement.accept();
    return true;
}

// A row ends in blanks, which a paragraph of its own gives their width, and
// a line separator after them none: a move by lines whose column lies past
// the row's text lands among them there, past them here.
void BoiteResultats::PoserCommeUneRangee(QTextCursor& curseur) const
{
    const int x = curseur.verticalMovementX();
    const QTextBlock paragraphe = curseur.block();
    const QTextLayout* forme = paragraphe.layout();
    const int dans = curseur.positionInBlock();
    const QString texte = paragraphe.text();
    const auto fin = texte.indexOf(QChar::LineSeparator, dans);
    if (x < 0 || forme == nullptr || forme->lineCount() == 0 || fin < 0) {
        return;
    }
    const QTextLine ligne = forme->lineForTextPosition(dans);
    if (fin >= ligne.textStart() + ligne.textLength()) {
        return; // not the row's last line
    }
    const int debut = dans > 0 ? static_cast<int>(texte.lastIndexOf(QChar::LineSeparator, dans - 1)) + 1 : 0;
    QTextLayout seule(texte.mid(debut, fin - debut), document()->defaultFont());
    seule.setTextOption(document()->defaultTextOption());
    seule.beginLayout();
    for (QTextLine l = seule.createLine(); l.isValid(); l = seule.createLine()) {
        l.setLineWidth(ligne.width());
        l.setPosition({ligne.x(), 0});
    }
    seule.endLayout();
    const int n = ligne.lineNumber() - forme->lineForTextPosition(debut).lineNumber();
    if (n >= seule.lineCount()) {
        return;
    }
    const int cible = paragraphe.position() + debut + seule.lineAt(n).xToCursor(x);
    if (cible != curseur.position()) {
        curseur.setPosition(cible, curseur.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        curseur.setVerticalMovementX(x);
    }
}

// A word's move stops at a row's start and end, as at a paragraph's: from
// a row's end the next word is the next row's start, from its start the
// previous word the end of the row before.
bool BoiteResultats::SauterFinDeRangee(const QKeyEvent& evenement)
{
    const bool selection =
        evenement.matches(QKeySequence::SelectPreviousWord) || evenement.matches(QKeySequence::SelectNextWord);
    const bool avant =
        evenement.matches(QKeySequence::MoveToNextWord) || evenement.matches(QKeySequence::SelectNextWord);
    if (!selection && !avant && !evenement.matches(QKeySequence::MoveToPreviousWord)) {
        return false;
    }
    QTextCursor curseur = textCursor();
    const int position = curseur.position();
    const QTextDocument& texte = *document();
    int cible = 0;
    if (avant && texte.characterAt(position) == QChar::LineSeparator) {
        cible = position + 1;
    } else if (!avant && position > 0 && texte.characterAt(position - 1) == QChar::LineSeparator) {
        cible = position - 1;
    } else {
        QTextCursor mot = curseur;
        mot.movePosition(avant ? QTextCursor::NextWord : QTextCursor::PreviousWord);
        cible = mot.position();
        // Not past the row's end or start.
        const int debut = std::min(position, cible);
        const int fin = std::max(position, cible);
        for (int p = avant ? debut : fin - 1; p >= debut && p < fin; p += avant ? 1 : -1) {
            if (texte.characterAt(p) == QChar::LineSeparator) {
                cible = avant ? p : p + 1;
                break;
            }
        }
    }
    curseur.setPosition(cible, selection ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(curseur);
    return true;
}

VuePage BoiteResultats::Vue(int position) const
{
    auto& disposition = *qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    const QTextBlock paragraphe = document()->findBlock(position);
    disposition.ensureBlockLayout(paragraphe);
    const QTextLine ligne = paragraphe.layout()->lineForTextPosition(position - paragraphe.position());
    return {verticalScrollBar()->value(), paragraphe.firstLineNumber() + ligne.lineNumber(), document()->lineCount(),
        verticalScrollBar()->maximum(), static_cast<double>(viewport()->height()), ligne.height(),
        ligne.naturalTextRect().height(), document()->documentMargin(), montee_, rangees_};
}

namespace {

// The paragraphs from so many lines above this one to half as many again
// below it, laid out.
std::pair<QTextBlock, QTextBlock> Autour(
    QPlainTextDocumentLayout& disposition, const QTextBlock& paragraphe, int lignes)
{
    QTextBlock premier = paragraphe;
    for (int n = 0; n < lignes && premier.previous().isValid();) {
        premier = premier.previous();
        disposition.ensureBlockLayout(premier);
        n += premier.lineCount();
    }
    QTextBlock dernier = paragraphe;
    disposition.ensureBlockLayout(dernier);
    for (int n = dernier.lineCount(); n < lignes + lignes / 2 && dernier.next().isValid();) {
        dernier = dernier.next();
        disposition.ensureBlockLayout(dernier);
        n += dernier.lineCount();
    }
    return {premier, dernier};
}

void AjouterRangees(std::vector<int>& rangees, const QTextBlock& premier, const QTextBlock& dernier)
{
    for (QTextBlock paragraphe = premier;; paragraphe = paragraphe.next()) {
        const QString texte = paragraphe.text();
        const QTextLayout& forme = *paragraphe.layout();
        if (rangees.empty() || rangees.back() < paragraphe.firstLineNumber()) {
            rangees.push_back(paragraphe.firstLineNumber());
        }
        for (auto fin = texte.indexOf(QChar::LineSeparator); fin >= 0;
             fin = texte.indexOf(QChar::LineSeparator, fin + 1)) {
            const int ligne =
                paragraphe.firstLineNumber() + forme.lineForTextPosition(static_cast<int>(fin) + 1).lineNumber();
            if (rangees.back() < ligne) {
                rangees.push_back(ligne);
            }
        }
        if (paragraphe == dernier) {
            break;
        }
    }
    // Where the next row begins closes the last one.
    if (dernier.next().isValid() && rangees.back() < dernier.next().firstLineNumber()) {
        rangees.push_back(dernier.next().firstLineNumber());
    }
}

} // namespace

std::vector<int> BoiteResultats::RangeesAutour(int haut, int curseur) const
{
    auto& disposition = *qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    const int lignes = 2 * (viewport()->height() / fontMetrics().lineSpacing() + 2); // two pages
    const QTextBlock duHaut = document()->findBlockByLineNumber(haut);
    const QTextBlock duCurseur = document()->findBlockByLineNumber(curseur);
    const auto [premier, dernier] = Autour(disposition, duHaut, lignes);
    const auto [premierDuCurseur, dernierDuCurseur] = Autour(disposition, duCurseur, lignes);
    // Laid out first, as laying out a paragraph may move the lines after it;
    // the later stretch then adds only the rows past the earlier one's.
    std::vector<int> rangees;
    const bool hautAvant = premier.blockNumber() <= premierDuCurseur.blockNumber();
    AjouterRangees(rangees, hautAvant ? premier : premierDuCurseur, hautAvant ? dernier : dernierDuCurseur);
    AjouterRangees(rangees, hautAvant ? premierDuCurseur : premier, hautAvant ? dernierDuCurseur : dernier);
    return rangees;
}

void BoiteResultats::Paginer(bool descendre, QTextCursor::MoveMode mode)
{
    VuePage vue = Vue(textCursor().position());
    std::vector<int> autour;
    if (!regroupe_) {
        autour = RangeesAutour(vue.haut, vue.curseur);
        vue = Vue(textCursor().position());
        vue.rangees = autour;
    }
    const Page page = descendre ? PageSuivante(vue, yPage_) : PagePrecedente(vue, yPage_);
    verticalScrollBar()->setValue(page.haut);
    // A line at a time, as the cursor's column is kept.
    QTextCursor curseur = textCursor();
    curseur.setVisualNavigation(!descendre);
    curseur.movePosition(descendre ? QTextCursor::Down : QTextCursor::Up, mode, std::abs(page.curseur - vue.curseur));
    PoserCommeUneRangee(curseur);
    setTextCursor(curseur);
    if (mode == QTextCursor::KeepAnchor && curseur.hasSelection() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        QGuiApplication::clipboard()->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
    }
    yPage_ = page.y;
}
