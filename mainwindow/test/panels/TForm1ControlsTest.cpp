/*
 * Builds the main window on a chosen screen and checks its controls: their names, parents and
 * starting values, the pairing of the two tool bars' buttons, and the sizes and visibility that
 * AdaptToScreenSize gives them. The layout tests depend on an order: the screen comes first, then
 * the window, then ToolButtonCount, then AdaptToScreenSize, which shares out the bar by that
 * count. Settings such as core::SettingsBlock, loop::MainLoop and the alarm relay flags are
 * globals shared with the window, so tests set them before the step that reads them. Expected
 * pixel values are worked out from the screen size rather than copied from a picture.
 */
#include "chartmanager/keys/MainKeyCommands.h"
#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include "core/settings/IniGlobals.h"
#include "core/startup/StartupState.h"
#include "mainwindow/test/MainWindowFixture.h"
#include "mainwindow/form/ToolBarItems.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/vcl/Panel.h"
#include "mainwindow/loop/MainLoopState.h"

namespace korvan::mainwindow {
namespace {

class TForm1ControlsTest : public test::MainWindowTest {
protected:

    // The window as the start-up leaves it: 30 buttons share the bar.
    std::unique_ptr<TForm1> Adapted(int w, int h, bool vertical)
    {
        // The screen has to be set before the window exists, and the count before
        // AdaptToScreenSize, because the button size is the usable length divided by the count.
        // With the count still at another value, the widths expected below would not come out.
        Screen(w, h, vertical);
        auto form = std::make_unique<TForm1>();
        form->ToolButtonCount = 30;
        form->AdaptToScreenSize();
        return form;
    }
};

TEST_F(TForm1ControlsTest, EveryGroupControlExistsByName)
{
    TForm1 form;
    const char* names[] = {
        "ToolBar1", "ToolBar2", "tbSeparator", "pnLogo", "RouteBar", "SymbBar", "SymbSelection", "LineBar",
        "MapPanel", "MapBox", "MiniPanel", "MiniBox", "ToolBtnX", "edMiniSpeed", "udMiniSpeed", "CheckPanel",
        "ServPanel", "ServBox", "Notice", "imgNotice", "pnStdBtnX", "StdBtnX", "pnScroll", "pnRadar",
        "pnRadarMsg", "pnBrill", "sBrillVal", "btnBrillCal", "ServiceModePanel", "MainPanel", "ToolDlg",
        "TabSetup", "TabChart", "TabBoat", "TabData", "TabLog", "TabSafety", "TabAis", "SlavePanel", "ckHide",
        "ckHide2", "ckHideX", "Daylight", "Daylight2", "DispMode", "DispMode2", "ZoomPanel", "ZoomPanel2"};
    // The lookup goes by object name, not by member, so a control that exists but was never given
    // its name fails here too. The name is printed to tell which one.
    for (const char* name : names) EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;

    int buttons = 0;
    for (const auto& item : form::MainToolItems()) {
        // Entries without a first button are passed over and not counted, so the total checked
        // after the loop covers real button pairs alone.
        if (item.first == nullptr) continue;
        ++buttons;
        // The table holds pointers to members, so one table serves whichever window it is applied
        // to.
        QToolButton* first = form.*item.first;
        QToolButton* twin = form.*item.twin;
        // ASSERT rather than EXPECT: the lines below dereference both pointers, so a null has to
        // end the test here.
        ASSERT_NE(first, nullptr) << item.name;
        ASSERT_NE(twin, nullptr) << item.name;
        EXPECT_EQ(first->objectName(), item.name);
        EXPECT_EQ(twin->objectName(), QString(item.name) + "2");
        EXPECT_EQ(first->parentWidget(), form.ToolBar1);
        EXPECT_EQ(twin->parentWidget(), form.ToolBar2);
    }
    // The same 30 that Adapted sets as ToolButtonCount. If a button is added to the table, this
    // number and the widths worked out from 30 have to change together.
    EXPECT_EQ(buttons, 30);
    EXPECT_EQ(form.btnSWRouting->parentWidget(), form.RouteBar) << "the weather routing button is the route bar's";
    EXPECT_EQ(form.ZoomPanel->Caption(), "1:30000");
    EXPECT_FALSE(form.Wbtn->isEnabled()) << "no band before the chart manager offers it";
    EXPECT_EQ(form.Wbtn->text(), "Global");
    EXPECT_EQ(form.Gbtn->text(), "Plan");
    EXPECT_EQ(form.CheckPanel->Caption(), "Checking route !");
    EXPECT_EQ(form.ServiceModePanel->Caption(), "Servicemode");
    EXPECT_EQ(form.ToolDlg->count(), 7);
    EXPECT_EQ(form.sBrillVal->minimum(), 0);
    EXPECT_EQ(form.sBrillVal->maximum(), 10);
    EXPECT_EQ(form.Daylight->count(), 3);
    EXPECT_EQ(form.DispMode->count(), 5);
    // The orientation and colour boxes of the top bar show their longest choice whole ("Course up").
    for (QComboBox* box : {form.Daylight, form.DispMode})
        EXPECT_GE(box->parentWidget()->width() - 2, box->sizeHint().width()) << box->objectName().toStdString();
    EXPECT_TRUE(form.ckHide->isHidden());
    EXPECT_TRUE(form.ckHide2->isHidden());
    EXPECT_EQ(form.ckHideX->text(), "Hide");
}

TEST_F(TForm1ControlsTest, ConstructionStartsWithAllTimersOff)
{
    TForm1 form;
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(form.iTimers1->Enabled(n)) << n;
    EXPECT_EQ(form.size(), QSize(TForm1::kClientWidth, TForm1::kClientHeight));  // no splash window
    ASSERT_NE(form.Keys(), nullptr);
    // LongPressTime is held in days, so 2 seconds are stored as 2 / 86400. Multiplying back may
    // leave a rounding error, hence the comparison as float.
    EXPECT_FLOAT_EQ(static_cast<float>(form.Keys()->LongPressTime * 86400.0), 2.0f);
    EXPECT_FALSE(form.ToolBtnXWanted);
    EXPECT_EQ(core::SettingsBlock.mmsi, core::kUnconfiguredMmsi);  // nothing saved before the settings load
}

TEST_F(TForm1ControlsTest, TwinButtonsFollowEachOther)
{
    TForm1 form;
    // Cleared first, so that finding it true later proves that the click asked for the repaint.
    loop::MainLoop.shared.OverlayRepaintWanted = false;
    form.AisBtn2->click();
    EXPECT_TRUE(form.AisBtn->isChecked());
    EXPECT_EQ(core::SettingsBlock.ais_btn_down, 1);  // the AIS display follows
    EXPECT_TRUE(loop::MainLoop.shared.OverlayRepaintWanted);
    // The first click went to the twin, yet this one switches the pair off. That works only if
    // AisBtn really took over the checked state, since otherwise it would switch on.
    form.AisBtn->click();
    EXPECT_FALSE(form.AisBtn2->isChecked());
    EXPECT_EQ(core::SettingsBlock.ais_btn_down, 0);

    // The scale bands are exclusive on both bars (offered here as a chart manager with charts
    // at every band would offer them).
    for (QToolButton* band : {form.Cbtn, form.Cbtn2, form.Ebtn, form.Ebtn2}) band->setEnabled(true);
    // Qt ignores click() on a disabled button, so without the enabling above nothing would change.
    // The two clicks go to different bars on purpose: the second must release the band on its own
    // bar and on the other one.
    form.Cbtn->click();
    form.Ebtn2->click();
    EXPECT_TRUE(form.Ebtn->isChecked());
    EXPECT_FALSE(form.Cbtn->isChecked());
    EXPECT_FALSE(form.Cbtn2->isChecked());
}

TEST_F(TForm1ControlsTest, AdaptToScreenSizeHidesButtonsByScreenSize)
{
    struct Case {
        int w, h;
        bool worldHidden, optionalHidden, optional2Hidden, hideBoxShown;
    } cases[] = {
        {1280, 1024, true, false, false, false},  // exactly 1280: only World goes
        {1279, 1024, false, true, false, false},  // narrower: the seven optional buttons go
        {1600, 1023, false, false, true, false},  // lower: they go from the vertical bar
        {1280, 600, true, false, true, false},    // 600 high: the tool bar stays hidden
        {1920, 1200, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Each case gets a new window, so buttons hidden for one size cannot carry over into the
        // next.
        auto form = Adapted(c.w, c.h, false);
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_EQ(form->Abtn->isHidden(), c.worldHidden) << at;
        for (QToolButton* b : {form->UserBtn, form->RadarBtn, form->ConningBtn, form->WeatherBtn, form->Arpa2Btn,
                               form->EventMarkBtn, form->NavtexBtn})
            EXPECT_EQ(b->isHidden(), c.optionalHidden) << at << " " << b->objectName().toStdString();
        for (QToolButton* b : {form->UserBtn2, form->RadarBtn2, form->ConningBtn2, form->WeatherBtn2,
                               form->Arpa2Btn2, form->EventMarkBtn2, form->NavtexBtn2})
            EXPECT_EQ(b->isHidden(), c.optional2Hidden) << at << " " << b->objectName().toStdString();
        // The Hide box is ticked from a height of 600 downwards. Of the cases here only 1280x600
        // reaches that limit.
        EXPECT_EQ(form->ckHide->isChecked(), c.h <= 600) << at;
        EXPECT_TRUE(form->ckHide->isHidden()) << at;
        EXPECT_TRUE(form->ToolBtnX->isHidden());
    }
}

TEST_F(TForm1ControlsTest, WorldStaysWhenAnOptionalButtonIsAlreadyHidden)
{
    TForm1 form;
    form.ToolButtonCount = 30;
    // Hidden before AdaptToScreenSize runs, which is why Adapted is not used. On the same 1280
    // wide screen with nothing hidden beforehand, World is the button that goes.
    form.NavtexBtn->hide();
    form.AdaptToScreenSize();
    EXPECT_FALSE(form.Abtn->isHidden());
}

TEST_F(TForm1ControlsTest, HorizontalBarSharesTheScreenWidthAmongItsButtons)
{
    auto form = Adapted(1280, 1024, false);
    // Whole-number division: 1078 / 30 gives 35, and the remaining 28 pixels are not spread over
    // the buttons.
    const int buttonWidth = (1280 - 202) / 30;
    EXPECT_EQ(form->ToolBar1->ButtonWidth(), buttonWidth);
    // The separator takes up what the division left over: 1280 - 35 * 30 - 201 = 29 pixels.
    EXPECT_EQ(form->tbSeparator->width(), 1280 - buttonWidth * 30 - 201);
    EXPECT_EQ(form->ExitBtn->width(), buttonWidth);
    // A checked Hide box gives the chart the whole height and puts the Std button over it.
    form->ckHide->setChecked(true);
    EXPECT_EQ(form->MapPanel->y(), 0);
    EXPECT_EQ(form->MapPanel->height(), 1024);
    EXPECT_FALSE(form->pnStdBtnX->isHidden());
    EXPECT_EQ(form->pnStdBtnX->pos(), form->StdBtn->pos() + QPoint(2, 2));
    form->ckHide->setChecked(false);
    // Unticking has to undo both effects: the chart starts below the bar again and the floating
    // Std button goes.
    EXPECT_EQ(form->MapPanel->y(), form->ToolBar1->height());
    EXPECT_TRUE(form->pnStdBtnX->isHidden());
}

// The logo closes the vertical bar's foot from 1200 pixels of screen height.
struct LogoCase {
    int h;
    bool logo;
};
constexpr LogoCase kLogoCases[] = {{1199, false}, {1200, true}};

TEST_F(TForm1ControlsTest, VerticalBarPutsTheLogoAtItsFootOnHighScreens)
{
    for (const LogoCase& c : kLogoCases) {
        auto form = Adapted(1920, c.h, true);
        EXPECT_EQ(form->ToolBar2->height(), c.h);
        EXPECT_EQ(form->pnLogo->isHidden(), !c.logo) << c.h;
        // Where the logo is shown, its height and a gap of 2 pixels come off before the division,
        // which keeps the buttons clear of it.
        const int usable = c.logo ? c.h - form->pnLogo->height() - 2 : c.h;
        // The divisor is 34.5 although 30 buttons share the bar, so some height stays free for
        // other things. At 1199 without the logo, 1199 / 34.5 = 34.75, cut to 34.
        EXPECT_EQ(form->ToolBar2->ButtonHeight(), static_cast<int>(usable / 34.5)) << c.h;
        if (c.logo) {
            EXPECT_EQ(form->pnLogo->pos(), QPoint(2, c.h - form->pnLogo->height() - 2));
        }
    }
}

TEST_F(TForm1ControlsTest, ThePoppedUpSideBarBringsTheLogoOnHighScreensAndTakesItAway)
{
    for (const LogoCase& c : kLogoCases) {
        auto form = Adapted(1920, c.h, true);
        form->ckHide2->setChecked(true);
        // Five pixels to the right of the bar counts as having left it, and with the Hide box
        // ticked the bar then disappears. Moving to x = 10 below brings it back.
        form->PanelsFollowPointer({form->ToolBar2->width() + 5, 300});
        // The logo checks mean something only once the bar is in the expected state, so a failure
        // here ends the test.
        ASSERT_TRUE(form->ToolBar2->isHidden()) << c.h;
        EXPECT_TRUE(form->pnLogo->isHidden()) << "no logo left on the chart without its bar: " << c.h;
        form->PanelsFollowPointer({10, 300});
        ASSERT_FALSE(form->ToolBar2->isHidden()) << c.h;
        EXPECT_EQ(form->pnLogo->isHidden(), !c.logo) << c.h;
    }
}

TEST_F(TForm1ControlsTest, AdaptWithoutAButtonCountDoesNotDivideByZero)
{
    TForm1 form;
    form.ToolButtonCount = 0;
    form.AdaptToScreenSize();
    // A count of zero behaves like one button: it gets the whole usable width, 1078 pixels.
    EXPECT_EQ(form.ToolBar1->ButtonWidth(), 1280 - 202);
}

TEST_F(TForm1ControlsTest, SidePanelHidesUnlessAlarmRelayOrRouteMonitoring)
{
    struct Case {
        bool relay, monitoring, mainShown;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const Case& c : cases) {
        // Both flags are set before the box is ticked, because ticking it is what chooses between
        // the two panels. Either flag alone keeps MainPanel; with neither, SlavePanel stands in
        // for it.
        core::AlarmRelayOn = c.relay;
        core::RouteMonitoringActive = c.monitoring;
        TForm1 form;
        form.ckHideX->setChecked(true);
        EXPECT_EQ(form.MainPanel->isHidden(), !c.mainShown);
        EXPECT_EQ(form.SlavePanel->isHidden(), c.mainShown);
        EXPECT_EQ(form.MapPanel->width(), 1280);  // the side panel's width is given to the chart
    }
    // These globals outlive the window, so they go back to false for whatever test runs next.
    core::AlarmRelayOn = core::RouteMonitoringActive = false;
}

}  // namespace
}  // namespace korvan::mainwindow
