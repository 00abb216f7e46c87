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

} // namespace

QString SansCoupureDansLesNombres(const QString& texte)
{
    // The box lays each line out alone, and where it may break a line depends
    // only on the line-break classes of its characters, one class for every
    // digit: the places found for "00.00     600.00 …" serve every row of that
    // shape, one search per shape. A table of 200 000 rows has a few hundred.
    std::unordered_map<std::u16string, std::vector<qsizetype>> formes;
    const std::u16string* precedente = nullptr; // most rows share the shape of the row before
    const std::vector<qsizetype>* coupures = nullptr;
    std::u16string forme;
    std::vector<qsizetype> joindre;
    const QChar* const debutTexte = texte.constData();
    const qsizetype taille = texte.size();
    const auto chiffreUnique = [](QChar c) { return c >= '0' && c <= '9' ? u'0' : c.unicode(); };
    for (qsizetype debut = 0; debut < taille;) {
        qsizetype fin = debut;
        while (fin < taille && debutTexte[fin] != '\n') {
            ++fin;
        }
        const qsizetype longueur = fin - debut;
        bool meme = precedente != nullptr && static_cast<qsizetype>(precedente->size()) == longueur;
        for (qsizetype i = 0; meme && i < longueur; ++i) {
            meme = chiffreUnique(debutTexte[debut + i]) == (*precedente)[static_cast<std::size_t>(i)];
        }
        if (!meme) {
            forme.resize(static_cast<std::size_t>(longueur));
            for (qsizetype i = 0; i < longueur; ++i) {
                forme[static_cast<std::size_t>(i)] = chiffreUnique(debutTexte[debut + i]);
            }
            auto trouvee = formes.find(forme);
            if (trouvee == formes.end()) {
                trouvee = formes.emplace(forme, CoupuresSansBlanc(forme)).first;
            }
            precedente = &trouvee->first;
            coupures = &trouvee->second;
        }
        for (const qsizetype p : *coupures) {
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

QString SansJointures(QString texte)
{
    texte.remove(jointure);
    return texte;
}
