// The main loop's five-second pass: the program's floating windows are kept inside the chart
// area of the main window, and the depth trend graph gets the mean depth of the period.

#include <QAreaSeries>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QWidget>

#include <cstring>
#include <optional>

#include "core/settings/IniGlobals.h"
#include "core/startup/StartupState.h"
#include "mainwindow/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/FloatingWindows.h"

namespace korvan::mainwindow {

namespace {

// The top-level window of that class (the class name without its namespace), when it exists.
QWidget* TopLevelOfClass(const char* className)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const char* full = widget->metaObject()->className();
        const char* colon = std::strrchr(full, ':');
        if (std::strcmp(colon != nullptr ? colon + 1 : full, className) == 0) return widget;
    }
    return nullptr;
}

QRect ScreenRect(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

void Place(QWidget& window, const QRect& rect)
{
    if (rect.topLeft() != window.pos()) window.move(rect.topLeft());
    if (rect.size() != window.size()) window.resize(rect.size());
}

// The depth trend's series: "Series3" (or "SeriesDepth") in one of the window's charts.
QAreaSeries* DepthSeries(const TForm1& form)
{
    for (QChartView* view : form.findChildren<QChartView*>())
        for (QAbstractSeries* series : view->chart()->series())
            if (series->objectName() == QLatin1String("Series3") || series->name() == QLatin1String("SeriesDepth"))
                return qobject_cast<QAreaSeries*>(series);
    return nullptr;
}

}  // namespace

void TForm1::iTimers1Timer5(QObject*)
{
    if (!core::StartupComplete) return;
    const QWidget* mapPanel = findChild<QWidget*>(QStringLiteral("MapPanel"));
    if (mapPanel != nullptr) {
        const QRect map = ScreenRect(*mapPanel);
        const QWidget* mainPanel = findChild<QWidget*>(QStringLiteral("MainPanel"));
        const std::optional<int> mainLeft =
            mainPanel != nullptr && mainPanel->isVisible() ? std::optional<int>(ScreenRect(*mainPanel).left()) : std::nullopt;
        const auto keep = [&](const char* name) {
            QWidget* window = TopLevelOfClass(name);
            if (window != nullptr && window->isVisible()) Place(*window, loop::KeepFormInMapArea(window->geometry(), map, mainLeft));
        };
        for (const char* name : loop::kParkableWindows) {
            QWidget* window = TopLevelOfClass(name);
            if (window == nullptr || !window->isVisible()) continue;
            if (window->geometry().left() <= 0) Place(*window, loop::KeepParkedForm(window->geometry(), map));
            else keep(name);
        }
        for (const char* name : loop::kFloatingWindows) keep(name);
        for (const char* name : loop::kLateFloatingWindows) keep(name);
    }
    MainLoopParts& parts = *mainLoop_;
    parts.depthTrend.AddPeriod(parts.depthSamples, DepthSeries(*this));
}

}  // namespace korvan::mainwindow
