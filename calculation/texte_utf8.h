#pragma once

#include <cstddef>
#include <string_view>

// Texts are UTF-8: a character is one leading byte and its continuation bytes.
[[nodiscard]] constexpr bool EstOctetDeSuite(char octet)
{
    return (static_cast<unsigned char>(octet) & 0xC0U) == 0x80U;
}

[[nodiscard]] constexpr std::size_t CompterCaracteres(std::string_view texte)
{
    std::size_t caracteres = 0;
    for (const char octet : texte) {
        caracteres += EstOctetDeSuite(octet) ? 0 : 1;
    }
    return caracteres;
}
