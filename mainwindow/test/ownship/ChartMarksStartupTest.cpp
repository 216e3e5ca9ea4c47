// The chart marks after the program's start-up on the NOAA cell: a checked QRS grid of the
// search-and-rescue window, the lines of position (first set in the chart image, second set on
// the overlay) and the marker of a listed NAVTEX message with a position. Day and night.

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "chartview/MapView.h"
#include "core/navtex/NavtexStore.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/overlay/ForChartMarks.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "navtools/navtex/TNavtexDlg.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "navtools/marcalc/LopTable.h"
#include "navtools/marcalc/TMarCalc.h"
#include "objects/windows/TSarDlg.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayPainter.h"
#include "mainwindow/links/navtools/ForMarCalc.h"

namespace korvan::mainwindow::test {
namespace {

constexpr overlay::Colour kLabelProbe = 0x00FF00FF;   // NINFO: grids and lines of position
constexpr overlay::Colour kNavtexProbe = 0x00123456;  // mariner colour 6: a new NAVTEX message
constexpr int kNavtexRow = 7;

class ChartMarksStartupTest : public NoaaChartStartupTest {
protected:
    ~ChartMarksStartupTest() override  // program-wide state
    {
        core::SettingsBlock.show_navtex = 0;
        core::NavtexRing[kNavtexRow] = {};
    }
};

ce::GeoPoint Moved(const ce::GeoPoint& from, double bearingDeg, double nm)
{
    ce::GeoPoint to{};
    ce::geo::DirPosComputation(from, to, ce::geo::deg2rad(bearingDeg), nm);
    return to;
}

// A new NAVTEX message the NAVTEX window lists, with its position 0.3 NM east of `centre`.
core::navtexmsgtyp& ListNavtexMessageEastOf(const ce::GeoPoint& centre)
{
    core::SettingsBlock.show_navtex = 1;
    core::navtexmsgtyp& message = core::NavtexRing[kNavtexRow];
    message = {};
    std::memcpy(message.code, "NA12", 5);
    message.listed = 1;
    message.position = Moved(centre, 90, 0.3);
    return message;
}

TEST_F(ChartMarksStartupTest, GridsLinesOfPositionAndNavtexMarkersAreOnTheChartInDayAndNight)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "KORVAN_SHARED_DATA with the NOAA cell is missing";
    const ce::GeoPoint centre = chartview::test::firstCellCentre(*db);
    chartview::MapView& view = harness->view;
    auto screen = [&view](const ce::GeoPoint& p) {
        QPoint at;
        EXPECT_TRUE(view.GeoToScreen(p, at));
        return at;
    };

    // QRS grid 1: 0.1 NM squares from 0.7 NM east and 0.6 NM south of the centre, axis north.
    auto* sar = form->findChild<objects::TSarDlg*>("SarDlg");
    ASSERT_NE(sar, nullptr);
    const ce::GeoPoint gridOrigin = Moved(Moved(centre, 90, 0.7), 180, 0.6);
    sar->QrsGrids[1] = {gridOrigin, 1, 0.0};
    sar->ckQrs[0]->setChecked(true);

    // Lines of position west of the grid: a bearing line 0.3 NM north of the centre, west to
    // east, and a range circle of 0.15 NM around a point 0.4 NM south; the second set's line
    // 0.2 NM further north.
    // The copy of a LOP placed by hand starts with a small circle.
    const ce::GeoPoint lineStart = Moved(Moved(centre, 0, 0.3), 270, 1.05), lineEnd = Moved(lineStart, 90, 0.6);
    const ce::GeoPoint circleCentre = Moved(Moved(centre, 180, 0.4), 270, 0.8), circleEdge = Moved(circleCentre, 90, 0.15);
    const ce::GeoPoint secondStart = Moved(lineStart, 0, 0.2), secondEnd = Moved(lineEnd, 0, 0.2);
    navtools::LopTable_typ& lops = navtools::LopTable;
    lops.Clear();
    lops.Anchor[0] = lineStart;
    lops.FarPoint[0] = lineEnd;
    lops.Bearing[0] = float(M_PI / 2);
    lops.Manual[0] = 1;
    lops.Anchor[3] = circleCentre;
    lops.FarPoint[3] = circleEdge;
    lops.Anchor[6] = secondStart;
    lops.FarPoint[6] = secondEnd;
    lops.Anchor[9] = circleCentre;
    lops.FarPoint[9] = circleEdge;
    navtools::TMarCalc& calc = CompositionRoot::MarCalcOf(*form)->Window();
    calc.ckLop[0]->setChecked(true);
    calc.ckLop[3]->setChecked(true);
    calc.edText[0]->setText("LOP 1");
    calc.edTime[0]->setText(" 12:34");

    core::navtexmsgtyp& message = ListNavtexMessageEastOf(centre);
    const QPoint navtexAt = screen(message.position);

    form->PaintOverlay(false);  // measures the view's pixels per nautical mile
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        ASSERT_TRUE(ChooseScheme(*form, *harness, scheme));  // takes the scheme's palette; the probe colours go in after it
        overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
        frame.palette.NINFO = kLabelProbe;
        frame.palette.SNDG2 = kNavtexProbe;
        form->RepaintChart();
        const QImage& chart = form->OverlayPainter_->ChartImage();

