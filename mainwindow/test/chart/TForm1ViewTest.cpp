// The chart steps of the 100 ms pass on the started window: the view bookkeeping after a view
// change and the chart cursor over MapBox.

#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <QMouseEvent>
#include <QToolButton>

#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "chartmanager/MapManager.h"
#include "chartmanager/ScaleSteps.h"
#include "chartmanager/WindowColours.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "outside/chartengine/geo/Units.h"
#include "core/colours/ColourScheme.h"
#include "core/colours/SchemeCursors.h"
#include "core/helpers/AlertDisplay.h"
#include "core/helpers/ManagerCallbacks.h"
#include "mainwindow/chartarea/ProgramCursors.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/keys/KeyCommands.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/loop/ChartCursor.h"
#include "objects/windows/TQueryDlg.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

QImage Argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// The picture of one of the program's own cursors, by its number.
QImage ProgramPicture(int number)
{
    for (const ProgramCursor& cursor : ProgramCursorTable())
        if (cursor.number == number) return Argb(ProgramCursorPicture(cursor.name));
    return {};
}

// The colours of a cursor picture's opaque pixels.
std::set<QRgb> OpaqueColours(const QImage& picture)
{
    std::set<QRgb> colours;
    const QImage argb = Argb(picture);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) == 255) colours.insert(argb.pixel(x, y) & 0x00FFFFFFu);
    return colours;
}

class ChartViewTick : public test::StartedWindowTest {
protected:
    ChartViewTick()
    {
        loop::ResetMainLoopState();
        form.resize(1280, 1024);
        form.show();
        FirstTick(form);
        form.iTimers1Timer3(nullptr);  // the views are released for drawing
    }
    ~ChartViewTick() override { core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{}); }

    void MoveMouse(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, form.MapBox->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.MapBox, &move);
    }

    TForm1 form;
};

TEST_F(ChartViewTick, AViewChangeTakesTheMainViewsGeometryScaleAndStatus)
{
    ASSERT_NE(form.MapBoxView, nullptr);
    form.MapBox->resize(701, 500);
    loop::RequestViewChanged();
    form.iTimers1Timer1(nullptr);

    EXPECT_EQ(loop::MainLoop.requests.viewChanged, 0);
    EXPECT_EQ(form.ViewRect, QRect(0, 0, 701, 500));
    EXPECT_EQ(form.ViewCentre, QPoint(350, 250));
    const double scale = form.MainView->GetScale();
    EXPECT_EQ(form.CurrentScale, int32_t(std::lround(scale)));
    EXPECT_EQ(form.ScaleIndex, loop::ScaleIndexOf(uint32_t(form.CurrentScale)));
    EXPECT_GT(form.PixelsPerNm, 0.0f);
    ce::GeoRect extent{};
    ASSERT_TRUE(form.MainView->GetViewRect(extent));
    // The extent is kept in the store's 1/600000 degree, as the position link and the mariner
    // objects read it; the object drawing area widens it by 8 degrees north and 16 west.
    const auto storeUnits = [](int32_t viewUnits) { return ce::geo::nrm2deg(viewUnits) * 600000.0; };
    EXPECT_NEAR(form.ViewExtent.north, storeUnits(extent.north), 1.0);
    EXPECT_NEAR(form.ViewExtent.south, storeUnits(extent.south), 1.0);
    EXPECT_NEAR(form.ViewExtent.west, storeUnits(extent.west), 1.0);
    EXPECT_NEAR(form.ViewExtent.east, storeUnits(extent.east), 1.0);
    EXPECT_EQ(form.ObjectDrawingArea.north, form.ViewExtent.north + 4800000);
    EXPECT_EQ(form.ObjectDrawingArea.west, form.ViewExtent.west - 9600000);
    // No scale band was found: every band button says so, and the status is "no band".
    EXPECT_EQ(form.Wbtn->toolTip(), "---");
    EXPECT_EQ(form.Gbtn2->toolTip(), "---");
    EXPECT_EQ(form.ChartStatus, loop::ChartStatusCode::NoBand);
}

