// The own-ship update of the started main window with its position sensors fed through the
// decoder: the fixing system each talker names (and the replay), the operator's position
// offsets, the display and reference points of the source in use and of the second source, and
// the sensor records run on along course and speed between fixes (checked against
// GeographicLib's rhumb line).

#include <gtest/gtest.h>

#include <GeographicLib/Rhumb.hpp>

#include <QLabel>
#include <QToolButton>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "alerts/AlarmManager.h"
#include "core/helpers/Formatting.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "mainwindow/links/overlay/ForOverlay.h"
#include "mainwindow/routes/RouteCheckPanel.h"
#include "mainwindow/sidepanel/LogPage.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/movement/PositionSources.h"
#include "platform/vcl/Panel.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/PositionSentences.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/output/OutputState.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::mainwindow {
namespace {

constexpr double kLat = 54.5, kLon = 10.25;
constexpr double kKnots = 10.0;
constexpr double kMetresPerSecondAt10Knots = kKnots * 1852.0 / 3600.0;
constexpr int kNetworkChannel2 = 14;

// An RMC fix of `talker` at the position, 10 knots over the ground on the course.
std::string RmcOf(const char* talker, double latDeg, double lonDeg, double cogDeg)
{
    std::string rmc = test::Rmc(latDeg, lonDeg, cogDeg);
    rmc.replace(1, 2, talker);
    return sentences::WithNmeaChecksum(rmc.substr(0, rmc.find('*')));
}

// The rhumb-line point `metres` from the position along `azimuth`.
loop::ChartPosition Along(double latDeg, double lonDeg, double azimuth, double metres)
{
    double lat = 0, lon = 0;
    GeographicLib::Rhumb::WGS84().Direct(latDeg, lonDeg, azimuth, metres, lat, lon);
    return {lat, lon};
}

// Metres between two chart positions.
double Apart(const loop::ChartPosition& a, const loop::ChartPosition& b)
{
    double metres = 0, azimuth = 0;
    GeographicLib::Rhumb::WGS84().Inverse(a.latitudeDeg, a.longitudeDeg, b.latitudeDeg, b.longitudeDeg, metres, azimuth);
    return metres;
}

loop::ChartPosition PositionOf(const ce::GeoPoint& p) { return {ce::geo::nrm2deg(p.lat), ce::geo::nrm2deg(p.lon)}; }

class OwnShipSourcesTest : public test::StartedWindowTest {
protected:
    ~OwnShipSourcesTest() override
    {
        form.reset();
        sentences::PositionSensors = {};
    }
    // Position 1 and COG/SOG 1 on network channel 1; with `second`, position 2 and COG/SOG 2
    // on channel 2, its antenna 30 m aft of the conning position (position 1's is at it).
    void Start(bool second, const std::string& moreShipData = {})
    {
        sentences::ResetDecoder();
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        test::PositionFromRmcOnChannelOne(block);
        if (second) {
            block.sensor_port[1] = kNetworkChannel2;
            block.sensor_id[1] = sentences::kKindRMC;
            block.sensor_port[3] = kNetworkChannel2;
            block.sensor_id[3] = sentences::kKindCogRMC;
        }
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        WriteMainIni("[ShipData]\nconn_bow=20\ngps_bow1=20\ngps_bow2=50\n" + moreShipData);
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
    }
    // A second of passes; each pass the fix of `fix(pass)` on channel 1 and `second` on channel 2.
    template <typename Fix>
    void Sail(Fix fix, const std::string& second = {}, int passes = 25)
    {
        for (int pass = 0; pass < passes; ++pass) {
            core::NetworkChannelTexts[0].text = fix(pass);
            if (!second.empty()) core::NetworkChannelTexts[1].text = second;
            form->iTimers1Timer1(nullptr);
        }
    }
    // Position 1 from GGA (9 satellites, HDOP 0.9) and COG/SOG 1 from VTG on channel 1, 25 seconds
    // of passes.
    // Position 1 and COG/SOG 1 on channel 1 of the kinds given, with `mainIni`.
    void StartOnChannelOne(int positionKind, int courseKind, const std::string& mainIni)
    {
        sentences::ResetDecoder();
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        test::PositionFromRmcOnChannelOne(block);
        block.sensor_id[0] = uint8_t(positionKind);
        block.sensor_id[2] = uint8_t(courseKind);
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        WriteMainIni(mainIni);
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
    }
    void SailOnGgaAndVtg()
    {
        StartOnChannelOne(sentences::kKindGGA, sentences::kKindVTG, "[Setup]\nalarm_legacy_mode=1\n");
        const std::string gga = sentences::WithNmeaChecksum("$GPGGA,120000.00,4500.000,N,01000.000,E,1,09,0.9,10.0,M,40.0,M,,");
        const std::string vtg = sentences::WithNmeaChecksum("$GPVTG,123.4,T,,M,12.5,N,23.1,K,A");
        for (int second = 0; second < 25; ++second) {
            for (int pass = 0; pass < 10; ++pass) {
                core::NetworkChannelTexts[0].text = gga + vtg;
                form->iTimers1Timer1(nullptr);
            }
            form->iTimers1Timer3(nullptr);
        }
    }
    const loop::OwnShipState& Own() { return form->MainLoopWork().ownShip.State(); }
    QString Text(const char* name) { return form->findChild<QLabel*>(QString::fromLatin1(name))->text(); }

