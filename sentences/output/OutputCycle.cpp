/*
 * Builds the ship's outgoing sentences and writes them to the ports, one pass per call of
 * BuildOutputSentences. A pass works on a single published state and hands one CycleContext
 * through the steps in a fixed order; a step that sends text clears the shared buffer, fills it
 * through AppendSentence and passes it to SendToPort or SendToMaskedPorts. Steps from elsewhere
 * join in through hooks, which, like the replaceable clock, sit behind one mutex and are called
 * from a copy. The order matters, because some steps leave their text in the buffer for the hook
 * that follows, and the status letter has to be set before RMC.
 */
#include "sentences/output/OutputCycle.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "core/helpers/Geometry.h"
#include "core/helpers/ShipTime.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/output/OutputRequests.h"
#include "sentences/output/RouteSentences.h"
#include "sentences/ownship/OwnShipSnapshot.h"
#include "sentences/ports/PortTable.h"
#include "sentences/targets/TargetSnapshot.h"

namespace korvan::sentences {
namespace {

// Guards both `hooks` and `shipClock`: a std::function must not be copied while another thread
// assigns it.
std::mutex hookLock;
std::array<std::function<void(CycleContext&)>, std::size_t(CycleHook::Count)> hooks;
std::function<ShipClockFields()> shipClock;

// Copies the step under the lock and calls it after the lock is released. A step may therefore
// call SetOutputCycleHook itself without deadlocking, and one that is replaced while running stays
// alive until it returns.
void RunHook(CycleHook hook, CycleContext& cycle) {
    std::function<void(CycleContext&)> step;
    {
        std::lock_guard lock(hookLock);
        step = hooks[std::size_t(hook)];
    }
    if (step) step(cycle);
}

// Splits the day number, whose day 0 is 30 December 1899. For example 46006.520833 gives day
// 46006, 15 December 2025, and a fraction of about 45,000,000 ms, which is 12:30:00.
ShipClockFields ShipClockNow() {
    using namespace std::chrono;
    const double dayNumber = core::NowWithOffset();
    const double days = std::floor(dayNumber);
    const sys_days date = sys_days(year(1899) / December / 30) + std::chrono::days(static_cast<int>(days));
    const year_month_day ymd(date);
    int64_t ms = std::llround((dayNumber - days) * 86400000.0);
    // In the last half millisecond of a day the rounding gives 86400000, which would print as hour
    // 24. It is held at 23:59:59.999, as the date has already been fixed.
    ms = std::clamp<int64_t>(ms, 0, 86399999);
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), int(ms / 3600000),
            int(ms / 60000 % 60), int(ms / 1000 % 60), int(ms % 1000)};
}

bool PortIn(int index) { return index >= 0 && index < kComPorts; }

}  // namespace

void SetOutputShipClock(std::function<ShipClockFields()> clock) {
    std::lock_guard lock(hookLock);
    shipClock = std::move(clock);
}

ShipClockFields OutputShipClock() {
    std::function<ShipClockFields()> clock;
    {
        std::lock_guard lock(hookLock);
        clock = shipClock;
    }
    return clock ? clock() : ShipClockNow();
}

void SetOutputCycleHook(CycleHook hook, std::function<void(CycleContext&)> step) {
    std::lock_guard lock(hookLock);
    hooks[std::size_t(hook)] = std::move(step);
}

// The tail is cut out and finished on its own, so that sentences already in the buffer do not
// enter its checksum. `sentenceStart` may not exceed the length of the text, or substr throws.
void FinishSentence(std::string& text, std::size_t sentenceStart) {
    std::string sentence = text.substr(sentenceStart);
    AppendNmeaChecksum(sentence);
    text.replace(sentenceStart, std::string::npos, sentence);
}

void AppendSentence(std::string& text, const char* format, ...) {
    char buffer[600];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return;
    const std::size_t start = text.size();
    // vsnprintf returns the length it needed, not what it wrote, so the count is capped: a
    // sentence over 599 characters is cut there and still gets its checksum.
    text.append(buffer, std::min<std::size_t>(std::size_t(n), sizeof buffer - 1));
    FinishSentence(text, start);
}

