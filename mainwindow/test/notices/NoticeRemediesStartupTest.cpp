// The on-screen indications' remedies, the highlight indications and the danger highlight
// dialog through the program's start-up on the NOAA cell: the dialog made hidden and opened by
// the Safety page's button, its choices reaching the settings, the indications and the main
// chart view, and a click on an indication in the chart box carrying out its remedy.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "alerts/windows/TAlarmDlg.h"
#include "chartmanager/Chartlegend.h"
#include "chartmanager/Dlgdnghighlight.h"
#include "chartmanager/HighlightStatus.h"
#include "chartmanager/Noticemanager.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/Panel.h"
#include "mainwindow/links/chartmanager/ForHighlightStatus.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/SchemePictures.h"

namespace korvan::mainwindow {
namespace {

using chartmanager::GlobalNoticeManager;
using chartmanager::NoticeStates;

// The full option mask with one bit cleared is what unticking a single box leaves when every
// option was on before. The tests compare whole values against these, so a click that changed some
// other option as well would fail too.
constexpr int32_t kAllButHazards = chartmanager::kHighlightOptionsMask & ~chartmanager::kHighlightHazards;
constexpr int32_t kAllButContour = chartmanager::kHighlightOptionsMask & ~chartmanager::kHighlightSafetyContour;

// The helpers work on `form`, which they use without a check, so each test first calls
// StartOnTheNoaaCell and skips when that returns false. A test then either clicks real controls or
// writes the program-wide state by hand, and looks at the indications, the dialog or the main
// chart view for the effect.
class NoticeRemediesStartupTest : public test::NoaaChartStartupTest {
protected:
    // The highlight flags, the settings and NoticeStates are program-wide and outlive the form, so
    // values changed by one test would still stand when the next one starts in the same process.
    // Being in the destructor, the reset also runs after a failed ASSERT or a skip.
    ~NoticeRemediesStartupTest() override
    {
        chartmanager::AgndHighlightFlags = chartmanager::RouteHighlightFlags = chartmanager::kHighlightAll;
        core::IniGlobals.route_highlight_always = true;
        NoticeStates = {};
    }

    chartmanager::TDngHighlightDlg* Dialog() const
    {
        // The dialog is looked up among the application's top-level windows. That list includes
        // hidden windows, so the dialog is found before it has ever been opened.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dlg = dynamic_cast<chartmanager::TDngHighlightDlg*>(w)) return dlg;
        return nullptr;
    }
    QToolButton* Button(const char* name) const { return form->findChild<QToolButton*>(name); }

    // The box of a shown indication after the chart image was painted with the indications.
    QRect BoxOf(int32_t id) const
    {
        form->RepaintChart();
        for (const auto& n : GlobalNoticeManager.notices)
            if (n.id == id && n.shown) return n.box;
        // A null rectangle means the indication is unknown or not shown. Callers assert on that
        // before clicking, because the centre of a null rectangle is still a point in the chart
        // box and the click would simply land somewhere else.
        return {};
    }
    // A left click in the chart box.
    void ClickChartAt(QPoint at) const
    {
        // `at` is in the chart box's own coordinates, the same ones the notice boxes are used in.
        // sendEvent delivers at once, so the remedy's effects can be checked as soon as this
        // returns, without running the event loop. The press reports the left button as held and
        // the release reports none, as Qt does for a real click.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), form->MapBox->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->MapBox, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), form->MapBox->mapToGlobal(QPointF(at)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->MapBox, &release);
    }
    static void Grab(QWidget& window, const char* name) { test::KeepGrab(window, name); }
    static void SetScheme(int scheme) { test::SetWindowScheme(scheme); }
};

// The steps build on one another: the hazards option cleared on one tab stays cleared while the
// other tab is tried, and the button that opened the dialog closes it at the end.
TEST_F(NoticeRemediesStartupTest, TheDialogsChoicesReachTheSettingsTheIndicationsAndTheMainChartView)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartmanager::TDngHighlightDlg* dlg = Dialog();
    QToolButton* button = Button("btnDangerHighlight");
    ASSERT_NE(dlg, nullptr) << "made at start-up";
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(NoticeStates.HighlightsOff) << "all highlights on after the start";
    EXPECT_FALSE(NoticeStates.RouteHighlightsOff);

    button->click();
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_TRUE(button->isChecked());

    // Anti grounding: without the navigational hazards.
    dlg->tabMain->setCurrentIndex(1);
    dlg->ckNavHaz->click();
    EXPECT_EQ(chartmanager::AgndHighlightFlags, kAllButHazards);
    EXPECT_EQ(core::IniGlobals.agnd_highlight, kAllButHazards) << "kept with the settings";
    EXPECT_TRUE(NoticeStates.HighlightsOff);
    EXPECT_EQ(NoticeStates.HighlightsHint, "Navigational hazards higlights are Off.\nClick to select highlighting");

