#pragma once

#include <QPlainTextEdit>

#include <string_view>
#include <vector>

// Puts a run's table, UTF-8 with CR LF line ends, into the results box in one
// pass: each line decoded, its joiners placed (see coupures.h), and written
// to the document a piece at a time, so that the table is held once in the
// toolkit's form and never built whole beside it.
//
// The rows of a table of more than 1 000 lines go 25 to a paragraph,
// separated by line separators (U+2028): the toolkit keeps a paragraph per
// line end otherwise, and most of the time of a long table went into them.
// Each paragraph is counted as its rows' lines before it is laid out, so that
// the scroll bar and the wheel move a line at a time from the start: in a
// fixed font, a row takes as many lines as any row of its shape, laid out
// once. Read back, copied or heard, a line separator is a line end, as it
// always was in the box.
struct Remplissage {
    std::vector<int> jointures; // their document positions, in order
    bool regroupe = false;      // rows share paragraphs
    // When rows share paragraphs and some wrap: the first line of the box
    // each row takes, in order.
    std::vector<int> rangees;
};
[[nodiscard]] Remplissage RemplirResultats(QPlainTextEdit& boite, std::string_view texte);

// The row of the box around a position: from the line or paragraph end
// before it to the one after it, that end excluded.
struct Rangee {
    int debut = 0;
    int fin = 0;
};
[[nodiscard]] Rangee RangeeA(const QTextDocument& document, int position);
