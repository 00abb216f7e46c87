#include "coupures.h"

#include <QTextBoundaryFinder>

#include <vector>

QString SansCoupureDansLesNombres(const QString& texte)
{
    // The places where Unicode would break a line but no space precedes.
    std::vector<qsizetype> joindre;
    QTextBoundaryFinder chercheur(QTextBoundaryFinder::Line, texte);
    for (qsizetype p = chercheur.toNextBoundary(); p > 0 && p < texte.size(); p = chercheur.toNextBoundary()) {
        const QChar avant = texte[p - 1];
        if (avant != ' ' && avant != '\n' && avant != '\r' && avant != jointure) {
            joindre.push_back(p);
        }
    }
    if (joindre.empty()) {
        return texte;
    }
    QString joint;
    joint.reserve(texte.size() + static_cast<qsizetype>(joindre.size()));
    qsizetype debut = 0;
    for (const qsizetype p : joindre) {
        joint.append(QStringView(texte).mid(debut, p - debut));
        joint.append(jointure);
        debut = p;
    }
    joint.append(QStringView(texte).mid(debut));
    return joint;
}

QString SansJointures(QString texte)
{
    texte.remove(jointure);
    return texte;
}
