/*
 * Builds the log page's controls and turns its buttons into text reports, a replay switch and a
 * screenshots switch. A date change stores the path of that day's recording and enables the
 * buttons that depend on the day's files. A report button passes ShowReport a description, usually
 * with a writer that makes the file just before the viewer opens it. The replay button clears
 * targets and own track on press and release alike, before the replay window is told.
 */
#include "mainwindow/sidepanel/LogPage.h"

#include "navtools/marcalc/DrLog.h"

#include <algorithm>

#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "alerts/AlarmManager.h"
#include "chartmanager/Noticemanager.h"
#include "core/AlertType.h"
#include "core/settings/OwnTrackRingEmpty.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/links/replay/ForReplay.h"
#include "mainwindow/links/objects/ForTextWindow.h"
#include "mainwindow/links/reports/ForScreenshots.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "platform/vcl/Panel.h"
#include "replay/ReplayFile.h"
#include "reports/EncUsageLog.h"
#include "reports/VoyageLogs.h"
#include "platform/win/Paths.h"
#include "sentences/targets/ArpaRecord.h"
#include "targets/AisMessageManager.h"

namespace korvan::mainwindow {

namespace {

constexpr int kReportHeight = 400;
constexpr int kReplayRecordingDelaySeconds = 5;  // before own track is recorded again
// Slot 7 has key 3007. The two lost-device alert types share that key, so a key alone doesn't
// identify an alert.
constexpr int32_t kLostTargetAlertKeyBase = 3000;  // + slot: the lost AIS alerts of a target
constexpr uint8_t kFirstDeviceStationType = 30;  // locating devices and aids to navigation

// The page owns the button. NoFocus leaves the keyboard focus where it was when the button is
// pressed.
QToolButton* PageButton(QWidget* page, const char* name, const char* caption, QRect at, bool toggle)
{
    auto* button = new QToolButton(page);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromUtf8(caption));
    button->setToolTip(QString::fromUtf8(caption));
    button->setCheckable(toggle);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(at);
    return button;
}

}  // namespace

std::filesystem::path DeadReckoningLogOf(const std::filesystem::path& programFolder, QDate date)
{
    return navtools::marcalc::DrLogFile(programFolder, date.year(), date.month(), date.day());
}

// Only builds the path; whether the recording exists is for the caller to test.
std::filesystem::path VoyageLogOf(const std::filesystem::path& programFolder, QDate date)
{
    return replay::ReplayFileOf(programFolder, date.year(), date.month(), date.day());
}

// The controls are children of the form's TabLog, which must exist by now, while the LogPage
// object itself is a child of the form.
LogPage::LogPage(TForm1& form) : QObject(&form), form_(form)
{
    setObjectName("LogPage");
    QWidget* page = form_.TabLog;
    dtLogDate = new QDateEdit(QDate::currentDate(), page);
    dtLogDate->setObjectName("dtLogDate");
    dtLogDate->setDisplayFormat("dd. MMM. yyyy");
    dtLogDate->setCalendarPopup(true);
    dtLogDate->setGeometry(8, 8, 154, 24);
    btnLogLog = PageButton(page, "btnLogLog", "20 min.", {8, 40, 74, 26}, false);
    btnLogNoon = PageButton(page, "btnLogNoon", "Noon", {88, 40, 74, 26}, false);
    btnLogDetail = PageButton(page, "btnLogDetail", "Details", {168, 40, 74, 26}, false);
    btn12hENC = PageButton(page, "btn12hENC", "12 hr ENC", {8, 72, 114, 26}, false);
    btnDRfix = PageButton(page, "btnDRfix", "DR fix", {128, 72, 114, 26}, false);
    cbLogHr = new QComboBox(page);
    cbLogHr->setObjectName("cbLogHr");
    // Items are added in hour order, so the combo box's index is the hour itself: "13:00" has
    // index 13.
    for (int hour = 0; hour < 24; ++hour) cbLogHr->addItem(QString::asprintf("%02d:00", hour));
    cbLogHr->setCurrentIndex(0);
    cbLogHr->setGeometry(168, 8, 74, 24);  // beside the date
    btnReplay = PageButton(page, "btnReplay", "Replay situation", {8, 120, 234, 26}, true);
    btnScreenshots = PageButton(page, "btnScreenshots", "Screenshots", {8, 220, 234, 26}, true);

    connect(dtLogDate, &QDateEdit::dateChanged, this, [this] { dtLogDateChange(dtLogDate); });
    connect(btnLogLog, &QToolButton::clicked, this, [this] { btnLogLogClick(btnLogLog); });
    connect(btnLogNoon, &QToolButton::clicked, this, [this] { btnLogNoonClick(btnLogNoon); });
    connect(btnLogDetail, &QToolButton::clicked, this, [this] { btnLogDetailClick(btnLogDetail); });
    connect(btn12hENC, &QToolButton::clicked, this, [this] { btn12hENCClick(btn12hENC); });
    connect(btnDRfix, &QToolButton::clicked, this, [this] { btnDRfixClick(btnDRfix); });
    // `clicked` comes from the user's press and not from setChecked, so code that only sets the
    // button's state doesn't start or end a replay.
    connect(btnReplay, &QToolButton::clicked, this, [this] { btnReplayClick(btnReplay); });
    connect(btnScreenshots, &QToolButton::clicked, this, [this] { btnScreenshotsClick(btnScreenshots); });
    // The date was set before the signal was connected, so this first call sets LogDayReplayFile
    // and the buttons' enabled state for today.
    dtLogDateChange(dtLogDate);
}

