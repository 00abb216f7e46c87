// The results box and its witness (temoin.h) driven by the same random
// steps: the paging keys with and without Shift, from the first page, the
// last and any other; Home, End and the arrows, with Ctrl and Shift; the
// wheel and the scroll bar; clicks, Shift+clicks, double and triple clicks
// dragged either way; typing, Backspace and Delete, pastes; undo and redo
// after runs, edits and pastes; new runs. After each step both must look
// the same, hold the cursor at the same place and copy the same text.
// A failure prints its seed and the steps before it. Each table walks from
// seed 4, 5 or 6; SEQUENCES_GRAINE=n walks every table from seed n,
// SEQUENCES_GRAINES="n m ..." from each of those, and SEQUENCES_ETAPES=n
// takes n steps (150).
#include "temoin.h"
#include "window/form1.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

std::uint64_t Variable(const char* nom, std::uint64_t sinon)
{
    const char* texte = std::getenv(nom);
    return texte == nullptr ? sinon : std::strtoull(texte, nullptr, 10);
}

// F, RL, Zc, K, Lmax, Pas.
const std::vector<QStringList> entreesDesTables = {
    {"14.175", "50", "600", "0.974", "150", "10"},
    // Wrapped rows, of two lines.
    {"14.175", "1000000", "600", "0.974", "150", "10"},
    // A matched load of 1e32 ohm at 1e-30 MHz: every cell at its widest,
    // each row on four lines.
    {"1e-30", "1e32", "1e32", "1", "3e38", "2e37"},
};

void Souris(QPlainTextEdit* boite, QEvent::Type type, QPoint point, Qt::MouseButtons boutons,
    Qt::KeyboardModifiers modificateurs = {})
{
    QWidget* vue = boite->viewport();
    const Qt::MouseButton bouton = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent evenement(type, point, vue->mapToGlobal(point), bouton, boutons, modificateurs);
    QApplication::sendEvent(vue, &evenement);
}

void Clic(QPlainTextEdit* boite, QPoint point, Qt::KeyboardModifiers modificateurs = {})
{
    Souris(boite, QEvent::MouseButtonPress, point, Qt::LeftButton, modificateurs);
    Souris(boite, QEvent::MouseButtonRelease, point, Qt::NoButton, modificateurs);
}

// The second press of a double click, as the platform gives it: a press,
// then the double click.
void DoubleClic(QPlainTextEdit* boite, QPoint point)
{
    Clic(boite, point);
    Souris(boite, QEvent::MouseButtonPress, point, Qt::LeftButton);
    Souris(boite, QEvent::MouseButtonDblClick, point, Qt::LeftButton);
}

// The button down already; released at the end. On the way, the middle of
// a line too (see Sequence::Point and Sequence::Milieu).
void Tirer(QPlainTextEdit* boite, QPoint milieu, QPoint jusque)
{
    Souris(boite, QEvent::MouseMove, milieu, Qt::LeftButton);
    Souris(boite, QEvent::MouseMove, jusque, Qt::LeftButton);
    Souris(boite, QEvent::MouseButtonRelease, jusque, Qt::NoButton);
}

