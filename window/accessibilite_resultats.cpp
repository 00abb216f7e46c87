/*
 * Lets a screen reader read, select and edit the box in offsets of its copied text, while the box
 * itself works in document positions. Lire builds that text and the list of joiners it leaves out;
 * VersTexte and VersDocument use the list to convert offsets on their way out and in. Both are
 * cached against the document's revision, so code that reads them calls Lire first.
 */
#include "accessibilite_resultats.h"

#include "boite_resultats.h"
#include "coupures.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

AccessibiliteResultats::AccessibiliteResultats(QPlainTextEdit* boite)
    : QAccessibleWidget(boite, QAccessible::EditableText)
{
}

QPlainTextEdit* AccessibiliteResultats::Boite() const
{
    return qobject_cast<QPlainTextEdit*>(widget());
}

void* AccessibiliteResultats::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface) {
        // Cast to the interface before the conversion to void*: with several bases, its address
        // may differ from that of this.
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibiliteResultats::text(QAccessible::Text quoi) const
{
    if (quoi == QAccessible::Value) {
        Lire();
        return texte_;
    }
    return QAccessibleWidget::text(quoi);
}

QAccessible::State AccessibiliteResultats::state() const
{
    QAccessible::State etat = QAccessibleWidget::state();
    etat.multiLine = true;
    etat.editable = !Boite()->isReadOnly();
    etat.selectableText = true;
    return etat;
}

void AccessibiliteResultats::Lire() const
{
    const QTextDocument* document = Boite()->document();
    if (document->revision() == revision_) {
        return;
    }
    // One character per document position, paragraph marks included, so an index in brut is also a
    // position in the document.
    const QString brut = document->toRawText();
    texte_ = TexteCopie(brut);
    // The copy lacks some joiners and nothing else: walk both.
    otees_.clear();
    qsizetype j = 0;
    for (qsizetype i = 0; i < brut.size(); ++i) {
        // Characters other than joiners count as kept even when they differ, since TexteCopie
        // replaces separators and no-break spaces one for one.
        const bool garde = j < texte_.size() && (brut[i] == texte_[j] || brut[i] != jointure);
        if (garde) {
            ++j;
        } else {
            otees_.push_back(static_cast<int>(i));
        }
    }
    revision_ = document->revision();
}

// Subtracts the left-out joiners strictly before the position. The binary search relies on Lire
// filling otees_ in ascending order. With otees_ = {1, 4}, positions 4 and 5 both give 3.
int AccessibiliteResultats::VersTexte(int positionDocument) const
{
    Lire();
    const auto avant = std::lower_bound(otees_.begin(), otees_.end(), positionDocument) - otees_.begin();
    return positionDocument - static_cast<int>(avant);
}

int AccessibiliteResultats::VersDocument(int position) const
{
    Lire();
    std::size_t avant = 0;
    // Each joiner passed moves the position on by one, which can bring the next within reach. With
    // otees_ = {1, 4}, offset 3 passes both and gives 5, just after the second joiner.
    while (avant < otees_.size() && otees_[avant] <= position + static_cast<int>(avant)) {
        ++avant;
    }
    return position + static_cast<int>(avant);
}

void AccessibiliteResultats::selection(int indice, int* debut, int* fin) const
{
    *debut = 0;
    *fin = 0;
    const QTextCursor curseur = Boite()->textCursor();
    if (indice == 0 && curseur.hasSelection()) {
        *debut = VersTexte(curseur.selectionStart());
        *fin = VersTexte(curseur.selectionEnd());
    }
}

int AccessibiliteResultats::selectionCount() const
{
    return Boite()->textCursor().hasSelection() ? 1 : 0;
}

void AccessibiliteResultats::addSelection(int debut, int fin)
{
    setSelection(0, debut, fin);
}

void AccessibiliteResultats::removeSelection(int indice)
{
    if (indice == 0) {
        QTextCursor curseur = Boite()->textCursor();
        curseur.clearSelection();
        Boite()->setTextCursor(curseur);
    }
}

void AccessibiliteResultats::setSelection(int indice, int debut, int fin)
{
    if (indice != 0) {
        return;
    }
    QTextCursor curseur = Boite()->textCursor();
    curseur.setPosition(VersDocument(debut));
    // The anchor stays at debut and the caret ends at fin. textCursor() returns a copy, so the box
    // changes only once setTextCursor is called.
    curseur.setPosition(VersDocument(fin), QTextCursor::KeepAnchor);
    Boite()->setTextCursor(curseur);
}

int AccessibiliteResultats::cursorPosition() const
{
    return VersTexte(Boite()->textCursor().position());
}

void AccessibiliteResultats::setCursorPosition(int position)
{
    QTextCursor curseur = Boite()->textCursor();
    curseur.setPosition(VersDocument(position));
    Boite()->setTextCursor(curseur);
}

QString AccessibiliteResultats::text(int debut, int fin) const
{
    Lire();
    return texte_.mid(debut, fin - debut);
}

int AccessibiliteResultats::characterCount() const
{
    Lire();
    return static_cast<int>(texte_.size());
}

QRect AccessibiliteResultats::characterRect(int position) const
{
    QTextCursor curseur = Boite()->textCursor();
    curseur.setPosition(VersDocument(position));
    QRect rectangle = Boite()->cursorRect(curseur);
    curseur.movePosition(QTextCursor::NextCharacter);
    // The width runs to the next caret position. At the end of a line that position lies further
    // left, or does not move at the end of the text, so the maximum keeps the rectangle one pixel
    // wide.
    rectangle.setRight(std::max(rectangle.left(), Boite()->cursorRect(curseur).left()));
    return {Boite()->viewport()->mapToGlobal(rectangle.topLeft()), rectangle.size()};
}

int AccessibiliteResultats::offsetAtPoint(const QPoint& point) const
{
    return VersTexte(Boite()->cursorForPosition(Boite()->viewport()->mapFromGlobal(point)).position());
}

void AccessibiliteResultats::scrollToSubstring(int debut, int fin)
{
    // ensureCursorVisible follows the box's caret, so the range is selected first, replacing the
    // user's selection.
    setSelection(0, debut, fin);
    Boite()->ensureCursorVisible();
}

QString AccessibiliteResultats::attributes(int /*position*/, int* debut, int* fin) const
{
    *debut = 0;
    *fin = characterCount();
    return {};
}

void AccessibiliteResultats::deleteText(int debut, int fin)
{
    replaceText(debut, fin, QString());
}

void AccessibiliteResultats::insertText(int position, const QString& texte)
{
    replaceText(position, position, texte);
}

void AccessibiliteResultats::replaceText(int debut, int fin, const QString& texte)
{
    QTextCursor curseur = Boite()->textCursor();
    curseur.setPosition(VersDocument(debut));
    curseur.setPosition(VersDocument(fin), QTextCursor::KeepAnchor);
    // Inserting replaces what the cursor has selected: deleteText passes an empty text, and
    // insertText an empty range.
    curseur.insertText(texte);
}
