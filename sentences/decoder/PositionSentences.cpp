/*
 * Turns position, time and datum sentences into the state of the two position sensors, the UTC
 * fields of OwnShipSensors and the PC clock. GGA, GNS, GLL and RMC are matched to their slots,
 * parsed into a FixSentence and passed through StoreFix to AcceptPositionFix, which updates the
 * shared text and time when the fix comes from the source in use. ZDA holds a timeout that keeps
 * fixes from overwriting the UTC time. DTM runs apart from the fixes and turns datum changes into
 * alerts.
 */
#include "sentences/decoder/PositionSentences.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/state/GlobalState.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Trace.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/decoder/CourseSpeedSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::sentences {

std::string primaryPositionText;
std::array<bool, 2> datumIsWgs84{true, true};
int8_t clockState = 0;
bool dateApplied = false;

void ResetPositionSentenceState() {
    primaryPositionText.clear();
    datumIsWgs84 = {true, true};
    clockState = 0;
    dateApplied = false;
}

namespace {

constexpr tagALARM_TYPES kAlertInvalidDatum[2] = {tagALARM_TYPES::AT_INVALID_DATUM_1, tagALARM_TYPES::AT_INVALID_DATUM_2};

// Keeps the PC clock in step with the positioning system (steps after a taken fix).
void KeepClockInStep() {
    OwnShipSensorState& s = OwnShipSensors;
    const bool datePending = s.utcDay != 0 && !dateApplied;
    // Asks for a check on the full hour, for example when the time reads 14:00:00. Hours 23, 0 and
    // 1 do not ask for one, which keeps these checks away from the change of date.
    if (s.utcHour >= 2 && s.utcHour <= 22 && s.utcMinute == 0 && s.utcSecond == 0) clockState = -1;
    if (clockState != -1 && !datePending) return;

    ClockForSentences* pcClock = ClockFor("AcceptPositionFix");
    if (pcClock == nullptr) return;
    UtcClockTime clock = pcClock->ReadUtcClock();
    if (datePending) {
        int year = s.utcYear;
        // A two-digit year below 70 is taken as 20xx, so 24 becomes 2024. A year outside 2001 to
        // 2037 leaves the year read from the PC clock, while month and day are still taken over.
        if (year < 70) year += 2000;
        if (year >= 2001 && year <= 2037) clock.year = year;
        clock.month = s.utcMonth;
        clock.day = s.utcDay;
        dateApplied = true;
    } else {
        clockState = 0;
    }
    // Hour and minute must match exactly and only the seconds have a tolerance: against 14:00:00
    // from the fix, a PC clock at 14:00:04 is left alone and one at 14:00:06 is set.
    if (clock.hour == s.utcHour && clock.minute == s.utcMinute && std::abs(clock.second - s.utcSecond) <= 5) return;
    clock.hour = s.utcHour;
    clock.minute = s.utcMinute;
    clock.second = s.utcSecond;
    clock.millisecond = 0;
    // A clock the system refused to set is not reported as set.
    if (!pcClock->SetUtcClock(clock)) return;
    if (AlertsForSentences* alerts = AlertsFor("AcceptPositionFix")) alerts->ClockWasSet();
}

ce::GeoPoint ToGeoPoint(double lon, double lat) { return {ce::geo::deg2nrm(lon), ce::geo::deg2nrm(lat)}; }

// Stores the point only if port, queue and kind all match the slot and the quality is above 0. On
// false the sensor is untouched and AcceptPositionFix can try the next slot.
bool StoreForSlot(int slot, int sensor, int channel, int kind, int queue, int8_t quality, ce::GeoPoint point) {
    if (!(SlotPortIs(slot, channel, queue) && SlotKind(slot) == kind && quality > 0)) return false;
    PositionSensor& p = PositionSensors[sensor];
    // Compared with the last fix received: the main loop moves `position` on between fixes.
    p.positionUnchanged = p.previousPosition == point;
    // Has to follow the comparison, which would otherwise test the point against itself.
    p.previousPosition = point;
    p.position = point;
    return true;
}

// Writes into `out`, reusing its room: an ordinary fix allocates nothing.
void FormatPositionText(const ParsedPosition& p, std::string& out) {
    char text[48];
    // The width of 6 includes the point and three decimals: 54 degrees 5.25 N, 7 degrees 30.5 E
    // becomes 5405.250,N,00730.500,E.
    std::snprintf(text, sizeof text, "%02d%06.3f,%c,%03d%06.3f,%c", p.lat.degrees, p.lat.minutes,
                  p.lat.hemisphere, p.lon.degrees, p.lon.minutes, p.lon.hemisphere);
    out.assign(text);
}

// What the four position sentences share once their own fields are read.
struct FixSentence {
    int positionKind = 0;        // the kind that selects the sentence for slots 1 and 2
    std::initializer_list<int> sensor2Kinds = {};
    bool gnssMonitor = false;    // GLL accepted for the interference monitor
    ParsedPosition position;
    ParsedTime time;
    int8_t quality = 0;
    char modeLetter = ' ';
    bool hasSatellites = false;  // GGA, GNS
    int satellites = 0;
    double hdop = 0.0;
};

// ConvertParsedPosition tests only for W and S and takes any other letter as east or north, so a
// wrong letter has to be stopped here.
bool HemispheresValid(const ParsedPosition& p) {
    return (p.lat.hemisphere == 'N' || p.lat.hemisphere == 'S') && (p.lon.hemisphere == 'E' || p.lon.hemisphere == 'W');
}

// Limits the time in place, copies it in whole seconds to the position and returns it as a
// fraction of a day: 06:30:00 gives 6/24 + 30/1440, about 0.2708. A leap second's 60 becomes 59.
double ClampTime(ParsedTime& t, ParsedPosition& p) {
    t.hour = std::clamp(t.hour, 0, 23);
    t.minute = std::clamp(t.minute, 0, 59);
    if (t.seconds >= 60.0) t.seconds = 59.0;
    if (t.seconds < 0.0) t.seconds = 0.0;
    p.hour = t.hour;
    p.minute = t.minute;
    p.wholeSeconds = ClampedInt(t.seconds, 0, 59);
    return t.hour / 24.0 + t.minute / 1440.0 + t.seconds / 86400.0;
}

// Steps 4-7 shared by GGA, GNS, GLL and RMC; `forSensor` tells which position sensors accepted.
int StoreFix(DecodeContext& ctx, FixSentence& s, const bool forSensor[2], int kindForFix) {
    // The veto concerns position sensors only; a GLL accepted just for the interference monitor
    // passes without being asked.
    if ((forSensor[0] || forSensor[1]) && InsIntegrityVeto(ctx, InsQuantity::Position)) return -2;
    const double timeOfDay = ClampTime(s.time, s.position);
    const int result = AcceptPositionFix(ctx.channel, kindForFix, timeOfDay, s.quality, ctx.queue, s.position);
    if (result == -2) return result;
    for (int n = 0; n < 2; ++n) {
        if (!forSensor[n]) continue;
        PositionSensor& p = PositionSensors[n];
        p.quality = s.quality;
        p.talker = static_cast<int16_t>(ctx.talkerCode == kTalkerHE ? kTalkerGP : ctx.talkerCode);
        p.modeLetter = s.modeLetter;
        if (s.hasSatellites) {
            p.satellites = static_cast<uint8_t>(std::clamp(s.satellites, 0, 255));
            p.hdop = s.hdop;
        }
    }
    ctx.resultFlags |= result;
    // A fix without quality has its quality recorded above but does not renew the timeout, so a
    // receiver sending only invalid fixes cannot keep its sensor current.
    if (s.quality > 0) {
        if (forSensor[0]) SetSensorTimeout(kTimeoutPosition1, 10);
        if (forSensor[1]) SetSensorTimeout(kTimeoutPosition2, 10);
    }
    return result;
}

// Reads the time and the position at the given fields; false when the position is missing or
// malformed.
bool ReadFix(const SentenceFields& f, int timeField, int latField, FixSentence& s) {
    // An empty time field is let through, a malformed one rejects the sentence. The position takes
    // four fields in a row from latField: 2 to 5 in GGA and GNS, 3 to 6 in RMC.
    if (f.Has(timeField) && !ParseTime(f.Text(timeField), s.time)) return false;
    return ParseCoordinate(f.Text(latField), 2, f.Letter(latField + 1), s.position.lat) &&
           ParseCoordinate(f.Text(latField + 2), 3, f.Letter(latField + 3), s.position.lon) &&
           HemispheresValid(s.position);
}

int QualityOfModeLetter(char mode) {
    switch (mode) {
        case 'A': return kFixAutonomous;
        case 'D': return kFixDifferential;
        case 'P': return kFixPrecise;
        case 'R': return kFixRtk;
        case 'F': return kFixFloatRtk;
        default: return kFixInvalid;
    }
}

// GGA and GNS: a fix of sensor 1 that says "no fix" is ignored while sensor 2 is supervised.
bool SensorTwoTakesOver(const bool forSensor[2], std::string_view qualityField) {
    return forSensor[0] && (qualityField.empty() || qualityField[0] == '0') &&
           core::SensorTimeouts[kTimeoutPosition2] >= 0;
}

}  // namespace

