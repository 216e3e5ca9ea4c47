// The conditions of the on-screen indications kept by the program itself, through its start-up
// on the NOAA cell: each state switched as the operator or the equipment switches it brings its
// indication into the chart image, and a click on the indication remedies it.

#include <QCheckBox>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QToolButton>

#include <functional>
#include <string>

#include "chartmanager/DatePeriods.h"
#include "chartmanager/Mapconfig.h"
#include "chartmanager/Noticemanager.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/chartsettings/ChartSettingsPage.h"
#include "mainwindow/sidepanel/LogPage.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/form/PaintBox.h"
#include "chartview/test/ViewFixture.h"
#include "mainwindow/ownship/OwnShipUpdate.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/targets/TargetPainter.h"
#include "sentences/monitor/MonitorCommands.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::mainwindow {
namespace {

using chartmanager::GlobalNoticeManager;
using chartmanager::NoticeStates;

// Index of the entry in TargetTable that the AIS filter test fills by hand.
constexpr int kTargetSlot = 7;
// Goes into the target's Dynamic.StationType, which makes it one of the transmitters that
// targets_show_sart = 0 filters out.
constexpr uint8_t kSartClass = 31;

// The tests switch process-wide globals (IniGlobals, Monitor, TargetTable, NoticeStates) that
// outlive the form, so what a test changes there has to be put back before the next one starts. A
// test that uses further globals needs its own reset, here or at its end.
class NoticeConditionsStartupTest : public test::NoaaChartStartupTest {
protected:
    // The reset sits in the destructor because it then runs however the test ended, also after an
    // ASSERT or a skip that left the body half way.
    ~NoticeConditionsStartupTest() override
    {
        core::IniGlobals.ecs_mode = false;
        core::IniGlobals.targets_show_sart = 1;
        core::IniGlobals.RedNightOption = core::IniGlobals.RedNightActive = false;
        sentences::Monitor.backlightValue = 0;
        sentences::InitTargetTable();
        // Assigning an empty value resets the whole struct, including flags a test set by hand
        // such as HighlightsOff.
        NoticeStates = {};
    }

    // The chart status pass after a change of the main view, then the chart image with the
    // indications; the box of the indication when it is shown.
    std::optional<chartmanager::SrnNotice> Shown(int32_t id) const
    {
        // The order matters: the conditions are brought up to date first, then painted, and the
        // notices are read last, so that the box belongs to the image just made.
        form->ChartViewChanged();
        form->RepaintChart();
        // An entry that is in the list but not shown counts as absent. The result is a copy, so a
        // caller can still use its box and hint after a later pass has changed the list.
        for (const auto& n : GlobalNoticeManager.notices)
            if (n.id == id && n.shown) return n;
        return std::nullopt;
    }
    void ClickChartAt(QPoint at) const
    {
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Qt gives the button that caused the event and, separately, the buttons held after
            // it: left for the press, none for the release.
            QMouseEvent e(type, QPointF(at), form->MapBox->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // Sent, not posted: the handler has finished when this returns, so the caller can
            // check the effect at once, and the event may live on the stack.
            QCoreApplication::sendEvent(form->MapBox, &e);
        }
    }
    // Raised, then remedied by a click on its box.
    void ExpectRaisedAndRemedied(int32_t id, const std::function<void()>& after = {}) const
    {
        const auto notice = Shown(id);
        // An ASSERT in a helper leaves the helper alone; the calling test carries on with its next
        // line after the failure.
        ASSERT_TRUE(notice) << "indication " << id << " raised";
        ClickChartAt(notice->box.center());
        // Runs between the click and the next status pass, for conditions that follow the remedy
        // only after another update has run, as the monitor brightness does.
        if (after) after();
        // Asking again repeats the whole status pass, so the remedy must have changed the state
        // behind the indication and not merely its picture.
        EXPECT_FALSE(Shown(id)) << "indication " << id << " remedied";
    }
    void UpdateOwnShip() const { form->MainLoopWork().ownShip.UpdateOwnShip(); }
};

TEST_F(NoticeConditionsStartupTest, PaperChartSymbolsOverAnEncRaiseNonEcdisPresentationUntilTheClickSwitchesToS52)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    EXPECT_FALSE(Shown(chartmanager::kNoticeNonEcdis)) << "S-52 symbols after the start";
    EXPECT_FALSE(NoticeStates.NonEncData) << "the NOAA cell is an ENC";
    form->btnInt1->click();
    const auto notice = Shown(chartmanager::kNoticeNonEcdis);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->hint, "Click to change to S52 presentation");
    // The pointer over the indication shows its hint on the chart; away from it the hint is off.
    for (const QPoint at : {notice->box.center(), notice->box.bottomRight() + QPoint(40, 40)}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), form->MapBox->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(form->MapBox, &move);
        // True in the first round; the second point lies 40 pixels right of and below the box's
        // corner.
        const bool over = at == notice->box.center();
        if (over) {
            EXPECT_EQ(form->MapBox->toolTip().toStdString(), notice->hint);
        }
        // For Qt, -1 is the default and lets the text's length decide how long the hint stays; 0
        // is the value expected while the hint is off. The text is not checked away from the box.
        EXPECT_EQ(form->MapBox->toolTipDuration(), over ? -1 : 0) << at.x();
    }
    ExpectRaisedAndRemedied(chartmanager::kNoticeNonEcdis);
    EXPECT_EQ(core::SettingsBlock.pres_mode, core::kPresS52);
}