TEST_F(ChartViewTick, TheStatusRequestsARedrawOnlyWhenItChanges)
{
    loop::RequestViewChanged();
    form.iTimers1Timer1(nullptr);
    for (int n = 0; n < 3; ++n) {
        loop::MainLoop.counters.redrawReason = loop::RedrawReason::None;
        loop::RequestViewChanged();
        form.iTimers1Timer1(nullptr);
        EXPECT_EQ(loop::MainLoop.counters.redrawReason, loop::RedrawReason::None) << "no redraw asked for";
    }
    form.ScaleBandSlots[4] = {true, true, 90000};
    form.ScaleBand = 2;
    loop::RequestViewChanged();
    form.iTimers1Timer1(nullptr);
    EXPECT_EQ(loop::MainLoop.counters.redrawReason, loop::RedrawReason::ChartStatusChanged);
    EXPECT_EQ(form.ChartStatus, loop::ChartStatusCode::LargerScaleEnc);
    EXPECT_EQ(form.Dbtn->toolTip(), "ENC 1:90000");
}

TEST_F(ChartViewTick, APendingColourSchemeChangeRecoloursTheWindowFromTheViewsPalette)
{
    // The windows that follow the scheme find the night's window colour settings already read.
    std::vector<uint32_t> whiteSeen;
    const int listener = core::AddColourSchemeListener(
        [&](const core::DerivedColours&) { whiteSeen.push_back(chartmanager::WindowColourSettings.ColourCHWHT); });
    const uint32_t dayWhite = chartmanager::WindowColourSettings.ColourCHWHT;
    ASSERT_TRUE(form.ChartManager->SetColourScheme(ce::kNight, 1));
    form.AppearanceChanged = true;
    loop::RequestViewChanged();
    form.iTimers1Timer1(nullptr);
    core::RemoveColourSchemeListener(listener);
    EXPECT_NE(chartmanager::WindowColourSettings.ColourCHWHT, dayWhite) << "the night's table was read";
    EXPECT_EQ(whiteSeen, std::vector<uint32_t>{chartmanager::WindowColourSettings.ColourCHWHT});

    EXPECT_FALSE(form.AppearanceChanged);
    EXPECT_EQ(loop::MainLoop.requests.toolbarRecolour, 1);
    for (chartview::MapView* view : {form.MainView.get(), form.OverviewView.get(), form.ThirdView.get()})
        EXPECT_EQ(view->colourScheme(), ce::kNight);
    EXPECT_EQ(core::CurrentColours().scheme, core::kSchemeNight);
    // The night's cross-hair cursors, drawn in the night's cursor colour.
    const core::ColorRef c = core::SchemeCursorColour(chartmanager::WindowColourSettings.ColourCURSR, core::kSchemeNight);
    const QRgb night = qRgb(core::RedOf(c), core::GreenOf(c), core::BlueOf(c)) & 0x00FFFFFFu;
    for (int number : {13, 16}) {
        const std::optional<QCursor> cursor = core::ScreenCursors().Get(number);
        ASSERT_TRUE(cursor.has_value()) << number;
        EXPECT_EQ(OpaqueColours(cursor->pixmap().toImage()), std::set<QRgb>{night}) << number;
        EXPECT_EQ(cursor->hotSpot(), QPoint(16, 16));
    }
}

