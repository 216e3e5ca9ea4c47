// The target loop of the overlay pass: screen points and CPA values refreshed per slot, the
// target buttons choosing what is drawn, the buffer warnings at 95 % and at full, the repaint
// request when a filtered target enters the view; and the AIS activation ring.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "outside/chartengine/geo/GreatCircle.h"
#include "core/helpers/OverlayRepaint.h"
#include "overlay/targets/TargetLayers.h"
#include "overlay/targets/TideLayers.h"
#include "overlay/targets/TideSymbols.h"
#include "overlay/targets/test/TargetCanvas.h"

namespace korvan::overlay::test {
namespace {

using sentences::Arpa_typ;

// Runs whole layers on the fixture's bitmap. The TargetsLayer is a member, so what it remembers
// from one pass to the next lasts for the whole test, and several tests below depend on that.
class TargetLayers : public TargetCanvasTest {
protected:
    void PaintLayer(LayerPainter& layer)
    {
        QPainter canvas(&bitmap);
        OverlayCanvas on{bitmap, canvas, harness.view, frame, {1.0f, 0.0f, bitmap.rect(), 0, 0}};
        layer.Paint(on, true);
    }
    TargetsLayer targets{program};
};

// The target closes at 10 kn west and 10 kn south relative to own ship. The closest point comes
// after 0.5 x 10 / 200 = 0.025 h, or 1.5 minutes, with the target then 0.25 NM east and 0.25 NM
// south, which is sqrt(0.125) NM away.
TEST_F(TargetLayers, EachSlotGetsItsScreenPointAndCpaBeforeItIsDrawn)
{
    // Own ship at the centre heading north at 10 kn; a target 0.5 NM east heading west at 10 kn.
    Arpa_typ& t = Target(0, kKindAisMobile);
    t.Dynamic.StationType = 1;
    ce::GeoPoint east{};
    ce::geo::DirPosComputation(TargetCanvasTest::kCentre, east, M_PI / 2, 0.5);
    t.Pos = east;
    // A wrong point on purpose: the pass has to replace it.
    t.ScreenPos = {0, 0};
    t.Cog = 270, t.Sog = 10;
    PaintLayer(targets);
    QPoint expected;
    harness.view.GeoToScreen(east, expected);
    EXPECT_EQ(QPoint(t.ScreenPos.x, t.ScreenPos.y), expected);
    EXPECT_NEAR(t.Tcpa, 1.5, 0.05);
    EXPECT_NEAR(t.Cpa, std::sqrt(0.125), 0.01);
    EXPECT_GT(Count(kTargetColour), 0);

    // Without any motion sensor the values are not known.
    program.own.noMotionSensor = true;
    PaintLayer(targets);
    EXPECT_EQ(t.Tcpa, sentences::kNotAvailable);
    EXPECT_EQ(t.Bcr, sentences::kNotAvailable);

    // The values come back with the sensors and follow the target's and own ship's motion from
    // pass to pass.
    program.own.noMotionSensor = false;
    PaintLayer(targets);
    EXPECT_NEAR(t.Tcpa, 1.5, 0.05);
    // At 20 kn the relative motion is 20 west and 10 south: 0.5 x 20 / 500 = 0.02 h, or 1.2
    // minutes.
    t.Sog = 20;
    PaintLayer(targets);
    EXPECT_NEAR(t.Tcpa, 1.2, 0.05);
    t.Sog = 10;
    // With own ship stopped the target runs straight at it: 0.5 NM at 10 kn takes 3 minutes and
    // the distance falls to 0.
    program.own.speedOverGround = 0;
    PaintLayer(targets);
    EXPECT_NEAR(t.Tcpa, 3.0, 0.05);
    EXPECT_NEAR(t.Cpa, 0.0, 0.01);
}

TEST_F(TargetLayers, TheTargetButtonsChooseWhatIsDrawn)
{
    struct Case {
        int8_t kind;
        int32_t number;
        bool ais, radar1, radar2, drawn;
    };
    // Number 1001 follows the first radar's button and 3001 the second's, whatever the AIS button
    // says. The AIS button governs mobiles and stations, and the streamer is drawn with all three
    // off.
    for (const Case c : {Case{kKindRadar, 1001, true, false, true, false}, Case{kKindRadar, 3001, true, false, true, true},
                         Case{kKindRadar, 1001, false, true, false, true}, Case{kKindAisMobile, 211000001, false, true, true, false},
                         Case{kKindAisStation, 2111, true, false, false, true}, Case{kKindStreamer, 7, false, false, false, true}}) {
        // Empties the table so that the target of the previous case cannot be counted in this one.
        sentences::InitTargetTable();
        Clear();
        Arpa_typ& t = Target(1, c.kind);
        t.Number = c.number;
        t.Dynamic.StationType = c.kind == kKindAisStation ? 23 : 1;
        // The display filter must let the base station through, so that the button alone decides
        // its case.
        core::IniGlobals.targets_show_base_stn = 1;
        program.aisShown = c.ais;
        program.radarShown = {c.radar1, c.radar2};
        PaintLayer(targets);
        // Not all kinds are expected in the target colour, so either colour counts as drawn.
        const int drawn = Count(kTargetColour) + Count(frame.palette.UINFM);
        EXPECT_EQ(drawn > 0, c.drawn) << int(c.kind) << " " << c.number;
    }
}

// The calls build on each other, because the layer remembers which warnings stand. 95 % of 1960 is
// 1862, so 1863 targets raise the first warning and 1960 the second.
TEST_F(TargetLayers, BufferWarningsRiseAtTheirThresholdsAndAreRectifiedBelow)
{
    auto fill = [&](int count) {
        sentences::InitTargetTable();
        for (int s = 0; s < count; ++s) {
            Arpa_typ& t = sentences::TargetTable[size_t(s)];
            t.Number = 100000 + s;
            t.Kind = kKindAisStation;  // hidden below: counted, not drawn
            t.Cog = t.Sog = sentences::kNotAvailable;
        }
        program.aisShown = false;
        // Each call returns just the alerts of its own pass; those of earlier passes are dropped
        // here.
        program.alerts.clear();
        PaintLayer(targets);
        return program.alerts;
    };
    using Alerts = std::vector<std::pair<int32_t, bool>>;
    EXPECT_EQ(fill(1862), Alerts{});
    EXPECT_EQ(fill(1863), (Alerts{{1548, true}}));
    EXPECT_EQ(fill(1960), (Alerts{{1549, true}}));
    // The same count again stays silent: a standing warning is not raised twice.
    EXPECT_EQ(fill(1960), Alerts{});
    // One target fewer ends the full warning, while the 95 % warning stands until the count is
    // back at 1862.
    EXPECT_EQ(fill(1959), (Alerts{{1549, false}}));
    EXPECT_EQ(fill(1862), (Alerts{{1548, false}}));
    EXPECT_EQ(targets.LastCount(), 1862);
}

// The request follows a change, not the state: the first pass finds the hidden target and asks
// once, the second finds nothing new, and freeing the slot is a change again.
TEST_F(TargetLayers, AFilteredTargetEnteringOrLeavingTheViewAsksForAChartRepaint)
{
    Arpa_typ& t = Target(2, kKindAisMobile);
    t.Dynamic.StationType = 31;
    // Switches off the display of this station type, so the target is in the view but filtered.
    core::IniGlobals.targets_show_sart = 0;
    PaintLayer(targets);
    EXPECT_TRUE(targets.HiddenTargetInView());
    EXPECT_EQ(program.repaints, 1);
    PaintLayer(targets);
    EXPECT_EQ(program.repaints, 1);
    sentences::FreeTargetSlot(2);
    PaintLayer(targets);
    EXPECT_EQ(program.repaints, 2);
}

TEST_F(TargetLayers, TargetsOffTheGlobeOrWithoutValuesArePassedOverQuietly)
{
    Arpa_typ& offGlobe = Target(3, kKindAisMobile);
    // 91 degrees is about 1.086 billion steps, which still fits in an int32_t, so the record
    // really holds a latitude beyond the pole.
    offGlobe.Pos = {0, int32_t(91.0 * 4294967296.0 / 360.0)};  // latitude 91
    offGlobe.Cog = 45, offGlobe.Sog = 12;
    offGlobe.Activated = 1;
    Arpa_typ& unknown = Target(4, kKindAisMobile, {30, 30});
    unknown.Dynamic.StationType = 1;  // no course, speed or heading
    // Own ship has no position either, so no CPA can be worked out for any target.
    program.own.positionValid = false;
    program.own.position = {};
    PaintLayer(targets);
    EXPECT_TRUE(program.alerts.empty());
    EXPECT_EQ(unknown.Tcpa, sentences::kNotAvailable);
    // The radius of 8 accepts any part of the symbol, as its outline need not pass through the
    // target's own point.
    EXPECT_TRUE(Near(Centre() + QPoint(30, 30), kTargetColour, 8));  // the symbol without a vector
}

// The first case is drawn and each other case changes one condition. At the frame's 200 pixels per
// nautical mile, 0.5 NM is 100 pixels and 0.05 NM is 10, below the limit of twelve.
TEST_F(TargetLayers, TheActivationRingNeedsAPositionAFiniteRangeAndMoreThanTwelvePixels)
{
    AisActivationRingLayer ring{program};
    struct Case {
        double rangeNm;
        bool position;
        int zoomStep;
        bool drawn;
    };
    for (const Case c : {Case{0.5, true, 8, true}, Case{0.5, false, 8, false}, Case{9999, true, 8, false},
                         Case{0.05, true, 8, false}, Case{0.5, true, 17, false}}) {
        Clear();
        core::IniGlobals.AisActivationRangeNm = c.rangeNm;
        program.own.positionValid = c.position;
        frame.zoomStep = c.zoomStep;
        PaintLayer(ring);
        // The ring is a circle on the earth: it passes the point at its range due east.
        ce::GeoPoint east{};
        // The range is capped at 0.5 NM for the check, since a point 9999 NM away would not be on
        // the screen and the assertion below would fail.
        ce::geo::DirPosComputation(kCentre, east, M_PI / 2, std::min(c.rangeNm, 0.5));
        QPoint eastScreen;
        ASSERT_TRUE(harness.view.GeoToScreen(east, eastScreen));
        EXPECT_EQ(Near(eastScreen, kTargetColour), c.drawn) << c.rangeNm;
    }
}

// The tide manager's stations as plain fields.
class FakeTides final : public TidesForOverlay {
public:
    // Without this the stream layer would return before drawing.
    bool MapDataActive() const override { return true; }
    const std::vector<TidalStreamOnChart>& StreamStations() const override { return streams; }
    const std::vector<TideStationOnChart>& TideStations() const override { return stations; }
    TideHoverTexts HoverTexts() const override { return {}; }
    std::optional<ce::GeoPoint> SelectedStation() const override { return std::nullopt; }
    Colour SymbolPenColour() const override { return kBlack; }
    Colour SymbolFillColour() const override { return kYellow; }
    Colour WindowColour() const override { return 0x00FFFFFF; }
    Colour WindowTextColour() const override { return kBlack; }

