#include "tableau_html.h"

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
QString Valeur(const QString& cellule, const QString& marque)
{
    const bool moins = cellule.startsWith('-');
    const QStringView reste = QStringView(cellule).mid(moins ? 1 : 0);
    const qsizetype entiers = reste.indexOf(marque);
    if (entiers < 0 || reste.size() != entiers + marque.size() + 2) {
        return {};
    }
    const QStringView chiffres = reste.left(entiers);
    const QStringView decimales = reste.mid(entiers + marque.size());
    if (!std::all_of(chiffres.begin(), chiffres.end(), EstChiffre) ||
        !std::all_of(decimales.begin(), decimales.end(), EstChiffre)) {
        return {};
    }
    QString valeur = moins ? QStringLiteral("-") : QString();
    valeur += chiffres.isEmpty() ? QStringView(u"0") : chiffres;
    valeur += '.';
    valeur += decimales;
    return valeur;
}

bool EstEnTete(const QString& cellule)
{
    static const std::array<QString, 6> mots = {"Long", "Rs", "Xs", "L+/C-", "Rp", "Xp"};
    return std::find(mots.begin(), mots.end(), cellule) != mots.end();
}

// Walks the lines the range [debut, fin) meets, and in each the cells it
// meets, whole (runs of non-blanks); hands each line's cells to faire, with whether they are
// the header and how many columns of the line come before the first, so
// that a row cut by the selection keeps its cells under their headings.
// Stops, false, at a line neither the header nor numbers.
template <typename Faire>
bool Parcourir(const QString& lignes, qsizetype debut, qsizetype fin, const QString& marque, Faire faire)
{
    std::vector<QString> cellules;
    qsizetype ligne = 0;
    while (ligne <= lignes.size()) {
        qsizetype finLigne = lignes.indexOf('\n', ligne);
        finLigne = finLigne < 0 ? lignes.size() : finLigne;
        cellules.clear();
        int avant = 0;
        for (qsizetype i = ligne; i < finLigne;) {
            if (lignes[i] == ' ') {
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j < finLigne && lignes[j] != ' ') {
                ++j;
            }
            if (j > debut && i < fin) {
                cellules.push_back(lignes.mid(i, j - i));
            } else if (cellules.empty()) {
                ++avant;
            }
            i = j;
        }
        if (!cellules.empty()) {
            const bool entete = std::all_of(cellules.begin(), cellules.end(), EstEnTete);
            const bool nombres = std::all_of(
                cellules.begin(), cellules.end(), [&marque](const QString& c) { return !Valeur(c, marque).isEmpty(); });
            if (!entete && !nombres) {
                return false;
            }
            faire(cellules, entete, avant);
        }
        ligne = finLigne + 1;
    }
    return true;
}

} // namespace

DonneesCopiees::DonneesCopiees(const QString& texte, QString avant, QString apres, QString marque)
    : avant_(std::move(avant)), apres_(std::move(apres)), marque_(std::move(marque))
{
    setText(texte);
}

QString DonneesCopiees::Lignes() const
{
    return avant_ + text() + apres_;
}

bool DonneesCopiees::EstTableau() const
{
    if (tableau_ < 0) {
        const qsizetype debut = avant_.size();
        const qsizetype fin = debut + text().size();
        bool cellule = false;
        tableau_ = debut < fin &&
                Parcourir(Lignes(), debut, fin, marque_, [&cellule](const auto&, bool, int) { cellule = true; }) &&
                cellule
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
    const auto ecrire = [this, &rangees](const std::vector<QString>& cellules, bool entete, int avant) {
        rangees += QStringLiteral("<tr>");
        rangees += QStringLiteral("<td></td>").repeated(avant);
        int colonne = avant;
        for (const QString& cellule : cellules) {
            // sdnum, in US notation whatever the languages: without it
            // LibreOffice reads the cell's text in its own language, not
            // sdval; the pattern is the column's in the table.
            rangees += entete
                ? QStringLiteral("<th>%1</th>").arg(cellule.toHtmlEscaped())
                : QStringLiteral("<td sdval=\"%1\" sdnum=\"1033;0;%2\" x:num=\"%1\">%3</td>")
                      .arg(Valeur(cellule, marque_), colonne == 0 ? QStringLiteral("00.00") : QStringLiteral("#.00"),
                          cellule.toHtmlEscaped());
            ++colonne;
        }
        rangees += QStringLiteral("</tr>\n");
    };
    Parcourir(Lignes(), debut, debut + text().size(), marque_, ecrire);
    return QStringLiteral("<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><head><meta charset=\"utf-8\">"
                          "</head><body><table>\n%1</table></body></html>\n")
        .arg(rangees);
}
