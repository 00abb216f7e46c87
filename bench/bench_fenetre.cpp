// The window's figures, as a user feels them: start of the program to the
// first painted window, and a click on "Calculer" to the painted table, for
// the default table, for one at the row cap and for the widest table a run
// reaches; then a paste far beyond the results box's bound, and copying it
// out. Prints medians in ms.
#include "window/form1.h"

#include <QApplication>
#include <QClipboard>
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

// The process's peak resident memory so far, in MB.
double PicMemoire()
{
    std::ifstream statut("/proc/self/status");
    for (std::string ligne; std::getline(statut, ligne);) {
        if (ligne.starts_with("VmHWM:")) {
            return std::stod(ligne.substr(6)) / 1024.0;
        }
    }
    return 0.0;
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

// Keys into the results box, to the painted window.
double Touches(Form1& fenetre, Qt::Key touche)
{
    QElapsedTimer chrono;
    chrono.start();
    QTest::keyClick(fenetre.TextResultats, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(fenetre.TextResultats, touche, Qt::ControlModifier);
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

    // A matched load of 1e32 ohm on lengths up to 3e38 m, at 1e-30 MHz: every
    // row holds a length of 39 digits, resistances of 33, and 1.6e34 µH.
    const std::vector<std::pair<QLineEdit*, QString>> larges = {{fenetre.TextF, "1e-30"}, {fenetre.TextRl, "1e32"},
        {fenetre.TextZc, "1e32"}, {fenetre.TextK, "1"}, {fenetre.TextLmax, "3e38"}, {fenetre.TextPas, "1.5e35"}};
    for (const auto& [boite, texte] : larges) {
        boite->setText(texte);
    }
    std::vector<double> large;
    for (int i = 0; i < 3; ++i) {
        large.push_back(Clic(fenetre));
    }
    const qsizetype caracteresLarges = fenetre.TextResultats->document()->characterCount();

    // Pastes far beyond the box's bound, over the whole box, and copying out
    // what it kept: 100 MB of rows as copied from a run, cut at the bound's
    // lines, and 80 million characters in lines of 400, cut at its characters.
    fenetre.TextResultats->setFocus();
    struct Collage {
        QString texte;
        std::vector<double> collages;
        std::vector<double> copies;
        qsizetype gardes = 0;
    };
    std::vector<Collage> collages(2);
    const QString rangee =
        QStringLiteral("00.00     600.00        .00        .00     600.00   99999.00    1122.78   \n");
    const QString longue = QString(399, '7') + '\n';
    for (Collage& collage : collages) {
        const QString& ligne = &collage == collages.data() ? rangee : longue;
        const qsizetype taille = &collage == collages.data() ? 100'000'000 : 80'000'000;
        while (collage.texte.size() < taille) {
            collage.texte += ligne;
        }
        for (int i = 0; i < 3; ++i) {
            QGuiApplication::clipboard()->setText(collage.texte);
            collage.collages.push_back(Touches(fenetre, Qt::Key_V));
            QGuiApplication::clipboard()->clear();
            collage.copies.push_back(Touches(fenetre, Qt::Key_C));
            QGuiApplication::clipboard()->clear();
        }
        collage.gardes = fenetre.TextResultats->document()->characterCount() - 1;
        collage.texte.clear();
    }

    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("start to first painted window: %.1f ms (median of %zu)\n", Mediane(demarrages), demarrages.size());
    std::printf("click to painted table, 351 rows: %.1f ms (median of %zu)\n", Mediane(defaut), defaut.size());
    std::printf(
        "click to painted table, %lld rows: %.1f ms (median of %zu)\n", lignes, Mediane(plafond), plafond.size());
    std::printf("click to painted table, widest rows, %lld characters: %.1f ms (median of %zu)\n",
        static_cast<long long>(caracteresLarges - 1), Mediane(large), large.size());
    for (const Collage& collage : collages) {
        std::printf("paste of %s over the table, %lld characters kept: %.1f ms, copy of them: %.1f ms (medians of "
                    "%zu)\n",
            &collage == collages.data() ? "100 MB of rows" : "80 M characters in lines of 400",
            static_cast<long long>(collage.gardes), Mediane(collage.collages), Mediane(collage.copies),
            collage.collages.size());
    }
    std::printf("peak memory: %.0f MB\n", PicMemoire());
    return 0;
}
