/*
 * Finds the word or sentence around an offset by walking one QTextBoundaryFinder over the text.
 * The steps back and forward share that finder and leave it where they stop, so the order of the
 * calls decides the stretch returned. The overload for an accessible interface sends words and
 * sentences here and the rest to Qt's base class.
 */
#include "bornes_texte.h"

#include <QTextBoundaryFinder>

namespace {

bool Bord(const QTextBoundaryFinder& borne)
{
    return (borne.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)) != 0;
}

// Back to a boundary that starts or ends an item, or to the text's start.
int EnArriere(QTextBoundaryFinder& borne)
{
    // A finder already on an item's edge stays put: in "ab cd", offset 3 gives 3, and so does 4.
    while (!Bord(borne) && borne.position() > 0) {
        borne.toPreviousBoundary();
    }
    return static_cast<int>(borne.position());
}

// On to the next boundary that starts or ends an item, or to the text's end.
int EnAvant(QTextBoundaryFinder& borne, int n)
{
    for (;;) {
        const auto position = borne.toNextBoundary();
        // Past the last boundary the finder returns -1, which becomes n, so the loop ends even
        // where no item does.
        if (position < 0 || position >= n || Bord(borne)) {
            return position < 0 ? n : static_cast<int>(position);
        }
    }
}

// Back past the boundary it stands on, to the one before that starts or
// ends an item, or to the text's start.
int AuPrecedent(QTextBoundaryFinder& borne)
{
    while (borne.position() > 0) {
        borne.toPreviousBoundary();
        if (borne.position() == 0 || Bord(borne)) {
            break;
        }
    }
    return static_cast<int>(borne.position());
}

QString Morceau(const QString& texte, int debut, int fin, int* d, int* f)
{
    // An empty stretch leaves both offsets at the -1 the caller set.
    if (debut < 0 || fin <= debut) {
        return {};
    }
    *d = debut;
    *f = fin;
    return texte.mid(debut, fin - debut);
}

} // namespace

QString TexteAutour(
    const QString& texte, int offset, QAccessible::TextBoundaryType type, Cote cote, int* debut, int* fin)
{
    const int n = static_cast<int>(texte.size());
    *debut = -1;
    *fin = -1;
    if (offset == -1) {
        offset = n;
    }
    // With five characters, offset 5 is accepted for Avant and A but not Apres, and 0 for all but
    // Avant.
    const bool dehors = cote == Cote::Avant ? offset <= 0 || offset > n
        : cote == Cote::A                   ? offset < 0 || offset > n
                                            : offset < 0 || offset >= n;
    if (n == 0 || dehors) {
        return {};
    }
    QTextBoundaryFinder borne(
        type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence, texte);
    borne.setPosition(offset);
    switch (cote) {
    case Cote::Avant: {
        const int f = EnArriere(borne);
        return f == 0 ? QString() : Morceau(texte, AuPrecedent(borne), f, debut, fin);
    }
    case Cote::A: {
        // Kept before EnAvant moves the finder: in "ab cd", offset 4 gives 3, then 5, hence "cd".
        const int d = EnArriere(borne);
        return Morceau(texte, d, EnAvant(borne, n), debut, fin);
    }
    case Cote::Apres: {
        const int d = EnAvant(borne, n);
        return d >= n ? QString() : Morceau(texte, d, EnAvant(borne, n), debut, fin);
    }
    }
    return {};
}

QString TexteAutour(const QAccessibleTextInterface& lue, int offset, QAccessible::TextBoundaryType type, Cote cote,
    int* debut, int* fin)
{
    // The other overload would treat any further type as a sentence.
    if (type == QAccessible::WordBoundary || type == QAccessible::SentenceBoundary) {
        return TexteAutour(lue.text(0, lue.characterCount()), offset, type, cote, debut, fin);
    }
    switch (cote) {
    case Cote::Avant:
        // The qualified name bypasses virtual dispatch, so an override calling this function isn't
        // re-entered.
        return lue.QAccessibleTextInterface::textBeforeOffset(offset, type, debut, fin);
    case Cote::A:
        return lue.QAccessibleTextInterface::textAtOffset(offset, type, debut, fin);
    case Cote::Apres:
        break;
    }
    return lue.QAccessibleTextInterface::textAfterOffset(offset, type, debut, fin);
}
