#include "mainwindow/links/weatherrouting/ForRoutingWindow.h"

#include <QSignalBlocker>
#include <QToolButton>

#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "objects/windows/TWpDlg.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::mainwindow {

void RoutingWindowOfMainWindow::ShowMessagePanel(const std::string& line1, const std::string& line2,
                                                 const std::string& button1, const std::string& button2,
                                                 weatherrouting::RoutingMessageKind kind, int countdownSeconds)
{
    form_.ShowMessagePanel(QString::fromStdString(line1), QString::fromStdString(line2), QString::fromStdString(button1),
                           QString::fromStdString(button2), 0, false, countdownSeconds, static_cast<int>(kind));
}

bool RoutingWindowOfMainWindow::MessagePanelShown() const { return form_.IsMessagePanelShown(); }

void RoutingWindowOfMainWindow::SetRoutingButtonDown(bool down)
{
    for (QToolButton* button : {form_.btnSWRouting, form_.btnSWRouting2}) {
        if (!button) continue;
        const QSignalBlocker quiet(button);
        button->setChecked(down);
    }
}

void RoutingWindowOfMainWindow::CloseWeatherWindow()
{
    const weather::TWeatherDlg2* window = weather::WeatherDlg2();
    if (!window || !window->isVisible()) return;
    for (QToolButton* button : {form_.WeatherBtn, form_.WeatherBtn2}) {
        const QSignalBlocker quiet(button);
        button->setChecked(false);
    }
    form_.WeatherExecute(nullptr);
}

void RoutingWindowOfMainWindow::LayoutPanels() { form_.LayoutPanels(); }

void RoutingWindowOfMainWindow::ClearRoutePositionMarkers()
{
    if (form_.WpDlg) form_.WpDlg->Table().RoutePositionAtTime(0, 0);
    loop::RequestFullRedraw();
}

}  // namespace korvan::mainwindow
