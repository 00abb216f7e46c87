#pragma once

// A witness for the results box that shares none of its code: a bare
// QPlainTextEdit in a window of its own, set up as the window sets up its
// box, holding the same text one paragraph per row, as any text box would.
// The box holds its rows 25 to a paragraph and must look and behave the same.
#include <QImage>
#include <QPlainTextEdit>
#include <QString>

#include <functional>
#include <memory>

struct Temoin {
    std::unique_ptr<QWidget> fenetre;
    QPlainTextEdit* boite = nullptr;
};

// Shown beside the box, empty.
Temoin NouveauTemoin(const QPlainTextEdit& boite);

// The box's text, its joiners included, one paragraph per line, laid out
// whole (see Disposer).
void Recopier(QPlainTextEdit& temoin, const QPlainTextEdit& boite);

// Every paragraph laid out. Until it lays a row out, a box with a paragraph
// per row counts it as one line, wrapped or not, and after an edit it keeps
// the count of the rows the edit changed until it draws them; the results
// box counts each row's lines from the start, and again after each edit.
void Disposer(QPlainTextEdit& temoin);

// What copying a selection gives.
struct Copie {
    QString texte;
    QString html;
};

// What the user sees of a box, and what copying its selection gives.
struct Vue {
    int ancre = -1;
    int position = -1;
    int valeur = -1;
    int maximum = -1;
    QImage image;
    QImage barre;
    Copie copie;
};

// The box as it is seen after a step, its window active and the focus in it.
// An empty view when the window cannot be made active.
Vue Voir(QPlainTextEdit* boite, const std::function<void(QPlainTextEdit*)>& etape);

// How the results box's view differs from the witness's; empty when it does not.
QString Ecart(const Vue& boite, const Vue& temoin, bool selection);

void Molette(QPlainTextEdit* boite, int crans);
