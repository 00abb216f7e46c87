#include "pages.h"

#include <algorithm>
#include <cmath>

namespace {

// Above the first line, the margin is in view.
double Decalage(const VuePage& vue, int haut)
{
    return haut == 0 ? -vue.marge : 0;
}

double HauteurLigne(const VuePage& vue, int ligne)
{
    return vue.interligne + (ligne == vue.lignes - 1 ? vue.marge : 0);
}

int Borner(const VuePage& vue, int haut)
{
    return std::clamp(haut, 0, vue.hautMax);
}

double YDansLaVue(const VuePage& vue, int haut, double y)
{
    return y >= 0 ? y : vue.interligne * (vue.curseur - haut) - Decalage(vue, haut);
}

} // namespace

int HautMontrantCurseur(const VuePage& vue)
{
    const double haut = vue.interligne * (vue.curseur - vue.haut);
    const double decalage = Decalage(vue, vue.haut);
    if (haut + vue.texte >= decalage + vue.hauteur) {
        double h = vue.texte;
        int ligne = vue.curseur;
        int suivante = ligne;
        while (h < vue.hauteur && ligne > 0) {
            suivante = ligne;
            --ligne;
            h += HauteurLigne(vue, ligne);
        }
        return Borner(vue, h - Decalage(vue, ligne) <= vue.hauteur ? ligne : suivante);
    }
    return haut < decalage ? Borner(vue, vue.curseur) : vue.haut;
}

// A page first brings the cursor's line into view.
Page PageSuivante(const VuePage& vue, double y)
{
    const int haut = HautMontrantCurseur(vue);
    const double garde = YDansLaVue(vue, haut, y);
    double cible = garde;
    // The line that did not fit at the bottom goes to the top; at the text's
    // end, the view stays and the cursor goes to the last line.
    const double bas = Decalage(vue, haut) + vue.hauteur;
    int nouveau = haut;
    double h = 0;
    for (int ligne = haut;; ++ligne) {
        if (h + HauteurLigne(vue, ligne) > bas) {
            nouveau = Borner(vue, ligne);
            break;
        }
        if (ligne == vue.lignes - 1) {
            cible = bas;
            break;
        }
        h += HauteurLigne(vue, ligne);
    }
    // To the first line at least as low in the view as the cursor was.
    const double dans = cible + Decalage(vue, nouveau);
    const int ligne = std::max(vue.curseur + 1, nouveau + static_cast<int>(std::ceil(dans / vue.interligne)));
    return {nouveau, std::min(ligne, vue.lignes - 1), garde};
}

Page PagePrecedente(const VuePage& vue, double y)
{
    const int haut = HautMontrantCurseur(vue);
    const double garde = YDansLaVue(vue, haut, y);
    double cible = garde;
    // The page above: its first whole line goes to the top.
    const double dessus = Decalage(vue, haut) - vue.hauteur;
    int ligne = haut;
    double h = 0;
    while (h >= dessus) {
        if (ligne == 0) {
            if (haut == 0) {
                cible = 0;
            }
            break;
        }
        --ligne;
        h -= HauteurLigne(vue, ligne);
    }
    if (dessus - h > 0 && ligne + 1 < vue.lignes && ligne + 1 != haut) {
        ++ligne;
    }
    const int nouveau = Borner(vue, ligne);
    // To the last line at most as low in the view as the cursor was.
    const double dans = cible + Decalage(vue, nouveau);
    const int curseur = std::min(vue.curseur - 1, nouveau + static_cast<int>(std::floor(dans / vue.interligne)));
    return {nouveau, std::max(curseur, 0), garde};
}
