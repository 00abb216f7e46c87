#pragma once

#include "calculation/calculateur.h"

#include <QString>

#include <cstddef>
#include <string_view>
#include <vector>

// What the user is told when a run does not complete: what happened, where,
// why when the inputs say it, and what the boxes now show.
struct MessageArret {
    QString titre;
    QString texte;
};

// An input box as the user left it.
struct SaisieChamp {
    std::string_view nom; // NomsChamps
    QString legende;      // its label's caption
    QString texte;
};

struct ContexteArret {
    std::vector<SaisieChamp> saisies; // the seven inputs
    QString separateur;               // the table's decimal mark
    bool rosVide = false;             // TextROS holds nothing after the run
    std::size_t lignesMax = 0;
};

[[nodiscard]] MessageArret DecrireArret(
    const ArretCalcul& arret, const EtatCalcul& etat, const ContexteArret& contexte);
