/*
 * Runs the whole calculation on seven input texts and returns its outcome, its row count and the
 * two texts it leaves. Calculer parses the inputs with Lire, derives Ros from the load, then steps
 * L; at each step Ligne computes the values into a shared Etat and Rangee formats them through
 * Ecrire. Ranger and Quotient raise a Faute that unwinds to Calculer, which keeps the text
 * completed so far. Ecrire rounds from the shortest decimal that reads back as the float, not from
 * its exact binary value.
 */
#include "modele.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace modele {
namespace {

struct Faute {
    IssueCalcul issue;
};

// A store into a 32-bit field.
float Ranger(double valeur)
{
    // NaN is caught first because isinf is false for it and it would be stored. The infinity test
    // follows the narrowing, so 3.6e39, finite as a double, is an overflow.
    if (std::isnan(valeur)) {
        throw Faute{IssueCalcul::OperationInvalide};
    }
    const auto arrondi = static_cast<float>(valeur);
    if (std::isinf(arrondi)) {
        throw Faute{IssueCalcul::Depassement};
    }
    return arrondi;
}

double Quotient(double a, double b)
{
    if (b == 0.0) {
        throw Faute{a == 0.0 || std::isnan(a) ? IssueCalcul::OperationInvalide : IssueCalcul::DivisionParZero};
    }
    return a / b;
}

bool Chiffre(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t Caracteres(std::string_view texte)
{
    std::size_t n = 0;
    for (const char c : texte) {
        // UTF-8 continuation bytes (10xxxxxx) add nothing, so a two-byte separator counts as one
        // character.
        n += (static_cast<unsigned char>(c) & 0xC0U) == 0x80U ? 0 : 1;
    }
    return n;
}

// "0123" + 1 in decimal, as a string of digits.
std::string PlusUn(std::string nombre)
{
    // "199" turns its nines into zeros and stops at the 1, giving "200". "99" has nothing to
    // absorb the carry, becomes "00" and gains a leading 1.
    for (std::size_t i = nombre.size(); i-- > 0;) {
        if (nombre[i] != '9') {
            ++nombre[i];
            return nombre;
        }
        nombre[i] = '0';
    }
    return "1" + nombre;
}

const std::string enTete = std::string("Long") + std::string(7, ' ') + "Rs" + std::string(9, ' ') + "Xs" +
    std::string(8, ' ') + "L+/C-" + std::string(7, ' ') + "Rp" + std::string(9, ' ') + "Xp" + std::string(8, ' ') +
    "L+/C-";

struct Etat {
    float F, Rl, Xl, Rs, Xs, Rp, Xp, Rho, Ros, Zc, K, L, Pas, Lmax, LcSerie, LcParallele;
    float Pi = 3.14159F;
};

// Computes Zc (Zl + j Zc t) / (Zc + j Zl t), with Zl = Rl + j Xl and t the tangent of the angle,
// by multiplying through by the denominator's conjugate. Expressions stay in double and are
// rounded only when stored, so moving a Ranger call can change the printed digits.
void Ligne(Etat& e)
{
    const double angle = Quotient(((double{e.Pi} + e.Pi) * e.L) * e.F, double{e.K} * 300.0);
    const double t = std::tan(angle);
    const float r = e.Rl;
    const float numIm = Ranger(e.Zc * t + e.Xl);
    const float denRe = Ranger(e.Zc - e.Xl * t);
    const float denIm = Ranger(e.Rl * t);
    const double d = double{denRe} * denRe + double{denIm} * denIm;
    // If denRe and denIm are both 0, this numerator is 0 too, so the fault is OperationInvalide.
    e.Rs = Ranger(Quotient((double{denIm} * numIm + double{denRe} * r) * e.Zc, d));
    e.Xs = Ranger(Quotient((double{denRe} * numIm - double{denIm} * r) * e.Zc, d));

    const double carre = double{e.Xs} * e.Xs + double{e.Rs} * e.Rs;
    // A zero Xs gets 99999 instead of a division fault. That value is positive, so LcParallele is
    // still computed from it, and F = 0 then faults there.
    e.Xp = e.Xs == 0.0F ? 99999.0F : Ranger(Quotient(carre, e.Xs));
    e.Rp = e.Rs == 0.0F ? 99999.0F : Ranger(Quotient(carre, e.Rs));

    const double omega = (double{e.Pi} + e.Pi) * e.F;
    // Etat is reused from row to row; without this store a zero Xs would show the previous row's
    // LcSerie.
    if (e.Xs == 0.0F) {
        e.LcSerie = 0.0F;
    }
    if (e.Xs > 0.0F) {
        e.LcSerie = Ranger(Quotient(e.Xs, omega));
    }
    if (e.Xp > 0.0F) {
        e.LcParallele = Ranger(Quotient(e.Xp, omega));
    }
    if (e.Xs < 0.0F) {
        // The sign of Xs is kept: -25 at F 14.175 gives 1000000 / (-50 * 3.14159 * 14.175) =
        // -449.11.
        e.LcSerie = Ranger(Quotient(1'000'000.0, ((double{e.Xs} + e.Xs) * e.Pi) * e.F));
    }
    if (e.Xp < 0.0F) {
        e.LcParallele = Ranger(Quotient(1'000'000.0, ((double{e.Xp} + e.Xp) * e.Pi) * e.F));
    }
}

std::string Rangee(const Etat& e, std::string_view separateur)
{
    std::string ligne = Ecrire(e.L, false, separateur) + "   ";
    for (const float v : {e.Rs, e.Xs, e.LcSerie, e.Rp, e.Xp, e.LcParallele}) {
        const std::string cellule = Ecrire(v, true, separateur);
        const std::size_t n = Caracteres(cellule);
        // Cells are right-aligned to 8 characters. The comparison keeps the unsigned subtraction
        // from wrapping on a wider cell, which is written whole.
        ligne += std::string(n < 8 ? 8 - n : 0, ' ') + cellule + "   ";
    }
    return ligne + "\r\n";
}

} // namespace

std::optional<float> Lire(std::string_view texte)
{
    if (Caracteres(texte) >= 32'767) {
        return std::nullopt;
    }
    std::string t(texte);
    for (char& c : t) {
        c = c == ',' ? '.' : c;
    }
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) {
        ++i;
    }
    const std::size_t debut = i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        ++i;
    }
    std::size_t chiffres = 0;
    while (i < t.size() && Chiffre(t[i])) {
        ++i, ++chiffres;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && Chiffre(t[i])) {
            ++i, ++chiffres;
        }
    }
    // Text with no leading number, such as "", "-" or "abc", reads as zero and is not a fault.
    if (chiffres == 0) {
        return 0.0F;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            ++j;
        }
        const std::size_t avant = j;
        while (j < t.size() && Chiffre(t[j])) {
            ++j;
        }
        // The exponent counts only if a digit follows it: "5e+" reads as 5.
        i = j > avant ? j : i;
    }
    // Passing only the scanned prefix keeps strtod from taking forms the scan refuses: "0x10"
    // reads as 0, not 16.
    const std::string nombre = t.substr(debut, i - debut);
    errno = 0;
    const double valeur = std::strtod(nombre.c_str(), nullptr);
    // ERANGE can also signal underflow, which is no fault, hence the test for infinity.
    if (errno == ERANGE && std::isinf(valeur)) {
        return std::nullopt;
    }
    const auto simple = static_cast<float>(valeur);
    if (std::isinf(simple)) {
        return std::nullopt;
    }
    return simple;
}

