#pragma once

#include "champs_texte.h"
#include "etat_calcul.h"
#include "issue_calcul.h"
#include "motif_nombre.h"
#include "table_champs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The calculation object: bound for its whole life to the fields it reads and
// writes, it owns the state of a run and the procedures that make it up.
class Calculateur {
public:
    explicit Calculateur(ChampsTexte& champs, std::string separateurDecimal = ".");

    // One complete run over the bound fields.
    IssueCalcul Calculer();

    // Where the last run stopped.
    [[nodiscard]] const ArretCalcul& Arret() const { return arret_; }

    // A run writes at most this many rows; the next one stops it.
    static constexpr std::size_t LignesMaxParDefaut = 200'000;
    std::size_t LignesMax = LignesMaxParDefaut;

    // The procedures of a run. Each reads and writes Etat; a fault throws
    // FauteCalcul, which Calculer turns into its outcome.
    void LireEntrees();
    float LireNombre(const std::string& texte);
    void CalculerROS();
    void CalculerImpedance();
    void CalculerParallele();
    void CalculerLC();
    void EcrireLigne();
    void EcrireCellule();

    // Longest text LireNombre reads, in characters.
    static constexpr std::size_t CaracteresMax = 32'766;

    std::int16_t Indice = 0;
    std::string Tampon;
    TexteCellule Cellule;
    EtatCalcul Etat;

private:
    void Balayer();
    void PreparerTableau(float increment, float fin);

    ChampsTexte& champs_;
    std::string separateur_;
    std::size_t octetsEnPlusDuSeparateur_; // its bytes beyond its characters
    std::string tableau_;                  // TextResultats as it grows, handed over once
    TexteCourt<512> ligne_;                // the row being written
    ArretCalcul arret_;

    // Each value cell of the row before, where tableau_ holds it: a value
    // the same to the bit is the same text, copied instead of written again.
    struct CelluleEcrite {
        std::uint32_t bits = aucune; // of the value; no float the run stores is a NaN
        std::size_t debut = 0;
        std::size_t octets = 0; // its padding and its separator included
    };
    static constexpr std::uint32_t aucune = 0x7FC00000U;
    std::array<CelluleEcrite, 6> precedentes_{};
};
