#include "mainwindow/links/weatherrouting/ForRoutingWindow.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSignalBlocker>

#include <cstdio>
#include <QToolButton>

#include <cstring>
#include <utility>

#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/objects/ForUserData.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "objects/StoreRecords.h"
#include "objects/TDbObj.h"
#include "objects/list/ObjectTexts.h"
#include "platform/win/Paths.h"
#include "weatherrouting/RoutingResultFiles.h"
#include "weatherrouting/SWRoutingManager.h"
#include "mainwindow/loop/MainLoopState.h"
#include "objects/windows/TWpDlg.h"
#include "weather/window/TWeatherDlg2.h"
#include "weatherrouting/window/TSWRoutingDlg.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

constexpr int kNoCountdown = -1;  // the notice stays until "OK"

// A first line too long for the panel's line goes on in the second when that is free: broken
// after the last sentence, else the last word, that fits; what still does not fit is elided.
std::pair<QString, QString> FittedLines(const QLabel& label, QString line1, QString line2)
{
    const QFontMetrics metrics(label.font());
    const int width = label.width();
    if (line2.isEmpty() && metrics.horizontalAdvance(line1) > width) {
        int cut = -1;
        for (int at = line1.indexOf(' '); at > 0 && metrics.horizontalAdvance(line1.left(at)) <= width;
             at = line1.indexOf(' ', at + 1)) {
            if (line1[at - 1] == '.' || cut < 0 || line1[cut - 1] != '.') cut = at;
        }
        if (cut > 0) {
            line2 = line1.mid(cut + 1);
            line1.truncate(cut);
        }
    }
    return {metrics.elidedText(line1, Qt::ElideRight, width), metrics.elidedText(line2, Qt::ElideRight, width)};
}

}  // namespace

void RoutingWindowOfMainWindow::ShowMessagePanel(const std::string& line1, const std::string& line2,
                                                 const std::string& button1, const std::string& button2,
                                                 weatherrouting::RoutingMessageKind kind, int countdownSeconds)
{
    const auto [first, second] = FittedLines(*form_.PanelMessageLine1, QString::fromStdString(line1).simplified(),
                                             QString::fromStdString(line2).simplified());
    form_.ShowMessagePanel(first, second, QString::fromStdString(button1), QString::fromStdString(button2), 0, false,
                           countdownSeconds, static_cast<int>(kind));
}

bool RoutingWindowOfMainWindow::MessagePanelShown() const { return form_.IsMessagePanelShown(); }

std::string RoutingWindowOfMainWindow::MessagePanelLine1() const
{
    return form_.PanelMessageLine1 ? form_.PanelMessageLine1->text().toStdString() : std::string();
}

void RoutingWindowOfMainWindow::SetRoutingButtonDown(bool down)
{
    if (QToolButton* button = form_.btnSWRouting) {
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

void RoutingWindowOfMainWindow::RequestChartRedraw() { loop::RequestFullRedraw(); }

void RoutingWindowOfMainWindow::ClearRoutePositionMarkers()
{
    if (form_.WpDlg) form_.WpDlg->Table().RoutePositionAtTime(0, 0);
    loop::RequestFullRedraw();
}

void RoutingWindowOfMainWindow::MarkRoutePositions(const std::optional<ce::GeoPoint>& route1,
                                                   const std::optional<ce::GeoPoint>& route2)
{
    if (!form_.WpDlg) return;
    objects::RouteTable& table = form_.WpDlg->Table();
    table.PlannedPos1Valid = route1.has_value();
    if (route1) table.PlannedPos1 = *route1;
    table.PlannedPos2Valid = route2.has_value();
    if (route2) table.PlannedPos2 = *route2;
    if (route1 || route2) form_.PaintOverlay(true);
}

bool RoutingWindowOfMainWindow::ExternalVideoShown() const { return form_.ExternalVideoShown(); }

void RoutingWindowOfMainWindow::RestoreMonitorInput() { form_.RestoreMonitorInput(); }

std::optional<weatherrouting::StoredRoute> RoutingWindowOfMainWindow::ImportRouteFile(const std::filesystem::path& lstFile)
{
    if (!userData_) return std::nullopt;
    objects::CopySelection selection;
    selection.kinds.routes = true;
    userData_->data.BeginRun();
    const objects::CopyOutcome outcome = userData_->copy.Import(lstFile, selection, true, {});
    if (!outcome.ok || outcome.firstRouteId == 0) return std::nullopt;
    objects::IdRecord header;
    if (userData_->data.Store().ReadHeader(objects::kKindRoute, outcome.firstRouteId, header) != 0) return std::nullopt;
    return weatherrouting::StoredRoute{outcome.firstRouteId, std::string(header.text, strnlen(header.text, sizeof header.text))};
}

void RoutingWindowOfMainWindow::UseStoredRoute(int slot, const weatherrouting::StoredRoute& stored)
{
    if (slot == 2) form_.Rt2Execute(nullptr);
    else form_.Rt1Execute(nullptr);
    core::R_typ& route = slot == 2 ? core::SecondaryRoute : core::PrimaryRoute;
    ClearWaypoints(route);
    for (QToolButton* button : {form_.RouteBtn, form_.RouteBtn2}) {
        const QSignalBlocker quiet(button);
        button->setChecked(true);
    }
    route.routeId = stored.number;
    std::snprintf(route.name, sizeof route.name, "%s", stored.name.c_str());
    route.state = 0;
    if (!ReloadFromStore(form_, route)) route.loadPending = 1;
    if (form_.RouteBar) form_.RouteBar->show();
    if (form_.WpDlg) form_.WpDlg->UpdateRoute(true);
    // The route views refreshed with the filled route: its routing result among them.
    if (route.loadPending == 0) form_.LoadRouteRoutingData();
    form_.LayoutPanels();
    loop::RequestFullRedraw();
}

void RoutingWindowOfMainWindow::LoadRouteRoutingData()
{
    weatherrouting::SWRoutingManager* manager = weatherrouting::SWRoutingManagerInstance;
    if (!manager) return;
    const core::R_typ* routes[2] = {&core::PrimaryRoute, &core::SecondaryRoute};
    for (int slot = 1; slot <= 2; ++slot) {
        const core::R_typ& route = *routes[slot - 1];
        if (route.routeId == 0) {
            if (!manager->HasRouteData(slot)) continue;
            manager->LoadResponseFile(std::filesystem::path(), slot);
            if (weatherrouting::TSWRoutingDlg* window = weatherrouting::SWRoutingDlg()) window->hide();
            continue;
        }
        if (manager->HasRouteData(slot) || !userData_) continue;
        objects::ObjectTexts texts;
        if (!objects::ReadObjectTexts(userData_->data.Store(), route.routeId, texts) || texts.routingName.empty()) continue;
        const std::optional<std::filesystem::path> response =
            weatherrouting::RoutingResultFile(win::ProgramPath("Routing"), texts.routingName, ".rsp");
        const bool loaded = response && manager->LoadResponseFile(*response, slot);
        if (!loaded) {
            // An id that is no plain file name names no file of the Routing folder.
            const std::string reason = response ? manager->GetLastError() : "Could not find file " + texts.routingName + ".rsp";
            win::LogError("TForm1::LoadRouteRoutingData", "Failed to load routing data. Reason: " + reason);
            ShowMessagePanel("Failed to load routing data. Reason:", reason, "OK", "",
                             weatherrouting::RoutingMessageKind::Notice, kNoCountdown);
        }
    }
}

}  // namespace korvan::mainwindow
