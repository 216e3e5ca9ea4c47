/*
 * Lets a test drive an AlarmManager without waiting, ports or sounds. AlertFixture owns the clock,
 * the links, the settings and the manager; Make wires them together, after which a test raises
 * alerts, moves time and reads back the alert list, the recorded calls and the queued sentences.
 * The links also answer the manager's questions from plain public fields, so a test sets the
 * surroundings by assigning to them. A new manager gets the same clock and links, so their values
 * carry over from one Make to the next.
 */
#pragma once
// Fixtures of the alert tests: a clock the test moves by hand, links that record what the
// manager asks of the rest of the program, and small helpers.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "alerts/AlarmManager.h"

namespace korvan::alerts::test {

// 2026-12-16 12:00:00.000 local time, as days since 1899-12-30.
constexpr double kNoon = 46372.5;

class ManualClock final : public AlertClock {
public:
    double now = kNoon;
    int32_t ms = 0;
    // Time is counted in days, so ms is divided by the 86,400,000 milliseconds of a day. Advance
    // moves only now and leaves ms as the test set it.
    double NowWithOffset() const override { return now + ms / 86400000.0; }
    int32_t SystemTimeMilliseconds() const override { return ms; }
    void Advance(double seconds) {
        now += seconds * kSecond;
    }
};

struct Target {
    int32_t lostState = 0;
    char status = 'T';
    // A released slot keeps its entry, so a test can see that it was freed while TargetState
    // already reports it as gone.
    bool freed = false;
};

// One object plays all four roles the manager asks for, so everything it requests ends up in one
// place.
class RecordingLinks final : public SentenceLayerForAlerts, public MainWindowForAlerts, public RouteMonitorForAlerts,
                             public ChartsForAlerts {
public:
    // A port that was never signalled has no entry; operator[] starts its count at zero on the
    // first signal.
    std::map<AlertPort, int> signals;
    int warningSounds = 0;
    int alertOccurred = 0;
    int monitorRestores = 0;
    std::vector<int32_t> monitorCommands;
    bool indicationOn = false;
    bool alarmsSounding = false, warningsSounding = false;
    int bnwasDue = 0;
    bool standby = false, testing = false;
    std::map<int32_t, int32_t> timeouts;  // slots not listed: 10 (data flowing)
    char autopilotMode = '-';
    int32_t trackControlDataTimeout = 0;
    bool aisSeen = true;
    bool trackPositionLost = false, trackHeadingLost = false;
    std::vector<int32_t> resetFixes;
    std::vector<TargetSource> expired;
    int lostAisPurges = 0;
    std::map<int32_t, Target> targets;
    int criticalPointAcks = 0;
    bool chartOpen = true;
    std::optional<OwnShipViewState> ownShip;
    int32_t anchorMode = 0;
    std::optional<bool> dockingAnchorAlarm;
    bool ownShipThrows = false;  // the view query fails with an exception of no standard kind

    void SignalAlarmComOut() override { ++signals[AlertPort::Alarm]; }
    void SignalVdrComOut() override { ++signals[AlertPort::Vdr]; }
    void SignalInsComOut() override { ++signals[AlertPort::Ins]; }
    void SignalNP5000ComOut() override { ++signals[AlertPort::Autopilot]; }
    void TriggerWarningSound() override { ++warningSounds; }
    void SetMonitorAlertState(bool a, bool w) override { alarmsSounding = a; warningsSounding = w; }
    bool MonitorAlarmIndicationOn() const override { return indicationOn; }
    void SendMonitorCommand(int32_t c) override {
        monitorCommands.push_back(c);
        // The indication follows the latest command: 37 switches it on and any other command
        // switches it off. MonitorAlarmIndicationOn then reports that state back to the manager.
        indicationOn = c == 37;
    }
    void SetBnwasOutputDue() override { ++bnwasDue; }
    void SendAlertOccurred() override { ++alertOccurred; }
    void RestoreMonitorInputOnAlert() override { ++monitorRestores; }
    bool StandbyMode() const override { return standby; }
    bool TestingMode() const override { return testing; }
    int32_t SensorTimeout(int32_t slot) const override {
        const auto it = timeouts.find(slot);
        // To simulate a silent sensor a test has to set its slot explicitly. Values the manager
        // stores through SetSensorTimeout come back here too.
        return it == timeouts.end() ? 10 : it->second;
    }
    void SetSensorTimeout(int32_t slot, int32_t seconds) override { timeouts[slot] = seconds; }
    char AutopilotMode() const override { return autopilotMode; }
    int32_t TrackControlDataTimeout() const override { return trackControlDataTimeout; }
    bool AisDataSeen() const override { return aisSeen; }
    void SetTrackPositionLost(bool v) override { trackPositionLost = v; }
    void SetTrackHeadingLost(bool v) override { trackHeadingLost = v; }
    void ResetPositionFix(int32_t sensor) override { resetFixes.push_back(sensor); }
    void ExpireTargets(TargetSource s) override { expired.push_back(s); }
    void RemoveLostAisTargets() override { ++lostAisPurges; }
    std::optional<TargetLostInfo> TargetState(int32_t slot) const override {
        const auto it = targets.find(slot);
        if (it == targets.end() || it->second.freed) return std::nullopt;
        return TargetLostInfo{it->second.lostState, it->second.status};
    }
    // operator[] creates a missing slot, so setting a lost state on an unknown number makes
    // TargetState report it from then on, with status 'T'.
    void SetTargetLostState(int32_t slot, int32_t v) override { targets[slot].lostState = v; }
    void FreeTargetSlot(int32_t slot) override { targets[slot].freed = true; }
    void AcknowledgeCriticalRoutePoint() override { ++criticalPointAcks; }
    bool ChartDatabaseOpen() const override { return chartOpen; }
    std::optional<OwnShipViewState> MainViewOwnShip() const override {
        // An int does not derive from std::exception, so only a catch-all handler (or one for int)
        // stops it.
        if (ownShipThrows) throw 1;
        return ownShip;
    }
    int32_t AnchorMode() const override { return anchorMode; }
    std::optional<bool> DockingAnchorWatchAlarm() const override { return dockingAnchorAlarm; }
};

// A manager in the given sentence mode over a manual clock and recording links.
struct AlertFixture : ::testing::Test {
    // The manager holds pointers to the clock and the links. Members are destroyed in reverse
    // order, so both must stay declared before the manager in order to outlive it.
    ManualClock clock;
    RecordingLinks links;
    AlertSettings settings;
    std::unique_ptr<AlarmManager> manager;
    int callbacks = 0;