TEST_F(ChartViewTick, TheChartCursorFollowsTheMouseOverMapBox)
{
    const int w = form.MapPanel->width(), h = form.MapPanel->height();
    const struct {
        QPoint at;
        int cursor;
    } cases[] = {
        {{w - 19, 150}, loop::kCursorMoveNE},
        {{w - 5, h - 100}, loop::kCursorMoveSE},
        {{w / 2, 5}, loop::kCursorMoveN},
        {{300, h - 5}, loop::kCursorMoveS},
        {{5, h / 2}, loop::kCursorMoveW},
        {{w / 2, h / 2}, loop::kCursorEcs},  // moving over the chart
    };
    for (const auto& c : cases) {
        MoveMouse(c.at);
        form.iTimers1Timer1(nullptr);
        EXPECT_EQ(form.ChartCursorShown, c.cursor) << c.at.x() << "," << c.at.y();
        // The chart shows the program's own cursor of that number.
        EXPECT_EQ(Argb(form.MapBox->cursor().pixmap().toImage()), ProgramPicture(c.cursor)) << c.cursor;
    }
    form.iTimers1Timer1(nullptr);  // at rest
    EXPECT_EQ(form.ChartCursorShown, loop::kCursorEcdis);
    EXPECT_EQ(Argb(form.MapBox->cursor().pixmap().toImage()), ProgramPicture(loop::kCursorEcdis));
    form.QueryBtn->setChecked(true);
    form.iTimers1Timer1(nullptr);
    EXPECT_EQ(form.ChartCursorShown, loop::kCursorHelp);
    EXPECT_EQ(form.MapBox->cursor().shape(), Qt::WhatsThisCursor);
}

TEST_F(ChartViewTick, AWindowDockedAtTheBottomWidensTheBottomScrollZone)
{
    QWidget* query = ProgramWindow<objects::TQueryDlg>();
    ASSERT_NE(query, nullptr);
    const int w = form.MapPanel->width(), h = form.MapPanel->height();
    query->show();
    query->move(form.MapPanel->mapToGlobal(QPoint(0, h - 300)));
    MoveMouse({w / 2, h - 320});  // within 40 pixels above its top
    form.iTimers1Timer1(nullptr);
    EXPECT_EQ(form.ChartCursorShown, loop::kCursorMoveS);
    query->hide();
    form.iTimers1Timer1(nullptr);
    EXPECT_EQ(form.ChartCursorShown, loop::kCursorEcdis) << "the zone goes with the window";
}

TEST_F(ChartViewTick, TheDaylightSelectorsAreRefilledWhileTheMouseRestsAtTheirCorner)
{
    core::SettingsBlock.colour_mode = uint8_t(TForm1::kSchemeDuskItem);
    form.Daylight->clear();
    form.Daylight2->clear();
    MoveMouse({300, 5});  // beside the corner: left alone
    form.iTimers1Timer1(nullptr);
    EXPECT_EQ(form.Daylight->count(), 0);
    MoveMouse({150, 5});
    form.iTimers1Timer1(nullptr);
    for (QComboBox* box : {form.Daylight, form.Daylight2}) {
        ASSERT_EQ(box->count(), 3);
        EXPECT_EQ(box->itemText(2), "Night");
        EXPECT_EQ(box->currentIndex(), TForm1::kSchemeDuskItem) << "the scheme in use";
    }
    core::SettingsBlock.colour_mode = 0;
}

TEST_F(ChartViewTick, AChartSetChangeReportedByTheChartsRebuildsTheListOnTheNextPass)
{
    // The chart manager's databases changed (4), the main view's chart set changed (6).
    for (const auto report : {+[] { core::OnMapManagerEvent(4, 0, nullptr, 0, ""); },
                              +[] { core::OnMainViewEvent(6, 0, nullptr, 0, ""); }}) {
        form.ChartSetList = {{"Gone", true}};
        report();
        form.iTimers1Timer1(nullptr);
        EXPECT_FALSE(core::ChartSetListPending);
        EXPECT_EQ(loop::MainLoop.requests.chartSetListRefresh, 0);
        for (const auto& [text, checked] : form.ChartSetList) EXPECT_NE(text, "Gone");
    }
}

