#pragma once
// The route editor in the main program: what its route table needs of the program (route
// monitoring's progress, the clocks, track control, the chart cursor and own ship) and what
// its window needs of the main window (the chart panel it docks to, the route buttons and
// the overlay). The editor's " Edit wayp." box starts and finishes route editing as the
// route bar's buttons do.

#include "objects/routes/RouteEditorNeeds.h"
#include "objects/windows/RouteEditorWindowNeeds.h"

namespace korvan::mainwindow {

class TForm1;

// The centre of the main chart view's area.
ce::GeoPoint ChartViewCentre();

class ProgramForRouteEditorOfWindow final : public objects::ProgramForRouteEditor {
public:
    explicit ProgramForRouteEditorOfWindow(TForm1& form) : form_(form) {}
    int32_t CurrentWaypoint() const override;
    double DistToCurrentWaypointNm() const override;
    int64_t StationTimeUtc() const override;
    double NowDays() const override;
    int32_t TimeZoneSteps() const override;
    // Engaged needs an active track-control session, whose counter this program does not keep
    // (no track-control session is ever started here): never engaged.
    bool TrackControlEngaged() const override { return false; }
    bool TrackControlConfigured() const override;
    int32_t MinTurnRadiusTc() const override;
    // The password last typed in the object information window.
    std::string EnteredRoutePassword() const override;
    ce::GeoPoint ChartCursorPosition() const override;
    ce::GeoPoint OwnShipPosition() const override;
    void RouteChanged() override;

private:
    TForm1& form_;
};

class MainWindowForRouteEditorOfWindow final : public objects::MainWindowForRouteEditor {
public:
    explicit MainWindowForRouteEditorOfWindow(TForm1& form) : form_(form) {}
    bool RouteEditButtonDown() const override;
    void WaypointTableButtonUp() override;
    QRect ChartPanelRect() const override;
    ce::GeoPoint ChartCentre() const override;
    void SetRouteRefreshRequest(int request) override;
    void FinishRouteEditing() override;
    void StartRouteEditing() override;
    void RouteDisplayChanged() override;
    void ShowWaypointInformation(int waypoint, int infoNumber) override;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
