#pragma once
// The bearing list in the main program: the window made at start-up (hidden) over what it needs
// of the main window, found by the callers that add bearings (the EBL/VRM measurement's middle
// click, the radar cursor, the observed-bearing sentence), that re-anchor them (chart clicks
// while its ReAnchor button is down), that load and save the bearing file (start-up and the
// settings save) and that draw them (the chart image while it is visible, the overlay while a
// bearing is being re-anchored).

#include <QObject>

#include <memory>

#include "navtools/brglist/BrgListNeeds.h"
#include "overlay/OverlayLayerTable.h"

namespace korvan::navtools::brglist {
class TBrgList;
}

namespace korvan::mainwindow {

class TForm1;

class WindowForBrgList final : public navtools::brglist::MainWindowForBrgList {
public:
    explicit WindowForBrgList(TForm1& form) : form_(form) {}

    std::optional<QPoint> GeoToScreen(const ce::GeoPoint& at) const override;
    std::optional<ce::GeoPoint> ScreenToGeo(QPoint at) const override;
    std::optional<ce::GeoPoint> OwnShipPosition() const override;
    double DeadReckoningCourseDeg() const override;
    double SpeedOverGroundKnots() const override;
    double CourseOverGroundDeg() const override;
    navtools::brglist::ObservedBearingReading ObservedBearing() const override;
    navtools::brglist::RadarCursorReading RadarCursor() const override;
    ce::GeoPoint ChartCursorPosition() const override;
    QPoint ChartCursorPoint() const override;
    double ChartPixelsPerNm() const override;
    int ScreenHeight() const override;
    std::optional<navtools::brglist::LightNearClick> LightNear(QPoint click) const override;
    void RequestChartRepaint() override;
    navtools::brglist::EnteredBearingLine EnteredBearing() const override;
    bool BearingToolOn() const override;
    void SwitchBearingToolOff() override;
    void OpenBearingEntry() override;
    void CloseBearingEntry() override;
    void HideLinesOfPositionPage() override;
    int MainWindowHeight() const override;
    void StoreEstimatedPosition(const navtools::brglist::EstimatedPosition& ep) override;
    void DeadReckoningLogChanged() override;
    void SendProprietarySentences(const std::vector<std::string>& sentences) override;
    void ShowPrintText(const std::filesystem::path& file) override;

private:
    TForm1& form_;
};

// The bearing list's re-anchor preview on the overlay (while a bearing is picked).
class SelectedBearingLayer final : public overlay::LayerPainter {
public:
    explicit SelectedBearingLayer(TForm1& form) : form_(form) {}
    void Paint(overlay::OverlayCanvas& on, bool tick) override;

private:
    TForm1& form_;
};

// Owned by the main window (a child QObject named "BearingList"), made by the composition root.
class BearingListOfWindow final : public QObject {
    Q_OBJECT
public:
    explicit BearingListOfWindow(TForm1& form);
    ~BearingListOfWindow() override;

    navtools::brglist::TBrgList& Window() { return *window_; }
    // Layer 15 of the overlay: the bearing being re-anchored.
    overlay::LayerPainter& SelectedBearing();

private:
    WindowForBrgList link_;
    std::unique_ptr<navtools::brglist::TBrgList> window_;
    SelectedBearingLayer selected_;
};

// The radar cursor from own ship's position (the program keeps no separate antenna position):
// its reference, bearing and range in hundredths of a nautical mile (0 while the radar sends none).
navtools::brglist::RadarCursorReading RadarCursorOf(TForm1& form);

// The main window's bearing list; null before the composition root made it.
navtools::brglist::TBrgList* BearingListOf(const TForm1& form);

}  // namespace korvan::mainwindow
