/*
 * Keeps a reference copy of a results document as a list of UTF-16 units, each marked as the run's
 * or typed text, or as a joiner the program slipped inside a number. Remplir builds the list by
 * matching a document against the run's text, and the editing methods then change it as an editor
 * would. Positions count all units, while offsets skip the program's joiners; VersOffset and
 * VersPosition convert between them. The text, copy, row and spreadsheet views are all derived
 * from Texte, so they work in offsets and never show those joiners.
 */
#include "modele_resultats.h"

#include <algorithm>
#include <array>

namespace {

// The document has two marks for a line end, and both count as one wherever lines are counted or
// compared.
bool EstFinDeLigne(char16_t c)
{
    return c == ModeleResultats::finParagraphe || c == ModeleResultats::finLigne;
}

// What separates two cells. The newline is included because Texte turns both line-end marks into
// it.
bool EstBlanc(char16_t c)
{
    return c == u' ' || c == u'\u00A0' || c == u'\n';
}

bool EstChiffre(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// First half of a surrogate pair; with EstBas it lets the edits and moves below treat a character
// beyond U+FFFF as one.
bool EstHaut(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool EstBas(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// A cell as the table writes it: an optional minus, integer digits (none
// for a value below 1), the desktop's decimal mark, two decimals. Its value
// in the spreadsheet's own notation, or nothing.
std::string Valeur(std::u16string_view cellule, std::u16string_view marque)
{
    // With a comma as the mark, "-12,34" gives "-12.34" and ",50" gives "0.50"; "12,3", "12" and
    // "1 2,34" give an empty string, which callers take as not a number.
    const bool moins = cellule.starts_with(u"-");
    std::u16string_view reste = cellule.substr(moins ? 1 : 0);
    // A missing mark makes find return npos, which min brings down to the size, so the next test
    // can treat it as no mark at all.
    const std::size_t entiers = std::min(reste.find(marque), reste.size());
    if (entiers == reste.size() || reste.size() != entiers + marque.size() + 2) {
        return {};
    }
    const std::u16string_view avant = reste.substr(0, entiers);
    const std::u16string_view apres = reste.substr(entiers + marque.size());
    // all_of holds for an empty range, which is how a value below 1 with no integer digit passes.
    if (!std::all_of(avant.begin(), avant.end(), EstChiffre) || !std::all_of(apres.begin(), apres.end(), EstChiffre)) {
        return {};
    }
    std::string valeur = moins ? "-" : "";
    valeur += avant.empty() ? "0" : VersUtf8(avant);
    return valeur + "." + VersUtf8(apres);
}

// The whole cell must match, case included.
bool EstMotDEnTete(std::u16string_view cellule)
{
    constexpr std::array<std::u16string_view, 6> mots = {u"Long", u"Rs", u"Xs", u"L+/C-", u"Rp", u"Xp"};
    return std::find(mots.begin(), mots.end(), cellule) != mots.end();
}

} // namespace

// The first byte tells how many bytes the character takes. The input must be well-formed UTF-8,
// since the following bytes are taken on trust from that count.
std::u16string DepuisUtf8(std::string_view texte)
{
    std::u16string resultat;
    for (std::size_t i = 0; i < texte.size();) {
        const auto o = static_cast<unsigned char>(texte[i]);
        const std::size_t n = o < 0x80 ? 1 : o < 0xE0 ? 2 : o < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? o : n == 2 ? o & 0x1FU : n == 3 ? o & 0x0FU : o & 0x07U;
        for (std::size_t k = 1; k < n; ++k) {
            c = (c << 6U) | (static_cast<unsigned char>(texte[i + k]) & 0x3FU);
        }
        // Beyond U+FFFF two units are needed: U+1F600 leaves 0xF600, whose upper ten bits 0x3D
        // give 0xD83D and lower ten 0x200 give 0xDE00.
        if (c >= 0x10000) {
            resultat += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10U));
            resultat += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FFU));
        } else {
            resultat += static_cast<char16_t>(c);
        }
        i += n;
    }
    return resultat;
}

