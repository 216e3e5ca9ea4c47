#include "sentences/targets/TargetStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/helpers/Geometry.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/TargetConnector.h"
#include "sentences/targets/TargetIndex.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TargetSentence.h"

namespace korvan::sentences {

AisReport CurrentAisReport{};
AisStatic CurrentAisStatic{};
int32_t LastStoredSlot = -1;

namespace {

using core::IniGlobals;
using core::SettingsBlock;

constexpr int kSartSlotsFirst = 1960;
constexpr int kStationSlotsFirst = 1980;
constexpr int kSleepFilterSlot = 500;  // slots above this one are subject to the sleeping-target filter

// The first slot holding the identity: found through the index, except for the identities
// that mark empty fields (MMSI 0, number -1), which are looked for slot by slot.
int FindSlot(int32_t kind, int32_t identity) {
    const bool byMmsi = kind > 3 && kind != kStoreProprietary;
    const uint32_t mmsi = static_cast<uint32_t>(identity);
    int s = byMmsi ? SlotOfMmsi(mmsi) : SlotOfNumber(identity);
    if ((byMmsi && mmsi == 0) || (!byMmsi && identity == -1)) {
        for (s = 0; s < kTargetSlots; ++s) {
            const Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
            if (byMmsi ? slot.Dynamic.Mmsi == mmsi : slot.Number == identity) break;
        }
        if (s == kTargetSlots) s = -1;
    }
    if (s >= 0 && byMmsi && TargetTable[static_cast<size_t>(s)].Number == -1) {
        TargetTable[static_cast<size_t>(s)].Number = identity;  // a freed AIS slot is revived
        NoteTargetSlot(s);
    }
    return s;
}

// Distance of the record's target from own ship, for the sleeping-target filter.
double RecordDistanceNm(int32_t kind) {
    if (kind == kStoreRadar) return CurrentTargetSentence.distance;
    const ce::GeoPoint position = CurrentAisReport.AisPos;
    double distanceNm = 0.0, bearingDeg = 0.0;
    core::RhumbLineDistBrg(distanceNm, bearingDeg, TargetInputs.OwnPosition, position);
    return distanceNm;
}

int AllocateSlot(int32_t kind) {
    const uint8_t cls = CurrentAisReport.StationType;
    const bool locatingDevice = kind == kStoreAisReport && cls >= 30 && cls <= 39;
    const bool stationSlotAllowed = kind == kStoreAisStation ||
                                    (kind == kStoreAisReport && ((cls >= 20 && cls <= 29) || cls >= 40));
    const bool sleepFiltered = (kind == kStoreAisReport && cls < 20) ||
                               (kind == kStoreRadar && CurrentTargetSentence.fromTtd &&
                                CurrentTargetSentence.ttdHeading < 4095);
    bool farAway = false;
    if (sleepFiltered && IniGlobals.ais_sleep_filter) {
        const double d = RecordDistanceNm(kind);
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

void InitialiseSlot(int s, int32_t kind) {
    TargetLinks& links = ConnectedTargetLinks();
    Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
    if (links.SelectedTarget() == s) links.DropSelection();
    const int32_t identity = CurrentTargetSentence.targetId;
    slot.Number = identity;
    slot.Kind = static_cast<int8_t>(kind);
    std::string name = CurrentTargetSentence.name.substr(0, 32);
    if (NameIsBlank(name) || kind == kStoreAisReport || kind == kStoreAisStation) name.clear();
    CopyFixedText(slot.Name, sizeof slot.Name, name.c_str());
    slot.TrackCount = 0;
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
            if (slot.Name[0] == 0) std::snprintf(slot.Name, sizeof slot.Name, "%09d", identity);
        } else {
            if (kind == kStoreAisReport && CurrentAisReport.StationType != 22) CurrentAisReport.Rot = -128;
            CurrentAisReport.TimeStamp = 0;
            slot.Static = stored->staticBlock;
            slot.Static.Imo = stored->imo;
            CopyFixedText(slot.Name, sizeof slot.Name, slot.Static.ShipName);
        }
    } else {
        slot.StaticPending = 0;
    }
}

void PlaceFromOwnShip(Arpa_typ& slot) {
    const ce::GeoPoint position = slot.Pos;
    double distanceNm = 0.0, bearingDeg = 0.0;
    core::RhumbLineDistBrg(distanceNm, bearingDeg, TargetInputs.OwnPosition, position);
    slot.Distance = static_cast<float>(distanceNm);
    slot.Bearing = static_cast<float>(bearingDeg);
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
    const AlertType type = IniGlobals.ais_vessel_watch == 1 ? AlertType::AT_AIS_WATCH_WARNING : AlertType::AT_AIS_WATCH_ALARM;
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

int32_t StoreAisReport(int s, int32_t kind, bool isNew) {
    Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
    AisReport& report = CurrentAisReport;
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
    char mmsiName[16];
    std::snprintf(mmsiName, sizeof mmsiName, "%09u", report.Mmsi);
    if (slot.Name[0] == 0 || std::strcmp(slot.Name, mmsiName) == 0) {
        if (const char* name = EmergencyName(report.Mmsi, report.NavStatus))
            CopyFixedText(slot.Name, sizeof slot.Name, name);
    }
    if (kind == kStoreAisReport && cls == 22) {
        slot.Static.Dte = CurrentAisStatic.Dte;
    } else if (kind == kStoreAisStation && cls != 23) {
        std::string name(CurrentAisStatic.ShipName, strnlen(CurrentAisStatic.ShipName, sizeof CurrentAisStatic.ShipName));
        name.append(CurrentAisStatic.Destination, strnlen(CurrentAisStatic.Destination, sizeof CurrentAisStatic.Destination));
        CopyFixedText(slot.Name, sizeof slot.Name, name.c_str());
        const uint8_t marker = slot.Static.Epfd;
        slot.Static = CurrentAisStatic;
        if (marker >= 98) slot.Static.Epfd = marker;
    } else if (kind == kStoreAisStation) {
        slot.Static.EtaMonth = CurrentAisStatic.EtaMonth;
        slot.Static.EtaDay = CurrentAisStatic.EtaDay;
        slot.Static.EtaHour = CurrentAisStatic.EtaHour;
        slot.Static.EtaMinute = CurrentAisStatic.EtaMinute;
    }
    if (IniGlobals.ais_vessel_watch >= 1 && TargetInputs.aisDisplayOn && kind == kStoreAisReport && cls <= 2 &&
        slot.Sog < kNotAvailable && slot.Cog < kNotAvailable)
        VesselWatch(s);
    if (kind == kStoreAisReport && cls <= 2 && (isNew || oldStatus != slot.Status))
        TargetConnector().AssociateTargets(s, false);
    const bool watched = (kind == kStoreAisStation && cls >= 40 && cls <= 50) ||
                         (kind == kStoreAisReport && cls >= 30 && cls <= 39);
    if (!isNew && (oldStatus == 'L' || oldStatus == 'X') && watched) {
        links.RectifyAlert(3000 + s, AlertType::AT_LOST_AIS_ATON);
        links.RectifyAlert(3000 + s, AlertType::AT_LOST_AIS_LOCATING_DEVICE);
    }
    return kTargetStored;
}

int32_t StoreAisStatic(int s) {
    Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
    const AisStatic& in = CurrentAisStatic;
    if (in.Imo == 1) {
        CopyFixedText(slot.Static.ShipName, sizeof slot.Static.ShipName, CurrentTargetSentence.name.c_str());
        CopyFixedText(slot.Name, sizeof slot.Name, CurrentTargetSentence.name.c_str());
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

int32_t StoreProprietary(int s) {
    Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
    const TargetSentence& in = CurrentTargetSentence;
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

int RadarIndexOf(int32_t identity) {
    if (identity >= 1000 && identity <= 2999) return 0;
    if (identity >= 3000 && identity <= 4999) return 1;
    return -1;
}

int32_t Countdown(int radar, int32_t RadarOwnShip::*field) {
    return radar < 0 ? 0 : RadarOwnShips[static_cast<size_t>(radar)].*field;
}

int32_t StoreRadar(int s, int32_t kind, bool isNew) {
    Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
    TargetSentence& in = CurrentTargetSentence;
    const int radar = RadarIndexOf(in.targetId);
    if (kind == kStoreRadar && !slot.ActivatedManually)
        slot.Activated = ActivationRangeNm() > slot.Distance ? 1 : 0;
    if (kind == kStoreRadar && !in.fromTtd && (slot.Flags & kFlagFromTtd)) {
        if (Countdown(radar, &RadarOwnShip::ttdCountdown) > 0) {
            slot.Cpa = in.cpa;
            slot.Tcpa = in.tcpa;
            slot.Flags = static_cast<uint8_t>((slot.Flags & ~kFlagReferenceTarget) |
                                              (in.referenceTarget ? kFlagReferenceTarget : 0));
            slot.Acquisition = in.acquisitionType;
            return kTargetStored;
        }
        slot.Flags &= static_cast<uint8_t>(~(kFlagOperationMode | kFlagFromTtd | kFlagCpaAlarm |
                                             kFlagCpaAlarmAcknowledged | kFlagAcquiring));
        slot.Dynamic.SourceFlags = 0;
    }
    if (kind == kStoreRadar && in.fromTtd &&
        (Countdown(radar, &RadarOwnShip::ttmCountdown) <= 0 || slot.Acquisition == 'N')) {
        slot.Acquisition = 'N';
        slot.Flags &= static_cast<uint8_t>(~kFlagReferenceTarget);
        if (in.ttdHeading >= 4095) {
            slot.Cpa = kNotAvailable;
            slot.Tcpa = kNotAvailable;
        }
    }
    if (in.bearingReference == 'R' && in.bearing < kNotAvailable) {
        const RadarOwnShip* osd = radar >= 0 ? &RadarOwnShips[static_cast<size_t>(radar)] : nullptr;
        const double heading = (osd && osd->osdCountdown > 0 && osd->headingValid)
                                   ? osd->heading
                                   : OwnShipSensors.headingForCalculations;
        double b = in.bearing + heading;
        if (b > 360.0) b -= 360.0;
        in.bearing = static_cast<float>(b);
    }
    // Targets below 3000 are placed from radar antenna 1, the others from antenna 2.
    ce::GeoPoint antenna1 = TargetInputs.radarSelectionSwapped ? TargetInputs.RadarAPosition : TargetInputs.RadarBPosition;
    ce::GeoPoint antenna2 = TargetInputs.radarSelectionSwapped ? TargetInputs.RadarBPosition : TargetInputs.RadarAPosition;
    const bool conningRadar = SettingsBlock.conning_radar != 0;
    if (conningRadar) antenna1 = antenna2 = TargetInputs.OwnPosition;
    const ce::GeoPoint origin = in.targetId < 3000 ? antenna1 : antenna2;
    ce::GeoPoint position = origin;
    if (in.distance > 0.0f && in.distance < kNotAvailable && in.bearing < kNotAvailable)
        ce::geo::DirPosComputation(origin, position, ce::geo::deg2rad(in.bearing), in.distance);
    slot.Pos = position;
    TargetLinks& links = ConnectedTargetLinks();
    slot.ScreenPos = links.GeoToScreen(position);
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

    if (kind != kStoreRadar || in.motionReference != 'R') {
        slot.Sog = in.speed;
        slot.Cog = in.course;
    } else if (in.speed >= kNotAvailable || in.course >= kNotAvailable) {
        slot.Sog = kNotAvailable;
        slot.Cog = kNotAvailable;
    } else {
        TrueMotionFromRelative(radar, (slot.Flags & kFlagSpeedWater) != 0, (slot.Flags & kFlagCourseWater) != 0);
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

    const char oldStatus = slot.Status;
    const uint8_t oldCorrelation = slot.Dynamic.SourceFlags;
    if (!in.fromTtd) {
        slot.Cpa = in.cpa;
        slot.Tcpa = in.tcpa;
    }
    slot.Status = in.status;
    if (kind == kStoreRadar && in.fromTtd) {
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
    } else if (kind == kStoreRadar) {
        slot.Flags = static_cast<uint8_t>((slot.Flags & ~kFlagReferenceTarget) |
                                          (in.referenceTarget ? kFlagReferenceTarget : 0));
        slot.Acquisition = in.acquisitionType;
        slot.Dynamic.Heading = 4095;
        if (radar >= 0 && RadarOwnShips[static_cast<size_t>(radar)].osdCountdown > 0) {
            const RadarOwnShip& osd = RadarOwnShips[static_cast<size_t>(radar)];
            slot.Flags &= static_cast<uint8_t>(~(kFlagSpeedWater | kFlagCourseWater));
            if (osd.courseReference == 'W') slot.Flags |= kFlagCourseWater;
            if (osd.speedReference == 'W') slot.Flags |= kFlagSpeedWater;
        }
    }
    if (kind == kStoreRadar && (isNew || oldStatus != slot.Status || oldCorrelation != slot.Dynamic.SourceFlags))
        TargetConnector().AssociateTargets(s, false);
    return kTargetStored;
}

}  // namespace

double ActivationRangeNm() { return IniGlobals.AisActivationRangeNm; }

int32_t StoreTargetSentence(int32_t kind) {
    TargetSentence& in = CurrentTargetSentence;
    if (!TargetInputs.targetHandlingOn) return 0;
    if (kind > 3 && in.targetId == SettingsBlock.mmsi) return 0;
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
        s = AllocateSlot(kind);
        if (s < 0) return 0;
        InitialiseSlot(s, kind);
    }
    LastStoredSlot = s;
    Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
    if (kind <= 3 || kind == kStoreProprietary || slot.Dynamic.Repeat >= CurrentAisReport.Repeat) slot.Age = 0;
    if (slot.LostState == 2) slot.LostState = 0;
    else if (slot.LostState == -2 || slot.LostState == 3) slot.LostState = 1;

    int32_t result = 0;
    switch (kind) {
    case kStoreAisReport:
    case kStoreAisStation: result = StoreAisReport(s, kind, isNew); break;
    case kStoreAisStatic: result = StoreAisStatic(s); break;
    case kStoreProprietary: result = StoreProprietary(s); break;
    default: result = StoreRadar(s, kind, isNew); break;
    }
    if (links.SelectedTarget() == s) links.RefreshTargetWindow();
    return result;
}

void TrueMotionFromRelative(int32_t radar, bool useWaterSpeed, bool useHeading) {
    TargetSentence& in = CurrentTargetSentence;
    const MainWindowForSentences* window = MainWindowFor("TrueMotionFromRelative");
    const int sensor = window ? window->PositionSensorInUse() : 0;
    const PositionSensor& pos = PositionSensors[static_cast<size_t>(sensor == 1 ? 1 : 0)];
    double ownCourse = pos.courseOverGround;
    double ownSpeed = pos.speedOverGround;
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
