/*
 * Joins the voyage recorder, the replay and its window to the main window. The one-second tick
 * drives it: with the replay off it offers the current minute to the recorder, which gets own ship
 * and chart through ProgramOfWindowForReplay; with it on, the tick paces the window and keeps own
 * ship and targets from timing out. The replay works on the main window through that same object,
 * which moves the chart, presses buttons and changes shared sensor values. VoyageReplayOfWindow
 * owns these parts and gives the window's pointer to the program object once the window exists.
 */
#include "mainwindow/links/replay/ForReplay.h"

#include <QDateEdit>
#include <QLabel>
#include <QTimeEdit>
#include <QToolButton>

#include "chartview/MapView.h"
#include "core/helpers/ShipOffsets.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/StartupState.h"
#include "core/state/GlobalState.h"
#include "mainwindow/sidepanel/ClockLabels.h"
#include "mainwindow/sidepanel/LogPage.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/MainLoopState.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "replay/ReplayedState.h"
#include "replay/window/TReplayDlg.h"
#include "sentences/input/InputReading.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::mainwindow {

namespace {

constexpr const char* kObjectName = "VoyageReplayOfWindow";
constexpr int kMinutesPerHour = 60;

// setChecked changes the button's state but does not emit clicked, so a handler tied to the click
// has to be called separately. The twin is only considered when the first button exists.
void Press(QToolButton* button, QToolButton* twin)
{
    if (button == nullptr) return;
    button->setChecked(true);
    if (twin != nullptr) twin->setChecked(true);
}

}  // namespace

replay::RecordedOwnShip ProgramOfWindowForReplay::OwnShip() const
{
    const loop::OwnShipState& own = form_.MainLoopWork().ownShip.State();
    if (!own.known) return {};
    // Without a heading sensor the minute is recorded with heading 0, which the recording reads
    // as none (its course apart from it); a heading kept from before the loss is not recorded.
    const bool heading = core::SensorTimeouts[size_t(sentences::kTimeoutHeading1)] > 0 ||
                         core::SensorTimeouts[size_t(sentences::kTimeoutHeading2)] > 0;
    return {ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg), own.speedKnots, own.courseDeg, heading ? own.headingDeg : 0.0};
}

replay::RecordedChart ProgramOfWindowForReplay::MainChart() const
{
    replay::RecordedChart chart;
    chart.zoomStep = uint16_t(form_.Scales.ScaleStep);
    // The centre keeps its default unless an initialized view and its chart area exist. It is
    // filled before the official-chart test, which looks at that very point.
    if (form_.MainView != nullptr && form_.MainView->initialized() && form_.MapBox != nullptr) {
        form_.MainView->ScreenToGeo(form_.MapBox->rect().center(), chart.centre);
        if (form_.MainView->IsOfficialChartAt(&chart.centre)) chart.flags |= replay::kDisplayEnc;
    }
    // isHidden tells whether the panel itself was hidden, so a shown panel still counts while the
    // main window is minimised or not visible.
    if (form_.OffsetPanel != nullptr && !form_.OffsetPanel->isHidden()) chart.flags |= replay::kDisplayOffsetShown;
    if (form_.AutoBtn != nullptr && form_.AutoBtn->isChecked()) chart.flags |= replay::kDisplayAuto;
    if (core::SettingsBlock.pres_mode == 0) chart.flags |= replay::kDisplayS52;
    // The own position comes from a position sensor, not from dead reckoning.
    const loop::OwnShipState& own = form_.MainLoopWork().ownShip.State();
    if (own.known && (own.position.source == loop::kSourceSensor1 || own.position.source == loop::kSourceSensor2))
        chart.flags |= replay::kDisplayGps;
    if (core::PositionSourceInUse == core::PrimaryPositionSource) chart.flags |= replay::kDisplayPrimary;
    chart.offset = {ce::geo::deg2nrm(form_.PositionOffsets.longitudeDeg), ce::geo::deg2nrm(form_.PositionOffsets.latitudeDeg)};
    return chart;
}

void ProgramOfWindowForReplay::RecordingFailed(const std::string& reason)
{
    win::Trace("VoyageRecorder::RecordVoyageMinute", "minute not recorded: " + reason);
}

void ProgramOfWindowForReplay::ShowReplayedMinute(int year, int month, int day, int minuteOfDay)
{
    if (dialog != nullptr) dialog->ShowMinute(minuteOfDay);
    // std::tm counts years from 1900 and months from 0, so March becomes 2. Minute 615 of the day
    // gives 10 hours and 15 minutes; the seconds stay 0.
    std::tm replayed{};
    replayed.tm_year = year - 1900;
    replayed.tm_mon = month - 1;
    replayed.tm_mday = day;
    replayed.tm_hour = minuteOfDay / kMinutesPerHour;
    replayed.tm_min = minuteOfDay % kMinutesPerHour;
    ShowClockMinute(form_, replayed);
}

int64_t ProgramOfWindowForReplay::WatchedMmsi() const { return watchedMmsi; }
void ProgramOfWindowForReplay::ForgetWatchedMmsi() { watchedMmsi = -1; }

void ProgramOfWindowForReplay::CentreMainViewOn(ce::GeoPoint at)
{
    // Both Auto buttons are released first, because automatic movement takes its state from
    // AutoBtn and could move the chart away again.
    for (QToolButton* b : {form_.AutoBtn, form_.AutoBtn2})
        if (b != nullptr) b->setChecked(false);
    if (form_.MainView != nullptr && form_.MainView->SetCenter(at)) loop::RequestViewChanged();
    loop::RequestFullRedraw();
}

