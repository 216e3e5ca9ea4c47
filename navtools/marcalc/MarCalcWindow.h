#pragma once
// What the maritime calculations window needs of the main window: own ship, the main chart view,
// the window's place beside the main window, the tool buttons it releases when it goes, and the
// symbol placing, query tool and dead reckoning that its estimated positions drive. The main
// window implements it; tests pass their own.

#include <QRect>

#include <ctime>
#include <optional>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::navtools {

class MarCalcWindow {
public:
    virtual ~MarCalcWindow() = default;

    // ---- Own ship ----
    virtual ce::GeoPoint OwnShipPosition() const = 0;  // the position in use (the DR position while DR runs)
    virtual double OwnShipSogKnots() const = 0;
    virtual double OwnShipCogDeg() const = 0;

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
};

}  // namespace korvan::navtools
