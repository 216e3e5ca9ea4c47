#include "core/colours/ApplicationLook.h"

#include "core/colours/SysColours.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace korvan::core {

void InstallApplicationLook() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QFont::insertSubstitution("Haettenschweiler", "DejaVu Sans Condensed");
    QFont::insertSubstitution("Tahoma", "DejaVu Sans");
    QFont::insertSubstitution("MS Sans Serif", "DejaVu Sans");
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    ApplySysColours();
}

}  // namespace korvan::core
