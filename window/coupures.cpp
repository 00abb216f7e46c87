#include "coupures.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The places in a line where Unicode would break it but no blank precedes.
std::vector<qsizetype> CoupuresSansBlanc(const std::u16string& forme)
{
    std::vector<qsizetype> coupures;
    const QString ligne = QString::fromStdU16String(forme);
    QTextBoundaryFinder chercheur(QTextBoundaryFinder::Line, ligne);
    for (qsizetype p = chercheur.toNextBoundary(); p > 0 && p < ligne.size(); p = chercheur.toNextBoundary()) {
        const QChar avant = ligne[p - 1];
        if (avant != ' ' && avant != '\r' && avant != jointure) {
            coupures.push_back(p);
        }
    }
    return coupures;
}

} // namespace

const std::vector<qsizetype>& Coupures::Dans(const QChar* ligne, qsizetype longueur)
{
    bool meme = precedente_ != nullptr && static_cast<qsizetype>(precedente_->size()) == longueur;
    if (meme) {
        // Whole, without stopping at the first difference: the comparison
        // then goes many characters at a time, and a row differs rarely.
        const char16_t* forme = precedente_->data();
        constexpr std::size_t largeur = 8;
        std::array<char16_t, largeur> differences{};
        qsizetype i = 0;
        for (; i + qsizetype{largeur} <= longueur; i += qsizetype{largeur}) {
            for (std::size_t k = 0; k < largeur; ++k) {
                const qsizetype j = i + static_cast<qsizetype>(k);
                differences[k] |= static_cast<char16_t>(ChiffreUnique(ligne[j]) ^ forme[j]);
            }
        }
        for (; i < longueur; ++i) {
            differences[0] |= static_cast<char16_t>(ChiffreUnique(ligne[i]) ^ forme[i]);
        }
        meme = std::all_of(differences.begin(), differences.end(), [](char16_t d) { return d == 0; });
    }
    if (!meme) {
        forme_.resize(static_cast<std::size_t>(longueur));
        for (qsizetype i = 0; i < longueur; ++i) {
            forme_[static_cast<std::size_t>(i)] = ChiffreUnique(ligne[i]);
        }
        auto trouvee = formes_.find(forme_);
        if (trouvee == formes_.end()) {
            trouvee = formes_.emplace(forme_, CoupuresSansBlanc(forme_)).first;
        }
        precedente_ = &trouvee->first; // most rows share the shape of the row before
        coupures_ = &trouvee->second;
    }
    return *coupures_;
}

namespace {

// One line, without the program's joiners: those at a place of the line
// without joiners where Unicode would break and no blank precedes, one a
// place. Any other joiner is the user's, and stays.
void AjouterSansJointures(QStringView ligne, Coupures& coupures, QString& resultat)
{
    if (!ligne.contains(jointure)) {
        resultat.append(ligne);
        return;
    }
    QString nue;
    std::vector<qsizetype> places; // of the joiners, in the line without them
    for (const QChar c : ligne) {
        if (c == jointure) {
            places.push_back(nue.size());
        } else {
            nue.append(c);
        }
    }
    const std::vector<qsizetype>& programme = coupures.Dans(nue.constData(), nue.size());
    auto prochaine = programme.begin();
    qsizetype dejaOtee = -1;
    qsizetype copie = 0;
    for (const qsizetype place : places) {
        resultat.append(QStringView(nue).mid(copie, place - copie));
        copie = place;
        while (prochaine != programme.end() && *prochaine < place) {
            ++prochaine;
        }
        if (place != dejaOtee && prochaine != programme.end() && *prochaine == place) {
            dejaOtee = place;
        } else {
            resultat.append(jointure);
        }
    }
    resultat.append(QStringView(nue).mid(copie));
}

} // namespace

QString SansJointures(const QString& texte)
{
    if (!texte.contains(jointure)) {
        return texte;
    }
    Coupures coupures;
    QString resultat;
    resultat.reserve(texte.size());
    qsizetype debut = 0;
    for (qsizetype fin = texte.indexOf('\n'); fin >= 0; fin = texte.indexOf('\n', debut)) {
        AjouterSansJointures(QStringView(texte).mid(debut, fin - debut), coupures, resultat);
        resultat.append('\n');
        debut = fin + 1;
    }
    AjouterSansJointures(QStringView(texte).mid(debut), coupures, resultat);
    return resultat;
}
