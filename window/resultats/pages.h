#pragma once

#include <span>

// Page Up and Page Down as a text box with a paragraph per row moves them.
// A long table shares a paragraph among 25 rows, and Qt then counts
// from the bottom of the line above the view, a fraction of a pixel above
// the next line's top: after a page that began with a paragraph, the cursor
// went one row further than in any other text box. Here, in whole lines,
// with each row taken as that box's paragraph.
struct VuePage {
    int haut = 0;          // the line at the view's top
    int curseur = 0;       // the cursor's line
    int lignes = 1;        // in the text
    int hautMax = 0;       // the scroll bar's maximum
    double hauteur = 0;    // of the view, in pixels
    double interligne = 1; // from one line's top to the next one's
    double texte = 1;      // a line's text, from its top: less than interligne
    double marge = 0;      // the document's, above the first line and below the last
    bool montee = false;   // the view came to its top line from below
    // The first line of each row, in order, when rows wrap; empty when each
    // row is one line.
    std::span<const int> rangees;
};

struct Page {
    int haut = 0;
    int curseur = 0;
    // Where the cursor stands below the view's top: kept from one page to
    // the next, while the cursor moves by pages only.
    double y = 0;
};

// The line at the view's top once the cursor's line is whole in view: at the
// bottom if it was at or below it, at the top if above.
[[nodiscard]] int HautMontrantCurseur(const VuePage& vue);

// y: that of the page before, or negative after the cursor moved otherwise.
[[nodiscard]] Page PageSuivante(const VuePage& vue, double y);
[[nodiscard]] Page PagePrecedente(const VuePage& vue, double y);
