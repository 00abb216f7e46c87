#include "cadre_ecran.h"
#include "form1.h"
#include "polices.h"
#include "polices_partielles.h"
#include "tas.h"
#include "traduction_qt.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <memory>

int main(int argc, char* argv[])
{
    RegleTas();
    // Freed once the loop returns. In a browser page it never does: it
    // leaves main by an exception that hands the page back to the browser,
    // and owners on this stack would free the window under it.
    auto* application = new QApplication(argc, argv);
    ChargerTraductionQt(*application);
    AjouterPolicesEmbarquees();
    CompleterPolicesPartielles();
    // Ties the window to its launcher entry, for docks and task bars.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.ulvo.ImpedancesLigne"));
    QIcon icone;
    const QDir icones(QStringLiteral(":/icones"));
    for (const QString& fichier : icones.entryList(QDir::Files)) {
        icone.addFile(icones.filePath(fichier));
    }
    QApplication::setWindowIcon(icone);

    QWidget* fenetre = CadreEcran(std::make_unique<Form1>(), *QGuiApplication::primaryScreen()).release();
    // At its own size, even where windows open full screen by default (a
    // browser page).
    fenetre->showNormal();
    const int code = QApplication::exec();
    delete fenetre;
    delete application;
    return code;
}
