#pragma once

// What the results box must give its user, stated apart from the window's
// code, in plain C++: the box's document as a list of characters, each marked
// when the program put it there (a joiner that keeps a number whole), and
// every view of it derived from that list. The model follows the user's
// edits; the test compares each of its views with the real box's.
//
// Positions are the document's (UTF-16 units, the program's joiners
// counted); offsets are the user's text's (the joiners not counted): what
// reading, copying and a screen reader see.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ModeleResultats {
public:
    static constexpr char16_t jointure = u'\u2060';
    static constexpr char16_t finParagraphe = u'\u2029';
    static constexpr char16_t finLigne = u'\u2028';

    // After a run: the run's text (UTF-8, CR LF) and the box's document as
    // the toolkit gives it raw (paragraphs and rows ended by U+2029 or
    // U+2028). The document must be the run's text with joiners added and
    // nothing else; an empty string if so, else what differs.
    std::string Remplir(std::string_view run, std::u16string_view document);

    // What the user's edits do, at document positions.
    void Inserer(int position, std::u16string_view texte);
    void Effacer(int debut, int fin);

    // What a paste over [debut, fin) keeps under the box's bound, in UTF-16
    // units of the pasted text: lines are counted at every line end (LF, CR,
    // CR LF as one, U+2028, U+2029) and characters as the document holds
    // them; never half a character. The paste is applied.
    std::size_t Coller(int debut, int fin, std::u16string_view texte, std::size_t lignesMax, std::size_t caracteresMax);

    // The caret's moves, as the user sees them: one visible character a
    // press, the program's joiners passed over.
    [[nodiscard]] int Gauche(int position) const;
    [[nodiscard]] int Droite(int position) const;

    [[nodiscard]] std::u16string Document() const;
    [[nodiscard]] int Taille() const { return static_cast<int>(caracteres_.size()); }
    [[nodiscard]] bool EstJointureDuProgramme(int position) const;
    [[nodiscard]] std::size_t Lignes() const;

    [[nodiscard]] int VersOffset(int position) const;
    // The first document position of an offset.
    [[nodiscard]] int VersPosition(int offset) const;

    // The user's text: line ends as LF, the program's joiners gone.
    [[nodiscard]] std::u16string Texte() const;
    // As the fields interface reads it: UTF-8, CR LF.
    [[nodiscard]] std::string Lu() const;
    // As copying and a screen reader give it: no-break spaces as spaces.
    [[nodiscard]] std::u16string Copie(int debutOffset, int finOffset) const;
    [[nodiscard]] std::u16string Accessible() const { return Copie(0, static_cast<int>(Texte().size())); }

    // The row a triple click at an offset selects: from its line's start to
    // its line end included, if it has one.
    [[nodiscard]] std::pair<int, int> Rangee(int offset) const;

    // The HTML table a copy of [debutOffset, finOffset) carries, as cells: a
    // header cell's text, or a number's text and value; none where a
    // selection holds anything but the table's header and numbers.
    struct Cellule {
        std::u16string texte;
        std::string valeur; // "-0.57"; empty for a header cell and for a column left empty
        // The number format a spreadsheet is told, in US notation: the
        // table's own pattern, 00.00 for lengths and .00 (#.00) for the rest.
        std::string format;
        bool entete = false;
        bool vide = false; // a column before the selection's first cell in its row
        bool operator==(const Cellule&) const = default;
    };
    using Grille = std::vector<std::vector<Cellule>>;
    [[nodiscard]] std::optional<Grille> Tableau(int debutOffset, int finOffset, std::u16string_view marque) const;

private:
    struct Caractere {
        char16_t c;
        bool programme;
    };
    std::vector<Caractere> caracteres_;
};

[[nodiscard]] std::u16string DepuisUtf8(std::string_view texte);
[[nodiscard]] std::string VersUtf8(std::u16string_view texte);
