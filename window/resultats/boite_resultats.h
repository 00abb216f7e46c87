#pragma once

#include "calculation/calculateur.h"
#include "formes_visibles.h"
#include "jointures.h"
#include "pages.h"
#include "remplir_resultats.h"

#include <QElapsedTimer>
#include <QMimeData>
#include <QPlainTextEdit>

// The results table's box: what it copies or drags out has the run's text,
// without the joiners that keep its numbers whole on a wrapped line; what it
// takes from a paste or a drop is bounded, as the one-line boxes are.
class BoiteResultats final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit BoiteResultats(QWidget* parent = nullptr);

    // A run's table, UTF-8 with CR LF line ends, in place of the text.
    void Remplir(std::string_view texte);

    // The user's text, as it is read back: without the program's joiners,
    // line ends as LF.
    [[nodiscard]] QString TexteUtilisateur() const;
    // From one document position to another, as copying gives it: no-break
    // spaces as spaces too, as Qt's copy writes them.
    [[nodiscard]] QString TexteCopie(int debut, int fin) const;
    // The whole text as copying gives it, built once for the document's
    // revision: what a screen reader hears at a run and what it reads then
    // are the same string.
    [[nodiscard]] const QString& TexteEntier() const;
    [[nodiscard]] const Jointures& JointuresDuProgramme() const { return jointures_; }
    // While a run's table goes in, of which the toolkit's own text events
    // would tell the document's characters.
    [[nodiscard]] bool EnRemplissage() const { return remplissage_; }
    // While the box tells of it, in the text and offsets a screen reader reads.
    [[nodiscard]] bool EnAnnonce() const { return annonce_; }
    // While an undo changes the text, which the box tells of itself.
    [[nodiscard]] bool EnAnnulation() const;

    // What a paste or a drop leaves in the box at most, as a run's widest
    // table: its lines, the header, the row cap's rows and the empty line
    // after the last line end; and its characters (UTF-16 units), 200 000 rows
    // of seven cells, each a sign, 39 digits, a two-unit decimal mark and two
    // decimals, and its three spaces. A run's own text is never cut.
    static constexpr qsizetype LignesMax = 1 + qsizetype{Calculateur::LignesMaxParDefaut} + 1;
    static constexpr qsizetype CaracteresMax =
        71 + qsizetype{Calculateur::LignesMaxParDefaut} * (7 * (1 + 39 + 2 + 2 + 3) + 1);

    // Another bound for a paste or a drop, and the decimal mark the table is
    // written with, which its copy reads numbers by.
    void Borner(qsizetype lignes, qsizetype caracteres);
    void MarqueDecimale(const QString& marque) { marque_ = marque; }
    // Brings the text from debut to fin (document positions) into view, its
    // start first, leaving the caret and the selection where they are.
    void Montrer(int debut, int fin);
    // The box of the character at a document position, in the viewport's
    // coordinates, as its line lays it out: from its left edge to the next
    // one's on the same line (to the line's end for its last character).
    [[nodiscard]] QRect PlaceDuCaractere(int position) const;

protected:
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

    // A triple click selects a row and its line end, and a drag from it
    // whole rows, as the toolkit does for a paragraph: rows share paragraphs.
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    // The caret passes over the program's joiners, which the user never
    // sees: one press, one visible character.
    void keyPressEvent(QKeyEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* evenement) override;
    bool viewportEvent(QEvent* evenement) override;

private:
    // The row at the view's top, counted from the text's start, and how many
    // of its lines lie above the view.
    struct HautDeVue {
        int rangee = 0;
        int lignes = 0;
    };
    [[nodiscard]] HautDeVue Haut() const;
    [[nodiscard]] int LigneDuHaut(const HautDeVue& haut) const;
    // A key as the toolkit takes it, but for the program's joiners and rows.
    void Touche(QKeyEvent& evenement);
    [[nodiscard]] bool SauterFinDeRangee(const QKeyEvent& evenement);
    [[nodiscard]] bool OterFinDeRangee(QKeyEvent& evenement);
    // The lines of the paragraphs a change took the layout of, once the box
    // knows of the change.
    void CompterLignes();
    // After a change of the document's text.
    void Suivre(int position, int otes, int ajoutes);
    void SelectionnerRangees(int ancre, int position);
    void Etendre(int position);
    [[nodiscard]] bool AuBordHorsDuMot(int position) const;
    void EtendreParRangees(int position);
    // Page Up or Page Down, as a box with a paragraph per row.
    void Paginer(bool descendre, QTextCursor::MoveMode mode);
    // Where a move by lines lands in such a box, on a row's last line.
    void PoserCommeUneRangee(QTextCursor& curseur) const;
    // The view, with the line of this document position as the cursor's.
    [[nodiscard]] VuePage Vue(int position) const;
    // After an edit: the first line of each row around the view's top and
    // the cursor's line, as far as a page goes from them.
    [[nodiscard]] std::vector<int> RangeesAutour(int haut, int curseur) const;
    void MontrerLigne(int position);
    // Around each of its events, to know which way it moved the view's top.
    [[nodiscard]] int AvantEvenement();
    void ApresEvenement(int haut);

    Jointures jointures_;
    FormesVisibles formes_;
    bool remplissage_ = false; // the run's own text going in
    bool annonce_ = false;
    bool regroupe_ = false;    // rows share paragraphs, where rangees_ says
    bool partages_ = false;    // rows share paragraphs, since the run, edited or not
    int etapesAnnulables_ = 0; // the document's undo steps after its last change
    Rangee aCompter_{-1, -1};  // what the last change laid out anew, its lines not yet counted
    std::vector<int> rangees_; // see Remplissage::rangees
    double yPage_ = -1;        // see Page::y
    bool montee_ = false;      // see VuePage::montee
    int dansUnEvenement_ = 0;  // how deep in the box's own events
    qsizetype lignesMax_ = LignesMax;
    qsizetype caracteresMax_ = CaracteresMax;
    QString marque_ = QStringLiteral(".");
    mutable QString texteEntier_;
    mutable int revisionTexte_ = -1; // the document's, of texteEntier_
    QElapsedTimer depuisDoubleClic_;
    QPoint doubleClic_;
    int positionDoubleClic_ = 0;
    // The row of the last triple click, its line end with it, following
    // edits; empty once a click puts the cursor elsewhere, as the toolkit
    // forgets its paragraph.
    QTextCursor rangeeTriple_;
    bool tripleRetenu_ = false; // the toolkit still remembers its own, a paragraph
    bool motVide_ = false;      // a double click past a row's words, which selected none
    QTextCursor motDoubleClic_; // the word it selected, until a press puts the cursor elsewhere
    // How a press and the moves after it extend the selection, where the
    // toolkit would extend it by paragraphs.
    enum class Extension { Aucune, Rangees, Caracteres };
    Extension extension_ = Extension::Aucune;
    int ancreExtension_ = 0;
};
