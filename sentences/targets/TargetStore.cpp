#include "sentences/targets/TargetStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "core/helpers/Geometry.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/OwnShipRange.h"
#include "sentences/targets/TargetConnector.h"
#include "sentences/targets/TargetIndex.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TargetSentence.h"

namespace korvan::sentences {

int32_t LastStoredSlot = -1;

namespace {

bool targetDataArrived = false;  // a target record came in since TakeTargetDataArrived

using core::IniGlobals;
using core::SettingsBlock;

constexpr int kSartSlotsFirst = kAnyTargetSlotsEnd;
constexpr int kStationSlotsFirst = 1980;
constexpr int kSleepFilterSlot = 500;  // slots above this one are subject to the sleeping-target filter

// One call of the store: the kind, the caller's target sentence and the AIS records. The
// report is the store's own copy, which a new slot with stored static data adjusts before the
// slot keeps it.
struct StoreCall {
    int32_t kind;
    TargetSentence& in;
    AisReport report;
    const AisStatic& statics;
};

// The first slot holding the identity, found through the index (for MMSI 0 the first slot that
// holds none, for number -1 the first free slot).
int FindSlot(int32_t kind, int32_t identity) {
    const bool byMmsi = kind > 3 && kind != kStoreProprietary;
    const int s = byMmsi ? SlotOfMmsi(static_cast<uint32_t>(identity)) : SlotOfNumber(identity);
    if (s >= 0 && byMmsi && TargetTable[static_cast<size_t>(s)].Number == -1) {
        TargetTable[static_cast<size_t>(s)].Number = identity;  // a freed AIS slot is revived
        NoteTargetSlot(s);
    }
    return s;
}

// Distance of the record's target from own ship, for the sleeping-target filter.
double RecordDistanceNm(const StoreCall& call) {
    if (call.kind == kStoreRadar) return call.in.distance;
    const ce::GeoPoint position = call.report.AisPos;  // a copy: the packed record does not align it
    return RhumbFromOwnShip(position).distanceNm;
}

int AllocateSlot(const StoreCall& call) {
    const int32_t kind = call.kind;
    const uint8_t cls = call.report.StationType;
    const bool locatingDevice = kind == kStoreAisReport && cls >= 30 && cls <= 39;
    const bool stationSlotAllowed = kind == kStoreAisStation ||
                                    (kind == kStoreAisReport && ((cls >= 20 && cls <= 29) || cls >= 40));
    const bool sleepFiltered = (kind == kStoreAisReport && cls < 20) ||
                               (kind == kStoreRadar && call.in.fromTtd && call.in.ttdHeading < 4095);
    bool farAway = false;
    if (sleepFiltered && IniGlobals.ais_sleep_filter) {
        const double d = RecordDistanceNm(call);
        farAway = d > TargetInputs.aisDisplayRangeNm && d > ActivationRangeNm();
    }
    // The first free slot of the ranges the target may take, in slot order.
    int s = FirstFreeSlot(0, kSartSlotsFirst);
    if (s < 0 && locatingDevice) s = FirstFreeSlot(kSartSlotsFirst, kStationSlotsFirst);
    if (s < 0 && stationSlotAllowed) s = FirstFreeSlot(kStationSlotsFirst, kTargetSlots);
    if (s > kSleepFilterSlot && farAway) return -1;
    return s;
}

bool NameIsBlank(const std::string& name) {
    return name == "0" || (name.size() == 2 && name[0] == '9');
}

// The identity as "%09d" writes it (at least nine characters, zeros after a sign) and its
// terminating zero, without the cost of a formatted print for every new target.
template <size_t kWidth>
void WriteNineDigits(char (&out)[kWidth], int32_t identity) {
    static_assert(kWidth >= 12, "room for a sign, ten digits and the terminating zero");
    char digits[10];
    const uint32_t magnitude = identity < 0 ? 0u - static_cast<uint32_t>(identity) : static_cast<uint32_t>(identity);
    const size_t count = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    size_t at = 0;
    if (identity < 0) out[at++] = '-';
    while (at + count < 9) out[at++] = '0';
    std::memcpy(out + at, digits, count);
    out[at + count] = 0;
}

void InitialiseSlot(int s, StoreCall& call) {
    const int32_t kind = call.kind;
    TargetLinks& links = ConnectedTargetLinks();
    Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
    if (links.SelectedTarget() == s) links.DropSelection();
    const int32_t identity = call.in.targetId;
    slot.Number = identity;
    slot.Kind = static_cast<int8_t>(kind);
    std::string name = call.in.name.substr(0, 32);
    if (NameIsBlank(name) || kind == kStoreAisReport || kind == kStoreAisStation) name.clear();
    CopyFixedText(slot.Name, sizeof slot.Name, name.c_str());
    slot.TrackCount = 0;
    slot.TrailRequest = 0;  // a new target has no trail until asked for
    slot.TrailCount = 0;
    slot.LostState = 0;
    slot.Colour = 3;
    slot.Shown = 1;
    slot.Cog = kNotAvailable;
    slot.Sog = kNotAvailable;
    slot.Tcpa = kNotAvailable;
    slot.Cpa = kNotAvailable;
    slot.Bcr = kNotAvailable;
    slot.Bct = kNotAvailable;
    slot.Flags = 0;
    slot.Acquisition = 'N';
    slot.Association = 0;
    slot.ActivatedManually = 0;
    std::memset(&slot.Dynamic, 0, sizeof slot.Dynamic);
    slot.Dynamic.Heading = 4095;
    slot.Dynamic.Repeat = 3;
    std::memset(&slot.Static, 0, sizeof slot.Static);
    NoteTargetSlot(s);

    if (identity >= 100000000 || kind == kStoreAisReport || kind == kStoreAisStation) {
        slot.StaticPending = 1;
        const auto stored = links.ReadAisStatic(static_cast<uint32_t>(identity));
        if (!stored) {
            slot.Static.Epfd = 99;
            if (slot.Name[0] == 0) WriteNineDigits(slot.Name, identity);
        } else {
            if (kind == kStoreAisReport && call.report.StationType != 22) call.report.Rot = -128;
            call.report.TimeStamp = 0;
            slot.Static = stored->staticBlock;
            slot.Static.Imo = stored->imo;
            CopyFixedText(slot.Name, sizeof slot.Name, slot.Static.ShipName);
        }
    } else {
        slot.StaticPending = 0;
    }
}

void PlaceFromOwnShip(Arpa_typ& slot) {
    const ce::GeoPoint position = slot.Pos;  // a copy: the packed record does not align it
    const RangeBearing fromOwnShip = RhumbFromOwnShip(position);
    slot.Distance = static_cast<float>(fromOwnShip.distanceNm);
    slot.Bearing = static_cast<float>(fromOwnShip.bearingDeg);
}

const char* EmergencyName(uint32_t mmsi, uint8_t navStatus) {
    static constexpr const char* kActive[] = {"SART ACTIVE", "MOB ACTIVE", "EPIRB ACTIVE"};
    static constexpr const char* kTest[] = {"SART TEST", "MOB TEST", "EPIRB TEST"};
    int device = -1;
    if (mmsi >= 970000000 && mmsi <= 970999999) device = 0;
    if (mmsi >= 972000000 && mmsi <= 972999999) device = 1;
    if (mmsi >= 974000000 && mmsi <= 974999999) device = 2;
    if (device < 0) return nullptr;
    if (navStatus == 14) return kActive[device];
    if (navStatus == 15) return kTest[device];
    return nullptr;
}

void VesselWatch(int s) {
    Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
    const tagALARM_TYPES type = IniGlobals.ais_vessel_watch == 1 ? tagALARM_TYPES::AT_AIS_WATCH_WARNING : tagALARM_TYPES::AT_AIS_WATCH_ALARM;
    const double lookAheadNm = slot.Sog * TargetInputs.courseVectorMinutes / 60.0;
    const ce::GeoPoint start = slot.Pos;
    ce::GeoPoint end = start;
    ce::geo::RL_DirPosComputation(start, end, ce::geo::deg2rad(slot.Cog), lookAheadNm);
    TargetLinks& links = ConnectedTargetLinks();
    if (links.CrossesMarinerDanger(start, end)) {
        char shipName[sizeof slot.Static.ShipName];
        std::memcpy(shipName, slot.Static.ShipName, sizeof shipName);
        shipName[sizeof shipName - 1] = 0;
        links.RaiseAlert(1000 + s, type, std::string("Ais vessel watch\n ") + shipName);
    } else {
        links.RectifyAlert(1000 + s, type);
    }
}

int32_t StoreAisReport(int s, StoreCall& call, bool isNew) {
    const int32_t kind = call.kind;
    Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
    AisReport& report = call.report;
    const AisStatic& statics = call.statics;
    if (report.Repeat > slot.Dynamic.Repeat) return 0;  // heard directly: repeated copies no longer count
    TargetLinks& links = ConnectedTargetLinks();
    const char oldStatus = slot.Status;
    report.MessageState = isNew ? links.GetTargetMessageState(report.Mmsi) : slot.Dynamic.MessageState;
    slot.Dynamic = report;
    NoteTargetSlot(s);
    const ce::GeoPoint position = report.AisPos;
    slot.Pos = position;
    slot.ReportedPos = position;
    slot.ScreenPos = links.GeoToScreen(position);
    const uint8_t cls = report.StationType;
    slot.Sog = report.SogTenths >= 1023 ? kNotAvailable
                                        : (cls == 22 ? report.SogTenths : report.SogTenths * 0.1f);
    slot.Cog = report.CogTenths >= 3600 ? kNotAvailable : report.CogTenths * 0.1f;
    slot.Status = 'T';
    PlaceFromOwnShip(slot);
    if (kind == kStoreAisReport && !slot.ActivatedManually)
        slot.Activated = ActivationRangeNm() > slot.Distance ? 1 : 0;
    // A locating device without a real name (empty, or its MMSI put in for want of stored
    // static data) is named after the device and its state.
    if (const char* name = EmergencyName(report.Mmsi, report.NavStatus)) {
        char mmsiName[16];
        std::snprintf(mmsiName, sizeof mmsiName, "%09u", report.Mmsi);
        if (slot.Name[0] == 0 || std::strcmp(slot.Name, mmsiName) == 0) CopyFixedText(slot.Name, sizeof slot.Name, name);
    }
    if (kind == kStoreAisReport && cls == 22) {
        slot.Static.Dte = statics.Dte;
    } else if (kind == kStoreAisStation && cls != 23) {
        // The name and its extension, joined in place.
        char name[sizeof statics.ShipName + sizeof statics.Destination + 1];
        const size_t first = strnlen(statics.ShipName, sizeof statics.ShipName);
        const size_t second = strnlen(statics.Destination, sizeof statics.Destination);
        std::memcpy(name, statics.ShipName, first);
        std::memcpy(name + first, statics.Destination, second);
        name[first + second] = 0;
        CopyFixedText(slot.Name, sizeof slot.Name, name);
        const uint8_t marker = slot.Static.Epfd;
        slot.Static = statics;
        if (marker >= 98) slot.Static.Epfd = marker;
    } else if (kind == kStoreAisStation) {
        slot.Static.EtaMonth = statics.EtaMonth;
        slot.Static.EtaDay = statics.EtaDay;
        slot.Static.EtaHour = statics.EtaHour;
        slot.Static.EtaMinute = statics.EtaMinute;
    }
    if (IniGlobals.ais_vessel_watch >= 1 && TargetInputs.aisDisplayOn && kind == kStoreAisReport && cls <= 2 &&
        slot.Sog < kNotAvailable && slot.Cog < kNotAvailable)
        VesselWatch(s);
    if (kind == kStoreAisReport && cls <= 2 && (isNew || oldStatus != slot.Status))
        TargetConnector().AssociateTargets(s, false);
    const bool watched = (kind == kStoreAisStation && cls >= 40 && cls <= 50) ||
                         (kind == kStoreAisReport && cls >= 30 && cls <= 39);
    if (!isNew && (oldStatus == 'L' || oldStatus == 'X') && watched) {
        links.RectifyAlert(3000 + s, tagALARM_TYPES::AT_LOST_AIS_ATON);
        links.RectifyAlert(3000 + s, tagALARM_TYPES::AT_LOST_AIS_LOCATING_DEVICE);
    }
    return kTargetStored;
}

int32_t StoreAisStatic(int s, const StoreCall& call) {
    Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
    const AisStatic& in = call.statics;
    if (in.Imo == 1) {
        CopyFixedText(slot.Static.ShipName, sizeof slot.Static.ShipName, call.in.name.c_str());
        CopyFixedText(slot.Name, sizeof slot.Name, call.in.name.c_str());
    } else if (in.Imo == 2) {
        if (slot.Dynamic.StationType == 2) {
            std::memcpy(slot.Static.CallSign, in.CallSign, sizeof in.CallSign);
            std::memcpy(slot.Static.Destination, in.Destination, sizeof in.Destination);
            slot.Static.ShipType = in.ShipType;
            slot.Static.DimA = in.DimA;
            slot.Static.DimB = in.DimB;
            slot.Static.DimC = in.DimC;
            slot.Static.DimD = in.DimD;
            slot.Static.Draught = in.Draught;
        }
    } else {
        slot.Static = in;
        CopyFixedText(slot.Name, sizeof slot.Name, slot.Static.ShipName);
    }
    if (slot.StaticPending) {
        slot.StaticPending = 0;
        StoredAisStatic record;
        record.staticBlock = slot.Static;
        record.staticBlock.Epfd = 99;
        record.staticBlock.StaticTime = ConnectedTargetLinks().Now();
        record.navStatus = slot.Dynamic.NavStatus;
        record.imo = slot.Static.Imo;
        ConnectedTargetLinks().WriteAisStatic(static_cast<uint32_t>(slot.Number), record);
    }
    return 0;
}

int32_t StoreProprietary(int s, const TargetSentence& in) {
    Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
    const ce::GeoPoint position = ce::geo::toGeoPoint(in.longitudeDeg, in.latitudeDeg);
    slot.Pos = position;
    slot.ReportedPos = position;
    slot.ScreenPos = ConnectedTargetLinks().GeoToScreen(position);
    slot.Sog = in.speed;
    slot.Cog = in.course;
    PlaceFromOwnShip(slot);
    slot.Status = 'T';
    CopyFixedText(slot.Name, sizeof slot.Name, in.name.c_str());
    return kTargetStored;
}

// The radar whose own-ship data a radar target uses: 0 for identities 1000-2999, 1 for
// 3000-4999, -1 (none) for the others.
int RadarIndexOf(int32_t identity) {
    if (identity >= 1000 && identity <= 2999) return 0;
    if (identity >= 3000 && identity <= 4999) return 1;
    return -1;
}

int32_t Countdown(int radar, int32_t RadarOwnShip::*field) {
    return radar < 0 ? 0 : RadarOwnShips[static_cast<size_t>(radar)].*field;
}

// The rules of a radar (or other non-AIS) target, in the order the store applies them. Each
// takes the slot, the call and the radar index.

// A radar target the operator did not activate is activated by the range it was last stored at.
void ActivateByRange(Arpa_typ& slot, const StoreCall& call) {
    if (call.kind == kStoreRadar && !slot.ActivatedManually)
        slot.Activated = ActivationRangeNm() > slot.Distance ? 1 : 0;
}

// A TTM for a slot that TTD feeds: while the radar still sends TTD, the TTM refreshes only CPA,
// TCPA, the reference bit and the acquisition type (true: stored, nothing else to do);
// otherwise the TTD marks go and the TTM is stored in full.
bool TtmOnlyRefreshesTtdTarget(Arpa_typ& slot, const StoreCall& call, int radar) {
    const TargetSentence& in = call.in;
    if (call.kind != kStoreRadar || in.fromTtd || !(slot.Flags & kFlagFromTtd)) return false;
    if (Countdown(radar, &RadarOwnShip::ttdCountdown) > 0) {
        slot.Cpa = in.cpa;
        slot.Tcpa = in.tcpa;
        slot.Flags = static_cast<uint8_t>((slot.Flags & ~kFlagReferenceTarget) |
                                          (in.referenceTarget ? kFlagReferenceTarget : 0));
        slot.Acquisition = in.acquisitionType;
        return true;
    }
    slot.Flags &= static_cast<uint8_t>(~(kFlagOperationMode | kFlagFromTtd | kFlagCpaAlarm |
                                         kFlagCpaAlarmAcknowledged | kFlagAcquiring));
    slot.Dynamic.SourceFlags = 0;
    return false;
}

// A TTD record without a current TTM (or of a target TTM never gave an acquisition type) is
// not acquired; without a heading its CPA and TCPA are not available.
void TtdWithoutTtm(Arpa_typ& slot, const StoreCall& call, int radar) {
    const TargetSentence& in = call.in;
    if (call.kind != kStoreRadar || !in.fromTtd) return;
    if (Countdown(radar, &RadarOwnShip::ttmCountdown) > 0 && slot.Acquisition != 'N') return;
    slot.Acquisition = 'N';
    slot.Flags &= static_cast<uint8_t>(~kFlagReferenceTarget);
    if (in.ttdHeading >= 4095) {
        slot.Cpa = kNotAvailable;
        slot.Tcpa = kNotAvailable;
    }
}

// A relative bearing is made true with the radar's own heading while its OSD is current and
// valid, else with the heading for calculations.
void MakeBearingTrue(TargetSentence& in, int radar) {
    if (in.bearingReference != 'R' || in.bearing >= kNotAvailable) return;
    const RadarOwnShip* osd = radar >= 0 ? &RadarOwnShips[static_cast<size_t>(radar)] : nullptr;
    const double heading = (osd && osd->osdCountdown > 0 && osd->headingValid) ? osd->heading
                                                                               : OwnShipSensors.headingForCalculations;
    double b = in.bearing + heading;
    if (b > 360.0) b -= 360.0;
    in.bearing = static_cast<float>(b);
}

// The target's position: from its radar antenna (identities below 3000 from antenna 1, the
// others from antenna 2; both at own ship for a conning radar) along the bearing for the
// distance (a target without distance or bearing stays at its antenna, not 1023 NM away along
// 1023 degrees); then its range and bearing from own ship (as received for a conning radar).
void PlaceFromAntenna(Arpa_typ& slot, const TargetSentence& in) {
    ce::GeoPoint antenna1 = TargetInputs.radarSelectionSwapped ? TargetInputs.RadarAPosition : TargetInputs.RadarBPosition;
    ce::GeoPoint antenna2 = TargetInputs.radarSelectionSwapped ? TargetInputs.RadarBPosition : TargetInputs.RadarAPosition;
    const bool conningRadar = SettingsBlock.conning_radar != 0;
    if (conningRadar) antenna1 = antenna2 = TargetInputs.OwnPosition;
    const ce::GeoPoint origin = in.targetId < 3000 ? antenna1 : antenna2;
    ce::GeoPoint position = origin;
    if (in.distance > 0.0f && in.distance < kNotAvailable && in.bearing < kNotAvailable)
        ce::geo::DirPosComputation(origin, position, ce::geo::deg2rad(in.bearing), in.distance);
    slot.Pos = position;
    slot.ScreenPos = ConnectedTargetLinks().GeoToScreen(position);
    if (conningRadar) {
        slot.Distance = in.distance;
        slot.Bearing = in.bearing;
    } else {
        double distanceNm = 0.0, bearingDeg = 0.0;
        core::GeodesicDistBrg(distanceNm, bearingDeg, TargetInputs.OwnPosition, position);
        slot.Distance = static_cast<float>(distanceNm);
        slot.Bearing = static_cast<float>(bearingDeg);
    }
    slot.ReportedPos = position;
}

// Speed and course: as received for true motion (and for other kinds); relative motion of a
// radar target made true first, or not available when either is; then in tenths, where a speed
// or course not available (also of true motion) stays "not available" (1023, 4095) rather than
// the 1022 of a speed of 102.4 kn or more.
void TakeSpeedAndCourse(Arpa_typ& slot, const StoreCall& call, int radar) {
    TargetSentence& in = call.in;
    if (call.kind != kStoreRadar || in.motionReference != 'R') {
        slot.Sog = in.speed;
        slot.Cog = in.course;
    } else if (in.speed >= kNotAvailable || in.course >= kNotAvailable) {
        slot.Sog = kNotAvailable;
        slot.Cog = kNotAvailable;
    } else {
        TrueMotionFromRelative(in, radar, (slot.Flags & kFlagSpeedWater) != 0, (slot.Flags & kFlagCourseWater) != 0);
        slot.Sog = in.speed;
        slot.Cog = in.course;
    }
    if (slot.Sog >= kNotAvailable) {
        slot.Dynamic.SogTenths = 1023;
    } else {
        const long tenths = std::lround(static_cast<double>(slot.Sog) * 10.0);
        slot.Dynamic.SogTenths = static_cast<uint16_t>(tenths >= 1024 ? 1022 : std::max(0L, tenths));
    }
    if (slot.Cog >= kNotAvailable) {
        slot.Dynamic.CogTenths = 4095;
    } else {
        const long tenths = std::lround(static_cast<double>(slot.Cog) * 10.0);
        slot.Dynamic.CogTenths = static_cast<uint16_t>(tenths >= 3600 || tenths < 0 ? 4095 : tenths);
    }
}

// CPA and TCPA from a TTM (a TTD record brings them in its CPA record); the status from both.
void TakeCpaAndStatus(Arpa_typ& slot, const TargetSentence& in) {
    if (!in.fromTtd) {
        slot.Cpa = in.cpa;
        slot.Tcpa = in.tcpa;
    }
    slot.Status = in.status;
}

// A TTD record's flags, heading and correlation number.
void TakeTtdFlags(Arpa_typ& slot, const TargetSentence& in) {
    uint8_t flags = slot.Flags & (kFlagReferenceTarget);
    flags |= kFlagFromTtd;
    if (in.stabilisationMode) flags |= kFlagSpeedWater | kFlagCourseWater;
    if (in.operationMode) flags |= kFlagOperationMode;
    if (in.cpaAlarm == 1) flags |= kFlagCpaAlarm;
    if (in.cpaAlarm == 2) flags |= kFlagCpaAlarm | kFlagCpaAlarmAcknowledged;
    if (in.acquiring) flags |= kFlagAcquiring;
    slot.Flags = flags;
    slot.Dynamic.Heading = in.ttdHeading;
    slot.Dynamic.SourceFlags = in.correlationNumber;
}

// A TTM's reference bit and acquisition type, no heading, and the water references of the
// radar's current OSD.
void TakeTtmFlags(Arpa_typ& slot, const TargetSentence& in, int radar) {
    slot.Flags = static_cast<uint8_t>((slot.Flags & ~kFlagReferenceTarget) | (in.referenceTarget ? kFlagReferenceTarget : 0));
    slot.Acquisition = in.acquisitionType;
    slot.Dynamic.Heading = 4095;
    if (radar >= 0 && RadarOwnShips[static_cast<size_t>(radar)].osdCountdown > 0) {
        const RadarOwnShip& osd = RadarOwnShips[static_cast<size_t>(radar)];
        slot.Flags &= static_cast<uint8_t>(~(kFlagSpeedWater | kFlagCourseWater));
        if (osd.courseReference == 'W') slot.Flags |= kFlagCourseWater;
        if (osd.speedReference == 'W') slot.Flags |= kFlagSpeedWater;
    }
}

int32_t StoreRadar(int s, StoreCall& call, bool isNew) {
    Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
    TargetSentence& in = call.in;
    const int radar = RadarIndexOf(in.targetId);
    ActivateByRange(slot, call);
    if (TtmOnlyRefreshesTtdTarget(slot, call, radar)) return kTargetStored;
    TtdWithoutTtm(slot, call, radar);
    MakeBearingTrue(in, radar);
    PlaceFromAntenna(slot, in);
    TakeSpeedAndCourse(slot, call, radar);
    const char oldStatus = slot.Status;
    const uint8_t oldCorrelation = slot.Dynamic.SourceFlags;
    TakeCpaAndStatus(slot, in);
    if (call.kind == kStoreRadar && in.fromTtd) TakeTtdFlags(slot, in);
    else if (call.kind == kStoreRadar) TakeTtmFlags(slot, in, radar);
    // A radar target that is new, or whose status or correlation changed, is associated anew.
    if (call.kind == kStoreRadar && (isNew || oldStatus != slot.Status || oldCorrelation != slot.Dynamic.SourceFlags))
        TargetConnector().AssociateTargets(s, false);
    return kTargetStored;
}

// The steps every kind shares, then the kind's own.
int32_t Store(StoreCall& call) {
    const int32_t kind = call.kind;
    TargetSentence& in = call.in;
    if (!TargetInputs.targetHandlingOn) return 0;
    if (kind > 3 && in.targetId == SettingsBlock.mmsi) return 0;
    targetDataArrived = true;
    if (kind != kStoreRadar) {
        in.referenceTarget = false;
        in.acquisitionType = 'N';
        in.fromTtd = false;
        in.cpaOnly = false;
        in.stabilisationMode = in.operationMode = false;
        in.cpaAlarm = 0;
        in.acquiring = false;
    }
    int s = FindSlot(kind, in.targetId);
    TargetLinks& links = ConnectedTargetLinks();
    if (kind == kStoreRadar && in.cpaOnly) {
        if (s < 0) return 0;
        Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
        slot.Cpa = in.cpa;
        slot.Tcpa = in.tcpa;
        slot.Flags |= kFlagFromTtd;
        return kTargetStored;
    }
    if ((in.status == 'L' || in.status == 'E') && !in.fromTtd) {
        if (s < 0) return 0;
        TargetTable[static_cast<size_t>(s)].Age = 61;
        if (links.SelectedTarget() == s) links.RefreshTargetWindow();
        return kTargetStored;
    }
    if (kind == kStoreAisStatic && s < 0) return 0;
    const bool isNew = s < 0;
    if (isNew) {
        s = AllocateSlot(call);
        if (s < 0) return 0;
        InitialiseSlot(s, call);
    }
    LastStoredSlot = s;
    Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
    if (kind <= 3 || kind == kStoreProprietary || slot.Dynamic.Repeat >= call.report.Repeat) slot.Age = 0;
    if (slot.LostState == 2) slot.LostState = 0;
    else if (slot.LostState == -2 || slot.LostState == 3) slot.LostState = 1;

    int32_t result = 0;
    switch (kind) {
    case kStoreAisReport:
    case kStoreAisStation: result = StoreAisReport(s, call, isNew); break;
    case kStoreAisStatic: result = StoreAisStatic(s, call); break;
    case kStoreProprietary: result = StoreProprietary(s, in); break;
    default: result = StoreRadar(s, call, isNew); break;
    }
    // The window shows the selected target and, for an associated radar target, its AIS partner's page.
    if (links.SelectedTarget() == s || links.SelectedAisPartner() == s) links.RefreshTargetWindow();
    return result;
}

}  // namespace

double ActivationRangeNm() { return IniGlobals.AisActivationRangeNm; }

bool TakeTargetDataArrived() { return std::exchange(targetDataArrived, false); }

int32_t StoreTargetSentence(int32_t kind, TargetSentence& sentence) {
    static const AisStatic kNoStatic{};
    StoreCall call{kind, sentence, AisReport{}, kNoStatic};
    return Store(call);
}

int32_t StoreTargetSentence(int32_t kind, TargetSentence& sentence, const AisRecords& ais) {
    StoreCall call{kind, sentence, ais.report, ais.staticData};
    return Store(call);
}

void TrueMotionFromRelative(TargetSentence& in, int32_t radar, bool useWaterSpeed, bool useHeading) {
    // The course and speed in use, as the main window chose them (dead reckoning, a second
    // course source), not the position sensor's own values with its not-available marks.
    double ownCourse = TargetInputs.courseInUseDeg;
    double ownSpeed = TargetInputs.speedInUseKnots;
    const RadarOwnShip* osd = (radar == 0 || radar == 1) ? &RadarOwnShips[static_cast<size_t>(radar)] : nullptr;
    if (osd && osd->osdCountdown > 0) {
        if (osd->courseReference != 'N') ownCourse = osd->course;
        if (osd->speedReference != 'N') ownSpeed = osd->speed;
    } else {
        if (useHeading) ownCourse = OwnShipSensors.headingForCalculations;
        if (useWaterSpeed && OwnShipSensors.speedThroughWaterAge > 0) ownSpeed = OwnShipSensors.speedThroughWater;
    }
    const double relCourse = in.course;
    const double relSpeed = in.speed;
    const double east = ownSpeed * std::sin(ce::geo::deg2rad(ownCourse)) + relSpeed * std::sin(ce::geo::deg2rad(relCourse));
    const double north = ownSpeed * std::cos(ce::geo::deg2rad(ownCourse)) + relSpeed * std::cos(ce::geo::deg2rad(relCourse));
    const double squares = east * east + north * north;
    if (squares > 0.0) in.speed = static_cast<float>(std::sqrt(squares));
    double course = (ownCourse == relCourse && ownSpeed == relSpeed) ? relCourse - 180.0
                                                                     : ce::geo::rad2deg(std::atan2(east, north));
    if (course < 0.0) course += 360.0;
    in.course = static_cast<float>(course);
}

}  // namespace korvan::sentences