void SendToPort(int portIndex, std::string_view text) {
    if (PortIn(portIndex)) WritePort(portIndex, text);
}

void SendToMaskedPorts(const OutputSettings& settings, int32_t bit, std::string_view text) {
    for (int n = 0; n < kComPorts; ++n)
        if (settings.portPolled[n] && settings.portOpen[n] && (settings.TransmitMask[n] & bit)) SendToPort(n, text);
}

// Mode 1 reports by sentence, mode 0 by the port's DTR line, and other modes send nothing. The
// pending flag is cleared first, so a request raised while the step runs is kept for the next
// cycle.
void BnwasAndEmergencyCallStep(CycleContext& cycle) {
    BnwasOutputPending = false;
    const OutputSettings& s = cycle.state.settings;
    const int port = s.bnwasPort;
    if (!PortIn(port) || !s.portOpen[port]) return;
    OutputLinks* links = OutputLinksFor("BnwasAndEmergencyCallStep");
    const bool manager = links && links->AlertManagerPresent();
    if (s.fitnessAlarmMode == 1) {
        cycle.OutputText.clear();
        const int age = cycle.state.navigation.OperatorActivityAge;
        if (age >= 0 && age <= 9)
            AppendSentence(cycle.OutputText, "%s", s.bnwasTagInEve ? "$EIEVE,,BNWAS,Operator activity" : "$EIEVE,,,Operator activity");
        if (manager) {
            // The reported state has to be read before the current one is taken, because taking it
            // makes it the reported one and the two would then always be equal. Read this way, a
            // change from false to true sends one 'V' and later cycles stay silent.
            const bool reported = links->ReportedEmergencyCallState();
            const bool now = links->TakeEmergencyCallState();
            if (reported != now)
                AppendSentence(cycle.OutputText, "$TCALR,,260,A,%s,Emergency Call", now ? "V" : "A");
        }
        if (!cycle.OutputText.empty()) SendToPort(port, cycle.OutputText);
    } else if (s.fitnessAlarmMode == 0 && manager) {
        const bool reported = links->ReportedEmergencyCallState();
        const bool now = links->TakeEmergencyCallState();
        if (reported != now) {
            PortEntry& entry = PortTable[port];
            if (entry.lock && entry.handle) {
                std::lock_guard lock(entry.lock->write);
                entry.handle->SetDtr(now);
            }
        }
    }
}

void AutopilotPositionPortStep(CycleContext& cycle) {
    const OutputSettings& s = cycle.state.settings;
    const OutputNavigation& nav = cycle.state.navigation;
    const int port = s.slotPort[20];
    if (!PortIn(port) || !s.portOpen[port] || !s.trackControlEnabled || s.tcApType != 2) return;
    cycle.OutputText.clear();
    const ShipClockFields t = OutputShipClock();
    // Simulator (8) takes precedence over dead reckoning (6). Both lie outside the 1 to 3 accepted
    // below, so in either case GGA and VTG are left out and the autopilot gets only the time.
    int quality = nav.GpsQuality;
    if (nav.SimulatorActive) quality = 8;
    else if (nav.positionSource == kOutputSourceDeadReckoning) quality = 6;
    if (quality >= 1 && quality <= 3 && (nav.sensorTimeouts[0] > 2 || nav.sensorTimeouts[1] > 2)) {
        AppendSentence(cycle.OutputText, "$EIGGA,%02d%02d%02d,%s,%d,,,,,,,,", t.hour, t.minute, t.second,
                       nav.primaryPositionText.c_str(), quality);
        // Nested in the GGA branch, so course and speed are never sent without a position. The
        // mode letter follows the quality: 1 gives A, 2 gives D, 3 gives P.
        if (nav.sensorTimeouts[2] > 8 || nav.sensorTimeouts[3] > 8)
            AppendSentence(cycle.OutputText, "$IIVTG,%.1f,T,,,%.1f,N,,,%c", nav.cogDeg, nav.sogKnots,
                           quality == 3 ? 'P' : quality == 2 ? 'D' : 'A');
    }
    AppendSentence(cycle.OutputText, "$EIZDA,%02d%02d%02d.%03d,%02d,%02d,%d,,", t.hour, t.minute, t.second, t.millisecond,
                   t.day, t.month, t.year);
    SendToPort(port, cycle.OutputText);
}

