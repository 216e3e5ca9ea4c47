// The Log page on the started window: the date enables the report buttons whose logs exist, a
// report button shows its file in the text window (and only hides it while it shows), and the
// replay switch clears the live targets, their lost alerts and device messages, suspends the
// alert manager and tells the overlay and the sentence layer that replay runs.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <ctime>
#include <fstream>

#include "alerts/AlarmManager.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/StartupState.h"
#include "core/state/GlobalState.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "outside/chartengine/geo/Units.h"
#include "replay/ReplayFile.h"
#include "reports/EncUsageLog.h"
#include "tests/TestSupport.h"
#include "mainwindow/sidepanel/LogPage.h"
#include "mainwindow/links/objects/ForTextWindow.h"
#include "objects/windows/TDlgFileEdit.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/startup/StartPosition.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Paths.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/targets/ArpaRecord.h"
#include "targets/AisMessageManager.h"

namespace korvan::mainwindow {
namespace {

class LogPageStartupTest : public test::StartedWindowTest {
protected:
    static LogPage& Page(TForm1& form)
    {
        auto* page = form.findChild<LogPage*>("LogPage");
        EXPECT_NE(page, nullptr);
        return *page;
    }
    static void Write(const std::filesystem::path& file, const std::string& text)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(LogPageStartupTest, TheDateEnablesTheReportsWhoseLogsExistAndAReportShowsItsFile)
{
    TForm1 form;
    StartShown(form, true);
    LogPage& page = Page(form);
    const QDate date(2026, 3, 15);
    const std::filesystem::path folder = home().path();
    EXPECT_EQ(DeadReckoningLogOf(folder, date), folder / "Log" / "DR260315.txt");
    EXPECT_EQ(VoyageLogOf(folder, date), folder / "Replay" / "260315.rpl");

    // A dead-reckoning log without a voyage log: only "DR fix".
    Write(DeadReckoningLogOf(folder, date), "12:00 DR fix 42 18.000N 070 54.000W\r\n");
    page.dtLogDate->setDate(date);
    EXPECT_TRUE(page.btnDRfix->isEnabled());
    for (QToolButton* b : {page.btnLogLog, page.btnLogNoon, page.btnLogDetail}) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(page.btn12hENC->isEnabled());
    Write(VoyageLogOf(folder, date), std::string(20, '\0'));
    page.dtLogDate->setDate(date.addDays(1));
    EXPECT_FALSE(page.btnDRfix->isEnabled());
    page.dtLogDate->setDate(date);
    for (QToolButton* b : {page.btnLogLog, page.btnLogNoon, page.btnLogDetail}) EXPECT_TRUE(b->isEnabled());
    for (auto [scheme, name] : {std::pair{core::kSchemeDay, "log-page-day.png"}, {core::kSchemeNight, "log-page-night.png"}}) {
        test::SetWindowScheme(scheme);
        form.TabLog->resize(250, 260);
        test::KeepGrab(*form.TabLog, name);
    }
    test::SetWindowScheme(core::kSchemeDay);

    // "DR fix" shows the dead-reckoning log as it stands, read-only.
    page.btnDRfix->click();
    objects::TDlgFileEdit* text = TextWindowOf(form);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->isVisible());
    EXPECT_TRUE(text->Memo->toPlainText().startsWith("12:00 DR fix"));
    EXPECT_TRUE(text->Memo->isReadOnly());
    EXPECT_EQ(text->width(), 580);
    EXPECT_EQ(text->windowTitle().toStdString(), DeadReckoningLogOf(folder, date).string());
    EXPECT_EQ(form.UserDataFilePath, DeadReckoningLogOf(folder, date)) << "the report is the user-data file in hand";
    // Another report button while the window shows only hides it.
    page.btnLogNoon->click();
    EXPECT_FALSE(text->isVisible());
    page.btn12hENC->click();
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->ReportTextFile, win::ProgramPath("log\\ENCused.txt")) << "in the log folder, whatever its case";
}

// The route bar's Print leaves the hidden text window in route mode while the report viewer
// shows the route: a log report shown after it is saved and printed as itself, not as the route.
TEST_F(LogPageStartupTest, AReportShownAfterTheRoutePrintoutIsNoRoute)
{
    TForm1 form;
    StartShown(form, true);
    LogPage& page = Page(form);
    const QDate date(2026, 3, 15);
    Write(DeadReckoningLogOf(home().path(), date), "12:00 DR fix 42 18.000N 070 54.000W\r\n");
    page.dtLogDate->setDate(date);
    objects::TDlgFileEdit* text = TextWindowOf(form);
    ASSERT_NE(text, nullptr);
    for (QToolButton* button : {page.btnDRfix, page.btn12hENC}) {
        SCOPED_TRACE(button->objectName().toStdString());
        text->hide();
        text->LoadRoutePrintout(home().path() / "log" / "route.txt");
        ASSERT_TRUE(text->RouteMode);
        ASSERT_FALSE(text->isVisible());
        button->click();
        ASSERT_TRUE(text->isVisible());
        EXPECT_FALSE(text->RouteMode);
    }
}

// A position and course without a heading sensor: the minute is recorded without a heading,
// and the 20-minute log shows dashes for it, not a heading of north.
TEST_F(LogPageStartupTest, TheTwentyMinuteLogShowsALostHeadingAsDashes)
{
    std::unique_ptr<TForm1> form;
    StartWithRmcPosition(form);
    sentences::OwnShipSensors.heading = 0.0f;  // as a heading sensor that has gone leaves it
    const std::string rmc = test::Rmc(38.9, -76.4, 123.4);
    for (int pass = 0; pass < 25; ++pass) {  // the own-ship update runs in some of the 100 ms passes
        core::NetworkChannelTexts[0].text = rmc;
        form->iTimers1Timer1(nullptr);
    }
    ASSERT_TRUE(form->MainLoopWork().ownShip.State().known);
    form->OnceASecond();  // the minute's recording
    const std::tm now = core::PcDateRecord;
    const QDate today(now.tm_year % 100 + 2000, now.tm_mon + 1, now.tm_mday);
    ASSERT_TRUE(std::filesystem::exists(VoyageLogOf(home().path(), today)));
    LogPage& page = Page(*form);
    page.dtLogDate->setDate(today.addDays(-1));  // the date chosen again finds the day's recording
    page.dtLogDate->setDate(today);
    ASSERT_TRUE(page.btnLogLog->isEnabled());
    page.btnLogLog->click();
    objects::TDlgFileEdit* text = TextWindowOf(*form);
    ASSERT_NE(text, nullptr);
    const QStringList lines = text->Memo->toPlainText().split('\n');
    ASSERT_GE(lines.size(), 4);
    const std::string line = lines.last().isEmpty() ? lines[lines.size() - 2].toStdString() : lines.last().toStdString();
    EXPECT_NE(line.find("123.4"), std::string::npos) << line;
    EXPECT_NE(line.find("   ---   "), std::string::npos) << line;
    EXPECT_EQ(line.find("000.0"), std::string::npos) << line;
}

// A program that has run for a minute: the "12 hr ENC" report lists the half day's 720 minutes
// in clock order, the minute recorded, the marker after it and "---" for every other minute.
TEST_F(LogPageStartupTest, TheTwelveHourEncReportListsEveryMinuteOfTheHalfDay)
{
    TForm1 form;
    StartShown(form, true);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const reports::ChartCellInUse cell{.agency = 550, .cellName = "US4MD81M.000", .enc = true, .editionNo = 1,
                                       .editionDate = 46000, .updateNo = 3, .updateDate = 46010};
    ASSERT_TRUE(reports::RecordEncUsageMinute(reports::EncUsageRingFile(home().path()), local, cell));
    Page(form).btn12hENC->click();
    objects::TDlgFileEdit* text = TextWindowOf(form);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->isVisible());
    const QStringList lines = text->Memo->toPlainText().split('\n');
    ASSERT_GE(lines.size(), 3 + 720) << lines.join('\n').toStdString();
    const int slot = reports::EncUsageSlotOf(local);
    EXPECT_TRUE(lines[3 + slot].contains("550  US4MD81M")) << lines[3 + slot].toStdString();
    EXPECT_EQ(lines[3 + (slot + 1) % 720], QString(57, '-'));
    EXPECT_EQ(lines.mid(3, 720).count("---"), 718) << "every other minute is \"---\"";
}