// Of the decimals of `precision` digits next to grandeur, the one nearest to
// it that reads back as it, if any. The nearest one alone is not enough: at a
// power of two the float's interval is lopsided, and the next one up may read
// back where the nearest does not (2^87 is 1.5474251e26, not 1.54742505e26).
std::optional<Decimal> Essayer(float grandeur, int precision)
{
    std::array<char, 64> texte{};
    std::snprintf(texte.data(), texte.size(), "%.*e", precision - 1, double{grandeur});
    Decimal d;
    const char* c = texte.data();
    for (; *c != 'e'; ++c) {
        if (Chiffre(*c)) {
            d.chiffres += *c;
        }
    }
    d.exposant = std::atoi(c + 1);
    const auto sansZerosFinaux = [](Decimal x) {
        while (x.chiffres.size() > 1 && x.chiffres.back() == '0') {
            x.chiffres.pop_back();
        }
        return x;
    };
    if (std::strtof(texte.data(), nullptr) == grandeur) {
        return sansZerosFinaux(d);
    }
    // Elsewhere the interval is even, and a farther decimal is never in it.
    if ((std::bit_cast<std::uint32_t>(grandeur) & 0x7FFFFFU) != 0) {
        return std::nullopt;
    }
    const long long proche = std::stoll(d.chiffres);
    const int puissance = d.exposant - (precision - 1); // of the last digit
    std::optional<Decimal> meilleur;
    double ecart = 0.0;
    for (const long long n : {proche + 1, proche - 1}) {
        const std::string candidat = std::to_string(n) + "e" + std::to_string(puissance);
        // The lower neighbour of the single digit 1 is 0, which is no candidate.
        if (n <= 0 || std::strtof(candidat.c_str(), nullptr) != grandeur) {
            continue;
        }
        const double distance = std::fabs(std::strtod(candidat.c_str(), nullptr) - double{grandeur});
        if (!meilleur || distance < ecart) {
            Decimal voisin{std::to_string(n), 0};
            // A neighbour can gain a digit: 99 at power 2 becomes 100, so the exponent goes from 3
            // to 2 + 3 - 1 = 4.
            voisin.exposant = puissance + static_cast<int>(voisin.chiffres.size()) - 1;
            meilleur = sansZerosFinaux(voisin);
            ecart = distance;
        }
    }
    return meilleur;
}

