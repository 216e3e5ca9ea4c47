// The screen reset of the started main window (the Std button's right press): every secondary
// window that is open closed, the check and curved EBL panels hidden, a route being drawn stored
// as its finish button would and its bar closed; and the standard display refreshing a shown
// viewing groups window.

#include <QCheckBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "chartmanager/Dlgdnghighlight.h"
#include "chartmanager/Dlgviewgroups.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/clicks/CheckRange.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/routes/RouteCheckPanel.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/NoaaChartBox.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/autopilot/TAPForm.h"
#include "navtools/marcalc/TMarCalc.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TDlgFileEdit.h"
#include "objects/windows/TListDlg.h"
#include "objects/windows/TPositionDlg.h"
#include "objects/windows/TQueryDlg.h"
#include "objects/windows/TSarDlg.h"
#include "objects/windows/TSymbDlg.h"
#include "objects/windows/TTrackDlg.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/Panel.h"
#include "replay/window/TReplayDlg.h"
#include "reports/windows/TScreenDlg.h"
#include "sensorinputs/TSetupPort.h"
#include "targets/TAisDbDlg.h"
#include "targets/TAisObjectSelDlg.h"
#include "targets/TArpaDlg.h"
#include "viewinggroups/DisplaySettings.h"
#include "chartmanager/Objinspctor.h"

namespace korvan::mainwindow::test {
namespace {

using chartmanager::clicks::kRouteDrawing;
using chartmanager::clicks::kRouteSelected;

// Owns the started form and the windows that the program keeps beside it. StartUp makes the form,
// Windows lists what the reset must close, and the destructor puts the global routes and the
// display setting back, because these outlive the form and would otherwise reach the next test.
class DisplayResetStartupTest : public StartedWindowTest {
protected:
    ~DisplayResetStartupTest() override
    {
        // The chart view pointer is cleared before the form is deleted, so nothing in the form's
        // destruction can reach a view through it. The null check covers a fixture in which
        // StartUp never made a form.
        if (form) form->MapBoxView = nullptr;
        form.reset();
        core::PrimaryRoute = core::R_typ{};
        core::SecondaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
        viewinggroups::ActiveDisplaySetting = viewinggroups::kSettingUser1;
    }

    void StartUp()
    {
        // Default settings are saved in the test's home folder, and the routes emptied, before the
        // form is made, so that the start does not begin with a route left in the globals.
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        core::PrimaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
        ASSERT_NE(form->ChartClicks, nullptr);
    }

    // The secondary windows by name, each as the program made it.
    std::vector<std::pair<std::string, QWidget*>> Windows() const
    {
        // The pointers come from the form's members, from ProgramWindow and from accessor
        // functions, and are fetched anew at each call. The reset test shows and checks just the
        // windows listed here, so a new secondary window is covered only once it has a row.
        return {{"AIS data", ProgramWindow<targets::TAisDbDlg>()},
                {"anti-grounding alerts", form->AlarmDlg},
                {"alert list", form->AlarmList},
                {"target", targets::ArpaDlg()},
                {"object inspector", form->CM93Inspector.get()},
                {"autopilot panel", ProgramWindow<autopilot::TAPForm>()},
                {"file editor", ProgramWindow<objects::TDlgFileEdit>()},
                {"point list", ProgramWindow<objects::TListDlg>()},
                {"query", ProgramWindow<objects::TQueryDlg>()},
                {"object list", ProgramWindow<objects::TDbObjWindow>()},
                {"calculations", ProgramWindow<navtools::TMarCalc>()},
                {"position", ProgramWindow<objects::TPositionDlg>()},
                {"replay", ProgramWindow<replay::TReplayDlg>()},
                {"search and rescue", ProgramWindow<objects::TSarDlg>()},
                {"port set-up", sensorinputs::SetupPort()},
                {"mariner objects", ProgramWindow<objects::TSymbDlg>()},
                {"past tracks", form->TrackDlg},
                {"route editor", form->WpDlg.get()},
                {"screenshots", ProgramWindow<reports::TScreenDlg>()},
                {"viewing groups", ProgramWindow<chartmanager::TViewGroupsDlg>()},
                {"danger highlights", ProgramWindow<chartmanager::TDngHighlightDlg>()},
                {"AIS object types", ProgramWindow<targets::TAisObjectSelDlg>()}};
    }

    void ClickChart(QPoint at) { QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, at); }

