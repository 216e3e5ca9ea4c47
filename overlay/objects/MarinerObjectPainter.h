#pragma once
// The user's marks, lines, circles, rectangles and route index lines on the chart image or the
// overlay bitmap: one point symbol (DrawObjectSymbol) or one segment or area between two
// positions (DrawObjectShape) per call, in the mariner colours of the colour scheme. The object
// store's drawing walk calls them for each stored object after loading its record; the
// editing feedback calls them for the object being drawn. Main thread only.
//
// Colour numbers above 99 are reduced by 100 first. For shapes 0..20 mean a hatched area in
// mariner colour n, 21 and above an outline only in mariner colour n - 20; colour 1 also marks
// the object being edited, which gets handle symbols.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>

#include "objects/list/ObjectLabels.h"
#include "objects/tracks/TrackSelection.h"
#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/AreaPattern.h"
#include "overlay/OverlayFrame.h"
#include "overlay/objects/SymbolStrip.h"

namespace korvan::chartview {
class MapView;
}

namespace korvan::overlay {

// Shape kinds: the store's object kinds, or while an object is being drawn 4 + the line tool.
enum ObjectShapeKind : int {
    kShapeLine = 4,
    kShapePolygon = 5,
    kShapeCircle = 6,
    kShapeRectangle = 7,
    kShapePositionLine = 8,
    kShapeCurrent1 = 9,
    kShapeIndexLine = 10,
    kShapeCircleWithRingHandles = 66,  // a circle drawn with handle 12 and its centre mark
};

// Point symbol codes with a drawing of their own.
enum ObjectSymbolCode : int {
    kSymbolHandle = 10,
    kSymbolRingHandle = 12,
    kSymbolManOverboard = 50,  // time box; colour 1 is the "MOB" mark
    kSymbolPosition = 51,
    kSymbolWarning = 52,
    kSymbolInfo = 53,
    kSymbolEstimatedPosition = 54,
    kSymbolDeadReckoning = 55,
};

// The fields of the stored object being drawn that the painters read.
struct ObjectRecordFields {
    uint32_t time = 0;   // a mark's time (seconds since 1970); an index line's route or waypoint id
    int16_t subtype = 0; // an index line's waypoint number
    int16_t value = 0;   // an index line's offset in 1/100 NM
};

struct MarinerObjectChoices {
    QRect chartArea;                   // the chart drawing area
    Colour labelBoxColour = 0x00FFFFFF;  // the window colour of the scheme shown: label boxes
    bool rotatedOrientation = false;   // the chart orientation list is on any entry but the first
    bool routeIndexToolDown = false;   // the route index tool button
    bool infoLane = false;             // "info_lane": index lines show no leg course
    // Filled circles and rectangles are filled through it; null: hatched by the canvas brush.
    const AreaPattern* areaPattern = nullptr;
    bool trackButtonDown = false;      // TrackBtn: the stored past tracks are drawn
    // The track tools are up (object tool bar 1): every stored track is drawn, so that any can be
    // clicked; otherwise only those the past tracks time window lets through, which are counted.
    bool trackToolsActive = false;
    objects::TrackTimeBounds trackBounds;  // the past tracks time window (all zero: every track)
    bool pastTracksWindowOpen = false;     // stored track lengths are checked against their points
    // The stored routes other than those in the two route records are drawn (else walked only
    // for their count and length): the route display settings "show_all_routes_select" and
    // "show_all_routes_edit" with the route in hand and the object list's tab decide.
    bool storedRoutesShown = false;
    // While the route in hand is drawn or changed the other stored routes step back into this
    // colour (the system grey text colour; the button face in the other presentation or a
    // scheme other than day); none: in the route colour.
    std::optional<Colour> storedRoutesStepBack;
    // The user presentation ("pres_mode" 1, not S-52): past tracks of types 2 to 6 are drawn in
    // the mariner colour of their type, else in the own-track colour.
    bool userPresentation = false;
    // The stored past track one of whose points the object information window shows: drawn in
    // the query colour (the navigation tools' colour NINFO); 0 none.
    int32_t queriedTrackId = 0;
    // The number of that point: with the track time labels on it is labelled with its time,
    // also on a track whose other points are not labelled.
    uint16_t queriedTrackPoint = 0;
    bool queryButtonDown = false;      // QueryBtn: every point of a track or line gets a square
    // SymbolBtn ("Mariner objects"): the marks, shapes and lines of every type are drawn; while
    // it is up only the danger shapes and lines (types 1 and 31), the man-overboard mark, the
    // index lines and the selected line.
    bool symbolButtonDown = false;
    // Routes go to the partner station: a stored route whose count and length are written here
    // is marked for it (type 27).
    bool routeReplicationActive = false;
    // RouteForward: the route in hand was loaded in its stored order. A critical point off the
    // waypoints lies on the leg into its waypoint then, else on the leg out of it.
    bool routeLoadedForward = true;
    // The newest own-track time the chart layer's ring drew up to: stored tracks leave out
    // their points after it (no limit: 0xFFFFFFFF).
    uint32_t trackRingLimit = 0xFFFFFFFF;
    int32_t currentTrackId = 0;        // the track being recorded: never measured or deleted here
    bool lineBeingDrawn = false;       // a line is drawn or edited: lines are not measured
    // The line tool's colour (1..6): the selected line or track is drawn in it with a 3-pixel
    // pen, and with colour 1 its points show as handles.
    int currentLineColour = 1;
    // Stored tracks get time labels at their points: the tracks shown by pick while track time
    // labels are on (trk_show_mark), and every drawn track while the past tracks window shows a
    // recent period of 0 to 90 days.
    bool trackTimeLabels = false;
    bool recentPeriodLabels = false;
    // The labels of stored objects: past tracks are labelled (trk_show_namedate), and marks
    // without a name show their date ("Show time" of the mariner objects window, obj_show_date).
    objects::ObjectLabelChoices labels;
    // The primary route's waypoints route monitoring names (-1 none): the ETA waypoint, labelled
    // "ETA", and the waypoint it steers to, ringed.
    int etaWaypoint = -1;
    int monitoredWaypoint = -1;
    // The primary route's critical point (waypoint slot, or 501 on) warned about and not yet
    // acknowledged, -1 none: its corner marks are left out while its warned flag is set, so
    // that they blink as the flag turns over each second.
    int criticalPoint = -1;
    // The waypoint the operator holds while the route in hand is changed (its slot; -1 none):
    // it gets no label at the place it is taken from.
    int heldWaypoint = -1;
    // The search-and-rescue or the past tracks window is shown: at scale steps beyond 15
    // (smaller than 1:1 000 000) the waypoint labels leave out their rings and texts.
    bool overlayWindowShown = false;
};

class ProgramForMarinerObjects {
public:
    virtual ~ProgramForMarinerObjects() = default;
    virtual const OverlayFrame& Frame() const = 0;
    // The main chart view, null before it exists.
    virtual const chartview::MapView* MainView() const = 0;
    virtual MarinerObjectChoices ObjectChoices() const = 0;
    virtual bool LocalHourMinute(int32_t time, int& hour, int& minute) const = 0;
    // A stored track point's time label (kind 1: on the own track's label interval, 3: a marked
    // point) with its course in tenths of a degree.
    virtual void DrawTrackTimeLabel(QPainter& chartImage, QPoint at, int courseX10, int32_t time, int kind) = 0;
    // The stored tracks were drawn through the time window; the store holds their total.
    virtual void TracksDrawn(const objects::TrackTotals& totals) = 0;
    // A stored route was marked for the partner station: the replication countdown starts with
    // `tenSecondTicks` runs of the ten-second tick (unless it ends sooner already).
    virtual void StartRouteReplication(int tenSecondTicks) = 0;
};

// A stored track outside the shown list is walked (drawn or clicked) only while its first
// position lies in the chart area or the chart is zoomed in beyond scale step 18: a track not
// drawn is not clicked either.
inline constexpr int kEveryTrackZoomStep = 18;
inline bool TrackWalked(bool firstInChartArea, bool shown, int zoomStep)
{
    return firstInChartArea || shown || zoomStep > kEveryTrackZoomStep;
}

// The mariner colour of colour number 0..7 (others: the target colour).
Colour ObjectColour(const OverlayFrame& frame, int colour);

class MarinerObjectPainter {
public:
    explicit MarinerObjectPainter(ProgramForMarinerObjects& program) : program_(program) {}

