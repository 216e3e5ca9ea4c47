// The chart box after the program's start-up: the settings stage makes the overlay painter,
// position, course and heading sentences read by the main loop put own ship on the chart at
// its position with its heading line and vector, and the chart box shows the overlay.

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "chartmanager/Noticemanager.h"
#include "chartmanager/Setupdate.h"
#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "core/helpers/Formatting.h"
#include "core/settings/SaveSettings.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/test/StartupFixture.h"
#include "core/state/GlobalState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/OneDayTrackPeriod.h"
#include "mainwindow/test/ProgramEntry.h"
#include "mainwindow/test/SchemePictures.h"
#include "overlay/OverlayPainter.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

std::filesystem::path ReviewFolder()
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    return std::filesystem::path(dir ? dir : ".") / "review";
}

class TForm1OverlayTest : public core::test::StartupTest {
protected:
    TForm1OverlayTest() { sentences::ResetDecoder(); }
    ~TForm1OverlayTest() override
    {
        if (form) form->MapBoxView = form->MiniBoxView = nullptr;
        form.reset();
    }

    void StartUp()
    {
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        block.sensor_port[0] = 13;  // position 1: RMC on network channel 1
        block.sensor_id[0] = sentences::kKindRMC;
        block.sensor_port[2] = 13;  // course and speed 1: RMC
        block.sensor_id[2] = sentences::kKindCogRMC;
        block.sensor_port[4] = 14;  // heading 1: HDT on network channel 2
        block.sensor_id[4] = sentences::kKindHDT;
        block.boat_vector = 6;
        block.shipsign = 1;
        block.shipoutline = 0;
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        test::EnterAsTheProgram();
        form = std::make_unique<TForm1>();
        core::Connect(static_cast<core::ProgramForStartup*>(&startup));
        core::WindowsCreated = true;
        form->iTimers1Timer3(nullptr);
        ASSERT_TRUE(core::StartupComplete);
    }

    // The main view as the chart manager makes it on the chart box, on the NOAA cell when the
    // shared data is there, else on an empty chart; the chart's centre.
    ce::GeoPoint ShowChart()
    {
        const auto db = chartview::test::noaaDatabase();
        const ce::GeoPoint centre = db ? chartview::test::firstCellCentre(*db) : ce::GeoPoint{-910000000, 457000000};
        form->show();
        QCoreApplication::processEvents();
        EXPECT_GT(form->MapBox->width(), 400);
        harness.emplace(form->MapBox->size());
        harness->start(db, centre, 15000);
        if (db) {
            EXPECT_TRUE(harness->waitForScene());
        }
        form->MapBoxView = &harness->view;
        return centre;
    }
    // An RMC sentence of a fix at `at` (north, west), course 000 at 10 kn.
    static std::string FixAt(const ce::GeoPoint& at)
    {
        const double lat = at.lat * 360.0 / 4294967296.0, lon = -at.lon * 360.0 / 4294967296.0;
        char fix[128];
        std::snprintf(fix, sizeof fix, "$GPRMC,120000,A,%02d%07.4f,N,%03d%07.4f,W,10.0,0.0,010125,,,A", int(lat),
                      (lat - int(lat)) * 60, int(lon), (lon - int(lon)) * 60);
        return sentences::WithNmeaChecksum(fix);
    }

    std::optional<chartview::test::ViewHarness> harness;
    std::unique_ptr<TForm1> form;
};

