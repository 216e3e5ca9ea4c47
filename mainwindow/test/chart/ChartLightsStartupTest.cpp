// The chart lights after the program's start-up on the NOAA cell: the lights in view collected
// after a view change, a sector light's limit lines drawn into the chart image at its pixel, a
// light pinned by a click showing its visibility circle, and an all-round light's marker going on
// and off on the overlay with its rhythm; the light under the pointer labelled on the overlay with
// "lights cursor info". Day and night.

#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chartmanager/Mapconfig.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/WindowColours.h"
#include "chartview/MapView.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/camera/CameraLink.h"
#include "mainwindow/chartsettings/ChartLightsOfWindow.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/ChartCursor.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/OverlayPainter.h"

namespace korvan::mainwindow::test {
namespace {

using chartmanager::TMapLightSector;

constexpr overlay::Colour kLineProbe = 0x00FF00FE;   // plain sector limit lines
constexpr overlay::Colour kFlashProbe = 0x0001FE02;  // every light colour
constexpr overlay::Colour kCircleProbe = 0x00FE0101; // the visibility circle (white lights' colour)

class ChartLightsStartupTest : public NoaaChartStartupTest {
protected:
    ~ChartLightsStartupTest() override  // program-wide state
    {
        chartmanager::TMapConfig& config = chartmanager::ActiveMapConfig();
        for (const auto key : {chartmanager::kKeyLightsActive, chartmanager::kKeyFullLightLines, chartmanager::kKeyLightsCursor})
            config.SetToggle(key, false);
    }

    ChartLightsOfWindow& Lights() { return CompositionRoot::LightsOf(*form); }

    // The probe colours in the window's light colours.
    static void UseProbeColours()
    {
        chartmanager::WindowColours& c = chartmanager::WindowColourSettings;
        c.ColourCHBLK = kLineProbe;
        c.ColourLITRD = c.ColourLITGN = c.ColourCHMGD = kFlashProbe;
        c.ColourLITYW = kCircleProbe;
    }

    bool InBox(QPoint p) const { return form->MapBox->rect().adjusted(30, 30, -30, -30).contains(p); }
};

// The first tick of a rhythm class at which the mask shines (`shines`) or not; -1 when none.
int TickWhere(const TMapLightSector& light, bool shines)
{
    const auto& pattern = chartmanager::LightRhythms[light.periodClass];
    for (size_t t = 0; t < pattern.size(); ++t)
        if (((pattern[t] & light.characterMask) != 0) == shines) return int(t);
    return -1;
}

TEST_F(ChartLightsStartupTest, FlashingMarkersSectorLinesAndAPinnedLightInDayAndNight)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "KORVAN_SHARED_DATA with the NOAA cell is missing";
    chartmanager::TMapConfig& config = chartmanager::ActiveMapConfig();
    config.SetToggle(chartmanager::kKeyLightsActive, true);
    config.SetToggle(chartmanager::kKeyFullLightLines, true);
    form->ApplyDisplaySettings();
    ASSERT_TRUE(form->DisplaySettings.AnyLightOption);
    form->OwnShipDataReady = true;  // the lights' markers are among the layers drawn with own-ship data
    form->PaintOverlay(false);      // measures the view's pixels per nautical mile
    chartview::MapView& view = harness->view;
    const auto showAt = [&](const ce::GeoPoint& centre, double scale) {
        view.BeginUpdate();
        view.SetCenter(centre);
        view.SetScale(scale, 0);
        view.EndUpdate();
        return harness->waitForScene();
    };

    // A view change collects the lights in and around the view.
    ChartViewsForTick& tick = form->MainLoopWork().chartViews;
    tick.ChartViewChanged();
    const std::vector<TMapLightSector>& lights = Lights().Lights();
    ASSERT_FALSE(lights.empty()) << "the NOAA cell's lights in view";
    EXPECT_TRUE(tick.ActiveLightsWanted());

