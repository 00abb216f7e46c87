// The window under a finger, as on a touch screen (the Raspberry Pi's panel,
// a Windows tablet, a phone's page): a swipe scrolls the results and glides
// on, a tap places the caret or presses a button, a double tap selects a
// number; on a screen smaller than the window, a swipe anywhere scrolls the
// frame. The mouse still selects as it did.
#include "window/cadre_ecran.h"
#include "window/form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointingDevice>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <functional>
#include <memory>

namespace {

// A finger from one point to another in steps of about 16 ms, as a touch
// screen reports it, lifted at once at the end (a flick).
void Glisser(QWidget* cible, QPointingDevice* doigt, QPoint depart, QPoint arrivee)
{
    constexpr int pas = 12;
    QTest::touchEvent(cible, doigt).press(0, depart, cible);
    for (int i = 1; i <= pas; ++i) {
        QTest::qWait(16);
        QTest::touchEvent(cible, doigt).move(0, depart + (arrivee - depart) * i / pas, cible);
    }
    QTest::touchEvent(cible, doigt).release(0, arrivee, cible);
}

// Whether the condition comes true within so many milliseconds, events
// handled meanwhile. Qt 6.8's QTRY_ macros narrow their timeout, an error
// under the Windows build's warnings.
bool Attendre(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer temps;
    temps.start();
    while (!condition()) {
        if (temps.hasExpired(ms)) {
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

void Toucher(QWidget* cible, QPointingDevice* doigt, QPoint point)
{
    QTest::touchEvent(cible, doigt).press(0, point, cible);
    QTest::qWait(40);
    QTest::touchEvent(cible, doigt).release(0, point, cible);
}

} // namespace

class TestDoigt : public QObject {
    Q_OBJECT

private:
    // Ours to delete: the toolkit only lists it.
    std::unique_ptr<QPointingDevice> appareil;
    QPointingDevice* doigt = nullptr;
    std::unique_ptr<QWidget> fenetre;
    Form1* form = nullptr;

    QWidget* Vue() const { return form->TextResultats->viewport(); }
    int Defilement() const { return form->TextResultats->verticalScrollBar()->value(); }

private slots:
    void initTestCase()
    {
        appareil.reset(QTest::createTouchDevice());
        doigt = appareil.get();
    }

    void cleanupTestCase() { appareil.reset(); }

    void init()
    {
        auto nouvelle = std::make_unique<Form1>();
        form = nouvelle.get();
        fenetre = CadreEcran(std::move(nouvelle), *QGuiApplication::primaryScreen());
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        QTest::mouseClick(form->ButtonCalculer, Qt::LeftButton);
        // The default line: the header, 351 rows and an empty last line.
        QCOMPARE(form->TextResultats->blockCount(), 353);
    }

    void cleanup() { fenetre.reset(); }

    // A swipe up of 250 px moves the table up, selects nothing, and the
    // view glides on once the finger is lifted.
    void balayerDefileSansSelectionner()
    {
        QCOMPARE(Defilement(), 0);
        Glisser(Vue(), doigt, {300, 400}, {300, 150});
        const int aLever = Defilement();
        QVERIFY2(aLever > 0, qPrintable(QString::number(aLever)));
        QVERIFY(Attendre([&] { return Defilement() > aLever; }, 1000));
        QVERIFY(!form->TextResultats->textCursor().hasSelection());
        // It comes to rest, further on than where the finger left it.
        int avant = -1;
        QVERIFY(Attendre(
            [&] {
                const int maintenant = Defilement();
                const bool arrete = maintenant == avant;
                avant = maintenant;
                QTest::qWait(100);
                return arrete;
            },
            5000));
        QVERIFY(Defilement() > aLever);
        // A swipe down brings the table back to its start, and no further.
        Glisser(Vue(), doigt, {300, 100}, {300, 500});
        Glisser(Vue(), doigt, {300, 100}, {300, 500});
        QVERIFY(Attendre([&] { return Defilement() == 0; }, 5000));
        QCOMPARE(Defilement(), 0);
    }

    // A tap puts the caret where the finger touched, and scrolls nothing.
    void toucherPlaceLeCurseur()
    {
        BoiteResultats& boite = *form->TextResultats;
        // The fourth line's first character: a row of the table, "00.20".
        const QRect ligne = boite.cursorRect(QTextCursor(boite.document()->findBlockByNumber(3)));
        const QPoint point(ligne.left() + 2, ligne.center().y());
        Toucher(Vue(), doigt, point);
        QVERIFY(Attendre([&] { return boite.textCursor().blockNumber() == 3; }, 1000));
        QCOMPARE(boite.textCursor().blockNumber(), 3);
        QCOMPARE(boite.textCursor().positionInBlock(), 0);
        QVERIFY(boite.hasFocus());
        QCOMPARE(Defilement(), 0);
    }

    // A double tap selects the number under the finger, as a double click.
    void doubleToucherSelectionneUnNombre()
    {
        BoiteResultats& boite = *form->TextResultats;
        const QRect ligne = boite.cursorRect(QTextCursor(boite.document()->findBlockByNumber(3)));
        const QPoint point(ligne.left() + 6, ligne.center().y());
        Toucher(Vue(), doigt, point);
        QTest::qWait(60);
        Toucher(Vue(), doigt, point);
        QVERIFY(Attendre([&] { return boite.textCursor().hasSelection(); }, 1000));
        // The row's length, 00.20 m: a word ends at the decimal mark, as
        // for the mouse's double click.
        QCOMPARE(boite.textCursor().selectedText(), QStringLiteral("00"));
    }

    // A finger held still on a number selects it too; lifted, it leaves
    // the selection as it is.
    void appuiLongSelectionne()
    {
        BoiteResultats& boite = *form->TextResultats;
        const QRect ligne = boite.cursorRect(QTextCursor(boite.document()->findBlockByNumber(3)));
        const QPoint point(ligne.left() + 6, ligne.center().y());
        QTest::touchEvent(Vue(), doigt).press(0, point, Vue());
        QVERIFY(Attendre([&] { return boite.textCursor().hasSelection(); }, 1500));
        QTest::touchEvent(Vue(), doigt).release(0, point, Vue());
        QTest::qWait(50);
        QCOMPARE(boite.textCursor().selectedText(), QStringLiteral("00"));
    }

    // A tap on a box gives it the focus, which a phone's on-screen keyboard
    // types into, with the caret where the finger was: after "6" of "600".
    void toucherUneBoite()
    {
        QLineEdit& rl = *form->TextRl;
        QVERIFY(!rl.hasFocus());
        const int x = rl.fontMetrics().horizontalAdvance(QStringLiteral("6")) + rl.textMargins().left() + 3;
        Toucher(&rl, doigt, {x, rl.height() / 2});
        QVERIFY(Attendre([&] { return rl.hasFocus(); }, 1000));
        QCOMPARE(rl.cursorPosition(), 1);
    }

    // A tap on "Calculer" runs: the table written anew, from an empty box.
    void toucherUnBouton()
    {
        form->TextResultats->clear();
        Toucher(form->ButtonCalculer, doigt, form->ButtonCalculer->rect().center());
        QVERIFY(Attendre([&] { return form->TextResultats->blockCount() == 353; }, 1000));
        QCOMPARE(form->TextResultats->blockCount(), 353);
    }

    // The mouse drags a selection as before: nothing scrolls under it.
    void laSourisSelectionneToujours()
    {
        BoiteResultats& boite = *form->TextResultats;
        QTest::mousePress(Vue(), Qt::LeftButton, {}, {300, 400});
        QTest::mouseMove(Vue(), {300, 300});
        QTest::mouseMove(Vue(), {300, 150});
        QTest::mouseRelease(Vue(), Qt::LeftButton, {}, {300, 150});
        QVERIFY(boite.textCursor().hasSelection());
        QCOMPARE(Defilement(), 0);
    }

    // On a screen smaller than the window (Qt's offscreen screen is 800 ×
    // 600), a swipe on the window's background scrolls its frame.
    void balayerLeCadre()
    {
        auto* cadre = qobject_cast<QScrollArea*>(fenetre.get());
        if (cadre == nullptr) {
            QSKIP("this screen holds the whole window: no frame");
        }
        QScrollBar& horizontale = *cadre->horizontalScrollBar();
        QScrollBar& verticale = *cadre->verticalScrollBar();
        QVERIFY(horizontale.maximum() > 0);
        horizontale.setValue(0);
        verticale.setValue(0);
        // Left of the boxes: the window's own background.
        QWidget* fond = cadre->viewport();
        const QPoint depart = form->mapTo(fond, QPoint(10, 320));
        QCOMPARE(fond->childAt(depart), form);
        Glisser(fond, doigt, depart, depart + QPoint(-150, -100));
        QVERIFY(Attendre([&] { return horizontale.value() > 0; }, 1000));
        QVERIFY(verticale.maximum() == 0 || verticale.value() > 0);
    }

    // A tap on the results' right part, the frame scrolled to its end,
    // puts the caret there and leaves the frame as it is: bringing the
    // newly focused box into view would take the table from under the
    // finger.
    void toucherSousLeCadre()
    {
        auto* cadre = qobject_cast<QScrollArea*>(fenetre.get());
        if (cadre == nullptr) {
            QSKIP("this screen holds the whole window: no frame");
        }
        // As narrow as a phone: the results wider than the view.
        cadre->resize(390, cadre->height());
        QTest::qWait(50);
        QScrollBar& horizontale = *cadre->horizontalScrollBar();
        horizontale.setValue(horizontale.maximum());
        QTest::qWait(50);
        BoiteResultats& boite = *form->TextResultats;
        // Row 3's last character, "00.20 … 99999.00  1134.59": its right end.
        const QTextBlock rangee = boite.document()->findBlockByNumber(3);
        QTextCursor fin(rangee);
        fin.movePosition(QTextCursor::EndOfBlock);
        const QRect place = boite.cursorRect(fin);
        const QPoint point(place.left() - 4, place.center().y());
        Toucher(Vue(), doigt, point);
        QVERIFY(Attendre([&] { return boite.hasFocus(); }, 1000));
        QCOMPARE(horizontale.value(), horizontale.maximum());
        QCOMPARE(boite.textCursor().blockNumber(), 3);
        QVERIFY2(boite.textCursor().positionInBlock() >= rangee.length() - 3,
            qPrintable(QString::number(boite.textCursor().positionInBlock())));
    }
};

QTEST_MAIN(TestDoigt)
#include "doigt_test.moc"
