// Targets in the chart box after the program's start-up: AIS
// position reports read by the sentence decoder put vessels on the chart around own ship, the
// overview box shows own ship, and with the "Auto" button down the main view follows own ship.

#include <QCoreApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SaveSettings.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/test/StartupFixture.h"
#include "core/state/GlobalState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/ProgramEntry.h"
#include "mainwindow/test/SchemePictures.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayPainter.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TrailSettings.h"
#include "sentences/targets/test/TargetTestSupport.h"
#include "targets/TargetSelection.h"

namespace korvan::mainwindow {
namespace {

std::filesystem::path ReviewFolder()
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    return std::filesystem::path(dir ? dir : ".") / "review";
}

constexpr overlay::Colour kProbeColour = 0x00FF00FF;  // magenta: no chart colour

class TForm1TargetOverlayTest : public core::test::StartupTest {
protected:
    TForm1TargetOverlayTest() { sentences::ResetDecoder(); }
    ~TForm1TargetOverlayTest() override
    {
        if (form) form->MapBoxView = form->MiniBoxView = nullptr;
        form.reset();
        test::SetWindowScheme(core::kSchemeDay);
        sentences::InitTargetTable();
        sentences::TrailSettings = {};
        core::IniGlobals.ais_multiport_input = false;
    }

    void StartUp()
    {
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        block.sensor_port[0] = 13;  // position 1: RMC on network channel 1
        block.sensor_id[0] = sentences::kKindRMC;
        block.sensor_port[2] = 13;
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
        form->show();
        QCoreApplication::processEvents();
        db = chartview::test::noaaDatabase();
        centre = db ? chartview::test::firstCellCentre(*db) : ce::GeoPoint{-910000000, 457000000};
        harness = std::make_unique<chartview::test::ViewHarness>(form->MapBox->size());
        harness->start(db, centre, 15000);
        if (db) {
            ASSERT_TRUE(harness->waitForScene());
        }
        form->MapBoxView = &harness->view;
    }

    // Own ship at `at` making 10 kn on course 000, heading 090, read by at least `passes` main
    // loop passes and as many more as the own-ship update needs to take the position (it does
    // not run in a window's first passes), so that targets are measured from there.
    void OwnShipAt(const ce::GeoPoint& at, int passes = 3)
    {
        const double lat = ce::geo::nrm2deg(at.lat), lon = -ce::geo::nrm2deg(at.lon);
        char fix[128];
        std::snprintf(fix, sizeof fix, "$GPRMC,120000,A,%02d%07.4f,N,%03d%07.4f,W,10.0,0.0,010125,,,A", int(lat),
                      (lat - int(lat)) * 60, int(lon), (lon - int(lon)) * 60);
        const auto taken = [&] {
            const ce::GeoPoint own = sentences::TargetInputs.OwnPosition;
            return std::abs(ce::geo::nrm2deg(own.lat) - lat) < 1e-4 && std::abs(ce::geo::nrm2deg(own.lon) + lon) < 1e-4;
        };
        constexpr int kMostPasses = 60;
        for (int pass = 0; pass < passes || (!taken() && pass < kMostPasses); ++pass) {
            core::NetworkChannelTexts[0].text = sentences::WithNmeaChecksum(fix);
            core::NetworkChannelTexts[1].text = sentences::WithNmeaChecksum("$HEHDT,90.0,T");
            form->iTimers1Timer1(nullptr);
        }
        ASSERT_TRUE(taken()) << "own ship's position was not taken";
    }

    // Started with own ship at the chart's centre, AIS targets shown with trails of four dots,
    // and AIS sentences taken from every input.
    void StartWithAisTrails()
    {
        StartUp();
        OwnShipAt(centre);
        form->AisBtn->setChecked(true);
        form->OwnShipDataReady = true;
        sentences::TrailSettings = {.TrailDots = 4, .AisTrails = 1};
        core::IniGlobals.ais_multiport_input = true;
    }

