/*
 * Lets assistive tools read, select and edit a QLineEdit by character offset, by joining Qt's
 * widget interface with its text and editable-text interfaces in one object. A client first
 * obtains those two through interface_cast, then calls the offset methods. The class declares no
 * data members, so it keeps no copy of the text, cursor or selection that could go stale.
 */
#pragma once

#include "resultats/bornes_texte.h"

#include <QAccessibleWidget>
#include <QLineEdit>

// What a screen reader gets of a one-line box: Qt's own answers, but for
// words and sentences, which Qt's search never ends at a box that starts
// with a blank (" 600"), and character boxes where the characters are drawn.
class AccessibiliteLigne final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit AccessibiliteLigne(QLineEdit* boite);

    // Qt reaches the two text interfaces only through this cast. With several bases, each pointer
    // must be converted to the requested base before it becomes void*, or calls would go through
    // the wrong table.
    [[nodiscard]] void* interface_cast(QAccessible::InterfaceType type) override;
    [[nodiscard]] QString text(QAccessible::Text quoi) const override;
    void setText(QAccessible::Text quoi, const QString& texte) override;
    [[nodiscard]] QAccessible::State state() const override;

    // A QLineEdit holds at most one selection, so 0 is the only index that can name one.
    void selection(int indice, int* debut, int* fin) const override;
    [[nodiscard]] int selectionCount() const override;
    void addSelection(int debut, int fin) override;
    void removeSelection(int indice) override;
    void setSelection(int indice, int debut, int fin) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;
    // The end offset is exclusive: on "600", 0 to 3 is the whole text.
    [[nodiscard]] QString text(int debut, int fin) const override;
    [[nodiscard]] int characterCount() const override;
    // Screen coordinates, as in offsetAtPoint, not the box's own.
    [[nodiscard]] QRect characterRect(int position) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int debut, int fin) override;
    [[nodiscard]] QString attributes(int position, int* debut, int* fin) const override;
    [[nodiscard]] QString textBeforeOffset(
        int offset, QAccessible::TextBoundaryType type, int* debut, int* fin) const override;
    [[nodiscard]] QString textAtOffset(
        int offset, QAccessible::TextBoundaryType type, int* debut, int* fin) const override;
    [[nodiscard]] QString textAfterOffset(
        int offset, QAccessible::TextBoundaryType type, int* debut, int* fin) const override;

    void deleteText(int debut, int fin) override;
    void insertText(int position, const QString& texte) override;
    void replaceText(int debut, int fin, const QString& texte) override;

private:
    [[nodiscard]] QLineEdit* Boite() const;
    [[nodiscard]] bool Lisible() const;
    // Takes the arguments of the three offset queries above plus a side.
    [[nodiscard]] QString Autour(int offset, QAccessible::TextBoundaryType type, Cote cote, int* debut, int* fin) const;
};
