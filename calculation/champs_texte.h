#pragma once

#include <string>
#include <string_view>

// The nine text fields a run reads and writes, addressed by control name.
// Texts are UTF-8; line ends travel as CR LF.
class ChampsTexte {
public:
    ChampsTexte() = default;
    ChampsTexte(const ChampsTexte&) = default;
    ChampsTexte(ChampsTexte&&) = default;
    ChampsTexte& operator=(const ChampsTexte&) = default;
    ChampsTexte& operator=(ChampsTexte&&) = default;
    virtual ~ChampsTexte() = default;

    [[nodiscard]] virtual std::string Lire(std::string_view nom) const = 0;
    virtual void Remplacer(std::string_view nom, std::string texte) = 0;
};

namespace NomsChamps {
inline constexpr std::string_view TextF = "TextF";
inline constexpr std::string_view TextRl = "TextRl";
inline constexpr std::string_view TextXl = "TextXl";
inline constexpr std::string_view TextZc = "TextZc";
inline constexpr std::string_view TextK = "TextK";
inline constexpr std::string_view TextLmax = "TextLmax";
inline constexpr std::string_view TextPas = "TextPas";
inline constexpr std::string_view TextROS = "TextROS";
inline constexpr std::string_view TextResultats = "TextResultats";
} // namespace NomsChamps
