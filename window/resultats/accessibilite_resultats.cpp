#include "accessibilite_resultats.h"

#include "boite_resultats.h"
#include "bornes_texte.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

AccessibiliteResultats::AccessibiliteResultats(BoiteResultats* boite)
    : QAccessibleWidget(boite, QAccessible::EditableText)
{
}

BoiteResultats* AccessibiliteResultats::Boite() const
{
    // The constructor takes nothing but a BoiteResultats, so the cast holds while the box lives,
    // which the other methods rely on.
    return qobject_cast<BoiteResultats*>(widget());
}

void* AccessibiliteResultats::interface_cast(QAccessible::InterfaceType type)
{
    // Each interface is a separate base with its own address inside the object, so the cast to
    // that base must come before the pointer becomes void*.
    if (type == QAccessible::TextInterface) {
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
        return Boite()->TexteEntier();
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

int AccessibiliteResultats::VersTexte(int positionDocument) const
{
    // The document counts the joiners and the copied text does not: mixing the two kinds of offset
    // shifts a place by the joiners before it.
    return Boite()->JointuresDuProgramme().VersOffset(positionDocument);
}

int AccessibiliteResultats::VersDocument(int position) const
{
    return Boite()->JointuresDuProgramme().VersPosition(position);
}

void AccessibiliteResultats::selection(int indice, int* debut, int* fin) const
{
    *debut = 0;
    *fin = 0;
    // The box has one selection at most, so index 0 alone can exist; for another index both ends
    // stay 0.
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
    // With a single selection to hold, adding one replaces the current one.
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
    // The anchor goes to debut and the caret to fin, so the caret ends up at fin even when it
    // comes first.
    curseur.setPosition(VersDocument(debut));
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

// The whole text kept, as Qt's own searches for words and lines ask it at
// each caret move; a part read from the document itself: a screen reader
// reads a few lines at a time of a text that may be millions of characters.
QString AccessibiliteResultats::text(int debut, int fin) const
{
    // As QString::mid reads them: an end before the start is the text's end.
    const int n = characterCount();
    // The start is clamped first because the end is compared with it. With n = 100, (20, -1) reads
    // 20 to 100, and (250, 260) becomes 100 to 100, an empty text.
    debut = std::clamp(debut, 0, n);
    fin = fin < debut ? n : std::min(fin, n);
    if (debut == 0 && fin == n) {
        return Boite()->TexteEntier();
    }
    return Boite()->TexteCopie(VersDocument(debut), VersDocument(fin));
}

int AccessibiliteResultats::characterCount() const
{
    // Qt counts the closing paragraph separator too, so an empty document has one character;
    // without the -1 the end would lie past the last caret position.
    return VersTexte(Boite()->document()->characterCount() - 1);
}

// The character's own box on the screen: the program's joiners, which have
// no width, stand before it in the document.
QRect AccessibiliteResultats::characterRect(int position) const
{
    if (position < 0 || position >= characterCount()) {
        return {};
    }
    int place = VersDocument(position);
    while (Boite()->JointuresDuProgramme().EstA(place)) {
        ++place;
    }
    const QRect rectangle = Boite()->PlaceDuCaractere(place);
    return {Boite()->viewport()->mapToGlobal(rectangle.topLeft()), rectangle.size()};
}

int AccessibiliteResultats::offsetAtPoint(const QPoint& point) const
{
    return VersTexte(Boite()->cursorForPosition(Boite()->viewport()->mapFromGlobal(point)).position());
}

// As Qt's own boxes do: the view moves, the user's caret and selection stay.
void AccessibiliteResultats::scrollToSubstring(int debut, int fin)
{
    const int n = characterCount();
    Boite()->Montrer(VersDocument(std::clamp(debut, 0, n)), VersDocument(std::clamp(fin, 0, n)));
}

QString AccessibiliteResultats::attributes(int /*position*/, int* debut, int* fin) const
{
    // The table's words and numbers are French: a screen reader reads them
    // with a French voice whatever the desktop's language.
    *debut = 0;
    *fin = characterCount();
    return QStringLiteral("language:fr-FR;");
}

// Words and sentences by rules of our own, which always end (bornes_texte.h).
QString AccessibiliteResultats::textBeforeOffset(
    int offset, QAccessible::TextBoundaryType type, int* debut, int* fin) const
{
    return TexteAutour(*this, offset, type, Cote::Avant, debut, fin);
}

QString AccessibiliteResultats::textAtOffset(int offset, QAccessible::TextBoundaryType type, int* debut, int* fin) const
{
    return TexteAutour(*this, offset, type, Cote::A, debut, fin);
}

QString AccessibiliteResultats::textAfterOffset(
    int offset, QAccessible::TextBoundaryType type, int* debut, int* fin) const
{
    return TexteAutour(*this, offset, type, Cote::Apres, debut, fin);
}

void AccessibiliteResultats::deleteText(int debut, int fin)
{
    replaceText(debut, fin, QString());
}

void AccessibiliteResultats::insertText(int position, const QString& texte)
{
    // Equal ends select nothing, so no text is removed.
    replaceText(position, position, texte);
}

void AccessibiliteResultats::replaceText(int debut, int fin, const QString& texte)
{
    QTextCursor curseur = Boite()->textCursor();
    curseur.setPosition(VersDocument(debut));
    curseur.setPosition(VersDocument(fin), QTextCursor::KeepAnchor);
    // Inserting over a selection removes it first. The edit goes straight to the document, so this
    // cursor need not be handed back.
    curseur.insertText(texte);
}
