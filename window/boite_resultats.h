#pragma once

#include <QMimeData>
#include <QPlainTextEdit>

// The results table's box: what it copies or drags out has the run's text,
// without the joiners that keep its numbers whole on a wrapped line.
class BoiteResultats final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;
};
