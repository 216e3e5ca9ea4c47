#pragma once
// The numbered, named lines and the one path that a TriNav navigation system sends vertex by
// vertex ($PRTNS kinds "L" and "A" of the newer layout): each object assembled until it holds
// the vertices it announces, the complete ones kept and drawn over the chart, each segment
// straight or a circular arc. Nothing is kept between runs. Main thread only.

#include <QColor>
#include <QLineF>
#include <QPoint>
#include <QPointF>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/PlainLines.h"

class QPainter;

namespace korvan::navtools {

struct TriNavPoint {
    int32_t Index = 0;             // 1 = first; the points of an object are sorted by it
    double Latitude = 0.0;         // degrees
    double Longitude = 0.0;        // degrees
    bool IsArc = false;            // the segment ending here is an arc (segment letter "C")
    bool IsMarked = false;         // mark letter "P" (the path only)
    double ArcSense = 0.0;         // 0 or above clockwise, below 0 counter-clockwise
    double CentreLatitude = 0.0;   // degrees, centre of the arc
    double CentreLongitude = 0.0;  // degrees
};

struct TriNavLine {
    std::string Name;  // empty for the path
    int32_t Number = 0;
    int32_t Count = 0;  // vertices announced
    std::vector<TriNavPoint> Points;

    // Adds a vertex whose index the object does not hold yet, keeping the points sorted.
    void AddPoint(const TriNavPoint& point);
    bool Complete() const { return int32_t(Points.size()) == Count; }
    void Clear() { *this = TriNavLine{}; }
};

// One vertex as the sentence decoder hands it.
struct TriNavVertex {
    bool path = false;     // kind "A"; false: a line, kind "L"
    char markLetter = 0;
    std::string name;      // empty for the path
    int32_t number = 0;    // 1 for the path
    int32_t index = 0;
    int32_t count = 0;
    char segmentLetter = 0;
    double latitude = 0.0, longitude = 0.0, arcSense = 0.0, centreLatitude = 0.0, centreLongitude = 0.0;
};

// The main chart view as the overlay draws on it.
class ChartForTriNav {
public:
    virtual ~ChartForTriNav() = default;
    // False without a main chart view.
    virtual bool GeoToScreen(const ce::GeoPoint& position, QPoint& out) const = 0;
    virtual bool GetViewRect(ce::GeoRect& out) const = 0;
};

struct TriNavColours {
    QColor lines;     // LineColourYellow: lines, normal and marked
    QColor path;      // LineColourBlue
    QColor pathMark;  // LineColourGreen: segments ending at a marked vertex
};

// The segments of one frame, drawn a run of one colour at a time in the order they came.
class TriNavSegments {
public:
    TriNavSegments(QPainter& canvas, const overlay::PlainLinePen& pen) : canvas_(canvas), pen_(pen) {}
    void SetColour(const QColor& colour);  // draws what has come in another colour first
    void Add(QPointF from, QPointF to);
    void Draw();

private:
    QPainter& canvas_;
    overlay::PlainLinePen pen_;
    std::vector<QLineF> lines_;
};

class TriNavManager {
public:
    void UpdateItem(const TriNavVertex& vertex);
    // Every complete line in ascending number, then the path, solid 2 pixels wide with the
    // canvas pen's ends; the canvas pen stays as it is.
    void Paint(QPainter* canvas, const ChartForTriNav& chart, const TriNavColours& colours) const;
    // One object's segments, straight or arcs, when it is complete and crosses the view.
    void PaintLine(const TriNavLine& object, TriNavSegments& canvas, const ChartForTriNav& chart, const QColor& normal,
                   const QColor& mark) const;

    TriNavLine PendingLine;
    TriNavLine PendingPath;
    TriNavLine CurrentPath;
    std::map<int32_t, TriNavLine> Lines;
};

}  // namespace korvan::navtools