std::string VersUtf8(std::u16string_view texte)
{
    std::string resultat;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        char32_t c = texte[i];
        // Both halves of a pair make one four-byte character, so the second is skipped. A half on
        // its own falls through to the three-byte form.
        if (EstHaut(texte[i]) && i + 1 < texte.size() && EstBas(texte[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10U) + (texte[i + 1] - 0xDC00U);
            ++i;
        }
        if (c < 0x80) {
            resultat += static_cast<char>(c);
        } else if (c < 0x800) {
            resultat += static_cast<char>(0xC0 | (c >> 6U));
            resultat += static_cast<char>(0x80 | (c & 0x3FU));
        } else if (c < 0x10000) {
            resultat += static_cast<char>(0xE0 | (c >> 12U));
            resultat += static_cast<char>(0x80 | ((c >> 6U) & 0x3FU));
            resultat += static_cast<char>(0x80 | (c & 0x3FU));
        } else {
            resultat += static_cast<char>(0xF0 | (c >> 18U));
            resultat += static_cast<char>(0x80 | ((c >> 12U) & 0x3FU));
            resultat += static_cast<char>(0x80 | ((c >> 6U) & 0x3FU));
            resultat += static_cast<char>(0x80 | (c & 0x3FU));
        }
    }
    return resultat;
}

// Walks the document and the run's text side by side and returns an empty string when they agree,
// otherwise a description of the first difference. After a difference the list holds only the part
// already matched.
std::string ModeleResultats::Remplir(std::string_view run, std::u16string_view document)
{
    const std::u16string texte = DepuisUtf8(run);
    caracteres_.clear();
    std::size_t i = 0;
    for (std::size_t d = 0; d < document.size(); ++d) {
        const char16_t c = document[d];
        // The run ends its lines with two characters where the document has one, so i moves by two
        // for a single unit. At the end of the text compare sees an empty piece, which does not
        // match.
        if (texte.compare(i, 2, u"\r\n") == 0 && EstFinDeLigne(c)) {
            caracteres_.push_back({c, false});
            i += 2;
            continue;
        }
        // Tested before the joiner case, so a joiner that is part of the run's own text is not
        // marked as the program's.
        if (i < texte.size() && texte[i] == c) {
            caracteres_.push_back({c, false});
            ++i;
            continue;
        }
        if (c != jointure) {
            return "the document differs from the run's text at position " + std::to_string(d);
        }
        // A joiner of the program's, between two characters of one number.
        const bool entre = d > 0 && d + 1 < document.size() && !EstBlanc(document[d - 1]) &&
            !EstFinDeLigne(document[d - 1]) && !EstBlanc(document[d + 1]) && !EstFinDeLigne(document[d + 1]);
        if (!entre) {
            return "a joiner beside a blank or a line end at position " + std::to_string(d);
        }
        caracteres_.push_back({c, true});
    }
    // The document is used up, so any text left over is missing from it.
    if (i != texte.size()) {
        return "the document ends before the run's text, at its character " + std::to_string(i);
    }
    return {};
}

// Takes a position, joiners counted, between 0 and the size. CR, LF and CRLF each become one
// paragraph end, and nothing inserted is marked as the program's.
void ModeleResultats::Inserer(int position, std::u16string_view texte)
{
    std::vector<Caractere> ajout;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        char16_t c = texte[i];
        if (c == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n') {
            ++i;
        }
        if (c == u'\r' || c == u'\n') {
            c = finParagraphe;
        }
        ajout.push_back({c, false});
    }
    caracteres_.insert(caracteres_.begin() + position, ajout.begin(), ajout.end());
}

void ModeleResultats::Effacer(int debut, int fin)
{
    caracteres_.erase(caracteres_.begin() + debut, caracteres_.begin() + fin);
}

// Line ends separate lines, so an empty document has one line.
std::size_t ModeleResultats::Lignes() const
{
    return 1 + static_cast<std::size_t>(std::count_if(caracteres_.begin(), caracteres_.end(), [](const Caractere& c) {
        return EstFinDeLigne(c.c);
    }));
}

