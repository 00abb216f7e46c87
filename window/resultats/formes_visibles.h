#pragma once

#include <vector>

class QTextDocument;

// The shapes of the paragraphs on screen, kept from one paint to the next,
// and from their first layout. Unless its layout caches them, Qt shapes a
// paragraph again, all of it, each time it lays it out, draws it or moves
// the cursor in it: a long table holds 25 rows to a paragraph, and paging
// paid for those off screen. A paragraph's shapes are freed as it leaves the
// screen.
class FormesVisibles {
public:
    // Paragraphs premier to dernier (their numbers) are now on screen.
    void Garder(const QTextDocument& document, int premier, int dernier);
    // They are about to come on screen: laid out, they keep their shapes,
    // which are not made again when they are drawn.
    void Preparer(const QTextDocument& document, int premier, int dernier);
    // The document's paragraphs were replaced: none is kept any more.
    void Oublier() { gardes_.clear(); }

private:
    std::vector<int> gardes_; // the paragraphs that keep their shapes
};