TEST_F(NoticeConditionsStartupTest, OwnShipOutsideTheEncCoverageRaisesNoEnc)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    EXPECT_FALSE(Shown(chartmanager::kNoticeNoEnc)) << "no own position";
    loop::OwnShipUpdate& own = form->MainLoopWork().ownShip;
    own.StartDeadReckoningAt(10.0, -30.0, 0.0f, 0.0f);  // mid-Atlantic, far from the cell
    EXPECT_TRUE(Shown(chartmanager::kNoticeNoEnc));
    const ce::GeoPoint inCell = chartview::test::firstCellCentre(*db);
    // The chart engine keeps positions in its own normalised units, while dead reckoning takes
    // degrees, latitude first.
    own.StartDeadReckoningAt(ce::geo::nrm2deg(inCell.lat), ce::geo::nrm2deg(inCell.lon), 0.0f, 0.0f);
    EXPECT_FALSE(Shown(chartmanager::kNoticeNoEnc)) << "own ship on the NOAA cell";
    own.StopDeadReckoning();
}

TEST_F(NoticeConditionsStartupTest, TheReplaySwitchShowsTheReplayIndicationAloneWhileItIsDown)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    // Found by type and object name in the form's tree; findChild gives null when either does not
    // match.
    LogPage* page = form->findChild<LogPage*>("LogPage");
    ASSERT_NE(page, nullptr);
    // Another indication is raised first, so that there is something for the replay indication to
    // displace.
    form->ckAisRelCrs->click();
    ASSERT_TRUE(Shown(chartmanager::kNoticeRelativeVectors));
    EXPECT_FALSE(Shown(chartmanager::kNoticeReplay));

    page->btnReplay->click();
    const auto replay = Shown(chartmanager::kNoticeReplay);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->text, "REPLAY MODE. Present position and status not monitored !");
    EXPECT_FALSE(Shown(chartmanager::kNoticeRelativeVectors)) << "the replay indication stands alone";
    // The picture is a by-product: when the chart cannot be shown in this scheme it is left out
    // and the test goes on.
    if (ShowChartInScheme(ce::kDayBright) && Shown(chartmanager::kNoticeReplay)) {
        form->PaintOverlay(false);
        test::KeepGrab(*form->MapBox, "ReplayIndication.png");
    }

    page->btnReplay->click();
    EXPECT_FALSE(Shown(chartmanager::kNoticeReplay));
    // Replay hides the other indication without ending its condition, so it returns by itself.
    EXPECT_TRUE(Shown(chartmanager::kNoticeRelativeVectors));
    // Switched back here because the fixture's destructor does not reset relative vectors.
    form->ckAisRelCrs->click();
}

