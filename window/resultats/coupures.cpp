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
            trouvee = formes_.emplace(forme_, Forme{CoupuresSansBlanc(forme_)}).first;
        }
        precedente_ = &trouvee->first; // most rows share the shape of the row before
        formeCourante_ = &trouvee->second;
    }
    return formeCourante_->coupures;
}
