// Dead reckoning on the started window: the S key without sensor input starts it at the chart
// centre, shows the dead-reckoning panel and the large "S" on the chart image, day and night; the
// S key again ends it. Own ship starts, unfixed, where the last run's track ended.

#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "chartview/MapView.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/links/overlay/ForChartLayer.h"
#include "mainwindow/links/overlay/ForOverlay.h"
#include "mainwindow/links/overlay/ForTargetPainting.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/SchemePictures.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/output/OutputState.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayPainter.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"
#include "core/helpers/ShipOffsets.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"

namespace korvan::mainwindow {
namespace {

class DeadReckoningModeStartupTest : public test::StartedWindowTest {
protected:
    ~DeadReckoningModeStartupTest() override
    {
        sentences::PositionSensors = {};  // the course sailed here
        core::DeadReckoningSensor = -1;
        core::PrimaryPositionSource = 0;
    }
    // Pixels of the scheme's dead-reckoning colour where the "S" stands on the chart image.
    static int MarkPixels(TForm1& form)
    {
        form.RepaintChart();
        const QImage& image = form.OverlayPainter_->ChartImage();
        const MainWindowForOverlay forOverlay(form);
        MainWindowForTargetPainting forTargets(form, forOverlay);
        const overlay::TargetsLayer targets(forTargets);
        const int x = MainWindowForChartLayer(form, targets).LayerChoices().deadReckoningMarkX;
        const QColor mark = core::ToQColor(core::CurrentColours().samples.red);
        int n = 0;
        for (int y = 0; y < 70 && y < image.height(); ++y)
            for (int dx = 0; dx < 45; ++dx)
                if (image.valid(x + dx, y) && image.pixelColor(x + dx, y) == mark) ++n;
        return n;
    }
    static void Save(TForm1& form, const char* name) { Save(form, name, form.OverlayPainter_->ChartImage()); }
    static void Save(TForm1&, const char* name, const QImage& image)
    {
        std::filesystem::create_directories(test::ReviewFolder());
        EXPECT_TRUE(image.save(QString::fromStdString((test::ReviewFolder() / name).string())));
    }
    // Pixels of own ship's colour within 20 pixels of the position on the overlay just painted.
    static int OwnShipPixels(TForm1& form, const ce::GeoPoint& at)
    {
        const QImage& image = form.OverlayPainter_->OverlayImage();
        const QColor ship = overlay::ToQColor(form.OverlayPainter_->Frame().palette.SHIPS);
        QPoint p;
        if (!form.MapBoxView->GeoToScreen(at, p)) return 0;
        int n = 0;
        for (int dy = -20; dy <= 20; ++dy)
            for (int dx = -20; dx <= 20; ++dx)
                n += image.valid(p.x() + dx, p.y() + dy) && image.pixelColor(p.x() + dx, p.y() + dy) == ship;
        return n;
    }
};

TEST_F(DeadReckoningModeStartupTest, SKeyStartsDeadReckoningAtTheChartCentreAndEndsIt)
{
    TForm1 form;
    StartShown(form, true);
    ASSERT_NE(form.MapBoxView, nullptr);
    const ce::GeoPoint centre = form.MapBoxView->center();
    EXPECT_EQ(MarkPixels(form), 0);

    QTest::keyClick(&form, Qt::Key_S);
    ASSERT_TRUE(form.SimulatorActive);
    EXPECT_FALSE(form.pnDR->isHidden());
    EXPECT_TRUE(form.OwnShipDataReady);
    const auto* courseLabel = form.pnDR->findChild<QLabel*>(QStringLiteral("txDRcrs"));
    ASSERT_NE(courseLabel, nullptr);
    EXPECT_EQ(courseLabel->text(), "COG") << "no heading sensor";
    const overlay::PositionSourceRecord& dr = form.PositionSources[overlay::kDeadReckoningRecord];
    EXPECT_EQ(dr.systemType, overlay::kSystemDeadReckoning);
    EXPECT_EQ(dr.originSource, -1);
    EXPECT_EQ(dr.current, centre);
    const loop::OwnShipState& own = form.MainLoopWork().ownShip.State();
    EXPECT_TRUE(own.known);
    EXPECT_EQ(own.fixingSystem, loop::kFixDeadReckoning);
    EXPECT_NEAR(own.latitudeDeg, ce::geo::nrm2deg(centre.lat), 1e-6);
    EXPECT_NEAR(own.longitudeDeg, ce::geo::nrm2deg(centre.lon), 1e-6);
    form.iTimers1Timer1(nullptr);
    const ce::GeoPoint sent = sentences::CurrentOutputState()->navigation.ownPosition;
    EXPECT_NEAR(ce::geo::nrm2deg(sent.lat), own.latitudeDeg, 1e-6) << "the camera is pointed from the reckoned position";
    EXPECT_NEAR(ce::geo::nrm2deg(sent.lon), own.longitudeDeg, 1e-6);

    EXPECT_GT(MarkPixels(form), 50) << "the large S on the chart image";
    Save(form, "dead-reckoning-mark-day.png");
    form.Daylight->setCurrentIndex(core::kSchemeNight);
    emit form.Daylight->activated(core::kSchemeNight);
    EXPECT_GT(MarkPixels(form), 50) << "at night, in the night scheme's colour";
    Save(form, "dead-reckoning-mark-night.png");
    form.Daylight->setCurrentIndex(core::kSchemeDay);
    emit form.Daylight->activated(core::kSchemeDay);

    QTest::keyClick(&form, Qt::Key_S);
    EXPECT_FALSE(form.SimulatorActive);
    EXPECT_TRUE(form.pnDR->isHidden());
    EXPECT_FALSE(form.OwnShipDataReady);
    EXPECT_EQ(form.PositionSources[overlay::kDeadReckoningRecord].systemType, overlay::kSystemNone);
    EXPECT_FALSE(form.MainLoopWork().ownShip.State().known);
    EXPECT_EQ(MarkPixels(form), 0);
}

TEST_F(DeadReckoningModeStartupTest, PanelEntriesSteerTheRunningDeadReckoning)
{
    TForm1 form;
    StartShown(form, true);
    QTest::keyClick(&form, Qt::Key_S);
    ASSERT_TRUE(form.SimulatorActive);
    ASSERT_EQ(form.DrEntry.courseMode, 'X') << "no heading sensor: the course is entered as such";
    ASSERT_EQ(form.DrEntry.speedMode, 'X');
    const loop::OwnShipState& own = form.MainLoopWork().ownShip.State();
    const double startLon = own.longitudeDeg, startLat = own.latitudeDeg;

    // East at 20 knots.
    form.udDRcrs->SetPosition(90);
    form.udDRspd->SetPosition(200);
    const overlay::PositionSourceRecord& dr = form.PositionSources[overlay::kDeadReckoningRecord];
    EXPECT_FLOAT_EQ(dr.course, 90.0f);
    EXPECT_FLOAT_EQ(dr.speed, 20.0f);
    EXPECT_FLOAT_EQ(own.courseDeg, 90.0f);
    EXPECT_FLOAT_EQ(own.speedKnots, 20.0f);
    // Past north the course wraps, and the running course with it.
    form.udDRcrs->SetPosition(360);
    EXPECT_FLOAT_EQ(own.courseDeg, 0.0f);
    form.udDRcrs->SetPosition(90);

    // The main loop moves own ship along the entries.
    for (int pass = 0; pass < 40 && own.longitudeDeg == startLon; ++pass) {
        QTest::qWait(50);
        form.iTimers1Timer1(nullptr);
    }
    EXPECT_GT(own.longitudeDeg, startLon) << "moved east";
    EXPECT_NEAR(own.latitudeDeg, startLat, 1e-6);
    EXPECT_EQ(own.fixingSystem, loop::kFixDeadReckoning);
}

// While a heading is received the course steered follows it, the entry being the offset; the
// speed likewise with the water speed. A lost heading leaves the course as it was, entered as
// such.
TEST_F(DeadReckoningModeStartupTest, TheCourseFollowsTheHeadingAndTheSpeedTheWaterSpeedWhileReceived)
{
    TForm1 form;
    StartShown(form, true);
    QTest::keyClick(&form, Qt::Key_S);
    ASSERT_TRUE(form.SimulatorActive);
    form.udDRcrs->SetPosition(90);
    form.udDRspd->SetPosition(100);
    const auto* courseLabel = form.pnDR->findChild<QLabel*>(QStringLiteral("txDRcrs"));
    const auto* speedLabel = form.pnDR->findChild<QLabel*>(QStringLiteral("txDRspd"));
    ASSERT_TRUE(courseLabel != nullptr && speedLabel != nullptr);
    auto& timeouts = core::SensorTimeouts;
    auto& sensors = sentences::OwnShipSensors;
    const auto timeoutsBefore = timeouts;
    const auto sensorsBefore = sensors;
    const overlay::PositionSourceRecord& dr = form.PositionSources[overlay::kDeadReckoningRecord];
    const auto second = [&](float heading, float water, bool headingReceived) {
        timeouts[size_t(sentences::kTimeoutHeading1)] = headingReceived ? 10 : -1;
        timeouts[size_t(sentences::kTimeoutSpeedLog)] = 10;
        sensors.heading = heading;
        sensors.headingAge = headingReceived ? 10 : 0;
        sensors.speedThroughWater = water;
        sensors.speedThroughWaterAge = 10;
        form.OnceASecond();
    };
    second(80.0f, 9.0f, true);
    EXPECT_EQ(courseLabel->text(), "HDT");
    EXPECT_EQ(speedLabel->text(), "STW");
    EXPECT_EQ(form.DrCourse, 10);
    EXPECT_EQ(form.DrSpeed, 10);
    EXPECT_FLOAT_EQ(dr.course, 90.0f);
    EXPECT_FLOAT_EQ(dr.speed, 10.0f);
    test::ReviewDayAndNight(*form.pnDR, "dead-reckoning-panel-offsets");

    second(355.0f, 11.0f, true);
    EXPECT_FLOAT_EQ(dr.course, 5.0f) << "the heading turned";
    EXPECT_FLOAT_EQ(dr.speed, 12.0f);
    EXPECT_FLOAT_EQ(form.MainLoopWork().ownShip.State().courseDeg, 5.0f);

    second(0.0f, 11.0f, false);
    EXPECT_EQ(courseLabel->text(), "COG");
    EXPECT_EQ(form.DrCourse, 5);
    EXPECT_FLOAT_EQ(dr.course, 5.0f) << "the course sailed is kept";
    timeouts = timeoutsBefore;
    sensors = sensorsBefore;
}

// A typed course the entry does not keep as typed (past north either way) steers by what it
// kept, and two seconds after the typing the field shows that course; a stepped one outlasts
// the refresh.
TEST_F(DeadReckoningModeStartupTest, ATypedCourseShowsTheCourseKeptOnceTheTypingSettled)
{
    TForm1 form;
    StartShown(form, true);
    QTest::keyClick(&form, Qt::Key_S);
    ASSERT_EQ(form.DrEntry.courseMode, 'X') << "no heading sensor: the course is entered as such";
    const loop::OwnShipState& own = form.MainLoopWork().ownShip.State();

    const struct Row {
        const char* typed;
        const char* shown;
        float course;
    } rows[] = {{"365", "0", 0.0f}, {"-5", "359", 359.0f}, {"90", "90", 90.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        form.edDRcrs->setText(row.typed);
        QTest::keyRelease(form.edDRcrs, Qt::Key_0);
        EXPECT_FLOAT_EQ(own.courseDeg, row.course);
        form.OnceASecond();
        EXPECT_EQ(form.edDRcrs->text(), row.typed) << "still typing";
        form.OnceASecond();
        EXPECT_EQ(form.edDRcrs->text(), row.shown);
        EXPECT_FLOAT_EQ(own.courseDeg, row.course);
    }

    // A course stepped on the up-down after that stays the course: the refresh after typing in
    // another field (the draught) shows it and does not steer back to the typed 90.
    form.udDRcrs->SetPosition(100);
    ASSERT_FLOAT_EQ(own.courseDeg, 100.0f);
    QTest::keyRelease(form.edDraught, Qt::Key_Right);
    form.OnceASecond();
    form.OnceASecond();
    EXPECT_FLOAT_EQ(own.courseDeg, 100.0f);
    EXPECT_EQ(form.edDRcrs->text(), "100");
}

TEST_F(DeadReckoningModeStartupTest, LostPositionSensorStartsDeadReckoningUntilAPositionComesBack)
{
    std::unique_ptr<TForm1> form;
    StartWithRmcPosition(form);
    const std::string rmc = test::Rmc(45.0, 10.0, 45.0);
    const loop::OwnShipState& own = form->MainLoopWork().ownShip.State();
    for (int pass = 0; pass < 25 && !own.known; ++pass) {
        core::NetworkChannelTexts[0].text = rmc;
        form->iTimers1Timer1(nullptr);
    }
    ASSERT_GE(form->PositionSensorInUse(), 0);
    ASSERT_TRUE(own.known);
    ASSERT_TRUE(form->pnDR->isHidden());
    // Sensor 1's antenna stands 30 m aft of the conning position.
    core::SettingsBlock.conn_bow = 10;
    core::SettingsBlock.gps_bow1 = 40;

    // No more fixes: once the sensor's time-out runs out, dead reckoning starts on its own.
    for (int second = 0; second < 120 && form->pnDR->isHidden(); ++second) {
        form->OnceASecond();
    }
    ASSERT_FALSE(form->pnDR->isHidden()) << "the dead-reckoning panel";
    EXPECT_LT(form->PositionSensorInUse(), 0);
    EXPECT_FALSE(form->SimulatorActive) << "not the operator's mode: no mark on the chart";
    const overlay::PositionSourceRecord& dr = form->PositionSources[overlay::kDeadReckoningRecord];
    EXPECT_EQ(dr.systemType, overlay::kSystemDeadReckoning);
    EXPECT_EQ(dr.originSource, 0) << "from position sensor 1";
    EXPECT_EQ(core::DeadReckoningSensor, 0);
    // With dead reckoning chosen as the position in use, the reckoned position stands for the
    // antenna of the sensor it went on from.
    core::PrimaryPositionSource = 2;
    for (int pass = 0; pass < 25 && core::PositionSourceInUse != 2; ++pass) form->iTimers1Timer1(nullptr);
    EXPECT_EQ(core::PositionSourceInUse, 2);
    EXPECT_EQ(sentences::CurrentOutputState()->navigation.positionSource, sentences::kOutputSourceDeadReckoning)
        << "the output cycle tells the autopilot's position port the position is reckoned";
    EXPECT_FLOAT_EQ(core::HullToBow, 40.0f) << "sensor 1's antenna is the reference point";
    core::PrimaryPositionSource = 0;
    for (int pass = 0; pass < 25 && core::PositionSourceInUse == 2; ++pass) form->iTimers1Timer1(nullptr);
    EXPECT_NEAR(ce::geo::nrm2deg(dr.lastReceived.lat), 45.0, 0.01);
    EXPECT_FLOAT_EQ(dr.course, 45.0f) << "the last course over ground";
    EXPECT_FLOAT_EQ(dr.speed, 10.0f);
    EXPECT_EQ(own.fixingSystem, loop::kFixDeadReckoning);
    EXPECT_EQ(form->edDRcrs->text(), "45") << "the entries start from the reckoned course and speed";
    EXPECT_EQ(form->edDRspd->text(), "10.0");
    EXPECT_EQ(form->DrCourse, 45);

    // Own ship is drawn where it is reckoned to be, on the chart and on the overview.
    const ce::GeoPoint reckoned = ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg);
    ASSERT_NE(form->MapBoxView, nullptr);
    ASSERT_NE(form->MiniBoxView, nullptr);
    form->MapBoxView->SetCenter(reckoned);
    form->MiniBoxView->SetCenter(reckoned);
    form->OverviewOwnShipPoint = QPoint(-1000, -1000);
    form->PaintOverlay(true);
    EXPECT_GT(OwnShipPixels(*form, reckoned), 10) << "own ship's circles on the chart";
    const QImage overview = form->MiniBox->grab().toImage();  // the overview paints own ship over its chart
    QPoint onOverview;
    ASSERT_TRUE(form->MiniBoxView->GeoToScreen(reckoned, onOverview));
    EXPECT_EQ(form->OverviewOwnShipPoint, onOverview) << "own ship on the overview";
    Save(*form, "dead-reckoning-own-ship-day.png", form->OverlayPainter_->OverlayImage());
    Save(*form, "dead-reckoning-overview-day.png", overview);
    const QColor dayFace = form->pnDR->FaceColor();
    form->Daylight->setCurrentIndex(core::kSchemeNight);
    emit form->Daylight->activated(core::kSchemeNight);
    form->iTimers1Timer1(nullptr);  // the next pass takes the scheme
    EXPECT_EQ(form->pnDR->FaceColor(), core::ToQColor(core::CurrentColours().StatusPanelFace)) << "the panel at night";
    EXPECT_LT(form->pnDR->FaceColor().lightness(), dayFace.lightness() / 2);
    form->PaintOverlay(true);
    EXPECT_GT(OwnShipPixels(*form, reckoned), 10) << "at night";
    Save(*form, "dead-reckoning-own-ship-night.png", form->OverlayPainter_->OverlayImage());
    form->Daylight->setCurrentIndex(core::kSchemeDay);
    emit form->Daylight->activated(core::kSchemeDay);

    // The sensor's fixes come back: the first one that is the position in use ends it in the
    // 100 ms pass that reads it, without waiting for the once-a-second work.
    for (int pass = 0; pass < 5 && !form->pnDR->isHidden(); ++pass) {
        core::NetworkChannelTexts[0].text = rmc;
        form->iTimers1Timer1(nullptr);
    }
    EXPECT_TRUE(form->pnDR->isHidden());
    EXPECT_FALSE(form->SimulatorActive);
    EXPECT_EQ(dr.systemType, overlay::kSystemNone);
}

}  // namespace
// The last run's track ended at a point: the program starts with own ship there, not fixed: the
// chart is centred on it, nothing is drawn or shown as own position, the S key reckons from it,
// and the first fix of the position sensor takes its place.
TEST_F(DeadReckoningModeStartupTest, OwnShipStartsWhereTheStoredTrackEndedUntilTheFirstFix)
{
    constexpr double kTrackLat = 54.2, kTrackLon = 10.6, kFixLat = 54.3, kFixLon = 10.4;
    core::SettingsBlock_typ block{};
    core::SetSettingsBlockDefaults(block);
    test::PositionFromRmcOnChannelOne(block);
    const ce::GeoPoint older = ce::geo::toGeoPoint(10.5, 54.1), last = ce::geo::toGeoPoint(kTrackLon, kTrackLat);
    block.OwnTrackRing[0] = {older.lon, older.lat, 900, 100, 0};
    block.OwnTrackRing[1] = {last.lon, last.lat, 900, 100, 60};
    block.track_ring_index = 2;
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
    StartShown(*form, true);
    ASSERT_NE(form->MapBoxView, nullptr);

    const loop::OwnShipState& own = form->MainLoopWork().ownShip.State();
    EXPECT_TRUE(own.startPositionHeld);
    EXPECT_NEAR(own.latitudeDeg, kTrackLat, 1e-6);
    EXPECT_NEAR(own.longitudeDeg, kTrackLon, 1e-6);
    EXPECT_NEAR(ce::geo::nrm2deg(form->MapBoxView->center().lat), kTrackLat, 1e-4) << "the chart starts there";
    const overlay::PositionSourceRecord& dr = form->PositionSources[overlay::kDeadReckoningRecord];
    EXPECT_EQ(dr.lastReceived, last) << "the dead-reckoning origin";
    EXPECT_EQ(dr.current, last);
    EXPECT_EQ(dr.originSource, -1);
    EXPECT_EQ(dr.systemType, overlay::kSystemNone) << "dead reckoning does not run";

    // No sensor yet: the own-ship updates run, but own ship is no fix.
    for (int pass = 0; pass < 25; ++pass) form->iTimers1Timer1(nullptr);
    EXPECT_FALSE(own.known);
    EXPECT_EQ(own.fixingSystem, loop::kFixNone);
    EXPECT_EQ(form->findChild<QLabel*>("txGPS")->text(), "none");
    EXPECT_EQ(form->findChild<QLabel*>("txLat")->text(), "---    ");
    EXPECT_EQ(form->findChild<QLabel*>("txCOGref")->text(), "---") << "no reckoned course either";
    EXPECT_EQ(own.ownPositionFields, ",,,") << "no own position is sent";
    form->PaintOverlay(true);
    EXPECT_EQ(OwnShipPixels(*form, last), 0) << "own ship is not drawn";
    test::ReviewDayAndNight(*form, "start-position");

    // The S key reckons from where the chart stands: the start position.
    QTest::keyClick(form.get(), Qt::Key_S);
    ASSERT_TRUE(form->SimulatorActive);
    EXPECT_TRUE(own.known);
    EXPECT_EQ(own.fixingSystem, loop::kFixDeadReckoning);
    EXPECT_NEAR(own.latitudeDeg, kTrackLat, 1e-4);
    EXPECT_FALSE(own.startPositionHeld);
    QTest::keyClick(form.get(), Qt::Key_S);
    EXPECT_FALSE(own.known);

    // The first fix: own ship is where the sensor says.
    const std::string rmc = test::Rmc(kFixLat, kFixLon, 45.0);
    for (int pass = 0; pass < 25 && !own.known; ++pass) {
        core::NetworkChannelTexts[0].text = rmc;
        form->iTimers1Timer1(nullptr);
    }
    ASSERT_TRUE(own.known);
    EXPECT_NEAR(own.latitudeDeg, kFixLat, 1e-3);
    EXPECT_NEAR(own.longitudeDeg, kFixLon, 1e-3);
    EXPECT_FALSE(own.startPositionHeld);
    EXPECT_EQ(form->findChild<QLabel*>("txGPS")->text(), "GPS");
}

}  // namespace korvan::mainwindow
