#include "calculateur.h"
#include "motif_nombre.h"
#include "texte_utf8.h"

#include <cstddef>
#include <string_view>

namespace {

constexpr std::string_view separateurCellules = "   ";
constexpr std::size_t largeurCellule = 8;

} // namespace

void Calculateur::EcrireLigne()
{
    EcrireNombre(Etat.L, Motif::DeuxChiffres, separateur_, Cellule);
    tableau_ += Cellule;
    tableau_ += separateurCellules;
    for (const float valeur : {Etat.Rs, Etat.Xs, Etat.LcSerie, Etat.Rp, Etat.Xp, Etat.LcParallele}) {
        EcrireNombre(valeur, Motif::SansZeroInitial, separateur_, Cellule);
        EcrireCellule();
    }
    tableau_ += "\r\n";
}

void Calculateur::EcrireCellule()
{
    // A wider cell is written whole and pushes the rest of its row right.
    const std::size_t caracteres = CompterCaracteres(Cellule);
    if (caracteres < largeurCellule) {
        tableau_.append(largeurCellule - caracteres, ' ');
    }
    tableau_ += Cellule;
    tableau_ += separateurCellules;
}
