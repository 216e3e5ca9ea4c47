/*
 * Puts the style, the font substitutes and the palette on the running application, in that order.
 */
#include "core/colours/ApplicationLook.h"

#include "core/colours/SysColours.h"
#include "platform/win/FontSubstitutes.h"

#include <QApplication>
#include <QStyleFactory>

namespace korvan::core {

void InstallApplicationLook() {
    // A missing or console-only application object fails the cast, leaving everything untouched.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    win::InstallFontSubstitutes();
    ApplySysColours();
}

}  // namespace korvan::core