TEST_F(ChartViewTick, TheAlarmContactOpenedForANewAlarmClosesAfterItsTicks)
{
    core::AlarmContactState = true;
    core::AlarmContactCountdown = 2;
    form.iTimers1Timer1(nullptr);
    EXPECT_EQ(core::AlarmContactCountdown, 1);
    form.iTimers1Timer1(nullptr);
    EXPECT_EQ(core::AlarmContactCountdown, 0);
    core::AlarmContactState = false;
}

TEST_F(ChartViewTick, ASecondScaleStepBeforeTheRepaintShowsTheZoomPreviewUntilTheOverlayIsRepainted)
{
    const auto preview = [&] { return form.MapBox->findChild<QWidget*>("ZoomPreviewFrame"); };
    loop::RequestViewChanged();
    form.iTimers1Timer1(nullptr);  // the pass keeps the displayed scale and the chart's centre
    ASSERT_GT(form.Scales.MainScale, 0u);
    form.Scales.ZoomPreviewPending = false;
    form.ZoomOutBtnClick(form.ZoomOutBtn);
    EXPECT_EQ(preview(), nullptr) << "the first step only marks the chart as not repainted";
    ASSERT_TRUE(form.Scales.ZoomPreviewPending);

    form.ZoomOutBtnClick(form.ZoomOutBtn);
    ASSERT_NE(preview(), nullptr);
    EXPECT_TRUE(preview()->isVisible());
    EXPECT_EQ(preview()->geometry(), form.MapBox->rect());
    // It paints the frame over the chart and leaves the rest of the box to the chart.
    QImage drawn(preview()->size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    preview()->render(&drawn);
    int painted = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) painted += qAlpha(drawn.pixel(x, y)) != 0;
    EXPECT_GT(painted, 0);
    EXPECT_LT(painted, drawn.width() * drawn.height() / 10);

    loop::RequestOverlayRepaint();
    form.iTimers1Timer1(nullptr);
    EXPECT_FALSE(preview()->isVisible());
    EXPECT_FALSE(form.Scales.ZoomPreviewPending);
}

TEST_F(ChartViewTick, TheKeypadZoomKeysStepFromAFreeZoomAndBringThePointerBackToTheChart)
{
    ASSERT_NE(form.MainView, nullptr);
    ASSERT_NE(form.ChartClicks, nullptr);
    keys::KeyCommands& keys = form.MainLoopWork().keyCommands;
    // A free zoom between the table scales of steps 8 and 9.
    form.Scales.ScaleStep = 8;
    form.MainView->SetScale(double(chartmanager::FixedScales[8]) * 1.3, 0);
    keys.HandleKeypadKey(35, 0);
    EXPECT_EQ(form.Scales.ScaleStep, 9) << "one step to the smaller scale, not back to step 8's";
    EXPECT_NEAR(form.MainView->GetScale(), double(chartmanager::FixedScales[9]), 1.0);
    EXPECT_TRUE(form.ChartClicks->State.CentreCursorPending);
    form.ChartClicks->State.CentreCursorPending = false;
    keys.HandleKeypadKey(36, 0);
    EXPECT_EQ(form.Scales.ScaleStep, 8);
    EXPECT_TRUE(form.ChartClicks->State.CentreCursorPending);
    // Nothing beyond the last step.
    form.Scales.ScaleStep = chartmanager::kLastScaleStep;
    form.ChartClicks->State.CentreCursorPending = false;
    keys.HandleKeypadKey(35, 0);
    EXPECT_EQ(form.Scales.ScaleStep, chartmanager::kLastScaleStep);
    EXPECT_FALSE(form.ChartClicks->State.CentreCursorPending);
}

