/*
 * Works out one pixel from the selected bearings and turns it into a chart position. Both public
 * functions share EpOnScreen, which collects the selected entries, converts their ends to screen
 * lines and takes an end or a crossing. The second then converts the pixel back, so it can come
 * out empty where the first said yes. Nothing is kept between calls.
 */
#include "navtools/brglist/BearingEp.h"

#include <algorithm>
#include <vector>

#include "core/helpers/Geometry.h"

namespace korvan::navtools::brglist {

namespace {

struct Segment {
    QPoint from, to;
};

struct EpPoint {
    QPoint at;
    double time = 0.0;
};

std::optional<QPoint> Crossing(const Segment& a, const Segment& b)
{
    core::PixelPoint at;
    if (core::IntersectSegments(a.from.x(), a.from.y(), a.to.x(), a.to.y(), b.from.x(), b.from.y(), b.to.x(), b.to.y(),
                                &at) != core::kSegmentsCross)
        return std::nullopt;
    return QPoint(at.x, at.y);
}

// The screen point of the estimated position, when the selection gives one.
std::optional<EpPoint> EpOnScreen(const BearingList& entries, const ChartScreen& screen)
{
    std::vector<const TBearings*> chosen;
    for (const TBearings& e : entries)
        if (e.selected) chosen.push_back(&e);
    const size_t n = chosen.size();
    const auto withRange = size_t(std::count_if(chosen.begin(), chosen.end(), [](const TBearings* e) {
        return e->kind == BearingKind::BearingAndRange;
    }));
    // One ranged entry beside one plain entry gives withRange 1 and n 2 and is refused, as are
    // four plain ones.
    if (!((withRange == 1 && n == 1) || (withRange == 0 && (n == 2 || n == 3)))) return std::nullopt;

    std::vector<Segment> lines;
    EpPoint ep;
    for (const TBearings* e : chosen) {
        const std::optional<QPoint> from = screen.GeoToScreen(e->from), to = screen.GeoToScreen(e->to);
        // One end without a pixel gives up the whole estimate rather than dropping that line.
        if (!from || !to) return std::nullopt;
        lines.push_back({*from, *to});
        ep.time = std::max(ep.time, e->time);
    }
    if (n == 1) {
        ep.at = lines[0].to;
        return ep;
    }
    if (n == 2) {
        const std::optional<QPoint> at = Crossing(lines[0], lines[1]);
        if (!at) return std::nullopt;
        ep.at = *at;
        return ep;
    }
    int crossings = 0;
    QPoint sum;
    // The modulo closes the ring: for n = 3 the pairs are 0-1, 1-2 and 2-0.
    for (size_t i = 0; i < n; ++i)
        if (const std::optional<QPoint> at = Crossing(lines[i], lines[(i + 1) % n])) {
            sum += *at;
            ++crossings;
        }
    if (crossings < 2) return std::nullopt;
    // Two crossings at (100, 50) and (103, 60) sum to (203, 110) and give (101, 55).
    ep.at = QPoint(sum.x() / crossings, sum.y() / crossings);
    return ep;
}

}  // namespace

bool CanComputeEp(const BearingList& entries, const ChartScreen& screen)
{
    return EpOnScreen(entries, screen).has_value();
}

std::optional<EstimatedPosition> ComputeEp(const BearingList& entries, const ChartScreen& screen)
{
    const std::optional<EpPoint> ep = EpOnScreen(entries, screen);
    if (!ep) return std::nullopt;
    const std::optional<ce::GeoPoint> at = screen.ScreenToGeo(ep->at);
    if (!at) return std::nullopt;
    return EstimatedPosition{*at, ep->time};
}

}  // namespace korvan::navtools::brglist
