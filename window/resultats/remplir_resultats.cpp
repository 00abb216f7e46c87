#include "remplir_resultats.h"

#include "coupures.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int rangeesParParagraphe = 25;
constexpr std::size_t lignesSansRegroupement = 1000;

// The text goes to the document in pieces of about this many UTF-16 units,
// small enough to stay in the processor's cache.
constexpr qsizetype tailleMorceau = qsizetype{1} << 15;

// A character the box takes as a paragraph end, inside a line.
bool FinDeParagraphe(QChar c)
{
    return c == '\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

// Appends one line of UTF-8, its line end excluded, with its joiners, whose
// document positions go to jointures (debutMorceau: the position of the
// piece's start); false if the line holds a paragraph end of its own (never
// in a run's table).
bool AjouterLigne(
    std::string_view octets, Coupures& coupures, QString& morceau, qsizetype debutMorceau, std::vector<int>& jointures)
{
    const qsizetype debut = morceau.size();
    const auto n = static_cast<qsizetype>(octets.size());
    // Bytes beyond ASCII and CRs looked for eight at a time, in whole words.
    const char* lu = octets.data();
    constexpr std::uint64_t uns = 0x0101010101010101U;
    constexpr std::uint64_t hauts = 0x8080808080808080U;
    std::uint64_t tous = 0;
    std::uint64_t retours = 0;
    qsizetype i = 0;
    for (; i + qsizetype{sizeof tous} <= n; i += qsizetype{sizeof tous}) {
        std::uint64_t mot = 0;
        std::memcpy(&mot, lu + i, sizeof mot);
        tous |= mot;
        const std::uint64_t ecart = mot ^ (uns * '\r');
        retours |= (ecart - uns) & ~ecart & hauts; // a zero byte: a CR
    }
    for (; i < n; ++i) {
        const auto octet = static_cast<unsigned char>(lu[i]);
        tous |= octet;
        retours |= octet == '\r' ? 1U : 0U;
    }
    bool retour = retours != 0;
    if ((tous & hauts) == 0) {
        morceau.append(QLatin1StringView(lu, n));
    } else { // beyond ASCII: a decimal mark of the desktop's language
        morceau.append(QString::fromUtf8(lu, n));
        retour = std::any_of(morceau.cbegin() + debut, morceau.cend(), FinDeParagraphe);
    }
    const qsizetype longueur = morceau.size() - debut;
    const std::vector<qsizetype>& places = coupures.Dans(morceau.constData() + debut, longueur);
    if (places.empty()) {
        return !retour;
    }
    for (std::size_t k = 0; k < places.size(); ++k) {
        jointures.push_back(static_cast<int>(debutMorceau + debut + places[k] + static_cast<qsizetype>(k)));
    }
    // From the right, each stretch moves by the joiners before it.
    morceau.resize(morceau.size() + static_cast<qsizetype>(places.size()));
    QChar* ligne = morceau.data() + debut;
    qsizetype fin = longueur;
    for (auto k = static_cast<qsizetype>(places.size()); k > 0; --k) {
        const qsizetype place = places[static_cast<std::size_t>(k - 1)];
        std::copy_backward(ligne + place, ligne + fin, ligne + fin + k);
        ligne[place + k - 1] = jointure;
        fin = place;
    }
    return !retour;
}

// The longest row, in bytes, that fits on one line of the box, in a fixed
// font: a byte is at most a character; none before the box has its width.
qsizetype Colonnes(const QPlainTextEdit& boite)
{
    const qreal chiffre = QFontMetricsF(boite.font()).horizontalAdvance(QLatin1Char('0'));
    const qreal largeur = boite.viewport()->width() - 2 * boite.document()->documentMargin();
    if (!boite.font().fixedPitch() && !QFontInfo(boite.font()).fixedPitch()) {
        return 0;
    }
    return chiffre > 0 && largeur > 0 ? static_cast<qsizetype>(largeur / chiffre) : 0;
}

// Whether a line (UTF-8) fits on one line of the box: spaces and a CR at
// its end never wrap it.
bool Tient(std::string_view ligne, qsizetype colonnes)
{
    if (static_cast<qsizetype>(ligne.size()) <= colonnes) {
        return true;
    }
    const std::size_t visibles = ligne.find_last_not_of(" \r") + 1; // none at all: 0
    return static_cast<qsizetype>(visibles) <= colonnes;
}

// Where each line of the text ends, at its LF or at the text's end, and
// whether every one fits on one line of the box.
std::vector<std::size_t> FinsDeLigne(std::string_view texte, qsizetype colonnes, bool& sansRepli)
{
    std::vector<std::size_t> fins;
    sansRepli = true;
    for (std::size_t debut = 0;;) {
        const std::size_t fin = std::min(texte.find('\n', debut), texte.size());
        fins.push_back(fin);
        sansRepli = sansRepli && Tient(texte.substr(debut, fin - debut), colonnes);
        if (fin == texte.size()) {
            return fins;
        }
        debut = fin + 1;
    }
}

// How many lines of the box a line takes, laid out as the box lays out each
// of its paragraphs' lines: a line separator starts a line afresh.
int LignesDe(const QPlainTextEdit& boite, QStringView ligne)
{
    const QTextDocument& document = *boite.document();
    // The box lays its text out to its view's width.
    const qreal largeur = boite.viewport()->width() > 0 ? boite.viewport()->width() : qreal{INT_MAX};
    QTextLayout forme(ligne.toString(), document.defaultFont(), boite.viewport());
    forme.setTextOption(document.defaultTextOption());
    forme.beginLayout();
    int lignes = 0;
    for (QTextLine l = forme.createLine(); l.isValid(); l = forme.createLine()) {
        l.setLineWidth(largeur - 2 * document.documentMargin());
        ++lignes;
    }
    forme.endLayout();
    return std::max(lignes, 1);
}

// The lines a row takes, from the row's own text (its line end excluded) and
// as the box holds it, joiners put: one when it fits, as most rows do; else as
// every row of its shape.
int LignesDeLaRangee(
    const QPlainTextEdit& boite, std::string_view octets, QStringView texte, qsizetype colonnes, Coupures& coupures)
{
    if (Tient(octets, colonnes)) {
        return 1;
    }
    int& lignes = coupures.LignesDeLaForme();
    if (lignes == 0) {
        lignes = LignesDe(boite, texte);
    }
    return lignes;
}

} // namespace