void ProgramOfWindowForReplay::RunMainPass() { form_.iTimers1Timer1(nullptr); }

void ProgramOfWindowForReplay::ReplayEnded()
{
    if (dialog != nullptr) dialog->ReplayStopped();
    loop::RequestOverlayRepaint();
    // The simulation mode ends with the replay (the chart loses its "S").
    if (form_.ManualDrActive) {
        form_.ManualDrActive = false;
        loop::RequestFullRedraw();
    }
}

int ProgramOfWindowForReplay::MainWindowHeight() const { return form_.frameGeometry().height(); }

void ProgramOfWindowForReplay::ShowTargetDisplay()
{
    if (form_.Arpa1Btn != nullptr && form_.Arpa1Btn->isHidden()) {
        for (QToolButton* b : {form_.Arpa1Btn, form_.Arpa1Btn2, form_.Arpa2Btn, form_.Arpa2Btn2})
            if (b != nullptr) b->show();
        form_.AdaptToScreenSize();
    }
    Press(form_.Arpa1Btn, form_.Arpa1Btn2);
    Press(form_.Arpa2Btn, form_.Arpa2Btn2);
    Press(form_.AisBtn, form_.AisBtn2);
    if (form_.AisBtn != nullptr) form_.AisExecute(form_.AisBtn);
    loop::RequestFullRedraw();
}

void ProgramOfWindowForReplay::ResetHeadingTimeout() { sentences::OwnShipSensors.headingAge = 0; }

void ProgramOfWindowForReplay::ReplayWindowHidden()
{
    LogPage* page = form_.findChild<LogPage*>("LogPage");
    // A hide that came from the Log page's button finds it already up and ends here, so the two do
    // not call each other in circles. Otherwise the button is released and its handler run by
    // hand.
    if (page == nullptr || !page->btnReplay->isChecked()) return;
    page->btnReplay->setChecked(false);
    page->btnReplayClick(page->btnReplay);
}

void ProgramOfWindowForReplay::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }

void ProgramOfWindowForReplay::ClearTargets()
{
    if (LogPage* page = form_.findChild<LogPage*>("LogPage")) page->ClearTargetsForReplay();
}

void ProgramOfWindowForReplay::ForgetOwnHeading()
{
    sentences::OwnShipSensors.heading = 0.0f;
    if (form_.txHDT != nullptr) form_.txHDT->setText("---    ");
}

std::string ProgramOfWindowForReplay::SpeedButtonCaption(bool down) const
{
    return down ? form::LanguageText(form::kTextReplaySpeedStop, "Stop") : form::LanguageText(form::kTextReplaySpeedStart, "Start");
}

std::string ProgramOfWindowForReplay::ProgramFolder() const { return win::ProgramFolder().string(); }

// The recorder, the replay and the window are built from program_, so it has to stay declared
// before them. Destruction runs in reverse, with the window going first.
VoyageReplayOfWindow::VoyageReplayOfWindow(TForm1& form)
    : QObject(&form), form_(form), program_(form), recorder_(program_, win::ProgramFolder()), replay_(program_),
      dialog_(std::make_unique<replay::TReplayDlg>(program_, replay_, &form))
{
    setObjectName(kObjectName);
    program_.dialog = dialog_.get();
}

// dialog_ is destroyed after this body, so the pointer is cleared first; ShowReplayedMinute and
// ReplayEnded then skip the window if they are still called.
VoyageReplayOfWindow::~VoyageReplayOfWindow() { program_.dialog = nullptr; }

bool VoyageReplayOfWindow::WindowShown() const { return dialog_ != nullptr && dialog_->isVisible(); }

bool VoyageReplayOfWindow::Connected() const { return dialog_ != nullptr && program_.dialog == dialog_.get(); }

void VoyageReplayOfWindow::ReplaySwitched(bool on)
{
    replayOn_ = on;
    if (on) {
        dialog_->show();
        return;
    }
    dialog_->hide();
    replay_.EndReplay();
}

void VoyageReplayOfWindow::OnceASecond()
{
    // An open but idle replay also stops the recording, for the test is on the switch and not on
    // the playback.
    if (!replayOn_) {
        recorder_.RecordVoyageMinute(core::PcDateRecord);
        return;
    }
    dialog_->ReplayTick();
    // Until the replay has supplied an own ship there is nothing to dead-reckon from, and the
    // sensors and target ages are left to run.
    if (!replay_.OwnShipReplayed()) return;
    replay::DeadReckonReplayed(dialog_->DeadReckoningFactor());
    replay::KeepReplayedSensorsValid();
    for (sentences::Arpa_typ& t : sentences::TargetTable) t.Age = 0;
}

void VoyageReplayOfWindow::StartReplayAt(const QDateTime& moment)
{
    LogPage* page = form_.findChild<LogPage*>("LogPage");
    if (page == nullptr) return;
    if (!page->btnReplay->isChecked()) {
        page->btnReplay->setChecked(true);
        page->btnReplayClick(page->btnReplay);
    }
    // The switch is on by now, so the window is open. Date and time are entered before the start
    // is pressed, so that the start finds the wanted moment in its fields.
    dialog_->dtDate->setDate(moment.date());
    dialog_->dtTime->setTime(moment.time());
    dialog_->btnStartClick();
}

VoyageReplayOfWindow* VoyageReplayOf(const TForm1& form)
{
    return form.findChild<VoyageReplayOfWindow*>(kObjectName, Qt::FindDirectChildrenOnly);
}

}  // namespace korvan::mainwindow
