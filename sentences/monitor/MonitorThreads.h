#pragma once
// The two display monitor threads. MonitorComOutThread writes the queued command frames to the
// monitor port and times the alarm and warning sounds: the PC's wave sounds, the monitor's
// buzzer and the keypad's tone. MonFwdComOutThread writes the monitor's replies to the
// forwarding port of a second control station.
//
// The frame lists are taken out under the thread's lock and written without it, so the main
// thread never waits behind a slow monitor line or a buzzer sequence.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/Sound.h"
#include "platform/win/Sync.h"

namespace korvan::sentences {

// One queued frame.
struct TMonitorComData {
    uint8_t data[80] = {};
    int32_t length = 0;
    int32_t delayMs = 0;  // pause after writing it
};

// Milliseconds of a steady clock (the tick count); tests give their own.
using TickClock = std::function<int64_t()>;
int64_t SteadyTickMs();

// What the monitor thread reads of the settings (the main thread sets it).
struct MonitorThreadConfig {
    int monitorPort = -1;          // port index of sensor slot 30 when polled, else -1
    bool warningRepeat60s = true;  // warning_repeat_60s
    bool alarmSoundPc = false;     // alarm_sound_pc
    bool alarmSoundMonitor = false;
    bool alarmSoundKeyboard = false;
    bool keypadPresent = false;
    int keypadVolumeStep = 0;
    std::filesystem::path soundFolder;  // where "new_alarm.wav" and "new_warning.wav" are
};

// Callbacks of the monitor thread, called from it.
struct MonitorThreadLinks {
    std::function<void(const std::string&)> keypadPutString;  // "TA,%d" / "TW,%d"
    std::function<void()> noteWarningSound;                   // AlarmManager::NoteWarningSound
};

class MonitorComOutThread {
public:
    static constexpr int64_t kAlarmRepeatMs = 9500;
    static constexpr int64_t kWarningNewMs = 14250;

    // `player` is used from the thread only; the caller keeps it alive while the thread runs.
    // `run` false makes no thread (tests drive RunPass themselves).
    MonitorComOutThread(MonitorThreadConfig config, MonitorThreadLinks links, win::SoundPlayer* player,
                        TickClock clock = SteadyTickMs, bool run = true);
    ~MonitorComOutThread();  // stops and joins
    MonitorComOutThread(const MonitorComOutThread&) = delete;
    MonitorComOutThread& operator=(const MonitorComOutThread&) = delete;

    void SetConfig(const MonitorThreadConfig& config);
    MonitorThreadConfig Config() const;

    // Appends a frame with a 250 ms pause and wakes the thread; ignored without data, with a
    // length of 0 or above 20, or without a monitor port.
    void QueueFrame(const uint8_t* data, int length, bool fromForwardingPort);
    // True once after each frame queued from the forwarding port, copying it.
    bool TakeLastCommand(TMonitorComData& out);

    // The alert manager's sound states and a new warning (main thread).
    void SetAlertState(bool alarmActive, bool warningActive);
    void TriggerWarningSound();

    // One pass: the sound timing at `nowMs`, then the queued frames and the marked buzzer list.
    void RunPass(int64_t nowMs);
    void Signal() { event_.Set(); }

    int64_t WarningIntervalMs() const;

private:
    void Execute(std::stop_token stop);
    int64_t WarningPeriodMs() const;
    void WriteList(const std::vector<TMonitorComData>& list, int port);

    mutable std::mutex lock_;  // lists, last command and config
    win::AutoResetEvent event_;
    std::vector<TMonitorComData> commands_;
    std::vector<TMonitorComData> alarmBuzzer_;
    std::vector<TMonitorComData> warningBuzzer_;
    TMonitorComData lastCommand_;
    bool lastCommandFromForwarding_ = false;
    MonitorThreadConfig config_;

    mutable std::mutex timingLock_;  // the sound times and states
    int64_t lastAlarmSoundMs_;
    int64_t lastWarningSoundMs_;
    int64_t warningIntervalMs_;
    bool alarmActive_ = false;
    bool warningActive_ = false;

    MonitorThreadLinks links_;
    win::SoundPlayer* player_;
    TickClock clock_;
    std::atomic<bool> stopping_{false};
    std::jthread thread_;  // last
};

class MonFwdComOutThread {
public:
    MonFwdComOutThread(int forwardPort, bool run = true);  // port index, or -1
    ~MonFwdComOutThread();
    MonFwdComOutThread(const MonFwdComOutThread&) = delete;
    MonFwdComOutThread& operator=(const MonFwdComOutThread&) = delete;

    void SetForwardPort(int portIndex);
    // Appends a frame with a 50 ms pause; ignored without data, with length 0 or above 80, or
    // without a forwarding port.
    void QueueFrame(const uint8_t* data, int length);
    void RunPass();

private:
    void Execute(std::stop_token stop);

    mutable std::mutex lock_;
    win::AutoResetEvent event_;
    std::vector<TMonitorComData> frames_;
    int forwardPort_;
    std::atomic<bool> stopping_{false};
    std::jthread thread_;
};

// The program's two monitor threads (started by the main window's start-up step).
int StartMonitorComOutThread(MonitorThreadConfig config, MonitorThreadLinks links, win::SoundPlayer* player);
int StartMonFwdComOutThread(int forwardPort);
MonitorComOutThread* MonitorThread();
MonFwdComOutThread* MonitorForwardThread();
void StopMonitorThreads();

// Nothing without the thread.
void SetMonitorAlertState(bool alarmActive, bool warningActive);
void TriggerWarningSound();

}  // namespace korvan::sentences
