#include "accessibilite.h"

#include "accessibilite_resultats.h"
#include "boite_resultats.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface* Fabrique(const QString& classe, QObject* objet)
{
    if (classe == QLatin1String("BoiteResultats")) {
        auto* boite = qobject_cast<BoiteResultats*>(objet);
        return boite != nullptr ? new AccessibiliteResultats(boite) : nullptr;
    }
    auto* fenetre = classe == QLatin1String("Form1") ? qobject_cast<QWidget*>(objet) : nullptr;
    return fenetre != nullptr ? new QAccessibleWidget(fenetre, QAccessible::Window) : nullptr;
}

} // namespace

void InstallerAccessibilite()
{
    static const bool installee = [] {
        QAccessible::installFactory(Fabrique);
        return true;
    }();
    static_cast<void>(installee);
}
