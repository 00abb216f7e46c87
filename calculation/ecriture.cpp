#include "calculateur.h"
#include "motif_nombre.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::string_view separateurCellules = "   ";
constexpr std::size_t largeurCellule = 8;

} // namespace

void Calculateur::EcrireLigne()
{
    ligne_.Vider();
    EcrireNombre(Etat.L, Motif::DeuxChiffres, separateur_, Cellule);
    ligne_.Ajouter(Cellule);
    ligne_.Ajouter(separateurCellules);
    // A column often keeps its value from row to row (a matched line, an
    // absent parallel element): its cell is then the row before's.
    const std::size_t debutLigne = tableau_.size();
    const std::array<float, 6> valeurs = {Etat.Rs, Etat.Xs, Etat.LcSerie, Etat.Rp, Etat.Xp, Etat.LcParallele};
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        CelluleEcrite& precedente = precedentes_[i];
        const auto bits = std::bit_cast<std::uint32_t>(valeurs[i]);
        const std::size_t debut = ligne_.Vue().size();
        if (bits == precedente.bits) {
            ligne_.AjouterMots(std::string_view(tableau_).substr(precedente.debut, precedente.octets));
        } else {
            EcrireNombre(valeurs[i], Motif::SansZeroInitial, separateur_, Cellule);
            EcrireCellule();
        }
        precedente = {bits, debutLigne + debut, ligne_.Vue().size() - debut};
    }
    ligne_.Ajouter("\r\n");
    tableau_ += ligne_.Vue();
}

void Calculateur::EcrireCellule()
{
    // A wider cell is written whole and pushes the rest of its row right.
    // Every cell holds one decimal separator and otherwise ASCII only.
    const std::size_t caracteres = Cellule.Vue().size() - octetsEnPlusDuSeparateur_;
    if (caracteres < largeurCellule) {
        ligne_.AjouterEspaces(largeurCellule - caracteres);
    }
    ligne_.Ajouter(Cellule);
    ligne_.Ajouter(separateurCellules);
}