    // An all-round light in the box whose rhythm has light and dark ticks: its marker comes and
    // goes on the overlay, never in the chart image.
    size_t flashing = lights.size();
    for (size_t i = 0; i < lights.size() && flashing == lights.size(); ++i) {
        const TMapLightSector& l = lights[i];
        if (InBox(l.screen) && l.sectorStart == l.sectorEnd && l.periodClass < chartmanager::kRhythmClasses &&
            TickWhere(l, true) >= 0 && TickWhere(l, false) >= 0)
            flashing = i;
    }
    ASSERT_LT(flashing, lights.size()) << "a flashing all-round light in view";
    const QPoint flashAt = lights[flashing].screen;
    const uint8_t flashClass = lights[flashing].periodClass;
    const int lightTick = TickWhere(lights[flashing], true), darkTick = TickWhere(lights[flashing], false);
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        ASSERT_TRUE(ChooseScheme(*form, *harness, scheme));
        UseProbeColours();
        form->RepaintChart();
        form->LightRhythmCounters.tick[flashClass] = uint8_t(lightTick);
        tick.BlinkActiveLights();
        EXPECT_TRUE(Lights().FlashPhase());
        EXPECT_TRUE(ProbeNear(form->OverlayPainter_->OverlayImage(), flashAt + QPoint(4, 0), 2, kFlashProbe))
            << "scheme " << scheme << ": marker shines";
        EXPECT_FALSE(ProbeNear(form->OverlayPainter_->ChartImage(), flashAt + QPoint(4, 0), 2, kFlashProbe))
            << "a flashing marker is not in the chart image";
        form->LightRhythmCounters.tick[flashClass] = uint8_t(darkTick);
        tick.BlinkActiveLights();
        EXPECT_FALSE(ProbeNear(form->OverlayPainter_->OverlayImage(), flashAt + QPoint(4, 0), 2, kFlashProbe))
            << "scheme " << scheme << ": marker dark";
    }

    // The cell's sector light (four sectors), found at a smaller scale, then shown at 1:15000.
    ASSERT_TRUE(showAt(chartview::test::firstCellCentre(*db), 150000));
    tick.ChartViewChanged();
    const auto sectorLight = std::find_if(lights.begin(), lights.end(), [](const TMapLightSector& l) { return l.sectorStart != l.sectorEnd; });
    ASSERT_NE(sectorLight, lights.end()) << "a sector light in the cell";
    const ce::GeoPoint lightAt = sectorLight->position;
    ASSERT_TRUE(showAt(lightAt, 15000));
    form->ScaleIndex = form->Scales.ScaleStep = 5;
    form->PaintOverlay(false);
    tick.ChartViewChanged();
    const auto sectors = std::find_if(lights.begin(), lights.end(), [&](const TMapLightSector& l) {
        return l.position == lightAt && l.sectorStart != l.sectorEnd && l.range > 0;
    });
    ASSERT_NE(sectors, lights.end());
    const TMapLightSector sector = *sectors;
    ASSERT_TRUE(InBox(sector.screen));

    // A left click on the light pins the first light record within 19 pixels of the click.
    const QPoint click = sector.screen + QPoint(3, -2);
    const auto taken = std::find_if(lights.begin(), lights.end(), [&](const TMapLightSector& l) {
        return std::abs(l.screen.x() - click.x()) < 20 && std::abs(l.screen.y() - click.y()) < 20;
    });
    ASSERT_NE(taken, lights.end());
    const QPoint takenScreen = taken->screen;
    const int32_t takenHeight = taken->height;
    form->Scales.BandStep = 5;  // as the band button of the harbour scales leaves it
    form->ChartCursorShown = loop::kCursorEcdis;  // the pointer rests on the chart, not at a panning edge
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, click);
    ASSERT_TRUE(Lights().Pinned().slot[2].used) << "the clicked light is pinned";
    EXPECT_EQ(Lights().Pinned().slot[2].position, lightAt);
    EXPECT_EQ(Lights().Pinned().slot[2].mode, 0);

    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        ASSERT_TRUE(ChooseScheme(*form, *harness, scheme));
        UseProbeColours();
        form->RepaintChart();
        const QImage& chart = form->OverlayPainter_->ChartImage();

        // The limit line of the sector's start (dashed), from the light towards its end.
        ce::GeoPoint end{};
        ce::geo::DirPosComputation(sector.position, end, ce::geo::deg2rad(sector.sectorStart * 0.1), sector.range * 0.1);
        QPoint endPixel;
        ASSERT_TRUE(view.GeoToScreen(end, endPixel));
        const QPointF d = QPointF(endPixel - sector.screen);
        const double length = std::hypot(d.x(), d.y());
        ASSERT_GT(length, 60.0);
        int lineHits = 0;
        for (int px = 15; px <= 60; px += 5) lineHits += ProbeNear(chart, sector.screen + (d * (px / length)).toPoint(), 1, kLineProbe);
        EXPECT_GE(lineHits, 5) << "scheme " << scheme << ": sector limit line";
        // The pinned light's visibility circle round its pixel (dashed).
        const int radius = int(form->PixelsPerNm * 2.08 * std::sqrt(double(core::SettingsBlock.conn_height)) *
                               std::sqrt(takenHeight * 0.1));
        if (radius > 5 && radius < 400) {
            int hits = 0;
            for (const QPoint p : {QPoint(radius, 0), QPoint(-radius, 0), QPoint(0, radius), QPoint(0, -radius)})
                hits += ProbeNear(chart, takenScreen + p, 2, kCircleProbe);
            EXPECT_GE(hits, 2) << "scheme " << scheme << ": visibility circle of radius " << radius;
        }

        // The review picture in the scheme's own colours.
        form->ApplyColourTable(scheme);
        form->RepaintChart();
        form->PaintOverlay(false);
        SaveReview(scheme == core::kSchemeNight ? "chart-box-lights-night.png" : "chart-box-lights-day.png");
    }

    // A right click on the pinned light takes the right-click mode; a second one unpins it. (The
    // scheme choice's view bookkeeping found no band of the harness view's chart: the harbour band
    // again.)
    form->Scales.BandStep = 5;
    form->ChartCursorShown = loop::kCursorEcdis;
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, click);
    EXPECT_TRUE(Lights().Pinned().slot[2].used);
    EXPECT_EQ(Lights().Pinned().slot[2].mode, 1);
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, click);
    EXPECT_FALSE(Lights().Pinned().slot[2].used) << "the same mode again unpins it";

    // Without a light option no light is kept and nothing blinks.
    config.SetToggle(chartmanager::kKeyLightsActive, false);
    config.SetToggle(chartmanager::kKeyFullLightLines, false);
    form->ApplyDisplaySettings();
    tick.ChartViewChanged();
    EXPECT_TRUE(Lights().Lights().empty());
    EXPECT_FALSE(tick.ActiveLightsWanted());
}