void LogPage::dtLogDateChange(QObject*)
{
    const std::filesystem::path home = win::ProgramFolder();
    const QDate date = dtLogDate->date();
    // With an error code, exists() returns false on a failed check instead of throwing, so an
    // unreadable folder just disables the buttons.
    std::error_code ec;
    btnDRfix->setEnabled(std::filesystem::exists(DeadReckoningLogOf(home, date), ec));
    LogDayReplayFile = VoyageLogOf(home, date);
    const bool voyage = std::filesystem::exists(LogDayReplayFile, ec);
    // These three reports are made from the recording. The ENC button isn't in the list because
    // its report reads the usage ring instead.
    for (QToolButton* b : {btnLogLog, btnLogNoon, btnLogDetail}) b->setEnabled(voyage);
}

// Works as a toggle: while the text window is visible, a press on any report button only hides it,
// and nothing is written. The next press makes and shows that button's report.
void LogPage::ShowReport(const Report& report)
{
    objects::TDlgFileEdit* text = TextWindowOf(form_);
    if (text == nullptr) return;
    if (text->isVisible()) {
        text->hide();
        return;
    }
    const std::filesystem::path home = win::ProgramFolder();
    const std::filesystem::path file = report.file ? win::ResolveNoCase(home, std::string("log\\") + report.file) : DeadReckoningLogOf(home, dtLogDate->date());
    // The report is the user-data file in hand, as any file the viewer shows.
    form_.UserDataFilePath = file;
    // The writer must run before ShowFile, so that the viewer reads the newly made text.
    if (report.write) report.write(file);
    // A route printout loaded behind the report viewer leaves the hidden window in route mode:
    // a log is saved and printed as itself.
    text->LeaveRouteMode();
    text->ShowFile(file, {report.width, kReportHeight}, false, report.mode);
    // Set for every report, so the flag of an earlier ENC report doesn't stay on for the next log.
    text->EncLogMode = report.encLog;
}

