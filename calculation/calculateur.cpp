#include "calculateur.h"

#include "arithmetique.h"
#include "texte_utf8.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

constexpr std::string_view enTete = "Long       Rs         Xs        L+/C-       Rp         Xp        L+/C-";

// The program's pi is 3.14159, not the full constant.
constexpr float piDuProgramme = 3.14159F;
static_assert(std::bit_cast<std::uint32_t>(piDuProgramme) == 0x40490FD0U);

// A separator longer than the patterns take is cut at a character boundary,
// so that every cell still counts its characters right.
std::string SeparateurBorne(std::string separateur)
{
    if (separateur.size() > OctetsSeparateurMax) {
        std::size_t fin = OctetsSeparateurMax;
        while (fin > 0 && EstOctetDeSuite(separateur[fin])) {
            --fin;
        }
        separateur.resize(fin);
    }
    return separateur;
}

// A table of some hundred megabytes would otherwise spend a fifth of its time
// in the kernel, faulting in and clearing 4 KiB pages one by one.
void DemanderGrandesPages([[maybe_unused]] std::string& texte)
{
#ifdef __linux__
    constexpr std::size_t grandePage = std::size_t{2} << 20U;
    void* debut = texte.data();
    std::size_t octets = texte.capacity();
    if (octets >= 4 * grandePage && std::align(grandePage, grandePage, debut, octets) != nullptr) {
        madvise(debut, octets & ~(grandePage - 1), MADV_HUGEPAGE);
    }
#endif
}

} // namespace

Calculateur::Calculateur(ChampsTexte& champs, std::string separateurDecimal)
    : champs_(champs),
      separateur_(SeparateurBorne(std::move(separateurDecimal))),
      octetsEnPlusDuSeparateur_(separateur_.size() - CompterCaracteres(separateur_))
{
}

IssueCalcul Calculateur::Calculer()
{
    arret_ = {};
    Etat.Pi = piDuProgramme;
    try {
        tableau_.assign(enTete);
        tableau_ += "\r\n";
        champs_.Remplacer(NomsChamps::TextResultats, tableau_);
        arret_.Etape = EtapeCalcul::Lecture;
        LireEntrees();
        arret_.Etape = EtapeCalcul::ROS;
        CalculerROS();
        EcrireNombre(Etat.Ros, Motif::SansZeroInitial, separateur_, Cellule);
        champs_.Remplacer(NomsChamps::TextROS, std::string(Cellule.Vue()));
        Balayer();
    } catch (const FauteCalcul& faute) {
        arret_.Issue = faute.Issue;
    } catch (const std::bad_alloc&) {
        // A row is appended whole or not at all: the table so far stands.
        arret_.Issue = IssueCalcul::MemoireInsuffisante;
    }
    // The rows are handed over once, complete or as far as the run went.
    if (arret_.Lignes > 0) {
        try {
            champs_.Remplacer(NomsChamps::TextResultats, std::move(tableau_));
        } catch (const std::bad_alloc&) {
            arret_.Issue = IssueCalcul::MemoireInsuffisante;
            arret_.Lignes = 0; // the field kept the header alone
        }
    }
    return arret_.Issue;
}

void Calculateur::Balayer()
{
    arret_.Etape = EtapeCalcul::Balayage;
    const double pas = Etat.Pas;
    const float increment = Arrondi32(pas / 100.0);
    const float fin = Arrondi32(pas / 100.0 + Etat.Lmax);
    PreparerTableau(increment, fin);

    Etat.L = 0.0F;
    const bool montant = increment >= 0.0F;
    while (montant ? Etat.L <= fin : Etat.L >= fin) {
        arret_.Etape = EtapeCalcul::Ligne;
        arret_.L = Etat.L;
        if (arret_.Lignes == LignesMax) {
            arret_.Issue = IssueCalcul::TropDeLignes;
            return;
        }
        arret_.Formule = FormuleCalcul::Impedance;
        CalculerImpedance();
        arret_.Formule = FormuleCalcul::Parallele;
        CalculerParallele();
        arret_.Formule = FormuleCalcul::LC;
        CalculerLC();
        arret_.Formule = FormuleCalcul::Aucune;
        EcrireLigne();
        ++arret_.Lignes;
        arret_.DerniereL = Etat.L;

        arret_.Etape = EtapeCalcul::Balayage;
        const float suivante = Arrondi32(static_cast<double>(Etat.L) + increment);
        if (suivante == Etat.L) {
            arret_.Issue = IssueCalcul::PasSansEffet;
            return;
        }
        Etat.L = suivante;
    }
}

// One allocation for the whole table, sized from the sweep, so that a long
// table costs its own size in memory and not the slack of repeated growth.
void Calculateur::PreparerTableau(float increment, float fin)
{
    precedentes_ = {};
    double lignes = 0.0;
    if (increment == 0.0F) {
        lignes = fin >= 0.0F ? 1.0 : 0.0;
    } else if ((increment > 0.0F) == (fin >= 0.0F)) {
        lignes = static_cast<double>(fin) / increment + 2.0;
    }
    // An estimate, not a limit: past it the text grows as strings do. The
    // bound keeps a raised LignesMax and a tiny step from reserving gigabytes
    // for a sweep whose L will stop advancing long before.
    constexpr double lignesAuPlus = 33'554'432.0;
    lignes = std::min({lignes, static_cast<double>(LignesMax), lignesAuPlus});
    const std::size_t octetsParLigne = 73 + 7 * separateur_.size();
    // Under a memory limit the whole estimate may not be there: take what is,
    // and grow from it as far as the memory lets the table go.
    constexpr std::size_t octetsAuMoins = std::size_t{1} << 20U;
    for (auto octets = static_cast<std::size_t>(lignes) * octetsParLigne;; octets /= 2) {
        try {
            tableau_.reserve(tableau_.size() + octets);
            break;
        } catch (const std::bad_alloc&) {
            if (octets < octetsAuMoins) {
                throw;
            }
        }
    }
    DemanderGrandesPages(tableau_);
}
