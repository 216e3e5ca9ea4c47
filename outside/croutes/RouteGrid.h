#pragma once
// The grid a path is searched on: an area of a chart database cut into cells of about equal
// size in metres, each either blocked or open with the least charted depth over it and its
// distance to the nearest blocked cell.
//
// Blocked are: cells no depth area or dredged area covers (land, no chart data), land areas,
// drying areas, depth and dredged areas shallower than the draught, soundings, wrecks,
// obstructions and rocks shallower than the draught plus kDangerMarginM (with a disc of
// kDangerRadiusM round them), rivers unless allowed, the restriction boxes and the closed
// passages; then every cell next to a blocked one, so that a cell partly over a danger counts
// as blocked.

#include <cstdint>
#include <memory>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace ce {
class Database;
}

namespace korvan::croutes {

inline constexpr double kDangerMarginM = 1.0;
inline constexpr double kDangerRadiusM = 30.0;
inline constexpr int64_t kMaxGridCells = 4'000'000;

// An area in degrees.
struct DegreeBox {
    double west = 0, south = 0, east = 0, north = 0;
};

struct GridRules {
    double draughtM = 0.0;  // 0: only land and drying areas count
    bool riversAllowed = false;
    std::vector<std::vector<ce::GeoPoint>> restrictionRings;  // closed rings
    std::vector<std::vector<ce::GeoPoint>> closedPassages;    // outlines
};

struct GridCell {
    int x = 0, y = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// What of a chart database the grid is painted from, read once: outlines in degrees (x
// longitude, y latitude).
struct ChartShapes {
    struct DepthArea {
        double depthM;  // the shallow limit; negative: drying
        std::vector<std::vector<std::pair<double, double>>> rings;
        DegreeBox bounds;
    };
    struct Sounding {
        double lon, lat, depthM;
    };
    std::vector<DepthArea> depthAreas;  // deepest first
    std::vector<DepthArea> landAreas;  // depth unused
    std::vector<DepthArea> riverAreas;
    std::vector<DepthArea> dangerAreas;  // wrecks and obstructions drawn as areas, with their depth
    std::vector<Sounding> dangerPoints;  // soundings and point dangers with their depth

    // Every depth area, dredged area, land area, river, sounding, wreck, obstruction and rock
    // of the database.
    static ChartShapes Read(const ce::Database& db);
};

class RouteGrid {
public:
    // The grid over `box` with cells of about `cellM` metres (coarser when the area would need
    // more than kMaxGridCells).
    static RouteGrid Build(const ChartShapes& chart, const DegreeBox& box, double cellM, const GridRules& rules);

    int Width() const { return width_; }
    int Height() const { return height_; }
    double CellMetres() const { return cellM_; }
    bool Inside(GridCell c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }
    bool Blocked(GridCell c) const { return blocked_[Index(c)] != 0; }
    // The least charted depth over the cell in metres (open cells only).
    float DepthM(GridCell c) const { return depth_[Index(c)]; }
    // The distance from the cell to the nearest blocked cell, metres.
    float ClearanceM(GridCell c) const { return clearance_[Index(c)]; }
    std::size_t Index(GridCell c) const { return std::size_t(c.y) * std::size_t(width_) + std::size_t(c.x); }

    GridCell CellOf(double lonDeg, double latDeg) const;
    // The centre of a cell in degrees.
    void CentreOf(GridCell c, double& lonDeg, double& latDeg) const;

private:
    DegreeBox box_;
    int width_ = 0, height_ = 0;
    double cellM_ = 0, cellLonDeg_ = 0, cellLatDeg_ = 0;
    std::vector<uint8_t> blocked_;
    std::vector<float> depth_;
    std::vector<float> clearance_;
};

}  // namespace korvan::croutes
