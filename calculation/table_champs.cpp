/*
 * Stores the field texts in a fixed array of name and text pairs; reading and replacing both find
 * their entry through the same linear search by name.
 */
#include "table_champs.h"

#include <stdexcept>
#include <utility>

TableChamps::TableChamps()
    : champs_{{
          {NomsChamps::TextF, {}},
          {NomsChamps::TextRl, {}},
          {NomsChamps::TextXl, {}},
          {NomsChamps::TextZc, {}},
          {NomsChamps::TextK, {}},
          {NomsChamps::TextLmax, {}},
          {NomsChamps::TextPas, {}},
          {NomsChamps::TextROS, {}},
          {NomsChamps::TextResultats, {}},
      }}
{
}

std::size_t TableChamps::Position(std::string_view nom) const
{
    for (std::size_t i = 0; i < champs_.size(); ++i) {
        if (champs_[i].nom == nom) {
            return i;
        }
    }
    // The view is copied into a string because operator+ does not join a literal and a
    // string_view.
    throw std::out_of_range("champ inconnu : " + std::string(nom));
}

std::string TableChamps::Lire(std::string_view nom) const
{
    return champs_[Position(nom)].texte;
}

void TableChamps::Remplacer(std::string_view nom, std::string texte)
{
    // An unknown name throws before the assignment, leaving the stored texts unchanged.
    champs_[Position(nom)].texte = std::move(texte);
}
