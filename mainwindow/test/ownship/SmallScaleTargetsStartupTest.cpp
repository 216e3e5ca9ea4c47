// AIS vessels around own ship in the started program on the NOAA chart, from a harbour scale
// to the smallest.

#include <QCoreApplication>
#include <QImage>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "chartmanager/ScaleSteps.h"
#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "mainwindow/form/PaintBox.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "overlay/OverlayPainter.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/test/TargetTestSupport.h"

namespace korvan::mainwindow {
namespace {

constexpr double kLatDeg = 38.9000, kLonDeg = -76.4050, kCourseDeg = 188.0;
constexpr overlay::Colour kProbeColour = 0x00FF00FF;  // magenta: no chart colour

class SmallScaleTargetsStartupTest : public test::NoaaImportedChartTest {
protected:
    ~SmallScaleTargetsStartupTest() override
    {
        form.reset();
        sentences::InitTargetTable();
        core::IniGlobals.ais_multiport_input = false;
    }
};

// Two hundred activated class A vessels within ten miles of own ship, each drawn with its
// 135-pixel heading line at a harbour scale; at 1:40 000 000 and 1:100 000 000 they lie on a few
// pixels around own ship, where those lines would fan out over it: there they are left out, and
// nothing of the targets reaches 100 pixels from own ship.
TEST_F(SmallScaleTargetsStartupTest, HeadingLinesAreDrawnAtHarbourScalesAndNotAsAFanAtTheSmallest)
{
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_TRUE(SailUntil(kLatDeg, kLonDeg, kCourseDeg, [&] { return form->MainLoopWork().ownShip.State().known; }));
    form->AisBtn->setChecked(true);
    core::IniGlobals.ais_multiport_input = true;
    const ce::GeoPoint own = ce::geo::toGeoPoint(kLonDeg, kLatDeg);
    for (int i = 0; i < 200; ++i) {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(own, p, i * 2 * M_PI / 200, 0.5 + 0.05 * i);
        const int heading = (i * 37) % 360;
        const std::string payload = sentences::test::PositionReport(uint32_t(244000000 + i), ce::geo::nrm2deg(p.lon),
                                                                    ce::geo::nrm2deg(p.lat), 0, 0, heading, 80, heading * 10);
        sentences::DecodeSentences(0, -1, sentences::WithNmeaChecksum("!AIVDM,1,1,,A," + payload + ",0"));
    }
    const sentences::Arpa_typ* first = nullptr;  // 0.5 NM north of own ship, heading north
    int activated = 0;
    for (const sentences::Arpa_typ& t : sentences::TargetTable) {
        if (t.Number == -1) continue;
        activated += t.Activated;
        if (t.Dynamic.Mmsi == 244000000) first = &t;
    }
    ASSERT_EQ(activated, 200) << "within the activation range";
    ASSERT_NE(first, nullptr);

    const QColor probe = overlay::ToQColor(kProbeColour);
    struct Case {
        int step;
        bool lines;
    };
    for (const Case c : {Case{8, true}, Case{19, false}, Case{chartmanager::kLastScaleStep, false}}) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        form->AutoBtn->setChecked(false);
        form->Scales.ScaleStep = c.step;
        form->SetScaleStep(false);
        form->MainView->SetCenter(own);
        // The view at the scale and drawn, and two more passes of the main loop, which hand the
        // overlay the view's zoom step.
        int passes = 0;
        ASSERT_TRUE(SailUntil(kLatDeg, kLonDeg, kCourseDeg, [&] {
            const bool shown = form->MainView->GetScale() == chartmanager::FixedScales[size_t(c.step)] &&
                               form->MainView->ShowsGeometry(1);
            return shown && ++passes > 2;
        }));
        form->OverlayPainter_->Frame().palette.target = kProbeColour;
        form->PaintOverlay(true);
        const QImage overlay = form->OverlayPainter_->OverlayImage();
        QPoint ownAt, firstAt;
        ASSERT_TRUE(form->MainView->GeoToScreen(own, ownAt));
        ASSERT_TRUE(form->MainView->GeoToScreen(first->Pos, firstAt));
        // The first vessel's heading line, 100 pixels ahead of it.
        bool line = false;
        for (int dx = -1; dx <= 1; ++dx) line = line || (overlay.valid(firstAt + QPoint(dx, -100)) &&
                                                          overlay.pixelColor(firstAt + QPoint(dx, -100)) == probe);
        EXPECT_EQ(line, c.lines);
        if (c.lines) continue;
        int far = 0;
        for (int y = 0; y < overlay.height(); ++y)
            for (int x = 0; x < overlay.width(); ++x)
                far += overlay.pixelColor(x, y) == probe && std::hypot(x - ownAt.x(), y - ownAt.y()) >= 100;
        EXPECT_EQ(far, 0);
        form->OverlayPainter_->Frame().palette = overlay::PaletteOfScheme(form->MainView->colourScheme());
        form->PaintOverlay(false);
        std::filesystem::create_directories(test::ReviewFolder());
        EXPECT_TRUE(form->MapBox->grab().toImage().save(QString::fromStdString(
            (test::ReviewFolder() / ("targets-at-step-" + std::to_string(c.step) + ".png")).string())));
    }
}

}  // namespace
}  // namespace korvan::mainwindow