Remplissage RemplirResultats(QPlainTextEdit& boite, std::string_view texte)
{
    QTextDocument& document = *boite.document();
    // The document tells of the change once the table is in: for a screen
    // reader, the toolkit would build the old text's length in blanks and
    // the new text whole, tens of milliseconds on a long table, where the
    // box tells of the run itself.
    QSignalBlocker silence(document);
    // As for any new text: the old one, its undo history and the cursor go.
    boite.setPlainText(QString());
    const bool annulable = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor curseur = boite.textCursor(); // the box's character format
    curseur.beginEditBlock();

    Coupures coupures;
    QString morceau;
    morceau.reserve(2 * tailleMorceau);
    // A short table keeps a paragraph per line: its paragraphs cost little,
    // and it is laid out a screen at a time, not 25 lines. So does a
    // table in a font whose letters differ in width: how many lines its
    // rows take is not known before they are laid out.
    bool sansRepli = true;
    const qsizetype colonnes = Colonnes(boite);
    const std::vector<std::size_t> fins = FinsDeLigne(texte, colonnes, sansRepli);
    const bool regrouper = colonnes > 0 && fins.size() > lignesSansRegroupement;
    std::vector<int> rangees{0}; // of each paragraph
    std::vector<int> lignes{0};  // of the box, in each paragraph
    bool compte = true;          // lignes is right: no paragraph end inside a line
    std::vector<int> debutsDesRangees;
    int ligneDeLaBoite = 0;
    bool regroupable = false; // the line before may share its paragraph
    std::vector<int> jointures;
    qsizetype debutMorceau = 0; // the document's position of the piece's start
    std::size_t debut = 0;
    for (const std::size_t fin : fins) {
        const bool retourChariot = fin < texte.size() && fin > debut && texte[fin - 1] == '\r';
        const std::string_view ligne = texte.substr(debut, fin - debut - (retourChariot ? 1 : 0));
        // The rows, 25 at most, share a paragraph; the header and the
        // empty last line keep one of their own.
        const bool tient = regrouper && !ligne.empty();
        if (debut > 0) {
            if (regroupable && tient && rangees.back() < rangeesParParagraphe) {
                morceau.append(QChar::LineSeparator);
            } else {
                // A CR before it makes one paragraph end with it.
                debutMorceau -= morceau.endsWith('\r') ? 1 : 0;
                morceau.append('\n');
                rangees.push_back(0);
                lignes.push_back(0);
            }
            if (morceau.size() >= tailleMorceau) {
                curseur.insertText(morceau);
                debutMorceau += morceau.size();
                morceau.resize(0);
            }
        }
        const qsizetype debutLigne = morceau.size();
        compte &= AjouterLigne(ligne, coupures, morceau, debutMorceau, jointures);
        ++rangees.back();
        if (!sansRepli && regrouper) {
            debutsDesRangees.push_back(ligneDeLaBoite);
            ligneDeLaBoite += LignesDeLaRangee(boite, ligne, QStringView(morceau).mid(debutLigne), colonnes, coupures);
            lignes.back() += ligneDeLaBoite - debutsDesRangees.back();
        } else {
            ++lignes.back();
        }
        // A lone CR at the end: the box takes it and the line end after it
        // as one paragraph end.
        regroupable = tient && debut > 0 && !morceau.endsWith('\r');
        debut = fin + 1;
    }
    curseur.insertText(morceau);

    // Before the box is told of the change: it counts a paragraph not yet
    // laid out as a line otherwise.
    auto n = lignes.cbegin();
    for (QTextBlock paragraphe = document.begin(); paragraphe.isValid(); paragraphe = paragraphe.next()) {
        paragraphe.setLineCount(compte ? *n++ : 1 + static_cast<int>(paragraphe.text().count(QChar::LineSeparator)));
    }
    curseur.endEditBlock();
    silence.unblock();
    emit document.contentsChanged();
    emit document.blockCountChanged(document.blockCount());
    emit document.undoAvailable(false);
    emit document.redoAvailable(false);
    document.setUndoRedoEnabled(annulable);
    boite.moveCursor(QTextCursor::Start);
    return {std::move(jointures), regrouper && compte, std::move(debutsDesRangees)};
}

Rangee RangeeA(const QTextDocument& document, int position)
{
    const QTextBlock paragraphe = document.findBlock(position);
    const QString texte = paragraphe.text();
    const int dans = position - paragraphe.position();
    const auto avant = texte.lastIndexOf(QChar::LineSeparator, std::max(0, dans - 1));
    const auto apres = texte.indexOf(QChar::LineSeparator, dans);
    const int debut = dans > 0 && avant >= 0 ? static_cast<int>(avant) + 1 : 0;
    return {paragraphe.position() + debut,
        paragraphe.position() + (apres >= 0 ? static_cast<int>(apres) : static_cast<int>(texte.size()))};
}