// Writes lon and lat only on success, so callers must not use them after false. 54 degrees 30
// minutes S becomes -54.5; 60 minutes is refused, not carried into the next degree.
bool ConvertParsedPosition(const ParsedPosition& parsed, double& lon, double& lat) {
    const ParsedCoordinate& la = parsed.lat;
    const ParsedCoordinate& lo = parsed.lon;
    if (la.minutes < 0.0 || la.minutes >= 60.0 || lo.minutes < 0.0 || lo.minutes >= 60.0) return false;
    const double lonDeg = lo.degrees + lo.minutes / 60.0;
    const double latDeg = la.degrees + la.minutes / 60.0;
    // With minutes below 60, 180 degrees is the last longitude: 180 30 E is written 179 30 W.
    if (lonDeg > 180.0 || latDeg > 85.0) return false;
    lon = lo.hemisphere == 'W' ? -lonDeg : lonDeg;
    lat = la.hemisphere == 'S' ? -latDeg : latDeg;
    return true;
}

// Offers the fix to the monitor, then sensor 1, then sensor 2, and stops at the first match. A
// sensor that is not in use still gets its point stored, but the shared time and text stay as they
// are.
int AcceptPositionFix(int channel, int kind, double timeOfDay, int8_t quality, int queue,
                      const ParsedPosition& parsed) {
    double lon = 0.0, lat = 0.0;
    if (!ConvertParsedPosition(parsed, lon, lat)) return -2;
    const ce::GeoPoint point = ToGeoPoint(lon, lat);
    auto inUse = [] {
        const MainWindowForSentences* window = MainWindowFor("AcceptPositionFix");
        return window ? window->PositionSensorInUse() : 0;
    };

    bool taken = false;
    bool monitor = false;
    // Only a GLL is the interference monitor's emergency position (the one sentence accepted
    // for it): a GGA, GNS or RMC of a position sensor that shares the monitor's port stays that
    // sensor's fix.
    if (SlotPortIs(kSlotGnssMonitor, channel, queue) && SlotKind(kSlotGnssMonitor) == kKindGnssMonitor &&
        kind == kKindGLL) {
        monitor = true;
        static ce::GeoPoint lastEmergency{};
        const bool unchanged = lastEmergency == point;
        lastEmergency = point;
        if (EquipmentForSentences* equipment = EquipmentFor("AcceptPositionFix")) {
            equipment->ReceiveEmergencyPosition(point, unchanged);
            taken = equipment->EmergencyPositionEnabled() && equipment->EmergencyPositionOn();
        }
    } else if (StoreForSlot(kSlotPosition1, 0, channel, kind, queue, quality, point)) {
        taken = inUse() == 0;
    } else if (StoreForSlot(kSlotPosition2, 1, channel, kind, queue, quality, point)) {
        taken = inUse() == 1;
    }
    if (!taken) return 0;
    OwnShipSensors.lastFixTime = timeOfDay;
    FormatPositionText(parsed, primaryPositionText);
    // An emergency position renews the fix time and the text but leaves the UTC fields and the PC
    // clock alone.
    if (monitor) return 1;
    // Below 0 no ZDA is holding the time, so the fix supplies it. This has to come before
    // KeepClockInStep, which compares the PC clock with these same fields.
    if (core::SensorTimeouts[kTimeoutTime] < 0) {
        OwnShipSensors.utcHour = parsed.hour;
        OwnShipSensors.utcMinute = parsed.minute;
        OwnShipSensors.utcSecond = parsed.wholeSeconds;
    }
    KeepClockInStep();
    return 1;
}

