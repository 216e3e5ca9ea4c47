/*
 * Checks how the main window places, fills and hides its panels: the sensor blocks of the side
 * panel, the message panel, the panels over the chart, the wind rose, hints and language texts.
 * The tests change shared state such as the sensor timeouts, core::IniGlobals or a control's
 * visibility, call the window's own method or click its button, and then read geometry and text
 * back. A panel's place depends on which others are shown, so the arranging call has to follow the
 * change. LayoutPanels also does nothing until timer 1 is enabled, which is why several tests
 * switch it on first. Positions are mostly compared with neighbouring panels and not with fixed
 * numbers.
 */
#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <array>

#include "chartmanager/WindowColours.h"
#include "core/settings/IniGlobals.h"
#include "core/startup/StartupState.h"
#include "mainwindow/form/HintPlacement.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/MainWindowFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "core/state/GlobalState.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/vcl/Panel.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {
namespace {

using namespace sentences;

// Google Test builds a new fixture object for each test, so every TEST_F here starts with its own
// window. That window exists before the test body runs; a test that needs another screen has to
// build a second one.
class TForm1PanelsTest : public test::MainWindowTest {
protected:
    static void SensorsLive(std::initializer_list<int> sensorSlots)
    {
        // A slot above zero counts as a live sensor and zero as a lost one, so 10 simply means
        // live for the length of a test. The slot is used as an index without a range check and
        // must be one of the kTimeout constants.
        for (int slot : sensorSlots) core::SensorTimeouts[static_cast<size_t>(slot)] = 10;
    }
    static void SensorLost(int slot) { core::SensorTimeouts[static_cast<size_t>(slot)] = 0; }
    TForm1 form;
};

TEST_F(TForm1PanelsTest, WindAndDriftPanelsFollowTheirSensors)
{
    // Wind needs its own slot alone; the other three are the ones that the drift block needs
    // together. Depth is left out on purpose, because its panel shows without a live slot.
    SensorsLive({kTimeoutWind, kTimeoutCogSog1, kTimeoutHeading2, kTimeoutSpeedLog});
    form.ArrangeDataPanels(0);
    EXPECT_FALSE(form.WindPanel->isHidden());
    EXPECT_FALSE(form.DriftPanel->isHidden());
    EXPECT_FALSE(form.DepthPanel->isHidden());
    // A small block is 28 pixels high with a gap of 4, so the blocks follow each other in steps of
    // 32.
    EXPECT_EQ(form.WindPanel->y(), form.DepthPanel->y() + 28 + 4);
    EXPECT_EQ(form.DriftPanel->y(), form.WindPanel->y() + 28 + 4);
    EXPECT_TRUE(form.OverviewResizePending);
    // Kept because the next call moves the panel, and the test is about the distance moved.
    const int driftWithWind = form.DriftPanel->y();

    // The wind sentence stops: its panel goes and the drift block moves up by 32 pixels.
    SensorLost(kTimeoutWind);
    // Changing a timeout moves nothing by itself. The panels follow at the next ArrangeDataPanels
    // call.
    form.ArrangeDataPanels(0);
    EXPECT_TRUE(form.WindPanel->isHidden());
    EXPECT_TRUE(form.WindBevel->isHidden());
    EXPECT_EQ(form.DriftPanel->y(), driftWithWind - 32);

    // Drift needs ground course, heading and the speed log together.
    SensorLost(kTimeoutSpeedLog);
    form.ArrangeDataPanels(0);
    EXPECT_TRUE(form.DriftPanel->isHidden());
    EXPECT_FALSE(form.DepthPanel->isHidden());  // depth always counts as live
}

TEST_F(TForm1PanelsTest, EnlargingShowsTheLargePanelEvenWithoutItsSensorOnce)
{
    form.ArrangeDataPanels(2);  // no wind: the enlarge step comes after the availability step
    EXPECT_FALSE(form.WindPanelX->isHidden());
    // With 0 no block is enlarged, so the availability step has the last word and hides the wind
    // block whose sensor is missing.
    form.ArrangeDataPanels(0);
    EXPECT_TRUE(form.WindPanelX->isHidden());
}

TEST_F(TForm1PanelsTest, PanelButtonsEnlargeOneBlockAndStackTheRest)
{
    // Without a live wind slot the wind block would be hidden and there would be nothing to stack
    // below the enlarged depth block.
    SensorsLive({kTimeoutWind});
    form.btnDepthDn->click();
    EXPECT_TRUE(form.DepthPanel->isHidden());
    EXPECT_FALSE(form.DepthPanelX->isHidden());
    // The enlarged block is 166 pixels high and the gap stays 4, so wind starts 170 pixels below
    // the top of depth instead of 32.
    EXPECT_EQ(form.WindPanel->y(), form.DepthPanelX->y() + 166 + 4);
    // One block is large at a time: enlarging wind brings depth back to its small form without a
    // click on a depth button.
    form.btnWindDn->click();
    EXPECT_FALSE(form.DepthPanel->isHidden());
    EXPECT_FALSE(form.WindPanelX->isHidden());
    form.btnWindUp->click();
    EXPECT_TRUE(form.WindPanelX->isHidden());
    EXPECT_FALSE(form.WindPanel->isHidden());
    // The button's text alternates between R and T, and two clicks lead back to the first state.
    form.btnTR->click();
    EXPECT_EQ(form.btnTR->text(), "R");
    form.btnTR->click();
    EXPECT_EQ(form.btnTR->text(), "T");
}

TEST(WindPanel, SpeedTextAndShipOutline)
{
    EXPECT_EQ(TForm1::WindSpeedText(19.95), "19.9");  // below 20: one decimal (printf rounding of 19.95)
    EXPECT_EQ(TForm1::WindSpeedText(20.0), "20");
    // 10.3 * 1.9438 is about 20.02, so the decimal is dropped, although the 10.3 before conversion
    // lies below 20.
    EXPECT_EQ(TForm1::WindSpeedText(10.3 * 1.9438), "20");  // knots: the threshold is on the shown value

    // The hull points up with its bow at the centre less 4 and half the length.
    QImage canvas(164, 164, QImage::Format_RGB32);
    // A black hull without an outline on white lets single pixels tell inside from outside. An
    // outline pen would widen the hull and blur the limits probed below.
    canvas.fill(Qt::white);
    QPainter dc(&canvas);
    dc.setPen(Qt::NoPen);
    dc.setBrush(Qt::black);
    TForm1::DrawShipOutline(QPoint(82, 82), 130, &dc, 0.0, 38);
    // Painting is finished before the pixels are read.
    dc.end();
    EXPECT_EQ(canvas.pixelColor(82, 82), QColor(Qt::black));          // inside
    // The bow tip lies at 82 - 4 - 65 = 13. The probe sits 3 pixels further up, at 10, so that
    // smoothing at the edge cannot reach it.
    EXPECT_EQ(canvas.pixelColor(82, 82 - 4 - 65 - 3), QColor(Qt::white));  // ahead of the bow
    // Half the beam of 38 is 19, so the side lies at x = 101 and the probe at 104.
    EXPECT_EQ(canvas.pixelColor(82 + 19 + 3, 82), QColor(Qt::white));  // outside the beam
    TForm1::DrawShipOutline(QPoint(82, 82), 130, nullptr, 0.0, 38);    // no canvas: nothing
}

TEST(WindPanel, ShipOutlineTruncatesEveryCoordinateAsItIsComputed)
{
    // Length 130, beam 38 about (82, 82): the bow curve's control point (67.94, 23.46) counts
    // as (67, 23), so the port bow point at t = 0.6 is (71, 21).
    const std::array<QPoint, 17> p = TForm1::ShipOutlinePoints(QPoint(82, 82), 130, 0.0, 38);
    const struct {
        int index;
        QPoint at;
    } cases[] = {
        {0, {101, 35}}, {5, {82, 13}}, {10, {63, 35}}, {11, {63, 143}}, {16, {101, 143}},
        {1, {98, 30}},  {7, {71, 21}}, {12, {70, 146}},
    };
    for (const auto& c : cases) EXPECT_EQ(p[size_t(c.index)], c.at) << "point " << c.index;
    // An odd beam of 37: the port side lies at 82 - 18.5 = 63.5, which counts as 63.
    const std::array<QPoint, 17> odd = TForm1::ShipOutlinePoints(QPoint(82, 82), 130, 0.0, 37);
    // The starboard side lies at 82 + 18.5 = 100.5, which counts as 100. Both sides drop their
    // half pixel, so the drawn beam stays 37. Rounding to the nearest would shift the hull by a
    // pixel.
    EXPECT_EQ(odd[0].x(), 100);
    EXPECT_EQ(odd[10].x(), 63);
    EXPECT_EQ(odd[11].x(), 63);
    EXPECT_EQ(odd[16].x(), 100);
}

TEST_F(TForm1PanelsTest, WindArrowTakesThePalettesOwnShipColour)
{
    // Colours and sensor values are globals, so copies are taken here and put back before the
    // check, leaving nothing for later tests to trip over.
    const chartmanager::WindowColours colours = chartmanager::WindowColourSettings;
    const sentences::OwnShipSensorState sensors = sentences::OwnShipSensors;
    chartmanager::WindowColourSettings.ColourSHIPS = 0x00FF8040;  // COLORREF: blue 0xFF, green 0x80, red 0x40
    sentences::OwnShipSensors.relativeWindAngle = 0.0f;  // the arrow points up from the centre
    sentences::OwnShipSensors.relativeWindSpeed = 1.0f;
    form.DrawWindIndicator(true);
    // grab() renders the control into a picture, so the test needs no visible window.
    const QImage rose = form.pbWind->grab().toImage();
    chartmanager::WindowColourSettings = colours;
    sentences::OwnShipSensors = sensors;
    // The probe lies 40 pixels above the centre, on the arrow at angle 0. A COLORREF keeps red in
    // its lowest byte, so 0x00FF8040 has to arrive as red 0x40, green 0x80, blue 0xFF; reading it
    // as RGB would swap red and blue.
    EXPECT_EQ(rose.pixelColor(82, 82 - 40), QColor(0x40, 0x80, 0xFF));
}

TEST(Hints, StayOnTheScreenAndOffTheChartBesideTheSidePanel)
{
    struct Case {
        QPoint wanted;
        int sideWidth;
        QPoint at;
        int maxWidth;
    } cases[] = {
        {{1100, 300}, 262, {1018, 300}, 262},  // over the side panel: at its left edge
        {{500, 300}, 262, {500, 300}, 1280 - 4 - 500},
        {{1100, 300}, 0, {1100, 300}, 1280 - 4 - 1100},  // side panel hidden
    };
    for (const Case& c : cases) {
        // 1018 is the side panel's left edge and 1280 the screen width, so the panel is 262 wide.
        // Beside it a hint keeps its place and may reach to 4 pixels before the screen's edge:
        // wanted at 500, it gets 1280 - 4 - 500 = 776. A side width of 0 means no panel, so 1100
        // stays where it is and gets 176.
        const auto place = form::PlaceHint(c.wanted, 1018, c.sideWidth, 1280);
        EXPECT_EQ(place.topLeft, c.at);
        EXPECT_EQ(place.maxWidth, c.maxWidth);
    }
    const QFontMetrics metrics(QApplication::font());
    // The limit is measured with the same font as the text, so the first part just fits on any
    // machine. The space at the break is replaced by the line feed, not kept beside it.
    const QString wrapped = form::WrapHint("Left:Radar overlay, Right:Video toggle", metrics,
                                           metrics.horizontalAdvance("Left:Radar overlay,"));
    EXPECT_EQ(wrapped, QString("Left:Radar overlay,\nRight:Video toggle"));
}

TEST_F(TForm1PanelsTest, ControlHintsGoThroughTheWindowsHintHandler)
{
    core::IniGlobals.coastal_ecdis_mode = true;
    form.show();
    // The help event is sent directly, so the test does not have to wait for a pointer to rest on
    // the button. sendEvent returns after the event has been handled, and the tip can be read at
    // once.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), form.ExitBtn->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(form.ExitBtn, &help);
    // Points become pixels at 96 per inch: 18 * 96 / 72 = 24.
    EXPECT_EQ(QToolTip::font().pixelSize(), 18 * 96 / 72);  // the coastal hint size
    EXPECT_EQ(QToolTip::text(), form.ExitBtn->toolTip());
    QToolTip::hideText();

    // The handler is the program's: a hint of another window takes the same font.
    const int size = core::IniGlobals.coastal_hint_size;
    // A size different from the first, so that a font left over from the earlier hint (24 pixels)
    // cannot pass for the expected 21 * 96 / 72 = 28.
    core::IniGlobals.coastal_hint_size = 21;
    QToolButton other;
    other.setToolTip("Another window's hint");
    other.show();
    QHelpEvent otherHelp(QEvent::ToolTip, QPoint(2, 2), other.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&other, &otherHelp);
    EXPECT_EQ(QToolTip::font().pixelSize(), 21 * 96 / 72);
    EXPECT_EQ(QToolTip::text(), other.toolTip());
    QToolTip::hideText();
    core::IniGlobals.coastal_hint_size = size;
    core::IniGlobals.coastal_ecdis_mode = false;
}

TEST_F(TForm1PanelsTest, PositionPanelIsShorterOnLowScreensWithWaypointAndToolPages)
{
    // The panel gets shorter when both WpPanel and ToolDlg are shown. Hiding ToolDlg alone,
    // further down, is enough to bring the full height back.
    form.WpPanel->show();
    form.ToolDlg->show();
    form.ArrangeDataPanels(0);
    EXPECT_EQ(form.GpsPanel->height(), 149);
    // Every value line stays in the shorter panel, the speed through the water too.
    for (QLabel* value : {form.txCOG, form.txSOG, form.txHDT, form.txSTW})
        EXPECT_LE(value->geometry().bottom(), form.GpsPanel->height() - 1) << value->objectName().toStdString();
    EXPECT_LE(form.txSTWlbl->geometry().bottom(), form.GpsPanel->height() - 1);
    form.ToolDlg->hide();
    form.ArrangeDataPanels(0);
    EXPECT_EQ(form.GpsPanel->height(), 179);
    // In the full panel the last line starts at 150, which would lie outside the short panel of
    // 149. The lines therefore have to move closer together when the panel shrinks; cutting its
    // height alone would lose this one.
    EXPECT_EQ(form.txSTW->y(), 150);
}

TEST_F(TForm1PanelsTest, MessagePanelRowsFollowLineTwoAndButtonTwo)
{
    struct Case {
        const char *line2, *button2;
        // The second row adds 32 pixels, 41 to 73, as soon as it is needed by either the second
        // line or the second button. An empty text means that the control is not shown.
        int height;
    } cases[] = {{"", "", 41}, {"", "OK", 73}, {"second line", "", 73}};
    for (const Case& c : cases) {
        // After the four texts come the level, a flag that centres the text when true, the
        // count-down in ticks with -1 for none, and the kind of notice.
        form.ShowMessagePanel("Track Control not accepted", c.line2, "OK", c.button2, 0, false, -1, 0);
        EXPECT_EQ(form.PanelMessage->height(), c.height) << c.line2 << "/" << c.button2;
        EXPECT_EQ(form.PanelMessageButton2->isHidden(), QString(c.button2).isEmpty());
        EXPECT_EQ(form.PanelMessageLine2->isHidden(), QString(c.line2).isEmpty());
        EXPECT_EQ(form.PanelMessageButton1->width(), 91);
        // The first button keeps its place and width in all three cases, whether or not a second
        // one is shown.
        EXPECT_EQ(form.PanelMessageButton1->x(), 400);
    }
    EXPECT_TRUE(form.IsMessagePanelShown());
}

TEST_F(TForm1PanelsTest, MessagePanelCountsDownAndANewNoticeRestartsIt)
{
    form.ShowMessagePanel("Track Control not accepted", "Reason: Unknown.", "OK", "", 0, false, 20, 0);
    // 19 of 20 ticks leave one to go, so the panel must still be up.
    for (int s = 0; s < 19; ++s) form.MessagePanelTick();
    EXPECT_TRUE(form.IsMessagePanelShown());
    // Replaces the count of the running notice instead of adding to it. Had the old remainder of 1
    // been kept, the first tick below would already hide the new notice; with 5 it survives four
    // ticks and goes at the fifth.
    form.ShowMessagePanel("Route 'A'", "received from SeaWare.", "OK", "", 0, false, 5, 0);
    for (int s = 0; s < 4; ++s) form.MessagePanelTick();
    EXPECT_TRUE(form.IsMessagePanelShown());
    form.MessagePanelTick();
    EXPECT_FALSE(form.IsMessagePanelShown());
    // After running out, the counter holds the same -1 as a notice without a count-down, so
    // further ticks have nothing to count.
    EXPECT_EQ(form.MessagePanelCountdown, -1);

    form.ShowMessagePanel("Route contains too many danger check results", "", "", "OK", 0, false, -1, 0);
    for (int s = 0; s < 100; ++s) form.MessagePanelTick();
    EXPECT_TRUE(form.IsMessagePanelShown());  // no count-down
}

TEST_F(TForm1PanelsTest, MessagePanelLevelIsClampedAndKept)
{
    form.ShowMessagePanel("a", "", "OK", "", 5, false, -1, 0);
    // 5 lies above the highest level and is cut to 2.
    EXPECT_EQ(form.MessagePanelLevel, 2);
    const QColor alarm = form.PanelMessage->FaceColor();
    // A level of -1 means keep the present one, so both the level and the colour of the notice
    // before stay.
    form.ShowMessagePanel("b", "", "OK", "", -1, false, -1, 0);
    EXPECT_EQ(form.MessagePanelLevel, 2);
    EXPECT_EQ(form.PanelMessage->FaceColor(), alarm);
    // Changes the colour of a panel already on screen, without a new ShowMessagePanel call.
    form.SetMessagePanelLevel(0);
    EXPECT_NE(form.PanelMessage->FaceColor(), alarm);
}

TEST_F(TForm1PanelsTest, ChartLoadOfferWithoutFoldersOnlyHides)
{
    // One folder that does not exist and one empty entry: neither gives the button anything to
    // load, so the click just closes the notice.
    form.MessagePanelChartFolders = {(home() / "nowhere").string(), ""};
    form.ShowMessagePanel("Chart medium found", "Load charts to Data now?", "Load Charts", "Later", 0, false, -1, 3);
    form.PanelMessageButton1->click();
    EXPECT_FALSE(form.IsMessagePanelShown());
    EXPECT_EQ(form.MessagePanelKind, 3);  // kept until the next notice
}

TEST_F(TForm1PanelsTest, MessagePanelCentresOnTheChartAreaRightOfTheVerticalBar)
{
    form.ShowMessagePanel("a", "", "OK", "", 0, true, -1, 0);
    const int centreHorizontal = form.PanelMessage->x() + form.PanelMessage->width() / 2;
    // Without a vertical bar the chart area starts at 0, so its middle is half of the side panel's
    // x. One pixel of tolerance covers the halves lost in whole-number division.
    EXPECT_NEAR(centreHorizontal, form.MainPanel->x() / 2, 1);
    EXPECT_EQ(form.PanelMessageLine1->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    Screen(1280, 1024, true);
    // A second window is needed because the fixture's own was built for the screen set before this
    // test body.
    TForm1 vertical;
    vertical.ToolBar2->show();
    vertical.ShowMessagePanel("a", "", "OK", "", 0, false, -1, 0);
    const int left = vertical.ToolBar2->width();
    const int centre = vertical.PanelMessage->x() + vertical.PanelMessage->width() / 2;
    // The middle is taken between the bar's right edge and the side panel. With a bar 60 wide and
    // the side panel at 1000, that is 60 + 940 / 2 = 530, not 500.
    EXPECT_NEAR(centre, left + (vertical.MainPanel->x() - left) / 2, 1);
}

TEST_F(TForm1PanelsTest, LayoutWaitsForTheMainLoopThenPlacesPanels)
{
    // Moved to the corner first, so that an unchanged position proves that LayoutPanels did
    // nothing.
    form.pnScroll->move(0, 0);
    form.LayoutPanels();
    EXPECT_EQ(form.pnScroll->pos(), QPoint(0, 0));  // inert before the 100 ms timer runs
    form.iTimers1->SetEnabled(1, true);
    form.ServiceModePanel->show();
    form.LayoutPanels();
    // Half the size is rounded up before half of the panel, 65, is taken off: a width of 1280
    // gives 640 - 65 = 575, and 1281 gives 641 - 65 = 576.
    EXPECT_EQ(form.pnScroll->pos(), QPoint((form.width() + 1) / 2 - 65, (form.height() + 1) / 2 - 65));
    EXPECT_EQ(form.MainPanel->y(), form.ToolBar1->height());
    EXPECT_EQ(form.ServiceModePanel->x() + form.ServiceModePanel->width(), form.MainPanel->x());
    EXPECT_EQ(form.ServiceModePanel->y() + form.ServiceModePanel->height(), 1024);
    // With the side panel hidden the right-aligned panels align to the screen's edge.
    form.ckHideX->setChecked(true);
    // The right edge that panels align to is worked out anew in each call, so it is called again
    // after the side panel goes.
    form.LayoutPanels();
    EXPECT_EQ(form.ServiceModePanel->x() + form.ServiceModePanel->width(), 1280);
    form.iTimers1->SetEnabled(1, false);
}

TEST_F(TForm1PanelsTest, RightColumnStacksUnderTheClockAndTheAdmiraltyPanelTakesTheCheckPanelsPlace)
{
    form.iTimers1->SetEnabled(1, true);
    // Shown before the layout call, because a hidden panel takes no room in the column and the one
    // below moves up into its place.
    for (vcl::Panel* p : {form.ClockPanel, form.OffsetPanel, form.EtaPanel, form.pnChkWp}) p->show();
    form.LayoutPanels();
    const int c = form.ToolBar1->height();
    const int r = form.MainPanel->x();
    // topRight() names the last column inside the panel, hence r - 1: the clock ends right beside
    // the side panel without overlapping it.
    EXPECT_EQ(form.ClockPanel->geometry().topRight(), QPoint(r - 1, c));
    // SecSyncPanel is hidden: OffsetPanel takes its top, right under the clock.
    EXPECT_EQ(form.OffsetPanel->y(), c + form.ClockPanel->height());
    EXPECT_EQ(form.EtaPanel->y(), form.OffsetPanel->y() + form.OffsetPanel->height());  // pnDR hidden
    EXPECT_EQ(form.pnChkWp->y(), form.EtaPanel->y());
    // EtaPanel stands to the left of pnChkWp, at the same height. Its x therefore depends on the
    // width of whichever panel is beside it.
    EXPECT_EQ(form.EtaPanel->x(), r - form.EtaPanel->width() - form.pnChkWp->width());

    form.AdpPanel->show();
    form.LayoutPanels();
    // AdpPanel takes the place next to EtaPanel and pushes pnChkWp down by its own height, and
    // EtaPanel is now placed by the width of AdpPanel.
    EXPECT_EQ(form.AdpPanel->y(), form.EtaPanel->y());
    EXPECT_EQ(form.pnChkWp->y(), form.AdpPanel->y() + form.AdpPanel->height());
    EXPECT_EQ(form.EtaPanel->x(), r - form.EtaPanel->width() - form.AdpPanel->width());

    // Bottom stacks: the EBL panels upward on the left, the VRM and alarm-off panels on the right.
    for (vcl::Panel* p : {form.pnEBL1, form.pnEBL2, form.pnVRM1, form.AlarmOffPanel}) p->show();
    form.LayoutPanels();
    // Stacks at the bottom grow upwards: the last panel rests on the screen's lower edge at 1024
    // and the one before it sits on top.
    EXPECT_EQ(form.pnEBL2->y() + form.pnEBL2->height(), 1024);
    EXPECT_EQ(form.pnEBL1->y() + form.pnEBL1->height(), form.pnEBL2->y());
    EXPECT_EQ(form.pnVRM1->y() + form.pnVRM1->height(), 1024);
    EXPECT_EQ(form.AlarmOffPanel->y() + form.AlarmOffPanel->height(), form.pnVRM1->y());
    EXPECT_EQ(form.pnVRM1->x() + form.pnVRM1->width(), r);
    form.iTimers1->SetEnabled(1, false);
}

TEST_F(TForm1PanelsTest, ClickingTheClockHidesItAndTheChoiceIsKept)
{
    // The click handler lays the column out again, and that has no effect while timer 1 is off.
    form.iTimers1->SetEnabled(1, true);
    form.ClockPanel->show();
    form.OffsetPanel->show();
    form.LayoutPanels();
    // The signal is emitted directly. This matters for the second click below, since a hidden
    // panel could not be reached with the pointer.
    emit form.ClockPanel->Click();
    EXPECT_TRUE(form.ClockPanel->isHidden());
    EXPECT_FALSE(core::IniGlobals.large_clock_visible);
    // No LayoutPanels call stands between the click and this check, so the handler itself must
    // have closed the gap.
    EXPECT_EQ(form.OffsetPanel->y(), form.ToolBar1->height());  // the column moved up
    emit form.ClockPanel->Click();
    EXPECT_TRUE(core::IniGlobals.large_clock_visible);
    form.iTimers1->SetEnabled(1, false);
}

TEST_F(TForm1PanelsTest, ToolButtonsOfAllThreePlacesShowTheToolPages)
{
    // Says that the floating button may appear whenever the tool pages are closed. Without it
    // ToolBtnX would have no reason to come back at the end of each round.
    form.ToolBtnXWanted = true;
    for (QToolButton* fired : {form.ToolBtn2, form.ToolBtnX, form.ToolBtn}) {
        fired->click();
        EXPECT_FALSE(form.ToolDlg->isHidden()) << fired->objectName().toStdString();
        // Whichever button was clicked, all three have to show the same state. If one were left
        // behind, its next click would switch the wrong way.
        for (QToolButton* b : {form.ToolBtn, form.ToolBtn2, form.ToolBtnX}) EXPECT_TRUE(b->isChecked());
        EXPECT_TRUE(form.ToolBtnX->isHidden());
        fired->click();
        EXPECT_TRUE(form.ToolDlg->isHidden());
        EXPECT_FALSE(form.ToolBtn2->isChecked());
        EXPECT_FALSE(form.ToolBtnX->isHidden());  // wanted over the overview
    }
}

TEST_F(TForm1PanelsTest, PointerAtTheEdgesBringsOutTheRouteBarAndTheToolPages)
{
    form.iTimers1->SetEnabled(1, true);
    form.ToolBar2->show();
    // The mouse handlers are called directly with a position in the bar's own coordinates, so no
    // real pointer is needed.
    form.ToolBar2MouseMove(nullptr, QPoint(3, 100));
    EXPECT_TRUE(form.RouteBar->isHidden());  // the route tool is off
    form.RouteBtn->setChecked(true);
    // The limit lies between y = 389 and 390: at 390 the pointer is too low to bring the route bar
    // out, one pixel higher it does.
    form.ToolBar2MouseMove(nullptr, QPoint(3, 390));
    EXPECT_TRUE(form.RouteBar->isHidden());
    form.ToolBar2MouseMove(nullptr, QPoint(3, 389));
    EXPECT_FALSE(form.RouteBar->isHidden());
    // Coming out also starts the idle count at 20.
    EXPECT_EQ(form.RouteBarIdleCountdown, 20);

    // Columns count from 0, so the last one is the width less 1. One column further in has no
    // effect, which the first call below checks.
    const int lastColumn = form.MainPanel->width() - 1;
    const int miniBottom = form.MiniPanel->y() + form.MiniPanel->height();
    form.MainPanelMouseMove(nullptr, QPoint(lastColumn - 1, miniBottom - 10));
    EXPECT_TRUE(form.ToolDlg->isHidden());
    form.MainPanelMouseMove(nullptr, QPoint(lastColumn, miniBottom - 10));
    EXPECT_FALSE(form.ToolDlg->isHidden());
    // The pages came out without a click, so the button has to be brought into step with them.
    EXPECT_TRUE(form.ToolBtn->isChecked());
    form.iTimers1->SetEnabled(1, false);
}

TEST_F(TForm1PanelsTest, LanguageFileSetsHintsOfBothTwinsAndKeepsTextsOfMissingKeys)
{
    // The built-in hints are read before a file is applied, as the later checks need them to show
    // what stayed unchanged.
    const QString calcHint = form.CalcBtn->toolTip();
    const QString exitHint = form.ExitBtn->toolTip();
    EXPECT_FALSE(exitHint.isEmpty());
    EXPECT_EQ(form.DefBtn->toolTip(), form.DefBtn2->toolTip());
    EXPECT_NE(form.DefBtn->toolTip(), calcHint);

    // The file is written with single-byte characters: 0xFC alone is the letter u with two dots in
    // Latin-1 and would not be valid UTF-8. A reader that took the file for UTF-8 would fail the
    // check on txWind below.
    const auto file = home().write("deutsch.lng",
                            "[ToolBar]\r\nh1=Programm beenden\r\n2c=Nacht\r\n22=Verbergen\r\n"
                            "[MenuAis]\r\n0=AIS-Ziele\r\n[Nmea]\r\n9=Wind \xFC\r\n");
    form.ApplyLanguageTexts(file);
    EXPECT_EQ(form.ExitBtn->toolTip(), "Programm beenden");
    EXPECT_EQ(form.ExitBtn2->toolTip(), "Programm beenden");
    EXPECT_EQ(form.Daylight->itemText(2), "Nacht");
    // One key feeds both boxes, as it does for the hints of both Exit buttons.
    EXPECT_EQ(form.Daylight2->itemText(2), "Nacht");
    EXPECT_EQ(form.Daylight->itemText(0), "Day");  // missing key: unchanged
    EXPECT_EQ(form.ckHide2->text(), "Verbergen");
    EXPECT_EQ(form.ToolDlg->tabText(form.ToolDlg->indexOf(form.TabAis)), "AIS-Ziele");
    EXPECT_EQ(form.txWind->text(), QString::fromUtf8("Wind \u00FC"));
    EXPECT_EQ(form.CalcBtn->toolTip(), calcHint);

    // Switching to a file without the tool bar section leaves the hints as they were.
    form.ApplyLanguageTexts(home().write("empty.lng", "[Other]\r\n"));
    // Applying a file sets what it holds and resets nothing, so the text of the file before
    // remains.
    EXPECT_EQ(form.ExitBtn2->toolTip(), "Programm beenden");
}

TEST_F(TForm1PanelsTest, LanguageFileReachesPanelsEditBarsAndChartPageInReadingOrder)
{
    const QString backHint = form.btnRtBack->toolTip();
    const QString cursorText = form.txCursor->text();
    // An empty path stands for no language file. It is a different case from a file that lacks a
    // key, which is tested below.
    form.ApplyLanguageTexts({});
    EXPECT_EQ(form.btnRtBack->toolTip(), backHint);  // no file: a key every file holds changes nothing

    const auto file = home().write("deutsch.lng",
                                   "[PopUps]\r\nh1=Positionsversatz\r\n"
                                   "[BtnHint]\r\n12=Loeschen\r\n15=Fertig\r\n"
                                   "[MenuChart]\r\nh6=Legende\r\n");
    form.ApplyLanguageTexts(file);
    EXPECT_EQ(form.OffsetPanel->toolTip(), "Positionsversatz");
    EXPECT_EQ(form.btnDelRt->toolTip(), "Loeschen");  // one key, three bars
    EXPECT_EQ(form.btnSyDel->toolTip(), "Loeschen");
    EXPECT_EQ(form.btnLiDel->toolTip(), "Loeschen");
    EXPECT_EQ(form.btnRtOk->toolTip(), "Fertig");
    // Texts differ in how they treat a key missing from an existing file: this hint changes to
    // "!", while txCursor keeps its text.
    EXPECT_EQ(form.btnRtBack->toolTip(), "!");  // a file lacking the key shows the mark
    EXPECT_EQ(form.txCursor->text(), cursorText);
    EXPECT_EQ(form.findChild<QWidget*>("btnLegend")->toolTip(), "Legende");
}

TEST_F(TForm1PanelsTest, TheHarbourPanelNamesTheHarbourContourAtEachSwitch)
{
    auto* line = form.AlarmOffPanel->findChild<QLabel*>("AlarmOffTxt");
    // The pointer is used on the next line, so a missing label has to end the test here.
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "Safety contour 1000 m");
    const int32_t kept = core::IniGlobals.harbour_mode_safety_contour;
    // Set after the window was built, so its label still names 1000 m until the next
    // ApplyLanguageTexts call writes it anew from the setting.
    core::IniGlobals.harbour_mode_safety_contour = 30;
    // The same text in every language: a file's key of that name changes nothing.
    form.ApplyLanguageTexts(home().write("deutsch.lng", "[AuxText]\r\nAlarmOffTxt=Sicherheitskontur\r\n"));
    EXPECT_EQ(line->text(), "Safety contour 30 m");
    form.AlarmOffPanel->show();
    test::KeepDayAndNight(*form.AlarmOffPanel, "harbour-panel");
    core::IniGlobals.harbour_mode_safety_contour = kept;
}

TEST_F(TForm1PanelsTest, RadarHintCombinesOverlayAndVideoWhenTheVideoWindowIsOn)
{
    core::IniGlobals.vidorra_enabled = true;
    // The hint is put together during this call, so the flag has to be set before it. The call
    // does this even without a language file.
    form.ApplyLanguageTexts({});
    EXPECT_EQ(form.RadarBtn->toolTip(), "Left:Radar overlay, Right:Video toggle");
    // Both twins have to get the combined text, not just the button of the horizontal bar.
    EXPECT_EQ(form.RadarBtn2->toolTip(), form.RadarBtn->toolTip());
    core::IniGlobals.vidorra_enabled = false;
}

}  // namespace
}  // namespace korvan::mainwindow
