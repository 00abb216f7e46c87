#include "cadre_ecran.h"
#include "form1.h"
#include "polices.h"
#include "tas.h"
#include "traduction_qt.h"

#include <QApplication>
#include <QIcon>

#include <memory>

int main(int argc, char* argv[])
{
    RegleTas();
    QApplication application(argc, argv);
    ChargerTraductionQt(application);
    AjouterPolicesEmbarquees();
    // Ties the window to its launcher entry, for docks and task bars.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.ulvo.ImpedancesLigne"));
    QIcon icone;
    for (const int taille : {16, 24, 32, 48, 64, 128, 256}) {
        icone.addFile(QStringLiteral(":/icones/fr.ulvo.ImpedancesLigne-%1.png").arg(taille));
    }
    QApplication::setWindowIcon(icone);

    const std::unique_ptr<QWidget> fenetre = CadreEcran(std::make_unique<Form1>(), *QGuiApplication::primaryScreen());
    // At its own size, even where windows open full screen by default (a
    // browser page).
    fenetre->showNormal();
    return QApplication::exec();
}
