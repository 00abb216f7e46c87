/*
 * Decides whether copied text is purely the table's header and numbers and, if so, offers it as
 * HTML beside the plain text. The selection is put back between the rest of its first and last
 * lines, and one walker, Parcourir, cuts those lines into cells. EstTableau runs it once to judge
 * the selection and keeps the verdict, which formats, hasFormat and retrieveData all consult.
 * retrieveData runs it again over the same range to write the rows.
 */
#include "tableau_html.h"

#include "coupures.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

const QString formatHtml = QStringLiteral("text/html");

bool EstChiffre(QChar c)
{
    return c >= '0' && c <= '9';
}

// A number as the table writes it, with its decimal mark: 00.00, .57,
// -12,57; its value for the spreadsheet, whatever its language (0.57), or
// nothing.
QString Valeur(const QString& cellule)
{
    const qsizetype n = cellule.size();
    qsizetype i = 0;
    const bool moins = i < n && cellule[i] == '-';
    i += moins ? 1 : 0;
    const qsizetype entiers = i;
    while (i < n && EstChiffre(cellule[i])) {
        ++i;
    }
    const qsizetype marque = i;
    // The mark is whatever run of non-digits follows the integer digits, so its length and
    // language don't matter: in -12,57 it is the comma, and the result is -12.57.
    while (i < n && !EstChiffre(cellule[i])) {
        ++i;
    }
    // Refuses a cell with no mark, such as 1234, where the scan ends at the cell's end. The length
    // is tested before the two digits are read, which keeps both indexes in range.
    if (i == marque || n - i != 2 || !EstChiffre(cellule[i]) || !EstChiffre(cellule[i + 1])) {
        return {};
    }
    const QStringView chiffres = QStringView(cellule).mid(entiers, marque - entiers);
    QString valeur = moins ? QStringLiteral("-") : QString();
    valeur += chiffres.isEmpty() ? QStringView(u"0") : chiffres;
    valeur += '.';
    valeur += QStringView(cellule).mid(i);
    return valeur;
}

bool EstEnTete(const QString& cellule)
{
    static const std::array<QString, 6> mots = {"Long", "Rs", "Xs", "L+/C-", "Rp", "Xp"};
    return std::find(mots.begin(), mots.end(), cellule) != mots.end();
}

// Walks the lines the range [debut, fin) meets, and in each the cells it
// meets, whole (runs of non-blanks), without the joiners that keep them
// whole on screen; hands each line's cells to faire, with
// whether they are the header. Stops, false, at a line neither the header
// nor numbers.
template <typename Faire> bool Parcourir(const QString& lignes, qsizetype debut, qsizetype fin, Faire faire)
{
    std::vector<QString> cellules;
    qsizetype ligne = 0;
    while (ligne <= lignes.size()) {
        qsizetype finLigne = lignes.indexOf('\n', ligne);
        finLigne = finLigne < 0 ? lignes.size() : finLigne;
        cellules.clear();
        for (qsizetype i = ligne; i < finLigne;) {
            if (lignes[i] == ' ') {
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j < finLigne && lignes[j] != ' ') {
                ++j;
            }
            // Keeps a cell that overlaps the range even partly: with cells at [0, 5) and [6, 11),
            // the range [3, 7) takes both whole, while [3, 6) takes only the first.
            if (j > debut && i < fin) {
                cellules.push_back(lignes.mid(i, j - i).remove(jointure));
            }
            i = j;
        }
        // Lines that gave no cell are skipped: all_of holds for an empty list, so they would
        // otherwise pass as a header.
        if (!cellules.empty()) {
            const bool entete = std::all_of(cellules.begin(), cellules.end(), EstEnTete);
            const bool nombres =
                std::all_of(cellules.begin(), cellules.end(), [](const QString& c) { return !Valeur(c).isEmpty(); });
            if (!entete && !nombres) {
                return false;
            }
            faire(cellules, entete);
        }
        ligne = finLigne + 1;
    }
    return true;
}

} // namespace

DonneesCopiees::DonneesCopiees(const QString& texte, QString avant, QString apres)
    : avant_(std::move(avant)), apres_(std::move(apres))
{
    setText(texte);
}

QString DonneesCopiees::Lignes() const
{
    return avant_ + text() + apres_;
}

bool DonneesCopiees::EstTableau() const
{
    // Negative means not yet decided; the verdict then stands for the object's life, so it relies
    // on the text staying as constructed.
    if (tableau_ < 0) {
        const qsizetype debut = avant_.size();
        const qsizetype fin = debut + text().size();
        bool cellule = false;
        // An empty range must be refused first, since one lying inside a cell would still overlap
        // it. The flag rules out a selection of blanks, which the walk accepts without calling
        // back.
        tableau_ =
            debut < fin && Parcourir(Lignes(), debut, fin, [&cellule](const auto&, bool) { cellule = true; }) && cellule
            ? 1
            : 0;
    }
    return tableau_ == 1;
}

QStringList DonneesCopiees::formats() const
{
    QStringList liste = QMimeData::formats();
    if (EstTableau() && !liste.contains(formatHtml)) {
        liste << formatHtml;
    }
    return liste;
}

bool DonneesCopiees::hasFormat(const QString& format) const
{
    return format == formatHtml ? EstTableau() : QMimeData::hasFormat(format);
}

QVariant DonneesCopiees::retrieveData(const QString& format, QMetaType type) const
{
    if (format != formatHtml || !EstTableau()) {
        return QMimeData::retrieveData(format, type);
    }
    const qsizetype debut = avant_.size();
    QString rangees;
    // The result can be ignored, as EstTableau has already walked this range to its end.
    Parcourir(Lignes(), debut, debut + text().size(), [&rangees](const std::vector<QString>& cellules, bool entete) {
        rangees += QStringLiteral("<tr>");
        for (const QString& cellule : cellules) {
            rangees += entete
                ? QStringLiteral("<th>%1</th>").arg(cellule.toHtmlEscaped())
                : QStringLiteral("<td sdval=\"%1\" x:num=\"%1\">%2</td>").arg(Valeur(cellule), cellule.toHtmlEscaped());
        }
        rangees += QStringLiteral("</tr>\n");
    });
    return QStringLiteral("<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><head><meta charset=\"utf-8\">"
                          "</head><body><table>\n%1</table></body></html>\n")
        .arg(rangees);
}
