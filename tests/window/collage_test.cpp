// A paste far larger than any table, into the results box, under a limit on
// the address space as a user's crowded machine would have: the box keeps
// what it is bound to, the other boxes keep their texts, and the program
// carries on. The whole test runs under the limit, in its own process.
#include "window/boite_resultats.h"
#include "window/form1.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sousAsan = true;
#elif defined(__has_feature)
constexpr bool sousAsan = __has_feature(address_sanitizer);
#else
constexpr bool sousAsan = false;
#endif

constexpr qsizetype borne = BoiteResultats::CaracteresMax;

// Rows as a user would have copied them from a run, 75 characters each.
QString Rangees(qsizetype caracteres)
{
    const QString rangee =
        QStringLiteral("00.00     600.00        .00        .00     600.00   99999.00    1122.78   \n");
    QString texte;
    texte.reserve(caracteres + rangee.size());
    while (texte.size() < caracteres) {
        texte += rangee;
    }
    texte.truncate(caracteres);
    return texte;
}

} // namespace

class TestCollage : public QObject {
    Q_OBJECT

private slots:
    void collageBorne()
    {
        // The widest table: seven cells of 44 characters and their spaces, 200 000 rows and the header.
        QCOMPARE(borne, 71 + 200'000 * (7 * (44 + 3) + 1));

        Form1 fenetre;
        fenetre.Signaler = [](const QString&, const QString&) {};
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QTest::mouseClick(fenetre.ButtonCalculer, Qt::LeftButton);
        fenetre.TextRl->setText(QStringLiteral("50"));
        QPlainTextEdit* boite = fenetre.TextResultats;

        // 100 MB of rows, over the whole table; the test keeps no copy, as another program would.
        QGuiApplication::clipboard()->setText(Rangees(100'000'000));
        boite->setFocus();
        QTest::keyClick(boite, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
        QGuiApplication::clipboard()->clear();
        QCOMPARE(boite->document()->characterCount() - 1, borne);
        QVERIFY(boite->toPlainText() == Rangees(borne));
        QCOMPARE(fenetre.TextRl->text(), QStringLiteral("50"));
        QCOMPARE(fenetre.TextF->text(), QStringLiteral("14.175"));
        QCOMPARE(fenetre.TextROS->text(), QStringLiteral("1.00"));

        // Copied out whole.
        QTest::keyClick(boite, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(boite, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text() == Rangees(borne));
        QGuiApplication::clipboard()->clear();

        // At the bound, nothing more goes in, and no half of a character.
        QTest::keyClick(boite, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(boite, Qt::Key_Backspace);
        QGuiApplication::clipboard()->setText(QStringLiteral("\U0001F600x"));
        QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(boite->document()->characterCount() - 1, borne - 1);
        QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
        QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(boite->document()->characterCount() - 1, borne);
        QVERIFY(boite->toPlainText().endsWith(QStringLiteral("1122.7a")));

        // The next run writes its table whole, as ever: RL 50 on Zc 600, so ROS 12.
        QTest::mouseClick(fenetre.ButtonCalculer, Qt::LeftButton);
        QCOMPARE(fenetre.TextROS->text(), QStringLiteral("12.00"));
        QCOMPARE(boite->blockCount(), 1 + 351 + 1);
    }
};

int main(int argc, char* argv[])
{
    if (sousAsan) {
        std::puts("AddressSanitizer's shadow memory cannot live under an address-space limit");
        return 77; // skipped
    }
    rlimit espace{};
    getrlimit(RLIMIT_AS, &espace);
    espace.rlim_cur = rlim_t{1500} << 20U; // 1.5 GiB, the program included
    if (setrlimit(RLIMIT_AS, &espace) != 0) {
        return 2;
    }
    QApplication application(argc, argv);
    TestCollage tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "collage_test.moc"
