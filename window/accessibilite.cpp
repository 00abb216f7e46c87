#include "accessibilite.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface* Fabrique(const QString& classe, QObject* objet)
{
    if (classe == QLatin1String("Form1") && objet != nullptr && objet->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(objet), QAccessible::Window);
    }
    return nullptr;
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
