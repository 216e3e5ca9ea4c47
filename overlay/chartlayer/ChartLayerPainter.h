#pragma once
// The chart-image layer: what the main window draws into the chart image after each chart
// redraw, so that the overlay pass copies it under the moving graphics every frame. Drawn here:
// own ship's past track from the track ring with its time labels, the routes, the target trails
// (TargetTrails.h), the north arrow of the paper chart presentation, the weather areas
// (WeatherAreas.h), the on-screen indications (through the window, which keeps their record)
// and the depth unit label. The stored mariner
// objects, tool anchors, weather and routing previews, search grids, the anchor guard and NAVTEX
// markers belong to the painters of their own subsystems; the latitude/longitude grid is the
// window's. Main thread only.

#include <QPainter>
#include <QPoint>
#include <QSize>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayFrame.h"
#include "overlay/OverlayLayerTable.h"
#include "overlay/OverlayNeeds.h"
#include "overlay/chartlayer/WeatherAreas.h"

namespace korvan::overlay {

// The C time value that stands for "no limit" (1 January 1980, 00:00:01).
inline constexpr int32_t kNoTimeLimit = 315529201;

// What the chart-image layer needs of the window besides the overlay pass's window state.
struct ChartLayerChoices {
    bool paperChartPresentation = false;  // INT 1 presentation
    bool queryButtonDown = false;         // 4 x 4 squares on every track point
    bool ownTrackQueried = false;         // the query window shows the own track: drawn in object colour 1
    bool secondTrackTwelveHours = false;  // the Secondary group's "12 hr" choice (else "1 hr")
    bool positionDelivered = false;       // a position sensor has delivered since start-up
    bool radar1TargetsShown = false;      // Arpa1Btn down
    bool radar2TargetsShown = false;      // Arpa2Btn down
    double trackPeriodDays = 0.0;         // [Setup] track_select_last_num_days
    // The "Past Tracks" window set to a date span (trk_sel_fixed): its dates from, to and after
    // (days since 1899-12-30).
    bool trackSpanFixed = false;
    double trackSpanFrom = 0.0, trackSpanTo = 0.0, trackSpanAfter = 0.0;
    int trackInterval1 = 0, trackInterval2 = 0;  // trk_show_timestep, trk_show_timestep2
    QRect chartArea;                      // the chart drawing area of the chart box
    int mainPanelLeft = 0;                // chart-box x of the main panel's left edge
    int chartPanelHeight = 0;
    Colour panelFace = 0x00F0F0F0;        // clBtnFace of the scheme
    Colour windowText = 0;                // clWindowText of the scheme
    // Dead-reckoning mode: the large "S" at the top of the chart, left edge x, in its colour.
    bool deadReckoningMark = false;
    int deadReckoningMarkX = 0;
    Colour deadReckoningMarkColour = 0x000000FF;
    // The weather overlay is shown while the main view is at a scale the weather is not drawn
    // at: the text that says so, centred above `weatherNoticeFoot` (empty: none).
    std::string weatherScaleNotice;
    // Chart-box y above which the notice stands: the chart area's foot, or the top of the
    // windows that lie over it there (the weather window, the alert list).
    int weatherNoticeFoot = 0;
    // The weather model's coverage and the download area the weather window shows on the chart.
    WeatherAreasToDraw weatherAreas;
};

class ProgramForChartLayer {
public:
    virtual ~ProgramForChartLayer() = default;
    virtual const OverlayFrame& Frame() const = 0;
    virtual ChartLayerChoices LayerChoices() const = 0;
    // The C time now and the local hour and minute of a C time value.
    virtual int32_t Now() const = 0;
    virtual bool LocalHourMinute(int32_t time, int& hour, int& minute) const = 0;
    // The on-screen indications along the top of the chart: cleared on every pass, raised from
    // the chart status record and painted into `chartImage` only when `shown` (not during a pan).
    virtual void PaintIndications(QPainter& chartImage, bool shown) = 0;
    // The latitude/longitude grid and the view's scale bar; not drawn during a pan.
    virtual void DrawLatLonGrid(QPainter& chartImage) = 0;
    // A recorded voyage is replayed: the chart status is the replay's.
    virtual void ShowReplayChartStatus() = 0;
};

// The four track time limits of the "Past Tracks" period `periodDays` when the window is not set
// to a date span: the first two no limit; the last two the start of the period. `now` is the C
// time value now, `nowDate` the same as a day number.
std::array<int32_t, 4> TrackTimeLimits(double periodDays, int32_t now, double nowDate);
// The four track time limits of a date span: its three dates, the fourth the third again.
std::array<int32_t, 4> TrackSpanLimits(double fromDate, double toDate, double afterDate);

// Whether a time label is due at that local time for a mark type (1 own track, 2 second track,
// 3 and 4 every point) and interval code (0..6: 6, 10, 15, 30 minutes, 1, 2, 4 hours).
bool TrackLabelDue(int markType, int intervalCode, int hour, int minute);

// The six points of the north arrow for a chart rotation in degrees.
std::array<QPoint, 6> NorthArrowPoints(float chartRotationDeg);

// The chart marks drawn into the chart image after the routes and before the screen-fixed
// decorations (north arrow, grid, indications, depth unit): the QRS search grids, the anchor
// guard, the lines of position, the NAVTEX markers and the entered position.
class ChartMarksStep {
public:
    virtual ~ChartMarksStep() = default;
    virtual void PaintChartMarks(QPainter& chartImage) = 0;
};

// The routes drawn into the chart image after the own track, by the route painter.
class RoutesForChartLayer {
public:
    virtual ~RoutesForChartLayer() = default;
    virtual void PaintRoutes(QPainter& chartImage) = 0;
};

// The selected mariner object drawn into the chart image once more after the own past track,
// so that the track does not hide it where it crosses it.
class SelectedObjectForChartLayer {
public:
    virtual ~SelectedObjectForChartLayer() = default;
    virtual void PaintSelectedObject(QPainter& chartImage) = 0;
};

class ChartLayerPainter final : public ChartImageLayerPainter {
public:
    ChartLayerPainter(const WindowForOverlay& window, ProgramForChartLayer& program, RoutesForChartLayer& routes)
        : window_(window), program_(program), routes_(routes) {}

