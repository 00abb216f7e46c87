#include "polices.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>

#include <cmath>

namespace {

// Fixed-pitch, and drawn at the size asked: a face of bitmaps in a few sizes
// (Wine's own Courier, which it gives for "Courier New") is not.
bool Convient(const QFont& police)
{
    const QFontInfo info(police);
    return info.fixedPitch() && std::abs(info.pointSizeF() - police.pointSizeF()) < 0.5;
}

bool TientDansSaBoite(const QFont& police, const QLabel& etiquette)
{
    const QFontMetricsF mesures(police);
    const QRectF boite(QPointF(0, 0), QSizeF(etiquette.size()));
    // Every word must fit the width; wrapped, the whole must fit the height.
    for (const QString& mot : etiquette.text().split(' ', Qt::SkipEmptyParts)) {
        if (mesures.horizontalAdvance(mot) > boite.width()) {
            return false;
        }
    }
    const QRectF occupe = mesures.boundingRect(boite, Qt::TextWordWrap | Qt::AlignLeft, etiquette.text());
    return occupe.height() <= boite.height();
}

} // namespace

void AjouterPolicesEmbarquees()
{
    const QDir polices(QStringLiteral(":/polices"));
    for (const QString& fichier : polices.entryList(QDir::Files)) {
        QFontDatabase::addApplicationFont(polices.filePath(fichier));
    }
}

QFont PoliceFixe(double points)
{
    // Debian's Noto Sans Mono, the system's fixed font there, reports itself
    // as proportional: name the faces, and check each.
    const QStringList familles = {
        "Courier New", "Liberation Mono", "Cousine", "DejaVu Sans Mono", "FreeMono", "Nimbus Mono PS", "Monospace"};
    for (const QString& famille : familles) {
        QFont police(famille);
        police.setPointSizeF(points);
        police.setStyleHint(QFont::TypeWriter);
        police.setWeight(QFont::Normal);
        if (Convient(police)) {
            return police;
        }
    }
    QFont police(QStringLiteral("Monospace"));
    police.setPointSizeF(points);
    police.setStyleHint(QFont::TypeWriter);
    police.setFixedPitch(true);
    return police;
}

QFont PoliceInterfaceDeBase(const QFont& bureau)
{
    const QString famille = QStringLiteral("Liberation Sans");
    if (!QFontDatabase::hasFamily(famille)) {
        return bureau;
    }
    QFont police(famille);
    police.setPointSizeF(bureau.pointSizeF());
    return police;
}

QFont PoliceInterface(const QFont& base, const std::vector<const QLabel*>& etiquettes)
{
    // From 9 points down to 6, in quarters of a point.
    constexpr int plusGrande = 36;
    constexpr int plusPetite = 24;
    QFont police = base;
    for (int quarts = plusGrande; quarts >= plusPetite; --quarts) {
        police.setPointSizeF(quarts / 4.0);
        bool toutes = true;
        for (const QLabel* etiquette : etiquettes) {
            toutes = toutes && TientDansSaBoite(police, *etiquette);
        }
        if (toutes) {
            return police;
        }
    }
    return police;
}
