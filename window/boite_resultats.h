#pragma once

#include <QMimeData>
#include <QPlainTextEdit>

// The results table's box: what it copies or drags out has the run's text,
// without the joiners that keep its numbers whole on a wrapped line; what it
// takes from a paste or a drop is bounded, as the one-line boxes are.
class BoiteResultats final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    // The most characters (UTF-16 units) a paste or a drop leaves in the box:
    // room for the widest table a run writes, the header and 200 000 rows of
    // seven cells, each a sign, 39 digits, a two-unit decimal mark and two
    // decimals, and its three spaces. A run's own text is never cut.
    static constexpr qsizetype CaracteresMax = 71 + qsizetype{200'000} * (7 * (1 + 39 + 2 + 2 + 3) + 1);

protected:
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
};
