#pragma once
// The read-outs beside the chart: the cursor's position, the bearing and distance from own ship
// to the cursor, the bearing tool's bearing and range, the course and distance of a leg being
// drawn, and the arrival time or closest approach for the cursor position. Bearings and
// distances are rhumb-line values (degrees 0..360, nautical miles). Main thread only.

#include <QString>

#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayLayerTable.h"

namespace korvan::overlay {

// The maritime calculations window's value slots: from the first a number typed into the
// cross-bearing panel is the awaited value, from the first range slot a range in nautical miles.
constexpr int kFirstCalcSlot = 7, kFirstRangeSlot = 10;

// Which pair of read-outs ShowBearingDistance fills.
enum class BearingDistanceKind { Cursor = 1, BearingTool = 2, RouteLeg = 3 };

// One text read-out; the window shows it in every panel layout that has it.
enum class CursorReadout {
    Latitude,
    Longitude,
    CursorBearing,
    CursorDistance,
    ToolBearing,     // EBL read-out of the bearing tool
    ToolRange,       // VRM read-out of the bearing tool
    EditedEbl,       // edit boxes of the compact bearing panel
    EditedVrm,
    RouteCourse,
    RouteDistance,
    Eta,
    Cpa,
    Tcpa,
};

// What the read-outs need of the window, read once per call.
struct CursorPanelInputs {
    ce::GeoPoint ownShip{};
    float courseOverGround = 0.0f;  // degrees
    float speedOverGround = 0.0f;   // knots
    float heading = 0.0f;           // degrees
    ce::GeoPoint cursor{};
    bool mainPanelVisible = true;
    // The bearing tool.
    bool bearingToolDown = false;
    ce::GeoPoint toolOrigin{};
    ce::GeoPoint toolEnd{};
    bool originIsChartPoint = false;  // false: the origin is own ship
    bool twoPoint = false;
    bool crossPanelVisible = false;
    QString crossText;                // the typed bearing of the cross-bearing panel
    // Display choices.
    bool cursorRelative = false, cursorMetres = false;
    bool toolRelative = false, toolMetres = false;
    bool routeMetres = false;
    bool toolSelected = false;        // the EBL/VRM read-outs are being edited
    int typingCountdown = 0;          // above 0: the edit boxes are not overwritten
    bool compactBearingPanelVisible = false;  // BrgPanelY
    double editedEblBearing = 0.0;    // degrees
    double editedVrmRange = 0.0;      // nautical miles
    int calcValueSlot = -1;           // value slot of the maritime calculations window; -1 when hidden
    bool routePanelVisible = false;
    bool cpaPanelVisible = false;
    bool etaPanelVisible = false;
    int64_t now = 0;                  // C time value, seconds
};

class ProgramForCursorPanels {
public:
    virtual ~ProgramForCursorPanels() = default;
    virtual CursorPanelInputs CursorInputs() const = 0;
    virtual void SetReadout(CursorReadout readout, const QString& text, bool highlighted) = 0;
    // The caption of the unit buttons of a kind ("NM", "km", "m").
    virtual QString UnitCaption(BearingDistanceKind kind) const = 0;
    virtual void SetUnitCaption(BearingDistanceKind kind, const QString& caption) = 0;
    // The unit caption of the compact bearing panel's VRM edit box.
    virtual void SetEditedVrmUnit(const QString& caption) = 0;
    virtual void MoveLongitudeLabel(int dx) = 0;
    virtual void ClearCrossBearing() = 0;
    virtual void SetToolEnd(const ce::GeoPoint& end) = 0;
    virtual void ShowEtaInsteadOfCpa() = 0;
    // A value panel of the maritime calculations window, slot 7..12.
    virtual void SetCalcValue(int slot, const QString& text) = 0;
    // The local time of a C time value; false when it cannot be converted.
    virtual bool LocalHourMinute(int64_t time, int& hour, int& minute) const = 0;
};

class CursorPanels final : public LayerPainter {
public:
    explicit CursorPanels(ProgramForCursorPanels& program) : program_(program) {}

    // Longitude and latitude of the cursor, normalised units.
    void ShowCursorPosition(int32_t longitude, int32_t latitude);
    // All read-outs but the position; the route read-out only with `route`.
    void UpdateCursorBearingDistance(bool route);
    void ShowBearingDistance(const ce::GeoPoint& from, const ce::GeoPoint& to, BearingDistanceKind kind);

    // The overlay pass's cursor bearing and distance layer.
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    void ShowArrival(const CursorPanelInputs& in, double distanceNm);

    ProgramForCursorPanels& program_;
    bool longitudeShifted_ = false;
};

// The texts of the closest-approach read-outs for a CPA in nautical miles and a time to CPA in
// minutes.
QString CpaText(float cpaNm);
QString TcpaText(float tcpaMinutes);

}  // namespace korvan::overlay
