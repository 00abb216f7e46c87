#pragma once

class QTextDocument;

// The shapes of the paragraphs on screen, kept from one paint to the next.
// Unless its layout caches them, Qt shapes a paragraph again, all of it, each
// time it draws it or moves the cursor in it: a long table holds a hundred
// rows to a paragraph and shows some twenty, and paging paid for the rest. A
// paragraph's shapes are freed as it leaves the screen.
class FormesVisibles {
public:
    // Paragraphs premier to dernier (their numbers) are now on screen.
    void Garder(const QTextDocument& document, int premier, int dernier);
    // The document's paragraphs were replaced: none is kept any more.
    void Oublier() { premier_ = dernier_ = -1; }

private:
    int premier_ = -1;
    int dernier_ = -1;
};
