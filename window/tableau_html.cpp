#include "tableau_html.h"

#include "coupures.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// A number as the table writes it, with its decimal mark: 00.00, .57, -12,57.
const QRegularExpression nombre(QStringLiteral("^(-?)([0-9]*)([^0-9 ]+)([0-9][0-9])$"));
const QStringList enTete = {"Long", "Rs", "Xs", "L+/C-", "Rp", "Xp"};

// The cells of a line that meet the columns [debut, fin): runs of non-blanks,
// whole, without the joiners that keep them whole on screen.
QStringList Cellules(const QString& ligne, qsizetype debut, qsizetype fin)
{
    QStringList cellules;
    for (qsizetype i = 0; i < ligne.size();) {
        if (ligne[i] == ' ') {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < ligne.size() && ligne[j] != ' ') {
            ++j;
        }
        if (j > debut && i < fin) {
            cellules << ligne.mid(i, j - i).remove(jointure);
        }
        i = j;
    }
    return cellules;
}

// The value for the spreadsheet, whatever its language: 0.57 for ",57".
QString Valeur(const QRegularExpressionMatch& n)
{
    return n.captured(1) + (n.captured(2).isEmpty() ? QStringLiteral("0") : n.captured(2)) + '.' + n.captured(4);
}

} // namespace

QString TableauHtml(const QTextCursor& selection)
{
    if (!selection.hasSelection()) {
        return {};
    }
    const QTextDocument* document = selection.document();
    const int debut = selection.selectionStart();
    const int fin = selection.selectionEnd();
    QString rangees;
    for (QTextBlock bloc = document->findBlock(debut); bloc.isValid() && bloc.position() < fin; bloc = bloc.next()) {
        const QStringList cellules = Cellules(bloc.text(), debut - bloc.position(), fin - bloc.position());
        if (cellules.isEmpty()) {
            continue;
        }
        const bool entete = std::all_of(
            cellules.begin(), cellules.end(), [](const QString& cellule) { return enTete.contains(cellule); });
        rangees += QStringLiteral("<tr>");
        for (const QString& cellule : cellules) {
            if (entete) {
                rangees += QStringLiteral("<th>%1</th>").arg(cellule.toHtmlEscaped());
                continue;
            }
            const QRegularExpressionMatch n = nombre.match(cellule);
            if (!n.hasMatch()) {
                return {}; // not the table's text
            }
            rangees += QStringLiteral("<td sdval=\"%1\" x:num=\"%1\">%2</td>").arg(Valeur(n), cellule.toHtmlEscaped());
        }
        rangees += QStringLiteral("</tr>\n");
    }
    if (rangees.isEmpty()) {
        return {};
    }
    return QStringLiteral("<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><head><meta charset=\"utf-8\">"
                          "</head><body><table>\n%1</table></body></html>\n")
        .arg(rangees);
}
