// A paste far larger than any table, into the results box, under a limit on
// the address space as a user's crowded machine would have: the box keeps
// what it is bound to, the other boxes keep their texts, and the program
// carries on. The whole test runs under the limit, in its own process.
#include "tests/sous_asan.h"
#include "window/form1.h"
#include "window/resultats/boite_resultats.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>

namespace {

// Lines of the given text, each ended by LF, up to the given characters.
QString Lignes(const QString& ligne, qsizetype caracteres)
{
    QString texte;
    texte.reserve(caracteres + ligne.size() + 1);
    while (texte.size() < caracteres) {
        texte += ligne + '\n';
    }
    texte.truncate(caracteres);
    return texte;
}

// Whether a text is that many characters of lines of one character, each
// ended by LF: checked in place, for a copy that the memory limit leaves no
// room to write out again.
bool SontDesLignes(const QString& texte, QChar c, qsizetype largeur, qsizetype caracteres)
{
    if (texte.size() != caracteres) {
        return false;
    }
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (texte[i] != (i % (largeur + 1) == largeur ? QChar('\n') : c)) {
            return false;
        }
    }
    return true;
}

// A row as copied from a run, 75 characters with its LF.
const QString rangee = QStringLiteral("00.00     600.00        .00        .00     600.00   99999.00    1122.78   ");

} // namespace

class TestCollage : public QObject {
    Q_OBJECT

private slots:
    void collageBorne()
    {
        // As many lines as the widest table: the header, 200 000 rows and the
        // empty line after the last; and as many characters, seven cells of 44
        // and their spaces in each row.
        QCOMPARE(BoiteResultats::LignesMax, 200'002);
        QCOMPARE(BoiteResultats::CaracteresMax, 66'000'071); // 71 + 200 000 × (7 × (44 + 3) + 1)

        Form1 fenetre;
        fenetre.Signaler = [](const QString&, const QString&) {};
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QTest::mouseClick(fenetre.ButtonCalculer, Qt::LeftButton);
        fenetre.TextRl->setText(QStringLiteral("50"));
        QPlainTextEdit* boite = fenetre.TextResultats;
        boite->setFocus();
        const auto coller = [boite](QString texte) {
            QGuiApplication::clipboard()->setText(std::move(texte)); // the test keeps no copy, as another program
            QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
            QGuiApplication::clipboard()->clear();
        };
        const auto caracteres = [boite] { return boite->document()->characterCount() - 1; };

        // 100 MB of rows over the whole table keep 200 002 lines, the last without its LF.
        QTest::keyClick(boite, Qt::Key_A, Qt::ControlModifier);
        coller(Lignes(rangee, 100'000'000));
        QCOMPARE(boite->blockCount(), 200'002);
        QCOMPARE(caracteres(), 200'001 * 75 + 74);
        QVERIFY(boite->toPlainText() == Lignes(rangee, 200'001 * 75 + 74));
        QTest::keyClick(boite, Qt::Key_End, Qt::ControlModifier);
        coller(QStringLiteral("a\nb"));
        QCOMPARE(boite->blockCount(), 200'002);
        QVERIFY(boite->toPlainText().endsWith(QStringLiteral("1122.78   a")));

        // 80 million characters in lines of 400 keep the bound's characters.
        QTest::keyClick(boite, Qt::Key_A, Qt::ControlModifier);
        coller(Lignes(QString(399, '7'), 80'000'000));
        QCOMPARE(caracteres(), BoiteResultats::CaracteresMax);
        QCOMPARE(fenetre.TextRl->text(), QStringLiteral("50"));
        QCOMPARE(fenetre.TextF->text(), QStringLiteral("14.175"));
        QCOMPARE(fenetre.TextROS->text(), QStringLiteral("1.00"));

        // Copied out whole: what the box holds, as pasted.
        QTest::keyClick(boite, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(boite, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(SontDesLignes(QGuiApplication::clipboard()->text(), '7', 399, BoiteResultats::CaracteresMax));
        QGuiApplication::clipboard()->clear();

        // At the bound, nothing more goes in, and no half of a character.
        QTest::keyClick(boite, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(boite, Qt::Key_Backspace);
        coller(QStringLiteral("\U0001F600x"));
        QCOMPARE(caracteres(), BoiteResultats::CaracteresMax - 1);
        coller(QStringLiteral("ab"));
        QCOMPARE(caracteres(), BoiteResultats::CaracteresMax);
        QVERIFY(boite->toPlainText().endsWith(QStringLiteral("77a")));

        // The next run writes its table whole, as ever: RL 50 on Zc 600, so ROS 12.
        QTest::mouseClick(fenetre.ButtonCalculer, Qt::LeftButton);
        QCOMPARE(fenetre.TextROS->text(), QStringLiteral("12.00"));
        QCOMPARE(boite->toPlainText().count('\n') + 1, 1 + 351 + 1);

        // A table at the row cap holds its rows 25 to a paragraph: a
        // paste after it counts them as lines all the same, and keeps none.
        fenetre.TextRl->setText(QStringLiteral("600"));
        fenetre.TextPas->setText(QStringLiteral("0.01"));
        QTest::mouseClick(fenetre.ButtonCalculer, Qt::LeftButton);
        QVERIFY(boite->blockCount() < 10'000);
        QTest::keyClick(boite, Qt::Key_End, Qt::ControlModifier);
        coller(Lignes(rangee, 1'000'000));
        QCOMPARE(boite->toPlainText().count('\n') + 1, 200'002);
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