void HandleGGA(DecodeContext& ctx, const SentenceFields& f) {
    const bool forSensor[2] = {AcceptedFor(ctx, kSlotPosition1, {kKindGGA}), AcceptedFor(ctx, kSlotPosition2, {kKindGGA})};
    if (!forSensor[0] && !forSensor[1]) return;
    FixSentence s;
    if (!ReadFix(f, 1, 2, s)) return;
    if (SensorTwoTakesOver(forSensor, f.Text(6))) return;
    int quality = 0;
    // Only 1 to 5 pass: 0 means no fix, and 6 and above, such as dead reckoning, are dropped.
    if (!f.Integer(6, quality) || quality == 0 || quality > 5 || quality < 0) return;
    s.quality = static_cast<int8_t>(quality);
    s.hasSatellites = true;
    f.Integer(7, s.satellites);
    f.Number(8, s.hdop);
    StoreFix(ctx, s, forSensor, kKindGGA);
}

void HandleGNS(DecodeContext& ctx, const SentenceFields& f) {
    const bool forSensor[2] = {AcceptedFor(ctx, kSlotPosition1, {kKindGNS}), AcceptedFor(ctx, kSlotPosition2, {kKindGNS})};
    if (!forSensor[0] && !forSensor[1]) return;
    FixSentence s;
    if (!ReadFix(f, 1, 2, s)) return;
    const std::string_view mode = f.Text(6);
    if (SensorTwoTakesOver(forSensor, mode)) return;
    const char first = mode.empty() ? 0 : mode[0];
    const char second = mode.size() > 1 ? mode[1] : 0;
    int quality = QualityOfModeLetter(first);
    // N in first place defers to the second character: ND gives kFixDifferential, N with anything
    // else kFixInvalid. With other letters the first alone decides, so DA is differential.
    if (first == 'N') quality = second == 'D' ? kFixDifferential : kFixInvalid;
    s.quality = static_cast<int8_t>(quality);
    s.hasSatellites = true;
    f.Integer(7, s.satellites);
    f.Number(8, s.hdop);
    const char status = f.Letter(13, ' ');
    s.modeLetter = (status == 'S' || status == 'C' || status == 'U' || status == 'V') ? status : ' ';
    StoreFix(ctx, s, forSensor, kKindGNS);
}

