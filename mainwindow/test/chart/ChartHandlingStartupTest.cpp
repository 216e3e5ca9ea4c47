// The chart handling controls of the started main window: the zoom buttons with either mouse
// button, the scale band buttons with and without the chart following own ship, the Std and
// User buttons with the screen reset, the chart page's display selection and the scroll buttons.

#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QLabel>
#include <QSlider>
#include <QWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "alerts/AlarmManager.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/ScaleSteps.h"
#include "core/AlertType.h"
#include "chartview/MapView.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/chartsettings/ChartSettingsPage.h"
#include "mainwindow/form/ToolBarItems.h"
#include "mainwindow/loop/RadarEchoLook.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"
#include "targets/radar/RadarManager3.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "viewinggroups/DisplaySettings.h"
#include "chartmanager/MapManager.h"

namespace korvan::mainwindow {
namespace {

using chartmanager::FixedScales;

// Works the chart controls of a started main window through its real widgets and reads the effect
// back from the chart view, the scale state, the twin buttons and the settings block. Most tests
// share a fixture whose window already has a position; the echo look and the band hints are tested
// without a window. The settings block, the display setting, the active route and the position
// sensors are globals that outlive a window, so tests set what they depend on and put back what
// would disturb others. Delayed work is checked by its timer or countdown and then called directly
// instead of waited for.
TEST(RadarEchoLook, SliderPositionsGiveColoursAndTransparency)
{
    const struct {
        int colour, trans;
        bool paper;
        bool multi, high;
        int32_t stored;
        float transparency;
    } rows[] = {
        {loop::kEchoLo, 3, false, false, false, 9, 0.45f},  // "Lo" at "7"
        {loop::kEchoHi, 3, false, false, true, 7, 0.7f},    // "Hi": the position's own tenths
        {loop::kEchoRd, 0, true, true, false, 6, 0.3f},     // several colours only with paper-chart symbols
        {loop::kEchoRd, 6, false, false, false, 12, 0.6f},
    };
    for (const auto& r : rows) {
        const loop::RadarEchoLook look = loop::RadarEchoLookOf(r.colour, r.trans, r.paper);
        EXPECT_EQ(look.multiColour, r.multi) << r.colour << " " << r.trans;
        EXPECT_EQ(look.highColours, r.high) << r.colour << " " << r.trans;
        EXPECT_EQ(look.transpSetting, r.stored) << r.colour << " " << r.trans;
        EXPECT_NEAR(look.transparency, r.transparency, 1e-6) << r.colour << " " << r.trans;
    }
}

// The constructor hands the empty pointer to the base fixture, so a test body finds the window
// started. Tests that need own ship as well call OwnShipKnown first.
class ChartHandlingStartupTest : public test::StartedWindowTest {
protected:
    ChartHandlingStartupTest() { StartWithRmcPosition(form); }
    ~ChartHandlingStartupTest() override
    {
        // The window goes before the globals are set back, so that nothing it does while closing
        // can overwrite the restored values.
        form.reset();
        sentences::PositionSensors = {};  // own ship of the position sentences
        viewinggroups::ActiveDisplaySetting = viewinggroups::kSettingUser1;
    }

    // Own ship at 45 42' N 91 W from the position sentences.
    void OwnShipKnown()
    {
        // The sentence gives degrees and minutes: 4542.0000,N is 45 + 42/60 = 45.7 degrees, and
        // 09100.0000,W is -91.0. The band and world tests compare with these two numbers.
        const std::string rmc = sentences::WithNmeaChecksum("$GPRMC,120000,A,4542.0000,N,09100.0000,W,10.0,45.0,010125,,,A");
        for (int pass = 0; pass < 25; ++pass) {  // the own-ship update runs about once a second
            // The text is put in again before every pass, so whichever pass does the own-ship
            // update finds a sentence waiting. The 25 passes stand for 2.5 seconds of the 100 ms
            // timer.
            core::NetworkChannelTexts[0].text = rmc;
            form->iTimers1Timer1(nullptr);
        }
        ASSERT_TRUE(form->MainLoopWork().ownShip.State().known);
    }

    double Scale() const { return form->MainView->GetScale(); }
    // Returns the view's centre in the chart's own units, longitude first; tests turn it into
    // degrees with nrm2deg. Scale, rotation and limit are fetched because the call hands out the
    // whole view at once, and are then dropped.
    ce::GeoPoint Centre() const
    {
        double scale = 0.0, rotation = 0.0;
        int32_t lon = 0, lat = 0;
        uint32_t limit = 0;
        form->MainView->GetViewParameters(&scale, &lon, &lat, &rotation, &limit);
        return {lon, lat};
    }
    // Writing ScaleStep alone would leave the view at its old scale, so SetScaleStep follows to
    // bring the two together. Tests start from here because step and view scale can differ, for
    // instance after a right press without permission.
    void AtStep(int step)
    {
        form->Scales.ScaleStep = step;
        form->SetScaleStep(false);
    }

