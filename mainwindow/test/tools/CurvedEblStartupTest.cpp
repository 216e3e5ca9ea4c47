// The curved EBL in the chart box after the program's start-up on the NOAA cell: shown from its
// panel's check box, it runs from own ship ahead to the wheel-over point, round the turn and along
// the set course. Day and night. And the symbol tool's symbol at the cursor.

#include <QCheckBox>
#include <gtest/gtest.h>

#include "chartview/MapView.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/OverlayPainter.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow::test {
namespace {

constexpr overlay::Colour kProbe = 0x00FF00FF;

class CurvedEblStartupTest : public NoaaChartStartupTest {
protected:
    ~CurvedEblStartupTest() override  // program-wide state
    {
        sentences::PositionSensors[0] = {};
        core::SensorTimeouts[sentences::kTimeoutPosition1] = 0;
    }
};

TEST_F(CurvedEblStartupTest, TheCurvedEblRunsRoundTheTurnOntoTheSetCourseInDayAndNight)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "KORVAN_SHARED_DATA with the NOAA cell is missing";
    const ce::GeoPoint centre = chartview::test::firstCellCentre(*db);
    chartview::MapView& view = harness->view;
    auto screen = [&view](const ce::GeoPoint& from, double bearingDeg, double nm) {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(from, p, bearingDeg * M_PI / 180, nm);
        QPoint at;
        EXPECT_TRUE(view.GeoToScreen(p, at));
        return at;
    };

    // Own ship at the centre heading north; the curved EBL turns onto 090 with a 0.3 NM radius
    // after 0.2 NM (the wheel-over setting), 1.2 NM long.
    sentences::PositionSensors[0].position = centre;
    core::SensorTimeouts[sentences::kTimeoutPosition1] = 10;
    sentences::OwnShipSensors.heading = 0;
    core::SettingsBlock.wol_dist = 20;
    form->CeblManager.SetMode(overlay::CeblMode::Manual);
    form->CeblManager.SetParameters(90.0, 0.3, 1.2, false);
    ASSERT_NE(form->ckCEBL, nullptr);
    if (!form->ckCEBL->isChecked()) form->ckCEBL->click();
    ASSERT_TRUE(form->CeblManager.show);

    form->PaintOverlay(false);
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        ASSERT_TRUE(ChooseScheme(*form, *harness, scheme));
        form->OverlayPainter_->Frame().palette.RESBL = kProbe;
        form->PaintOverlay(true);
        const QImage& overlay = form->OverlayPainter_->OverlayImage();
        EXPECT_TRUE(ProbeNear(overlay, screen(centre, 0, 0.1), 2, kProbe)) << "scheme " << scheme << ": ahead";
        // Half-way round: the centre of the turn lies 0.3 NM east of the wheel-over point.
        ce::GeoPoint wheelOver{}, turnCentre{};
        ce::geo::DirPosComputation(centre, wheelOver, 0, 0.2);
        ce::geo::DirPosComputation(wheelOver, turnCentre, M_PI / 2, 0.3);
        EXPECT_TRUE(ProbeNear(overlay, screen(turnCentre, 315, 0.3), 3, kProbe)) << "scheme " << scheme << ": the arc";
        ce::GeoPoint turnEnd{};
        ce::geo::DirPosComputation(turnCentre, turnEnd, 0, 0.3);
        EXPECT_TRUE(ProbeNear(overlay, screen(turnEnd, 90, 0.3), 2, kProbe)) << "scheme " << scheme << ": along 090";
        EXPECT_FALSE(ProbeNear(overlay, screen(centre, 180, 0.2), 3, kProbe)) << "nothing astern";

        form->OverlayPainter_->Frame().palette = overlay::PaletteOfScheme(harness->view.colourScheme());
        form->PaintOverlay(false);
        const std::filesystem::path review = ReviewFolder();
        std::filesystem::create_directories(review);
        EXPECT_TRUE(form->MapBox->grab().toImage().save(QString::fromStdString(
            (review / (scheme == core::kSchemeNight ? "chart-box-curved-ebl-night.png" : "chart-box-curved-ebl-day.png")).string())));
    }

    // Unchecked, the line is gone.
    form->ckCEBL->click();
    form->OverlayPainter_->Frame().palette.RESBL = kProbe;
    form->PaintOverlay(true);
    EXPECT_FALSE(ProbeNear(form->OverlayPainter_->OverlayImage(), screen(centre, 0, 0.1), 2, kProbe));
}

// The symbol tool's symbol follows the cursor while symbols are being placed.
TEST_F(CurvedEblStartupTest, TheSymbolBeingPlacedIsDrawnAtTheCursor)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "KORVAN_SHARED_DATA with the NOAA cell is missing";
    form->PaintOverlay(false);
    overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
    frame.cursor = QPoint(300, 200);
    const QRect around(frame.cursor - QPoint(12, 12), QSize(25, 25));
    auto changed = [&] {
        form->PaintOverlay(false);
        return form->OverlayPainter_->OverlayImage().copy(around) != form->OverlayPainter_->ChartImage().copy(around);
    };
    form->EditChoices.SymbolDrawMode = false;
    EXPECT_FALSE(changed());
    form->EditChoices.SymbolDrawMode = true;
    form->EditChoices.SymbolNumber = 51;
    EXPECT_TRUE(changed());
    form->EditChoices.SymbolDrawMode = false;
}

}  // namespace
}  // namespace korvan::mainwindow::test
