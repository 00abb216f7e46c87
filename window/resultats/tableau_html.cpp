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
// -12,57; false for anything else.
bool EstNombre(QStringView cellule, QStringView marque)
{
    const QStringView reste = cellule.mid(cellule.startsWith('-') ? 1 : 0);
    const qsizetype entiers = reste.indexOf(marque);
    if (entiers < 0 || reste.size() != entiers + marque.size() + 2) {
        return false;
    }
    const QStringView chiffres = reste.left(entiers);
    const QStringView decimales = reste.mid(entiers + marque.size());
    return std::all_of(chiffres.begin(), chiffres.end(), EstChiffre) &&
        std::all_of(decimales.begin(), decimales.end(), EstChiffre);
}

// Such a number's value for the spreadsheet, whatever its language: 0.57.
void AjouterValeur(QString& sortie, QStringView nombre, QStringView marque)
{
    const bool moins = nombre.startsWith('-');
    const QStringView reste = nombre.mid(moins ? 1 : 0);
    const qsizetype entiers = reste.indexOf(marque);
    if (moins) {
        sortie += '-';
    }
    sortie += entiers == 0 ? QStringView(u"0") : reste.left(entiers);
    sortie += '.';
    sortie += reste.mid(entiers + marque.size());
}

bool EstEnTete(QStringView cellule)
{
    static constexpr std::array<QStringView, 6> mots = {u"Long", u"Rs", u"Xs", u"L+/C-", u"Rp", u"Xp"};
    return std::find(mots.begin(), mots.end(), cellule) != mots.end();
}

// Walks the lines the range [debut, fin) meets, and in each the cells it
// meets, whole (runs of non-blanks); hands each line's cells to faire, with whether they are
// the header and how many columns of the line come before the first, so
// that a row cut by the selection keeps its cells under their headings.
// Stops, false, at a line neither the header nor numbers.
template <typename Faire>
bool Parcourir(QStringView lignes, qsizetype debut, qsizetype fin, QStringView marque, Faire faire)
{
    std::vector<QStringView> cellules;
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
                cellules.push_back(lignes.sliced(i, j - i));
            } else if (cellules.empty()) {
                ++avant;
            }
            i = j;
        }
        if (!cellules.empty()) {
            const bool entete = std::all_of(cellules.begin(), cellules.end(), EstEnTete);
            const bool nombres =
                std::all_of(cellules.begin(), cellules.end(), [marque](QStringView c) { return EstNombre(c, marque); });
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
    // Written piece by piece: the row cap's table is some 94 million
    // characters of HTML. Its cells are the header's words and numbers,
    // which hold nothing to escape.
    const qsizetype debut = avant_.size();
    QString html = QStringLiteral("<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><head><meta "
                                  "charset=\"utf-8\"></head><body><table>\n");
    QString valeur;
    const auto ecrire = [this, &html, &valeur](const std::vector<QStringView>& cellules, bool entete, int avant) {
        html += u"<tr>";
        for (int k = 0; k < avant; ++k) {
            html += u"<td></td>";
        }
        int colonne = avant;
        for (const QStringView cellule : cellules) {
            if (entete) {
                html += u"<th>";
                html += cellule;
                html += u"</th>";
            } else {
                // sdnum, in US notation whatever the languages: without it
                // LibreOffice reads the cell's text in its own language, not
                // sdval; the pattern is the column's in the table.
                valeur.clear();
                AjouterValeur(valeur, cellule, marque_);
                html += u"<td sdval=\"";
                html += valeur;
                html += colonne == 0 ? QStringView(u"\" sdnum=\"1033;0;00.00\" x:num=\"")
                                     : QStringView(u"\" sdnum=\"1033;0;#.00\" x:num=\"");
                html += valeur;
                html += u"\">";
                html += cellule;
                html += u"</td>";
            }
            ++colonne;
        }
        html += u"</tr>\n";
    };
    const QString lignes = Lignes();
    Parcourir(lignes, debut, debut + text().size(), marque_, ecrire);
    html += u"</table></body></html>\n";
    return html;
}