// A key that moves over or deletes one character passes over the program's
// joiners, which the user never sees: the witness, which takes them for
// text, is put past them first.
void PasserJointures(QPlainTextEdit* boite, bool arriere)
{
    QTextCursor curseur = boite->textCursor();
    const QString texte = boite->document()->toRawText();
    int position = curseur.position();
    while (arriere && position > 0 && texte[position - 1] == QChar(0x2060)) {
        --position;
    }
    while (!arriere && position < texte.size() && texte[position] == QChar(0x2060)) {
        ++position;
    }
    if (position != curseur.position()) {
        curseur.setPosition(position, curseur.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        boite->setTextCursor(curseur);
    }
}

struct Etape {
    std::string nom;
    std::function<void(QPlainTextEdit*)> faire;
    std::function<void(QPlainTextEdit*)> faireTemoin; // when it differs
};

class Sequence {
public:
    Sequence(std::uint64_t graine, Form1& fenetre, const Temoin& temoin)
        : alea_(graine), fenetre_(fenetre), temoin_(temoin)
    {
    }

    Etape Suivante()
    {
        switch (Entre(0, 16)) {
        case 0:
        case 1:
            return Pages();
        case 2:
            return Touche(Un({Qt::Key_Home, Qt::Key_End}), 1);
        case 3:
            return Touche(Un({Qt::Key_Up, Qt::Key_Down}), 40);
        case 4:
            return Caracteres();
        case 5:
            return MoletteOuBarre();
        case 6:
            return UnClic();
        case 7:
            return Double();
        case 8:
            return Triple();
        case 9:
            return Glisser();
        case 10:
            return Taper();
        case 11:
            return Effacer();
        case 12:
            return Coller();
        case 13:
        case 14:
            return Annuler();
        case 15:
            return Entre(0, 3) == 0 ? Executer(Entre(0, 2))
                                    : Etape{"Ctrl+A", [](QPlainTextEdit* b) { b->selectAll(); }, {}};
        default:
            return Touche(Un({Qt::Key_Left, Qt::Key_Right}), 6, Qt::ControlModifier);
        }
    }

private:
    int Entre(int bas, int haut)
    {
        return bas + static_cast<int>(alea_() % static_cast<std::uint64_t>(haut - bas + 1));
    }

    template <typename T> T Un(std::initializer_list<T> choix)
    {
        return *(choix.begin() + Entre(0, static_cast<int>(choix.size()) - 1));
    }

    Qt::KeyboardModifiers Modificateurs()
    {
        return Un<Qt::KeyboardModifiers>(
            {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::ControlModifier | Qt::ShiftModifier});
    }

    // With any modifiers (Ctrl at least, if told), up to so many times: each
    // drawn in turn, in an order no compiler changes.
    Etape Touche(Qt::Key touche, int auPlus, Qt::KeyboardModifiers avec = {})
    {
        const Qt::KeyboardModifiers modificateurs = avec | Modificateurs();
        const int fois = auPlus == 1 ? 1 : Entre(1, auPlus);
        return Touche(touche, modificateurs, fois);
    }

    static std::string Nom(Qt::Key touche, Qt::KeyboardModifiers modificateurs, int fois)
    {
        return (QKeySequence(modificateurs | touche).toString() + QStringLiteral(" ×%1").arg(fois)).toStdString();
    }

    static Etape Touche(Qt::Key touche, Qt::KeyboardModifiers modificateurs, int fois)
    {
        return {Nom(touche, modificateurs, fois),
            [=](QPlainTextEdit* b) {
                for (int i = 0; i < fois; ++i) {
                    QTest::keyClick(b, touche, modificateurs);
                }
            },
            {}};
    }

    // From the first page, the last, or wherever the cursor is.
    Etape Pages()
    {
        const int depuis = Entre(0, 2);
        const Qt::Key touche = Un({Qt::Key_PageUp, Qt::Key_PageDown});
        const Qt::KeyboardModifiers modificateurs = Un({Qt::NoModifier, Qt::ShiftModifier});
        Etape page = Touche(touche, modificateurs, Entre(1, 4));
        if (depuis == 2) {
            return page;
        }
        const Qt::Key bout = depuis == 0 ? Qt::Key_Home : Qt::Key_End;
        return {Nom(bout, Qt::ControlModifier, 1) + ", " + page.nom,
            [bout, faire = page.faire](QPlainTextEdit* b) {
                QTest::keyClick(b, bout, Qt::ControlModifier);
                faire(b);
            },
            {}};
    }

    Etape Caracteres()
    {
        const bool arriere = Entre(0, 1) == 0;
        const Qt::KeyboardModifiers modificateurs = Un({Qt::NoModifier, Qt::ShiftModifier});
        const Qt::Key touche = arriere ? Qt::Key_Left : Qt::Key_Right;
        const int fois = Entre(1, 8);
        const auto faire = [=](QPlainTextEdit* b, bool temoin) {
            for (int i = 0; i < fois; ++i) {
                if (temoin) {
                    PasserJointures(b, arriere);
                }
                QTest::keyClick(b, touche, modificateurs);
            }
        };
        return {Nom(touche, modificateurs, fois), [=](QPlainTextEdit* b) { faire(b, false); },
            [=](QPlainTextEdit* b) { faire(b, true); }};
    }

    Etape MoletteOuBarre()
    {
        switch (Entre(0, 4)) {
        case 0: {
            const int crans = Entre(-12, 12);
            return {"wheel " + std::to_string(crans), [crans](QPlainTextEdit* b) { Molette(b, crans); }, {}};
        }
        case 1:
            return {"scroll bar to the top", [](QPlainTextEdit* b) { b->verticalScrollBar()->setValue(0); }, {}};
        case 2:
            return {"scroll bar to the bottom",
                [](QPlainTextEdit* b) { b->verticalScrollBar()->setValue(b->verticalScrollBar()->maximum()); }, {}};
        case 3: {
            const auto action = Un({QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
                QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepSub});
            return {"scroll bar action " + std::to_string(action),
                [action](QPlainTextEdit* b) { b->verticalScrollBar()->triggerAction(action); }, {}};
        }
        default: {
            const int millieme = Entre(0, 1000);
            return {"scroll bar to " + std::to_string(millieme) + "‰",
                [millieme](QPlainTextEdit* b) {
                    b->verticalScrollBar()->setValue(b->verticalScrollBar()->maximum() * millieme / 1000);
                },
                {}};
        }
        }
    }

    // In the middle of a line (on the pixel between two, where a line
    // begins depends on a 1/64 pixel), or on the line the view's bottom
    // edge cuts.
    // Not on the blanks that end a row: the results box lays them out as
    // blanks before a line separator, which take no room (a click there
    // puts the caret at the row's end), where a bare box gives each its
    // own width; past them, both put the caret at the row's end. Nor where
    // they would be once the view moved a line or two, as presses on the
    // line its edge cuts move it before a drag goes on (seed 51).
    QPoint Point()
    {
        const QWidget* vue = temoin_.boite->viewport();
        const int ligne = temoin_.boite->fontMetrics().lineSpacing();
        const int y = Entre(0, 5) == 0 ? vue->height() - 2 : ligne * Entre(0, vue->height() / ligne - 1) + ligne / 2;
        QPoint point(Entre(1, vue->width() - 2), y);
        // Not where the last double click was, unless the step is a triple
        // click: the box would see one, a few steps on, within the double
        // click's time, where the bare box's own timer went by.
        if ((point - doubleClic_).manhattanLength() < 3 * QApplication::startDragDistance()) {
            point.setX(point.x() > vue->width() / 2 ? point.x() - 4 * QApplication::startDragDistance()
                                                    : point.x() + 4 * QApplication::startDragDistance());
        }
        return HorsDesBlancs(point);
    }

    QPoint HorsDesBlancs(QPoint point) const
    {
        const int ligne = temoin_.boite->fontMetrics().lineSpacing();
        bool blancs = false;
        for (int demi = -4; demi <= 4; ++demi) {
            const QTextCursor curseur = temoin_.boite->cursorForPosition(point + QPoint(0, demi * ligne / 2));
            const QString reste = curseur.block().text().mid(curseur.positionInBlock());
            blancs = blancs || (!reste.isEmpty() && reste.trimmed().isEmpty());
        }
        return blancs ? QPoint(temoin_.boite->viewport()->width() - 2, point.y()) : point;
    }

    // The middle of a drag, on a line's middle (see Tirer).
    QPoint Milieu(QPoint depuis, QPoint jusque) const
    {
        const QWidget* vue = temoin_.boite->viewport();
        const int ligne = temoin_.boite->fontMetrics().lineSpacing();
        const int milieu = (depuis.y() + jusque.y()) / 2 / ligne * ligne + ligne / 2;
        return HorsDesBlancs({(depuis.x() + jusque.x()) / 2, milieu < vue->height() ? milieu : vue->height() - 2});
    }

    static std::string Texte(QPoint point)
    {
        return "(" + std::to_string(point.x()) + ", " + std::to_string(point.y()) + ")";
    }

    Etape UnClic()
    {
        const QPoint point = Point();
        const Qt::KeyboardModifiers modificateurs = Un({Qt::NoModifier, Qt::ShiftModifier});
        return {std::string(modificateurs == Qt::ShiftModifier ? "Shift+click " : "click ") + Texte(point),
            [=](QPlainTextEdit* b) { Clic(b, point, modificateurs); }, {}};
    }

    Etape Double()
    {
        const QPoint point = Point();
        doubleClic_ = point;
        const bool tire = Entre(0, 1) == 0;
        const QPoint jusque = Point();
        const QPoint milieu = Milieu(point, jusque);
        return {"double click " + Texte(point) + (tire ? " dragged to " + Texte(jusque) : ""),
            [=](QPlainTextEdit* b) {
                DoubleClic(b, point);
                if (tire) {
                    Tirer(b, milieu, jusque);
                } else {
                    Souris(b, QEvent::MouseButtonRelease, point, Qt::NoButton);
                }
            },
            {}};
    }

    Etape Triple()
    {
        const QPoint point = Point();
        doubleClic_ = point;
        const bool tire = Entre(0, 2) != 0;
        const QPoint jusque = Point();
        const QPoint milieu = Milieu(point, tire ? jusque : point);
        return {"triple click " + Texte(point) + (tire ? " dragged to " + Texte(jusque) : ""),
            [=](QPlainTextEdit* b) {
                DoubleClic(b, point);
                Souris(b, QEvent::MouseButtonRelease, point, Qt::NoButton);
                Souris(b, QEvent::MouseButtonPress, point, Qt::LeftButton);
                Tirer(b, milieu, tire ? jusque : point);
            },
            {}};
    }

    // Pressed where no selection is: from within one, the toolkit would
    // start to drag the selected text out.
    Etape Glisser()
    {
        const QPoint depuis = Point();
        const QPoint jusque = Point();
        const QPoint milieu = Milieu(depuis, jusque);
        return {"drag " + Texte(depuis) + " to " + Texte(jusque),
            [=](QPlainTextEdit* b) {
                Clic(b, depuis);
                Souris(b, QEvent::MouseButtonPress, depuis, Qt::LeftButton);
                Tirer(b, milieu, jusque);
            },
            {}};
    }

    Etape Taper()
    {
        static const QString lettres = QStringLiteral("0123456789.,- ax");
        QString texte;
        for (int i = Entre(1, 6); i > 0; --i) {
            texte += lettres[Entre(0, static_cast<int>(lettres.size()) - 1)];
        }
        // Return, not Shift+Return, whose line separator would end a row (see Coller).
        const bool retour = Entre(0, 2) == 0;
        return {"typing « " + texte.toStdString() + " »" + (retour ? " Return" : ""),
            [=](QPlainTextEdit* b) {
                QTest::keyClicks(b, texte);
                if (retour) {
                    QTest::keyClick(b, Qt::Key_Return);
                }
            },
            {}};
    }

    Etape Effacer()
    {
        const bool arriere = Entre(0, 1) == 0;
        const int fois = Entre(1, 4);
        const Qt::Key touche = arriere ? Qt::Key_Backspace : Qt::Key_Delete;
        const auto faire = [=](QPlainTextEdit* b, bool temoin) {
            for (int i = 0; i < fois; ++i) {
                if (temoin && !b->textCursor().hasSelection()) {
                    PasserJointures(b, arriere);
                }
                QTest::keyClick(b, touche);
            }
        };
        return {Nom(touche, {}, fois), [=](QPlainTextEdit* b) { faire(b, false); },
            [=](QPlainTextEdit* b) { faire(b, true); }};
    }

    Etape Coller()
    {
        // No line separator: one the user puts in the box ends a row there,
        // as the program's own do, where a bare box keeps it inside its
        // paragraph (vues_test holds such pastes to the model).
        static const std::vector<QString> morceaux = {"1", "-.57", "   ", "\r\n", "\n", "600.00", "x", "Rs", " 12.50 "};
        QString texte;
        for (int i = Entre(1, 8); i > 0; --i) {
            texte += morceaux[static_cast<std::size_t>(Entre(0, static_cast<int>(morceaux.size()) - 1))];
        }
        QString nom = texte;
        nom.replace('\r', QStringLiteral("<CR>")).replace('\n', QStringLiteral("<LF>"));
        // A bare box pastes the text as a document of its own, which its
        // undo then leaves the caret at the end of the paragraph pasted
        // into; the box inserts it as text, as the witness does here, and
        // undo leaves the caret where the paste was.
        return {"paste « " + nom.toStdString() + " »",
            [texte](QPlainTextEdit* b) {
                QGuiApplication::clipboard()->setText(texte);
                QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
            },
            [texte](QPlainTextEdit* b) {
                QTextCursor curseur = b->textCursor();
                curseur.insertText(texte);
                b->setTextCursor(curseur);
                b->ensureCursorVisible();
            }};
    }

    // How many presses of Backspace or Delete one undo takes back depends
    // on where their characters lie in the document's store, which is not
    // the same for a table put in a piece at a time and one set whole: the
    // witness undoes or redoes until it has the box's text, and must get there.
    Etape Annuler()
    {
        const bool refaire = Entre(0, 2) == 0;
        const int fois = Entre(1, 3);
        const Qt::KeyboardModifiers modificateurs =
            refaire ? Qt::ControlModifier | Qt::ShiftModifier : Qt::KeyboardModifiers(Qt::ControlModifier);
        Etape etape = Touche(Qt::Key_Z, modificateurs, fois);
        etape.faireTemoin = [this, modificateurs, fois](QPlainTextEdit* b) {
            const QString attendu = Texte(*fenetre_.TextResultats);
            int fait = 0;
            for (; fait < fois || (fait < fois + 4 && Texte(*b) != attendu); ++fait) {
                UnAnnuler(b, modificateurs);
            }
            // Undone in more steps, its cursor and its view went where the
            // box's, undone in one, never go: they are put where the box's are.
            if (fait > fois) {
                const QTextCursor modele = fenetre_.TextResultats->textCursor();
                QTextCursor curseur = b->textCursor();
                curseur.setPosition(modele.anchor());
                curseur.setPosition(modele.position(), QTextCursor::KeepAnchor);
                b->setTextCursor(curseur);
                b->verticalScrollBar()->setValue(fenetre_.TextResultats->verticalScrollBar()->value());
            }
        };
        return etape;
    }

    // A bare box keeps its top paragraph, and its line in it, through an
    // undo, and then brings its cursor into view; but it does so before it
    // lays out the rows the undo put back, each counted one line, and its
    // view then lands lower than its rows laid out would put it (seeds 3,
    // 107, 127). It is shown as it would be, its rows laid out first.
    void UnAnnuler(QPlainTextEdit* b, Qt::KeyboardModifiers modificateurs) const
    {
        if (!disposerAvantDAnnuler_) {
            QTest::keyClick(b, Qt::Key_Z, modificateurs);
            Disposer(*b);
            return;
        }
        const QTextBlock haut = b->document()->findBlockByLineNumber(b->verticalScrollBar()->value());
        const int paragraphe = haut.blockNumber();
        const int ligne = b->verticalScrollBar()->value() - haut.firstLineNumber();
        QTest::keyClick(b, Qt::Key_Z, modificateurs);
        Disposer(*b); // before the next press brings its cursor into view
        const QTextBlock garde = b->document()->findBlockByNumber(paragraphe);
        if (garde.isValid()) {
            b->verticalScrollBar()->setValue(garde.firstLineNumber() + ligne);
        }
        b->ensureCursorVisible();
    }

    static QString Texte(const QPlainTextEdit& boite)
    {
        return boite.document()
            ->toRawText()
            .replace(QChar::LineSeparator, '\n')
            .replace(QChar::ParagraphSeparator, '\n');
    }

public:
    // Without the rule above, to show why it is there.
    void SansDisposerAvantDAnnuler() { disposerAvantDAnnuler_ = false; }

    // A table: the box's text replaced, and the witness's.
    Etape Executer(int table)
    {
        const QStringList entrees = entreesDesTables[static_cast<std::size_t>(table)];
        return {"run " + entrees.join(' ').toStdString(),
            [this, entrees](QPlainTextEdit* b) {
                const std::vector<QLineEdit*> boites = {fenetre_.TextF, fenetre_.TextRl, fenetre_.TextZc,
                    fenetre_.TextK, fenetre_.TextLmax, fenetre_.TextPas};
                for (std::size_t k = 0; k < boites.size(); ++k) {
                    boites[k]->setText(entrees[static_cast<qsizetype>(k)]);
                }
                QTest::mouseClick(fenetre_.ButtonCalculer, Qt::LeftButton);
                b->setFocus();
            },
            [this](QPlainTextEdit* b) { Recopier(*b, *fenetre_.TextResultats); }};
    }

private:
    std::mt19937_64 alea_;
    bool disposerAvantDAnnuler_ = true;
    QPoint doubleClic_{-100, -100};
    Form1& fenetre_;
    const Temoin& temoin_;
};

// SEQUENCES_GRAINES="1 2 3" walks each table from each of these seeds;
// SEQUENCES_GRAINE=n from n alone; else from the table's own.
std::vector<std::uint64_t> Graines(std::uint64_t sienne)
{
    std::vector<std::uint64_t> graines;
    for (const QString& graine : qEnvironmentVariable("SEQUENCES_GRAINES").split(' ', Qt::SkipEmptyParts)) {
        graines.push_back(graine.toULongLong());
    }
    if (graines.empty()) {
        graines.push_back(Variable("SEQUENCES_GRAINE", sienne));
    }
    return graines;
}

// A walk from a new window and witness; how it first differs, with its
// seed and the steps before, or nothing.
QString Marcher(int table, std::uint64_t graine, bool regles = true, int etapes = -1)
{
    Form1 fenetre;
    fenetre.Signaler = [](const QString&, const QString&) {};
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre)) {
        return QStringLiteral("the window did not show");
    }
    QPlainTextEdit* boite = fenetre.TextResultats;
    const Temoin temoin = NouveauTemoin(*boite);
    QApplication::setCursorFlashTime(0);
    // A double or triple click's presses come a step's time apart, which
    // under a sanitizer passes the usual 400 ms: the steps' points keep
    // away from the last double click instead (Sequence::Point).
    QApplication::setDoubleClickInterval(10000);

    Sequence sequence(graine, fenetre, temoin);
    if (!regles) {
        sequence.SansDisposerAvantDAnnuler();
    }
    std::vector<std::string> journal;
    const int n = etapes >= 0 ? etapes : static_cast<int>(Variable("SEQUENCES_ETAPES", 150));
    for (int i = 0; i <= n; ++i) { // first, this row's table
        Etape etape = i == 0 ? sequence.Executer(table) : sequence.Suivante();
        journal.push_back(etape.nom);
        const Vue vueBoite = Voir(boite, etape.faire);
        const Vue vueTemoin = Voir(temoin.boite, [&etape](QPlainTextEdit* b) {
            (etape.faireTemoin ? etape.faireTemoin : etape.faire)(b);
            Disposer(*b);
        });
        const QString ecart = Ecart(vueBoite, vueTemoin, boite->textCursor().hasSelection());
        if (!ecart.isEmpty()) {
            std::string avant;
            for (std::size_t k = journal.size() > 12 ? journal.size() - 12 : 0; k + 1 < journal.size(); ++k) {
                avant += "\n  " + journal[k];
            }
            return QStringLiteral("SEQUENCES_GRAINE=%1, step %2, %3: %4; the steps before:%5")
                .arg(graine)
                .arg(i)
                .arg(QString::fromStdString(etape.nom), ecart, QString::fromStdString(avant));
        }
    }
    return {};
}

} // namespace

