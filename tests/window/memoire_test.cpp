// The program's memory over long use, held to a bound: many runs of the
// row-cap table, paging through all of it, and many selections and copies of
// it. Each sequence runs in a process of its own (the test's argument), which
// fails when its peak resident memory passes the bound. The bounds stand a
// quarter above what these sequences take today (BUILDING.md, Performance).
// Usage: memoire_test executions|pagination|copies
#include "tests/sous_asan.h"
#include "window/form1.h"
#include "window/tas.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

// The process's peak resident memory, in MiB, from the kernel's count.
double PicMio()
{
    std::ifstream etat("/proc/self/status");
    std::string mot;
    while (etat >> mot) {
        if (mot == "VmHWM:") {
            double kio = 0;
            etat >> kio;
            return kio / 1024.0;
        }
    }
    return -1.0;
}

// RL 50 by 0.01 cm: 350 000 lengths, stopped at the 200 000-row cap.
void TableauPlafond(Form1& fenetre)
{
    fenetre.TextRl->setText(QStringLiteral("50"));
    fenetre.TextPas->setText(QStringLiteral("0.01"));
    QTest::mouseClick(fenetre.ButtonCalculer, Qt::LeftButton);
    QApplication::processEvents();
}

// A sequence, and whether it went through as meant.
struct Sequence {
    double borneMio;
    std::function<bool(Form1&)> faire;
};

const std::map<std::string, Sequence> sequences = {
    {"executions",
        {96.0,
            [](Form1& fenetre) {
                for (int i = 0; i < 20; ++i) {
                    TableauPlafond(fenetre);
                }
                return true;
            }}},
    // Every page, painted, down and back up.
    {"pagination",
        {100.0,
            [](Form1& fenetre) {
                TableauPlafond(fenetre);
                QPlainTextEdit* boite = fenetre.TextResultats;
                boite->setFocus();
                for (const Qt::Key touche : {Qt::Key_PageDown, Qt::Key_PageUp}) {
                    const int bout = touche == Qt::Key_PageDown ? boite->verticalScrollBar()->maximum() : 0;
                    for (int page = 0; page < 10'000 && boite->verticalScrollBar()->value() != bout; ++page) {
                        QTest::keyClick(boite, touche);
                        QApplication::processEvents();
                    }
                    if (boite->verticalScrollBar()->value() != bout) {
                        return false;
                    }
                }
                return true;
            }}},
    {"copies",
        {150.0,
            [](Form1& fenetre) {
                TableauPlafond(fenetre);
                QPlainTextEdit* boite = fenetre.TextResultats;
                for (int i = 0; i < 10; ++i) {
                    const QMimeData* avant = QGuiApplication::clipboard()->mimeData();
                    boite->setFocus();
                    QTest::keyClick(boite, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(boite, Qt::Key_C, Qt::ControlModifier);
                    QApplication::processEvents();
                    // The header, the 200 000 rows and the empty line after.
                    if (QGuiApplication::clipboard()->mimeData() == avant ||
                        QGuiApplication::clipboard()->text().count('\n') != 200'001) {
                        return false;
                    }
                    QTest::keyClick(boite, Qt::Key_Home, Qt::ControlModifier);
                    QApplication::processEvents();
                }
                return true;
            }}},
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2 || !sequences.contains(argv[1])) {
        std::fputs("usage: memoire_test executions|pagination|copies\n", stderr);
        return 2;
    }
    if (sousAsan) {
        std::puts("skipped: AddressSanitizer's shadow memory is no measure of the program's");
        return 77;
    }
    RegleTas();
    QApplication application(argc, argv);
    const Sequence& sequence = sequences.at(argv[1]);
    Form1 fenetre;
    fenetre.Signaler = [](const QString&, const QString&) {};
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre)) {
        std::puts("FAILED: the window was not shown");
        return 1;
    }
    const bool faite = sequence.faire(fenetre);
    const bool plafond = fenetre.Calcul().Arret().Lignes == Calculateur::LignesMaxParDefaut;
    const double pic = PicMio();
    std::printf("%s: peak %.1f MiB, bound %.0f MiB\n", argv[1], pic, sequence.borneMio);
    if (!plafond || !faite) {
        std::puts(plafond ? "FAILED: the sequence did not go through" : "FAILED: not the row-cap table");
        return 1;
    }
    if (pic < 0 || pic > sequence.borneMio) {
        std::puts("FAILED: past the bound");
        return 1;
    }
    return 0;
}
