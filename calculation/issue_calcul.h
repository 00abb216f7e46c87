#pragma once

#include <cstddef>
#include <string_view>

// How a run ended: completed, abandoned at an arithmetic fault, stopped by
// one of the two sweep guards, or by a lack of memory.
enum class IssueCalcul {
    Terminee,
    DivisionParZero,
    Depassement,
    OperationInvalide,
    PasSansEffet,        // the step no longer changes the length
    TropDeLignes,        // the table reached Calculateur::LignesMax
    MemoireInsuffisante, // the table outgrew the memory; the rows so far stay
};

// Where a run stopped, so that the window can tell the user.
enum class EtapeCalcul {
    Lecture,  // reading the input field named by ArretCalcul::Champ
    ROS,      // the reflection coefficient and standing-wave ratio
    Balayage, // setting up the sweep, or stepping to the next length
    Ligne,    // the row of length ArretCalcul::L
};

// Within a row, the procedure at work.
enum class FormuleCalcul {
    Aucune,
    Impedance, // CalculerImpedance: Rs and Xs
    Parallele, // CalculerParallele: Xp, then Rp
    LC,        // CalculerLC: LcSerie and LcParallele
};

struct ArretCalcul {
    IssueCalcul Issue = IssueCalcul::Terminee;
    EtapeCalcul Etape = EtapeCalcul::Lecture;
    std::string_view Champ; // set while reading the inputs
    FormuleCalcul Formule = FormuleCalcul::Aucune;
    float L = 0.0F;         // the length of the row being computed
    float DerniereL = 0.0F; // the length of the last row written
    std::size_t Lignes = 0; // rows written
};

// Thrown at the first arithmetic fault; the run catches it.
struct FauteCalcul {
    IssueCalcul Issue;
};
