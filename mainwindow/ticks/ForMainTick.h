#pragma once
// What the program gives the main loop: the main window's controls (found by their names once
// the window has built them; a control the window does not have is skipped) and the driver
// library's chart position link.

#include <QPointer>

#include <array>
#include <string_view>
#include <vector>

#include "mainwindow/loop/MainTickNeeds.h"
#include "mainwindow/ownship/OwnShipUpdate.h"
#include "mainwindow/ownship/PositionIndications.h"

class QAbstractButton;
class QLabel;
class QWidget;

namespace korvan::mainwindow {

class TForm1;

class WindowControlsForTick final : public loop::WindowForMainTick, public loop::OwnShipDisplay {
public:
    explicit WindowControlsForTick(TForm1& form) : form_(form) {}

    void FenceCursor() override;
    void RefreshAlertDisplay() override;
    void RecolourToolbar() override;
    void RefreshChartSetList() override;
    bool TakeOverviewResizeRequest() override;
    void StartAutomaticMovement() override;
    void UpdatePositionIndications() override;
    void ShowDepthText(std::string_view text) override;
    void UpdateChartCursor() override;
    void RepairDaylightSelector() override;
    void SwitchRadarOverlayOff() override;
    bool StandbyChecked() const override;
    bool StandbyEnabled() const override;
    void SetStandbyEnabled(bool enabled) override;
    void LeaveStandby() override;
    double DaysInStandby() const override;

    void ShowOwnShipText(loop::OwnShipText which, std::string_view text) override;
    void EnableOwnShipControls(const loop::OwnShipControls& enabled) override;
    void PlaceOwnShip(bool known, loop::ChartPosition reference, const loop::TurnVector& turn, double sogKnots) override;
    bool TargetsShown() const override;
    void MonitorBrightnessChanged() override;
    void ShowSetAndDrift(double driftKnots, double setDeg, double headingDeg) override;
    bool ReplayActive() const override;  // the Log page's replay switch is down
    loop::ChartPosition PositionOffset() const override;

    // The position indications are rebuilt on the next pass (after a colour-scheme change).
    void ForgetShownIntegrity() { shownIntegrity_.Forget(); }

    // The controls the main loop writes, by their names.
    enum Control : int {
        txDpt, ckNoAlarm, txCOG, txCOGX, txSOG, txSOGX, txCOGref, txCOGrefX, txSOGref,
        txHDT, txHDTX, txSTW, txSTWX, txLat, txLon, txGPS, txDriftSpd, txDriftDir,
        RadarBtn, RadarBtn2, AutoBtn, AutoBtn2, EventMarkBtn, EventMarkBtn2, txSats, txDptX, txHDG2, txHDG2X, ControlCount,
    };

private:
    // The control of that name, looked up once (null when the window has none).
    QWidget* Find(Control control) const;
    void SetText(Control control, std::string_view text) const;

    void ShowHint(const char* const* labels, const loop::IntegrityHint& hint);

    TForm1& form_;
    bool longitudeShifted_ = false;  // txLon moved right for a west longitude
    loop::ShownIntegrityInputs shownIntegrity_;
    mutable std::array<QPointer<QWidget>, ControlCount> controls_{};
    mutable std::array<bool, ControlCount> looked_{};
};

// The chart position link of the driver library (PULDO.DLL), when it is loaded.
class DriverChartPositionLink final : public loop::ChartPositionLinkForTick {
public:
    bool Loaded() const override;
    bool Active() const override;
    void Mark(int32_t& latitude, int32_t& longitude) const override;
};

}  // namespace korvan::mainwindow
