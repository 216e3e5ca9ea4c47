#pragma once
// What decides the pixels a data set of a scene paints, besides its items' device geometry and
// the frame's plane, as one number: the colour table and the background of the cleared frame
// under it (its colour, or its tile's pixels: where the tile lies is checked where pixels are
// taken), the depth settings and the priorities painted (the frame's look), its displayed safety
// contour and whether its lines are painted, and the presentation of each of its items in their
// order (what the viewing groups show). Data sets of equal items in equal looks paint equal pixels.

#include <QColor>
#include <cstdint>
#include <vector>

#include "outside/chartengine/draw/Scene.h"

namespace ce {

// What all data sets of a frame share of their looks.
struct FrameLook {
    std::vector<QColor> colours;
    uint64_t cleared = 0;    // FrameBackground::pixels of the frame under the chart
    int clearedPeriod = 0;   // FrameBackground::period
    DepthSettings depths;
    int endPriority = 0;   // priorities [0, endPriority) painted
};

// The look of one data set, its items' presentations added in their order.
class DataSetLook {
public:
    // `safetyContour`: its displayed safety contour (NaN: none); `contourLines`: whether its
    // lines are painted.
    DataSetLook(const FrameLook& frame, double safetyContour, bool contourLines);
    void add(const Presentation& p)
    {
        mix(uint64_t(uint32_t(p.group)) | uint64_t(uint32_t(p.priority)) << 32);
        mix(uint64_t(p.style) | uint64_t(uint32_t(p.colour)) << 8 | uint64_t(uint32_t(p.width)) << 40);
    }
    uint64_t value() const { return h_; }

private:
    // FNV-1a over 64-bit words.
    void mix(uint64_t word)
    {
        h_ = (h_ ^ word) * 1099511628211ull;
        h_ ^= h_ >> 29;
    }
    uint64_t h_ = 14695981039346656037ull;
};

// The viewing group of the displayed safety contour's lines.
inline constexpr int32_t kSafetyContourGroup = 13010;
// Whether a data set's safety contour lines are painted: it shows a safety contour (not NaN),
// has pixels in its clip, shows an item, and its viewing groups (null: all) hold the lines'.
bool showsContourLines(double safetyContour, bool anyPixels, bool anyItemShown, const ViewingGroupFilter* groups);

// The look of each data set of the resolved scene (`shown`: each item's presentation;
// `contourLines`: the data sets whose safety contour lines are painted).
std::vector<uint64_t> paintedLooks(const Scene& scene, const std::vector<Presentation>& shown, const std::vector<bool>& contourLines,
                                   const FrameLook& frame);

}  // namespace ce
