/*
 * Checks what the view paints besides the chart itself, and how it follows the colour schemes. The
 * drawing tests paint into an image or grab the window, then compare single pixels with the
 * expected colour. Tests that depend on a scene start a ViewHarness and wait for the scene before
 * measuring; the daylight tests instead read what the harness's manager last received.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <mutex>
#include <numbers>

#include "chartview/ChartViewNeeds.h"
#include "chartview/DaylightMode.h"
#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::chartview::test {
namespace {

// The mask drops the alpha byte. The match is exact, so a sample point must lie where the colour
// is not blended with its surroundings.
bool coloured(const QImage& img, QPoint p, QColor c) { return (img.pixel(p) & 0xFFFFFF) == (c.rgb() & 0xFFFFFF); }

TEST(NorthArrow, TipAndTailFollowTheRotation)
{
    // The arrow needs no initialised view: painter, angle and colour are all passed in.
    MapView view;
    const QColor arrow = ce::tokenColour(13, ce::kDayBright);
    // Angles are in radians. The upright tip (50, 19) lies 31 pixels above (50, 50); a quarter
    // turn moves it to (19, 50), so (20, 50) is sampled, one pixel inside.
    for (double rotation : {0.0, std::numbers::pi / 2}) {
        QImage img(120, 120, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            // The inner scope ends the painter before the pixels are read.
            QPainter p(&img);
            view.DrawNorthArrow(p, rotation, view.NorthArrowColour());
        }
        if (rotation == 0) {
            EXPECT_TRUE(coloured(img, QPoint(50, 20), arrow));  // tip at (50, 19)
            EXPECT_TRUE(coloured(img, QPoint(50, 80), arrow));  // tail at (50, 81)
            EXPECT_FALSE(coloured(img, QPoint(50, 15), arrow));
        } else {
            EXPECT_TRUE(coloured(img, QPoint(20, 50), arrow));  // pointing left
            EXPECT_TRUE(coloured(img, QPoint(80, 50), arrow));
            // The upright tip's place must now be white, which shows the arrow turned.
            EXPECT_FALSE(coloured(img, QPoint(50, 20), arrow));
        }
    }
}

TEST(ScaleBar, FineAndCoarseBarsAndTheCentreNote)
{
    ViewHarness h;
    h.start(nullptr, ce::geo::toGeoPoint(10, 59), 80000);
    ASSERT_TRUE(h.waitForScene());
    auto bar = [&](double scale) {
        // A new scale needs a new scene, so the bar is drawn only after waiting for it.
        h.view.SetScale(scale, 0);
        EXPECT_TRUE(h.waitForScene());
        QImage img(1280, 1024, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        // Each colour argument is different, so a sampled pixel tells which one the bar used
        // there.
        h.view.DrawScaleBar(p, Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::black, 1.0f);
        return img;
    };
    // A column just past 2.4 mm from the left edge: at 4000 pixels per metre that is 9.6, cut to
    // 9, plus 1, giving 10.
    const int x = int(h.view.pixelsPerMetreX() * 2.4 * 0.001) + 1;
    const QImage fine = bar(80000);
    EXPECT_TRUE(coloured(fine, QPoint(x, 1023 - 12), Qt::blue));  // the lowest segment
    // One step past 80000 switches to the coarse bar, so 80000 itself still belongs to the fine
    // one.
    const QImage coarse = bar(80001);
    EXPECT_TRUE(coloured(coarse, QPoint(x, 1023 - 12), Qt::green));
    // A bar shorter than 8 mm is not drawn.
    const QImage none = bar(5000000);
    EXPECT_FALSE(coloured(none, QPoint(x, 1023 - 12), Qt::green));
    EXPECT_FALSE(coloured(none, QPoint(x, 1023 - 12), Qt::yellow));
}

TEST(ScaleBar, DistortionAtHighLatitudes)
{
    ViewHarness h;
    h.start(nullptr, ce::geo::toGeoPoint(10, 71), 200000);
    ASSERT_TRUE(h.waitForScene());
    EXPECT_DOUBLE_EQ(h.view.GetScaleDistortion(), 6.0);
    // Only the centre moves, from 71 degrees north to the equator, so the change in distortion
    // comes from latitude alone.
    h.view.SetCenter(ce::geo::toGeoPoint(10, 0));
    ASSERT_TRUE(h.waitForScene());
    EXPECT_LT(h.view.GetScaleDistortion(), 1.0);
}

TEST(DaylightMode, ModesAreClampedToTheThreeSchemes)
{
    ViewHarness h;
    h.start(nullptr, ce::geo::toGeoPoint(10, 59), 35000);
    // Modes run from 0 to 2: 7 is clamped to 2 and gives night, -3 to 0 and gives bright day.
    for (auto [mode, scheme] : {std::pair{7, ce::kNight}, std::pair{-3, ce::kDayBright}, std::pair{1, ce::kDusk}}) {
        ASSERT_TRUE(h.view.SetDaylightMode(mode));
        EXPECT_EQ(h.manager.lastScheme, scheme) << mode;
    }
    // And back from the chart's scheme: the three day schemes are day.
    for (auto [scheme, mode] : {std::pair{ce::kDayBright, 0}, {ce::kDayBlackback, 0}, {ce::kDayWhiteback, 0}, {ce::kDusk, 1}, {ce::kNight, 2}})
        EXPECT_EQ(DaylightModeOfChartScheme(scheme), mode) << scheme;
    // A mode of the view alone goes to the manager as that view's scheme.
    h.manager.lastScheme = -1;
    // The -1 set before is a marker: if it is still there afterwards, the shared scheme was not
    // touched.
    ASSERT_TRUE(h.view.SetOwnDaylightMode(2));
    EXPECT_EQ(h.manager.lastOwnScheme, ce::kNight);
    EXPECT_EQ(h.manager.lastScheme, -1);

    // Echoes shown under the chart take the new scheme's colours; hidden ones are left alone.
    struct Echoes : RadarOverlayForView {
        void DrawToView(QPainter&) override {}
        void SceneCommitted(const QImage&) override {}
        void ChartChanging() override {}
        // Stays false throughout, so the recolouring below depends on the flag given to
        // SetRadarOverlay.
        bool OverlayActive() const override { return false; }
        std::mutex& DrawingLock() override { return lock; }
        void UpdateColours() override { ++recoloured; }
        std::mutex lock;
        int recoloured = 0;
    } echoes;
    h.view.SetRadarOverlay(&echoes, true);
    ASSERT_TRUE(h.view.SetDaylightMode(2));
    // Exactly one: attaching the overlay does not recolour it, the mode change does.
    EXPECT_EQ(echoes.recoloured, 1);
    h.view.SetRadarOverlay(&echoes, false);
    ASSERT_TRUE(h.view.SetDaylightMode(0));
    EXPECT_EQ(echoes.recoloured, 1);
    // The overlay is detached here because echoes is declared after the harness and is destroyed
    // before it.
    h.view.SetRadarOverlay(nullptr, false);

    // A view that was never initialised refuses both calls.
    MapView bare;
    EXPECT_FALSE(bare.SetDaylightMode(1));
    EXPECT_FALSE(bare.SetOwnDaylightMode(1));
    EXPECT_EQ(h.view.SetOption(12, 1), korvan::win::E_INVALIDARG);
}

TEST(Painting, AViewNotYetReadyPaintsTheBackgroundColour)
{
    ViewHarness h;
    // Init alone, without start, leaves the view with no scene to show.
    ASSERT_TRUE(h.view.Init(&h.window, kMainView, nullptr));
    const QImage img = h.window.grab().toImage();
    EXPECT_EQ(img.pixel(640, 512) & 0xFFFFFF, QColor(171, 192, 177).rgb() & 0xFFFFFF);
    QPainter* none = nullptr;
    // A null painter gives S_FALSE, which is a success code in COM terms and not an error.
    EXPECT_EQ(h.view.Paint(none), korvan::win::S_FALSE);
}

// A view without charts paints the background of its colour scheme: at dusk and at night not the
// day's light colour.
TEST(Painting, WithoutChartsTheBackgroundIsTheColourSchemes)
{
    ViewHarness h;
    ASSERT_TRUE(h.view.Init(&h.window, kMainView, nullptr));
    const struct {
        int32_t scheme;
        QColor background;
    } rows[] = {{ce::kDayBright, QColor(171, 192, 177)}, {ce::kDusk, QColor(56, 61, 55)}, {ce::kNight, QColor(0, 0, 0)}};
    // One view goes through all the rows, so each grab must show the new palette and not the
    // previous background.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scheme);
        ASSERT_EQ(h.view.SetPalette(row.scheme), korvan::win::S_OK);
        const QImage img = h.window.grab().toImage();
        EXPECT_EQ(img.pixel(640, 512) & 0xFFFFFF, row.background.rgb() & 0xFFFFFF);
    }
}

}  // namespace
}  // namespace korvan::chartview::test
