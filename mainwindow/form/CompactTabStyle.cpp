#include "mainwindow/form/CompactTabStyle.h"

#include <QApplication>

namespace korvan::mainwindow::form {

namespace {
constexpr int kFramePixels = 2;  // the tab's own border, both sides
}

CompactTabStyle::CompactTabStyle(int padding) : QProxyStyle(QApplication::style()->name()), padding_(padding) {}

int CompactTabStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_TabBarTabHSpace) return 2 * padding_ + kFramePixels;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace korvan::mainwindow::form
