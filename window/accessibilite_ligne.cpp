/*
 * Presents a one-line edit box to assistive tools through Qt's text and editable-text interfaces.
 * The object keeps no text, caret or selection of its own: each call reads or changes the live
 * box. Reads of the content first ask whether the echo mode is normal, so a masked box yields
 * stars as its value and nothing by range or by offset. Edits rebuild the whole string and hand it
 * back to the box, while reads around an offset share one path that settles the caret offset
 * before the text is cut.
 */
#include "accessibilite_ligne.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QValidator>

#include <cmath>

AccessibiliteLigne::AccessibiliteLigne(QLineEdit* boite) : QAccessibleWidget(boite, QAccessible::EditableText)
{
    // QAccessibleWidget looks up what is connected to these signals when it reports which objects
    // this box controls.
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* AccessibiliteLigne::Boite() const
{
    // Null once the box is destroyed, so the other methods need a living box.
    return qobject_cast<QLineEdit*>(widget());
}

// A password box's text is nobody's to read.
bool AccessibiliteLigne::Lisible() const
{
    // PasswordEchoOnEdit counts as hidden too, even while the box shows what is being typed.
    return Boite()->echoMode() == QLineEdit::Normal;
}

void* AccessibiliteLigne::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface) {
        // The result travels as void*, so the cast must pick the right base subobject here; a bare
        // this could carry another address.
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibiliteLigne::text(QAccessible::Text quoi) const
{
    QString texte;
    if (quoi == QAccessible::Value && Boite()->echoMode() != QLineEdit::NoEcho) {
        // One star per character: "abc" in a password box reads "***". NoEcho skips this, so not
        // even the length is given as the value.
        texte = Lisible() ? Boite()->text() : QString(Boite()->text().size(), QLatin1Char('*'));
    }
    if (texte.isEmpty()) {
        texte = QAccessibleWidget::text(quoi);
    }
    if (texte.isEmpty() && quoi == QAccessible::Description) {
        // The placeholder serves only when the base class has no description to give.
        texte = Boite()->placeholderText();
    }
    return texte;
}

void AccessibiliteLigne::setText(QAccessible::Text quoi, const QString& texte)
{
    if (quoi != QAccessible::Value) {
        QAccessibleWidget::setText(quoi, texte);
        return;
    }
    // validate() may rewrite its argument, so it works on a copy, and that copy is what the box
    // receives. Intermediate input is refused like invalid input.
    QString nouveau = texte;
    int position = 0;
    if (Boite()->validator() != nullptr &&
        Boite()->validator()->validate(nouveau, position) != QValidator::Acceptable) {
        return;
    }
    Boite()->setText(nouveau);
}

QAccessible::State AccessibiliteLigne::state() const
{
    QAccessible::State etat = QAccessibleWidget::state();
    etat.editable = true;
    etat.readOnly = Boite()->isReadOnly();
    etat.passwordEdit = !Lisible();
    etat.selectableText = true;
    return etat;
}

void AccessibiliteLigne::selection(int indice, int* debut, int* fin) const
{
    *debut = 0;
    *fin = 0;
    // A line edit has at most one selection, index 0; any other index leaves the empty range 0, 0.
    if (indice == 0 && Boite()->hasSelectedText()) {
        *debut = Boite()->selectionStart();
        *fin = Boite()->selectionEnd();
    }
}

int AccessibiliteLigne::selectionCount() const
{
    return Boite()->hasSelectedText() ? 1 : 0;
}

void AccessibiliteLigne::addSelection(int debut, int fin)
{
    setSelection(0, debut, fin);
}

void AccessibiliteLigne::removeSelection(int indice)
{
    if (indice == 0) {
        Boite()->deselect();
    }
}

void AccessibiliteLigne::setSelection(int indice, int debut, int fin)
{
    if (indice == 0) {
        // QLineEdit wants a length, not an end: 2 to 5 becomes start 2, length 3.
        Boite()->setSelection(debut, fin - debut);
    }
}

int AccessibiliteLigne::cursorPosition() const
{
    return Boite()->cursorPosition();
}

void AccessibiliteLigne::setCursorPosition(int position)
{
    Boite()->setCursorPosition(position);
}

QString AccessibiliteLigne::text(int debut, int fin) const
{
    if (debut > fin || !Lisible()) {
        return {};
    }
    return Boite()->text().mid(debut, fin - debut);
}

int AccessibiliteLigne::characterCount() const
{
    return static_cast<int>(Boite()->text().size());
}

// Where the box draws the character: its text laid out as the box lays it,
// placed by the caret's box, which Qt gives in the box's own coordinates,
// scrolled and within its margins, 5 pixels left of the caret's line.
QRect AccessibiliteLigne::characterRect(int position) const
{
    // The displayed text, not the real one, so that a masked character is measured as its mask.
    const QString texte = Boite()->displayText();
    if (position < 0 || position >= texte.size()) {
        return {};
    }
    QTextLayout mise(texte, Boite()->font());
    mise.beginLayout();
    const QTextLine ligne = mise.createLine();
    mise.endLayout();
    const auto x = [&ligne](int p) { return static_cast<int>(std::lround(ligne.cursorToX(p))); };
    const QRect caret = Boite()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Where the text's x = 0 falls in the box, negative once scrolled. With caret.x() 12 and the
    // caret 20 into the text, it is 12 + 5 - 20 = -3; a character spanning 8 to 14 is then drawn
    // at 5, 6 wide.
    const int origine = caret.x() + 5 - x(Boite()->cursorPosition());
    const QRect rectangle(
        origine + x(position), caret.y(), x(position + 1) - x(position), QFontMetrics(Boite()->font()).height());
    return {Boite()->mapToGlobal(rectangle.topLeft()), rectangle.size()};
}

int AccessibiliteLigne::offsetAtPoint(const QPoint& point) const
{
    return Boite()->cursorPositionAt(Boite()->mapFromGlobal(point));
}

void AccessibiliteLigne::scrollToSubstring(int debut, int fin)
{
    // The box scrolls to keep its caret visible. Going to the end first and the start last favours
    // the start when both don't fit, and leaves the caret there.
    Boite()->setCursorPosition(fin);
    Boite()->setCursorPosition(debut);
}

QString AccessibiliteLigne::attributes(int position, int* debut, int* fin) const
{
    *debut = position;
    *fin = position;
    return {};
}

// -2 is the caret's offset, as AT-SPI asks.
QString AccessibiliteLigne::Autour(
    int offset, QAccessible::TextBoundaryType type, Cote cote, int* debut, int* fin) const
{
    if (!Lisible()) {
        *debut = -1;
        *fin = -1;
        return {};
    }
    if (offset == -2) {
        // Done before TexteAutour, which is thus given the caret's real offset.
        offset = cursorPosition();
    }
    return TexteAutour(*this, offset, type, cote, debut, fin);
}

QString AccessibiliteLigne::textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* debut, int* fin) const
{
    return Autour(offset, type, Cote::Avant, debut, fin);
}

QString AccessibiliteLigne::textAtOffset(int offset, QAccessible::TextBoundaryType type, int* debut, int* fin) const
{
    return Autour(offset, type, Cote::A, debut, fin);
}

QString AccessibiliteLigne::textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* debut, int* fin) const
{
    return Autour(offset, type, Cote::Apres, debut, fin);
}

void AccessibiliteLigne::deleteText(int debut, int fin)
{
    // The end is exclusive: 2 to 5 removes three characters. Setting the whole text also clears
    // the box's undo history and moves the caret to the end, as do the two edits below.
    Boite()->setText(Boite()->text().remove(debut, fin - debut));
}

void AccessibiliteLigne::insertText(int position, const QString& texte)
{
    Boite()->setText(Boite()->text().insert(position, texte));
}

void AccessibiliteLigne::replaceText(int debut, int fin, const QString& texte)
{
    Boite()->setText(Boite()->text().replace(debut, fin - debut, texte));
}
