#pragma once
// The tide window in the main window: the Chart page's "Tide" button that opens it on the tide
// station nearest the main view's centre and closes it again, the window made once the tide
// manager exists, its one-second and hourly refresh, its colours on every scheme change, and
// what the window needs of the main window (the program's clock, the route's ETA, the chart).
// Without the prediction server the button opens the chart engine's tide window (TTideWin) on
// the charts' tide port nearest the centre; that window follows the clock, the mouse over the
// chart and the colour scheme as well.

#include <memory>
#include <string>

#include "core/colours/ColourScheme.h"
#include "outside/chartengine/store/GeoId.h"
#include "mainwindow/links/tides/ForEngineTideWindow.h"
#include "tides/windows/TideWindowNeeds.h"

#include <QPoint>

class QToolButton;

namespace korvan::tides {
class TTManager;
}
namespace korvan::tides::windows {
class TTotalTideWin;
}

namespace korvan::mainwindow {

class TForm1;
class WaypointTideWindow;

class TideWindowOfWindow final : public tides::windows::TideWindowNeeds {
public:
    explicit TideWindowOfWindow(TForm1& form);
    ~TideWindowOfWindow() override;
    TideWindowOfWindow(const TideWindowOfWindow&) = delete;
    TideWindowOfWindow& operator=(const TideWindowOfWindow&) = delete;

    // Makes the window on the form's tide manager, once; the button follows the manager.
    void Start();
    // "Tide" is enabled while the prediction server serves tides or an open chart database
    // has tide ports: at the start and whenever the chart databases in use change.
    void EnableTideButton();
    // "Tide": hides the shown window; else selects the tide station nearest the main view's
    // centre and shows the window ("TotalTide error" when the selection fails). Without the
    // prediction server it toggles the chart engine's tide window instead (EngineTideClick).
    void btnTideClick();
    // Hides the engine's tide window when shown; else shows it on the tide port nearest the main
    // view's centre and refreshes the view (`withSender`: a press, not a call). The button
    // stays down.
    void EngineTideClick(bool withSender);
    // The mouse moved over the chart: the engine's tide window shows its current values again.
    void ChartMouseMoved();
    // A chart click found this tide or stream object of the charts: the chart manager's copy is
    // shown in the engine's tide window (nothing when no product database holds it).
    void ShowChartTideObject(const ce::GeoId& key);
    EngineTideWindowOfWindow& EngineWindowLink() { return engineLink_; }
    // A click on a station's symbol on the chart: the station shown again hides the window,
    // another is selected and shown.
    void StationClicked(const std::string& number);
    // The main window's one-second timer and its hourly run (the tide window, while shown,
    // draws the hour anew).
    void OnceASecond();
    void HourlyRefresh();
    // Route monitoring stopped, the display reset or a route is drawn: no route tide window.
    void ClearSelectedSafeWindow();
    // The tide window's Safe page, while it shows, follows the route's ETAs again.
    void RefreshSafePage();
    // The ship's time zone changed: the shown window shows its times anew.
    void ShipTimeZoneChanged();
    tides::windows::TTotalTideWin* Window() const { return window_.get(); }
    // The waypoint tide-window panel from the selected safe tide window (UpdateWaypointTideWindow).
    void UpdateWaypointTideWindow();

    QToolButton* btnTide = nullptr;

    // ---- TideWindowNeeds ----
    double ProgramUtcNow() const override;
    QPoint ShownPosition(QSize frame) const override;
    void TideWindowShown(bool shown) override;
    void ShowStationOnChart(ce::GeoPoint position) override;
    int RouteEtaWaypoint() const override;
    double EtaAtWaypoint(int waypoint) const override;
    void WaypointTideWindowChanged() override;
    bool RouteTideWindowShownFor(const std::string& stationNumber) const override;

private:
    bool ServerUsable() const;
    void ShowSelected(const std::string& number);
    void SetEngineWindowColours(const core::DerivedColours& colours) const;

    TForm1& form_;
    std::unique_ptr<tides::windows::TTotalTideWin> window_;
    std::unique_ptr<WaypointTideWindow> waypointPanel_;
    EngineTideWindowOfWindow engineLink_;
    int colourListener_ = -1;
};

}  // namespace korvan::mainwindow