// The three log buttons write their reports from the day's recording before showing them.
TEST_F(LogPageStartupTest, TheLogButtonsWriteTheirReportsFromTheDaysRecording)
{
    TForm1 form;
    StartShown(form, true);
    LogPage& page = Page(form);
    const QDate date(2026, 3, 15);
    const std::filesystem::path folder = home().path();
    const auto own = [](int minute, double lat) {
        return replay::ReplayRecord{uint16_t(minute), replay::kOwnShipTag, ce::geo::deg2nrm(10.5), ce::geo::deg2nrm(lat), 100, 900, 905};
    };
    const replay::ReplayRecord chart{10 * 60 + 7, replay::kChartTag, ce::geo::deg2nrm(10.5), ce::geo::deg2nrm(59.5), 14,
                                     replay::kDisplayEnc, 0};
    ASSERT_TRUE(replay::AppendReplayRecords(VoyageLogOf(folder, date.addDays(-1)), std::vector{own(13 * 60, 59.0)}));
    ASSERT_TRUE(replay::AppendReplayRecords(VoyageLogOf(folder, date),
                                            std::vector{own(9 * 60 + 30, 59.4), own(10 * 60 + 7, 59.5), chart, own(10 * 60 + 21, 59.6)}));
    page.dtLogDate->setDate(date);
    objects::TDlgFileEdit* text = TextWindowOf(form);
    ASSERT_NE(text, nullptr);
    const auto shown = [&](QToolButton* button, const char* file) {
        if (text->isVisible()) button->click();  // only hides
        EXPECT_FALSE(text->isVisible());
        button->click();
        EXPECT_TRUE(text->isVisible());
        EXPECT_EQ(text->ReportTextFile, win::ProgramPath(std::string("log\\") + file));
        EXPECT_FALSE(text->EncLogMode);
        return text->Memo->toPlainText().split('\n');
    };

    QStringList lines = shown(page.btnLogLog, "log20min.txt");
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith("20 min. log ")) << lines[0].toStdString();
    EXPECT_EQ(lines[3], QString::fromUtf8("09:30   59°24.000'N   010°30.000'E   090.0°   090.5°   10.0 kt"));
    EXPECT_TRUE(lines[4].startsWith("10:07"));
    EXPECT_TRUE(lines[5].startsWith("10:21"));
    EXPECT_EQ(text->HeaderLines, 3);
    const std::string bytes = korvan::test::readFile(text->ReportTextFile);
    EXPECT_NE(bytes.find(" 59\xb0" "24.000'N   010\xb0" "30.000'E   090.0\xb0"), std::string::npos) << "Windows-1252 degree signs";
    EXPECT_NE(bytes.find("kt\r\n10:07"), std::string::npos) << "CR LF line ends";

    lines = shown(page.btnLogNoon, "logNoon.txt");
    EXPECT_TRUE(lines[0].startsWith("Noon report ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[3].startsWith("13:00")) << "noon of the day before onwards";
    EXPECT_TRUE(lines[4].startsWith("09:30"));
    EXPECT_TRUE(lines[5].startsWith("10:07"));

    page.cbLogHr->setCurrentIndex(10);
    lines = shown(page.btnLogDetail, "logDetail.txt");
    EXPECT_EQ(text->HeaderLines, 5);
    ASSERT_GE(lines.size(), 8);
    EXPECT_TRUE(lines[0].startsWith("Ecdis log "));
    EXPECT_TRUE(lines[3].startsWith("center  Lat."));
    EXPECT_TRUE(lines[5].startsWith("10:07"));
    EXPECT_EQ(lines[6], QString::fromUtf8("chart   59°30.000'N   010°30.000'E 1:500000  -   X   -   -   -"));
    EXPECT_TRUE(lines[7].startsWith("10:21"));
    text->hide();
}

TEST_F(LogPageStartupTest, ReplayClearsTheLiveTargetsAndSuspendsTheAlerts)
{
    TForm1 form;
    StartShown(form, true);
    LogPage& page = Page(form);
    alerts::AlarmManager* alarms = alerts::TheAlarmManager;
    targets::AISMessageManager* messages = targets::TheAisMessageManager();
    ASSERT_NE(alarms, nullptr);
    ASSERT_NE(messages, nullptr);

    // A lost AIS aid to navigation with a stored text message in slot 5.
    constexpr int kSlot = 5;
    constexpr uint32_t kMmsi = 993456789;
    sentences::Arpa_typ& aton = sentences::TargetTable[kSlot];
    aton.Number = 17;
    aton.Kind = sentences::kKindAisStation;
    aton.LostState = 2;
    aton.Dynamic.Mmsi = kMmsi;
    aton.Dynamic.StationType = 41;
    aton.Dynamic.MessageState = 2;
    alarms->RaiseAlert(3000 + kSlot, tagALARM_TYPES::AT_LOST_AIS_ATON, "Lost AIS\nAtoN");
    ASSERT_TRUE(alarms->IsAlertActive(tagALARM_TYPES::AT_LOST_AIS_ATON));
    messages->AddMessage(kMmsi, 41, false, "LIGHT UNLIT");
    const size_t before = messages->Count();
    ASSERT_GT(before, 0u);
    form.pnDR->show();
    // The live voyage's own track, a point of which the next start would begin from.
    core::SettingsBlock.OwnTrackRing[0] = {ce::geo::deg2nrm(10.5), ce::geo::latDeg2nrm(59.5), 900, 120, 1700000000};
    core::SettingsBlock.OwnTrackRing[1] = core::SettingsBlock.OwnTrackRing[0];
    core::SettingsBlock.track_ring_index = 2;
    ASSERT_TRUE(OwnShipStartPosition());

    page.btnReplay->click();
    EXPECT_TRUE(page.ReplayActive());
    EXPECT_EQ(core::SettingsBlock.track_ring_index, 0);
    EXPECT_FALSE(OwnShipStartPosition()) << "no point of the emptied track stands on the prime meridian";
    for (const core::TrackPoint& p : core::SettingsBlock.OwnTrackRing) ASSERT_EQ(p.lat, 0) << "the chart draws no point of it";
    ASSERT_NE(sentences::ConnectedSentenceNeeds().window, nullptr);
    EXPECT_TRUE(sentences::ConnectedSentenceNeeds().window->ReplayActive()) << "live sentences wait";
    for (const alerts::TAlarm& a : alarms->Alerts())
        if (a.Type == tagALARM_TYPES::AT_LOST_AIS_ATON) {
            EXPECT_FALSE(a.Active) << "rectified";
        }
    EXPECT_EQ(messages->Count(), before - 1);
    EXPECT_EQ(aton.Number, -1);
    EXPECT_EQ(aton.Dynamic.Mmsi, 0u);
    EXPECT_TRUE(alarms->Suspended());
    EXPECT_TRUE(form.pnDR->isHidden());
    // The own track waits 5 s after the switch, on and off: the overlay pass reads this delay.
    EXPECT_EQ(form.TrackRecordingDelay, 5);
    form.TrackRecordingDelay = 0;

    page.btnReplay->click();
    EXPECT_FALSE(page.ReplayActive());
    EXPECT_EQ(form.TrackRecordingDelay, 5) << "no live point is recorded from the first passes after the replay";
    EXPECT_FALSE(sentences::ConnectedSentenceNeeds().window->ReplayActive());
    EXPECT_FALSE(alarms->Suspended());
}

TEST_F(LogPageStartupTest, WithNoAlertTheReplayShowsItsWordInTheAlertIndicator)
{
    TForm1 form;
    StartShown(form, true);
    LogPage& page = Page(form);
    ASSERT_NE(alerts::TheAlarmManager, nullptr);
    // The start-up's own alerts (no position yet and the like) leave the list first.
    while (!alerts::TheAlarmManager->Alerts().empty())
        ASSERT_TRUE(alerts::TheAlarmManager->RemoveAlertsOfType(alerts::TheAlarmManager->Alerts().front().Type));

    page.btnReplay->click();
    ASSERT_TRUE(alerts::TheAlarmManager->Suspended());
    EXPECT_EQ(form.Notice->Caption(), "  Replay !");
    EXPECT_EQ(form.Notice->font().pointSize(), 32);
    test::KeepDayAndNight(*form.MainPanel, "replay-indicator");

    page.btnReplay->click();
    EXPECT_EQ(form.Notice->Caption(), "");
}

}  // namespace
}  // namespace korvan::mainwindow