// A click or key that moved the chart about a point asks for the pointer at the chart's centre,
// once: the next view change puts it there.
TEST_F(ChartViewTick, AViewChangeBringsTheAskedForPointerToTheChartsCentre)
{
    ASSERT_NE(form.ChartClicks, nullptr);
    const QPoint centre = form.MapBox->mapToGlobal(form.MapBox->rect().center());
    const QPoint away = form.MapBox->mapToGlobal(QPoint(5, 5));
    QCursor::setPos(away);
    loop::RequestViewChanged();
    form.iTimers1Timer1(nullptr);
    EXPECT_EQ(QCursor::pos(), away) << "not asked for";

    form.ChartClicks->State.CentreCursorPending = true;
    loop::RequestViewChanged();
    form.iTimers1Timer1(nullptr);
    EXPECT_EQ(QCursor::pos(), centre);
    EXPECT_FALSE(form.ChartClicks->State.CentreCursorPending);
}

TEST_F(ChartViewTick, AZoomIsServedAsSoonAsTheMainViewHasDrawnIt)
{
    loop::RequestViewChanged();
    form.iTimers1Timer1(nullptr);
    const int32_t before = form.CurrentScale;
    form.ZoomOutBtnClick(form.ZoomOutBtn);
    const int32_t zoomed = int32_t(std::lround(form.MainView->GetScale()));
    ASSERT_NE(zoomed, before);
    // No 100 ms pass runs here: the drawing itself brings the window its new scale, and its
    // notice is taken, not left for the pass. A drawing of the scale before, finished late on a
    // busy machine, may bring the new scale first: the wait is for the new scale's drawing.
    EXPECT_TRUE(WaitFor(
        [&] {
            return form.MainView->IsSceneCurrent(1) && form.CurrentScale == zoomed && !core::MainViewImageReady;
        },
        5000));
}

TEST(ChartCursor, ZonesModesAndTheRouteBarPopUp)
{
    loop::ChartCursorInputs base;
    base.width = 1000;
    base.height = 800;
    base.x = 500;
    base.y = 400;

    auto popUp = base;
    popUp.x = 10, popUp.y = 100, popUp.routeButtonDown = true, popUp.horizontalToolBar = true;
    const loop::ChartCursorChoice popped = loop::ChooseChartCursor(popUp);
    EXPECT_TRUE(popped.popRouteBar);
    popUp.routeBarVisible = true;  // the bar is out: the left zone reaches 48 pixels
    popUp.x = 40;
    EXPECT_EQ(loop::ChooseChartCursor(popUp).cursor, loop::kCursorMoveNW);
    EXPECT_FALSE(loop::ChooseChartCursor(popUp).popRouteBar);

    auto top = base;
    top.y = 5;
    EXPECT_EQ(loop::ChooseChartCursor(top).cursor, loop::kCursorMoveN);
    top.onScreenIndication = true;  // the indication keeps the mode cursor
    EXPECT_EQ(loop::ChooseChartCursor(top).cursor, loop::kCursorEcdis);

    auto docked = base;
    docked.dockedTop = 430;
    EXPECT_EQ(loop::ChooseChartCursor(docked).cursor, loop::kCursorMoveS);

    auto arrow = base;
    arrow.modeCursor = loop::kCursorArrow;
    EXPECT_EQ(loop::ChooseChartCursor(arrow).cursor, loop::kCursorDrag);
    arrow.keepArrow = true;
    EXPECT_EQ(loop::ChooseChartCursor(arrow).cursor, loop::kCursorArrow);
}

TEST(ViewScale, ScaleStepsAndTheLinkLimit)
{
    const struct {
        uint32_t scale;
        int index;
    } steps[] = {{1, 0}, {1500, 0}, {1501, 1}, {300000, 13}, {300001, 14}, {40000000, 19}, {40000001, 20}, {50000000, 20}};
    for (const auto& s : steps) EXPECT_EQ(loop::ScaleIndexOf(s.scale), s.index) << s.scale;
    EXPECT_EQ(loop::PositionLinkLimit(10000.0), 50000);
    EXPECT_EQ(loop::PositionLinkLimit(30000.0), 75000);
}

}  // namespace
}  // namespace korvan::mainwindow