    // The windows the program makes at its start beside the main window's own.
    targets::TArpaDlg targetWindow;
    targets::TAisDbDlg aisData;
    targets::TAisObjectSelDlg aisTypes;
    sensorinputs::TSetupPort portSetup;
    // Held by pointer because StartUp must save the settings first and the destructor must delete
    // the form before the other members go. The windows declared above it are constructed earlier
    // and destroyed later than the form.
    std::unique_ptr<TForm1> form;
    NoaaChartBox chartBox;
};

TEST_F(DisplayResetStartupTest, AResetClosesEveryWindowAndStoresTheRouteBeingDrawn)
{
    StartUp();
    if (!chartBox.Show(*form)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    // A route being drawn.
    QTest::mouseClick(form->RouteBtn, Qt::LeftButton);
    QTest::mouseClick(form->btnDrawRt, Qt::LeftButton);
    ASSERT_EQ(core::PrimaryRoute.state, kRouteDrawing);
    // Each click adds one waypoint, so three clicks give a count of 3. The finish button is not
    // pressed in this test, which leaves the storing to the reset.
    for (QPoint at : {QPoint(400, 300), QPoint(600, 420), QPoint(820, 360)}) ClickChart(at);
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    ASSERT_TRUE(form->ChartClicks->State.EditToolActive);

    // The windows open, the check panel with its two ends, the curved EBL.
    for (const auto& [name, window] : Windows()) {
        ASSERT_NE(window, nullptr) << name;
        window->show();
    }
    // Both ends get a value other than kCheckEndNone, so the checks after the reset can tell that
    // each was cleared.
    form->ChkWp->FromPoint = chartmanager::clicks::kCheckEndOwnShip;
    form->ChkWp->ToPoint = 1;
    form->pnChkWp->show();
    form->ckCEBL->click();
    ASSERT_TRUE(form->ckCEBL->isChecked());
    form->AisBtn->click();

    // Only the press is sent: the checks up to the release prove that the reset acts on it and
    // does not wait for the button to come up.
    QTest::mousePress(form->StdBtn, Qt::RightButton);

    for (const auto& [name, window] : Windows()) EXPECT_FALSE(window->isVisible()) << name;
    // isHidden is true only when the panel itself is hidden, whereas isVisible would also be false
    // under a hidden parent.
    EXPECT_TRUE(form->pnChkWp->isHidden());
    EXPECT_EQ(form->ChkWp->FromPoint, chartmanager::clicks::kCheckEndNone);
    EXPECT_EQ(form->ChkWp->ToPoint, chartmanager::clicks::kCheckEndNone);
    EXPECT_FALSE(form->ckCEBL->isChecked());
    EXPECT_TRUE(form->CEBLPanel->isHidden());
    EXPECT_FALSE(form->AisBtn2->isChecked());
    // The route kept as the finish button keeps it, the bar closed.
    EXPECT_EQ(core::PrimaryRoute.state, kRouteSelected);
    EXPECT_EQ(core::PrimaryRoute.count, 3);
    // A non-zero id shows that the route was stored and did not just leave the drawing state; the
    // count of 3 shows that no waypoint was lost or added.
    EXPECT_NE(core::PrimaryRoute.routeId, 0);
    EXPECT_FALSE(form->ChartClicks->State.EditToolActive);
    EXPECT_FALSE(form->RouteBar->isVisible());
    // The click that follows the press applies the standard display.
    QTest::mouseRelease(form->StdBtn, Qt::RightButton);
    // Qt's buttons send clicked for the left button only, so the right release does not bring the
    // click by itself and it is made here.
    form->StdBtn->click();
    EXPECT_TRUE(form->rbStd->isChecked());
}

TEST_F(DisplayResetStartupTest, TheStandardDisplayShowsItsTreeInAShownViewingGroupsWindow)
{
    StartUp();
    // User 2 is chosen before the window is shown, so that its index starts at kSettingUser2 and
    // the change to kSettingStandard can only come from the Std button.
    form->rbFull2->click();
    ASSERT_NE(ProgramWindow<chartmanager::TViewGroupsDlg>(), nullptr);
    chartmanager::TViewGroupsDlg& groups = *ProgramWindow<chartmanager::TViewGroupsDlg>();
    groups.show();
    ASSERT_EQ(groups.SettingIndex, viewinggroups::kSettingUser2);
    form->StdBtn->click();
    EXPECT_EQ(groups.SettingIndex, viewinggroups::kSettingStandard);
    EXPECT_TRUE(groups.isVisible()) << "a left click leaves the windows open";
}

}  // namespace
}  // namespace korvan::mainwindow::test