    // Route check: without the safety contour; the chart follows with the delayed apply.
    dlg->tabMain->setCurrentIndex(0);
    dlg->ckSfCnt->click();
    // The hazards bit is still set in this value although it was cleared for anti grounding a
    // moment ago, so the two tabs must keep separate sets of flags.
    EXPECT_EQ(chartmanager::RouteHighlightFlags, kAllButContour);
    EXPECT_EQ(core::IniGlobals.route_highlight, kAllButContour);
    EXPECT_TRUE(NoticeStates.RouteHighlightsOff) << "both routes highlighted and no route monitored";
    // An active countdown proves that the click scheduled the apply. It is then stopped and the
    // apply called directly, so the test neither waits for it nor gets a second apply later on.
    ASSERT_TRUE(form->SettingsApplyCountdown->isActive());
    form->SettingsApplyCountdown->stop();
    form->ApplyDisplaySettings();
    EXPECT_EQ(form->MainView->routeHighlightFlags(), kAllButContour);

    // The tool window is opened on its Safety page only for the pictures. The clicks on the button
    // do not depend on it, since click() needs an enabled button but not a visible one.
    form->ToolBtn->click();
    form->ToolDlg->setCurrentWidget(form->TabSafety);
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        SetScheme(scheme);
        const std::string look = scheme == core::kSchemeNight ? "night" : "day";
        Grab(*dlg, ("DngHighlightStarted-" + look + ".png").c_str());
        Grab(*form->ToolDlg, ("SafetyPageHighlightButton-" + look + ".png").c_str());
    }
    SetScheme(core::kSchemeDay);

    // The five-second timer keeps the floating dialog inside the chart area.
    dlg->move(-400, dlg->y());
    form->iTimers1Timer5(nullptr);
    // The dialog is a top-level window, so its x() is a screen coordinate, and the panel's left
    // edge has to be mapped to the screen before the two can be compared.
    EXPECT_GE(dlg->x(), form->MapPanel->mapToGlobal(QPoint(0, 0)).x());

    button->click();
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(NoticeRemediesStartupTest, AClickOnAHighlightIndicationOpensTheDialogOnItsTab)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartmanager::TDngHighlightDlg* dlg = Dialog();
    ASSERT_NE(dlg, nullptr);
    // The dialog is shown and hidden directly here, not through its button, so the button's state
    // has to follow the dialog itself.
    dlg->show();
    dlg->tabMain->setCurrentIndex(1);
    dlg->ckNavHaz->click();
    dlg->tabMain->setCurrentIndex(0);
    dlg->ckSfCnt->click();
    dlg->hide();
    EXPECT_FALSE(Button("btnDangerHighlight")->isChecked()) << "hiding the dialog releases its button";

    struct Case {
        int32_t id;
        int tab;
    };
    for (const Case c : {Case{chartmanager::kNoticeHighlightsOff, 1}, Case{chartmanager::kNoticeRouteHighlightsOff, 0}}) {
        // The dialog is first put on the opposite tab: 1 - 1 = 0 for the anti-grounding case and 1
        // - 0 = 1 for the route case. Without this the tab could already be the expected one and
        // the check would pass even if the click never changed it.
        dlg->tabMain->setCurrentIndex(1 - c.tab);
        const QRect box = BoxOf(c.id);
        ASSERT_FALSE(box.isNull()) << "indication " << c.id << " raised";
        ClickChartAt(box.center());
        EXPECT_TRUE(dlg->isVisible()) << "indication " << c.id;
        EXPECT_EQ(dlg->tabMain->currentIndex(), c.tab) << "indication " << c.id;
        EXPECT_TRUE(Button("btnDangerHighlight")->isChecked());
        // Hidden again so that the next case's visibility check depends on its own click.
        dlg->hide();
    }
}

TEST_F(NoticeRemediesStartupTest, AClickOnBetterEncSetsItsScale)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    // The condition is written by hand, so no chart of that scale has to be in the data. The click
    // has to take the figure from BetterEncScale.
    NoticeStates.BetterEnc = true;
    NoticeStates.BetterEncScale = 8000;
    const QRect better = BoxOf(chartmanager::kNoticeBetterEnc);
    ASSERT_FALSE(better.isNull());
    ClickChartAt(better.center());
    EXPECT_NEAR(form->MapBoxView->GetScale(), 8000, 1);
}

TEST_F(NoticeRemediesStartupTest, ClicksOnThePresentationAndVectorIndicationsSwitchTheirControls)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    // Paper-chart symbols and relative target vectors, as the operator chose them.
    form->btnInt1->click();
    ASSERT_EQ(core::SettingsBlock.pres_mode, core::kPresInt1);
    // A click toggles the box, so it is made only when the box is off; an unconditional one could
    // switch relative vectors off instead.
    if (!form->ckAisRelCrs->isChecked()) form->ckAisRelCrs->click();
    ASSERT_TRUE(core::IniGlobals.targets_show_relcrs);

    using chartmanager::SrnNoticeStates;
    // Each row names the condition to raise through a member pointer and carries a check that is
    // called only after the click, so it reads the state the remedy left.
    struct Case {
        int32_t id;
        bool SrnNoticeStates::*condition;
        std::function<bool()> remedied;
    };
    const Case cases[] = {
        {chartmanager::kNoticeNonEcdis, &SrnNoticeStates::NonEcdisPresentation,
         [] { return core::SettingsBlock.pres_mode != core::kPresInt1; }},
        {chartmanager::kNoticeRelativeVectors, &SrnNoticeStates::RelativeVectors,
         [this] { return !form->ckAisRelCrs->isChecked() && !core::IniGlobals.targets_show_relcrs; }},
    };
    for (const Case& c : cases) {
        // Everything is cleared before one condition is raised, so a condition left from the
        // previous case cannot put up an indication of its own.
        NoticeStates = {};
        NoticeStates.*c.condition = true;
        const QRect box = BoxOf(c.id);
        ASSERT_FALSE(box.isNull()) << "indication " << c.id;
        ClickChartAt(box.center());
        EXPECT_TRUE(c.remedied()) << "indication " << c.id;
    }
    EXPECT_TRUE(form->btnS52->isChecked());
}

