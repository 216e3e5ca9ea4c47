#pragma once
// What the overlay pass needs of the program above it: the main window's state, and the
// painters of the layers other parts of the program draw. The composition root connects both;
// no method has a default body.

#include <QPainter>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayCanvas.h"
#include "overlay/OverlayLayers.h"

namespace korvan::chartview {
class MapView;
}
namespace korvan::core {
struct R_typ;
}

namespace korvan::overlay {

// Own ship as the pass draws it, read from the sensor state once per pass.
struct OwnShipForOverlay {
    ce::GeoPoint position{};        // position 1
    bool positionValid = false;
    ce::GeoPoint secondPosition{};  // 0, 0 when unknown
    ce::GeoPoint conning{};         // conning position; 0, 0 when unknown
    float heading = 0.0f;           // degrees true
    int headingCounter = 0;         // 10 after each heading sentence, counted down; 0: not current
    bool headingSensorCurrent = false;  // heading 1 or heading 2 has not timed out
    float courseOverGround = 0.0f;  // degrees true
    float speedOverGround = 0.0f;   // knots
    float* rateOfTurn = nullptr;    // degrees per minute; the vector halves it when it turns curved
    int vectorMinutes = 6;          // the course-vector setting
    // Sensor time-outs of position 1, position 2, course/speed 1 and course/speed 2 (seconds;
    // 0 or less: timed out).
    std::array<int32_t, 4> timeouts{};
    int secondPositionMode = 0;     // 2: either position may be current
    bool radarPanelShown = false;
    ce::GeoPoint radarAntenna{};    // of the radar in use
    bool routeCheckEndIsOwnShip = false;  // the route check starts or ends at own ship
    // The last own-ship danger check: whether it found a danger (either of its two lists not
    // empty), and the five corners of the zone it searched (empty before the first check).
    bool dangerCheckFoundDanger = false;
    std::vector<ce::GeoPoint> dangerCheckArea;
    float secondCourse = 0.0f;      // course and speed of the second source, degrees and knots
    float secondSpeed = 0.0f;
    // Recorded with every track ring entry.
    float depth = 0.0f;             // metres below the surface
    float waterTemperature = 0.0f;  // degrees Celsius
    float trueWindSpeed = 0.0f;
    float trueWindDirection = 0.0f; // degrees true
};

// The own-track choices of the tool bar and the track window.
struct TrackChoices {
    bool trackButtonDown = false;
    bool showMark = false;       // time marks on the track (ckShowMark)
    bool secondTrack = false;    // the second position's track shown (ckVisible2)
    bool secondMarks = false;    // time marks on the second track (ckMark2)
};

class WindowForOverlay {
public:
    virtual ~WindowForOverlay() = default;
    virtual bool InitialSettingsLoaded() const = 0;
    // The main chart view, null before the managers made it.
    virtual chartview::MapView* MainView() const = 0;
    // The chart scale of the main window; 0 while the main view is not ready.
    virtual double ChartScale() const = 0;
    // The kind of the chart drag in progress, -1 with none (kind 0: the chart itself).
    virtual int ChartDragKind() const = 0;
    // The display-mode list shows its third entry: every tick pass copies the whole overlay.
    virtual bool WholeOverlayEachTick() const = 0;
    virtual bool ReplayOn() const = 0;
    // Seconds left of the start-up recording delay.
    virtual int RecordingDelaySeconds() const = 0;
    virtual bool OwnShipDataReady() const = 0;
    virtual OwnShipForOverlay OwnShip() const = 0;
    // The size of the chart box the bitmaps take.
    virtual QSize ChartBoxSize() const = 0;
    // Copies `area` of the overlay bitmap to the same area of the chart box.
    virtual void CopyToScreen(const QRect& area) = 0;

    virtual TrackChoices TrackSettings() const = 0;
    // The operator asked for a track point now; cleared by every tick pass that records.
    virtual bool ForcedTrackPoint() const = 0;
    virtual void ClearForcedTrackPoint() = 0;
    // Stores own ship's present position as a point of the recorded past track.
    virtual void RecordTrackPoint() = 0;
    // Where the recorded past track's last point lies (its first point for a track just
    // started); nullopt while no track is being recorded.
    virtual std::optional<ce::GeoPoint> LastTrackPoint() const = 0;
    // The minute of the hour and the time (C time value) of the main loop's clock.
    virtual int ClockMinute() const = 0;
    virtual int32_t ClockTime() const = 0;

    // The chart timer panel around a chart repaint: "--" while the chart is drawn again (when
    // the panel is shown), hidden once the chart image is new.
    virtual void ShowChartTimerRedrawing() = 0;
    virtual void HideChartTimer() = 0;
    // When both views exist and the overview follows the main chart: the overview takes the
    // main view's centre and rotation, without a redraw request of its own.
    virtual void FollowMainViewOnOverview() = 0;
    // Whether the chart update window moved the chart to an object since it was last asked;
    // asking clears the report.
    virtual bool TakeChartUpdateMove() = 0;
    // The main window's zoom step, 0..20 (kZoomScales).
    virtual void SetZoomStep(int step) = 0;
    // The route the route tools work on, and the number of its points placed since its drawing
    // began (the index of the next point).
    virtual const core::R_typ& RouteInHand() const = 0;
    virtual int32_t PointsPlaced() const = 0;
    // Moves the mouse pointer to a pixel of the chart box.
    virtual void MovePointerTo(QPoint chartPixel) = 0;
};

// The painters of the overlay layers and the chart-image layer that other parts of the program
// draw. Each paints its layer when its own conditions hold.
class PaintersForOverlay {
public:
    virtual ~PaintersForOverlay() = default;
    virtual void PaintLayer(OverlayLayer layer, OverlayCanvas& on, bool tick) = 0;
    // The chart-image layers drawn after each chart repaint; `panning` while the chart is dragged,
    // when the screen-fixed decorations (north arrow, grid, indications, depth unit) are left out.
    virtual void PaintChartLayer(QPainter& chartImage, bool panning) = 0;
    // A time label of a track point (kind 1 own track, 2 second track, 3 forced point) with the
    // course in tenths of a degree.
    virtual void DrawTrackTimeLabel(QPainter& chartImage, QPoint at, int courseX10, int32_t time, int kind) = 0;
};

}  // namespace korvan::overlay
