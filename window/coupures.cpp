#include "coupures.h"

#include <QTextBoundaryFinder>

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

// The box lays each line out alone, and where it may break a line depends
// only on the line-break classes of its characters, one class for every
// digit: the places found for "00.00     600.00 …" serve every row of that
// shape, one search per shape. A table of 200 000 rows has a few hundred.
class Coupures {
public:
    // Where a joiner belongs in this line (joiners not counted).
    const std::vector<qsizetype>& Dans(const QChar* ligne, qsizetype longueur)
    {
        bool meme = precedente_ != nullptr && static_cast<qsizetype>(precedente_->size()) == longueur;
        for (qsizetype i = 0; meme && i < longueur; ++i) {
            meme = ChiffreUnique(ligne[i]) == (*precedente_)[static_cast<std::size_t>(i)];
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

private:
    static char16_t ChiffreUnique(QChar c) { return c >= '0' && c <= '9' ? u'0' : c.unicode(); }

    std::unordered_map<std::u16string, std::vector<qsizetype>> formes_;
    const std::u16string* precedente_ = nullptr;
    const std::vector<qsizetype>* coupures_ = nullptr;
    std::u16string forme_;
};

} // namespace

QString SansCoupureDansLesNombres(const QString& texte)
{
    Coupures coupures;
    std::vector<qsizetype> joindre;
    const QChar* const debutTexte = texte.constData();
    const qsizetype taille = texte.size();
    for (qsizetype debut = 0; debut < taille;) {
        qsizetype fin = debut;
        while (fin < taille && debutTexte[fin] != '\n') {
            ++fin;
        }
        for (const qsizetype p : coupures.Dans(debutTexte + debut, fin - debut)) {
            joindre.push_back(debut + p);
        }
        debut = fin + 1;
    }
    if (joindre.empty()) {
        return texte;
    }
    QString joint;
    joint.reserve(taille + static_cast<qsizetype>(joindre.size()));
    qsizetype debut = 0;
    for (const qsizetype p : joindre) {
        joint.append(QStringView(texte).mid(debut, p - debut));
        joint.append(jointure);
        debut = p;
    }
    joint.append(QStringView(texte).mid(debut));
    return joint;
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