TEST_F(NoticeRemediesStartupTest, WithAllRouteHighlightsOffAClickTurnsTheLanesOnAndOpensTheRouteTab)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    ASSERT_TRUE(form->WpDlg);
    // No highlight option is cleared in this test. The indication comes from the lanes being off
    // while routes are not always highlighted, which is why its hint offers to turn the lanes on.
    core::IniGlobals.route_highlight_always = false;
    form->WpDlg->ckShowLanes->click();  // the route editor's "Lane" box off
    ASSERT_FALSE(form->WpDlg->ckShowLanes->isChecked());
    EXPECT_TRUE(NoticeStates.RouteHighlightsOff) << "the box's click refreshes the indications";
    EXPECT_EQ(NoticeStates.RouteHighlightsHint,
              "All route highlights are Off. Click to turn on route lanes and select highlighting");

    const QRect box = BoxOf(chartmanager::kNoticeRouteHighlightsOff);
    ASSERT_FALSE(box.isNull());
    ClickChartAt(box.center());
    EXPECT_TRUE(form->WpDlg->ckShowLanes->isChecked());
    // The test does not refresh the indications itself; the click's remedy has to do it along with
    // ticking the box and opening the dialog.
    EXPECT_FALSE(NoticeStates.RouteHighlightsOff) << "the lanes are on again";
    chartmanager::TDngHighlightDlg* dlg = Dialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->tabMain->currentIndex(), 0);
    dlg->hide();
}

TEST_F(NoticeRemediesStartupTest, AMonitoredRouteTakesTheRouteWordOffTheChartUnlessTheAlertsWindowShowsARoute)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    // Writing the flags directly bypasses the dialog, so the indications have to be refreshed by
    // an explicit call.
    chartmanager::RouteHighlightFlags = kAllButContour;
    UpdateHighlightStatus(*form);
    EXPECT_TRUE(NoticeStates.RouteHighlightsOff);

    ASSERT_NE(form->WpPanel, nullptr);
    // The visible panel is what stands for a monitored route here. RouteHighlightFlags keeps its
    // value throughout; only what is passed on to the chart view drops to 0.
    form->WpPanel->show();
    UpdateHighlightStatus(*form);
    EXPECT_FALSE(NoticeStates.RouteHighlightsOff) << "a monitored route and no results listed";
    form->ApplyDisplaySettings();
    EXPECT_EQ(form->MainView->routeHighlightFlags(), 0);

    // The alerts window showing a route's check brings the word back.
    ASSERT_NE(form->AlarmDlg, nullptr);
    // Mode 1 is a route's check and mode 0 is anti grounding. It is set before show() so that
    // anything done on showing already sees the right mode.
    form->AlarmDlg->mode = 1;
    form->AlarmDlg->show();
    form->ApplyDisplaySettings();
    EXPECT_EQ(form->MainView->routeHighlightFlags(), kAllButContour);
    form->AlarmDlg->hide();
    form->WpPanel->hide();
}

TEST_F(NoticeRemediesStartupTest, ShowingTheAntiGroundingWindowHidesTheLegendAndForgetsTheChartQuery)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    QToolButton* legendButton = Button("btnLegend");
    ASSERT_NE(legendButton, nullptr);
    // Opened through its button, so that the button is down together with the legend and its
    // release can be checked below.
    legendButton->click();
    auto* legend = form->findChild<chartmanager::TLegend*>("Legend");
    ASSERT_NE(legend, nullptr);
    ASSERT_TRUE(legend->isVisible());
    // Any position other than 0, 0 serves as a remembered chart query; the zeros expected below
    // then prove that it was cleared.
    form->PickPosition = {457000000, -910000000};
    ASSERT_NE(form->AlarmDlg, nullptr);
    form->AlarmDlg->mode = 0;
    form->AlarmDlg->show();
    EXPECT_FALSE(legend->isVisible());
    EXPECT_FALSE(legendButton->isChecked());
    EXPECT_EQ(form->PickPosition.lat, 0);
    EXPECT_EQ(form->PickPosition.lon, 0);
    form->AlarmDlg->hide();
}

}  // namespace
}  // namespace korvan::mainwindow