void RmcStep(CycleContext& cycle) {
    const OutputNavigation& nav = cycle.state.navigation;
    const auto own = CurrentOwnShipSnapshot();
    const OwnShipSensorState& o = own->sensors;
    cycle.OutputText.clear();
    int hour, minute, second, day, month, year;
    // The sensor's UTC is used only while its timeout is running and its date is filled in;
    // otherwise all six fields come from the ship clock, so the two sources are never mixed. The
    // year limit also keeps the two-digit `year - 2000` from going negative here.
    if (nav.sensorTimeouts[15] > 0 && o.utcYear >= 2000 && o.utcMonth != 0 && o.utcDay != 0) {
        hour = o.utcHour, minute = o.utcMinute, second = o.utcSecond;
        day = o.utcDay, month = o.utcMonth, year = o.utcYear;
    } else {
        const ShipClockFields t = OutputShipClock();
        hour = t.hour, minute = t.minute, second = t.second, day = t.day, month = t.month, year = t.year;
    }
    AppendSentence(cycle.OutputText, "$EIRMC,%02d%02d%02d,%c,%s,%.1f,%.1f,%02d%02d%02d,,,A", hour, minute, second,
                   cycle.dataStatus, nav.primaryPositionText.c_str(), nav.sogKnots, nav.cogDeg, day, month, year - 2000);
    // The text stays in the buffer after sending, since the ConningOutput hook runs next and reads
    // the RMC from it.
    SendToMaskedPorts(cycle.state.settings, kXmitRmc, cycle.OutputText);
}

void NavtexFeedStep(CycleContext& cycle) {
    const OutputSettings& s = cycle.state.settings;
    const OutputNavigation& nav = cycle.state.navigation;
    const int port = s.slotPort[26];
    if (!PortIn(port)) return;
    cycle.OutputText.clear();
    // Reading and clearing are one atomic step, so each request is sent once. It comes after the
    // port check, so without a valid port the request stays pending.
    if (NrmRequestPending.exchange(false)) AppendSentence(cycle.OutputText, "$EICRQ,NRM");
    if (s.ntSendZdaRmc && nav.navtexChannel >= 0 && nav.navtexChannel <= 11) {
        const auto own = CurrentOwnShipSnapshot();
        const OwnShipSensorState& o = own->sensors;
        // The month is stored from 0 and the year from 2000: 11 and 25 go out as 12 and 2025 here,
        // and as 12 and 25 in the RMC below. Six time zone steps make one hour of the zone field.
        AppendSentence(cycle.OutputText, "$EIZDA,%02d%02d%02d.00,%02d,%02d,%d,%d", o.utcHour, o.utcMinute, o.utcSecond,
                       nav.pcDay, nav.pcMonth0 + 1, nav.pcYear2000 + 2000, s.timeZoneSteps / 6);
        AppendSentence(cycle.OutputText, "$EIRMC,%02d%02d%02d,%c,%s,%.1f,%.1f,%02d%02d%02d,,,A", o.utcHour, o.utcMinute,
                       o.utcSecond, cycle.dataStatus, nav.primaryPositionText.c_str(), nav.sogKnots, nav.cogDeg,
                       nav.pcDay, nav.pcMonth0 + 1, nav.pcYear2000);
    }
    if (!cycle.OutputText.empty()) SendToPort(port, cycle.OutputText);
}