    // The stored object being drawn; set by the store's walk before each object.
    ObjectRecordFields current;
    // The canvas is the chart image (position line labels are drawn there only).
    bool onChartImage = false;

    void DrawObjectSymbol(QPainter& canvas, int code, QPoint at, int colour);
    // Nothing when either position is null or both give one screen point.
    void DrawObjectShape(QPainter& canvas, const ce::GeoPoint* first, const ce::GeoPoint* second, int kind, int colour,
                         int panX, int panY);

    // The weather download area being chosen on the chart: the rectangle of its corners in
    // mariner colour 1, hatched, without the handles of an edited rectangle.
    void DrawWeatherAreaShape(QPainter& canvas, const ce::GeoPoint& southWest, const ce::GeoPoint& northEast, int panX,
                              int panY);

    // The strip in use (rebuilt when the colour scheme changes).
    const SymbolStrip& Strip();

private:
    // `fill` is the pattern fill colour; none for outlines.
    void DrawCircle(QPainter& canvas, QPoint a, QPoint b, int kind, int colour, int n, const Colour* fill,
                    const AreaPattern* pattern);
    bool DrawRectangle(QPainter& canvas, const ce::GeoPoint& first, const ce::GeoPoint& second, QPoint a, QPoint b,
                       int colour, const MarinerObjectChoices& choices, QPoint pan,
                       const Colour* fill);
    void DrawLabels(QPainter& canvas, const ce::GeoPoint& first, const ce::GeoPoint& second, QPoint a, QPoint b,
                    int kind, int colour, int n, const MarinerObjectChoices& choices);

    ProgramForMarinerObjects& program_;
    SymbolStrip SymbolBitmap;
    int stripScheme_ = -1;
    bool weatherArea_ = false;  // DrawWeatherAreaShape is drawing
};

}  // namespace korvan::overlay
