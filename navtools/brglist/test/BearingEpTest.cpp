// The estimated position from the selected bearings, on a flat test chart of 100 pixels per
// nautical mile.

#include <gtest/gtest.h>

#include "navtools/brglist/BearingEp.h"
#include "navtools/brglist/test/FakeWindowForBrgList.h"

namespace korvan::navtools::brglist {
namespace {

using test::FakeWindowForBrgList;

// Builds a selected bearing between two chart pixels, which the fake window turns into positions,
// so each case can be worked out on pixel coordinates. Its time stays 1.0 unless given.
TBearings Line(QPoint from, QPoint to, BearingKind kind = BearingKind::Chart, double time = 1.0)
{
    TBearings e;
    e.from = FakeWindowForBrgList::At(from.x(), from.y());
    e.to = FakeWindowForBrgList::At(to.x(), to.y());
    e.kind = kind;
    e.selected = true;
    e.time = time;
    return e;
}

TEST(BearingEp, TheSelectionDecidesWhetherAndWhereThereIsAnEstimatedPosition)
{
    const FakeWindowForBrgList screen;
    const TBearings across = Line({400, 500}, {600, 500});   // horizontal through (500, 500)
    const TBearings down = Line({500, 400}, {500, 600}, BearingKind::Chart, 3.0);
    const TBearings slant = Line({400, 400}, {600, 600});    // through (500, 500)
    const TBearings apart = Line({700, 400}, {700, 600});    // crosses the horizontal only beyond its end
    const TBearings lowSlant = Line({400, 620}, {620, 400}); // crosses "down" at (500, 520) and "across" at (520, 500)
    // Alone, this entry gives its far end (560, 440) as the position. Beside `across` it gives
    // none, although the two touch at (500, 500).
    const TBearings range = Line({500, 500}, {560, 440}, BearingKind::BearingAndRange);
    TBearings unselected = across;
    unselected.selected = false;

    struct Case {
        const char* name;
        BearingList list;
        // Three bearings need two crossings or more: `down` and `lowSlant` meet, but with `apart`
        // clear of both there is no position. Crossings at (500, 500) and (450, 500) give their
        // mean, (475, 500). The triangle's corners (500, 500), (500, 520) and (520, 500) average
        // 506.67 each way, and 506 is expected, so the fraction is dropped, not rounded.
        std::optional<QPoint> ep;
    } const cases[] = {
        {"two crossing", {across, down}, QPoint(500, 500)},
        {"two apart", {across, apart}, std::nullopt},
        {"three, one pair crossing", {across, apart, Line({650, 700}, {650, 800})}, std::nullopt},
        {"three, all crossing at one point", {across, down, slant}, QPoint(500, 500)},
        {"three, another with one pair crossing", {down, lowSlant, apart}, std::nullopt},
        {"three, two pairs crossing", {across, down, Line({450, 450}, {450, 650})}, QPoint(475, 500)},
        {"three, three pairs in a triangle", {across, down, lowSlant}, QPoint(506, 506)},
        {"one bearing and range", {range}, QPoint(560, 440)},
        {"one chart bearing", {across}, std::nullopt},
        {"bearing and range with another", {range, across}, std::nullopt},
        {"four", {across, down, slant, lowSlant}, std::nullopt},
        {"unselected do not count", {unselected, down, slant}, QPoint(500, 500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CanComputeEp(c.list, screen), c.ep.has_value());
        const std::optional<EstimatedPosition> ep = ComputeEp(c.list, screen);
        // A mismatch here ends the whole test, so the cases after it do not run.
        ASSERT_EQ(ep.has_value(), c.ep.has_value());
        if (!ep) continue;
        EXPECT_EQ(screen.GeoToScreen(ep->position), c.ep);
    }
    // `across` has time 1.0 and `down` 3.0, so a mean would show up as 2.0.
    EXPECT_DOUBLE_EQ(ComputeEp({across, down}, screen)->time, 3.0) << "the latest time";
}

}  // namespace
}  // namespace korvan::navtools::brglist