constexpr overlay::Colour kLabelProbe = 0x00FF00FF;  // magenta: no chart colour

// With "lights cursor info" on, the light under the pointer at a harbour scale is labelled on the
// overlay beside its pixel, by day and by night; off the light the label goes.
TEST_F(ChartLightsStartupTest, TheLightUnderThePointerIsLabelledOnTheOverlayInDayAndNight)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "KORVAN_SHARED_DATA with the NOAA cell is missing";
    chartmanager::TMapConfig& config = chartmanager::ActiveMapConfig();
    config.SetToggle(chartmanager::kKeyLightsCursor, true);
    form->ApplyDisplaySettings();
    ASSERT_TRUE(form->DisplaySettings.AnyLightOption);
    form->OwnShipDataReady = true;  // the light labels are among the layers drawn with own-ship data
    chartview::MapView& view = harness->view;
    view.BeginUpdate();
    view.SetCenter(chartview::test::firstCellCentre(*db));
    view.SetScale(15000, 0);
    view.EndUpdate();
    ASSERT_TRUE(harness->waitForScene());
    form->ScaleIndex = form->Scales.ScaleStep = 5;  // 1:15000, below the hover step
    form->PaintOverlay(false);
    ChartViewsForTick& tick = form->MainLoopWork().chartViews;
    tick.ChartViewChanged();
    const std::vector<TMapLightSector>& lights = Lights().Lights();
    const auto lit = std::find_if(lights.begin(), lights.end(), [&](const TMapLightSector& l) {
        return InBox(l.screen) && !l.text.empty() && (l.sectorStart == l.sectorEnd || l.inSector);
    });
    ASSERT_NE(lit, lights.end()) << "a labelled light in view";
    const QPoint lightAt = lit->screen;
    form->ChartCursorShown = loop::kCursorEcdis;  // the pointer rests on the chart, not at a panning edge

    // Label pixels right of the light, where its label line starts.
    const auto labelPixels = [&](const QImage& image) {
        int n = 0;
        for (int y = lightAt.y() - 22; y < lightAt.y() + 22; ++y)
            for (int x = lightAt.x() + 8; x < lightAt.x() + 200; ++x) n += ProbeNear(image, {x, y}, 0, kLabelProbe);
        return n;
    };
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        ASSERT_TRUE(ChooseScheme(*form, *harness, scheme));
        tick.ChartViewChanged();
        ASSERT_FALSE(Lights().Lights().empty());
        const chartmanager::WindowColours saved = chartmanager::WindowColourSettings;
        chartmanager::WindowColourSettings.LabelTextColour = kLabelProbe;
        EXPECT_EQ(labelPixels(form->OverlayPainter_->OverlayImage()), 0) << "scheme " << scheme << ": no label yet";
        HoverTo(lightAt + QPoint(3, 2));
        ASSERT_FALSE(form->ChartClicks->State.HoveredLights.empty()) << "scheme " << scheme;
        EXPECT_GT(labelPixels(form->OverlayPainter_->OverlayImage()), 20) << "scheme " << scheme << ": the label text";
        EXPECT_GT(labelPixels(form->MapBox->grab().toImage()), 20) << "scheme " << scheme << ": the label on screen";
        chartmanager::WindowColourSettings = saved;  // the review picture in the scheme's own colours
        form->PaintOverlay(false);
        SaveReview(scheme == core::kSchemeNight ? "chart-box-light-label-night.png" : "chart-box-light-label-day.png");
        chartmanager::WindowColourSettings.LabelTextColour = kLabelProbe;
        HoverTo(lightAt + QPoint(200, 150));
        EXPECT_TRUE(form->ChartClicks->State.HoveredLights.empty());
        EXPECT_EQ(labelPixels(form->OverlayPainter_->OverlayImage()), 0) << "scheme " << scheme << ": the label goes";
        EXPECT_EQ(labelPixels(form->MapBox->grab().toImage()), 0) << "scheme " << scheme << ": and leaves the screen";
        chartmanager::WindowColourSettings = saved;
    }

    // Without own-ship data the labels' layer is not drawn, though the light is hovered.
    form->OwnShipDataReady = false;
    chartmanager::WindowColourSettings.LabelTextColour = kLabelProbe;
    HoverTo(lightAt + QPoint(3, 2));
    EXPECT_FALSE(form->ChartClicks->State.HoveredLights.empty());
    EXPECT_EQ(labelPixels(form->OverlayPainter_->OverlayImage()), 0) << "no label without own-ship data";
    ASSERT_TRUE(ChooseScheme(*form, *harness, core::kSchemeDay));
}

