#pragma once
// What the maritime calculations window needs of the main window: own ship, the main chart view,
// the window's place beside the main window, the tool buttons it releases when it goes, and the
// symbol placing, query tool and dead reckoning that its estimated positions drive. The main
// window implements it; tests pass their own.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <ctime>
#include <optional>
#include <string>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::navtools {

class MarCalcWindow {
public:
    virtual ~MarCalcWindow() = default;

    // ---- Own ship ----
    virtual ce::GeoPoint OwnShipPosition() const = 0;  // the position in use (the DR position while DR runs)
    virtual double OwnShipSog() const = 0;  // speed over ground, knots
    virtual double OwnShipCog() const = 0;  // course over ground, degrees

    // ---- Main chart view ----
    virtual ce::GeoPoint ChartCenter() const = 0;
    // The automatic chart movement is released and the view centred on `at`, which becomes the
    // centre the operator asked for; when the view moved, the chart counts as moved just now.
    virtual void PanChartTo(const ce::GeoPoint& at) = 0;

    // ---- Place and layout ----
    virtual QRect MainWindowRect() const = 0;     // frame included, screen pixels
    virtual QRect ChartPanelRect() const = 0;     // MapPanel, screen pixels
    virtual QRect RightPanelRect() const = 0;     // MainPanel, screen pixels; empty while hidden
    virtual void LayoutPanels() = 0;

    // ---- Showing and hiding ----
    // Shown: the program notes the window open. Hidden: the calculation and bearing tool
    // buttons are released (the bearing tool enabled), the ETA and CPA panels hidden and the
    // window noted closed.
    virtual void CalculationWindowShown() = 0;
    virtual void CalculationWindowHidden() = 0;

    // ---- Keys ----
    virtual void RegisterOperatorActivity() = 0;
    virtual bool ExternalVideoShown() const = 0;
    virtual void RestoreMonitorInput() = 0;

    // ---- Estimated positions and dead reckoning ----
    // Symbol placing of the estimated-position mark on the next chart click starts, or ends.
    virtual void StartEstimatedPositionPlacing() = 0;
    virtual void EndSymbolPlacing() = 0;
    // The main window's query tool buttons take `down`.
    virtual void SetQueryTool(bool down) = 0;
    // Dead reckoning stops: the position source goes back to position sensor 1, the DR panel hides.
    virtual void StopDeadReckoning() = 0;

    // ---- Dead-reckoning log ----
    virtual std::tm ProgramClock() const = 0;  // the PC's local time
    // The last position of position sensor 1, else 2, while its time-out is valid; none else.
    virtual std::optional<ce::GeoPoint> LastSensorPosition() const = 0;
    // The log page looks again at which logs exist.
    virtual void LogsMayHaveChanged() = 0;

    // ---- Lines of position ----
    // The bearing tool buttons released and enabled, and the tool following them (off).
    virtual void ReleaseBearingTool() = 0;
    // The bearing list window, when shown, is hidden: the LOP page takes the chart's bearing clicks.
    virtual void HideBearingList() = 0;
    // The bearing tool's entry closed: its cross edit cleared, the cross, ETA and CPA panels
    // hidden, and with `hints` the bearing hint panel too.
    virtual void CloseBearingEntry(bool hints) = 0;
    // The chart and its overlay repainted by the next pass of the main loop.
    virtual void RequestChartRepaint() = 0;
    // The main chart view: the client pixel of a position and back; none outside the view's projection.
    virtual std::optional<QPoint> GeoToScreen(const ce::GeoPoint& at) const = 0;
    virtual std::optional<ce::GeoPoint> ScreenToGeo(QPoint at) const = 0;
    virtual QPoint ChartCursorPoint() const = 0;  // the mouse on the chart, client pixels
    virtual QSize ChartAreaSize() const = 0;
    virtual QPoint OwnShipScreenPoint() const = 0;
    // The distance, NM, that half the screen height spans at the main chart's scale.
    virtual double HalfScreenHeightNm() const = 0;
    // The course used for dead reckoning and vectors, degrees: the heading in use, else the COG.
    virtual double OwnShipCourse() const = 0;
    // The selected radar's EBL/VRM point, laid off from its antenna, and the radar's name.
    struct RadarPoint {
        ce::GeoPoint RadarAntennaPosition{};
        double RadarEblBearing = 0;   // degrees true
        int32_t RadarVrmRange = 0;    // 1/100 NM; 0: none
        std::string name;
    };
    virtual RadarPoint SelectedRadar() const = 0;
    // The estimated position of the lines of position: stored as an estimated-position mark
    // now (shown even by a time filter that would hide it), dead reckoning started from the
    // stored position as position source 2 with the own symbols layer on. The stored position;
    // none when the store could not take the mark (dead reckoning unchanged).
    virtual std::optional<ce::GeoPoint> StartDeadReckoningFromFix(const ce::GeoPoint& fix) = 0;
};

}  // namespace korvan::navtools