    void Make(int32_t mode, bool legacy = true, bool legacy2 = true) {
        // Replacing the manager discards its alerts and invalidates any TAlarm pointer taken from
        // the old one. The callback count is not reset. The tests fill in settings first, since
        // the constructor receives them.
        manager = std::make_unique<AlarmManager>(legacy, legacy2, settings, AlertManagerNeeds{&links, &links, &links, &links}, &clock);
        manager->SetChangeCallback([this](int32_t, int32_t, int32_t, int32_t, const std::string&) {
            ++callbacks;
            return 0;
        });
        manager->SetOutputMode(mode);
    }

    // Returns the first match or null. Alerts for several chart areas can share key and type, and
    // then only the first is found. The pointer leads into the manager's own list, so look it up
    // again after calls that add or remove alerts.
    const TAlarm* Find(int32_t key, tagALARM_TYPES type) const {
        for (const TAlarm& a : manager->Alerts())
            if (a.Key == key && a.Type == type) return &a;
        return nullptr;
    }
    const TAlarm* FindType(tagALARM_TYPES type) const {
        for (const TAlarm& a : manager->Alerts())
            if (a.Type == type) return &a;
        return nullptr;
    }
    std::vector<std::string> Take(AlertPort port) {
        std::vector<std::string> out;
        // The queued sentences are taken out, so a second call returns only what was queued in
        // between.
        manager->TakePortSentences(port, out);
        return out;
    }
    // Called after the alerts are set up, so that later Take calls show only what the step under
    // test has sent.
    void DrainAll() {
        for (AlertPort p : {AlertPort::Alarm, AlertPort::Vdr, AlertPort::Ins, AlertPort::Autopilot}) Take(p);
    }
    // Ticks once a second for the given number of seconds.
    void TickFor(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The clock moves before the tick, so even the first tick sees time that is one second
            // later.
            clock.Advance(1);
            manager->AlertTick();
        }
    }
};

// The sentence with its checksum and CR LF, computed here independently.
std::string Sentence(const std::string& body);

}  // namespace korvan::alerts::test
