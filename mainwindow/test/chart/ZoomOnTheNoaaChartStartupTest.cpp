// The started program on the NOAA chart in its chart database, own ship on the chart and the
// chart following it: the zoom buttons take the main view step by step to the largest scale and
// back to the smallest, the window answering and the view drawing every step; the scale panel
// and the "No ENC available" notice judge the chart where own ship is; the overview shows own ship.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QComboBox>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "chartmanager/Noticemanager.h"
#include "chartmanager/ScalePanel.h"
#include "chartmanager/ScaleSteps.h"
#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarItems.h"
#include "mainwindow/form/ToolBarPictures.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayPainter.h"
#include "platform/vcl/Panel.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {
namespace {

using chartmanager::FixedScales;

// In the channel east of Thomas Point, well inside the cell (compilation scale 1:80000).
constexpr double kLatDeg = 38.9000, kLonDeg = -76.4050, kCourseDeg = 188.0;
constexpr uint32_t kCellCompilationScale = 80000;
constexpr int kStepDrawnWithinMs = 20000;
const ce::GeoPoint kFarAway = ce::geo::toGeoPoint(-3.8, 1.9);  // the Gulf of Guinea
constexpr int kFarQueriesWithinMs = 2000;

class ZoomOnTheNoaaChartStartupTest : public test::NoaaImportedChartTest {
protected:
    bool Start()
    {
        if (!StartOnTheNoaaChart()) return false;
        EXPECT_TRUE(SailUntil(kLatDeg, kLonDeg, kCourseDeg, [&] { return form->MainLoopWork().ownShip.State().known; }));
        // The chart follows own ship from here (a first start shows the world where the view
        // starts until then).
        form->AutoBtn->setChecked(true);
        form->AutoExecute(form->AutoBtn);
        EXPECT_TRUE(SailUntil(kLatDeg, kLonDeg, kCourseDeg, [&] { return form->MainView->ShowsGeometry(1); }, kStepDrawnWithinMs));
        return true;
    }

    std::string Caption() const { return form->ZoomPanel->Caption().toStdString(); }