    std::unique_ptr<TForm1> form;
    std::shared_ptr<ce::Database> db;
    ce::GeoPoint centre{};
    std::unique_ptr<chartview::test::ViewHarness> harness;
};

TEST_F(TForm1TargetOverlayTest, AisVesselsFromTheDecoderAreDrawnAtTheirPositionsInDayAndNight)
{
    StartUp();
    OwnShipAt(centre);
    ASSERT_GE(form->PositionSensorInUse(), 0);
    form->AisBtn->setChecked(true);
    form->OwnShipDataReady = true;

    // Fifty class A vessels on a ring of 0.3 to 0.8 NM around own ship, on varied headings.
    core::IniGlobals.ais_multiport_input = true;
    for (int i = 0; i < 50; ++i) {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(centre, p, i * 2 * M_PI / 50, 0.3 + 0.01 * i);
        const std::string payload = sentences::test::PositionReport(
            uint32_t(244000000 + i), ce::geo::nrm2deg(p.lon), ce::geo::nrm2deg(p.lat), 0, 0, (i * 37) % 360, 80, (i * 37 % 360) * 10);
        sentences::DecodeSentences(0, -1, sentences::WithNmeaChecksum("!AIVDM,1,1,,A," + payload + ",0"));
    }
    int stored = 0;
    for (int s = 0; s < sentences::kTargetSlots; ++s) stored += sentences::TargetTable[size_t(s)].Number != -1;
    ASSERT_EQ(stored, 50);

    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        ASSERT_TRUE(test::ChooseScheme(*form, *harness, scheme));
        form->OverlayPainter_->Frame().palette.target = kProbeColour;
        form->PaintOverlay(true);
        const QImage overlay = form->OverlayPainter_->OverlayImage();
        int found = 0;
        for (int s = 0; s < sentences::kTargetSlots; ++s) {
            const sentences::Arpa_typ& t = sentences::TargetTable[size_t(s)];
            if (t.Number == -1) continue;
            QPoint expected;
            ASSERT_TRUE(harness->view.GeoToScreen(t.Pos, expected));
            EXPECT_EQ(QPoint(t.ScreenPos.x, t.ScreenPos.y), expected);
            bool near = false;
            for (int dy = -12; dy <= 12 && !near; ++dy)
                for (int dx = -12; dx <= 12 && !near; ++dx)
                    near = overlay.valid(expected + QPoint(dx, dy)) &&
                           overlay.pixelColor(expected + QPoint(dx, dy)) == overlay::ToQColor(kProbeColour);
            found += near;
            EXPECT_LT(t.Tcpa, sentences::kNotAvailable);  // CPA computed against own ship
        }
        EXPECT_EQ(found, 50) << "scheme " << scheme;
        // The review picture in the scheme's own colours.
        form->OverlayPainter_->Frame().palette = overlay::PaletteOfScheme(harness->view.colourScheme());
        form->PaintOverlay(false);
        std::filesystem::create_directories(ReviewFolder());
        const QImage shown = form->MapBox->grab().toImage();
        EXPECT_TRUE(shown.save(QString::fromStdString(
            (ReviewFolder() / (scheme == core::kSchemeNight ? "chart-box-targets-night.png" : "chart-box-targets-day.png")).string())));
    }
}

