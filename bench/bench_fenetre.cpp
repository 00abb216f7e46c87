// The window's figures, as a user feels them: start of the program to the
// first painted window, and a click on "Calculer" to the painted table, for
// the default table and for one at the row cap. Prints medians in ms.
#include "window/form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Milliseconds since this process was started by the kernel.
double DepuisLeLancement()
{
    std::ifstream stat("/proc/self/stat");
    std::string champ;
    for (int i = 1; i <= 22 && stat >> champ; ++i) { }
    const double lancement = std::stod(champ) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec maintenant{};
    clock_gettime(CLOCK_BOOTTIME, &maintenant);
    return (static_cast<double>(maintenant.tv_sec) + static_cast<double>(maintenant.tv_nsec) * 1e-9 - lancement) * 1e3;
}

double Mediane(std::vector<double> mesures)
{
    std::sort(mesures.begin(), mesures.end());
    return mesures[mesures.size() / 2];
}

// Paints the whole window now, and waits until the display server has it.
void Peindre(Form1& fenetre)
{
    fenetre.repaint();
    QApplication::sync();
}

double Clic(Form1& fenetre)
{
    QElapsedTimer chrono;
    chrono.start();
    QTest::mouseClick(fenetre.ButtonCalculer, Qt::LeftButton);
    Peindre(fenetre);
    return static_cast<double>(chrono.nsecsElapsed()) / 1e6;
}

int Demarrage(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Form1 fenetre;
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre)) {
        return 1;
    }
    Peindre(fenetre);
    std::printf("%.1f\n", DepuisLeLancement());
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::string(argv[1]) == "--demarrage") {
        return Demarrage(argc, argv);
    }

    std::vector<double> demarrages;
    for (int i = 0; i < 7; ++i) {
        QProcess processus;
        processus.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--demarrage")});
        processus.waitForFinished();
        demarrages.push_back(processus.readAllStandardOutput().trimmed().toDouble());
    }

    QApplication application(argc, argv);
    Form1 fenetre;
    fenetre.Signaler = [](const QString&, const QString&) {};
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre)) {
        return 1;
    }

    std::vector<double> defaut;
    for (int i = 0; i < 21; ++i) {
        defaut.push_back(Clic(fenetre));
    }
    fenetre.TextPas->setText(QStringLiteral("0.01")); // 350 001 rows, cut at the cap
    std::vector<double> plafond;
    for (int i = 0; i < 5; ++i) {
        plafond.push_back(Clic(fenetre));
    }
    const long long lignes = fenetre.TextResultats->blockCount() - 2;

    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("start to first painted window: %.1f ms (median of %zu)\n", Mediane(demarrages), demarrages.size());
    std::printf("click to painted table, 351 rows: %.1f ms (median of %zu)\n", Mediane(defaut), defaut.size());
    std::printf(
        "click to painted table, %lld rows: %.1f ms (median of %zu)\n", lignes, Mediane(plafond), plafond.size());
    return 0;
}
