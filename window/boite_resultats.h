#pragma once

#include "calculation/calculateur.h"
#include "remplir_resultats.h"

#include <QElapsedTimer>
#include <QMimeData>
#include <QPlainTextEdit>

// The results table's box: what it copies or drags out has the run's text,
// without the joiners that keep its numbers whole on a wrapped line; what it
// takes from a paste or a drop is bounded, as the one-line boxes are.
class BoiteResultats final : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

    // What a paste or a drop leaves in the box at most, as a run's widest
    // table: its lines, the header, the row cap's rows and the empty line
    // after the last line end; and its characters (UTF-16 units), 200 000 rows
    // of seven cells, each a sign, 39 digits, a two-unit decimal mark and two
    // decimals, and its three spaces. A run's own text is never cut.
    static constexpr qsizetype LignesMax = 1 + qsizetype{Calculateur::LignesMaxParDefaut} + 1;
    static constexpr qsizetype CaracteresMax =
        71 + qsizetype{Calculateur::LignesMaxParDefaut} * (7 * (1 + 39 + 2 + 2 + 3) + 1);

protected:
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

    // A triple click selects a row and its line end, and a drag from it
    // whole rows, as the toolkit does for a paragraph: rows share paragraphs.
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;

private:
    void SelectionnerRangees(int ancre, int position);

    QElapsedTimer depuisDoubleClic_;
    QPoint doubleClic_;
    Rangee triple_{-1, -1}; // the row of the last triple click, while its button is down
};

// The box's text as copying gives it, from the document's own characters
// (selectedText, toRawText): Qt's line and paragraph marks as LF, no-break
// spaces as spaces, as Qt's copy writes them, and without the program's
// joiners.
[[nodiscard]] QString TexteCopie(QString texte);