    // Presses a zoom button, then runs the main loop until the main view shows a scene drawn
    // for its new scale; false when it does not within the time.
    bool PressAndWaitForTheScene(QToolButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        return SailUntil(kLatDeg, kLonDeg, kCourseDeg, [&] { return form->MainView->ShowsGeometry(1); }, kStepDrawnWithinMs);
    }
};

// The start zooms to the chart at own ship's last position (the cell's largest scale, between two
// zoom steps): an overview that follows the main chart has the main view set to the zoom step's
// scale, one centred on own ship leaves it at the chart's.
class StartZoomStepStartupTest : public ZoomOnTheNoaaChartStartupTest {
protected:
    bool StartInOverviewMode(int mode)
    {
        beforeFirstTick = [mode](TForm1& window) { window.OverviewMode = mode; };
        return StartOnTheNoaaChart([](core::SettingsBlock_typ& block) {
            const ce::GeoPoint at = ce::geo::toGeoPoint(kLonDeg, kLatDeg);
            block.OwnTrackRing[0] = {at.lon, at.lat, 0, 0, 1700000000};
            block.track_ring_index = 1;
        });
    }
    double StepScale() const { return FixedScales[size_t(form->ScaleIndex)]; }
};

TEST_F(StartZoomStepStartupTest, AnOverviewFollowingTheMainChartStartsItAtTheStepsScale)
{
    if (!StartInOverviewMode(TForm1::kOverviewFollowsMainChart)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    EXPECT_DOUBLE_EQ(form->MainView->GetScale(), StepScale());
}

TEST_F(StartZoomStepStartupTest, AnOverviewCentredOnOwnShipLeavesTheChartsLargestScale)
{
    if (!StartInOverviewMode(0)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    EXPECT_LT(form->MainView->GetScale(), StepScale());
}

TEST_F(ZoomOnTheNoaaChartStartupTest, WithAutoDownTheBandButtonsJudgeTheChartsAtOwnShip)
{
    if (!Start()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    // The view looks at open ocean; own ship is on the chart.
    form->MainView->SetCenter(kFarAway);
    form->UpdateScaleButtons();
    EXPECT_TRUE(form->Scales.OwnShipKnown);
    EXPECT_NEAR(ce::geo::nrm2deg(form->Scales.OwnShipGeo.lat), kLatDeg, 1e-4);
    const auto anyBand = [&] {
        const auto& levels = form->Scales.LevelAvailable;
        return std::any_of(levels.begin(), levels.end(), [](bool available) { return available; });
    };
    EXPECT_TRUE(anyBand()) << "the cell under own ship offers its bands";
    // A band an ENC cell serves shows its blue bars, the others theirs in the text colour.
    const auto withoutEncPicture = [&](int32_t level) {
        const QImage shown = form->ScaleBandButtons(level)[1]->icon().pixmap(form::kToolPictureSize).toImage();
        const int noEnc = form::BandPictureWithoutEnc(form::MainToolItems(), level);
        return shown == form->ImageList1.Icon(noEnc).pixmap(form::kToolPictureSize).toImage();
    };
    int encBands = 0;
    for (int32_t level = 1; level < chartmanager::kScaleBands; ++level) {
        const bool enc = form->Scales.LevelEnc[size_t(level)] && form->Scales.LevelAvailable[size_t(level)];
        encBands += enc;
        EXPECT_EQ(withoutEncPicture(level), !enc) << level;
    }
    EXPECT_GT(encBands, 0);
    form->AutoBtn->setChecked(false);
    form->UpdateScaleButtons();
    EXPECT_FALSE(anyBand()) << "without Auto the view centre decides: no chart there";
}

TEST_F(ZoomOnTheNoaaChartStartupTest, TheZoomButtonsStepToTheLargestScaleAndBackWhileTheWindowAnswers)
{
    if (!Start()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    for (int step = form->Scales.ScaleStep - 1; step >= 0; --step) {
        SCOPED_TRACE("zooming in to step " + std::to_string(step));
        QElapsedTimer answered;
        answered.start();
        ASSERT_TRUE(PressAndWaitForTheScene(form->ZoomInBtn)) << "no scene of 1:" << FixedScales[size_t(step)];
        EXPECT_EQ(form->Scales.ScaleStep, step);
        EXPECT_DOUBLE_EQ(form->MainView->GetScale(), FixedScales[size_t(step)]);
        form->iTimers1Timer1(nullptr);
        EXPECT_EQ(Caption(), chartmanager::ScalePanelText(FixedScales[size_t(step)]));
        EXPECT_LT(answered.elapsed(), kStepDrawnWithinMs);
        // Own ship's cell is drawn at every scale, overscaled as far as 1:1500.
        form->ShowChartStatus();
        EXPECT_FALSE(chartmanager::NoticeStates.NoEnc) << "at 1:" << FixedScales[size_t(step)];
        // The chart queries answer for a place thousands of miles off the view too.
        answered.restart();
        form->MainView->GetCompilationScaleAt(&kFarAway);
        form->MainView->HasOfficialCoverageAt(&kFarAway);
        EXPECT_LT(answered.elapsed(), kFarQueriesWithinMs);
    }
    for (int step = 1; step <= chartmanager::kLastScaleStep; ++step) {
        SCOPED_TRACE("zooming out to step " + std::to_string(step));
        ASSERT_TRUE(PressAndWaitForTheScene(form->ZoomOutBtn)) << "no scene of 1:" << FixedScales[size_t(step)];
        EXPECT_EQ(form->Scales.ScaleStep, step);
        EXPECT_DOUBLE_EQ(form->MainView->GetScale(), FixedScales[size_t(step)]);
    }
}

// The last step out, to 1:100 000 000, holds the view between the 85th parallels, nearer the
// equator; the officer's centre is kept: the band buttons still offer the chart there without
// Auto, and the next step in comes back to it.
TEST_F(ZoomOnTheNoaaChartStartupTest, TheLastStepOutKeepsTheOfficersCentre)
{
    if (!Start()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    form->AutoBtn->setChecked(false);
    const ce::GeoPoint centre = ce::geo::toGeoPoint(kLonDeg, kLatDeg);
    form->MainView->SetCenter(centre);
    form->Scales.ScaleStep = chartmanager::kLastScaleStep - 1;
    form->SetScaleStep(false);
    ASSERT_EQ(form->MainView->center(), centre) << "1:40 000 000 shows the centre as asked";
    ASSERT_TRUE(PressAndWaitForTheScene(form->ZoomOutBtn));
    ASSERT_EQ(form->Scales.ScaleStep, chartmanager::kLastScaleStep);
    EXPECT_LT(ce::geo::nrm2deg(form->MainView->center().lat), kLatDeg) << "held inside the world";
    EXPECT_EQ(form->MainView->askedCenter(), centre);
    form->UpdateScaleButtons();
    const auto& levels = form->Scales.LevelAvailable;
    EXPECT_TRUE(std::any_of(levels.begin(), levels.end(), [](bool available) { return available; }))
        << "the bands of the chart at the officer's centre";
    ASSERT_TRUE(PressAndWaitForTheScene(form->ZoomInBtn));
    EXPECT_EQ(form->MainView->center(), centre) << "back where the officer was";
}

// Where no chart lies, the started program's main view shows the presentation's no-data fill
// with its pattern (the chart settings ask for it), not the plain background colour.
TEST_F(ZoomOnTheNoaaChartStartupTest, WhereNoChartLiesTheMainViewShowsTheNoDataPattern)
{
    if (!Start()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    form->AutoBtn->setChecked(false);
    chartview::MapView& view = *form->MainView;
    view.SetCenter(kFarAway);
    ASSERT_TRUE(SailUntil(kLatDeg, kLonDeg, kCourseDeg, [&] { return view.ShowsGeometry(1); }, kStepDrawnWithinMs));
    const QImage shown = view.ShownImage();
    const QRgb noData = ce::tokenColour(ce::NODTA, view.colourScheme()).rgb() & 0xFFFFFF;
    const QRgb plain = QColor(171, 192, 177).rgb() & 0xFFFFFF;  // the day's background colour
    int fill = 0, background = 0;
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2) {
            const QRgb p = shown.pixel(x, y) & 0xFFFFFF;
            fill += p == noData;
            background += p == plain;
        }
    EXPECT_GT(fill, shown.width() * shown.height() / 4 / 2) << "the no-data fill";
    EXPECT_EQ(background, 0) << "no plain background colour";
}

// The band buttons judge the chart when the main loop serves a drawing of the view (the view
// change that also takes the new scale index): once that has happened at 1:15000, the band is one
// of the cell's, at or below the Crossing band's step 13, so lights can be pinned there.
TEST_F(ZoomOnTheNoaaChartStartupTest, TheViewChangeAtANewScaleJudgesTheBandOfThatScale)
{
    if (!Start()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    constexpr int32_t kCrossingStep = 13;
    constexpr int32_t kStep15000 = 5;
    form->Scales.ScaleStep = kStep15000;
    form->SetScaleStep(false);
    ASSERT_TRUE(SailUntil(kLatDeg, kLonDeg, kCourseDeg, [&] { return form->ScaleIndex == kStep15000; }, kStepDrawnWithinMs))
        << "the view change at 1:15000 was never served";
    EXPECT_LE(form->Scales.BandStep, kCrossingStep) << "the band the program chose: " << form->Scales.BandStep;
    EXPECT_TRUE(form->Scales.LevelAvailable[size_t(form->Scales.BandLevel)]);
}

// Own ship is on the cell: the notice has an ENC there, and the scale panel offers the cell's
// compilation scale at own ship.
TEST_F(ZoomOnTheNoaaChartStartupTest, TheNoticeAndTheScalePanelJudgeTheChartWhereOwnShipIs)
{
    if (!Start()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    form->Scales.ScaleStep = 5;  // 1:15000, overscaled
    form->SetScaleStep(false);
    ASSERT_TRUE(SailUntil(kLatDeg, kLonDeg, kCourseDeg, [&] { return form->MainView->ShowsGeometry(1); }));

    form->ShowChartStatus();
    EXPECT_FALSE(chartmanager::NoticeStates.NoEnc);

    form->ZoomPanelHot = true;
    form->UpdateZoomPanel(true);
    EXPECT_EQ(Caption(), chartmanager::ScalePanelText(kCellCompilationScale));
    EXPECT_TRUE(form->ZoomPanel->toolTip().startsWith("Overscale x5.3 at own ship. Click to set to compilation scale 1:80000"))
        << form->ZoomPanel->toolTip().toStdString();
}

// The view moves in one step from open sea onto the cell at its compilation scale: the scale
// panel judges the chart the view now shows, not the one it showed before.
TEST_F(ZoomOnTheNoaaChartStartupTest, TheScalePanelJudgesTheChartOfTheViewJustDrawn)
{
    if (!Start()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    form->AutoBtn->setChecked(false);
    chartview::MapView& view = *form->MainView;
    view.SetCenter(kFarAway);
    ASSERT_TRUE(SailUntil(kLatDeg, kLonDeg, kCourseDeg, [&] { return view.ShowsGeometry(1); }, kStepDrawnWithinMs));
    ASSERT_TRUE(SailUntil(kLatDeg, kLonDeg, kCourseDeg, [&] { return form->ZoomPanel->FaceColor() == form->palette().color(QPalette::Button); },
                          kStepDrawnWithinMs)) << "no chart in open sea";

    view.BeginUpdate();
    view.SetCenter(ce::geo::toGeoPoint(kLonDeg, kLatDeg));
    view.SetScale(kCellCompilationScale, 0);
    view.EndUpdate();
    const QColor compiled = ce::tokenColour(ce::CHGRN, view.colourScheme());
    EXPECT_TRUE(SailUntil(kLatDeg, kLonDeg, kCourseDeg, [&] { return form->ZoomPanel->FaceColor() == compiled; }, kStepDrawnWithinMs))
        << "the panel shows " << form->ZoomPanel->FaceColor().name().toStdString() << " on the cell at 1:80000";
}

// The pointer passes over the scale panel on its way between the zoom buttons: the panel offers
// the compilation scale while the pointer rests on it, and shows the displayed scale again, with
// its look, as soon as the pointer has left it, through every later zoom step.
TEST_F(ZoomOnTheNoaaChartStartupTest, TheScalePanelShowsTheZoomedScaleOnceThePointerLeftIt)
{
    if (!Start()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    const auto pointerMovesOver = [&](QWidget* widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    };
    for (QToolButton* zoom : {form->ZoomInBtn, form->ZoomInBtn, form->ZoomOutBtn}) {
        pointerMovesOver(form->ZoomPanel);
        ASSERT_TRUE(form->ZoomPanelHot);
        EXPECT_EQ(Caption(), chartmanager::ScalePanelText(kCellCompilationScale));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(form->ZoomPanel, &leave);
        EXPECT_FALSE(form->ZoomPanelHot);
        ASSERT_TRUE(PressAndWaitForTheScene(zoom));
        form->iTimers1Timer1(nullptr);
        const uint32_t shown = FixedScales[size_t(form->Scales.ScaleStep)];
        EXPECT_EQ(Caption(), chartmanager::ScalePanelText(shown));
        EXPECT_EQ(form->OverscaleShown, shown < kCellCompilationScale) << "1:" << shown;
    }
}

// The panel's colours are the colour scheme's: the compilation scale on green and an overscaled
// chart on yellow, by day and by night, and the plain panel in the window's own colours.
TEST_F(ZoomOnTheNoaaChartStartupTest, TheScalePanelTakesTheColourSchemesColours)
{
    if (!Start()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    std::filesystem::create_directories(test::ReviewFolder());
    const struct {
        const char* name;
        int scheme;        // the window's day, dusk or night
        int32_t chartScheme;
    } schemes[] = {{"day", core::kSchemeDay, ce::kDayBright}, {"night", core::kSchemeNight, ce::kNight}};
    for (const auto& scheme : schemes) {
        SCOPED_TRACE(scheme.name);
        form->Daylight->setCurrentIndex(scheme.scheme);
        emit form->Daylight->activated(scheme.scheme);
        const struct {
            const char* look;
            int step;            // -1: the compilation scale by a click on the panel
            ce::ColourToken background;  // NODTA: the window's button face
        } looks[] = {{"overscale", 5, ce::CHYLW}, {"smaller scale", 12, ce::NODTA}};
        for (const auto& look : looks) {
            SCOPED_TRACE(look.look);
            if (look.step < 0) {
                form->ZoomPanelMouseMove(form->ZoomPanel);
                form->ZoomPanelClick(form->ZoomPanel);
            } else {
                form->Scales.ScaleStep = look.step;
                form->SetScaleStep(false);
            }
            // The 100 ms pass has taken the new scheme's colours and the view shows the new scale.
            ASSERT_TRUE(SailUntil(kLatDeg, kLonDeg, kCourseDeg,
                                  [&] { return !form->AppearanceChanged && form->MainView->ShowsGeometry(1); }));
            form->UpdateZoomPanel(false);
            const QColor face = form->ZoomPanel->FaceColor();
            if (look.background != ce::NODTA)
                EXPECT_EQ(face, ce::tokenColour(look.background, scheme.chartScheme)) << face.name().toStdString();
            else
                EXPECT_EQ(face, form->palette().color(QPalette::Button)) << face.name().toStdString();
            EXPECT_TRUE(form->ToolBar1->grab().save(QString::fromStdString(
                (test::ReviewFolder() / ("scale-panel-" + std::string(look.look) + "-" + scheme.name + ".png")).string())));
        }
        // By night the window is dark, by day light.
        EXPECT_EQ(form->ZoomPanel->FaceColor().lightness() < 128, scheme.scheme == core::kSchemeNight);
    }
}

// The overview draws own ship (its ring and vector) where its view has own ship's position: the
// position sensor's, run on from its last fix between fixes.
TEST_F(ZoomOnTheNoaaChartStartupTest, TheOverviewDrawsOwnShip)
{
    if (!Start()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_TRUE(SailUntil(kLatDeg, kLonDeg, kCourseDeg, [&] { return form->MiniBoxView->ShowsGeometry(1); }));
    form->OverviewOwnShipPoint = QPoint();
    form->MiniBox->repaint();
    QPoint own;
    ASSERT_TRUE(form->MiniBoxView->GeoToScreen(sentences::PositionSensors[0].position, own));
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(form->OverviewOwnShipPoint, own);
}

// A new drawing reaches the chart picture under the overlay in the step in which the view takes
// it (the window's handling of the drawing's notice), not at a later pass of the main loop: no
// overlay pass in between composes the new drawing's positions over the previous picture.
TEST_F(ZoomOnTheNoaaChartStartupTest, TheChartPictureUnderTheOverlayTakesANewDrawingWithTheView)
{
    if (!Start()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    chartview::MapView& view = *form->MainView;
    form->Scales.ScaleStep = 6;
    form->SetScaleStep(false);
    ASSERT_TRUE(SailUntil(kLatDeg, kLonDeg, kCourseDeg, [&] { return view.ShowsGeometry(1); }, kStepDrawnWithinMs));
    form->Scales.ScaleStep = 4;
    form->SetScaleStep(false);
    ASSERT_FALSE(view.ShowsGeometry(1));
    // No timer of the window runs from here: only the drawings' notices are handled.
    QElapsedTimer waited;
    waited.start();
    while (!view.ShowsGeometry(1) && waited.elapsed() < kStepDrawnWithinMs) {
        QThread::msleep(2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    ASSERT_TRUE(view.ShowsGeometry(1)) << "the view took the drawing of its new scale";
    const QImage shown = view.ShownImage();
    const QImage chart = form->OverlayPainter_->ChartImage();
    ASSERT_EQ(chart.size(), shown.size());
    EXPECT_LT(test::DifferingPixels(shown, chart), shown.width() * shown.height() / 4 / 50);
}

}  // namespace
}  // namespace korvan::mainwindow
