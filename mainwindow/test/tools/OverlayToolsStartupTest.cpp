// The overlay's tools and marks in the chart box after the program's start-up: with the bearing
// button down the overlay pass draws the line from the picked point to the cursor with its range
// circle; the link mark blinks where the main loop placed it; the chart object inspector's
// position is bracketed; the anchor guard circle lies in the chart image. Day and night.

#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "chartmanager/Mapconfig.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/state/GlobalState.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "objects/windows/TPositionDlg.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayPainter.h"
#include "overlay/navtools/NavigationToolLayers.h"

namespace korvan::mainwindow::test {
namespace {

constexpr overlay::Colour kProbeColour = 0x00FF00FF;  // magenta: no chart colour

class OverlayToolsStartupTest : public NoaaChartStartupTest {
protected:
    ~OverlayToolsStartupTest() override { core::SettingsBlock.anchor_mode = 0; }  // a program-wide setting
};

bool ProbeNear(const QImage& image, QPoint p, int r) { return test::ProbeNear(image, p, r, kProbeColour); }

TEST_F(OverlayToolsStartupTest, ToolsAndMarksAreDrawnOnTheChartInDayAndNight)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "KORVAN_SHARED_DATA with the NOAA cell is missing";
    const ce::GeoPoint centre = chartview::test::firstCellCentre(*db);
    chartview::test::ViewHarness& view = *harness;

    // The bearing tool measures from a point picked on the chart (the chart clicks keep it) to
    // the cursor, 0.5 NM to the north-east.
    QPoint origin;
    ASSERT_TRUE(view.view.GeoToScreen(centre, origin));
    ASSERT_NE(form->ChartClicks, nullptr);
    form->ChartClicks->State.MeasureActive = true;
    form->ChartClicks->State.FirstPointGeo = centre;
    form->BearingBtn->setChecked(true);
    ce::GeoPoint cursorGeo{};
    ce::geo::DirPosComputation(centre, cursorGeo, ce::geo::deg2rad(45), 0.5);
    QPoint cursor;
    ASSERT_TRUE(view.view.GeoToScreen(cursorGeo, cursor));
    // The link's mark 0.3 NM to the south-west, blink phase on.
    ce::GeoPoint markGeo{};
    ce::geo::DirPosComputation(centre, markGeo, ce::geo::deg2rad(225), 0.3);
    QPoint mark;
    ASSERT_TRUE(view.view.GeoToScreen(markGeo, mark));
    ChartViewsForTick& link = form->MainLoopWork().chartViews;
    link.PlaceLinkMark(ce::geo::nrm2deg(markGeo.lat), ce::geo::nrm2deg(markGeo.lon));
    link.SetLinkMarker(true);
    // The chart object inspector shows an object 0.4 NM to the south-east.
    ce::GeoPoint pickGeo{};
    ce::geo::DirPosComputation(centre, pickGeo, ce::geo::deg2rad(135), 0.4);
    QPoint pick;
    ASSERT_TRUE(view.view.GeoToScreen(pickGeo, pick));
    form->PickPosition = pickGeo;
    ASSERT_TRUE(form->CM93Inspector);
    form->CM93Inspector->show();
    form->OwnShipDataReady = true;  // the inspector's marker is among the layers drawn with own-ship data
    // The anchor is down 0.5 NM to the west with a watch radius of 300 m.
    ce::GeoPoint anchorGeo{};
    ce::geo::DirPosComputation(centre, anchorGeo, ce::geo::deg2rad(270), 0.5);
    QPoint anchor;
    ASSERT_TRUE(view.view.GeoToScreen(anchorGeo, anchor));
    core::SettingsBlock.anchor_up = 0;
    core::SettingsBlock.anchor_mode = 2;
    core::SetAnchorPosition(core::SettingsBlock, anchorGeo);
    core::SettingsBlock.anchor_range = 30;
    // A first pass measures the view's pixels per nautical mile.
    form->PaintOverlay(false);

    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        // The chart repaint takes the scheme's palette when it first meets the scheme: the probe
        // colours go in after it.
        ASSERT_TRUE(ChooseScheme(*form, *harness, scheme));
        overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
        frame.palette.UINFB = kProbeColour;  // mariner colour 2: the anchor guard
        frame.palette.SNDG2 = kProbeColour;  // the selection marker
        form->RepaintChart();
        frame.cursor = cursor;
        frame.cursorGeo = cursorGeo;
        frame.palette.NINFO = kProbeColour;
        frame.palette.DNGHL = kProbeColour;
        form->PaintOverlay(false);
        const QImage overlay = form->OverlayPainter_->OverlayImage();
        EXPECT_TRUE(ProbeNear(overlay, origin, 1)) << "the picked origin's dot";
        int lineHits = 0;
        for (int i = 20; i <= 80; i += 5) lineHits += ProbeNear(overlay, origin + (cursor - origin) * i / 100, 2);
        EXPECT_GE(lineHits, 10) << "scheme " << scheme << ": the bearing line";
        EXPECT_TRUE(ProbeNear(overlay, origin - (cursor - origin), 3)) << "scheme " << scheme << ": the range circle";
        for (const QPoint d : {QPoint(-8, -8), QPoint(8, 8), QPoint(-8, 8), QPoint(8, -8)})
            EXPECT_TRUE(ProbeNear(overlay, mark + d, 1)) << "scheme " << scheme << ": the link mark's cross";

