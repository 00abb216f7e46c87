#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

// A short text of bounded size, built in place: the table writes millions of
// cells and rows, and each append here is a few stores with no allocation and
// no library call. Two habits make it so:
// - the size is counted in a local, since stores through char may alias a
//   member counter, which would then be written back after every byte;
// - short pieces are copied as whole fixed blocks, the bytes past the end
//   being scratch that the next append overwrites (some 8 % faster on a
//   table than byte loops). Capacite leaves the room.
template <std::size_t Capacite> class TexteCourt {
public:
    static constexpr std::size_t Bloc = 16;

    void Vider() { taille_ = 0; }

    void Ajouter(char octet) { octets_[taille_++] = octet; }

    void Ajouter(std::string_view texte)
    {
        std::size_t taille = taille_;
        for (const char octet : texte) {
            octets_[taille++] = octet;
        }
        taille_ = taille;
    }

    template <std::size_t AutreCapacite> void Ajouter(const TexteCourt<AutreCapacite>& autre)
    {
        static_assert(AutreCapacite >= Bloc);
        const std::string_view texte = autre.Vue();
        if (texte.size() > Bloc || taille_ + Bloc > Capacite) {
            Ajouter(texte);
            return;
        }
        std::copy_n(texte.data(), Bloc, octets_.data() + taille_);
        taille_ += texte.size();
    }

    // A piece of 8 to 16 bytes as two words, the second ending where the
    // piece ends: no byte read or written past it.
    void AjouterMots(std::string_view texte)
    {
        constexpr std::size_t mot = 8;
        if (texte.size() < mot || texte.size() > 2 * mot || taille_ + 2 * mot > Capacite) {
            Ajouter(texte);
            return;
        }
        char* fin = octets_.data() + taille_;
        std::memcpy(fin, texte.data(), mot);
        std::memcpy(fin + texte.size() - mot, texte.data() + texte.size() - mot, mot);
        taille_ += texte.size();
    }

    // At most Bloc bytes: the whole block is written, the size moves by nombre.
    void AjouterEspaces(std::size_t nombre)
    {
        if (nombre > Bloc || taille_ + Bloc > Capacite) {
            AjouterRepetition(' ', nombre);
            return;
        }
        std::fill_n(octets_.data() + taille_, Bloc, ' ');
        taille_ += nombre;
    }

    void AjouterRepetition(char octet, std::size_t nombre)
    {
        std::size_t taille = taille_;
        for (std::size_t i = 0; i < nombre; ++i) {
            octets_[taille++] = octet;
        }
        taille_ = taille;
    }

    // For a writer that fills the text in place, then sets its size.
    [[nodiscard]] char* Donnees() { return octets_.data(); }
    void Retailler(std::size_t taille) { taille_ = taille; }

    [[nodiscard]] std::string_view Vue() const { return {octets_.data(), taille_}; }

private:
    std::array<char, Capacite> octets_{};
    std::size_t taille_ = 0;
};
