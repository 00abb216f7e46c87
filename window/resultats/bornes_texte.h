#pragma once

#include <QAccessible>
#include <QString>

// The word or sentence before, at or after an offset of a text, as a screen
// reader asks for it (QAccessibleTextInterface's textBeforeOffset,
// textAtOffset, textAfterOffset), by the same rules as Qt's own: Qt 6's
// search never ends when no item starts at the text's start, or ends at its
// end, where the screen reader asks. Other boundaries are Qt's.
enum class Cote { Avant, A, Apres };

[[nodiscard]] QString TexteAutour(
    const QString& texte, int offset, QAccessible::TextBoundaryType type, Cote cote, int* debut, int* fin);

// What a box's text interface answers: words and sentences by TexteAutour
// over its whole text, other boundaries by Qt's own.
[[nodiscard]] QString TexteAutour(const QAccessibleTextInterface& lue, int offset, QAccessible::TextBoundaryType type,
    Cote cote, int* debut, int* fin);