Decimal PlusCourt(float grandeur)
{
    // Nine digits always read back, and more digits never read back worse:
    // the fewest is found by halving.
    int bas = 1;
    int haut = 9;
    while (bas < haut) {
        const int milieu = (bas + haut) / 2;
        // For 1.5, precisions 5, 3 and 2 succeed and 1 fails, which leaves haut at 2 and the
        // digits "15".
        if (Essayer(grandeur, milieu)) {
            haut = milieu;
        } else {
            bas = milieu + 1;
        }
    }
    return *Essayer(grandeur, haut);
}

std::string Ecrire(float valeur, bool sansZeroInitial, std::string_view separateur)
{
    // Zero is handled here because PlusCourt expects a positive float.
    return Ecrire(valeur, valeur == 0.0F ? Decimal{"0", 0} : PlusCourt(std::fabs(valeur)), sansZeroInitial, separateur);
}

std::string Ecrire(float valeur, const Decimal& d, bool sansZeroInitial, std::string_view separateur)
{
    // Hundredths of |valeur|: the digits down to 10^-2, rounded on the next
    // one, halves away from zero.
    std::string centiemes = "0";
    if (valeur != 0.0F) {
        // For 0.025, {"25", -2}, one digit is kept: "2" is rounded up by the following 5 to "3"
        // and written ".03". For 600, {"6", 2}, five are kept and zeros fill in "60000".
        const int gardes = d.exposant + 3; // digits of weight 10^-2 or more
        if (gardes > 0) {
            centiemes = d.chiffres.substr(0, static_cast<std::size_t>(gardes));
            centiemes.append(static_cast<std::size_t>(gardes) - centiemes.size(), '0');
        }
        // With gardes 0 the first digit is the thousandths, so 0.005 still rounds up to 0.01.
        // Below 0 the value is too small to round to anything but zero.
        if (gardes >= 0 && static_cast<std::size_t>(gardes) < d.chiffres.size() &&
            d.chiffres[static_cast<std::size_t>(gardes)] >= '5') {
            centiemes = PlusUn(centiemes);
        }
    }
    while (centiemes.size() > 1 && centiemes.front() == '0') {
        centiemes.erase(0, 1);
    }
    // Remembered so that -0.004 is written without a minus sign.
    const bool nul = centiemes == "0";
    centiemes.insert(0, centiemes.size() < 3 ? 3 - centiemes.size() : 0, '0');
    std::string entiers = centiemes.substr(0, centiemes.size() - 2);
    if (sansZeroInitial && entiers == "0") {
        entiers.clear();
    } else if (!sansZeroInitial && entiers.size() < 2) {
        entiers.insert(0, 1, '0');
    }
    return (valeur < 0.0F && !nul ? "-" : "") + entiers + std::string(separateur) +
        centiemes.substr(centiemes.size() - 2);
}