TEST_F(NoticeConditionsStartupTest, RelativeTargetVectorsRaiseTheirIndicationUntilTheClickSetsTrueVectors)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    // A click toggles the box, so the one below turns relative vectors on only from an unchecked
    // start.
    ASSERT_FALSE(form->ckAisRelCrs->isChecked());
    form->ckAisRelCrs->click();
    ExpectRaisedAndRemedied(chartmanager::kNoticeRelativeVectors);
    EXPECT_FALSE(form->ckAisRelCrs->isChecked());
    EXPECT_FALSE(core::IniGlobals.targets_show_relcrs);
}

TEST_F(NoticeConditionsStartupTest, AViewingDateRangeWithoutTodayRaisesNotRealTimeUntilTheClickExtendsIt)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartmanager::TMapConfig& config = chartmanager::ActiveMapConfig();
    const double today = chartmanager::TodayDate();
    config.SetInt(chartmanager::kKeyDateDepIndex, chartmanager::kDateDepCustomRange);
    // The settings page's combo is set along with the configuration so that the two agree on the
    // custom range.
    form->pnCSMain->SetComboIndex(chartmanager::kKeyDateDepIndex, chartmanager::kDateDepCustomRange);
    config.SetDouble(chartmanager::kKeyDateDepStart, today - 10);
    // Start and end are the same day, ten days ago, which gives the hint for a single date; moving
    // the end to five days ago below gives the wording for a range.
    config.SetDouble(chartmanager::kKeyDateDepStop, today - 10);
    const auto notice = Shown(chartmanager::kNoticeNotRealTime);
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->hint.find("Display is based on date "), std::string::npos) << notice->hint;
    EXPECT_NE(notice->hint.find("Click to extend range to current date."), std::string::npos);

    config.SetDouble(chartmanager::kKeyDateDepStop, today - 5);
    EXPECT_NE(Shown(chartmanager::kNoticeNotRealTime)->hint.find("viewing date range from "), std::string::npos);
    ExpectRaisedAndRemedied(chartmanager::kNoticeNotRealTime);
    // The click moves the end alone: from ten to five days ago, the range becomes ten days ago to
    // today.
    EXPECT_EQ(config.GetDouble(chartmanager::kKeyDateDepStart), today - 10);
    EXPECT_EQ(config.GetDouble(chartmanager::kKeyDateDepStop), today);
}

TEST_F(NoticeConditionsStartupTest, TheEcsModeAndTheUpdateReviewAreKeptFromTheirSettings)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    core::IniGlobals.ecs_mode = true;
    const auto ecs = Shown(chartmanager::kNoticeEcs);
    ASSERT_TRUE(ecs);
    EXPECT_EQ(ecs->text, "ECS : NOT TO BE USED FOR NAVIGATION");
    ClickChartAt(ecs->box.center());
    EXPECT_TRUE(Shown(chartmanager::kNoticeEcs)) << "no remedy: the program is what it is";

    chartmanager::ActiveMapConfig().SetInt(chartmanager::kKeyUpdRevIndex, chartmanager::kUpdateReviewCustom);
    // Called for its status pass, which brings the review flags checked next up to date; the
    // result is not needed.
    Shown(chartmanager::kNoticeEcs);
    EXPECT_TRUE(NoticeStates.UpdateReview && NoticeStates.UpdateReviewCustom);
    EXPECT_FALSE(Shown(chartmanager::kNoticeUpdateReview)) << "the review itself raises no indication";
}

TEST_F(NoticeConditionsStartupTest, AMonitorOutOfItsCalibrationRaisesUncalibratedBrightnessUntilTheClickRestoresIt)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    core::SettingsBlock.BackDay = 200;  // the monitor profile's day brightness
    const uint8_t calibrated = TForm1::CalibratedBrilliance(form->Daylight->currentIndex());
    // Fixes the numbers for the cases below: 201 is reported for brighter and 190 for darker.
    ASSERT_EQ(calibrated, 200);
    struct Case {
        int32_t id;
        int reported;
    };
    for (const Case c : {Case{chartmanager::kNoticeBrighter, calibrated + 1}, Case{chartmanager::kNoticeDarker, calibrated - 10}}) {
        // The sum is an int, so the cap at 255 is applied before the cast and a value above it
        // could not wrap round to a dark one.
        sentences::Monitor.backlightValue = uint8_t(std::min(c.reported, 255));  // the monitor's BRT report
        UpdateOwnShip();
        ExpectRaisedAndRemedied(c.id, [this] { UpdateOwnShip(); });
        // The click has put the value back to 200, from which the second case starts.
        EXPECT_EQ(sentences::Monitor.backlightValue, calibrated) << "indication " << c.id;
    }
}