TEST_F(TForm1OverlayTest, OwnShipFromTheSensorsIsDrawnAtItsPositionInTheChartBox)
{
    StartUp();
    ASSERT_NE(form->OverlayPainter_, nullptr);
    EXPECT_TRUE(MissingConnections().empty()) << ::testing::PrintToString(MissingConnections());
    const ce::GeoPoint centre = ShowChart();
    ASSERT_FALSE(HasFailure());
    chartview::test::ViewHarness& harness = *this->harness;

    // Own ship at the chart's centre, course 000 at 10 kn, heading 090.
    const std::string rmc = FixAt(centre);
    const std::string hdt = sentences::WithNmeaChecksum("$HEHDT,90.0,T");
    for (int pass = 0; pass < 3; ++pass) {
        core::NetworkChannelTexts[0].text = rmc;
        core::NetworkChannelTexts[1].text = hdt;
        form->iTimers1Timer1(nullptr);
    }
    ASSERT_GE(form->PositionSensorInUse(), 0);
    EXPECT_NEAR(sentences::OwnShipSensors.heading, 90.0f, 0.01f);

    form->RepaintChart();  // fills the overlay colours of the view's scheme
    form->OverlayPainter_->Frame().palette.SHIPS = 0x000000FF;
    form->PaintOverlay(true);
    QPoint ownPoint;
    ASSERT_TRUE(harness.view.GeoToScreen(sentences::PositionSensors[0].position, ownPoint));
    const QImage overlay = form->OverlayPainter_->OverlayImage();
    EXPECT_EQ(form->OverlayPainter_->Frame().ownShip, ownPoint);
    EXPECT_EQ(overlay.pixelColor(ownPoint + QPoint(200, 0)), QColor(255, 0, 0));  // heading line east
    EXPECT_LT(form->OverlayPainter_->Frame().vectorEnd.y(), ownPoint.y() - 150);  // one mile north

    // The chart box shows the overlay.
    const QImage shown = form->MapBox->grab().toImage();
    EXPECT_EQ(shown.pixelColor(ownPoint + QPoint(200, 0)), QColor(255, 0, 0));
    std::filesystem::create_directories(ReviewFolder());
    EXPECT_TRUE(shown.save(QString::fromStdString((ReviewFolder() / "chart-box-own-ship.png").string())));
}

// The chart repaint: the chart timer panel that counted the wait for the chart is hidden, an
// overview that follows the main chart takes its centre and rotation, and after the chart update
// window moved the chart to an object the zoom step is the first one that shows its scale.
TEST_F(TForm1OverlayTest, AChartRepaintHidesTheChartTimerMovesAFollowingOverviewAndTakesTheUpdatedScale)
{
    StartUp();
    ShowChart();
    ASSERT_FALSE(HasFailure());
    auto* timer = form->findChild<vcl::Panel*>(QStringLiteral("pnChartTimer"));
    ASSERT_NE(timer, nullptr);
    timer->SetCaption(QStringLiteral("7"));
    timer->setVisible(true);
    chartview::test::ViewHarness overview(form->MiniBox->size());
    overview.start(nullptr, ce::GeoPoint{-900000000, 450000000}, 3'000'000);
    form->MiniBoxView = &overview.view;
    form->OverviewMode = 1;
    ASSERT_NE(form->Cm93Update, nullptr);
    form->Cm93Update->WentToFrame = true;
    form->ScaleIndex = 12;

    form->RepaintChart();
    EXPECT_FALSE(timer->isVisible());
    EXPECT_EQ(overview.view.center(), harness->view.center());
    EXPECT_DOUBLE_EQ(overview.view.rotation(), harness->view.rotation());
    EXPECT_EQ(form->ScaleIndex, 5);  // 1:15 000
    EXPECT_FALSE(form->Cm93Update->WentToFrame);

    // An overview centred on own ship stays where it is, and the zoom step is left alone.
    form->OverviewMode = 0;
    overview.view.BeginUpdate();
    overview.view.SetCenter(ce::GeoPoint{-900000000, 450000000});
    overview.view.EndUpdate();
    const ce::GeoPoint own = overview.view.center();
    form->ScaleIndex = 12;
    form->RepaintChart();
    EXPECT_EQ(overview.view.center(), own);
    EXPECT_EQ(form->ScaleIndex, 12);
    form->MiniBoxView = nullptr;
}

// Cursor panels and chart-image layer
TEST_F(TForm1OverlayTest, OnScreenIndicationsOfTheChartStatusAreDrawnAlongTheTopOfTheChartImage)
{
    StartUp();
    ShowChart();
    ASSERT_FALSE(HasFailure());
    chartmanager::NoticeStates = {};
    form->RepaintChart();
    const QImage without = form->OverlayPainter_->ChartImage().copy();
    EXPECT_EQ(chartmanager::GlobalNoticeManager.placedCount, 0);

    chartmanager::NoticeStates.EcsMode = true;  // "ECS : NOT TO BE USED FOR NAVIGATION"
    form->RepaintChart();
    const QRect box = chartmanager::GlobalNoticeManager.hitArea;
    ASSERT_FALSE(box.isNull());
    EXPECT_LT(box.top(), 40);
    const QImage with = form->OverlayPainter_->ChartImage();
    int changed = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) changed += with.pixel(x, y) != without.pixel(x, y);
    EXPECT_GT(changed, box.width() * box.height() / 4);
    chartmanager::NoticeStates = {};
}

