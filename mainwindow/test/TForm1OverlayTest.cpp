// The chart box after the program's start-up: the settings stage makes the overlay painter,
// position, course and heading sentences read by the main loop put own ship on the chart at
// its position with its heading line and vector, and the chart box shows the overlay.

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "core/settings/SaveSettings.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/test/StartupFixture.h"
#include "core/state/GlobalState.h"
#include "mainwindow/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "overlay/OverlayPainter.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/ownship/OwnShipSensors.h"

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
        if (form) form->MapBoxView = nullptr;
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
        ConnectForProgramEntry();
        form = std::make_unique<TForm1>();
        core::Connect(static_cast<core::ProgramForStartup*>(&startup));
        core::WindowsCreated = true;
        form->iTimers1Timer3(nullptr);
        ASSERT_TRUE(core::StartupComplete);
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(TForm1OverlayTest, OwnShipFromTheSensorsIsDrawnAtItsPositionInTheChartBox)
{
    StartUp();
    ASSERT_NE(form->OverlayPainter_, nullptr);
    EXPECT_TRUE(MissingConnections().empty()) << ::testing::PrintToString(MissingConnections());
    // The main view as the chart manager makes it on the chart box, on the NOAA cell when the
    // shared data is there, else on an empty chart.
    const auto db = chartview::test::noaaDatabase();
    const ce::GeoPoint centre = db ? chartview::test::firstCellCentre(*db) : ce::GeoPoint{-910000000, 457000000};
    form->show();
    QCoreApplication::processEvents();
    ASSERT_GT(form->MapBox->width(), 400);
    chartview::test::ViewHarness harness(form->MapBox->size());
    harness.start(db, centre, 15000);
    if (db) {
        ASSERT_TRUE(harness.waitForScene());
    }
    form->MapBoxView = &harness.view;

    // Own ship at the chart's centre, course 000 at 10 kn, heading 090.
    const double lat = centre.lat * 360.0 / 4294967296.0, lon = -centre.lon * 360.0 / 4294967296.0;
    char fix[128];
    std::snprintf(fix, sizeof fix, "$GPRMC,120000,A,%02d%07.4f,N,%03d%07.4f,W,10.0,0.0,010125,,,A", int(lat),
                  (lat - int(lat)) * 60, int(lon), (lon - int(lon)) * 60);
    const std::string rmc = sentences::WithNmeaChecksum(fix);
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

}  // namespace
}  // namespace korvan::mainwindow