Execution Calculer(const std::array<std::string, 7>& entrees, std::string_view separateur, std::size_t lignesMax,
    const std::string& rosAvant)
{
    Execution x;
    // The old text stays unless Ros is reached, so a fault while reading or computing Rho leaves
    // it in place.
    x.ros = rosAvant;
    x.resultats = enTete + "\r\n";
    Etat e{};
    try {
        // Read in the order Rl, Xl, F, Zc, K, Lmax, Pas.
        const auto lire = [&entrees](std::size_t i) {
            const std::optional<float> v = Lire(entrees[i]);
            if (!v) {
                throw Faute{IssueCalcul::Depassement};
            }
            return *v;
        };
        e.Rl = lire(1);
        e.Xl = lire(2);
        e.F = lire(0);
        e.Zc = lire(3);
        e.K = lire(4);
        e.Lmax = lire(5);
        e.Pas = lire(6);

        const float s = Ranger(double{e.Zc} + e.Rl);
        const double dessous = double{s} * s + double{e.Xl} * e.Xl;
        const float gammaRe =
            Ranger(Quotient(double{e.Rl} * e.Rl - double{e.Zc} * e.Zc + double{e.Xl} * e.Xl, dessous));
        const float gammaIm = Ranger(Quotient((double{e.Xl} + e.Xl) * e.Zc, dessous));
        e.Rho = Ranger(std::sqrt(double{gammaRe} * gammaRe + double{gammaIm} * gammaIm));
        // Rl 50 on Zc 600 gives Rho 0.84615 and Ros 12.00. A Rho that rounds to exactly 1 is a
        // DivisionParZero.
        e.Ros = Ranger(Quotient(double{e.Rho} + 1.0, 1.0 - e.Rho));
        x.ros = Ecrire(e.Ros, true, separateur);

        const float pas = Ranger(e.Pas / 100.0);
        // The end lies one step past Lmax and is included: Lmax 1 with Pas 25 ends at 1.25, six
        // rows from 0.
        const float fin = Ranger(e.Pas / 100.0 + e.Lmax);
        e.L = 0.0F;
        const bool montant = pas >= 0.0F;
        while (montant ? e.L <= fin : e.L >= fin) {
            // Checked after the loop condition, so a table of exactly lignesMax rows still ends as
            // Terminee.
            if (x.lignes == lignesMax) {
                x.issue = IssueCalcul::TropDeLignes;
                break;
            }
            Ligne(e);
            // Appended only once Ligne has returned, so a fault never leaves a partial row.
            x.resultats += Rangee(e, separateur);
            ++x.lignes;
            const float suivante = Ranger(double{e.L} + pas);
            // A step of zero, or one lost in rounding against L, would loop without advancing; the
            // row just written is kept.
            if (suivante == e.L) {
                x.issue = IssueCalcul::PasSansEffet;
                break;
            }
            e.L = suivante;
        }
    } catch (const Faute& faute) {
        x.issue = faute.issue;
    }
    return x;
}

} // namespace modele
