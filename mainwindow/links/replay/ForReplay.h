#pragma once
// The voyage recording and the replay as the main window holds them: the recorder that the
// one-second tick runs while no replay runs, the replay of a recorded day, and the replay
// window that the Log page's "Replay situation" button shows and hides (TForm1::btnReplayClick).
// While the replay is on, the one-second tick paces the playback, dead-reckons own ship and the
// targets between the recorded minutes and holds the targets' ages, so that nothing times out;
// while its window shows, the main window is in simulation mode until the replay ends.

#include <QDateTime>
#include <QObject>

#include <memory>

#include "replay/ReplayNeeds.h"
#include "replay/VoyageRecorder.h"
#include "replay/VoyageReplay.h"
#include "replay/window/ReplayWindowNeeds.h"

namespace korvan::replay {
class TReplayDlg;
}

namespace korvan::mainwindow {

class TForm1;

class ProgramOfWindowForReplay final : public replay::ProgramForVoyageRecording,
                                       public replay::ProgramForReplay,
                                       public replay::MainWindowForReplay {
public:
    explicit ProgramOfWindowForReplay(TForm1& form) : form_(form) {}
    replay::TReplayDlg* dialog = nullptr;
    int64_t watchedMmsi = -1;  // the MMSI the stored AIS data window showed last; -1 none

    // The recording
    replay::RecordedOwnShip OwnShip() const override;
    replay::RecordedChart MainChart() const override;
    void RecordingFailed(const std::string& reason) override;
    // The replay
    void ShowReplayedMinute(int year, int month, int day, int minuteOfDay) override;
    int64_t WatchedMmsi() const override;
    void ForgetWatchedMmsi() override;
    void CentreMainViewOn(ce::GeoPoint at) override;
    void RunMainPass() override;
    void ReplayEnded() override;
    // The replay window
    int MainWindowHeight() const override;
    void ShowTargetDisplay() override;
    void ResetHeadingTimeout() override;
    void ReplayWindowHidden() override;
    void RegisterOperatorActivity() override;
    void ClearTargets() override;
    void ForgetOwnHeading() override;
    std::string SpeedButtonCaption(bool down) const override;
    std::string ProgramFolder() const override;

private:
    TForm1& form_;
};

// A child of the main window, found with VoyageReplayOf.
class VoyageReplayOfWindow final : public QObject {
    Q_OBJECT
public:
    explicit VoyageReplayOfWindow(TForm1& form);
    ~VoyageReplayOfWindow() override;
    VoyageReplayOfWindow(const VoyageReplayOfWindow&) = delete;
    VoyageReplayOfWindow& operator=(const VoyageReplayOfWindow&) = delete;

    // The replay window is made and knows the main window.
    bool Connected() const;
    replay::TReplayDlg* Dialog() const { return dialog_.get(); }
    replay::VoyageReplay& Replay() { return replay_; }

    // The Log page's switch: the window shown while the replay is on; off ends the replay.
    void ReplaySwitched(bool on);
    // The clocks show the replayed time while the replay is on.
    bool ReplayOn() const { return replayOn_; }
    // The replay window shows; the one-second tick then holds the simulation mode on.
    bool WindowShown() const;
    // The one-second tick: the minute recorded while the replay is off; the replay paced,
    // own ship and targets dead-reckoned and kept while it is on.
    void OnceASecond();
    // The stored AIS data window: the ship it shows (the chart is centred on it once when the
    // replay comes to it), and the replay started at the moment it shows (local time).
    void WatchMmsi(uint32_t mmsi) { program_.watchedMmsi = mmsi; }
    void StartReplayAt(const QDateTime& moment);

private:
    TForm1& form_;
    ProgramOfWindowForReplay program_;
    replay::VoyageRecorder recorder_;
    replay::VoyageReplay replay_;
    std::unique_ptr<replay::TReplayDlg> dialog_;
    bool replayOn_ = false;
};

VoyageReplayOfWindow* VoyageReplayOf(const TForm1& form);

}  // namespace korvan::mainwindow
