#include "traduction_qt.h"

#include <QLibraryInfo>
#include <QTranslator>

void ChargerTraductionQt(QCoreApplication& application)
{
    // Where the system's Qt keeps it, beside the program as an installer puts
    // it, or in the program itself where a platform has no files of its own.
    auto* traduction = new QTranslator(&application);
    if (traduction->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        traduction->load(QStringLiteral("qtbase_fr"), QCoreApplication::applicationDirPath() + "/translations") ||
        traduction->load(QStringLiteral("qtbase_fr"), QStringLiteral(":/traductions"))) {
        QCoreApplication::installTranslator(traduction);
    } else {
        delete traduction;
    }
}