    std::unique_ptr<TForm1> form;
};

TEST_F(OwnShipSourcesTest, TheFixingSystemIsTheTalkerOfThePositionInUse)
{
    Start(false);
    const struct {
        const char* talker;
        const char* shown;
    } rows[] = {{"GP", "GPS"},       {"GL", "Glonass:"}, {"GN", "GNSS:"},   {"LC", "Loran C:"},
                {"EC", "Ecs:"},      {"EI", "Ecdis:"},   {"IN", "I. Nav:"}, {"II", "I. Inst:"},
                {"SN", "Pos:"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.talker);
        Sail([&](int) { return RmcOf(row.talker, kLat, kLon, 90.0); });
        ASSERT_TRUE(Own().known);
        EXPECT_EQ(Text("txGPS").toStdString(), row.shown);
        EXPECT_TRUE(Own().continuousSource);
    }

    // The receiver falls silent: dead reckoning, no satellites, not a continuous source.
    for (int slot : {sentences::kTimeoutPosition1, sentences::kTimeoutCogSog1}) core::SensorTimeouts[size_t(slot)] = -1;
    for (int pass = 0; pass < 25; ++pass) form->iTimers1Timer1(nullptr);
    EXPECT_EQ(Own().fixingSystem, loop::kFixDeadReckoning);
    EXPECT_EQ(Text("txGPS"), "D.R.");
    EXPECT_EQ(Text("txSats"), "");
    EXPECT_FALSE(Own().continuousSource);
    EXPECT_TRUE(form->findChild<QLabel*>("txGPS")->toolTip().contains("Non-continuous source"));
}

// COG/SOG 1 from OSD, which names the course's and the speed's reference apart: each reference
// box shows its own.
TEST_F(OwnShipSourcesTest, CourseAndSpeedShowTheirOwnReferences)
{
    StartOnChannelOne(sentences::kKindRMC, sentences::kKindCogOSD, "[ShipData]\nconn_bow=20\ngps_bow1=20\n");
    const std::string osd = sentences::WithNmeaChecksum("$RAOSD,90.0,A,85.0,B,10.0,W,,,N");
    Sail([&](int) { return RmcOf("GP", kLat, kLon, 90.0) + osd; });
    ASSERT_TRUE(Own().known);
    EXPECT_EQ(Text("txCOGref"), "(btm)");
    EXPECT_EQ(Text("txSOGref"), "(wtr)");
    test::KeepDayAndNight(*form->findChild<QLabel*>("txSOGref")->parentWidget(), "OwnShipReferences");
}

// Position from GGA and COG/SOG 1 from VTG, as the demo installation has them: while both keep
// coming, COG/SOG 1 stays available and its loss is never reported.
TEST_F(OwnShipSourcesTest, CourseAndSpeedFromVtgKeepTheirSensorAlive)
{
    SailOnGgaAndVtg();
    EXPECT_GT(core::SensorTimeouts[size_t(sentences::kTimeoutCogSog1)], 0);
    EXPECT_NEAR(sentences::PositionSensors[0].courseOverGround, 123.4, 0.01);
    EXPECT_NEAR(sentences::PositionSensors[0].speedOverGround, 12.5, 0.01);
    EXPECT_FALSE(alerts::TheAlarmManager->IsAlertActive(tagALARM_TYPES::AT_LOST_COGSOG_1));
}

// The satellite box shows the count with the HDOP as its hint; the position's integrity hint is
// the fixing-system box's alone.
TEST_F(OwnShipSourcesTest, TheSatelliteBoxKeepsItsHdopHint)
{
    SailOnGgaAndVtg();
    const auto* sats = form->findChild<QLabel*>("txSats");
    const auto* gps = form->findChild<QLabel*>("txGPS");
    ASSERT_NE(sats, nullptr);
    ASSERT_NE(gps, nullptr);
    EXPECT_EQ(sats->text(), "9 sats");
    EXPECT_EQ(sats->toolTip(), "hdop: 0.9");
    EXPECT_NE(gps->toolTip(), sats->toolTip());
}

// The main loop takes own ship through the source selection: own ship's shared state holds the
// receiver's fix with its quality, satellites and HDOP, its course and speed, and the course as
// the reference heading while no heading comes; once the receiver falls silent, the
// dead-reckoning record without a fix quality.
TEST_F(OwnShipSourcesTest, TheLoopTakesOwnShipThroughTheSourceSelection)
{
    SailOnGgaAndVtg();
    const overlay::OwnShipSourceState& own = form->MainLoopWork().ownShip.Sources();
    EXPECT_NEAR(own.latitudeDeg, 45.0, 1e-4);
    EXPECT_NEAR(own.longitudeDeg, 10.0, 1e-4);
    EXPECT_EQ(own.systemType, loop::kFixGnss);
    EXPECT_EQ(own.fixQuality, 1);
    EXPECT_EQ(own.satellites, 9);
    EXPECT_FLOAT_EQ(own.hdop, 0.9f);
    EXPECT_NEAR(own.courseOverGround, 123.4, 0.01);
    EXPECT_NEAR(own.speedOverGround, 12.5, 0.01);
    EXPECT_FLOAT_EQ(own.referenceHeading, own.courseOverGround);
    EXPECT_DOUBLE_EQ(Own().latitudeDeg, own.latitudeDeg);
    EXPECT_FLOAT_EQ(Own().courseDeg, own.courseOverGround);

    for (int slot : {sentences::kTimeoutPosition1, sentences::kTimeoutCogSog1}) core::SensorTimeouts[size_t(slot)] = -1;
    for (int pass = 0; pass < 25; ++pass) form->iTimers1Timer1(nullptr);
    EXPECT_EQ(own.systemType, overlay::kSystemDeadReckoning);
    EXPECT_EQ(own.fixQuality, 0);
    EXPECT_NEAR(own.courseOverGround, 123.4, 0.01) << "dead reckoning goes on along the last course";
    EXPECT_EQ(Own().fixingSystem, loop::kFixDeadReckoning);
}

TEST_F(OwnShipSourcesTest, InAReplayTheReplayedPositionIsTheOnlySource)
{
    Start(true);
    Sail([](int) { return RmcOf("GL", kLat, kLon, 90.0); }, RmcOf("GP", kLat, kLon + 0.001, 90.0));
    ASSERT_EQ(Own().position.second, loop::kSourceSensor2);
    auto* page = form->findChild<LogPage*>("LogPage");
    ASSERT_NE(page, nullptr);
    page->btnReplay->click();  // down: the replay
    ASSERT_TRUE(page->ReplayActive());
    const ce::GeoPoint replayed = sentences::PositionSensors[0].position;
    form->MainLoopWork().ownShip.UpdateOwnShipAt(Own().lastUpdate + std::chrono::seconds(10));
    EXPECT_EQ(Own().position, (loop::SourcePair{loop::kSourceSensor1, loop::kNoSource}));
    EXPECT_EQ(Text("txGPS"), "Replay:");
    EXPECT_EQ(Text("txSats"), "");
    EXPECT_EQ(sentences::PositionSensors[0].position, replayed) << "the replay moves own ship itself";
    page->btnReplay->click();
}

TEST(FixingSystemText, EveryCodeHasItsText)
{
    const struct {
        int system, quality;
        const char* text;
    } rows[] = {{loop::kFixNone, 0, "none"},        {loop::kFixGnss, 2, "DGPS"},    {loop::kFixGnss, 4, "RTK"},
                {loop::kFixGnss, 9, "AIS"},         {loop::kFixGnss, 7, "---"},     {loop::kFixAis, 0, "AIS"},
                {loop::kFixDeadReckoning, 0, "D.R."}, {loop::kFixReplay, 1, "Replay:"}, {loop::kFixStl, 0, "STL:"},
                {loop::kFixUnknown, 1, "---"},      {99, 1, "---"},              {-1, 1, "---"}};
    for (const auto& row : rows) EXPECT_STREQ(loop::FixingSystemText(row.system, row.quality), row.text) << row.system;
}

TEST_F(OwnShipSourcesTest, TheOffsetPanelsOffsetsMoveTheOwnPosition)
{
    Start(false);
    form->PositionOffsets.latitudeDeg = 0.01;
    form->PositionOffsets.longitudeDeg = -0.02;
    Sail([](int) { return RmcOf("GP", kLat, kLon, 90.0); });
    EXPECT_NEAR(Own().latitudeDeg, kLat, 1e-6) << "hidden, the panel's offsets do not apply";
    form->OffsetPanel->show();
    Sail([](int) { return RmcOf("GP", kLat, kLon, 90.0); });
    EXPECT_NEAR(Own().latitudeDeg, kLat + 0.01, 1e-6);
    EXPECT_NEAR(Own().longitudeDeg, kLon - 0.02, 1e-6);
    // Applied to each fix afresh, not summed up pass after pass.
    Sail([](int) { return RmcOf("GP", kLat, kLon, 90.0); });
    EXPECT_NEAR(Own().latitudeDeg, kLat + 0.01, 1e-6);
}

TEST_F(OwnShipSourcesTest, BetweenFixesTheSensorRecordsRunOnAlongCourseAndSpeed)
{
    Start(false);
    Sail([](int) { return RmcOf("GP", kLat, kLon, 90.0); });
    ASSERT_TRUE(Own().known);
    // No fix for 30 seconds: the record moves 30 s at 10 knots east along the rhumb line.
    const loop::ChartPosition before = PositionOf(sentences::PositionSensors[0].position);
    form->MainLoopWork().ownShip.UpdateOwnShipAt(Own().lastUpdate + std::chrono::seconds(30));
    const loop::ChartPosition after = PositionOf(sentences::PositionSensors[0].position);
    const loop::ChartPosition expected = Along(before.latitudeDeg, before.longitudeDeg, 90.0, 30 * kMetresPerSecondAt10Knots);
    EXPECT_LT(Apart(after, expected), 0.05);
    // The record of the source in use as sentence fields.
    const ce::GeoPoint units = ce::geo::toGeoPoint(after.longitudeDeg, after.latitudeDeg);
    EXPECT_EQ(Own().ownPositionFields, core::FormatNmeaLatLon(units.lon, units.lat));
    EXPECT_EQ(Own().ownPositionFields.substr(0, 12), "5430.000,N,0");
    // The position sentences send the reckoned record, not the fix of 30 s ago.
    EXPECT_EQ(sentences::primaryPositionText, Own().ownPositionFields);

    // An update dated before the last one moves nothing.
    form->MainLoopWork().ownShip.UpdateOwnShipAt(Own().lastUpdate - std::chrono::seconds(5));
    EXPECT_EQ(PositionOf(sentences::PositionSensors[0].position), after);
    // The next fix takes the record back to the receiver's position.
    Sail([](int) { return RmcOf("GP", kLat, kLon, 90.0); }, {}, 1);
    EXPECT_LT(Apart(PositionOf(sentences::PositionSensors[0].position), {kLat, kLon}), 0.05);
}

TEST_F(OwnShipSourcesTest, AReceiverThatRepeatsItsFixIsShownFurtherAhead)
{
    Start(false);
    // A moving fix each pass: 0.5 s of way ahead of the fix.
    Sail([](int pass) { return RmcOf("GP", kLat, kLon + pass * 1e-5, 90.0); });
    EXPECT_FALSE(Own().longLatency);
    EXPECT_NEAR(Apart(Own().sensorPoint, {Own().latitudeDeg, Own().longitudeDeg}), 0.5 * kMetresPerSecondAt10Knots, 0.01);
    // The same fix again and again: the receiver lags, 1.5 s ahead.
    Sail([](int) { return RmcOf("GP", kLat, kLon, 90.0); });
    EXPECT_TRUE(Own().longLatency);
    EXPECT_NEAR(Apart(Own().sensorPoint, {Own().latitudeDeg, Own().longitudeDeg}), 1.5 * kMetresPerSecondAt10Knots, 0.01);
}

TEST_F(OwnShipSourcesTest, TheSecondSourceHasItsOwnDisplayAndReferencePoint)
{
    Start(true);
    constexpr double kSecondLon = kLon + 0.001;
    const std::string second = RmcOf("GP", kLat, kSecondLon, 90.0);
    Sail([](int pass) { return RmcOf("GP", kLat, kLon + pass * 1e-5, 90.0); }, second);
    ASSERT_EQ(Own().position.source, loop::kSourceSensor1);
    ASSERT_EQ(Own().position.second, loop::kSourceSensor2);
    // Position 2's antenna stands 30 m aft of the conning position: the ship's reference point
    // after it is 30 m ahead of its point, which runs 0.5 s ahead of its fix (the latency of
    // the source in use, whose fix moves).
    const loop::ChartPosition fix2 = PositionOf(sentences::PositionSensors[1].position);
    const loop::ChartPosition shown = Along(fix2.latitudeDeg, fix2.longitudeDeg, 90.0, 0.5 * kMetresPerSecondAt10Knots);
    EXPECT_LT(Apart(Own().secondSensorPoint, shown), 0.05);
    EXPECT_LT(Apart(Own().secondReferencePoint, Along(shown.latitudeDeg, shown.longitudeDeg, 90.0, 30.0)), 0.05);
    // Position 1's antenna is at the conning position: its reference point is its point.
    EXPECT_EQ(Own().referencePoint, Own().sensorPoint);
    // The overlay draws the second position there.
    const overlay::OwnShipForOverlay drawn = MainWindowForOverlay(*form).OwnShip();
    EXPECT_LT(Apart(PositionOf(drawn.secondPosition), Own().secondReferencePoint), 0.05);

    // Without a second source the overlay has no second position.
    core::SensorTimeouts[size_t(sentences::kTimeoutPosition2)] = -1;
    Sail([](int pass) { return RmcOf("GP", kLat, kLon + pass * 1e-5, 90.0); });
    EXPECT_EQ(Own().position.second, loop::kNoSource);
    EXPECT_EQ(MainWindowForOverlay(*form).OwnShip().secondPosition, ce::GeoPoint{});
}

// An own-ship AIS report without course or speed writes 360 and 102.3 into the sensor record:
// no values, so own ship keeps its course and speed (and does not run on at 102.3 kn); the
// second source's values likewise, and without a second source they are 0.
TEST_F(OwnShipSourcesTest, ASensorsNoCourseAndNoSpeedLeaveTheValuesInUse)
{
    Start(true);
    const std::string second = RmcOf("GP", kLat, kLon + 0.001, 90.0);
    Sail([](int pass) { return RmcOf("GP", kLat, kLon + pass * 1e-5, 90.0); }, second);
    ASSERT_EQ(Own().course.second, loop::kSourceSensor2);
    ASSERT_NEAR(Own().speedKnots, kKnots, 1e-3);
    for (sentences::PositionSensor& sensor : sentences::PositionSensors) {
        sensor.courseOverGround = 360.0f;
        sensor.speedOverGround = 102.3f;
    }
    const loop::ChartPosition before = Own().sensorPoint;
    Sail([](int) { return std::string(); }, {}, 10);
    EXPECT_FLOAT_EQ(Own().courseDeg, 90.0f);
    EXPECT_NEAR(Own().speedKnots, kKnots, 1e-3);
    EXPECT_EQ(Text("txSOG"), "10.0");
    // The output sentences (RMC, the autopilot's VTG) carry the values in use as well.
    const sentences::OutputNavigation& sent = sentences::CurrentOutputState()->navigation;
    EXPECT_FLOAT_EQ(float(sent.cogDeg), 90.0f);
    EXPECT_NEAR(sent.sogKnots, kKnots, 1e-3);
    EXPECT_LT(Apart(before, Own().sensorPoint), 1.2 * kMetresPerSecondAt10Knots) << "own ship ran on at 102.3 kn";
    const overlay::OwnShipForOverlay drawn = MainWindowForOverlay(*form).OwnShip();
    EXPECT_FLOAT_EQ(drawn.secondCourse, 90.0f);
    EXPECT_NEAR(drawn.secondSpeed, kKnots, 1e-3);

    core::SensorTimeouts[size_t(sentences::kTimeoutCogSog2)] = -1;
    Sail([](int pass) { return RmcOf("GP", kLat, kLon + pass * 1e-5, 90.0); });
    ASSERT_EQ(Own().course.second, loop::kNoSource);
    EXPECT_EQ(MainWindowForOverlay(*form).OwnShip().secondCourse, 0.0f);
    EXPECT_EQ(MainWindowForOverlay(*form).OwnShip().secondSpeed, 0.0f);
}

TEST_F(OwnShipSourcesTest, TheOverlayMarksTheAntennaOfTheRadarInUseAndTheCheckPanelsShipEnd)
{
    // Radar 2 at the conning position, radar 1 50 m aft of it; at start radar 1 is the radar
    // in use.
    Start(false, "radar_bow1=70\nradar_stbd1=0\nradar_bow2=20\nradar_stbd2=0\n");
    Sail([](int pass) { return RmcOf("GP", kLat, kLon + pass * 1e-5, 90.0); });
    ASSERT_TRUE(Own().known);
    const overlay::OwnShipForOverlay drawn = MainWindowForOverlay(*form).OwnShip();
    const loop::ChartPosition own = PositionOf(drawn.position);
    EXPECT_EQ(drawn.radarAntenna, sentences::TargetInputs.RadarAPosition);
    // (the drawn position runs a few metres ahead of the fix the antennas are placed from)
    EXPECT_NEAR(Apart(PositionOf(drawn.radarAntenna), own), 50.0, 6.0) << "it stood at 0 N 0 E";

    // The check panel's ends count while it shows them.
    EXPECT_FALSE(drawn.routeCheckEndIsOwnShip);
    form->ChkWp->FromPoint = kCheckPointShip;
    form->ChkWp->ToPoint = 3;
    form->pnChkWp->show();
    EXPECT_TRUE(MainWindowForOverlay(*form).OwnShip().routeCheckEndIsOwnShip);
    form->ChkWp->FromPoint = 1;
    EXPECT_FALSE(MainWindowForOverlay(*form).OwnShip().routeCheckEndIsOwnShip);
}

}  // namespace
}  // namespace korvan::mainwindow
