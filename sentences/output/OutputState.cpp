/*
 * Passes the program's state from the main thread to the output threads as read-only snapshots.
 * The capture functions copy settings, route and conning values into a state being filled;
 * publishing numbers that state and swaps it in under a lock. A reader's shared pointer keeps its
 * snapshot alive after newer ones replace it, so readers hold the lock just for the pointer copy.
 */
#include "sentences/output/OutputState.h"

#include <algorithm>
#include <mutex>

#include "core/helpers/AlertDisplay.h"
#include "core/CoreNeeds.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/StartupState.h"
#include "core/state/RouteRecord.h"
#include "sentences/SnapshotPool.h"
#include "sentences/ports/PortTable.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::sentences {
namespace {

std::mutex& StateLock() {
    static std::mutex lock;
    return lock;
}

// Made on first use with an empty state, so readers never meet a null pointer.
std::shared_ptr<const OutputState>& StateHolder() {
    static std::shared_ptr<const OutputState> state = std::make_shared<OutputState>();
    return state;
}

}  // namespace

void CaptureOutputSettings(OutputSettings& s) {
    const core::SettingsBlock_typ& block = core::SettingsBlock;
    const core::MainIniGlobals& ini = core::IniGlobals;
    // The arrays filled here have 12 entries, so kComPorts must not exceed that.
    for (int n = 0; n < kComPorts; ++n) {
        s.TransmitMask[n] = block.port_xmit[n];
        s.portPolled[n] = PortTable[n].polled;
        s.portOpen[n] = PortTable[n].handle != nullptr;
    }
    s.slotPort[0] = kNoPort;
    for (int slot = 1; slot < kOutputSensorSlots; ++slot) s.slotPort[slot] = SensorSlotPortIndex(slot);
    // The block counts sensor slots from 0: slot 27 is at index 26, slot 24 at 23.
    s.sensorId27 = block.sensor_id[26];
    s.alarmPort = AlarmPortIndex();
    s.alarmComType = block.alarm_com_type;
    s.vdrPort = VdrPortIndex();
    s.insPort = InsPortIndex();
    s.bnwasPort = BnwasPortIndex();
    s.fitnessAlarmMode = ini.fitness_alarm_mode;
    s.bnwasTagInEve = ini.bnwas_tag_in_eve;
    s.tcApType = block.tc_ap_type;
    s.trackControlEnabled = ini.TrackControlEnabled;
    s.timeZoneSteps = block.time_zone;
    s.ntSendZdaRmc = ini.nt_send_zda_rmc;
    s.routeToRadarPort = ini.route_to_radar_port;
    s.radarRouteSingleUdp = ini.radar_route_single_udp;
    s.radarXteFix = ini.radar_xte_fix;
    // The setting is one below the number that the lookup takes: 4 looks up 5.
    s.serialPzrvPort = PortIndexOfNumber(ini.serial_PZRV_port + 1);
    s.serialPzrvAll = ini.serial_PZRV_all;
    s.draughtDm = block.draught;
    // An empty id gives an empty letter, as substr at position 0 is valid for any length.
    s.StationIdLetter = ini.ecdis_id.substr(0, 1);
    s.installationNumber = core::InstallationNumber;
    s.sensorId24 = block.sensor_id[23];
}

void CaptureOutputRoute(OutputRoute& r) {
    const core::R_typ& route = core::PrimaryRoute;
    r.routeId = route.routeId;
    r.state = route.state;
    r.alternativesEmpty = route.alternatives.empty();
    r.defaultSpeed = route.defaultSpeed;
    r.defaultXtd = route.defaultXtd;
    r.defaultRadius = route.defaultRadius;
    // A negative count becomes 0, which still copies slot 0; a count of 3 copies slots 0 to 3.
    r.count = std::clamp(route.count, 0, core::kRouteMaxWaypoints);
    r.current = core::CurrentWaypointIndex;
    r.autopilotModeLetter = AutopilotModeLetter;
    r.waypoints.resize(std::size_t(r.count) + 1);
    for (int i = 0; i <= r.count; ++i) {
        const core::WP_typ& wp = route.waypoints[i];
        r.waypoints[i] = {{wp.lon, wp.lat}, wp.legSpeed, wp.xtd, wp.turnRadius, wp.legCourse, wp.legDistance};
    }
}

void CaptureOutputConning(OutputConning& c) {
    const core::ChartViewsForCore* views = core::ChartViewsFor("CaptureOutputConning");
    c.outputClientConnected = TargetInputs.OutputClientConnected;
    // Without a chart window the day colours are reported.
    c.displayColourMode = views ? views->DisplayColourMode() : 0;
    c.autopilotStatusA = AutopilotStatusA;
    c.autopilotStatusB = AutopilotStatusB;
    c.alertIndicatorState = core::AlertIndicatorState;
    c.topAlertText = core::TopAlertText;
    c.topAlertTextSize = core::TopAlertTextSize;
}

static SnapshotPool<OutputState>& StatePool() {
    static SnapshotPool<OutputState> pool;
    return pool;
}

std::shared_ptr<OutputState> OutputStateToFill() {
    // Back to the start values by copying an empty state: the texts and lists are emptied, not
    // freed.
    static const OutputState empty;
    // Read without the lock, since only the main thread, which also runs this, replaces the
    // holder.
    const std::shared_ptr<OutputState> next = StatePool().Take(StateHolder().get());
    *next = empty;
    return next;
}

void PublishFilledOutputState(std::shared_ptr<OutputState> state) {
    std::lock_guard lock(StateLock());
    // Set at the last moment from the state being replaced, so numbers rise by one per
    // publication; the first gets 1.
    state->tick = StateHolder()->tick + 1;
    StateHolder() = std::move(state);
}

void PublishOutputState(OutputState state) {
    const std::shared_ptr<OutputState> next = OutputStateToFill();
    *next = std::move(state);
    PublishFilledOutputState(next);
}

std::shared_ptr<const OutputState> CurrentOutputState() {
    std::lock_guard lock(StateLock());
    return StateHolder();
}

}  // namespace korvan::sentences
