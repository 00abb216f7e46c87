#pragma once

#include <QString>
#include <QTextCursor>

// The cells a selection of the results box covers, as an HTML table, for a
// spreadsheet to take each value into a cell of its own, as a number: the
// header as the header row, then one row per line, one cell per number, as
// the table writes it. Empty when the selection holds anything but the
// table's header and numbers.
[[nodiscard]] QString TableauHtml(const QTextCursor& selection);