void LogPage::btnLogLogClick(QObject*)
{
    // The lambda runs inside ShowReport, before this handler returns, so it sees the date and
    // recording chosen at the press.
    const auto write = [this](const std::filesystem::path& file) {
        const QDate date = dtLogDate->date();
        reports::WriteLog20Min(LogDayReplayFile, file, reports::ShipOfSettings(), date);
    };
    ShowReport({"log20min.txt", 550, 3, write});
}
void LogPage::btnLogNoonClick(QObject*)
{
    const auto write = [this](const std::filesystem::path& file) {
        const QDate date = dtLogDate->date();
        const std::filesystem::path home = win::ProgramFolder();
        // The noon report also needs the day before: for 1 March it reads the recording of the
        // last day of February as well as that of 1 March.
        reports::WriteNoonReport(VoyageLogOf(home, date.addDays(-1)), LogDayReplayFile, file, reports::ShipOfSettings(),
                                 date, reports::HoursWestOfGreenwich(date));
    };
    ShowReport({"logNoon.txt", 550, 3, write});
}
void LogPage::btnLogDetailClick(QObject*)
{
    const auto write = [this](const std::filesystem::path& file) {
        const QDate date = dtLogDate->date();
        // currentIndex() is -1 when nothing is selected; max turns that into hour 0.
        reports::WriteEcdisLogReport(LogDayReplayFile, file, reports::ShipOfSettings(), date,
                                     std::max(cbLogHr->currentIndex(), 0));
    };
    ShowReport({"logDetail.txt", 550, 5, write});
}
void LogPage::btn12hENCClick(QObject*)
{
    const auto write = [this](const std::filesystem::path& file) {
        reports::WriteEncUsageReport(reports::EncUsageRingFile(win::ProgramFolder()), file, reports::ShipOfSettings(),
                                     dtLogDate->date());
    };
    ShowReport({"ENCused.txt", 550, 3, write, true});
}
// No file name and no writer: the dead-reckoning log of the date is shown as it stands on disk.
void LogPage::btnDRfixClick(QObject*) { ShowReport({nullptr, 580, 0, {}}); }

void LogPage::ClearTargetsForReplay()
{
    alerts::AlarmManager* alarms = alerts::TheAlarmManager;
    targets::AISMessageManager* messages = targets::TheAisMessageManager();
    // Alerts and messages are dealt with first because they need each slot's LostState, station
    // type and Mmsi, which must be read before the table is cleared.
    for (int s = 0; s < sentences::kTargetSlots; ++s) {
        const sentences::Arpa_typ& slot = sentences::TargetTable[size_t(s)];
        if (slot.LostState > 0 && alarms != nullptr) {
            // Both types are rectified under the slot's key, without a test of which one was
            // raised.
            alarms->RectifyAlert(kLostTargetAlertKeyBase + s, tagALARM_TYPES::AT_LOST_AIS_ATON);
            alarms->RectifyAlert(kLostTargetAlertKeyBase + s, tagALARM_TYPES::AT_LOST_AIS_LOCATING_DEVICE);
        }
        const bool ais = slot.Kind == sentences::kKindAisVessel || slot.Kind == sentences::kKindAisStation;
        // Messages are deleted only for AIS slots with station type 30 or above and a non-zero
        // MessageState; other slots are just cleared.
        if (ais && slot.Dynamic.StationType >= kFirstDeviceStationType && slot.Dynamic.MessageState != 0 && messages)
            messages->DeleteMessages(slot.Dynamic.Mmsi, true);
    }
    sentences::ClearTargetTable();
}

void LogPage::btnReplayClick(QObject*)
{
    // A checkable button has already changed state when `clicked` arrives, so this is the new
    // position.
    const bool down = btnReplay->isChecked();
    // Runs in both directions, so the target table starts empty for the replay and again for live
    // use.
    ClearTargetsForReplay();
    // The own track of the live voyage goes.
    core::EmptyOwnTrackRing(core::SettingsBlock);

    // The replay window shows while the button is down; releasing it ends the replay.
    replayActive_ = down;
    // replayActive_ is set before this call, so code reached from it that asks ReplayActive() gets
    // the new state.
    if (VoyageReplayOfWindow* replay = VoyageReplayOf(form_)) replay->ReplaySwitched(down);
    alerts::AlarmManager* alarms = alerts::TheAlarmManager;
    if (down) {
        if (alarms != nullptr) alarms->SetSuspended(true);
        form_.pnDR->hide();
        // Comes after the hide, so that the layout is worked out with pnDR already gone.
        form_.LayoutPanels();
    } else if (alarms != nullptr) {
        alarms->SetSuspended(false);
    }
    // The chart's indications show the replay alone while it runs.
    chartmanager::NoticeStates.ReplayMode = down;
    loop::RequestFullRedraw();
    // The first passes after the switch record no own track point.
    form_.TrackRecordingDelay = kReplayRecordingDelaySeconds;
}

void LogPage::btnScreenshotsClick(QObject*)
{
    // The window follows the button's state, so a press shows what a release takes away; with no
    // window the press has no effect.
    if (ScreenshotsWindow* window = ScreenshotsWindowOf(form_)) window->FollowButton(btnScreenshots->isChecked());
}

}  // namespace korvan::mainwindow