void HandleGLL(DecodeContext& ctx, const SentenceFields& f) {
    const bool forSensor[2] = {AcceptedFor(ctx, kSlotPosition1, {kKindGLL}), AcceptedFor(ctx, kSlotPosition2, {kKindGLL})};
    EquipmentForSentences* equipment = EquipmentFor("HandleGLL");
    // When this is true, equipment is known not to be null, which the call at the end of the
    // handler relies on.
    const bool forMonitor = AcceptedFor(ctx, kSlotGnssMonitor, {kKindGnssMonitor}) && equipment &&
                            equipment->SecureSyncEnabled() && equipment->EmergencyPositionEnabled();
    if (!forSensor[0] && !forSensor[1] && !forMonitor) return;
    FixSentence s;
    if (!ParseCoordinate(f.Text(1), 2, f.Letter(2), s.position.lat) ||
        !ParseCoordinate(f.Text(3), 3, f.Letter(4), s.position.lon) || !HemispheresValid(s.position))
        return;
    if (f.Has(5) && !ParseTime(f.Text(5), s.time)) return;
    const char mode = f.Letter(7, 'A');
    if (mode != 'A' && mode != 'D') return;
    // The status in field 6 outranks the mode: status A with mode D gives kFixDifferential, with
    // mode A kFixAutonomous, and any other status kFixInvalid.
    s.quality = static_cast<int8_t>(f.Letter(6) == 'A' ? (mode == 'D' ? kFixDifferential : kFixAutonomous) : kFixInvalid);
    const int result = StoreFix(ctx, s, forSensor, kKindGLL);
    // A result of 0 is enough: the quality is passed on even while the emergency position is not
    // in use.
    if (forMonitor && result >= 0) equipment->SetEmergencyPositionQuality(s.quality);
}

