#pragma once

#include "calculation/calculateur.h"

#include <QLocale>
#include <QString>

#include <cstddef>

// What the user is told when a run does not complete: what happened, where,
// and where the cause is plain, the input behind it.
struct MessageArret {
    QString titre;
    QString texte;
};

// caracteresDuChamp: the length of the field being read, for a fault there.
[[nodiscard]] MessageArret DecrireArret(const ArretCalcul& arret, const EtatCalcul& etat, std::size_t lignesMax,
    std::size_t caracteresDuChamp, const QLocale& langue);

// The caption of the label beside an input field.
[[nodiscard]] QString LegendeDuChamp(std::string_view nom);
