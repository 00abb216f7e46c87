// The results box holds its rows 25 to a paragraph. Beside it, a witness
// that shares none of its code: a bare QPlainTextEdit, set up as the window
// sets up its box, holding the same text one paragraph per row, as any text
// box would. Both must look and behave the same, step by step, under the
// wheel, the scroll bar, the keys, the mouse and typing, and copy the same
// text.
#include "window/form1.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace {

void Molette(QPlainTextEdit* boite, int crans)
{
    QWidget* vue = boite->viewport();
    const QPointF centre(vue->width() / 2.0, vue->height() / 2.0);
    QWheelEvent molette(centre, vue->mapToGlobal(centre), QPoint(), QPoint(0, -120 * crans), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vue, &molette);
}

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

// The same picture, or the same one pixel lower. The toolkit places the top
// line of a view from the bottom of the line before, as a font draws it
// (16.98 pixels here), and the next one a whole line (17) lower: with a
// paragraph's second line or later on top, its text is 1/64 of a pixel
// lower than with a paragraph's first, which can round to one pixel. It is
// so for a wrapped row's second line in any text box.
bool MemeImage(const QImage& image, const QImage& attendue)
{
    if (image == attendue) {
        return true;
    }
    const int l = image.width();
    const int h = image.height();
    return image.size() == attendue.size() &&
        (image.copy(0, 1, l, h - 1) == attendue.copy(0, 0, l, h - 1) ||
            image.copy(0, 0, l, h - 1) == attendue.copy(0, 1, l, h - 1));
}

Copie Copier(QPlainTextEdit* boite)
{
    if (!boite->textCursor().hasSelection()) {
        return {};
    }
    boite->copy();
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    return donnees == nullptr ? Copie{QStringLiteral("nothing"), {}} : Copie{donnees->text(), donnees->html()};
}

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

        QWidget fenetreTemoin;
        fenetreTemoin.resize(fenetre.size());
        auto* temoin = new QPlainTextEdit(&fenetreTemoin);
        temoin->setGeometry(boite->geometry());
        temoin->setFont(boite->font());
        temoin->setVerticalScrollBarPolicy(boite->verticalScrollBarPolicy());
        temoin->setHorizontalScrollBarPolicy(boite->horizontalScrollBarPolicy());
        temoin->setLineWrapMode(boite->lineWrapMode());
        temoin->setWordWrapMode(boite->wordWrapMode());
        temoin->setTabChangesFocus(boite->tabChangesFocus());
        fenetreTemoin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetreTemoin));

        QTest::mouseClick(fenetre.ButtonCalculer, Qt::LeftButton);
        const int lignes = 1 + static_cast<int>(fenetre.Calcul().Arret().Lignes) + 1; // and the empty last
        QVERIFY2(boite->blockCount() < lignes / 10, "the rows are not grouped");
        // Wrapped: more lines on screen than rows.
        QCOMPARE(boite->document()->lineCount() > lignes, repliees);
        // The same characters, joiners included, one paragraph per line.
        QString parLigne = boite->document()->toRawText();
        parLigne.replace(QChar::LineSeparator, '\n').replace(QChar::ParagraphSeparator, '\n');
        temoin->setPlainText(parLigne);
        QCOMPARE(temoin->blockCount(), lignes);
        // The witness laid out whole: until it lays a row out, a box with a
        // paragraph per row counts it as one line, wrapped or not; the results
        // box counts each row's lines from the start.
        for (QTextBlock rangee = temoin->document()->begin(); rangee.isValid(); rangee = rangee.next()) {
            static_cast<void>(temoin->document()->documentLayout()->blockBoundingRect(rangee));
        }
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
        const auto vue = [](QPlainTextEdit* b, const Etape& etape) {
            b->window()->activateWindow();
            if (!QTest::qWaitForWindowActive(b->window())) {
                return Vue{};
            }
            b->setFocus();
            etape.faire(b);
            QApplication::processEvents();
            return Vue{b->textCursor().anchor(), b->textCursor().position(), b->verticalScrollBar()->value(),
                b->verticalScrollBar()->maximum(), b->viewport()->grab().toImage(),
                b->verticalScrollBar()->grab().toImage(), Copier(b)};
        };
        for (const Etape& etape : etapes) {
            const Vue vueBoite = vue(boite, etape);
            const Vue vueTemoin = vue(temoin, etape);
            QVERIFY2(!vueTemoin.image.isNull(), "the witness's window could not be made active");
            QVERIFY2(vueBoite.ancre == vueTemoin.ancre && vueBoite.position == vueTemoin.position,
                qPrintable(QStringLiteral("%1: cursor %2-%3, not %4-%5")
                               .arg(etape.nom)
                               .arg(vueBoite.ancre)
                               .arg(vueBoite.position)
                               .arg(vueTemoin.ancre)
                               .arg(vueTemoin.position)));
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
            QVERIFY2(vueBoite.valeur == vueTemoin.valeur && vueBoite.maximum == vueTemoin.maximum,
                qPrintable(QStringLiteral("%1: scroll bar %2 of %3, not %4 of %5")
                               .arg(etape.nom)
                               .arg(vueBoite.valeur)
                               .arg(vueBoite.maximum)
                               .arg(vueTemoin.valeur)
                               .arg(vueTemoin.maximum)));
            // A selection's highlight goes a few pixels past a paragraph's end,
            // not past a line separator's: its text and place are compared.
            QVERIFY2(boite->textCursor().hasSelection() || MemeImage(vueBoite.image, vueTemoin.image), etape.nom);
            QVERIFY2(vueBoite.barre == vueTemoin.barre, etape.nom);
            // The witness took the joiners as text of its own: the run's has
            // none. A bare box copies no table for a spreadsheet: that is the
            // model's to check (vues_test).
            QVERIFY2(vueBoite.copie.texte == QString(vueTemoin.copie.texte).remove(QChar(0x2060)), etape.nom);
        }
        // What the run reads back, line ends as CR LF.
        QCOMPARE(QString::fromStdString(fenetre.Champs().Lire(NomsChamps::TextResultats)),
            temoin->toPlainText().remove(QChar(0x2060)).replace('\n', QStringLiteral("\r\n")));
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TestParagraphes tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "paragraphes_test.moc"