    std::vector<TidalStreamOnChart> streams;
    std::vector<TideStationOnChart> stations;
};

// At 6 kn the half length of 2 x 6 = 12 mm is limited to 10 mm, the longest arrow there is. The
// dirty rectangle must hold it in straight and slanted directions alike.
TEST_F(TargetLayers, AFastStreamsWholeArrowIsMarkedForTheScreen)
{
    FakeTides tides;
    TidalStreamsAndStationsLayer layer{tides};
    for (const double directionDeg : {0.0, 45.0, 90.0, 180.0, 270.0}) {
        tides.streams = {{.shown = true, .screen = Centre(), .rateKn = 6.0, .directionDeg = directionDeg}};
        // Starts the dirty area afresh; otherwise the previous direction's rectangle could cover
        // this arrow and hide a gap.
        core::OverlayDirtyRectValid = false;
        PaintLayer(layer);
        // The layer picks its density the same way, so this arrow is the one it drew.
        const double density =
            harness.view.pixelsPerMetreY() > 0 ? double(harness.view.pixelsPerMetreY()) : frame.pixelsPerMm * 1000.0;
        const QRect arrow = TidalStreamArrow(Centre(), density, 6.0, directionDeg * M_PI / 180.0).boundingRect();
        // Guards the test itself: an arrow within 48 pixels would also fit a fixed 8 mm margin and
        // prove nothing.
        ASSERT_GT(std::max(arrow.width(), arrow.height()), 2 * 8 * frame.densityPerMm) << "the arrow reaches beyond 8 mm from the station";
        ASSERT_TRUE(core::OverlayDirtyRectValid);
        const core::PixelRect& dirty = core::OverlayDirtyRect;
        EXPECT_LE(dirty.left, arrow.left()) << directionDeg;
        EXPECT_LE(dirty.top, arrow.top()) << directionDeg;
        EXPECT_GE(dirty.right, arrow.right()) << directionDeg;
        EXPECT_GE(dirty.bottom, arrow.bottom()) << directionDeg;
    }
    // The flag is global, so it is left cleared for the tests that follow.
    core::OverlayDirtyRectValid = false;
}

}  // namespace
}  // namespace korvan::overlay::test
