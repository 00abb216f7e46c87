#include "traduction_qt.h"

#include <QLibraryInfo>
#include <QTranslator>

void ChargerTraductionQt(QCoreApplication& application)
{
    // Where the system's Qt keeps it, or beside the program, as an installer puts it.
    auto* traduction = new QTranslator(&application);
    if (traduction->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        traduction->load(QStringLiteral("qtbase_fr"), QCoreApplication::applicationDirPath() + "/translations")) {
        QCoreApplication::installTranslator(traduction);
    } else {
        delete traduction;
    }
}