// Replaces the units from debut up to fin with as much of the start of texte as both limits allow.
// Returns how many units of texte were kept, where a CRLF counts for two although it becomes one
// in the document.
std::size_t ModeleResultats::Coller(
    int debut, int fin, std::u16string_view texte, std::size_t lignesMax, std::size_t caracteresMax)
{
    std::size_t lignes = Lignes();
    // The selection is removed by the paste, so its characters and line ends free room before
    // anything is counted in.
    std::size_t caracteres = caracteres_.size() - static_cast<std::size_t>(fin - debut);
    for (int p = debut; p < fin; ++p) {
        lignes -= EstFinDeLigne(caracteres_[static_cast<std::size_t>(p)].c) ? 1 : 0;
    }
    // Each unit in turn: what the document holds once it is in.
    std::size_t garde = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char16_t c = texte[i];
        // The LF of a CRLF adds neither a character nor a line, as Inserer merges it with the CR
        // before it.
        const bool apresRetour = c == u'\n' && i > 0 && texte[i - 1] == u'\r';
        const bool finDeLigne = c == u'\r' || c == u'\n' || EstFinDeLigne(c);
        if (!apresRetour) {
            ++caracteres;
            lignes += finDeLigne ? 1 : 0;
        }
        // A line end needs room for its line; typed lines may already
        // have filled it, and text without line ends adds none.
        if (caracteres > caracteresMax || (finDeLigne && !apresRetour && lignes > lignesMax)) {
            break;
        }
        garde = i + 1;
    }
    // A cut between the halves of a pair would leave half a character, so the first half is
    // dropped too.
    if (garde > 0 && garde < texte.size() && EstHaut(texte[garde - 1]) && EstBas(texte[garde])) {
        --garde;
    }
    Effacer(debut, fin);
    Inserer(debut, texte.substr(0, garde));
    return garde;
}

// Steps back over the program's joiners, then over one character or a whole pair, as the left
// arrow would. In "1", joiner, "2", position 2 goes to 0 in one step.
int ModeleResultats::Gauche(int position) const
{
    int p = position;
    while (p > 0 && caracteres_[static_cast<std::size_t>(p - 1)].programme) {
        --p;
    }
    if (p > 1 && EstBas(caracteres_[static_cast<std::size_t>(p - 1)].c) &&
        EstHaut(caracteres_[static_cast<std::size_t>(p - 2)].c)) {
        return p - 2;
    }
    return std::max(0, p - 1);
}

// The mirror of Gauche: joiners ahead are crossed together with the character after them, and the
// end of the document is the limit.
int ModeleResultats::Droite(int position) const
{
    const int n = Taille();
    int p = position;
    while (p < n && caracteres_[static_cast<std::size_t>(p)].programme) {
        ++p;
    }
    if (p + 1 < n && EstHaut(caracteres_[static_cast<std::size_t>(p)].c) &&
        EstBas(caracteres_[static_cast<std::size_t>(p + 1)].c)) {
        return p + 2;
    }
    return std::min(n, p + 1);
}

std::u16string ModeleResultats::Document() const
{
    std::u16string document;
    for (const Caractere& c : caracteres_) {
        document += c.c;
    }
    return document;
}

bool ModeleResultats::EstJointureDuProgramme(int position) const
{
    return position >= 0 && position < Taille() && caracteres_[static_cast<std::size_t>(position)].programme;
}

int ModeleResultats::VersOffset(int position) const
{
    return static_cast<int>(std::count_if(
        caracteres_.begin(), caracteres_.begin() + position, [](const Caractere& c) { return !c.programme; }));
}

// Goes past joiners once the offset is reached: with "1", joiner, "2", offset 1 gives position 2,
// not 1. VersOffset turns both positions back into 1.
int ModeleResultats::VersPosition(int offset) const
{
    int p = 0;
    for (int vus = 0; p < Taille() && (vus < offset || caracteres_[static_cast<std::size_t>(p)].programme); ++p) {
        vus += caracteres_[static_cast<std::size_t>(p)].programme ? 0 : 1;
    }
    return p;
}

std::u16string ModeleResultats::Texte() const
{
    std::u16string texte;
    for (const Caractere& c : caracteres_) {
        if (!c.programme) {
            texte += EstFinDeLigne(c.c) ? u'\n' : c.c;
        }
    }
    return texte;
}

