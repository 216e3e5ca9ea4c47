// The overlay's marker and point-set layers after the program's real start-up on the NOAA cell,
// by day and by night: the sentence decoder's TriNav grid and position-list groups while their
// time-outs run, and the route position marker the route timing query leaves for the primary
// route (switched off once the route has no object id); the note and wheel-over mark of the
// monitored route's waypoint under the pointer.

#include <QRadioButton>
#include <gtest/gtest.h>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/helpers/Geometry.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "objects/windows/TWpDlg.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayPainter.h"
#include "sentences/equipment/EquipmentSentences.h"
#include "sentences/input/SensorTimeouts.h"

namespace korvan::mainwindow::test {
namespace {

constexpr overlay::Colour kProbeColour = 0x00FF00FF;  // magenta: no chart colour

class EditingLayersStartupTest : public NoaaChartStartupTest {
protected:
    ~EditingLayersStartupTest() override
    {
        sentences::receivedPoints = {};
        sentences::triNavPosition = {};
        core::SensorTimeouts[size_t(sentences::kTimeoutReceivedObjects)] = 1;
        core::SensorTimeouts[size_t(sentences::kTimeoutBearingLink)] = 1;
        core::PrimaryRoute = savedRoute_;
    }
    QPoint At(const ce::GeoPoint& from, double bearingDeg, double rangeNm, ce::GeoPoint* geo = nullptr) const
    {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(from, p, ce::geo::deg2rad(bearingDeg), rangeNm);
        if (geo) *geo = p;
        QPoint s;
        EXPECT_TRUE(harness->view.GeoToScreen(p, s));
        return s;
    }
    const core::R_typ savedRoute_ = core::PrimaryRoute;
};

// Pixels that differ between two pictures within `half` of `p`.
int Differing(const QImage& a, const QImage& b, QPoint p, int half)
{
    int n = 0;
    for (int y = p.y() - half; y <= p.y() + half; ++y)
        for (int x = p.x() - half; x <= p.x() + half; ++x) n += a.valid(x, y) && a.pixel(x, y) != b.pixel(x, y);
    return n;
}

TEST_F(EditingLayersStartupTest, SensorPointSetsAndTheRoutePositionMarkerAreDrawnByDayAndNight)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "KORVAN_SHARED_DATA with the NOAA cell is missing";
    const ce::GeoPoint centre = chartview::test::firstCellCentre(*db);
    form->rbFull1->setChecked(true);  // not the Standard preset
    form->OwnShipDataReady = true;    // the route markers are drawn with own-ship data
    // A TriNav chain row east of the reference, a position-list group to the south and the
    // final line to the west, both time-outs running.
    sentences::triNavPosition = centre;
    // The chains and the lists share the table: chain row 5 (entries 36..44) leaves block 8
    // (35..39) without its first position, and block 2 (5..9) holds west longitudes, no ranges.
    sentences::receivedPoints[37] = {0.2, 90.0};
    sentences::receivedPoints[38] = {0.4, 90.0};
    for (int k = 0; k < 5; ++k) {
        ce::GeoPoint p{};
        At(centre, 180, 0.15 + 0.05 * k, &p);
        sentences::receivedPoints[size_t(5 + k)] = {ce::geo::nrm2deg(p.lon), ce::geo::nrm2deg(p.lat)};
    }
    core::SensorTimeouts[size_t(sentences::kTimeoutReceivedObjects)] = 60;
    core::SensorTimeouts[size_t(sentences::kTimeoutBearingLink)] = 60;
    // The primary route's planned position 0.3 NM north-west.
    ce::GeoPoint planned{};
    const QPoint marker = At(centre, 315, 0.3, &planned);
    objects::RouteTable& table = form->WpDlg->Table();
    core::PrimaryRoute.routeId = 4711;
    table.PlannedPos1 = planned;
    form->PaintOverlay(false);  // measures the view

    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        // The first repaint in a scheme takes the scheme's palette; the probe colour goes in after.
        ASSERT_TRUE(ChooseScheme(*form, *harness, scheme));
        overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
        frame.palette.UINFM = kProbeColour;
        form->RepaintChart();
        table.PlannedPos1Valid = false;
        form->PaintOverlay(false);
        const QImage before = form->OverlayPainter_->OverlayImage();
        table.PlannedPos1Valid = true;
        form->PaintOverlay(false);
        const QImage overlay = form->OverlayPainter_->OverlayImage();
        const QPoint east1 = At(centre, 90, 0.2), east2 = At(centre, 90, 0.4);
        EXPECT_TRUE(ProbeNear(overlay, (east1 + east2) / 2, 2, kProbeColour)) << "scheme " << scheme << ": the grid row";
        const QPoint south1 = At(centre, 180, 0.35), south2 = At(centre, 180, 0.25);
        EXPECT_TRUE(ProbeNear(overlay, (south1 + south2) / 2, 2, kProbeColour)) << "scheme " << scheme << ": the group";
        EXPECT_GT(Differing(before, overlay, marker, 8), 15) << "scheme " << scheme << ": the route position marker";

