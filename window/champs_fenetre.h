#pragma once

#include "calculation/calculateur.h"
#include "resultats/boite_resultats.h"

#include <QLineEdit>

#include <string>
#include <string_view>
#include <vector>

// The window's text boxes as the fields of a run, addressed by control name.
// Line ends travel as CR LF; the boxes hold Qt's own "\n".
class ChampsFenetre final : public ChampsTexte {
public:
    void Lier(std::string_view nom, QLineEdit* boite);
    void Lier(std::string_view nom, BoiteResultats* boite);

    [[nodiscard]] std::string Lire(std::string_view nom) const override;
    void Remplacer(std::string_view nom, std::string texte) override;

private:
    struct Champ {
        std::string_view nom;
        QLineEdit* ligne = nullptr;
        BoiteResultats* texte = nullptr;
    };

    [[nodiscard]] const Champ& Trouver(std::string_view nom) const;

    std::vector<Champ> champs_;
};

// One pass, so that a table of 200 000 rows costs its size.
[[nodiscard]] std::string AvecRetoursChariot(const std::string& texte);
