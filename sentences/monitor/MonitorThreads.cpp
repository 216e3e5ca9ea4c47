/*
 * Runs two worker threads that write queued frames to serial ports, one of which also decides when
 * alarm and warning sounds are due. Callers queue frames or change the alert state under a mutex
 * and then signal an event; the worker wakes, takes the whole queue in RunPass and writes it
 * without the lock. The monitor worker keeps its sound times under a second mutex, and the two are
 * never held together. A one second timeout on the event keeps the sound timing going when nothing
 * is queued.
 */
#include "sentences/monitor/MonitorThreads.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/win/Trace.h"
#include "sentences/monitor/MonitorFrame.h"
#include "sentences/output/OutputThreads.h"
#include "sentences/ports/PortTable.h"

namespace korvan::sentences {
namespace {

// "Sound at the next pass": a time long enough ago for every interval.
constexpr int64_t kLongAgo = std::numeric_limits<int64_t>::min() / 4;

std::unique_ptr<MonitorComOutThread> monitorThread;
std::unique_ptr<MonFwdComOutThread> forwardThread;

// The copy is unchecked, so length must lie in 0..80, the size of item.data. Both QueueFrame
// methods refuse longer input before calling this, and a buzzer frame has 9 bytes.
TMonitorComData MakeData(const uint8_t* data, int length, int delayMs) {
    TMonitorComData item;
    std::memcpy(item.data, data, std::size_t(length));
    item.length = length;
    item.delayMs = delayMs;
    return item;
}

// Each beep is an "on" frame held for onMs and an "off" frame held for offMs. The alarm list (350,
// 250, 3) is thus six frames with 1800 ms of pauses, the warning list (250, 250, 2) four frames
// with 1000 ms.
std::vector<TMonitorComData> BuzzerList(int onMs, int offMs, int beeps) {
    const uint8_t on[] = {0xFF};
    const uint8_t off[] = {0x00};
    const auto onFrame = BuildMonitorFrame(kMonitorCommandStart, kMonitorAllIds, "BZZ", on);
    const auto offFrame = BuildMonitorFrame(kMonitorCommandStart, kMonitorAllIds, "BZZ", off);
    std::vector<TMonitorComData> list;
    for (int i = 0; i < beeps; ++i) {
        list.push_back(MakeData(onFrame.data(), int(onFrame.size()), onMs));
        list.push_back(MakeData(offFrame.data(), int(offFrame.size()), offMs));
    }
    return list;
}

// Writes frames, pausing after each; stops when `stopping` is set.
void WriteFrames(const std::vector<TMonitorComData>& list, int port, const std::atomic<bool>& stopping) {
    for (const TMonitorComData& item : list) {
        if (stopping) return;
        if (item.length <= 0) continue;
        WritePort(port, std::string_view(reinterpret_cast<const char*>(item.data), std::size_t(item.length)));
        // The pause is slept in slices of at most 10 ms, so that a stop request cuts a long buzzer
        // sequence short instead of holding up the join in the destructor.
        for (int waited = 0; waited < item.delayMs && !stopping; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(10, item.delayMs - waited)));
    }
}

}  // namespace

int64_t SteadyTickMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

MonitorComOutThread::MonitorComOutThread(MonitorThreadConfig config, MonitorThreadLinks links,
                                         win::SoundPlayer* player, TickClock clock, bool run)
    : event_(kMonitorComOutEventName),
      alarmBuzzer_(BuzzerList(350, 250, 3)),
      warningBuzzer_(BuzzerList(250, 250, 2)),
      config_(std::move(config)),
      lastAlarmSoundMs_(kLongAgo),
      lastWarningSoundMs_(kLongAgo),
      links_(std::move(links)),
      player_(player),
      clock_(std::move(clock)) {
    // Set in the body because WarningPeriodMs reads config_, and before the thread starts because
    // RunPass compares against it.
    warningIntervalMs_ = WarningPeriodMs();
    if (run) {
                thread_ = std::jthread([this](std::stop_token stop) { Execute(stop); });
    }
}

// Both stop marks are set before the event: stopping_ breaks off WriteFrames, the stop token ends
// the loop in Execute, and Set wakes a waiting thread. With Set first, the thread could wake, see
// no request and wait for up to another second.
MonitorComOutThread::~MonitorComOutThread() {
    if (thread_.joinable()) {
        stopping_ = true;
        thread_.request_stop();
        event_.Set();
        thread_.join();
    }
}

// The running warning interval is left alone: a changed repeat setting reaches warningIntervalMs_
// when the next warning sounds.
void MonitorComOutThread::SetConfig(const MonitorThreadConfig& config) {
    std::lock_guard lock(lock_);
    config_ = config;
}

MonitorThreadConfig MonitorComOutThread::Config() const {
    std::lock_guard lock(lock_);
    return config_;
}