        // Standard preset: the point sets go; the marker stays.
        form->rbStd->setChecked(true);
        form->PaintOverlay(false);
        EXPECT_FALSE(ProbeNear(form->OverlayPainter_->OverlayImage(), (east1 + east2) / 2, 2, kProbeColour));
        form->rbFull1->setChecked(true);

        frame.palette = overlay::PaletteOfScheme(harness->view.colourScheme());
        form->PaintOverlay(false);
        SaveReview(scheme == core::kSchemeNight ? "chart-box-point-sets-night.png" : "chart-box-point-sets-day.png");
    }

    // A route without an object id loses its marker.
    core::PrimaryRoute.routeId = 0;
    form->PaintOverlay(false);
    EXPECT_FALSE(table.PlannedPos1Valid);
}

TEST_F(EditingLayersStartupTest, TheMonitoredWaypointUnderThePointerShowsItsNoteAndWheelOverMark)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "KORVAN_SHARED_DATA with the NOAA cell is missing";
    const ce::GeoPoint centre = chartview::test::firstCellCentre(*db);
    form->OwnShipDataReady = true;
    // A monitored route running north through the centre, a note on its second waypoint.
    core::R_typ& route = core::PrimaryRoute;
    route = core::R_typ{};
    route.routeId = 4712;
    route.state = chartmanager::clicks::kRouteSelected;
    route.count = 3;
    QPoint screen[3];
    for (int i = 0; i < 3; ++i) {
        ce::GeoPoint p{};
        screen[i] = i == 0 ? At(centre, 180, 0.3, &p) : At(centre, 0, 0.3 * (i - 1), &p);
        route.waypoints[i].lon = p.lon;
        route.waypoints[i].lat = p.lat;
        route.waypoints[i].screenX = screen[i].x();
        route.waypoints[i].screenY = screen[i].y();
    }
    for (int i = 0; i < 2; ++i)
        core::RhumbLineDistBrg(route.waypoints[i].legDistance, route.waypoints[i].legCourse,
                               {route.waypoints[i].lon, route.waypoints[i].lat},
                               {route.waypoints[i + 1].lon, route.waypoints[i + 1].lat});
    route.waypoints[1].remarks = "Pilot boards here\r\nand stays";
    form->PaintOverlay(false);

    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        ASSERT_TRUE(ChooseScheme(*form, *harness, scheme));
        overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
        form->RepaintChart();
        frame.palette.NINFO = kProbeColour;
        HoverTo(screen[1] + QPoint(4, 3));
        ASSERT_EQ(form->ChartClicks->State.HoveredRouteWaypoint, 1);
        form->PaintOverlay(false);
        const QImage overlay = form->OverlayPainter_->OverlayImage();
        // The mark's arm to starboard of the northbound leg, east of the waypoint.
        EXPECT_TRUE(ProbeNear(overlay, screen[1] + QPoint(60, 0), 3, kProbeColour)) << "scheme " << scheme << ": the mark";
        frame.palette.NINFO = overlay::PaletteOfScheme(harness->view.colourScheme()).NINFO;
        const overlay::Colour sndg2 = frame.palette.SNDG2;
        frame.palette.SNDG2 = kProbeColour;
        form->PaintOverlay(false);
        int note = 0;
        const QImage withNote = form->OverlayPainter_->OverlayImage();
        for (int y = screen[1].y(); y < screen[1].y() + 20; ++y)
            for (int x = screen[1].x() + 8; x < screen[1].x() + 150; ++x) note += ProbeNear(withNote, {x, y}, 0, kProbeColour);
        EXPECT_GT(note, 20) << "scheme " << scheme << ": the note beside the waypoint";
        frame.palette.SNDG2 = sndg2;
        form->PaintOverlay(false);
        SaveReview(scheme == core::kSchemeNight ? "chart-box-hovered-waypoint-night.png" : "chart-box-hovered-waypoint-day.png");
    }
    HoverTo(screen[1] + QPoint(200, 150));
    EXPECT_EQ(form->ChartClicks->State.HoveredRouteWaypoint, -1);
}

}  // namespace
}  // namespace korvan::mainwindow::test
