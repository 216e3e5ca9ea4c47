// Target trails in the chart image: which targets get one, the dots at their newest past
// positions up to the dot count, the paper chart's track line, and the activation they give.

#include <gtest/gtest.h>

#include "overlay/chartlayer/TargetTrails.h"
#include "overlay/targets/test/TargetCanvas.h"
#include "sentences/targets/TrailSettings.h"

namespace korvan::overlay::test {
namespace {

using sentences::Arpa_typ;

TEST(TargetTrails, WhichTargetsHaveATrail)
{
    struct Case {
        const char* legend;
        int8_t kind;
        int32_t number;
        uint8_t request;
        bool radar1, radar2;
        uint8_t aisTrails;
        bool wanted;
    } cases[] = {
        {"radar 1 target, its radar shown", kKindRadar, 1005, 1, true, false, 0, true},
        {"radar 1 target, only radar 2 shown", kKindRadar, 1005, 1, false, true, 0, false},
        {"radar 2 target, its radar shown", 1, 3005, 1, false, true, 0, true},
        {"radar 2 target, only radar 1 shown", 2, 3005, 1, true, false, 1, false},
        {"radar target without a request", kKindRadar, 1005, 0, true, true, 1, false},
        {"AIS vessel, AIS trails allowed", kKindAisMobile, 244000001, 1, false, false, 1, true},
        {"AIS vessel, AIS trails not allowed", kKindAisMobile, 244000001, 1, true, true, 0, false},
        {"AIS vessel without a request", kKindAisMobile, 244000001, 0, true, true, 1, false},
        {"a further AIS kind", 5, 244000001, 1, true, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        Arpa_typ t{};
        t.Kind = c.kind;
        t.Number = c.number;
        t.TrailRequest = c.request;
        EXPECT_EQ(TrailWanted(t, {.radar1TargetsShown = c.radar1, .radar2TargetsShown = c.radar2}, {.AisTrails = c.aisTrails}),
                  c.wanted);
    }
}

class TargetTrailsPass : public TargetCanvasTest {
protected:
    TargetTrailsPass() { sentences::TrailSettings = {.TrailDots = 3, .AisTrails = 1}; }
    ~TargetTrailsPass() override { sentences::TrailSettings = {}; }

    // A target at `offset` from the centre with `points` past positions 15 pixels apart, the
    // newest 15 pixels west of it and the oldest farthest.
    Arpa_typ& Trailed(int slot, int8_t kind, QPoint offset, int points)
    {
        Arpa_typ& t = Target(slot, kind, offset);
        t.TrackCount = int16_t(points);
        for (int i = 0; i < points; ++i) {
            ce::GeoPoint past{};
            harness.view.ScreenToGeo(PastPoint(offset, points, i), past);
            t.TrackGeo[size_t(i)] = past;
        }
        t.TrailRequest = 1;
        return t;
    }
    QPoint PastPoint(QPoint offset, int points, int i) const { return Centre() + offset - QPoint((points - i) * 15, 0); }
    // A dot is the box (x - 3, y - 3, x + 2, y + 2): its middle pixel lies up and left.
    bool DotAt(QPoint p, Colour colour) const { return At(p - QPoint(1, 1)) == ToQColor(colour); }

    void PaintTrails(const TrailChoices& choices)
    {
        QPainter canvas(&bitmap);
        PaintTargetTrails(canvas, harness.view, frame, choices);
    }
};

TEST_F(TargetTrailsPass, DotsAtTheNewestPastPositionsUpToTheDotCountAndNeverAtTheOldest)
{
    const QPoint north(0, -60), south(0, 60), east(120, 0);
    Arpa_typ& three = Trailed(0, kKindAisMobile, north, 6);
    Arpa_typ& all = Trailed(1, kKindRadar, south, 3);
    // Activated by the activation range, without a trail request: it keeps its activation.
    Arpa_typ& ranged = Trailed(2, kKindAisMobile, east, 4);
    ranged.TrailRequest = 0;
    ranged.Activated = 1;
    ranged.TrailCount = 7;
    PaintTrails({.radar1TargetsShown = true});

    for (int i = 0; i < 6; ++i) EXPECT_EQ(DotAt(PastPoint(north, 6, i), kTargetColour), i >= 3) << "point " << i;
    EXPECT_EQ(three.TrailCount, 3);
    EXPECT_EQ(three.Activated, 1);
    // Three dots allowed, two past positions after the oldest.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(DotAt(PastPoint(south, 3, i), kTargetColour), i >= 1) << "point " << i;
    EXPECT_EQ(all.TrailCount, 2);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(DotAt(PastPoint(east, 4, i), kTargetColour)) << "point " << i;
    EXPECT_EQ(ranged.TrailCount, 0);
    EXPECT_EQ(ranged.Activated, 1);
    // The past positions' screen points were refreshed from their positions.
    EXPECT_EQ(three.TrackScreen[0].x, PastPoint(north, 6, 0).x());
}

TEST_F(TargetTrailsPass, PaperChartTrackLineInTheTargetsOwnColourAndNoTrailsInReplayOrForSkippedKinds)
{
    core::SettingsBlock.ais_track_line = 1;
    Arpa_typ& vessel = Trailed(0, kKindAisMobile, {0, -60}, 4);
    vessel.Colour = 1;  // red
    Arpa_typ& aircraft = Trailed(1, kKindAisMobile, {0, 60}, 4);
    aircraft.Dynamic.NavStatus = 109;
    Trailed(2, kKindSimulated, {100, 0}, 4);

    PaintTrails({.replay = true, .radar1TargetsShown = true});
    EXPECT_EQ(Count(kAlarmColour) + Count(kTargetColour), 0);

    PaintTrails({.paperChartPresentation = true, .radar1TargetsShown = true});
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(DotAt(PastPoint({0, -60}, 4, i), kAlarmColour)) << "point " << i;
    // The line runs from the target to its newest past position, and on to the older ones.
    EXPECT_TRUE(Near(Centre() + QPoint(-7, -60), kAlarmColour, 0));
    EXPECT_TRUE(Near(Centre() + QPoint(-37, -60), kAlarmColour, 0));
    EXPECT_EQ(Count(kTargetColour), 0) << "the SAR aircraft and the simulated target have none";
    EXPECT_EQ(aircraft.Activated, 0);
}

}  // namespace
}  // namespace korvan::overlay::test