// Takes lock_ itself, so it must be called without it. SetAlertState calls it before taking
// timingLock_.
int64_t MonitorComOutThread::WarningPeriodMs() const {
    std::lock_guard lock(lock_);
    return config_.warningRepeat60s ? 60000 : 288000;
}

int64_t MonitorComOutThread::WarningIntervalMs() const {
    std::lock_guard lock(timingLock_);
    return warningIntervalMs_;
}

void MonitorComOutThread::QueueFrame(const uint8_t* data, int length, bool fromForwardingPort) {
    if (!data || length <= 0 || length > 20) return;
    {
        std::lock_guard lock(lock_);
        if (config_.monitorPort < 0) return;
        commands_.push_back(MakeData(data, length, 250));
        // One slot holds the latest frame from either source. A frame that is not from the
        // forwarding port also clears the mark, after which TakeLastCommand returns false.
        lastCommand_ = commands_.back();
        lastCommandFromForwarding_ = fromForwardingPort;
    }
    event_.Set();
}

bool MonitorComOutThread::TakeLastCommand(TMonitorComData& out) {
    std::lock_guard lock(lock_);
    if (!lastCommandFromForwarding_) return false;
    lastCommandFromForwarding_ = false;
    out = lastCommand_;
    return true;
}

void MonitorComOutThread::SetAlertState(bool alarm, bool warning) {
    const int64_t now = clock_();
    const int64_t period = WarningPeriodMs();
    bool trigger = false;
    {
        std::lock_guard lock(timingLock_);
        // Times are moved so that the plain interval test in RunPass gives the wanted delay.
        // Warning at W, alarm raised at W + 1000: the last alarm time becomes W - 6250, and the
        // 9500 ms repeat is exceeded from W + 3251. Otherwise the alarm sounds at the next pass.
        if (!alarmActive_ && alarm) {
            // An alarm right after a warning sound waits so that the two do not overlap.
            if (warningActive_ && now - lastWarningSoundMs_ < 1750)
                lastAlarmSoundMs_ = lastWarningSoundMs_ - 6250;
            else
                lastAlarmSoundMs_ = kLongAgo;
        } else if (alarmActive_ && !alarm && warning) {
            // The alarm has ended and a warning remains. With the last alarm sound at A, less than
            // 2400 ms ago, the warning is back-dated so that a full period has passed at A + 2400.
            // Later than that, a warning that was not active before is treated as new, while one
            // that was keeps its old schedule.
            if (now - lastAlarmSoundMs_ < 2400)
                lastWarningSoundMs_ = lastAlarmSoundMs_ + 2400 - period;
            else if (!warningActive_)
                trigger = true;
        }
        alarmActive_ = alarm;
        warningActive_ = warning;
    }
    // Called after the block because TriggerWarningSound locks timingLock_ again and std::mutex is
    // not recursive.
    if (trigger) TriggerWarningSound();
    event_.Set();
}

// Keeps new warnings at least 14250 ms from the last warning sound. If that time has passed, the
// next pass sounds it; if not, the interval is shortened for one round, so a trigger at W + 5000
// sounds just after W + 14250. The event is not signalled here.
void MonitorComOutThread::TriggerWarningSound() {
    const int64_t now = clock_();
    std::lock_guard lock(timingLock_);
    if (now - lastWarningSoundMs_ >= kWarningNewMs)
        lastWarningSoundMs_ = kLongAgo;
    else
        warningIntervalMs_ = kWarningNewMs;
}

// Decides what to sound under timingLock_ and acts after releasing it, so slow sound, keypad and
// port calls do not block SetAlertState. An active alarm silences the warning, whose time is then
// not even examined.
void MonitorComOutThread::RunPass(int64_t now) {
    const MonitorThreadConfig config = Config();
    bool soundAlarm = false, soundWarning = false;
    {
        std::lock_guard lock(timingLock_);
        if (alarmActive_) {
            if (now - lastAlarmSoundMs_ > kAlarmRepeatMs) {
                lastAlarmSoundMs_ = now;
                soundAlarm = true;
            }
        } else if (warningActive_ && now - lastWarningSoundMs_ > warningIntervalMs_) {
            lastWarningSoundMs_ = now;
            // Ends a shortened interval left by TriggerWarningSound.
            warningIntervalMs_ = config.warningRepeat60s ? 60000 : 288000;
            soundWarning = true;
        }
    }
    if (soundWarning && links_.noteWarningSound) links_.noteWarningSound();
    if (soundAlarm || soundWarning) {
        if (config.alarmSoundPc && player_)
            player_->Play(config.soundFolder / (soundAlarm ? "new_alarm.wav" : "new_warning.wav"));
        if (config.alarmSoundKeyboard && config.keypadPresent && links_.keypadPutString) {
            char text[32];
            std::snprintf(text, sizeof text, soundAlarm ? "TA,%d" : "TW,%d", config.keypadVolumeStep);
            links_.keypadPutString(text);
        }
    }
    const bool buzzAlarm = soundAlarm && config.alarmSoundMonitor;
    const bool buzzWarning = soundWarning && config.alarmSoundMonitor;
    // The wave sounds and the keypad tone above need no monitor port; everything from here on
    // does.
    if (stopping_ || config.monitorPort < 0) return;
    std::vector<TMonitorComData> commands;
    {
        // Frames queued during the writing land in the emptied list and go out in the next pass,
        // which their Set starts without waiting for the timeout.
        std::lock_guard lock(lock_);
        commands.swap(commands_);
    }
    WriteFrames(commands, config.monitorPort, stopping_);
    if (buzzAlarm) WriteFrames(alarmBuzzer_, config.monitorPort, stopping_);
    else if (buzzWarning) WriteFrames(warningBuzzer_, config.monitorPort, stopping_);
}