// West of Greenwich the main cursor panel's longitude steps 7 pixels right for its minus sign;
// the large layout's keeps its place.
TEST_F(TForm1OverlayTest, OnlyTheMainCursorLongitudeStepsAsideWestOfGreenwich)
{
    StartUp();
    const ce::GeoPoint centre = ShowChart();
    ASSERT_FALSE(HasFailure());
    ASSERT_LT(centre.lon, 0) << "a chart west of Greenwich";
    const QLabel* lon = form->findChild<QLabel*>("txCursLon");
    const QLabel* lonB = form->findChild<QLabel*>("txCursLonB");
    ASSERT_TRUE(lon && lonB);
    const int x = lon->x(), xB = lonB->x();
    const QPoint at(form->MapBox->width() / 2, form->MapBox->height() / 2);
    for (int move = 0; move < 2; ++move) {  // the second move west keeps the step
        QMouseEvent event(QEvent::MouseMove, QPointF(at + QPoint(move, 0)), form->MapBox->mapToGlobal(QPointF(at)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->MapBox, &event);
    }
    EXPECT_EQ(lon->x(), x + 7);
    EXPECT_EQ(lonB->x(), xB);
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        test::SetWindowScheme(scheme);
        form->PaintOverlay(false);
        test::KeepGrab(*form->CursPanel, scheme == core::kSchemeNight ? "CursorPanelWest-night.png" : "CursorPanelWest-day.png");
    }
    test::SetWindowScheme(core::kSchemeDay);
}

