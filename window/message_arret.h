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

// For a fault while reading a field: the caption of its label, and the
// length of its text.
[[nodiscard]] MessageArret DecrireArret(const ArretCalcul& arret, const EtatCalcul& etat, std::size_t lignesMax,
    const QString& legendeDuChamp, std::size_t caracteresDuChamp, const QLocale& langue);
