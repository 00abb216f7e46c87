#pragma once

#include <QString>
#include <QTextDocument>

#include <utility>
#include <vector>

// Where the program's joiners (coupures.h) stand in the results box's
// document, kept as the user edits it: the text read, copied or heard is the
// document without them, and offsets in that text are the document's
// positions less the joiners before them. A joiner the user typed or pasted
// is the user's text, wherever it stands.
class Jointures {
public:
    // After a run's table was put in: its joiners' positions, in order.
    void Remplacer(std::vector<int> positions)
    {
        positions_ = std::move(positions);
        editions_.clear();
    }

    // After an edit of the document, or a redo of one
    // (QTextDocument::contentsChange), which left it with so many undo
    // steps: the joiners it removed are gone, those after it move. A plain
    // text box's document reports no change of format alone (a font, a
    // zoom), which would take its range for text removed and put back.
    void Suivre(int position, int otes, int ajoutes, int pas);
    // After an undo, which left the document with so many undo steps: the
    // edits of the steps undone are undone here too, and the joiners they
    // removed are the program's again, not text the user put there.
    void Annuler(int pas);

    [[nodiscard]] bool EstA(int position) const;
    [[nodiscard]] int VersOffset(int position) const;
    // The document position of an offset, before any joiner there.
    [[nodiscard]] int VersPosition(int offset) const;

    // The user's text from one position to another: without the program's
    // joiners, and line and paragraph ends as LF; with espaces, no-break
    // spaces as spaces too.
    [[nodiscard]] QString Texte(const QTextDocument& document, int debut, int fin, bool espaces = false) const;

private:
    struct Edition {
        int position;
        int otes;
        int ajoutes;
        int pas;                    // the undo steps after it
        std::vector<int> jointures; // those it removed, where they stood
    };

    std::vector<int> positions_;
    std::vector<Edition> editions_;
};
