#pragma once
// The numbered, named lines and the one path that a TriNav navigation system sends vertex by
// vertex ($PRTNS kinds "L" and "A" of the newer layout): each object assembled until it holds
// the vertices it announces, the complete ones kept and drawn over the chart, each segment
// straight or a circular arc. Nothing is kept between runs. Main thread only.

#include <QColor>
#include <QPoint>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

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

class TriNavManager {
public:
    void UpdateItem(const TriNavVertex& vertex);
    // Every complete line in ascending number, then the path, 2 pixels wide; the pen is
    // restored.
    void Paint(QPainter* canvas, const ChartForTriNav& chart, const TriNavColours& colours) const;
    void PaintLine(const TriNavLine& object, QPainter* canvas, const ChartForTriNav& chart, const QColor& normal,
                   const QColor& mark) const;

    TriNavLine PendingLine;
    TriNavLine PendingPath;
    TriNavLine CurrentPath;
    std::map<int32_t, TriNavLine> Lines;
};

}  // namespace korvan::navtools
