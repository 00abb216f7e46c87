#pragma once

#include "texte_court.h"

#include <cstddef>
#include <string_view>

// The two number patterns of the table: a float rounded to hundredths, halves
// away from zero, on its shortest round-trip decimal form.
enum class Motif {
    SansZeroInitial, // ".00": 0 is .00, 0.5 is .50, 600 is 600.00
    DeuxChiffres,    // "00.00": 0 is 00.00, 35 is 35.00, 123.4 is 123.40
};

// The longest decimal separator the patterns write, in bytes.
inline constexpr std::size_t OctetsSeparateurMax = 8;

// Room for the longest: a sign, 39 integer digits, the separator and two
// decimals.
using TexteCellule = TexteCourt<64>;

// Replaces the text of sortie by valeur written with the pattern; separateur
// stands where the pattern has its ".", cut to OctetsSeparateurMax bytes.
void EcrireNombre(float valeur, Motif motif, std::string_view separateur, TexteCellule& sortie);