        // The grid: 16 squares north, 11 to the west of the axis; its axis, its base and the line
        // across after the fourth row.
        const QPoint o = screen(gridOrigin), far = screen(Moved(gridOrigin, 0, 1.6)),
                     side = screen(Moved(gridOrigin, 270, 1.1));
        for (const QPoint p : {o + (far - o) / 2, o + (side - o) / 2, o + (far - o) / 4 + (side - o) / 2})
            EXPECT_TRUE(ProbeNear(chart, p, 2, kLabelProbe)) << "scheme " << scheme << ": QRS grid line at " << p.x() << "," << p.y();
        // The first-set bearing line and range circle, and their picking points.
        const QPoint a = screen(lineStart), b = screen(lineEnd);
        int lineHits = 0;
        for (int i = 20; i <= 80; i += 10) lineHits += ProbeNear(chart, a + (b - a) * i / 100, 1, kLabelProbe);
        EXPECT_GE(lineHits, 6) << "scheme " << scheme << ": bearing line in the chart image";
        EXPECT_EQ(core::LopStartPoints[0].x, a.x());
        EXPECT_EQ(core::LopEndPoints[0].y, b.y());
        const QPoint c = screen(circleCentre), e = screen(circleEdge);
        const int r = e.x() - c.x();
        ASSERT_GT(r, 10);
        for (const QPoint d : {QPoint(-r, 0), QPoint(0, r), QPoint(0, -r)})
            EXPECT_TRUE(ProbeNear(chart, c + d, 2, kLabelProbe)) << "scheme " << scheme << ": range circle";
        // The NAVTEX marker's "MSI" box around its position.
        EXPECT_TRUE(ProbeNear(chart, navtexAt + QPoint(0, -6), 6, kNavtexProbe)) << "scheme " << scheme << ": NAVTEX box";
        EXPECT_TRUE(ProbeNear(chart, navtexAt + QPoint(0, 6), 6, kNavtexProbe)) << "scheme " << scheme << ": NAVTEX box";

        // The second set is drawn by the overlay pass, over the chart image.
        const QPoint a2 = screen(secondStart), b2 = screen(secondEnd);
        EXPECT_FALSE(ProbeNear(chart, a2 + (b2 - a2) / 2, 1, kLabelProbe)) << "not in the chart image";
        form->PaintOverlay(false);
        const QImage& overlay = form->OverlayPainter_->OverlayImage();
        EXPECT_TRUE(ProbeNear(overlay, a2 + (b2 - a2) / 2, 1, kLabelProbe)) << "scheme " << scheme << ": second set";
        EXPECT_TRUE(ProbeNear(overlay, a2 + QPoint(4, 0), 1, kLabelProbe)) << "the start's small circle";
        EXPECT_EQ(core::LopStartPoints[6].x, a2.x());

        // The review picture in the scheme's own colours.
        form->OverlayPainter_->Frame().palette = overlay::PaletteOfScheme(harness->view.colourScheme());
        form->RepaintChart();
        form->PaintOverlay(false);
        const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
        const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
        std::filesystem::create_directories(review);
        EXPECT_TRUE(form->MapBox->grab().toImage().save(QString::fromStdString(
            (review / (scheme == core::kSchemeNight ? "chart-box-marks-night.png" : "chart-box-marks-day.png")).string())));
    }

    // Unchecked, the grid is gone from the next chart image; a message no longer listed too.
    sar->ckQrs[0]->setChecked(false);
    message.listed = 0;
    form->OverlayPainter_->Frame().palette.NINFO = kLabelProbe;
    form->OverlayPainter_->Frame().palette.SNDG2 = kNavtexProbe;
    form->RepaintChart();
    const QImage& chart = form->OverlayPainter_->ChartImage();
    const QPoint o = screen(gridOrigin), far = screen(Moved(gridOrigin, 0, 1.6));
    EXPECT_FALSE(ProbeNear(chart, o + (far - o) / 2, 1, kLabelProbe)) << "unchecked grid";
    EXPECT_FALSE(ProbeNear(chart, navtexAt + QPoint(0, 6), 6, kNavtexProbe)) << "unlisted message";
    lops.Clear();
}

// Beyond zoom step 17 a listed message's marker stays off the chart while the NAVTEX window
// shows, and is drawn again once the window is hidden.
TEST_F(ChartMarksStartupTest, BeyondStep17TheNavtexMarkersGiveWayToTheShownNavtexWindow)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "KORVAN_SHARED_DATA with the NOAA cell is missing";
    const ce::GeoPoint centre = chartview::test::firstCellCentre(*db);
    const core::navtexmsgtyp& message = ListNavtexMessageEastOf(centre);
    QPoint navtexAt;
    ASSERT_TRUE(harness->view.GeoToScreen(message.position, navtexAt));
    auto* navtex = ProgramWindow<navtools::TNavtexDlg>();
    ASSERT_NE(navtex, nullptr);
    form->PaintOverlay(false);
    // The scheme's palette first: a repaint that takes it later would replace the probe colour.
    ASSERT_TRUE(ChooseScheme(*form, *harness, core::kSchemeDay));
    overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
    const auto drawn = [&](int zoomStep, bool windowShown) {
        navtex->setVisible(windowShown);
        frame.zoomStep = zoomStep;
        frame.palette.SNDG2 = kNavtexProbe;
        form->RepaintChart();
        return ProbeNear(form->OverlayPainter_->ChartImage(), navtexAt + QPoint(0, 6), 6, kNavtexProbe);
    };
    EXPECT_TRUE(drawn(17, true));
    EXPECT_FALSE(drawn(18, true));
    EXPECT_TRUE(drawn(18, false));
    navtex->hide();
}

}  // namespace
}  // namespace korvan::mainwindow::test
