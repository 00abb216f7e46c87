// The results box holds its rows 25 to a paragraph; beside it, the witness
// (temoin.h). Both must look and behave the same, step by step, under the
// wheel, the scroll bar, the keys, the mouse and typing, and copy the same
// text.
#include "temoin.h"
#include "window/form1.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

namespace {

void Touches(QPlainTextEdit* boite, Qt::Key touche, int fois, Qt::KeyboardModifiers modificateurs = {})
{
    for (int i = 0; i < fois; ++i) {
        QTest::keyClick(boite, touche, modificateurs);
    }
}

// A triple click on one row, dragged to another.
void TripleClic(QPlainTextEdit* boite, QPoint depuis, QPoint jusque)
{
    QWidget* vue = boite->viewport();
    QTest::mouseDClick(vue, Qt::LeftButton, {}, depuis);
    QTest::mousePress(vue, Qt::LeftButton, {}, depuis);
    QTest::mouseMove(vue, jusque);
    QTest::mouseRelease(vue, Qt::LeftButton, {}, jusque);
}

void Glisser(QPlainTextEdit* boite, QPoint depuis, QPoint jusque)
{
    QWidget* vue = boite->viewport();
    QTest::mousePress(vue, Qt::LeftButton, {}, depuis);
    QTest::mouseMove(vue, jusque);
    QTest::mouseRelease(vue, Qt::LeftButton, {}, jusque);
}

// The scroll bar's thumb, from the top, dragged with the mouse down the bar
// and back up a little. At the top, the thumb begins below the arrow.
void GlisserCurseur(QScrollBar* barre)
{
    barre->setValue(0);
    const int x = barre->width() / 2;
    const int fleche = barre->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, barre);
    QTest::mousePress(barre, Qt::LeftButton, {}, {x, fleche + 4});
    for (const int y : {barre->height() / 3, barre->height() * 3 / 4, barre->height() / 2}) {
        QTest::mouseMove(barre, {x, y});
    }
    QTest::mouseRelease(barre, Qt::LeftButton, {}, {x, barre->height() / 2});
}

// Where the view is put before a click on the line its bottom edge cuts.
constexpr int coupee = 300;

// Clicks fall in the middle of a line: on the pixel between two lines, where
// a line begins depends on a 1/64 pixel (see MemeImage).
struct Etape {
    const char* nom;
    std::function<void(QPlainTextEdit*)> faire;
};

} // namespace

class TestParagraphes : public QObject {
    Q_OBJECT

private slots:
    void commeUnParagrapheParLigne_data()
    {
        // F, RL, Zc, K, Lmax, Pas.
        QTest::addColumn<QStringList>("entrees");
        QTest::addColumn<bool>("repliees");
        QTest::newRow("RL 50, jusqu'à 150 m") << QStringList{"14.175", "50", "600", "0.974", "150", "10"} << false;
        QTest::newRow("forte charge, lignes repliées")
            << QStringList{"14.175", "1000000", "600", "0.974", "150", "10"} << true;
        // A matched load of 1e32 ohm at 1e-30 MHz: every cell at its widest,
        // each row on four lines.
        QTest::newRow("lignes les plus larges") << QStringList{"1e-30", "1e32", "1e32", "1", "3e38", "2e37"} << true;
    }

