#pragma once
// Turns horizontal pixel runs, given row by row, into the closed outlines of the area they
// cover, as integer polygons. With y growing downwards an outer boundary runs down its left
// sides, right along its bottom edges, up its right sides and left along its top edges; a hole
// runs the other way. Every outline is closed (its first point repeated last) and never holds
// the same point twice in a row. One tool serves one conversion.

#include <cstdint>
#include <vector>

class QPainterPath;
class QRegion;

namespace korvan::chartview {

class CRastrTool {
public:
    CRastrTool() = default;
    ~CRastrTool() { Clear(); }
    CRastrTool(const CRastrTool&) = delete;
    CRastrTool& operator=(const CRastrTool&) = delete;

    // Set before the first run of a new row.
    void StartRow() { newRow_ = true; }
    // Stores a run (left < right; false and nothing stored otherwise). A run continuing the row
    // answers whether it starts strictly right of the previous run's end (it is stored anyway).
    bool AddRun(uint32_t row, int32_t left, int32_t right);
    // Ends the current block of rows (a gap follows); false unless two rows are open.
    bool CloseBlock();
    // Ends the last block and traces the outlines: one point count per outline and all points
    // as (x, y) pairs, outline after outline. False (no outlines) without an open block of at
    // least two rows.
    bool GetOutlines(std::vector<int32_t>& pointCounts, std::vector<int32_t>& points);
    void Clear();

private:
    enum Side : uint8_t { kLeft = 0, kRight = 1 };
    struct Link {
        uint32_t run = 0;
        Side side = kLeft;
    };
    struct Run {
        uint32_t row;
        int32_t left, right;
        Link next[2];
        bool visited[2] = {false, false};
    };
    void setNext(uint32_t run, Side side, uint32_t to, Side toSide) { runs_[run].next[side] = {to, toSide}; }
    void addStart(uint32_t run, Side side) { starts_.push_back({run, side}); }
    void link(uint32_t upperBegin, uint32_t upperEnd, uint32_t lowerBegin, uint32_t lowerEnd);
    void endBlock();

    int32_t state_ = 0;
    bool newRow_ = true;
    std::vector<Run> runs_;
    uint32_t upper_ = 0, lower_ = 0, open_ = 0;
    std::vector<Link> starts_;
};

// A region rectangle: right and bottom exclusive.
struct RegionRect {
    int32_t left, top, right, bottom;
};
// Feeds a region's rectangles (bands of equal top and bottom, left to right within a band).
// False without a rectangle or when a run was refused.
bool AddRegionToRastrTool(const std::vector<RegionRect>& rects, CRastrTool& tool);
std::vector<RegionRect> regionRects(const QRegion& region);
// The outline of a banded rectangle list as a closed path with the odd-even fill (holes stay
// holes). An empty path for an empty list, a rectangle with left not less than right, or a list
// that traces no outline.
QPainterPath CreateSpanRegion(const std::vector<RegionRect>& rects);

}  // namespace korvan::chartview