// Nothing in the program asks for a trail yet: the test sets the request on two of three AIS
// vessels, as a trail control would.
TEST_F(TForm1TargetOverlayTest, RequestedTargetTrailsAreDrawnIntoTheChartImageByDayAndNight)
{
    StartWithAisTrails();
    constexpr int kVessels = 3, kPast = 6;
    std::array<ce::GeoPoint, kVessels> at{};
    for (int i = 0; i < kVessels; ++i) {
        ce::geo::DirPosComputation(centre, at[size_t(i)], (30 + 120 * i) * M_PI / 180, 0.5);
        const std::string payload = sentences::test::PositionReport(uint32_t(244100000 + i), ce::geo::nrm2deg(at[size_t(i)].lon),
                                                                    ce::geo::nrm2deg(at[size_t(i)].lat), 0, 0, 90, 60, 900);
        sentences::DecodeSentences(0, -1, sentences::WithNmeaChecksum("!AIVDM,1,1,,A," + payload + ",0"));
    }
    // Each vessel came from the west: a past position every 0.03 NM, the oldest farthest.
    std::array<sentences::Arpa_typ*, kVessels> vessel{};
    for (int s = 0, i = 0; s < sentences::kTargetSlots; ++s) {
        sentences::Arpa_typ& t = sentences::TargetTable[size_t(s)];
        if (t.Number == -1) continue;
        ASSERT_LT(i, kVessels);
        vessel[size_t(i)] = &t;
        t.TrackCount = kPast;
        for (int p = 0; p < kPast; ++p) ce::geo::DirPosComputation(t.Pos, t.TrackGeo[size_t(p)], 1.5 * M_PI, 0.03 * (kPast - p));
        t.TrailRequest = i < 2 ? 1 : 0;
        t.Activated = i == 2 ? 1 : 0;  // the third one activated by range
        ++i;
    }
    ASSERT_NE(vessel[2], nullptr);

    QRgb trail[2]{};
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        SCOPED_TRACE(scheme);
        const bool night = scheme == core::kSchemeNight;
        ASSERT_TRUE(test::ChooseScheme(*form, *harness, scheme));
        const QImage chart = form->OverlayPainter_->ChartImage();
        trail[night] = overlay::ToQColor(overlay::PaletteOfScheme(night ? ce::kNight : ce::kDayBright).ARPAT).rgb();
        auto dotAt = [&](const ce::GeoPoint& p) {
            QPoint px;
            EXPECT_TRUE(harness->view.GeoToScreen(p, px));
            return chart.pixel(px - QPoint(1, 1)) == trail[night];
        };
        for (int i = 0; i < kVessels; ++i)
            for (int p = 0; p < kPast; ++p)
                EXPECT_EQ(dotAt(vessel[size_t(i)]->TrackGeo[size_t(p)]), i < 2 && p >= kPast - 4) << "vessel " << i << " point " << p;
        EXPECT_EQ(vessel[0]->TrailCount, 4);
        EXPECT_EQ(vessel[0]->Activated, 1) << "a vessel with a trail is activated";
        EXPECT_EQ(vessel[2]->Activated, 1) << "and the one the range activated stays so";
        EXPECT_EQ(vessel[2]->TrailCount, 0);

        form->PaintOverlay(false);
        std::filesystem::create_directories(ReviewFolder());
        EXPECT_TRUE(form->MapBox->grab().toImage().save(QString::fromStdString(
            (ReviewFolder() / (night ? "target-trails-night.png" : "target-trails-day.png")).string())));
    }
    EXPECT_NE(trail[0], trail[1]);

    // A query click on a dot of the first vessel's trail shows that vessel in the target window; a
    // past position the trail does not draw is no dot. An alert still waiting from the start-up
    // takes a first click as its acknowledgement.
    ASSERT_TRUE(test::ChooseScheme(*form, *harness, core::kSchemeDay));
    form->QueryBtn->setChecked(true);
    const auto queryAt = [&](const ce::GeoPoint& p) {
        QPoint px;
        ASSERT_TRUE(harness->view.GeoToScreen(p, px));
        targets::SelectedTarget = -1;
        for (int click = 0; click < 2 && targets::SelectedTarget == -1; ++click)
            QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, px);
    };
    const int32_t firstSlot = int32_t(vessel[0] - sentences::TargetTable.data());
    queryAt(vessel[0]->TrackGeo[0]);
    EXPECT_EQ(targets::SelectedTarget, -1) << "the oldest past position is no dot of the trail";
    queryAt(vessel[0]->TrackGeo[kPast - 3]);
    EXPECT_EQ(targets::SelectedTarget, firstSlot);

    // With the class B filter on, a class B vessel's trail is picked only while it is activated.
    const uint8_t hideB = core::SettingsBlock.ais_hideB;
    core::SettingsBlock.ais_hideB = 1;
    vessel[0]->Dynamic.StationType = 2;
    vessel[0]->Activated = 0;
    queryAt(vessel[0]->TrackGeo[kPast - 3]);
    EXPECT_EQ(targets::SelectedTarget, -1) << "a class B trail under the class B filter";
    vessel[0]->Activated = 1;
    queryAt(vessel[0]->TrackGeo[kPast - 3]);
    EXPECT_EQ(targets::SelectedTarget, firstSlot) << "an activated class B target";
    core::SettingsBlock.ais_hideB = hideB;
    form->QueryBtn->setChecked(false);

    // A radar target's trail goes with its radar's button.
    form->Arpa1Btn->setChecked(false);
    sentences::Arpa_typ& radar = *vessel[1];
    radar.Kind = 0;
    radar.Number = 1007;
    form->RepaintChart();
    EXPECT_EQ(radar.TrailCount, 0);
    form->Arpa1Btn->setChecked(true);
    form->RepaintChart();
    EXPECT_EQ(radar.TrailCount, 4);
}