class TestSequences : public QObject {
    Q_OBJECT

private slots:
    // A walk a row, each table from each seed, so that each has the test
    // function's time of its own.
    void commeUneBoiteSimple_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<quint64>("graine");
        const char* const noms[] = {"RL 50, jusqu'à 150 m", "forte charge, lignes repliées", "lignes les plus larges"};
        for (int table = 0; table < 3; ++table) {
            for (const std::uint64_t graine : Graines(4 + static_cast<std::uint64_t>(table))) {
                QTest::addRow("%s, graine %llu", noms[table], static_cast<unsigned long long>(graine))
                    << table << static_cast<quint64>(graine);
            }
        }
    }

    void commeUneBoiteSimple()
    {
        QFETCH(int, table);
        QFETCH(quint64, graine);
        const QString echec = Marcher(table, graine);
        QVERIFY2(echec.isEmpty(), qPrintable(echec));
    }

    // The witness's rule for an undo: without it, the walk of seed 3 over
    // the widest table ends its 63rd step, two undos that put rows back
    // above the view, with the bare box's view a few lines lower than the
    // box's; with it, the two agree there.
    void regleDeLAnnulation()
    {
        const QString sans = Marcher(2, 3, false, 63);
        QVERIFY2(sans.contains(QStringLiteral("step 63, Ctrl+Z ×2: scroll bar")), qPrintable(sans));
        const QString avec = Marcher(2, 3, true, 63);
        QVERIFY2(avec.isEmpty(), qPrintable(avec));
    }

    // Steps that once made the box and the bare box differ, each from a new
    // run's first page: the box must do as the bare box does.
    void commeLeTemoin_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("cas");
        // A bare box puts a double click's word back as the mouse moves in
        // it, and so shows its cursor's line whole.
        QTest::newRow("double click on the line the view's edge cuts, moved within its word") << 0 << 0;
        // A bare box takes a paragraph's end away as an undo step of its own.
        QTest::newRow("Backspace at a row's start, Delete, then undo") << 0 << 1;
    }

    void commeLeTemoin()
    {
        QFETCH(int, table);
        QFETCH(int, cas);
        Form1 fenetre;
        fenetre.Signaler = [](const QString&, const QString&) {};
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QPlainTextEdit* boite = fenetre.TextResultats;
        const Temoin temoin = NouveauTemoin(*boite);
        Sequence sequence(1, fenetre, temoin);
        const Etape run = sequence.Executer(table);
        Voir(boite, run.faire);
        Voir(temoin.boite, run.faireTemoin);
        const int bas = boite->viewport()->height() - 2;
        const std::vector<std::function<void(QPlainTextEdit*)>> etapes = {
            [bas](QPlainTextEdit* b) {
                DoubleClic(b, {30, bas});
                Souris(b, QEvent::MouseMove, {42, bas}, Qt::LeftButton);
                Souris(b, QEvent::MouseButtonRelease, {42, bas}, Qt::NoButton);
            },
            [](QPlainTextEdit* b) {
                QTest::keyClick(b, Qt::Key_Down);
                QTest::keyClick(b, Qt::Key_Down);
                QTest::keyClick(b, Qt::Key_Home);
                QTest::keyClick(b, Qt::Key_Backspace);
                for (int i = 0; i < 3; ++i) {
                    QTest::keyClick(b, Qt::Key_Delete);
                }
                QTest::keyClick(b, Qt::Key_Z, Qt::ControlModifier);
            },
        };
        const auto& faire = etapes[static_cast<std::size_t>(cas)];
        const Vue vueBoite = Voir(boite, faire);
        const Vue vueTemoin = Voir(temoin.boite, [&faire](QPlainTextEdit* b) {
            faire(b);
            Disposer(*b);
        });
        const QString ecart = Ecart(vueBoite, vueTemoin, true);
        QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TestSequences tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "sequences_test.moc"