// Back to the run's own form, UTF-8 with CRLF, for comparison with what was read. Working byte by
// byte is sound, as no byte of a longer UTF-8 character equals a newline.
std::string ModeleResultats::Lu() const
{
    std::string lu;
    for (const char c : VersUtf8(Texte())) {
        lu += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return lu;
}

std::u16string ModeleResultats::Copie(int debutOffset, int finOffset) const
{
    std::u16string copie =
        Texte().substr(static_cast<std::size_t>(debutOffset), static_cast<std::size_t>(finOffset - debutOffset));
    // Copied text gets ordinary spaces in place of the no-break ones.
    std::replace(copie.begin(), copie.end(), u'\u00A0', u' ');
    return copie;
}

// Start and end of the line holding the offset, its line end included. In "ab\ncd", offset 2 gives
// 0 to 3 and offset 3 gives 3 to 5. Offset 0 is set apart because o - 1 would wrap round.
std::pair<int, int> ModeleResultats::Rangee(int offset) const
{
    const std::u16string texte = Texte();
    const auto o = static_cast<std::size_t>(offset);
    const std::size_t avant = o == 0 ? std::u16string::npos : texte.rfind(u'\n', o - 1);
    const std::size_t debut = avant == std::u16string::npos ? 0 : avant + 1;
    const std::size_t fin = texte.find(u'\n', o);
    return {static_cast<int>(debut),
        fin == std::u16string::npos ? static_cast<int>(texte.size()) : static_cast<int>(fin) + 1};
}

// Turns a selection into spreadsheet cells, or returns nothing if a selected cell is neither a
// number nor a header word. Cells outside the selection are counted for their column but not
// checked.
std::optional<ModeleResultats::Grille> ModeleResultats::Tableau(
    int debutOffset, int finOffset, std::u16string_view marque) const
{
    const std::u16string texte = Texte();
    const auto debut = static_cast<std::size_t>(debutOffset);
    const auto fin = static_cast<std::size_t>(finOffset);
    Grille grille;
    // The bound includes the size, so the piece after the last newline is visited too; bout + 1
    // then goes past it and ends the loop.
    for (std::size_t ligne = 0; ligne <= texte.size();) {
        const std::size_t bout = std::min(texte.find(u'\n', ligne), texte.size());
        std::vector<Cellule> rangee;
        std::size_t colonne = 0;
        for (std::size_t i = ligne; i < bout;) {
            if (EstBlanc(texte[i])) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < bout && !EstBlanc(texte[j])) {
                ++j;
            }
            // A cell that the selection touches even in part is taken whole; one that only meets
            // its edge is not.
            if (j > debut && i < fin) {
                const std::u16string cellule = texte.substr(i, j - i);
                const std::string valeur = Valeur(cellule, marque);
                if (!EstMotDEnTete(cellule) && valeur.empty()) {
                    return std::nullopt;
                }
                // Empty cells stand for the unselected columns on the left, so a selection
                // starting in the third column keeps its values there, below those of fuller rows.
                while (rangee.size() < colonne) {
                    rangee.push_back({u"", "", "", false, true});
                }
                // The first column keeps two integer digits, as 09.90; the others have no leading
                // zero.
                const std::string format = valeur.empty() ? "" : colonne == 0 ? "00.00" : "#.00";
                rangee.push_back({cellule, valeur, format, valeur.empty(), false});
            }
            ++colonne;
            i = j;
        }
        // A row is all header words or all numbers; a mix refuses the whole selection. Filler
        // cells fit either kind, and an untouched row passes both tests but is not added.
        const bool entete =
            std::all_of(rangee.begin(), rangee.end(), [](const Cellule& c) { return c.vide || c.entete; });
        const bool nombres = std::all_of(rangee.begin(), rangee.end(), [](const Cellule& c) { return !c.entete; });
        if (!entete && !nombres) {
            return std::nullopt;
        }
        if (!rangee.empty()) {
            grille.push_back(std::move(rangee));
        }
        ligne = bout + 1;
    }
    if (grille.empty()) {
        return std::nullopt;
    }
    return grille;
}
