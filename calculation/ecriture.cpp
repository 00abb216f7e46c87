#include "calculateur.h"
#include "motif_nombre.h"

#include <cstddef>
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
    for (const float valeur : {Etat.Rs, Etat.Xs, Etat.LcSerie, Etat.Rp, Etat.Xp, Etat.LcParallele}) {
        EcrireNombre(valeur, Motif::SansZeroInitial, separateur_, Cellule);
        EcrireCellule();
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
