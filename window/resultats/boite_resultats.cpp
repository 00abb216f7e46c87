#include "boite_resultats.h"

#include "defilement_tactile.h"
#include "remplir_resultats.h"
#include "tableau_html.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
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
            Suivre(position, otes, ajoutes);
        }
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { yPage_ = -1; });
    // Outside its own events, as the scroll bar moves it.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
        if (dy != 0 && dansUnEvenement_ == 0) {
            montee_ = dy > 0;
        }
    });
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::update, this, [this] { CompterLignes(); });
    DefilerAuDoigt(*this);
}

void BoiteResultats::Remplir(std::string_view texte)
{
    // A screen reader hears the new text once, as it reads it.
    const bool lu = QAccessible::isActive();
    // The text it may have read goes, or as many blanks when it read none.
    QString ancien;
    if (lu) {
        ancien = revisionTexte_ == document()->revision()
            ? texteEntier_
            : QString(jointures_.VersOffset(document()->characterCount() - 1), QLatin1Char(' '));
    }
    remplissage_ = true;
    formes_.Oublier();
    Remplissage remplissage = RemplirResultats(*this, texte);
    jointures_.Remplacer(std::move(remplissage.jointures));
    regroupe_ = remplissage.regroupe;
    partages_ = remplissage.regroupe;
    rangees_ = std::move(remplissage.rangees);
    etapesAnnulables_ = 0;
    remplissage_ = false;
    if (lu) {
        QAccessibleTextUpdateEvent changement(this, 0, ancien, TexteEntier());
        annonce_ = true;
        QAccessible::updateAccessibility(&changement);
        annonce_ = false;
    }
}

bool BoiteResultats::EnAnnulation() const
{
    return document()->availableUndoSteps() < etapesAnnulables_;
}

void BoiteResultats::Suivre(int position, int otes, int ajoutes)
{
    regroupe_ = false; // where its rows begin is no longer known
    rangees_.clear();
    const int pas = document()->availableUndoSteps();
    // The box counts a new paragraph as one line until it lays it out, and
    // the scroll bar would shrink to that: those an undo put back, or the
    // rows after a line end put in, are laid out once the box knows of them.
    aCompter_ = {position, position + otes + ajoutes}; // as far as the box takes its layouts away
    // An edit or a redo leaves as much to undo as before or more; an undo less.
    const bool annulation = EnAnnulation();
    etapesAnnulables_ = pas;
    if (!annulation) {
        jointures_.Suivre(position, otes, ajoutes, pas);
        return;
    }
    // A screen reader hears it here, once the joiners put back are the
    // program's: the toolkit's own account of it would read them.
    const int offset = jointures_.VersOffset(position);
    jointures_.Annuler(pas);
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent changement(
            this, offset, QString(otes, QLatin1Char(' ')), TexteCopie(position, position + ajoutes));
        annonce_ = true;
        QAccessible::updateAccessibility(&changement);
        annonce_ = false;
    }
}

void BoiteResultats::CompterLignes()
{
    if (aCompter_.debut < 0) {
        return;
    }
    auto& disposition = *qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    const QTextBlock dernier = document()->findBlock(aCompter_.fin);
    // Each paragraph the change took the layout of, whatever its count says;
    // past a thousand, as the toolkit does: a long paste's rows are seldom
    // grouped.
    int restants = 1000;
    for (QTextBlock paragraphe = document()->findBlock(aCompter_.debut); paragraphe.isValid() && restants > 0;
         paragraphe = paragraphe.next()) {
        if (paragraphe.layout()->lineCount() == 0) {
            disposition.ensureBlockLayout(paragraphe);
            --restants;
        }
        if (paragraphe == dernier) {
            break;
        }
    }
    aCompter_ = {-1, -1};
}

QString BoiteResultats::TexteUtilisateur() const
{
    return jointures_.Texte(*document(), 0, document()->characterCount() - 1);
}

QString BoiteResultats::TexteCopie(int debut, int fin) const
{
    return jointures_.Texte(*document(), debut, fin, true);
}

const QString& BoiteResultats::TexteEntier() const
{
    // Read while a run's table goes in (the caret moved to its start), the
    // text is not yet the run's, nor are its joiners known: it is kept for
    // no revision.
    if (remplissage_ || revisionTexte_ != document()->revision()) {
        texteEntier_ = TexteCopie(0, document()->characterCount() - 1);
        revisionTexte_ = remplissage_ ? -1 : document()->revision();
    }
    return texteEntier_;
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

// The box may move its view more than once for an event, where a box with a
// paragraph per row moves it once: the way is the one from before to after.
int BoiteResultats::AvantEvenement()
{
    ++dansUnEvenement_;
    return verticalScrollBar()->value();
}

void BoiteResultats::ApresEvenement(int haut)
{
    --dansUnEvenement_;
    if (dansUnEvenement_ == 0 && verticalScrollBar()->value() != haut) {
        montee_ = verticalScrollBar()->value() < haut;
    }
}

bool BoiteResultats::event(QEvent* evenement)
{
    const int haut = AvantEvenement();
    const bool traite = QPlainTextEdit::event(evenement);
    ApresEvenement(haut);
    return traite;
}

bool BoiteResultats::viewportEvent(QEvent* evenement)
{
    const int haut = AvantEvenement();
    const bool traite = QPlainTextEdit::viewportEvent(evenement);
    ApresEvenement(haut);
    return traite;
}
