#include "mainwindow/loop/FloatingWindows.h"

namespace korvan::mainwindow::loop {

QRect KeepFormInMapArea(QRect window, const QRect& mapPanel, std::optional<int> mainPanelLeft)
{
    if (window.top() < mapPanel.top()) window.moveTop(mapPanel.top());
    if (window.left() < mapPanel.left()) window.moveLeft(mapPanel.left());
    if (mainPanelLeft) {
        const int limit = *mainPanelLeft;
        // A window wider than the room left of the data panel is narrowed to that room and then
        // moved left like any other, so that it does not cover the data panel (narrowed in place
        // it would reach into it by its left edge's distance).
        if (window.width() > limit) window.setWidth(limit);
        if (window.left() + window.width() > limit) window.moveLeft(limit - window.width());
    }
    return window;
}

QRect KeepParkedForm(QRect window, const QRect& mapPanel)
{
    if (window.top() < mapPanel.top()) window.moveTop(mapPanel.top());
    return window;
}

}  // namespace korvan::mainwindow::loop