    void commeUnParagrapheParLigne()
    {
        QFETCH(QStringList, entrees);
        QFETCH(bool, repliees);
        Form1 fenetre;
        fenetre.Signaler = [](const QString&, const QString&) {};
        const std::vector<QLineEdit*> boites = {
            fenetre.TextF, fenetre.TextRl, fenetre.TextZc, fenetre.TextK, fenetre.TextLmax, fenetre.TextPas};
        for (std::size_t k = 0; k < boites.size(); ++k) {
            boites[k]->setText(entrees[static_cast<qsizetype>(k)]);
        }
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QPlainTextEdit* boite = fenetre.TextResultats;

        const Temoin temoin = NouveauTemoin(*boite);
        QTest::mouseClick(fenetre.ButtonCalculer, Qt::LeftButton);
        const int lignes = 1 + static_cast<int>(fenetre.Calcul().Arret().Lignes) + 1; // and the empty last
        QVERIFY2(boite->blockCount() < lignes / 10, "the rows are not grouped");
        // Wrapped: more lines on screen than rows.
        QCOMPARE(boite->document()->lineCount() > lignes, repliees);
        Recopier(*temoin.boite, *boite);
        QCOMPARE(temoin.boite->blockCount(), lignes);
        const int ligne = boite->fontMetrics().lineSpacing();
        QVERIFY2(boite->viewport()->height() % ligne != 0, "no line is cut at the view's bottom");
        const std::vector<Etape> etapes = {
            {"shown", [](QPlainTextEdit*) {}},
            {"wheel", [](QPlainTextEdit* b) { Molette(b, 5); }},
            {"scroll bar arrow",
                [](QPlainTextEdit* b) { b->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
            {"scroll bar dragged", [](QPlainTextEdit* b) { b->verticalScrollBar()->setValue(733); }},
            {"thumb dragged with the mouse", [](QPlainTextEdit* b) { GlisserCurseur(b->verticalScrollBar()); }},
            {"scroll bar page",
                [](QPlainTextEdit* b) { b->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); }},
            {"wheel up", [](QPlainTextEdit* b) { Molette(b, -7); }},
            {"Ctrl+Home, Down",
                [](QPlainTextEdit* b) {
                    Touches(b, Qt::Key_Home, 1, Qt::ControlModifier);
                    Touches(b, Qt::Key_Down, 140);
                }},
            {"Page Down", [](QPlainTextEdit* b) { Touches(b, Qt::Key_PageDown, 8); }},
            // Through paragraphs of 25 rows, each way.
            {"Down across paragraphs", [](QPlainTextEdit* b) { Touches(b, Qt::Key_Down, 230); }},
            {"Up across paragraphs", [](QPlainTextEdit* b) { Touches(b, Qt::Key_Up, 170); }},
            // From a view that begins inside a paragraph to one that begins
            // with one, and back; the cursor keeps its place in the view
            // through a wheel turn between pages.
            {"Page Down across paragraphs", [](QPlainTextEdit* b) { Touches(b, Qt::Key_PageDown, 20); }},
            {"Page Up across paragraphs", [](QPlainTextEdit* b) { Touches(b, Qt::Key_PageUp, 13); }},
            {"Shift+Page Down, wheel, Page Down",
                [](QPlainTextEdit* b) {
                    Touches(b, Qt::Key_PageDown, 5, Qt::ShiftModifier);
                    Molette(b, 2);
                    Touches(b, Qt::Key_PageDown, 4);
                }},
            {"Page Down to the end", [](QPlainTextEdit* b) { Touches(b, Qt::Key_PageDown, 60); }},
            {"Page Up to the top", [](QPlainTextEdit* b) { Touches(b, Qt::Key_PageUp, 60); }},
            {"Page Down from a cursor off screen",
                [](QPlainTextEdit* b) {
                    Touches(b, Qt::Key_Down, 3);
                    b->verticalScrollBar()->setValue(900);
                    Touches(b, Qt::Key_PageDown, 2);
                }},
            {"Shift+Down, End",
                [](QPlainTextEdit* b) {
                    Touches(b, Qt::Key_Down, 3, Qt::ShiftModifier);
                    Touches(b, Qt::Key_End, 1, Qt::ShiftModifier);
                }},
            {"Up, Page Up",
                [](QPlainTextEdit* b) {
                    Touches(b, Qt::Key_Up, 30);
                    Touches(b, Qt::Key_PageUp, 1);
                }},
            {"Ctrl+Down, Ctrl+Up",
                [](QPlainTextEdit* b) {
                    Touches(b, Qt::Key_Down, 2, Qt::ControlModifier);
                    Touches(b, Qt::Key_Up, 1, Qt::ControlModifier | Qt::ShiftModifier);
                }},
            {"drag",
                [ligne](QPlainTextEdit* b) {
                    Glisser(b, {30, ligne * 3 + ligne / 2}, {400, ligne * 9 + ligne / 2});
                }},
            // The line the view's bottom edge cuts comes whole into view when
            // clicked, one line lower, as in any text box; not when a drag
            // ends on it.
            {"click on the line cut at the bottom",
                [](QPlainTextEdit* b) {
                    b->verticalScrollBar()->setValue(coupee);
                    QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, {150, b->viewport()->height() - 2});
                }},
            {"triple click on the line cut at the bottom",
                [](QPlainTextEdit* b) {
                    b->verticalScrollBar()->setValue(coupee);
                    const QPoint bas(150, b->viewport()->height() - 2);
                    QTest::mouseDClick(b->viewport(), Qt::LeftButton, {}, bas);
                    QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, bas);
                }},
            {"drag to the line cut at the bottom",
                [ligne](QPlainTextEdit* b) {
                    b->verticalScrollBar()->setValue(coupee);
                    Glisser(b, {60, ligne * 2 + ligne / 2}, {250, b->viewport()->height() - 2});
                }},
            {"double click",
                [ligne](QPlainTextEdit* b) {
                    QTest::mouseDClick(b->viewport(), Qt::LeftButton, {}, {120, ligne * 4 + ligne / 2});
                }},
            {"triple click",
                [ligne](QPlainTextEdit* b) {
                    TripleClic(b, {120, ligne * 5 + ligne / 2}, {120, ligne * 5 + ligne / 2});
                }},
            {"triple click dragged down",
                [ligne](QPlainTextEdit* b) {
                    TripleClic(b, {200, ligne * 6 + ligne / 2}, {50, ligne * 11 + ligne / 2});
                }},
            {"triple click dragged up",
                [ligne](QPlainTextEdit* b) {
                    TripleClic(b, {200, ligne * 12 + ligne / 2}, {300, ligne * 2 + ligne / 2});
                }},
            {"typing",
                [](QPlainTextEdit* b) {
                    Touches(b, Qt::Key_Right, 1);
                    QTest::keyClicks(b, QStringLiteral("note 1"));
                    Touches(b, Qt::Key_Return, 1);
                    Touches(b, Qt::Key_Backspace, 3);
                }},
            {"Ctrl+End", [](QPlainTextEdit* b) { Touches(b, Qt::Key_End, 1, Qt::ControlModifier); }},
            {"Ctrl+A", [](QPlainTextEdit* b) { b->selectAll(); }},
        };
        // Each box as it is seen with its window active, the cursor steady.
        QApplication::setCursorFlashTime(0);
        for (const Etape& etape : etapes) {
            const Vue vueBoite = Voir(boite, etape.faire);
            const Vue vueTemoin = Voir(temoin.boite, etape.faire);
            const QString ecart = Ecart(vueBoite, vueTemoin, boite->textCursor().hasSelection());
            QVERIFY2(ecart.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(etape.nom, ecart)));
            QVERIFY2(
                std::string_view(etape.nom).find("click on the line cut at the bottom") == std::string_view::npos ||
                    vueTemoin.valeur > coupee,
                qPrintable(QStringLiteral("%1: the view at %2, not lower").arg(etape.nom).arg(vueTemoin.valeur)));
            // The witness's thumb went where the mouse took it: half way down.
            QVERIFY2(std::string_view(etape.nom) != "thumb dragged with the mouse" ||
                    std::abs(vueTemoin.valeur - vueTemoin.maximum / 2) < vueTemoin.maximum / 10,
                qPrintable(QStringLiteral("the thumb was not dragged: at %1 of %2")
                               .arg(vueTemoin.valeur)
                               .arg(vueTemoin.maximum)));
        }
        // What the run reads back, line ends as CR LF.
        QCOMPARE(QString::fromStdString(fenetre.Champs().Lire(NomsChamps::TextResultats)),
            temoin.boite->toPlainText().remove(QChar(0x2060)).replace('\n', QStringLiteral("\r\n")));
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TestParagraphes tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "paragraphes_test.moc"