    std::unique_ptr<TForm1> form;
};

// The rows pin the step and the view's scale separately, since a press may change one without the
// other. From step 10, 1:100000, a left zoom in gives step 9 and 1:75000, while a right one
// without permission gives step 9 with the view still at 1:100000.
TEST_F(ChartHandlingStartupTest, ZoomButtonsMoveOneStepAndSnapAFreeZoomBack)
{
    const struct {
        const char* legend;
        int step;
        double freeScale;  // 0: the step's own scale
        bool zoomIn;
        Qt::MouseButton button;
        bool rightZoomAllowed;
        int stepAfter;
        double scaleAfter;
    } cases[] = {
        {"zoom in at step 0 does nothing", 0, 0, true, Qt::LeftButton, false, 0, 1500},
        {"zoom out at step 20 does nothing", 20, 0, false, Qt::LeftButton, false, 20, 100000000},
        {"zoom in one step", 10, 0, true, Qt::LeftButton, false, 9, 75000},
        {"the middle button zooms too", 10, 0, false, Qt::MiddleButton, false, 11, 150000},
        {"a free zoom snaps back to its step", 4, 12000, false, Qt::LeftButton, false, 4, 10000},
        {"right zoom in without permission lowers the step only", 10, 0, true, Qt::RightButton, false, 9, 100000},
        {"right zoom in with permission", 10, 0, true, Qt::RightButton, true, 9, 75000},
        {"right zoom out without permission", 10, 0, false, Qt::RightButton, false, 11, 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        AtStep(c.step);
        // Only the view's scale is changed here, and ScaleStep keeps the row's value; that
        // difference is what makes a free zoom. At step 4 with the view at 1:12000, zooming out
        // returns to 1:10000, the scale of step 4, and does not move to step 5.
        if (c.freeScale > 0) {
            form->MainView->BeginUpdate();
            form->MainView->SetScale(c.freeScale, 0);
            form->MainView->EndUpdate();
        }
        form->RightZoomAllowed = c.rightZoomAllowed;
        // Presses are sent as mouse events because click() stands for the left button only, and a
        // Qt button gives no clicked signal for the right or middle one. Zooming in uses one tool
        // bar's button and zooming out the other's, so both are exercised.
        QTest::mousePress(c.zoomIn ? form->ZoomInBtn : form->ZoomOutBtn2, c.button);
        QTest::mouseRelease(c.zoomIn ? form->ZoomInBtn : form->ZoomOutBtn2, c.button);
        EXPECT_EQ(form->Scales.ScaleStep, c.stepAfter);
        EXPECT_DOUBLE_EQ(Scale(), c.scaleAfter);
    }
    // After the right press that only lowered the step, a left press zooms from there.
    AtStep(10);
    form->RightZoomAllowed = false;
    // The right press takes the step from 10 to 9 and leaves the view at 1:100000. The left press
    // then goes on to step 8, 1:50000. It must not treat the mismatch as a free zoom and stop at
    // 1:75000, the scale of step 9.
    QTest::mousePress(form->ZoomInBtn, Qt::RightButton);
    QTest::mousePress(form->ZoomInBtn, Qt::LeftButton);
    EXPECT_EQ(form->Scales.ScaleStep, 8);
    EXPECT_DOUBLE_EQ(Scale(), FixedScales[8]);
    EXPECT_EQ(form->ZoomPanel->Caption(), "1:50000");
}

TEST_F(ChartHandlingStartupTest, RightZoomOutToTheLastStepShowsTheWorldOnOwnShipsMeridian)
{
    OwnShipKnown();
    AtStep(19);
    // Permission is needed because without it a right press changes the step and leaves the scale
    // alone. One press from step 19 reaches step 20, the last one.
    form->RightZoomAllowed = true;
    QTest::mousePress(form->ZoomOutBtn, Qt::RightButton);
    EXPECT_EQ(form->Scales.ScaleStep, 20);
    EXPECT_DOUBLE_EQ(Scale(), 100000000);
    const ce::GeoPoint centre = Centre();
    // The latitude is a fixed 6 degrees, whereas the longitude is own ship's. The view therefore
    // does not centre on the ship, which is at 45.7 degrees north.
    EXPECT_NEAR(ce::geo::nrm2deg(centre.lat), 6.0, 1e-3);
    EXPECT_NEAR(ce::geo::nrm2deg(centre.lon), -91.0, 1e-3);
}

// Each band button goes to a fixed step, and with Auto on the bands from Crossing to Berthing also
// bring the chart back to own ship. The three widest leave the centre alone: the first button
// gives step 18 and keeps the centre, the fourth gives step 13 and moves it.
TEST_F(ChartHandlingStartupTest, BandButtonsTakeTheirStepAndFromCrossingOnFollowOwnShip)
{
    const struct {
        // Buttons are named by pointers to members, so the table is independent of a particular
        // window and is applied to the fixture's form in the loop.
        QToolButton* TForm1::*button;
        int level;
        int step;
        bool recentres;
    } bands[] = {{&TForm1::Wbtn, 0, 18, false}, {&TForm1::Abtn2, 1, 16, false}, {&TForm1::Bbtn, 2, 15, false},
                 {&TForm1::Cbtn, 3, 13, true},  {&TForm1::Dbtn, 4, 10, true},   {&TForm1::Ebtn2, 5, 7, true},
                 {&TForm1::Fbtn, 6, 4, true},   {&TForm1::Gbtn, 7, 1, true}};
    OwnShipKnown();
    form->AutoBtn->setChecked(true);
    // Which bands are offered follows the chart coverage, and this system has no charts.
    for (int level = 0; level < chartmanager::kScaleBands; ++level)
        for (QToolButton* b : form->ScaleBandButtons(level)) b->setEnabled(true);
    const ce::GeoPoint ship = ce::geo::toGeoPoint(-91.0, 45.7);
    // This point is more than 15 degrees of latitude from the ship, so a chart that moved back
    // cannot be mistaken for one that stayed.
    const ce::GeoPoint away = ce::geo::toGeoPoint(-80.0, 30.0);
    for (const auto& b : bands) {
        SCOPED_TRACE(b.level);
        // The centre is moved away again for every band, since the one before may have brought it
        // back to the ship.
        form->MainView->BeginUpdate();
        form->MainView->SetCenter(away);
        form->MainView->EndUpdate();
        // The counter is set to -1 so that the 0 expected after the click must have been written
        // by it. The same is done below for the display settings.
        core::ChartRedrawWatch = -1;
        (form.get()->*b.button)->click();
        EXPECT_EQ(form->Scales.ScaleStep, b.step);
        EXPECT_EQ(form->Scales.BandStep, b.step);
        EXPECT_EQ(form->Scales.BandLevel, b.level);
        EXPECT_DOUBLE_EQ(Scale(), FixedScales[size_t(b.step)]);
        const ce::GeoPoint centre = Centre();
        // A band that leaves the chart alone must keep the centre exactly, so the points are
        // compared for equality. For a recentred chart the latitude is compared within a
        // thousandth of a degree, as it has gone through conversions.
        EXPECT_EQ(centre == away, !b.recentres);
        if (b.recentres) {
            EXPECT_NEAR(ce::geo::nrm2deg(centre.lat), ce::geo::nrm2deg(ship.lat), 1e-3);
        }
        EXPECT_EQ(core::ChartRedrawWatch, 0) << "the new scale starts the chart wait counter";
    }
    core::ChartRedrawWatch = -1;
    form->ApplyDisplaySettings();
    EXPECT_EQ(core::ChartRedrawWatch, 0) << "so do new display settings";
    // Without Auto, Harbour keeps the chart where it is.
    form->AutoBtn->setChecked(false);
    form->MainView->BeginUpdate();
    form->MainView->SetCenter(away);
    form->MainView->EndUpdate();
    // The same button recentred the chart in the table above. With Auto off the centre must remain
    // exactly where it was put.
    form->Fbtn->click();
    EXPECT_EQ(Centre(), away);
}

TEST_F(ChartHandlingStartupTest, AutoButtonMirrorsItsTwinAndItsRightPressTogglesThePicture)
{
    // The click goes to the second tool bar's button and the checks read the first one, which
    // shows that the pair is kept in step. It also starts the countdown that saves the settings.
    form->AutoBtn2->click();
    EXPECT_TRUE(form->AutoBtn->isChecked());
    EXPECT_TRUE(form->AutoCentreWanted);
    EXPECT_EQ(form->SaveSettingsCountdown, TForm1::kSettingsSaveDelaySeconds);
    // The button starts with image 16 (a chart click releases it), and the officer sees which
    // of the two images the right button chose.
    const auto picture = [](const QToolButton* b) { return b->icon().pixmap(32, 32).toImage(); };
    EXPECT_EQ(form->AutoBtn->property("imageIndex").toInt(), 16);
    EXPECT_EQ(form->AutoBtn2->property("imageIndex").toInt(), 16);
    const QImage released = picture(form->AutoBtn);
    // A right press swaps the picture between 16 and 34 on both buttons, whichever was pressed.
    // Here the first button takes the pair from 16 to 34, and its twin takes them back to 16.
    QTest::mousePress(form->AutoBtn, Qt::RightButton);
    EXPECT_EQ(form->AutoBtn2->property("imageIndex").toInt(), 34);
    EXPECT_NE(picture(form->AutoBtn), released);
    EXPECT_EQ(picture(form->AutoBtn2), picture(form->AutoBtn));
    test::KeepDayAndNight(*form->ToolBar1, "toolbar-auto-hold");
    test::KeepDayAndNight(*form->ToolBar2, "toolbar2-auto-hold");
    QTest::mousePress(form->AutoBtn2, Qt::RightButton);
    EXPECT_EQ(form->AutoBtn->property("imageIndex").toInt(), 16);
    EXPECT_EQ(picture(form->AutoBtn), released);
    EXPECT_EQ(picture(form->AutoBtn2), released);
}

TEST_F(ChartHandlingStartupTest, OnlyTheLeftButtonClicksTheScalePanel)
{
    // Sends a move without a button straight to the widget, so the hover does not depend on where
    // the real pointer is.
    const auto moveOver = [](QWidget* widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    for (vcl::Panel* panel : {form->ZoomPanel, form->ZoomPanel2}) {
        // The hover is started anew for each panel because the left press at the end of the round
        // clears the flag. The right and middle presses come before it, while there is still a
        // hover for them to leave alone.
        moveOver(panel);
        ASSERT_TRUE(form->ZoomPanelHot);
        // The hover form stays until a click zooms to the chart in use.
        for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            QTest::mousePress(panel, button, Qt::NoModifier, QPoint(5, 5));
            EXPECT_TRUE(form->ZoomPanelHot) << button;
        }
        QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_FALSE(form->ZoomPanelHot);
    }
}

TEST_F(ChartHandlingStartupTest, DisplaySelectionSetsTheCategoryTheSetAndTheUserChartBits)
{
    // The block holds 0x05 at first, and the rows take it through 0x06, 0x04, 0x14 and 0x07. The
    // low bits carry the user set 1 to 3 and 0x10 the standard display, and Base sets neither. The
    // 0x04 must survive every choice. Since the rows build on each other, the last one also shows
    // that 0x10 is cleared.
    core::SettingsBlock.user_chart = 0x04 | 1;  // paper-chart symbols, user 1
    const struct {
        QRadioButton* TForm1::*button;
        int set;
        int category;
        uint8_t userChart;
    } rows[] = {{&TForm1::rbFull2, viewinggroups::kSettingUser2, 2, 0x04 | 2},
                {&TForm1::rbBase, viewinggroups::kSettingBase, 0, 0x04},
                {&TForm1::rbStd, viewinggroups::kSettingStandard, 1, 0x04 | 0x10},
                {&TForm1::rbFull3, viewinggroups::kSettingUser3, 2, 0x04 | 3}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.set);
        form->UserBtn->setChecked(false);
        (form.get()->*r.button)->click();
        EXPECT_EQ(viewinggroups::ActiveDisplaySetting, r.set);
        EXPECT_EQ(form->MainView->displayCategory(), r.category);
        EXPECT_EQ(core::SettingsBlock.user_chart, r.userChart);
        EXPECT_TRUE(form->UserBtn2->isChecked());
    }
}

TEST_F(ChartHandlingStartupTest, StdLeftClickAppliesTheStandardDisplayAndARightPressResetsTheScreen)
{
    // Puts the window in a state that differs from the standard one in many places. The left click
    // must leave the panels and boxes as they are, and the right press later must clear them, so
    // one set-up serves both halves.
    form->rbFull2->click();
    form->pnScroll->show();
    form->CM93Inspector->show();
    form->ckHideX->setChecked(true);
    form->AisBtn->setChecked(true);
    form->DispMode->setCurrentIndex(2);
    form->ChartRotation = 30.0f;

    form->StdBtn->click();  // left: only the standard display
    EXPECT_TRUE(form->rbStd->isChecked());
    EXPECT_EQ(form->DisplaySelection, 1);
    EXPECT_EQ(viewinggroups::ActiveDisplaySetting, viewinggroups::kSettingStandard);
    EXPECT_EQ(form->MainView->displayCategory(), 1);
    EXPECT_FALSE(form->pnScroll->isHidden());
    EXPECT_TRUE(form->ckHideX->isChecked());

    EXPECT_TRUE(form->CM93Inspector->isVisible());
    // The press goes to the twin of the button clicked before, so the reset is shown to work from
    // the second tool bar too.
    QTest::mousePress(form->StdBtn2, Qt::RightButton);
    EXPECT_TRUE(form->pnScroll->isHidden());
    EXPECT_FALSE(form->CM93Inspector->isVisible());
    EXPECT_FALSE(form->ckHideX->isChecked());
    // Ticking the hide box had put the side panel away, so clearing the box has to bring the panel
    // back.
    EXPECT_FALSE(form->MainPanel->isHidden());
    EXPECT_FALSE(form->AisBtn->isChecked());
    EXPECT_FALSE(form->AisBtn2->isChecked());
    EXPECT_EQ(form->DispMode->currentIndex(), 0);
    EXPECT_EQ(form->DispMode2->currentIndex(), 0);
    EXPECT_EQ(form->ChartRotation, 0.0f);
}

TEST_F(ChartHandlingStartupTest, UserButtonChoosesTheStoredSetAndSizeFactor)
{
    // The low bits of the stored value choose the user set, here 3. The stored size is in tenths,
    // so 12 puts the control at position 12 and the text at "x1.2".
    core::SettingsBlock.user_chart = 0x04 | 3;  // user 3, overlay layers kept
    core::SettingsBlock.user_res = 12;
    form->UserBtn->click();
    EXPECT_TRUE(form->rbFull3->isChecked());
    EXPECT_EQ(viewinggroups::ActiveDisplaySetting, viewinggroups::kSettingUser3);
    EXPECT_EQ(form->udXfact->Position(), 12);
    EXPECT_EQ(form->edXfact->text(), "x1.2");

    core::SettingsBlock.user_chart = 0x10;  // the standard display chosen with "S"
    form->UserBtn->click();
    EXPECT_TRUE(form->rbStd->isChecked());
}

TEST_F(ChartHandlingStartupTest, UserButtonBeforeTheViewsAreReadyDoesNothing)
{
    // This second window is constructed but not taken through the start-up, unlike the fixture's.
    // A click first puts a checkable button down, so the handler has to raise it again when it
    // cannot act, and the display choice stays on the first user set.
    TForm1 fresh;
    fresh.UserBtn->click();
    EXPECT_FALSE(fresh.UserBtn->isChecked()) << "the pressed button goes back up";
    EXPECT_FALSE(fresh.UserBtn2->isChecked());
    EXPECT_TRUE(fresh.rbFull1->isChecked());
}

TEST_F(ChartHandlingStartupTest, TheSizeFactorReachesTheChartViewsTwoSecondsLater)
{
    // The factor starts at 1.0 so that position 12 is a real change, and the save countdown at 0
    // so that the 2 seen at the end must come from applying the settings.
    core::SettingsBlock.resolution_factor = 1.0f;
    form->SaveSettingsCountdown = 0;
    form->udXfact->SetPosition(12);
    ASSERT_TRUE(form->SettingsApplyCountdown->isActive());
    EXPECT_EQ(form->SettingsApplyCountdown->interval(), 2000);
    // While the timer runs the chart still has its old size. After the apply it is 5860, which is
    // not simply 4900 times 1.2, or 5880.
    EXPECT_EQ(form->ChartManager->presentationSize(), (std::pair<int32_t, int32_t>{4900, 4900}));
    // The timer is stopped before its work is called by hand, so the test neither waits two
    // seconds nor has the settings applied a second time.
    form->SettingsApplyCountdown->stop();
    form->ApplyChartSettingsNow();  // the count ran out
    EXPECT_EQ(form->ChartManager->presentationSize(), (std::pair<int32_t, int32_t>{5860, 5860}));
    EXPECT_EQ(form->S52Factor, 12);
    EXPECT_EQ(form->SaveSettingsCountdown, 2) << "the settings are saved two seconds later";
}

TEST_F(ChartHandlingStartupTest, PaperChartSymbolsRecolourTheRadarEchoMarker)
{
    ASSERT_TRUE(form->RadarManager);
    // Several echo colours need both the "Rd" position and the paper-chart symbols. With the
    // slider set first, the symbol buttons alone switch radar_multicol: 1 after btnInt1 and 0
    // again after btnS52.
    form->slRadarHiLi->setValue(loop::kEchoRd);
    form->RadarBtn->click();
    // The panel may have no colour of its own, so this is asserted before the value is
    // dereferenced.
    ASSERT_TRUE(form->pnRadarCol->Color());
    EXPECT_EQ(*form->pnRadarCol->Color(), QColor(0x00, 0x80, 0x00));
    form->btnInt1->click();
    EXPECT_EQ(*form->pnRadarCol->Color(), QColor(0xFF, 0x00, 0xFF));
    test::ReviewDayAndNight(*form->pnRadar, "radar-panel-int1");
    // Each slider position is named below it, inside the panel, the names side by side.
    const struct {
        QSlider* slider;
        QStringList names;
    } sliders[] = {{form->slRadarHiLi, {"Rd", "Lo", "Hi"}}, {form->slRadarTrans, {"4", "5", "6", "7", "8", "9", "10"}}};
    for (const auto& s : sliders) {
        // Holds the middle of the name before, starting just left of the slider. Every name's
        // middle must lie further right than it, which keeps the names in the order of the slider
        // positions.
        int right = s.slider->x() - 1;
        const QLabel* before = nullptr;
        for (int i = 0; i < s.names.size(); ++i) {
            // The labels are found by the slider's object name, the word Label and the position
            // counted from 0. Renaming a slider or label breaks this lookup, and the assertion
            // below ends the test before the pointer is used.
            const auto* name = form->pnRadar->findChild<QLabel*>(s.slider->objectName() + "Label" + QString::number(i));
            ASSERT_NE(name, nullptr) << s.names[i].toStdString();
            EXPECT_EQ(name->text(), s.names[i]);
            EXPECT_TRUE(form->pnRadar->rect().contains(name->geometry())) << s.names[i].toStdString();
            EXPECT_GT(name->y(), s.slider->geometry().bottom());
            EXPECT_FALSE(name->geometry().intersects(form->pnRadarCol->geometry())) << s.names[i].toStdString();
            EXPECT_GT(name->x() + name->width() / 2, right) << s.names[i].toStdString();
            if (before != nullptr) EXPECT_FALSE(name->geometry().intersects(before->geometry())) << s.names[i].toStdString();
            right = name->x() + name->width() / 2;
            before = name;
        }
    }
    EXPECT_EQ(core::SettingsBlock.radar_multicol, 1) << "several echo colours with paper-chart symbols at \"Rd\"";
    form->btnS52->click();
    EXPECT_EQ(*form->pnRadarCol->Color(), QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(core::SettingsBlock.radar_multicol, 0);
    form->RadarBtn->click();
}

TEST_F(ChartHandlingStartupTest, SmallSettingHandlersKeepTheirSettings)
{
    // The Chart tab opens on page 1 of the chart settings.
    form->ToolBtn->click();
    // Page 2 is opened and the tab left, so that the return to the Chart tab has something to
    // undo. Without this, page 1 could be showing merely because it was never changed.
    form->ShowChartSettingsPage(2);
    form->ToolDlg->setCurrentWidget(form->TabBoat);
    form->ToolDlg->setCurrentWidget(form->TabChart);
    EXPECT_TRUE(form->pnCSMain->PageShown(1));
    EXPECT_FALSE(form->pnCSMain->PageShown(2));
    // The tool pages keep the numeric edits 25 pixels high, the size factor's too.
    form->edXfact->resize(form->edXfact->width(), 40);
    form->ToolDlg->setCurrentWidget(form->TabSetup);
    EXPECT_EQ(form->edXfact->height(), 25);

    // The wheel-over distance is applied with the settings two seconds later.
    form->SettingsApplyCountdown->stop();
    // The new value has to differ from the present one, or the control would have no change to
    // report. A position of 5 becomes 6, and any other becomes 5.
    const int wheelover = form->udWheelover->Position() == 5 ? 6 : 5;  // within track control's limit
    form->udWheelover->SetPosition(wheelover);
    EXPECT_EQ(core::SettingsBlock.wol_dist, wheelover);
    EXPECT_TRUE(form->SettingsApplyCountdown->isActive());
    EXPECT_EQ(form->SettingsApplyCountdown->interval(), 2000);

    // The overview speed step, 1..6.
    form->udMiniSpeed->SetPosition(4);
    EXPECT_EQ(core::SettingsBlock.min_speed_choice, 4);
    // A value past the end is limited and not refused: 9 is stored as 6.
    form->udMiniSpeed->SetPosition(9);
    EXPECT_EQ(core::SettingsBlock.min_speed_choice, 6);

    // "Check non-ENC bases" is kept and checks the route in hand again.
    core::R_typ& route = core::PrimaryRoute;
    route = core::R_typ{};
    route.count = 2;
    route.routeId = 7;
    for (int i = 0; i < 2; ++i) {
        const ce::GeoPoint at = ce::geo::toGeoPoint(-91.0 + 0.1 * i, 45.7 + 0.1 * i);
        route.waypoints[i].lon = at.lon;
        route.waypoints[i].lat = at.lat;
    }
    core::ActiveRoute = &route;
    // The panel is hidden first, so finding it shown proves that the click ran the route check.
    form->CheckPanel->hide();
    form->ckWorldCheck->click();
    EXPECT_EQ(core::SettingsBlock.ag_world, form->ckWorldCheck->isChecked() ? 1 : 0);
    EXPECT_FALSE(form->CheckPanel->isHidden()) << "the route check runs";
    // The second click has to leave 0, which also fixes the start: the box was clear, and the
    // first click stored 1.
    form->ckWorldCheck->click();
    EXPECT_EQ(core::SettingsBlock.ag_world, 0);
    route = core::R_typ{};
}

TEST(ScaleBandButtons, ShowTheFormsHintsUntilTheFirstViewChange)
{
    std::vector<std::string> hints;
    // Only the band buttons are collected, in tool bar order. The lists are compared whole, so a
    // missing, extra or moved hint fails as well as a changed one.
    for (const form::ToolItem& item : form::MainToolItems())
        if (item.kind == form::ToolKind::Band) hints.emplace_back(item.hint);
    EXPECT_EQ(hints, (std::vector<std::string>{"Global", "Zone", "Overview", "General", "Coastal", "Approach", "Harbour",
                                               "Berthing"}));
}

TEST_F(ChartHandlingStartupTest, PaperChartSymbolsAndTheirOwnSizeFactor)
{
    // Two size factors share one control, in tenths. It shows 13 for the S-52 symbols, 10 after
    // the change to paper-chart symbols, 12 once those are resized, and 13 again on the way back.
    // Switching must load the other factor without overwriting the one it leaves.
    form->udXfact->SetPosition(13);  // S-52 symbols at 1.3
    EXPECT_EQ(form->edXfact->text(), "x1.3");
    form->btnInt1->click();
    EXPECT_EQ(core::SettingsBlock.pres_mode, 1);
    EXPECT_EQ(form->udXfact->Position(), 10);  // INT 1 keeps its own factor
    EXPECT_TRUE(form->UserBtn->isChecked());
    // The mask picks out the two bits that follow the symbol style: 0x04 with the paper-chart
    // symbols, neither with S-52. The rest of the value is left out because it holds the display
    // choice.
    EXPECT_EQ(core::SettingsBlock.user_chart & 0x0C, 0x04);
    // The operator sizes the paper-chart symbols of his user display; going back to the S-52
    // symbols keeps that stored size.
    form->udXfact->SetPosition(12);
    EXPECT_EQ(core::SettingsBlock.user_res, 12);
    form->btnS52->click();
    EXPECT_EQ(core::SettingsBlock.pres_mode, 0);
    EXPECT_EQ(form->udXfact->Position(), 13);
    EXPECT_EQ(core::SettingsBlock.user_chart & 0x0C, 0);
    EXPECT_EQ(core::SettingsBlock.user_res, 12);
}

TEST_F(ChartHandlingStartupTest, ScrollButtonsCentreOnTheChartEdgesAndHideThePanel)
{
    AtStep(10);  // at 1:100000 near the equator: no edge of the chart world is in reach
    form->MainView->BeginUpdate();
    form->MainView->SetCenter(ce::geo::toGeoPoint(3.0, 2.0));
    form->MainView->EndUpdate();
    // Halving in whole pixels and doubling again can lose one: a width of 801 gives 400, and the
    // right edge is then taken as 800. The expected points are built from this same centre.
    const QPoint centre(form->MapBox->width() / 2, form->MapBox->height() / 2);
    const struct {
        QToolButton* TForm1::*button;
        QPoint at;
    } rows[] = {{&TForm1::btnScrollN, {centre.x(), 0}}, {&TForm1::btnScrollSE, {2 * centre.x(), 2 * centre.y()}},
                {&TForm1::btnScrollW, {0, centre.y()}}};
    for (const auto& r : rows) {
        ce::GeoPoint wanted{};
        // The edge point is turned into a position before the click, because the click moves the
        // chart and the same pixel would then give another place.
        ASSERT_TRUE(form->MainView->ScreenToGeo(r.at, wanted));
        form->pnScroll->show();
        (form.get()->*r.button)->click();
        const ce::GeoPoint now = Centre();
        EXPECT_NEAR(ce::geo::nrm2deg(now.lat), ce::geo::nrm2deg(wanted.lat), 1e-3);
        EXPECT_NEAR(ce::geo::nrm2deg(now.lon), ce::geo::nrm2deg(wanted.lon), 1e-3);
        EXPECT_TRUE(form->pnScroll->isHidden());
    }
    form->pnScroll->show();
    // Closing the panel by this button also turns Auto on, on both tool bars, so the chart goes
    // back to following the ship.
    form->btnScrollOff->click();
    EXPECT_TRUE(form->AutoBtn->isChecked());
    EXPECT_TRUE(form->AutoBtn2->isChecked());
    EXPECT_TRUE(form->pnScroll->isHidden());
}


using ToolTogglesStartupTest = ChartHandlingStartupTest;

// Only one of the two overlays may be on. Switching the weather on releases both radar buttons,
// hides the radar panel and stops the radar, and switching the radar on again releases both
// weather buttons. Presses alternate between the tool bars to cover the twins.
TEST_F(ToolTogglesStartupTest, RadarAndWeatherOverlaysExcludeEachOther)
{
    ASSERT_TRUE(form->RadarManager);
    form->RadarBtn->click();
    ASSERT_TRUE(form->RadarBtn2->isChecked());
    EXPECT_FALSE(form->pnRadar->isHidden());
    form->WeatherBtn2->click();
    EXPECT_TRUE(form->WeatherBtn->isChecked());
    EXPECT_FALSE(form->RadarBtn->isChecked());
    EXPECT_FALSE(form->RadarBtn2->isChecked());
    EXPECT_TRUE(form->RadarManager->Stopping());
    EXPECT_TRUE(form->pnRadar->isHidden());
    form->RadarBtn->click();
    EXPECT_FALSE(form->WeatherBtn->isChecked());
    EXPECT_FALSE(form->WeatherBtn2->isChecked());
    form->RadarBtn->click();  // off again: the link is stopped before the window goes
}

TEST_F(ToolTogglesStartupTest, EchoSlidersReachTheSettings)
{
    // Without the paper-chart symbols the echoes have one colour family, and the stored
    // transparency depends on both sliders. Position 3 is stored as 3 + 6 = 9 at "Lo".
    core::SettingsBlock.pres_mode = 0;
    form->slRadarHiLi->setValue(loop::kEchoLo);
    form->slRadarTrans->setValue(3);
    EXPECT_EQ(core::SettingsBlock.radar_transp, 9);
    EXPECT_EQ(core::SettingsBlock.radar_hicol, 0);
    // Moving the colour slider alone must also store the transparency again. The other slider
    // stays at 3, which now means 3 + 4 = 7.
    form->slRadarHiLi->setValue(loop::kEchoHi);
    EXPECT_EQ(core::SettingsBlock.radar_hicol, 1);
    EXPECT_EQ(core::SettingsBlock.radar_transp, 7);
}

TEST_F(ToolTogglesStartupTest, QueryNavtexAndTrackButtons)
{
    // Releasing the query tool closes the object inspector and the query window.
    ASSERT_TRUE(form->CM93Inspector);
    // The query window is looked up by its object name, so the test depends on that name staying
    // the same.
    auto* query = form->findChild<QWidget*>("QueryDlg");
    ASSERT_NE(query, nullptr);
    // The tool is pressed before the windows are shown, so that the next click, on the twin
    // button, is the release that closes them.
    form->QueryBtn->click();
    form->CM93Inspector->show();
    query->show();
    form->QueryBtn2->click();
    EXPECT_FALSE(form->QueryBtn->isChecked());
    EXPECT_FALSE(form->CM93Inspector->isVisible());
    EXPECT_FALSE(query->isVisible());

    // The past-track tool takes over from the query tool: the inspector goes, the query window
    // the officer opened stays.
    form->QueryBtn->click();
    form->CM93Inspector->show();
    query->show();
    form->TrackBtn->click();
    EXPECT_TRUE(form->TrackBtn2->isChecked());
    EXPECT_FALSE(form->QueryBtn->isChecked());
    EXPECT_FALSE(form->QueryBtn2->isChecked());
    EXPECT_FALSE(form->CM93Inspector->isVisible());
    EXPECT_TRUE(query->isVisible());
    query->hide();

    // The NAVTEX window rectifies the NAVTEX caution when it shows; hidden alone (a right press
    // on the pressed button) it raises it again; releasing the button with the window hidden
    // ends it.
    ASSERT_NE(alerts::TheAlarmManager, nullptr);
    constexpr tagALARM_TYPES kNavtex = tagALARM_TYPES::AT_REFER_TO_NAVTEX;
    // Looks for an active alert of this type, since an alert may still be in the list after it has
    // been rectified.
    const auto navtexRaised = [] {
        for (const alerts::TAlarm& a : alerts::TheAlarmManager->Alerts())
            if (a.Type == kNavtex && a.Active) return true;
        return false;
    };
    // The alert is raised by hand in place of a received message. From there it goes through four
    // states: raised, rectified when the window opens, raised again when the window is hidden
    // alone, and ended when the button is released.
    alerts::TheAlarmManager->RaiseAlert(SingleKey(kNavtex), kNavtex, {});
    ASSERT_TRUE(navtexRaised());
    form->NavtexBtn->click();
    EXPECT_TRUE(form->NavtexWindowWanted);
    EXPECT_FALSE(navtexRaised());
    QTest::mousePress(form->NavtexBtn, Qt::RightButton);
    EXPECT_TRUE(navtexRaised());
    form->NavtexBtn2->click();
    EXPECT_FALSE(form->NavtexWindowWanted);
    EXPECT_FALSE(navtexRaised());
}


using HideBoxesStartupTest = ChartHandlingStartupTest;

// Ticking the box hides the side panel unless alarm relay or route monitoring is on; either is
// enough to keep it. The other panel takes its place, so exactly one of the two is shown in every
// row.
TEST_F(HideBoxesStartupTest, TheSidePanelStaysWhileAlarmRelayOrRouteMonitoringNeedIt)
{
    const struct {
        bool alarmRelay, monitoring, sidePanelShown;
    } rows[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const auto& r : rows) {
        core::AlarmRelayOn = r.alarmRelay;
        core::RouteMonitoringActive = r.monitoring;
        // The box is cleared first because Qt reports a toggle only when the state changes.
        // Without it the second and third rows would tick a ticked box, and their new flags would
        // have no effect.
        form->ckHideX->setChecked(false);
        form->ckHideX->setChecked(true);
        EXPECT_EQ(!form->MainPanel->isHidden(), r.sidePanelShown) << r.alarmRelay << r.monitoring;
        EXPECT_EQ(!form->SlavePanel->isHidden(), !r.sidePanelShown) << r.alarmRelay << r.monitoring;
    }
    // Both flags are global and would keep the side panel up in later tests.
    core::AlarmRelayOn = false;
    core::RouteMonitoringActive = false;
}

TEST_F(HideBoxesStartupTest, HidingTheToolBarShowsTheFloatingStdButtonWhereStdBtnWas)
{
    form->ckHide->setChecked(true);
    EXPECT_FALSE(form->pnStdBtnX->isHidden());
    // A hidden widget keeps its position, so the place of the button can still be read after its
    // tool bar has gone. The map panel moves up to the top at the same time.
    EXPECT_EQ(form->pnStdBtnX->pos(), form->StdBtn->pos() + QPoint(2, 2));
    EXPECT_EQ(form->MapPanel->y(), 0);
    form->StdBtnX->click();  // the floating button applies the standard display
    EXPECT_TRUE(form->rbStd->isChecked());
    form->ckHide->setChecked(false);
    EXPECT_TRUE(form->pnStdBtnX->isHidden());
}

TEST_F(ChartHandlingStartupTest, ChartPageAndScrollPanelLook)
{
    form->ToolBtn->click();
    form->ToolDlg->setCurrentWidget(form->TabChart);
    // The scroll panel is put over the map's corner and raised above its siblings, so that one
    // picture shows it together with the chart page.
    form->pnScroll->move(form->MapPanel->x() + 20, form->MapPanel->y() + 20);
    form->pnScroll->show();
    form->pnScroll->raise();
    // Pending layout and paint events are handled before the window is grabbed; otherwise the
    // picture could show an earlier state.
    QCoreApplication::processEvents();
    // The picture goes below the folder named by the environment variable, or below the current
    // folder when the variable is not set.
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(form->grab().save(QString::fromStdString((folder / "chart-page-and-scroll-panel.png").string())));
    // The chart page's own controls sit below the chart settings panel, inside the page.
    for (QWidget* w : std::initializer_list<QWidget*>{form->rbBase, form->rbFull3, form->btnInt1, form->udXfact}) {
        EXPECT_TRUE(form->TabChart->rect().contains(w->geometry())) << w->objectName().toStdString();
        // Visibility is asked relative to the page, so the answer depends on the control and what
        // lies between it and the page, not on the windows around them.
        EXPECT_TRUE(w->isVisibleTo(form->TabChart)) << w->objectName().toStdString();
    }
}

// The radar sliders of the chart page start on the stored echo look, which stays as stored; a
// transparency outside "4".."10" starts at "10".
class RadarSlidersStartupTest : public test::StartedWindowTest {};

TEST_F(RadarSlidersStartupTest, TheRadarSlidersStartOnTheStoredEchoLook)
{
    struct Case {
        int16_t transparency;
        uint8_t multiColour, highColours;
        int transPosition, colourPosition;
        int16_t storedAfter;
    };
    // The start position is the stored value less 4, whatever the colour: 7 gives 3 and 5 gives 1.
    // The 3 in the last row lies below the range and is replaced by 10, which gives position 6.
    const Case cases[] = {
        {7, 0, 1, 3, loop::kEchoHi, 7},
        {5, 1, 0, 1, loop::kEchoRd, 5},
        {3, 0, 0, 6, loop::kEchoLo, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transparency);
        // The block is filled with the defaults before the three radar fields are set, so the rest
        // of the saved file holds usable settings.
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        block.radar_transp = c.transparency;
        block.radar_multicol = c.multiColour;
        block.radar_hicol = c.highColours;
        // The file must be written before the window starts, because that is when the settings are
        // read. A new window is made for every case and is gone before the next file is saved.
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        TForm1 form;
        StartShown(form, false);
        EXPECT_EQ(form.slRadarTrans->value(), c.transPosition);
        EXPECT_EQ(form.slRadarHiLi->value(), c.colourPosition);
        // Starting must not store through the slider handlers. They add 6 to the position when the
        // colour is not "Hi", so the 5 of the second row would come back as 1 + 6 = 7.
        EXPECT_EQ(core::SettingsBlock.radar_transp, c.storedAfter);
        EXPECT_EQ(core::SettingsBlock.radar_hicol, c.highColours);
    }
}

}  // namespace
}  // namespace korvan::mainwindow