        for (const QPoint d : {QPoint(-19, -19), QPoint(19, -19), QPoint(-19, 19), QPoint(19, 19)})
            EXPECT_TRUE(ProbeNear(overlay, pick + d, 1)) << "scheme " << scheme << ": the inspector's brackets";
        const int r = int(300.0 / 1852 * frame.pixelsPerNm);
        ASSERT_GT(r, 10);
        for (const QPoint d : {QPoint(r, 0), QPoint(-r, 0), QPoint(0, r), QPoint(0, -r)})
            EXPECT_TRUE(ProbeNear(overlay, anchor + d, 2)) << "scheme " << scheme << ": the anchor guard circle";
        EXPECT_TRUE(ProbeNear(overlay, anchor, 3)) << "the anchor symbol";

        // With the blink phase off the mark is gone.
        link.SetLinkMarker(false);
        form->PaintOverlay(false);
        EXPECT_FALSE(ProbeNear(form->OverlayPainter_->OverlayImage(), mark + QPoint(8, 8), 1)) << "phase off";
        link.SetLinkMarker(true);

        // The review picture in the scheme's own colours.
        form->OverlayPainter_->Frame().palette = overlay::PaletteOfScheme(harness->view.colourScheme());
        form->RepaintChart();  // the anchor guard and the selection marker are in the chart image
        form->PaintOverlay(false);
        const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
        const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
        std::filesystem::create_directories(review);
        EXPECT_TRUE(form->MapBox->grab().toImage().save(QString::fromStdString(
            (review / (scheme == core::kSchemeNight ? "chart-box-bearing-tool-night.png" : "chart-box-bearing-tool-day.png")).string())));
    }
}

TEST_F(OverlayToolsStartupTest, EnteredPositionIsCrossedOnTheChartWhileThePositionWindowIsOpen)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "KORVAN_SHARED_DATA with the NOAA cell is missing";
    auto* dlg = form->findChild<objects::TPositionDlg*>("PositionDlg");
    ASSERT_NE(dlg, nullptr);
    // No latitude/longitude grid (it is drawn over the marks, and the display settings read at
    // start-up may have it on): a grid line through the chart's centre would cover the arms.
    chartmanager::ActiveMapConfig().SetToggle(chartmanager::kKeyGridLines, false);
    // The window opens on the chart's centre; OK takes that position and centres the chart on it.
    dlg->show();
    dlg->edLatChange();  // as typed
    ce::GeoPoint typed{};
    ASSERT_TRUE(dlg->TypedPosition(typed));
    dlg->OKBtn->click();
    ASSERT_TRUE(harness->waitForScene());
    QPoint at;
    ASSERT_TRUE(harness->view.GeoToScreen(typed, at));

    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        ASSERT_TRUE(ChooseScheme(*form, *harness, scheme));
        form->OverlayPainter_->Frame().palette.DNGHL = kProbeColour;  // mariner colour 1
        form->RepaintChart();
        form->PaintOverlay(false);
        const QImage overlay = form->OverlayPainter_->OverlayImage();
        for (const QPoint d : {QPoint(18, 0), QPoint(-18, 0), QPoint(0, 18), QPoint(0, -18)})
            EXPECT_TRUE(ProbeNear(overlay, at + d, 1)) << "scheme " << scheme << ": the cross's arm " << d.x() << "," << d.y();
        EXPECT_TRUE(ProbeNear(overlay, at + QPoint(7, 7), 1)) << "scheme " << scheme << ": the circle";
        EXPECT_FALSE(ProbeNear(overlay, at + QPoint(15, 15), 2)) << "nothing between the arms";
    }
    // Closed, the window leaves the chart clean at the next chart repaint.
    dlg->hide();
    form->RepaintChart();
    form->PaintOverlay(false);
    EXPECT_FALSE(ProbeNear(form->OverlayPainter_->OverlayImage(), at + QPoint(18, 0), 1));
}

}  // namespace
}  // namespace korvan::mainwindow::test