TEST_F(TForm1OverlayTest, CursorReadoutsFollowTheMouseAndThePastTrackIsInTheChartImage)
{
    StartUp();
    const ce::GeoPoint centre = ShowChart();
    ASSERT_FALSE(HasFailure());
    chartview::test::ViewHarness& harness = *this->harness;
    for (int pass = 0; pass < 3; ++pass) {
        core::NetworkChannelTexts[0].text = FixAt(centre);
        core::NetworkChannelTexts[1].text = sentences::WithNmeaChecksum("$HEHDT,90.0,T");
        form->iTimers1Timer1(nullptr);
    }
    ASSERT_GE(form->PositionSensorInUse(), 0);
    const ce::GeoPoint own = sentences::PositionSensors[0].position;

    // A past track west of own ship in the track ring, drawn into the chart image on repaint;
    // its points of the last ten minutes are in the past track's period at any hour.
    const test::OneDayTrackPeriod oneDay;
    ce::GeoPoint p{};
    ce::geo::DirPosComputation(own, p, -M_PI / 2, 0.5);
    const int32_t now = int32_t(std::time(nullptr));
    std::fill(std::begin(core::SettingsBlock.OwnTrackRing), std::end(core::SettingsBlock.OwnTrackRing), core::TrackPoint{});
    for (int i = 0; i < 10; ++i) {
        core::SettingsBlock.OwnTrackRing[i] = {p.lon, p.lat, 900, 100, now - (10 - i) * 60};
        ce::geo::DirPosComputation(p, p, M_PI / 2, 0.05);
    }
    core::SettingsBlock.track_ring_index = 10;
    form->TrackBtn->setChecked(true);
    form->RepaintChart();
    form->OverlayPainter_->Frame().palette.PSTRK = 0x0000FF00;  // green, for the probe
    form->RepaintChart();
    QPoint trackPoint;
    const core::TrackPoint& middle = core::SettingsBlock.OwnTrackRing[5];
    ASSERT_TRUE(harness.view.GeoToScreen({middle.lon, middle.lat}, trackPoint));
    const QImage chart = form->OverlayPainter_->ChartImage();
    int green = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) green += chart.pixelColor(trackPoint + QPoint(dx, dy)) == QColor(0, 255, 0);
    EXPECT_GT(green, 0);

    // The bearing tool shows the arrival panel over the chart for the moving own ship; the mouse
    // 100 pixels north of own ship: the cursor panel shows its position, bearing 000, and the
    // arrival panel the time of arrival there.
    form->BearingBtn->click();
    ASSERT_TRUE(form->BearingBtn->isChecked());
    EXPECT_TRUE(form->EtaPanel->isVisible());
    EXPECT_TRUE(form->CpaPanel->isHidden());
    EXPECT_EQ(form->findChild<QLabel*>("txEtaEta")->parentWidget(), form->EtaPanel) << "one arrival panel";
    QPoint ownPoint;
    ASSERT_TRUE(harness.view.GeoToScreen(own, ownPoint));
    const QPoint at = ownPoint - QPoint(0, 100);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), form->MapBox->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(form->MapBox, &move);
    ce::GeoPoint cursor{};
    ASSERT_TRUE(harness.view.ScreenToGeo(at, cursor));
    auto text = [&](const char* name) {
        const QLabel* label = form->findChild<QLabel*>(name);
        return label ? label->text() : QString("<none>");
    };
    EXPECT_EQ(text("txCursLat"), QString::fromStdString(core::FormatLatLon(int32_t(cursor.lat * 360.0 / 4294967296.0 * 600000), false)));
    EXPECT_EQ(text("txCursBrg"), QString::fromUtf8("000.0°"));
    EXPECT_TRUE(text("txCursDst").startsWith("0.")) << text("txCursDst").toStdString();
    EXPECT_TRUE(text("txEtaEta").startsWith("ETA: ")) << text("txEtaEta").toStdString();
    // The read-outs are set again only when they change: the mouse east of own ship changes the
    // bearing, and each read-out takes the text colour of the scheme the pass runs in.
    const QPoint east = ownPoint + QPoint(100, 0);
    QMouseEvent moveEast(QEvent::MouseMove, QPointF(east), form->MapBox->mapToGlobal(QPointF(east)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->MapBox, &moveEast);
    // Own ship runs north at 10 kn: a point east of it falls behind to the south as the seconds
    // of a loaded machine pass, by tenths of a degree.
    const QString eastBearing = text("txCursBrg");
    EXPECT_TRUE(eastBearing.endsWith(QString::fromUtf8("°"))) << eastBearing.toStdString();
    EXPECT_NEAR(eastBearing.chopped(1).toDouble(), 90.0, 1.0) << eastBearing.toStdString();
    // Before the start-up has applied the settings, and beyond the screen's width, a move
    // changes no read-out.
    const QString eastLatitude = text("txCursLat");
    for (const bool started : {false, true}) {
        core::StartupComplete = started;
        const QPoint elsewhere = started ? QPoint(form->ScreenW() + 5, east.y() - 50) : ownPoint + QPoint(0, 100);
        QMouseEvent ignored(QEvent::MouseMove, QPointF(elsewhere), form->MapBox->mapToGlobal(QPointF(elsewhere)),
                            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->MapBox, &ignored);
        EXPECT_EQ(text("txCursLat"), eastLatitude) << (started ? "beyond the screen" : "before the start-up");
        EXPECT_EQ(text("txCursBrg"), eastBearing) << (started ? "beyond the screen" : "before the start-up");
    }
    const auto colour = [&](const char* name) { return form->findChild<QLabel*>(name)->palette().color(QPalette::WindowText); };
    std::vector<QColor> schemeColours;
    for (const int scheme : {core::kSchemeNight, core::kSchemeDay}) {
        test::SetWindowScheme(scheme);
        form->PaintOverlay(false);
        schemeColours.push_back(form->palette().color(QPalette::WindowText));
        for (const char* name : {"txCursBrg", "txCursDst", "txCursLat"}) EXPECT_EQ(colour(name), schemeColours.back()) << name;
    }
    EXPECT_NE(schemeColours[0], schemeColours[1]);
    // The overlay pass refreshes the read-outs: switching the cursor distance to metres changes
    // every cursor unit button.
    form->findChild<QToolButton*>("btnBrgNmB")->click();
    form->PaintOverlay(false);
    for (const char* name : {"btnBrgNm", "btnBrgNmB", "btnBrgNmX", "btnBrgNmY", "btnBearNm2"})
        EXPECT_NE(form->findChild<QToolButton*>(name)->text(), "NM") << name;

    std::filesystem::create_directories(ReviewFolder());
    EXPECT_TRUE(form->grab().toImage().save(QString::fromStdString((ReviewFolder() / "main-window-cursor-track.png").string())));
}

}  // namespace
}  // namespace korvan::mainwindow