// The minute's past-track point of a target with a trail is in the chart image by the next
// pass of the main loop, though the chart itself is not drawn again.
TEST_F(TForm1TargetOverlayTest, ANewTrailPointShowsWithoutAChartRedraw)
{
    StartWithAisTrails();
    core::SettingsBlock.ais_track_del = 0;
    ce::GeoPoint at{};
    ce::geo::DirPosComputation(centre, at, 0.5, 0.5);
    const std::string payload = sentences::test::PositionReport(244100001, ce::geo::nrm2deg(at.lon), ce::geo::nrm2deg(at.lat), 0, 0, 90, 60, 900);
    sentences::DecodeSentences(0, -1, sentences::WithNmeaChecksum("!AIVDM,1,1,,A," + payload + ",0"));
    sentences::Arpa_typ* vessel = nullptr;
    for (sentences::Arpa_typ& t : sentences::TargetTable)
        if (t.Number != -1) vessel = &t;
    ASSERT_NE(vessel, nullptr);
    // Two past positions to the west, the last at minute 10.
    constexpr int kPast = 2;
    vessel->TrackCount = kPast;
    vessel->TrackMinute = 10;
    for (int p = 0; p < kPast; ++p) ce::geo::DirPosComputation(vessel->Pos, vessel->TrackGeo[size_t(p)], 1.5 * M_PI, 0.03 * (kPast - p));
    vessel->TrailRequest = 1;
    ASSERT_TRUE(test::ChooseScheme(*form, *harness, core::kSchemeDay));
    form->iTimers1Timer1(nullptr);  // the redraw the scheme asked for
    const QRgb trail = overlay::ToQColor(overlay::PaletteOfScheme(ce::kDayBright).ARPAT).rgb();
    const auto dotAt = [&](const QImage& chart, const ce::GeoPoint& p) {
        QPoint px;
        EXPECT_TRUE(harness->view.GeoToScreen(p, px));
        return chart.pixel(px - QPoint(1, 1)) == trail;
    };
    const ce::GeoPoint now = vessel->Pos;
    ASSERT_FALSE(dotAt(form->OverlayPainter_->ChartImage(), now));

    form->TakeTargetPastTrackPoints(12);
    ASSERT_EQ(vessel->TrackCount, kPast + 1);
    form->iTimers1Timer1(nullptr);
    EXPECT_TRUE(dotAt(form->OverlayPainter_->ChartImage(), vessel->TrackGeo[kPast])) << "the minute's point";
    EXPECT_TRUE(dotAt(form->OverlayPainter_->ChartImage(), vessel->TrackGeo[1]));
}

TEST_F(TForm1TargetOverlayTest, TheOverviewShowsOwnShipAndTheMainViewFollowsOwnShipWithAutoDown)
{
    StartUp();
    chartview::test::ViewHarness overview(form->MiniBox->size());
    overview.start(db, centre, 400000);
    if (db) {
        ASSERT_TRUE(overview.waitForScene());
    }
    form->MiniBoxView = &overview.view;
    OwnShipAt(centre);
    form->OwnShipDataReady = true;
    form->PaintOverlay(true);
    const QImage mini = form->MiniBox->grab().toImage();
    QPoint own;
    ASSERT_TRUE(overview.view.GeoToScreen(centre, own));
    EXPECT_EQ(form->OverviewOwnShipPoint, own);
    EXPECT_EQ(mini.pixelColor(own + QPoint(8, 0)), overlay::ToQColor(form->OverlayPainter_->Frame().palette.DNGHL));
    std::filesystem::create_directories(ReviewFolder());
    EXPECT_TRUE(mini.save(QString::fromStdString((ReviewFolder() / "overview-own-ship.png").string())));

    // Own ship near the right edge with the "Auto" button down: the view re-centres on it.
    QPoint edge(form->MapBox->width() - 20, form->MapBox->height() / 2);
    ce::GeoPoint nearEdge{};
    ASSERT_TRUE(harness->view.ScreenToGeo(edge, nearEdge));
    form->AutoBtn->setChecked(true);
    OwnShipAt(nearEdge, 12);
    ASSERT_TRUE(harness->waitForScene());
    QPoint now;
    ASSERT_TRUE(harness->view.GeoToScreen(sentences::PositionSensors[0].position, now));
    EXPECT_LT(std::abs(now.x() - form->MapBox->width() / 2), form->MapBox->width() / 4) << now.x();
}

}  // namespace
}  // namespace korvan::mainwindow
