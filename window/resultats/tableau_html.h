#pragma once

#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QVariant>

// What copying rows of the results box puts on the clipboard: the text, and
// beside it, for a spreadsheet to take each value into a cell of its own as a
// number, an HTML table of the cells the selection covers: the header as the
// header row, then one row per line, one cell per number as the table writes
// it. The table is offered only when the selection holds nothing but the
// table's header and numbers, and written only when asked for: selecting
// all of 200 000 rows costs the text alone.
class DonneesCopiees final : public QMimeData {
public:
    // texte: the selection as copying gives it; avant, apres: the rest of
    // its first and last lines, for the cells the selection cuts; marque:
    // the decimal mark the table is written with.
    DonneesCopiees(const QString& texte, QString avant, QString apres, QString marque);

    [[nodiscard]] QStringList formats() const override;
    [[nodiscard]] bool hasFormat(const QString& format) const override;

protected:
    [[nodiscard]] QVariant retrieveData(const QString& format, QMetaType type) const override;

private:
    // Whether the selection is the table's, found out when first asked.
    [[nodiscard]] bool EstTableau() const;
    [[nodiscard]] QString Lignes() const;

    QString avant_;
    QString apres_;
    QString marque_;
    mutable int tableau_ = -1;
};
