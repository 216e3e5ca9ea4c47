// The EBL and VRM markers in the chart box after the program's start-up: with their panels shown
// the overlay pass draws the bearing line and the range ring the markers hold, day and night.

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "core/settings/SaveSettings.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/test/StartupFixture.h"
#include "core/state/GlobalState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/ViewScale.h"
#include "mainwindow/form/PaintBox.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/OverlayPainter.h"
#include "overlay/navtools/NavigationToolLayers.h"
#include "platform/vcl/Panel.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/ProgramEntry.h"
#include "mainwindow/test/SchemePictures.h"

namespace korvan::mainwindow {
namespace {

constexpr overlay::Colour kProbeColour = 0x00FF00FF;  // magenta: no chart colour

class TForm1NavigationToolsTest : public core::test::StartupTest {
protected:
    ~TForm1NavigationToolsTest() override
    {
        if (form) form->MapBoxView = nullptr;
        form.reset();
        test::SetWindowScheme(core::kSchemeDay);
    }

    std::unique_ptr<TForm1> form;
};

bool ProbeNear(const QImage& image, QPoint p, int r) { return test::ProbeNear(image, p, r, kProbeColour); }

TEST_F(TForm1NavigationToolsTest, ShownEblAndVrmPanelsPutTheirMarkersOnTheChartInDayAndNight)
{
    core::SettingsBlock_typ block{};
    core::SetSettingsBlockDefaults(block);
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
    test::EnterAsTheProgram();
    form = std::make_unique<TForm1>();
    core::Connect(static_cast<core::ProgramForStartup*>(&startup));
    core::WindowsCreated = true;
    form->iTimers1Timer3(nullptr);
    ASSERT_TRUE(core::StartupComplete);
    form->show();
    QCoreApplication::processEvents();
    const auto db = chartview::test::noaaDatabase();
    const ce::GeoPoint centre = db ? chartview::test::firstCellCentre(*db) : ce::GeoPoint{-910000000, 457000000};
    chartview::test::ViewHarness harness(form->MapBox->size());
    harness.start(db, centre, 15000);
    if (db) {
        ASSERT_TRUE(harness.waitForScene());
    }
    form->MapBoxView = &harness.view;
    // The scale step of the view just put in place, as the view-change step would take it.
    form->ScaleIndex = loop::ScaleIndexOf(15000);

    // EBL 1 and VRM 2 from offset origins at the chart's centre: a line to the east-north-east
    // and a ring of 0.4 NM.
    overlay::BearingRangeMarkers& markers = form->BearingRangeMarkers_;
    markers.ebl[0] = {70.0, true, centre};
    markers.vrm[1] = {0.4, true, centre};
    form->pnEBL1->show();
    form->pnVRM2->show();
    QPoint origin;
    ASSERT_TRUE(harness.view.GeoToScreen(centre, origin));
    const auto ringAt = [&](double bearingDeg) {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(centre, p, bearingDeg * M_PI / 180.0, 0.4);
        QPoint s;
        EXPECT_TRUE(harness.view.GeoToScreen(p, s));
        return s;
    };

    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        ASSERT_TRUE(test::ChooseScheme(*form, harness, scheme));
        form->OverlayPainter_->Frame().palette.NINFO = kProbeColour;
        form->PaintOverlay(false);
        const QImage overlay = form->OverlayPainter_->OverlayImage();
        EXPECT_TRUE(ProbeNear(overlay, origin, 2)) << "the offset origin's dot";
        int lineHits = 0;
        for (int d = 60; d < 300; d += 20) lineHits += ProbeNear(overlay, overlay::DirectionLineEnd(origin, d, 70), 3);
        EXPECT_GE(lineHits, 10) << "scheme " << scheme;
        for (int bearing = 0; bearing < 360; bearing += 45)
            EXPECT_TRUE(ProbeNear(overlay, ringAt(bearing), 3)) << "scheme " << scheme << " ring at " << bearing;

        // The review picture in the scheme's own colours.
        form->OverlayPainter_->Frame().palette = overlay::PaletteOfScheme(harness.view.colourScheme());
        form->PaintOverlay(false);
        const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
        const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
        std::filesystem::create_directories(review);
        EXPECT_TRUE(form->MapBox->grab().toImage().save(QString::fromStdString(
            (review / (scheme == core::kSchemeNight ? "chart-box-ebl-vrm-night.png" : "chart-box-ebl-vrm-day.png")).string())));
    }
}

}  // namespace
}  // namespace korvan::mainwindow