void CameraPointingStep(CycleContext& cycle) {
    const OutputSettings& s = cycle.state.settings;
    const OutputNavigation& nav = cycle.state.navigation;
    const int port = s.slotPort[27];
    if (s.sensorId27 != 35 || !PortIn(port) || !s.portPolled[port] || !nav.CameraTrackingOn) return;
    double distanceNm = 0, bearingDeg = 0;
    core::RhumbLineDistBrg(distanceNm, bearingDeg, nav.ownPosition, nav.cameraTarget);
    double relative = bearingDeg - nav.headingForCalculationsDeg;
    // Brings the difference back into the circle: bearing 10 with heading 350 gives -340, sent as
    // 20 degrees relative.
    if (relative < 0) relative += 360.0;
    cycle.OutputText.clear();
    AppendSentence(cycle.OutputText, "$EITTM,00,%.2f,%.1f,R,,,,,,,FLIR,T,,,", distanceNm, relative);
    SendToPort(port, cycle.OutputText);
}

// Answers a request with the target whose bearing is nearest to the one asked for. The request is
// taken before anything is checked, so one that matches no target is used up without a reply.
void AisIdentificationStep(CycleContext& cycle) {
    const AisIdentificationRequest request = TakeAisIdentificationRequest();
    if (!PortIn(request.aisIdRequestChannel)) return;
    const auto targets = CurrentTargetSnapshot();
    const TargetSnapshotEntry* best = nullptr;
    // The starting value is also the limit: a target must be less than 5 degrees off, and of two
    // equally near the first in the snapshot wins.
    double bestDifference = 5.0;
    for (const TargetSnapshotEntry& t : targets->targets) {
        double difference = std::fabs(request.bearingDeg - t.bearingDeg);
        // Takes the shorter way round: 359 against 2 differs by 357, which becomes 3.
        if (difference > 180.0) difference = 360.0 - difference;
        if (difference < bestDifference) {
            bestDifference = difference;
            best = &t;
        }
    }
    if (!best) return;
    // strnlen stops at the end of the array, so a destination that fills it without a terminating
    // zero is read correctly; at most 15 characters are sent.
    const std::string destination =
        std::string(best->destination, strnlen(best->destination, sizeof best->destination)).substr(0, 15);
    cycle.OutputText.clear();
    AppendSentence(cycle.OutputText, "$POAIS,%2d,M,%u,%s,%s,%s,%.1f", request.number, best->mmsi, best->callSign,
                   best->shipName, destination.c_str(), double(best->distanceNm));
    SendToPort(request.aisIdRequestChannel, cycle.OutputText);
}

void BuildOutputSentences() {
    // Held for the whole pass, so all steps see the same state even if a newer one is published
    // meanwhile.
    const std::shared_ptr<const OutputState> state = CurrentOutputState();
    CycleContext cycle{*state, {}, 'V', state->settings.slotPort[29]};
    cycle.OutputText.reserve(600);
    // Placed before the replay check because operator activity and emergency calls are still
    // reported during a replay, when all other output stops.
    if (BnwasOutputPending) BnwasAndEmergencyCallStep(cycle);
    if (state->navigation.replayActive) return;
    AutopilotPositionPortStep(cycle);
    RunHook(CycleHook::RouteController, cycle);
    cycle.dataStatus = state->navigation.GpsQuality != 0 ? 'A' : 'V';
    RmcStep(cycle);
    RunHook(CycleHook::ConningOutput, cycle);
    if (RouteOutputDue(*state)) {
        // The steering hook is passed in as a callback because it has to run in the middle of the
        // route step, while the APB is still in the buffer. A cycle offers either this hook or
        // HeadingEcho, never both.
        RouteSentencesStep(cycle, [&] { RunHook(CycleHook::AutopilotSteering, cycle); });
    } else {
        RunHook(CycleHook::HeadingEcho, cycle);
    }
    TemporaryAndClearedRouteStep(cycle);
    NavtexFeedStep(cycle);
    CameraPointingStep(cycle);
    AisIdentificationStep(cycle);
}

}  // namespace korvan::sentences
