/*
 * Translates between two numberings of the results text: document positions, which count the
 * program's joiners, and the offsets a screen reader uses, which leave them out. Incoming offsets
 * pass through VersDocument and outgoing ones through VersTexte, both asking the box's current
 * joiners, so no offset is stored here. Deleting and inserting both go through replaceText, which
 * edits the document with a cursor.
 */
#pragma once

#include <QAccessibleWidget>

class BoiteResultats;

// What a screen reader gets of the results box: the text as copying gives
// it, without the joiners that keep numbers whole on screen, and offsets in
// that text; the box's cursor, selection and editing through it.
class AccessibiliteResultats final : public QAccessibleWidget,
                                     public QAccessibleTextInterface,
                                     public QAccessibleEditableTextInterface {
public:
    explicit AccessibiliteResultats(BoiteResultats* boite);

    // Each text base sits at its own address in the object: the cast to it must come before the
    // conversion to void*.
    [[nodiscard]] void* interface_cast(QAccessible::InterfaceType type) override;
    [[nodiscard]] QString text(QAccessible::Text quoi) const override;
    [[nodiscard]] QAccessible::State state() const override;

    void selection(int indice, int* debut, int* fin) const override;
    [[nodiscard]] int selectionCount() const override;
    void addSelection(int debut, int fin) override;
    void removeSelection(int indice) override;
    void setSelection(int indice, int debut, int fin) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;
    // An end before the start means the text's end: of 10 characters, (4, 2) gives those from 4 to
    // 10.
    [[nodiscard]] QString text(int debut, int fin) const override;
    // Leaves out the paragraph end that Qt counts even in an empty document.
    [[nodiscard]] int characterCount() const override;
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
    [[nodiscard]] BoiteResultats* Boite() const;
    [[nodiscard]] int VersTexte(int positionDocument) const;
    [[nodiscard]] int VersDocument(int position) const;
};
