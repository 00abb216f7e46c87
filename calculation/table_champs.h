#pragma once

#include "champs_texte.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The fields held in memory, for tests and headless callers. All nine start
// empty; a name outside the nine throws std::out_of_range.
class TableChamps final : public ChampsTexte {
public:
    TableChamps();

    [[nodiscard]] std::string Lire(std::string_view nom) const override;
    void Remplacer(std::string_view nom, std::string texte) override;

private:
    struct Champ {
        std::string_view nom;
        std::string texte;
    };

    [[nodiscard]] std::size_t Position(std::string_view nom) const;

    std::array<Champ, 9> champs_;
};
