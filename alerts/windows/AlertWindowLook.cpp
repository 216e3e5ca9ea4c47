/*
 * Gives the alert windows their common look in two steps: flags and font before the children are
 * created, the frame and the size after them.
 */
#include "alerts/windows/AlertWindowLook.h"

#include <QWidget>

#include "core/frame/FrameDecorator.h"
#include "platform/vcl/FormFont.h"

namespace korvan::alerts {

void BeginAlertWindow(QWidget& window, const char* name, const char* caption)
{
    window.setObjectName(name);
    window.setWindowTitle(caption);
    window.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    // Closing an alert window as the last one open must not end the application.
    window.setAttribute(Qt::WA_QuitOnClose, false);
    window.setFont(vcl::FormFont("Haettenschweiler", 20));
}

void FinishAlertWindow(QWidget& window, core::FormBorderStyle style, QSize size)
{
    core::FrameDecorator::Install(&window, style,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    window.resize(size);
}

}  // namespace korvan::alerts