void HandleRMC(DecodeContext& ctx, const SentenceFields& f) {
    const bool forSensor[2] = {AcceptedFor(ctx, kSlotPosition1, {kKindRMC}),
                               AcceptedFor(ctx, kSlotPosition2, {kKindRMC, kKindPosRmcCombined})};
    const bool forCog[2] = {AcceptedFor(ctx, kSlotCogSog1, {kKindCogRMC}),
                            AcceptedFor(ctx, kSlotCogSog2, {kKindCogRMC, kKindCogRmcCombined})};
    if (!forSensor[0] && !forSensor[1] && !forCog[0] && !forCog[1]) return;

    // The date is taken for every slot the sentence is accepted for, before any test.
    const std::string_view date = f.Text(9);
    int dateValue = 0;
    // The six digits are split by division: 010203 gives day 1, month 2 and year 2003.
    if (date.size() == 6 && f.Integer(9, dateValue)) {
        OwnShipSensors.utcDay = dateValue / 10000;
        OwnShipSensors.utcMonth = dateValue / 100 % 100;
        OwnShipSensors.utcYear = dateValue % 100 + 2000;
    }
    FixSentence s;
    if (f.Letter(2) == 'V') return;
    if (!ReadFix(f, 1, 3, s)) return;
    float sog = 0.0f, cog = 0.0f;
    const bool hasSog = f.Number(7, sog), hasCog = f.Number(8, cog);
    if ((f.Has(7) && !hasSog) || (f.Has(8) && !hasCog)) return;
    if ((hasSog && (sog < 0.0f || sog > 360.0f)) || (hasCog && (cog < 0.0f || cog > 360.0f))) return;
    s.quality = static_cast<int8_t>(QualityOfModeLetter(f.Letter(12)));
    s.modeLetter = f.Letter(13, ' ');

    int result = 0;
    if (forSensor[0] || forSensor[1]) {
        // AcceptPositionFix compares this value with the slot's own kind, so a slot 2 set to the
        // combined kind would not match plain kKindRMC.
        const int kind = (forSensor[1] && SlotKind(kSlotPosition2) == kKindPosRmcCombined) ? kKindPosRmcCombined : kKindRMC;
        result = StoreFix(ctx, s, forSensor, kind);
        // StoreFix returns -2 for a veto and for an invalid position alike, so the veto is asked
        // again; an invalid position alone does not stop course and speed.
        if (result == -2 && InsIntegrityVeto(ctx, InsQuantity::Position)) return;  // vetoed: course too
    }
    if (s.quality > 0 && hasSog) StoreCourseAndSpeed(ctx, forCog, hasCog ? &cog : nullptr, sog, 'P', 'P');
}

// Accepted by port and queue alone, since the kind of a position slot names its position sentence.
// Sensor 2's port counts only while sensor 1's timeout is below 0, so sensor 1 has precedence as
// time source.
void HandleZDA(DecodeContext& ctx, const SentenceFields& f) {
    if (!AcceptedFor(ctx, kSlotPosition1) &&
        !(AcceptedFor(ctx, kSlotPosition2) && core::SensorTimeouts[kTimeoutPosition1] < 0))
        return;
    SetSensorTimeout(kTimeoutTime, 10);
    OwnShipSensorState& s = OwnShipSensors;
    ParsedTime t;
    if (ParseTime(f.Text(1), t)) {
        s.utcHour = std::clamp(t.hour, 0, 23);
        s.utcMinute = std::clamp(t.minute, 0, 59);
        s.utcSecond = ClampedInt(t.seconds, 0, 59);
    }
    int v = 0;
    if (f.Integer(2, v)) s.utcDay = v;
    if (f.Integer(3, v)) s.utcMonth = v;
    if (f.Integer(4, v)) s.utcYear = v;
}

// Alerts follow changes, not sentences: datumIsWgs84 keeps the state per sensor, so repeating the
// same DTM does not raise or rectify the alert again.
void HandleDTM(DecodeContext& ctx, const SentenceFields& f) {
    const bool forSensor[2] = {AcceptedFor(ctx, kSlotPosition1), AcceptedFor(ctx, kSlotPosition2)};
    if (!forSensor[0] && !forSensor[1]) return;
    const bool wgs84 = f.Text(1).substr(0, 3) == "W84";
    for (int n = 0; n < 2; ++n) {
        if (!forSensor[n]) continue;
        const tagALARM_TYPES type = kAlertInvalidDatum[n];
        if (wgs84 && !datumIsWgs84[n]) {
            datumIsWgs84[n] = true;
            if (AlertsForSentences* alerts = AlertsFor("HandleDTM")) alerts->RectifyAlert(SingleKey(type), type);
        } else if (!wgs84 && datumIsWgs84[n] && core::SensorTimeouts[kTimeoutPosition1 + n] > 0) {
            // Reached only while the sensor's position timeout is above 0; otherwise the flag
            // stays true and a later DTM can still raise the alert. The index needs
            // kTimeoutPosition2 to follow kTimeoutPosition1 directly.
            datumIsWgs84[n] = false;
            if (AlertsForSentences* alerts = AlertsFor("HandleDTM")) alerts->RaiseAlert(SingleKey(type), type, "");
        }
    }
}

}  // namespace korvan::sentences