void MonitorComOutThread::Execute(std::stop_token stop) {
    LowerThreadPriority();  // the event starts unsignalled: a Set before this point is kept
    while (!stop.stop_requested()) {
        // Several Set calls may merge into one wake-up, which loses nothing because a pass takes
        // the whole list. The timeout is what lets repeats come due, since nobody signals when an
        // interval ends.
        event_.Wait(std::chrono::milliseconds(1000));
        if (stop.stop_requested()) break;
        // An exception that left the thread function would terminate the program, so a failed pass
        // is logged and the loop goes on.
        try {
            RunPass(clock_());
        } catch (const std::exception& e) {
            win::LogError("MonitorComOutThread", e.what());
        }
    }
}

MonFwdComOutThread::MonFwdComOutThread(int forwardPort, bool run)
    : event_(kMonFwdComOutEventName), forwardPort_(forwardPort) {
    if (run) {
                thread_ = std::jthread([this](std::stop_token stop) { Execute(stop); });
    }
}

MonFwdComOutThread::~MonFwdComOutThread() {
    if (thread_.joinable()) {
        stopping_ = true;
        thread_.request_stop();
        event_.Set();
        thread_.join();
    }
}

void MonFwdComOutThread::SetForwardPort(int portIndex) {
    std::lock_guard lock(lock_);
    forwardPort_ = portIndex;
}

void MonFwdComOutThread::QueueFrame(const uint8_t* data, int length) {
    if (!data || length <= 0 || length > 80) return;
    {
        std::lock_guard lock(lock_);
        if (forwardPort_ < 0) return;
        frames_.push_back(MakeData(data, length, 50));
    }
    event_.Set();
}

void MonFwdComOutThread::RunPass() {
    std::vector<TMonitorComData> frames;
    int port;
    {
        std::lock_guard lock(lock_);
        port = forwardPort_;
        // Taken before the port is checked, so frames still queued when the port is set to -1 are
        // dropped.
        frames.swap(frames_);
    }
    if (port < 0) return;
    WriteFrames(frames, port, stopping_);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

void MonFwdComOutThread::Execute(std::stop_token stop) {
    LowerThreadPriority();  // the event starts unsignalled: a Set before this point is kept
    while (!stop.stop_requested()) {
        event_.Wait(std::chrono::milliseconds(1000));
        if (stop.stop_requested()) break;
        try {
            RunPass();
        } catch (const std::exception& e) {
            win::LogError("MonFwdComOutThread", e.what());
        }
    }
}

// Returns 1 when it made the thread and 0 when one exists, which then keeps its own settings.
int StartMonitorComOutThread(MonitorThreadConfig config, MonitorThreadLinks links, win::SoundPlayer* player) {
    if (monitorThread) return 0;
    monitorThread = std::make_unique<MonitorComOutThread>(std::move(config), std::move(links), player);
    return 1;
}

int StartMonFwdComOutThread(int forwardPort) {
    if (forwardThread) return 0;
    forwardThread = std::make_unique<MonFwdComOutThread>(forwardPort);
    return 1;
}

MonitorComOutThread* MonitorThread() { return monitorThread.get(); }
MonFwdComOutThread* MonitorForwardThread() { return forwardThread.get(); }

// Each reset joins its thread and destroys the object, so pointers got from MonitorThread or
// MonitorForwardThread must not be used afterwards. The owners have no lock: starting, stopping
// and the calls below belong on one thread.
void StopMonitorThreads() {
    monitorThread.reset();
    forwardThread.reset();
}

void SetMonitorAlertState(bool alarmActive, bool warningActive) {
    if (monitorThread) monitorThread->SetAlertState(alarmActive, warningActive);
}

void TriggerWarningSound() {
    if (monitorThread) monitorThread->TriggerWarningSound();
}

}  // namespace korvan::sentences
