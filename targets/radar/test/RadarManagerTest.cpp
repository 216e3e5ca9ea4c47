/*
 * Tests the radar manager without a radar: corrections, source names, ini adjustments, colours,
 * overlay switching, sweep counting and echo rendering. The tests hand in sweeps and announce the
 * connection by direct calls, so these steps run in a fixed order on the test's thread. Small view
 * classes play the chart window and, where needed, record what they are told. The rendering test
 * relies on the rule for counting revolutions that the wrap test pins down.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <thread>

#include "outside/radar/RadarModule.h"
#include "targets/radar/RadarManager3.h"
#include "targets/radar/test/RadarFixtures.h"

namespace korvan::targets {
namespace {

// The manager is made inside each test, not here, so a test can first write radar_adj.ini into the
// folder. As a local it is also destroyed before the folder, module and owner it was given.
class Manager : public ::testing::Test {
protected:
    std::filesystem::path folder() const { return dir.path().toStdString(); }
    QTemporaryDir dir;
    radar::RadarModule sdk{radar::RadarBehaviour{}};
    test::RecordingOwner owner;
};

TEST_F(Manager, CorrectionsAreKeptInRadiansStepsAndMiles)
{
    RadarManager3 m(sdk, owner, folder());
    m.SetRadarCorrection(0, 1.0, 1852);
    EXPECT_NEAR(m.headingCorrectionRad(), 0.0174533, 1e-7);
    // A turn has 8192 steps, so one degree is 22.76 of them and gives 22. For -0.5 the product is
    // -11.38, which the floor takes to -12.
    EXPECT_EQ(m.headingCorrectionSteps(), 22);
    EXPECT_DOUBLE_EQ(m.rangeCorrectionNm(), 1.0);
    m.SetRadarCorrection(0, -0.5, -200);
    EXPECT_EQ(m.headingCorrectionSteps(), -12);  // the floor, not the nearest
    EXPECT_NEAR(m.rangeCorrectionNm(), -0.108, 0.001);
    m.SetRadarCorrection(1, 5.0, 100);  // only radar channel 0 exists
    EXPECT_EQ(m.headingCorrectionSteps(), -12);
}

TEST_F(Manager, SourceSelections)
{
    RadarManager3 m(sdk, owner, folder());
    EXPECT_EQ(m.sourceName(), "RADAR");
    // The order matters: 3 sets RADAR2, then 0 and 9 are refused and leave that name standing. The
    // number in the name is one less than the selection, and 1 gives the bare name.
    for (auto [selection, name] : {std::pair{8, "RADAR7"}, {3, "RADAR2"}, {0, "RADAR2"}, {9, "RADAR2"}, {1, "RADAR"}}) {
        m.SelectRadarSource(0, selection);
        EXPECT_EQ(m.sourceName(), name) << selection;
    }
    m.SelectRadarSource(1, 4);
    EXPECT_EQ(m.sourceName(), "RADAR");
}

TEST_F(Manager, AdjustmentsComeFromTheIniFile)
{
    {
        std::ofstream out(folder() / "radar_adj.ini");
        // The echo count limit is left out on purpose: the 40000 expected below is the default for
        // a missing key.
        out << "[Radar Adjustments]\ngp_threshold_nm=5.5\nmap_first_drawtime_limit=-1\nconst_width_threshold=50\n";
    }
    RadarManager3 m(sdk, owner, folder());
    EXPECT_DOUBLE_EQ(m.adjustments().gpThresholdNm, 5.5);
    EXPECT_EQ(m.adjustments().maxGpEchoesCount, 40000);
    EXPECT_EQ(m.adjustments().mapFirstDrawtimeLimitMs, -1);
    EXPECT_EQ(m.adjustments().constWidthThreshold, 50);
}

TEST_F(Manager, TransparencyAndColoursNeedAViewAndValidValues)
{
    struct View : ViewForRadar {
        void ShowRadarOverlay(bool on) override { shown = on; }
        void RedrawChart() override {}
        std::optional<EchoRgb> RadarColour(bool high) const override { return high ? 0xFF0000u : 0x00FF00u; }
        int32_t ColourScheme() const override { return 0; }
        bool shown = false;
    } view;
    RadarManager3 m(sdk, owner, folder());
    m.SetTransparency(0.5f);  // no view yet
    EXPECT_EQ(m.transparency(), 1.0f);
    m.Start(&view, "");
    // Values outside 0 to 1 are refused, not clamped: -0.1 leaves 1.0 instead of giving 0.
    for (float bad : {1.5f, -0.1f}) {
        m.SetTransparency(bad);
        EXPECT_EQ(m.transparency(), 1.0f);
    }
    m.SetTransparency(0.5f);
    EXPECT_EQ(m.transparency(), 0.5f);
    m.SetEchoColourHigh(true);
    EXPECT_EQ(m.colourTables().opaqueColour, 0xFF0000u);
    // Half of 255 is 127.5 and the table holds 127, so the fraction is dropped.
    EXPECT_EQ(m.colourTables().red[0 * 256 + 255], 127);  // half of red over black
}

TEST_F(Manager, EverySwitchOfTheOverlayRedrawsTheChart)
{
    struct View : ViewForRadar {
        void ShowRadarOverlay(bool on) override { calls += on ? "on " : "off "; }
        void RedrawChart() override { calls += "redraw "; }
        std::optional<EchoRgb> RadarColour(bool) const override { return std::nullopt; }
        int32_t ColourScheme() const override { return 0; }
        std::string calls;
    } view;
    RadarManager3 m(sdk, owner, folder());
    m.Start(&view, "");  // not connected: the link is asked to start, the view left as it is
    EXPECT_EQ(view.calls, "");
    m.OnRadarConnected();
    m.Start(&view, "");  // connected: the echoes show at once
    m.Stop();
    m.Stop();  // the overlay is off already: the chart is redrawn all the same
    EXPECT_EQ(view.calls, "on redraw on redraw off redraw off redraw ");
}

// Stores one sweep of zero samples for channel 0. The buffer holds 2048 bytes, so count must not
// exceed that.
void Sweep(RadarManager3& m, uint16_t angle, uint16_t count = 512)
{
    static const std::array<uint8_t, 2048> samples{};
    m.StoreSweep(0, samples.data(), count, 496, 8, angle, 0, 0);
}

TEST_F(Manager, TheFirstWrapOnlyArmsTheRevolutionCount)
{
    RadarManager3 m(sdk, owner, folder());
    for (int a = 4000; a < 8192; a += 2) Sweep(m, uint16_t(a));
    Sweep(m, 0);  // the first decrease arms; the last angle stays
    EXPECT_EQ(m.revolutions(), 0);
    for (int a = 2; a < 8192; a += 2) Sweep(m, uint16_t(a));  // 2 lies below it: one revolution
    EXPECT_EQ(m.revolutions(), 1);
    m.ChartChanging();
    EXPECT_TRUE(m.skipNextWake());
    // The count is armed by now, so the single decrease from 8190 to 0 completes a revolution.
    Sweep(m, 0);
    EXPECT_EQ(m.revolutions(), 2);
    EXPECT_FALSE(m.skipNextWake());  // the revolution did not wake the draw thread
}

TEST_F(Manager, BadSweepsAreDropped)
{
    RadarManager3 m(sdk, owner, folder());
    // Had the empty sweep at 100 or the null one at 50 been taken, it would have been a decrease
    // from 8000 and armed the count early, and the total would end above 1.
    Sweep(m, 8000);
    Sweep(m, 8192);    // outside 0..8191: dropped, no wrap
    Sweep(m, 65535);
    Sweep(m, 100, 0);  // no samples
    m.StoreSweep(0, nullptr, 512, 496, 8, 50, 0, 0);
    Sweep(m, 8100);
    Sweep(m, 10);      // arms
    Sweep(m, 8100);
    Sweep(m, 10);      // completes
    EXPECT_EQ(m.revolutions(), 1);
    const std::vector<uint8_t> many(5000, 200);
    m.StoreSweep(0, many.data(), 5000, 496, 8, 20, 0, 0);  // clamped to 1024 samples
    // The count is still armed, so 8100 followed by 10 would make it 2 if sweeps were taken after
    // Stop.
    m.Stop();
    Sweep(m, 8100);
    Sweep(m, 10);  // while stopping: dropped
    EXPECT_EQ(m.revolutions(), 1);
}

TEST_F(Manager, EchoesAreRenderedWhereverTheViewMeetsTheRadarCoverage)
{
    struct View : ViewForRadar {
        void ShowRadarOverlay(bool) override {}
        void RedrawChart() override {}
        std::optional<EchoRgb> RadarColour(bool) const override { return std::nullopt; }
        int32_t ColourScheme() const override { return 0; }
    } view;
    struct Case {
        const char* legend;
        double viewLon, radarLon, viewWest, viewEast;
        bool drawn;
    };
    // Across the 180th meridian the west edge 179.5 is numerically above the east edge -179.5, and
    // a radar at -179.99 lies 0.01 degrees from the centre 180 although the numbers differ by
    // 359.99.
    const Case cases[] = {
        {"view and radar at the prime meridian", 0.0, 0.01, -0.5, 0.5, true},
        {"view across the 180th meridian, radar east of it", 180.0, 179.99, 179.5, -179.5, true},
        {"view across the 180th meridian, radar west of it", 180.0, -179.99, 179.5, -179.5, true},
        {"view far from the radar", 90.0, 0.5, 89.5, 90.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        RadarManager3 m(sdk, owner, folder());
        m.Start(&view, "");
        m.OnRadarConnected();
        // Each turn has 128 sweeps. In the second turn 0 arms the count and 64 completes the first
        // revolution; the 0 after the loop completes the second.
        for (int turn = 0; turn < 2; ++turn)
            for (int a = 0; a < 8192; a += 64) Sweep(m, uint16_t(a));
        Sweep(m, 0);  // a revolution completed just now
        QImage scene(120, 100, QImage::Format_RGB32);
        scene.fill(0x204060);
        QPainter dc(&scene);
        m.DrawToView(dc);  // the chart drawing passes the mark
        dc.end();
        m.SceneCommitted(scene);
        RadarViewFrame frame = test::FlatFrame(scene.size(), test::Deg(c.viewLon, 0), 500000);
        frame.viewRect = ce::GeoRect{ce::geo::deg2nrm(c.viewWest), ce::geo::deg2nrm(-0.5), ce::geo::deg2nrm(c.viewEast),
                                     ce::geo::deg2nrm(0.5)};
        // The key is read after the painter has ended, because painting into a QImage changes its
        // cache key.
        frame.sceneKey = scene.cacheKey();
        m.SetRadarOrigin(test::Deg(c.radarLon, 0));
        m.SetViewFrame(frame);
        // The stored samples are all zero, so true means that the view meets the coverage, not
        // that an echo is lit.
        EXPECT_EQ(m.RenderEchoes(nullptr), c.drawn);
    }
}

}  // namespace
}  // namespace korvan::targets
