// The window's figures, as a user feels them: start of the program to the
// first painted window, and a click on "Calculer" to the painted table, for
// the default table, for one at the row cap (its stages, and beside it a bare
// QPlainTextEdit taking the same text, round by round), and beside the bare
// box for one whose rows all wrap and for the widest table a run reaches;
// moving through the row-cap table by pages, arrows, the wheel and the scroll
// bar, beside the bare box; then a paste far beyond the results box's bound,
// and copying it out; and the peak memory of row-cap tables, 1 and 20 clicks,
// in processes of their own. Prints medians in ms.
#include "calculation/table_champs.h"
#include "window/form1.h"
#include "window/tas.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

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

double Ecoule(const QElapsedTimer& chrono)
{
    return static_cast<double>(chrono.nsecsElapsed()) / 1e6;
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
    return Ecoule(chrono);
}

// Keys into the results box, to the painted window.
double Touches(Form1& fenetre, Qt::Key touche)
{
    QElapsedTimer chrono;
    chrono.start();
    QTest::keyClick(fenetre.TextResultats, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(fenetre.TextResultats, touche, Qt::ControlModifier);
    Peindre(fenetre);
    return Ecoule(chrono);
}

// The stages of a click, one by one as the click goes: the old table
// cleared, the run alone in memory, the box filled, the box painted.
struct Etapes {
    std::vector<double> effacer, calculer, remplir, peindre;
};

void MesurerEtapes(Form1& fenetre, Etapes& etapes)
{
    ChampsTexte& champs = fenetre.Champs();
    TableChamps seule;
    for (const std::string_view nom : {NomsChamps::TextF, NomsChamps::TextRl, NomsChamps::TextXl, NomsChamps::TextZc,
             NomsChamps::TextK, NomsChamps::TextLmax, NomsChamps::TextPas}) {
        seule.Remplacer(nom, champs.Lire(nom));
    }
    Calculateur calcul(seule);
    QElapsedTimer chrono;
    chrono.start();
    champs.Remplacer(NomsChamps::TextResultats, "Long\r\n");
    etapes.effacer.push_back(Ecoule(chrono));
    chrono.restart();
    calcul.Calculer();
    etapes.calculer.push_back(Ecoule(chrono));
    std::string texte = seule.Lire(NomsChamps::TextResultats);
    chrono.restart();
    champs.Remplacer(NomsChamps::TextResultats, std::move(texte));
    etapes.remplir.push_back(Ecoule(chrono));
    chrono.restart();
    Peindre(fenetre);
    etapes.peindre.push_back(Ecoule(chrono));
}

// The reference: Qt's own plain-text box, bare, as large as the results box
// and in its font, taking the table's text with the toolkit's line ends.
double Nu(QPlainTextEdit& nu, const QString& texte)
{
    nu.setPlainText(QStringLiteral("Long"));
    QElapsedTimer chrono;
    chrono.start();
    nu.setPlainText(texte);
    nu.repaint();
    QApplication::sync();
    return Ecoule(chrono);
}

// Moving through a table, to the painted box: 200 Page Down presses, 200 Down
// arrows, 200 wheel steps down, and the scroll bar's thumb dragged from top
// to bottom in 50 steps, 3 times, each from the top. The same for either box.
struct Parcours {
    std::vector<double> pages, fleches, molette, glisser;
};

void PeindreBoite(QPlainTextEdit& boite)
{
    boite.viewport()->repaint();
    QApplication::sync();
}

void Parcourir(QPlainTextEdit& boite, Parcours& parcours)
{
    QScrollBar& barre = *boite.verticalScrollBar();
    const auto depuisLeHaut = [&](auto&& pas, int fois, std::vector<double>& mesures) {
        boite.moveCursor(QTextCursor::Start);
        barre.setValue(0);
        PeindreBoite(boite);
        QElapsedTimer chrono;
        chrono.start();
        for (int i = 0; i < fois; ++i) {
            pas(i);
            PeindreBoite(boite);
        }
        mesures.push_back(Ecoule(chrono));
    };
    depuisLeHaut([&](int) { QTest::keyClick(&boite, Qt::Key_PageDown); }, 200, parcours.pages);
    depuisLeHaut([&](int) { QTest::keyClick(&boite, Qt::Key_Down); }, 200, parcours.fleches);
    depuisLeHaut(
        [&](int) {
            const QPointF centre = QRectF(boite.viewport()->rect()).center();
            QWheelEvent roue(centre, boite.viewport()->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
            QApplication::sendEvent(boite.viewport(), &roue);
        },
        200, parcours.molette);
    depuisLeHaut(
        [&](int i) {
            barre.setSliderDown(true);
            barre.setSliderPosition(barre.maximum() * (i % 50 + 1) / 50);
            barre.setSliderDown(false);
        },
        150, parcours.glisser);
}

// Clicks on "Calculer" beside the bare box taking the text they give, round
// by round.
struct CoteACote {
    std::vector<double> boite, nu, rapports;
};

CoteACote Comparer(Form1& fenetre, QPlainTextEdit& nu, int tours)
{
    Clic(fenetre);
    const QString texte =
        QString::fromStdString(fenetre.Champs().Lire(NomsChamps::TextResultats)).replace("\r\n", "\n");
    CoteACote mesures;
    for (int i = 0; i < tours; ++i) {
        mesures.boite.push_back(Clic(fenetre));
        mesures.nu.push_back(Nu(nu, texte));
        mesures.rapports.push_back(mesures.boite.back() / mesures.nu.back());
    }
    return mesures;
}

// The window shown, silent on a run's stop.
bool Montrer(Form1& fenetre)
{
    fenetre.Signaler = [](const QString&, const QString&) {};
    fenetre.show();
    return QTest::qWaitForWindowExposed(&fenetre);
}

// What this program prints when started again with one option.
QString Sortie(const char* programme, const QString& option)
{
    QProcess processus;
    processus.start(QString::fromLocal8Bit(programme), {option});
    processus.waitForFinished();
    return QString::fromLocal8Bit(processus.readAllStandardOutput()).trimmed();
}

// A process of its own, so that nothing before weighs on its peak: the
// window, a click that fills the row cap, 19 more, Page Down to the end, then
// Ctrl+A, Ctrl+C.
int Pic(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Form1 fenetre;
    if (!Montrer(fenetre)) {
        return 1;
    }
    Peindre(fenetre);
    const double avant = PicMemoire();
    fenetre.TextPas->setText(QStringLiteral("0.01"));
    Clic(fenetre);
    const double tableau = PicMemoire();
    std::vector<double> clics;
    for (int i = 1; i < 20; ++i) {
        clics.push_back(Clic(fenetre));
    }
    const double vingt = PicMemoire();
    // Page Down to the end, the box painted at each press.
    BoiteResultats& boite = *fenetre.TextResultats;
    boite.setFocus();
    QElapsedTimer chrono;
    chrono.start();
    int pages = 0;
    while (!boite.textCursor().atEnd() && pages < 100'000) {
        QTest::keyClick(&boite, Qt::Key_PageDown);
        PeindreBoite(boite);
        ++pages;
    }
    const double feuilleter = Ecoule(chrono);
    const double feuillete = PicMemoire();
    Touches(fenetre, Qt::Key_C);
    std::printf("%.0f %.0f %.0f %.0f %.1f %d %.0f %.0f\n", avant, tableau, vingt, PicMemoire(), Mediane(clics), pages,
        feuilleter, feuillete);
    return 0;
}

// One row-cap click after a first, in ms: the native side of the web
// benchmark, whose rounds interleave with the browser's.
int ClicPlafond(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Form1 fenetre;
    if (!Montrer(fenetre)) {
        return 1;
    }
    fenetre.TextPas->setText(QStringLiteral("0.0001"));
    Clic(fenetre);
    std::printf("%.1f\n", Clic(fenetre));
    return 0;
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
    RegleTas(); // as the program starts
    if (argc > 1 && std::string(argv[1]) == "--demarrage") {
        return Demarrage(argc, argv);
    }
    if (argc > 1 && std::string(argv[1]) == "--pic") {
        return Pic(argc, argv);
    }
    if (argc > 1 && std::string(argv[1]) == "--clic-plafond") {
        return ClicPlafond(argc, argv);
    }

    std::vector<double> demarrages;
    for (int i = 0; i < 7; ++i) {
        demarrages.push_back(Sortie(argv[0], QStringLiteral("--demarrage")).toDouble());
    }

    QApplication application(argc, argv);
    Form1 fenetre;
    if (!Montrer(fenetre)) {
        return 1;
    }

    std::vector<double> defaut;
    for (int i = 0; i < 21; ++i) {
        defaut.push_back(Clic(fenetre));
    }
    fenetre.TextPas->setText(QStringLiteral("0.01")); // 350 001 rows, cut at the cap
    const long long lignes = static_cast<long long>(fenetre.Calcul().LignesMax);
    Clic(fenetre);
    QPlainTextEdit nu;
    nu.setFont(fenetre.TextResultats->font());
    nu.resize(fenetre.TextResultats->size());
    nu.show();
    if (!QTest::qWaitForWindowExposed(&nu)) {
        return 1;
    }
    const QString texteNu =
        QString::fromStdString(fenetre.Champs().Lire(NomsChamps::TextResultats)).replace("\r\n", "\n");
    std::vector<double> plafond;
    std::vector<double> reference;
    std::vector<double> rapports;
    Etapes etapes;
    for (int i = 0; i < 15; ++i) {
        plafond.push_back(Clic(fenetre));
        reference.push_back(Nu(nu, texteNu));
        rapports.push_back(plafond.back() / reference.back());
        MesurerEtapes(fenetre, etapes);
    }
    Parcours parcours;
    Parcours parcoursNu;
    for (int i = 0; i < 11; ++i) {
        Parcourir(*fenetre.TextResultats, parcours);
        Parcourir(nu, parcoursNu);
    }

    // 200 000 rows that each wrap: a load of 1e6 ohm on 50, its Rp and Xp
    // wider than the box has room for.
    fenetre.TextRl->setText(QStringLiteral("1e6"));
    fenetre.TextZc->setText(QStringLiteral("50"));
    const CoteACote enrouleur = Comparer(fenetre, nu, 5);
    // Moving through it, the bare box holding the last round's text.
    Parcours parcoursEnroule;
    Parcours parcoursEnrouleNu;
    for (int i = 0; i < 7; ++i) {
        Parcourir(*fenetre.TextResultats, parcoursEnroule);
        Parcourir(nu, parcoursEnrouleNu);
    }

    // A matched load of 1e32 ohm on lengths up to 3e38 m, at 1e-30 MHz: every
    // row holds a length of 39 digits, resistances of 33, and 1.6e34 µH.
    const std::vector<std::pair<QLineEdit*, QString>> larges = {{fenetre.TextF, "1e-30"}, {fenetre.TextRl, "1e32"},
        {fenetre.TextZc, "1e32"}, {fenetre.TextK, "1"}, {fenetre.TextLmax, "3e38"}, {fenetre.TextPas, "1.5e35"}};
    for (const auto& [boite, texte] : larges) {
        boite->setText(texte);
    }
    const CoteACote large = Comparer(fenetre, nu, 3);
    const qsizetype caracteresLarges = fenetre.TextResultats->document()->characterCount();
    nu.close();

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
    std::printf("click to painted table, %lld rows: %.1f ms; a bare QPlainTextEdit taking the same text: %.1f ms; "
                "ratio %.3f (medians of %zu, side by side)\n",
        lignes, Mediane(plafond), Mediane(reference), Mediane(rapports), plafond.size());
    std::printf("  its stages: old table cleared %.1f ms, run %.1f ms, box filled %.1f ms, painted %.1f ms\n",
        Mediane(etapes.effacer), Mediane(etapes.calculer), Mediane(etapes.remplir), Mediane(etapes.peindre));
    // The ratio round by round: a pause of the machine falls on one round of
    // one box, not on the median of the ratios.
    const auto parcourir = [&](const char* quoi, const std::vector<double>& boite, const std::vector<double>& bare) {
        std::vector<double> rapportsTours;
        for (std::size_t i = 0; i < boite.size() && i < bare.size(); ++i) {
            rapportsTours.push_back(boite[i] / bare[i]);
        }
        std::printf("  %s: %.1f ms; the bare box: %.1f ms; ratio %.2f (medians of %zu, ratios round by round)\n", quoi,
            Mediane(boite), Mediane(bare), Mediane(rapportsTours), boite.size());
    };
    std::printf("moving through the %lld-row table, to the painted box:\n", lignes);
    parcourir("200 Page Down presses", parcours.pages, parcoursNu.pages);
    parcourir("200 Down arrows", parcours.fleches, parcoursNu.fleches);
    parcourir("200 wheel steps down", parcours.molette, parcoursNu.molette);
    parcourir("the scroll bar's thumb top to bottom in 50 steps, 3 times", parcours.glisser, parcoursNu.glisser);
    const auto comparer = [](const char* quoi, const CoteACote& mesures) {
        std::printf("click to painted table, %s: %.1f ms; the bare box taking the same text: %.1f ms; ratio %.3f "
                    "(medians of %zu, side by side)\n",
            quoi, Mediane(mesures.boite), Mediane(mesures.nu), Mediane(mesures.rapports), mesures.boite.size());
    };
    comparer("200000 rows that each wrap", enrouleur);
    std::printf("moving through it, to the painted box:\n");
    parcourir("200 Page Down presses", parcoursEnroule.pages, parcoursEnrouleNu.pages);
    parcourir("200 Down arrows", parcoursEnroule.fleches, parcoursEnrouleNu.fleches);
    parcourir("200 wheel steps down", parcoursEnroule.molette, parcoursEnrouleNu.molette);
    parcourir("the scroll bar's thumb top to bottom in 50 steps, 3 times", parcoursEnroule.glisser,
        parcoursEnrouleNu.glisser);
    comparer(("widest rows, " + std::to_string(caracteresLarges - 1) + " characters").c_str(), large);
    for (const Collage& collage : collages) {
        std::printf("paste of %s over the table, %lld characters kept: %.1f ms, copy of them: %.1f ms (medians of "
                    "%zu)\n",
            &collage == collages.data() ? "100 MB of rows" : "80 M characters in lines of 400",
            static_cast<long long>(collage.gardes), Mediane(collage.collages), Mediane(collage.copies),
            collage.collages.size());
    }
    std::printf("peak memory of this process: %.0f MB\n", PicMemoire());

    // Several processes: the heap's state differs from one to another.
    for (int processus = 0; processus < 3; ++processus) {
        const QStringList pics = Sortie(argv[0], QStringLiteral("--pic")).split(' ');
        if (pics.size() == 8) {
            std::printf("peak memory, a process of its own: %s MB with the window shown, %s MB after a %lld-row "
                        "click, %s MB after 20 (clicks 2 to 20: %s ms, median), %s MB after paging to the end (%s "
                        "Page Down presses, each painted: %s ms), %s MB after Ctrl+A, Ctrl+C\n",
                qPrintable(pics[0]), qPrintable(pics[1]), lignes, qPrintable(pics[2]), qPrintable(pics[4]),
                qPrintable(pics[7]), qPrintable(pics[5]), qPrintable(pics[6]), qPrintable(pics[3]));
        }
    }
    return 0;
}