// With the camera control on, the light at the camera marker is the camera's light and names
// the object the camera unit is sent; while the camera follows a target none is chosen. The
// camera box is offered only with a camera unit: its switch is set here directly.
TEST_F(ChartLightsStartupTest, TheLightAtTheCameraMarkerNamesTheCameraObject)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "KORVAN_SHARED_DATA with the NOAA cell is missing";
    chartmanager::ActiveMapConfig().SetToggle(chartmanager::kKeyLightsActive, true);
    form->ApplyDisplaySettings();
    ChartViewsForTick& tick = form->MainLoopWork().chartViews;
    tick.ChartViewChanged();
    const std::vector<TMapLightSector>& lights = Lights().Lights();
    const auto allRound = std::find_if(lights.begin(), lights.end(), [&](const TMapLightSector& l) {
        return InBox(l.screen) && l.sectorStart == l.sectorEnd && !l.text.empty();
    });
    ASSERT_NE(allRound, lights.end()) << "an all-round light in view";
    const QPoint at = allRound->screen;
    ASSERT_NE(form->CameraLink_, nullptr);
    camera::CameraLinkState& link = form->CameraLink_->State();
    link.viewPoint = allRound->position;
    link.viewPointSet = true;
    tick.ChartViewChanged();
    EXPECT_EQ(link.targetAux, -1) << "the camera control is off";

    link.controlOn = true;
    tick.ChartViewChanged();
    EXPECT_EQ(link.targetAux, -1) << "lights are taken for the camera up to band step 13";
    form->Scales.BandStep = 5;  // as the band button of the harbour scales leaves it
    Lights().CollectLights();
    ASSERT_GE(link.targetAux, 0);
    const TMapLightSector& chosen = Lights().Lights()[size_t(link.targetAux)];
    EXPECT_LE(std::abs(chosen.screen.x() - at.x()), 19);
    EXPECT_LE(std::abs(chosen.screen.y() - at.y()), 19);
    EXPECT_FALSE(link.objectName.empty());
    const std::string named = link.objectName;

    link.target = 5;  // the camera follows a target: no light, the target's texts stay
    Lights().CollectLights();
    EXPECT_EQ(link.targetAux, -1);
    EXPECT_EQ(link.objectName, named);
    link.target = -1;
    link.controlOn = false;
}

}  // namespace
}  // namespace korvan::mainwindow::test
