#include "pages.h"

#include <algorithm>
#include <cmath>

namespace {

// The first line of the row holding this line.
int Debut(const VuePage& vue, int ligne)
{
    if (vue.rangees.empty()) {
        return ligne;
    }
    const auto apres = std::upper_bound(vue.rangees.begin(), vue.rangees.end(), ligne);
    return apres == vue.rangees.begin() ? 0 : *(apres - 1);
}

// The first line after that row.
int Fin(const VuePage& vue, int ligne)
{
    if (vue.rangees.empty()) {
        return ligne + 1;
    }
    const auto apres = std::upper_bound(vue.rangees.begin(), vue.rangees.end(), ligne);
    return apres == vue.rangees.end() ? vue.lignes : *apres;
}

double HauteurRangee(const VuePage& vue, int debut)
{
    const int fin = Fin(vue, debut);
    return vue.interligne * (fin - debut) + (fin == vue.lignes ? vue.marge : 0);
}

// How far below its row's top the view begins: from the bottom of the line
// above the top one, or above the margin at the text's start. Qt scrolls by
// whole pixels and keeps the fraction, so that the offset is a whole one,
// the pixel below that bottom if the view came up to it, above if down.
double Decalage(const VuePage& vue, int haut, bool montee)
{
    const int dans = haut - Debut(vue, haut);
    if (dans > 0) {
        const double bas = vue.interligne * (dans - 1) + vue.texte;
        return montee ? std::ceil(bas) : std::floor(bas);
    }
    return haut == 0 ? -vue.marge : 0;
}

double Decalage(const VuePage& vue, int haut)
{
    return Decalage(vue, haut, haut == vue.haut ? vue.montee : haut < vue.haut);
}

int Borner(const VuePage& vue, int haut)
{
    return std::clamp(haut, 0, vue.hautMax);
}

// The cursor's line, from the top row's top.
double Y(const VuePage& vue, int haut, int ligne)
{
    return vue.interligne * (ligne - Debut(vue, haut));
}

double YDansLaVue(const VuePage& vue, int haut, double y)
{
    return y >= 0 ? y : Y(vue, haut, vue.curseur) - Decalage(vue, haut);
}

// With the cursor's line at the view's bottom: the first row whose lines,
// from the one at the top, fit above it.
int HautAuDessus(const VuePage& vue)
{
    int debut = Debut(vue, vue.curseur);
    double h = Y(vue, vue.curseur, vue.curseur) + vue.texte;
    int suivante = debut;
    while (h < vue.hauteur && debut > 0) {
        suivante = debut;
        debut = Debut(vue, debut - 1);
        h += HauteurRangee(vue, debut);
    }
    const double decalage = debut == 0 ? -vue.marge : 0;
    const int n = Fin(vue, debut) - debut;
    int ligne = 0;
    while (ligne < n && h - decalage - vue.interligne * ligne > vue.hauteur) {
        ++ligne;
    }
    return ligne < n ? debut + ligne : suivante;
}

} // namespace

int HautMontrantCurseur(const VuePage& vue)
{
    // Only when the cursor's line, in whole pixels, is not all in view.
    const double haut = Y(vue, vue.haut, vue.curseur);
    const double decalage = Decalage(vue, vue.haut);
    const double dansLaVue = haut - std::trunc(decalage);
    if (dansLaVue >= 0 && dansLaVue + vue.interligne <= vue.hauteur) {
        return vue.haut;
    }
    if (haut + vue.texte >= decalage + vue.hauteur) {
        return Borner(vue, HautAuDessus(vue));
    }
    return haut < decalage ? Borner(vue, vue.curseur) : vue.haut;
}

// A page first brings the cursor's line into view.
Page PageSuivante(const VuePage& vue, double y)
{
    const int haut = HautMontrantCurseur(vue);
    const double garde = YDansLaVue(vue, haut, y);
    double cible = garde;
    // The first line that does not fit at the bottom goes to the top; at the
    // text's end, the view stays and the cursor goes to the last line.
    const double bas = Decalage(vue, haut) + vue.hauteur;
    int nouveau = haut;
    double h = 0;
    for (int debut = Debut(vue, haut);; debut = Fin(vue, debut)) {
        if (h + HauteurRangee(vue, debut) > bas) {
            const int n = Fin(vue, debut) - debut;
            int ligne = 0;
            while (ligne < n - 1 && vue.interligne * ligne + vue.texte <= bas - h) {
                ++ligne;
            }
            nouveau = Borner(vue, debut + ligne);
            break;
        }
        if (Fin(vue, debut) == vue.lignes) {
            cible = bas;
            break;
        }
        h += HauteurRangee(vue, debut);
    }
    // To the first line at least as low in the view as the cursor was.
    const double dans = cible + (nouveau == haut ? Decalage(vue, haut) : Decalage(vue, nouveau, false));
    const int ligne =
        std::max(vue.curseur + 1, Debut(vue, nouveau) + static_cast<int>(std::ceil(dans / vue.interligne)));
    return {nouveau, std::min(ligne, vue.lignes - 1), garde};
}

Page PagePrecedente(const VuePage& vue, double y)
{
    const int haut = HautMontrantCurseur(vue);
    const double garde = YDansLaVue(vue, haut, y);
    double cible = garde;
    // The page above: its first whole line goes to the top.
    const double dessus = Decalage(vue, haut) - vue.hauteur;
    int debut = Debut(vue, haut);
    double h = 0;
    while (h >= dessus) {
        if (debut == 0) {
            if (haut == 0) {
                cible = 0;
            }
            break;
        }
        debut = Debut(vue, debut - 1);
        h -= HauteurRangee(vue, debut);
    }
    const int n = Fin(vue, debut) - debut;
    int ligne = 0;
    while (ligne < n && vue.interligne * ligne < dessus - h) {
        ++ligne;
    }
    if (ligne == n) {
        const int fin = Fin(vue, debut);
        if (fin < vue.lignes && fin != Debut(vue, haut)) {
            debut = fin;
            ligne = 0;
        } else {
            ligne = n - 1;
        }
    }
    const int nouveau = Borner(vue, debut + ligne);
    // To the last line at most as low in the view as the cursor was.
    const double dans = cible + (nouveau == haut ? Decalage(vue, haut) : Decalage(vue, nouveau, true));
    const int curseur =
        std::min(vue.curseur - 1, Debut(vue, nouveau) + static_cast<int>(std::floor(dans / vue.interligne)));
    return {nouveau, std::max(curseur, 0), garde};
}