    // The marks drawn after the routes; set once by the composition root, which checks it.
    void SetMarksStep(ChartMarksStep& marks) { marks_ = &marks; }
    bool MarksStepSet() const { return marks_ != nullptr; }
    // The selected object drawn over the own track; set once by the composition root, which checks it.
    void SetSelectedObjectStep(SelectedObjectForChartLayer& selected) { selected_ = &selected; }
    bool SelectedObjectStepSet() const { return selected_ != nullptr; }

    void PaintChartLayer(QPainter& chartImage, bool panning) override;
    void DrawTrackTimeLabel(QPainter& chartImage, QPoint at, int courseX10, int32_t time, int kind) override;

    // The oldest ring time the last pass drew (0xFFFFFFFF when none); stored tracks leave out
    // their points after it.
    uint32_t OldestShownTrackTime() const { return oldestShown_; }
    // The ring slot of the own-track point the last pass drew within `reachPx` pixels of `at`
    // in both x and y, the lowest slot first; none while the own track is not drawn.
    std::optional<int> OwnTrackSlotAt(QPoint at, int reachPx) const;

private:
    void PaintOwnTrack(QPainter& canvas, const ChartLayerChoices& choices, int32_t fourthLimit);
    // The letter and the depth unit label's measure in `font`, the layer's font at their step.
    void PaintNorthArrow(QPainter& canvas, const ChartLayerChoices& choices, const QFont& font);
    void PaintDeadReckoningMark(QPainter& canvas, const ChartLayerChoices& choices);
    void PaintDepthUnit(QPainter& canvas, const ChartLayerChoices& choices, const QFont& font);
    void PaintWeatherScaleNotice(QPainter& canvas, const ChartLayerChoices& choices, const QFont& font);

    const WindowForOverlay& window_;
    ProgramForChartLayer& program_;
    RoutesForChartLayer& routes_;
    ChartMarksStep* marks_ = nullptr;
    SelectedObjectForChartLayer* selected_ = nullptr;
    uint32_t oldestShown_ = 0xFFFFFFFF;
    int lastLabelHour_ = -1, lastLabelMinute_ = -1;
    // The track's screen points with the ring slot of each (-1 for an appended position).
    struct TrackEntry {
        QPoint at;
        int slot = -1;
    };
    std::vector<TrackEntry> track_;
    // The font the depth unit label was last measured in, and its width and height in it.
    QFont depthUnitFont_;
    QSize depthUnitSize_;
};

}  // namespace korvan::overlay
