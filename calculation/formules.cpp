#include "arithmetique.h"
#include "calculateur.h"

#include <cmath>

// The line formulas. Stored values are floats; each formula lifts the fields
// it reads to double, and rounds once, visibly, where it stores.

void Calculateur::CalculerROS()
{
    const double rl = Etat.Rl;
    const double xl = Etat.Xl;
    const double zc = Etat.Zc;

    const double s = Arrondi32(zc + rl);
    const double diviseur = s * s + xl * xl;
    Etat.GammaRe = Arrondi32(Diviser(rl * rl - zc * zc + xl * xl, diviseur));
    Etat.GammaIm = Arrondi32(Diviser((xl + xl) * zc, diviseur));

    const double gammaRe = Etat.GammaRe;
    const double gammaIm = Etat.GammaIm;
    const double m = gammaRe * gammaRe + gammaIm * gammaIm;
    Etat.Rho = Arrondi32(std::sqrt(m));

    const double rho = Etat.Rho;
    Etat.Ros = Arrondi32(Diviser(rho + 1.0, 1.0 - rho));
}

void Calculateur::CalculerImpedance()
{
    const double pi = Etat.Pi;
    const double l = Etat.L;
    const double f = Etat.F;
    const double k = Etat.K;
    const double rl = Etat.Rl;
    const double xl = Etat.Xl;
    const double zc = Etat.Zc;

    // No reduction of the angle: near a quarter turn t is merely very large.
    const double angle = Diviser(((pi + pi) * l) * f, k * 300.0);
    const double t = std::tan(angle);

    Etat.R = Etat.Rl;
    Etat.NumIm = Arrondi32(zc * t + xl);
    Etat.DenRe = Arrondi32(zc - xl * t);
    Etat.DenIm = Arrondi32(rl * t);

    const double r = Etat.R;
    const double numIm = Etat.NumIm;
    const double denRe = Etat.DenRe;
    const double denIm = Etat.DenIm;
    const double d = denRe * denRe + denIm * denIm;
    Etat.Rs = Arrondi32(Diviser((denIm * numIm + denRe * r) * zc, d));
    Etat.Xs = Arrondi32(Diviser((denRe * numIm - denIm * r) * zc, d));
}

void Calculateur::CalculerParallele()
{
    // Where the parallel element is absent (a zero divisor) the table shows
    // this stand-in for infinity, which then flows on like any other value.
    constexpr double infini = 99999.0;
    const double rs = Etat.Rs;
    const double xs = Etat.Xs;

    Etat.Xp = xs == 0.0 ? Arrondi32(infini) : Arrondi32(Diviser(xs * xs + rs * rs, xs));
    Etat.Rp = rs == 0.0 ? Arrondi32(infini) : Arrondi32(Diviser(xs * xs + rs * rs, rs));
}

void Calculateur::CalculerLC()
{
    // Reactances become microhenries when positive, picofarads when negative.
    constexpr double microPico = 1'000'000.0;
    const double pi = Etat.Pi;
    const double f = Etat.F;

    if (Etat.Xs == 0.0F) {
        Etat.LcSerie = 0.0F;
    }
    if (Etat.Xs > 0.0F) {
        Etat.LcSerie = Arrondi32(Diviser(Etat.Xs, (pi + pi) * f));
    }
    if (Etat.Xp > 0.0F) {
        Etat.LcParallele = Arrondi32(Diviser(Etat.Xp, (pi + pi) * f));
    }
    if (Etat.Xs < 0.0F) {
        const double xs = Etat.Xs;
        Etat.LcSerie = Arrondi32(Diviser(microPico, ((xs + xs) * pi) * f));
    }
    if (Etat.Xp < 0.0F) {
        const double xp = Etat.Xp;
        Etat.LcParallele = Arrondi32(Diviser(microPico, ((xp + xp) * pi) * f));
    }
}