TEST_F(NoticeConditionsStartupTest, TheRedNightPresentationRaisesNonStandardPresentationAtNightUntilTheClickEndsIt)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    core::IniGlobals.RedNightOption = core::IniGlobals.RedNightActive = true;
    EXPECT_FALSE(Shown(chartmanager::kNoticeNonStandardPresentation)) << "by day the chart keeps its colours";
    form->Daylight->setCurrentIndex(TForm1::kSchemeNightItem);
    // Setting the index from code does not emit the combo's activated signal, so the handler is
    // called directly.
    form->DaylightChange(form->Daylight);
    ExpectRaisedAndRemedied(chartmanager::kNoticeNonStandardPresentation);
    EXPECT_FALSE(core::IniGlobals.RedNightActive);
    form->Daylight->setCurrentIndex(0);
    form->DaylightChange(form->Daylight);
}

TEST_F(NoticeConditionsStartupTest, ATargetHiddenByAFilterInTheChartRaisesAisFilteredAndTheClickOpensTheFilters)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    // A search-and-rescue transmitter in the middle of the chart, while those are filtered out.
    sentences::InitTargetTable();
    sentences::Arpa_typ& t = sentences::TargetTable[kTargetSlot];
    t.Number = 970000001;
    t.Kind = overlay::kKindAisMobile;
    t.Status = 'T';
    t.Dynamic.StationType = kSartClass;
    t.Cog = t.Sog = t.Tcpa = t.Cpa = t.Bct = t.Bcr = sentences::kNotAvailable;
    const QPoint centre = form->MapBox->rect().center();
    // Taking the position from the centre pixel puts the target inside the visible chart wherever
    // the view happens to be.
    ASSERT_TRUE(form->MapBoxView->ScreenToGeo(centre, t.Pos));
    core::IniGlobals.targets_show_sart = 0;
    // Clicked only when it is up, since a click on a pressed button would switch the targets off.
    if (!form->AisBtn->isChecked()) form->AisBtn->click();
    form->OwnShipDataReady = true;  // the targets are painted with own ship's data
    // The overlay is painted with the targets before the indication is asked for, so that the
    // filtered one has been met by then.
    form->PaintOverlay(true);

    const auto notice = Shown(chartmanager::kNoticeAisFiltered);
    ASSERT_TRUE(notice);
    ClickChartAt(notice->box.center());
    // This click opens the filter page and leaves the filter as it is, so the indication stays up
    // for the pictures below.
    EXPECT_TRUE(form->ToolBtn->isChecked());
    EXPECT_EQ(form->ToolDlg->currentWidget(), form->TabAis);

    // Day and night pictures of the chart with a few indications up.
    core::IniGlobals.ecs_mode = true;
    NoticeStates.HighlightsOff = true;
    NoticeStates.HighlightsHint = "Navigational hazards higlights are Off.\nClick to select highlighting";
    form->ckAisRelCrs->click();
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        if (!ShowChartInScheme(scheme == core::kSchemeNight ? ce::kNight : ce::kDayBright)) GTEST_SKIP() << "no chart scene";
        // The chart's colour table and the scheme of the windows are switched separately; both
        // must match for the picture.
        test::SetWindowScheme(scheme);
        ASSERT_TRUE(Shown(chartmanager::kNoticeAisFiltered));
        form->PaintOverlay(false);
        test::KeepGrab(*form->MapBox, scheme == core::kSchemeNight ? "ChartIndications-night.png" : "ChartIndications-day.png");
    }
    test::SetWindowScheme(core::kSchemeDay);
}

}  // namespace
}  // namespace korvan::mainwindow
