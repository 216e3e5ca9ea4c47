#include "sentences/targets/TargetPasses.h"

#include <cmath>
#include <string>

#include "core/settings/SettingsBlock.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetConnector.h"
#include "sentences/targets/TargetIndex.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::sentences {

namespace {

constexpr int32_t kSimulatedLifetimeSeconds = 172800;
constexpr tagALARM_TYPES kLostAton = tagALARM_TYPES::AT_LOST_AIS_ATON;
constexpr tagALARM_TYPES kLostLocatingDevice = tagALARM_TYPES::AT_LOST_AIS_LOCATING_DEVICE;

bool IsLocatingDevice(const Arpa_typ& t) {
    return t.Kind == kKindAisVessel && t.Dynamic.StationType >= 30 && t.Dynamic.StationType <= 39;
}
bool IsAton(const Arpa_typ& t) {
    return t.Kind == kKindAisStation && t.Dynamic.StationType >= 40 && t.Dynamic.StationType <= 49;
}
// Aids to navigation that stay in the table when lost nearby (a wider range than the alert's).
bool IsKeptAton(const Arpa_typ& t) {
    return t.Kind == kKindAisStation && t.Dynamic.StationType >= 40 && t.Dynamic.StationType <= 50;
}
constexpr uint8_t kNavStatusTestMode = 15;  // an AIS locating device's test transmission
constexpr uint8_t kFirstDeviceClass = 30;  // AIS class codes from here: devices, aids to navigation, met/hydro
bool IsTtdRadar(const Arpa_typ& t) { return t.Kind == kKindRadar && (t.Flags & kFlagFromTtd) != 0; }

// The status a target takes by its age, or its own when it is not yet due.
char StatusByAge(const Arpa_typ& t) {
    const uint8_t type = t.Dynamic.StationType;
    const int32_t age = t.Age;
    switch (t.Kind) {
    case kKindRadar: return age > 60 ? 'X' : t.Status;
    case kKindAisStation:
        if (type == 23) return age > 60 ? 'X' : t.Status;
        if (type >= 40) return age > 1080 && t.Status != 'X' ? 'L' : t.Status;
        break;
    case kKindAisVessel:
        if (type == 22) return age > 60 ? 'X' : t.Status;
        if (IsLocatingDevice(t)) {
            if (age <= 360) return t.Status;
            return t.Dynamic.NavStatus == 15 ? 'X' : (t.Status == 'X' ? 'X' : 'L');
        }
        break;
    default: break;  // the other kinds (a TriNav target) age as AIS vessels do
    }
    const uint8_t nav = t.Dynamic.NavStatus;
    const bool slowClass = nav == 1 || nav == 5 || nav == 6 || nav == 9 || t.Static.Epfd == 99;
    const int32_t limit = slowClass && t.Sog <= 3.0f ? 420 : 120;
    return age > limit ? 'X' : t.Status;
}

void MoveSimulated(Arpa_typ& t, int32_t nowSeconds) {
    const double hours = (nowSeconds - t.TrackTime[kTrackHistoryPoints]) / 3600.0;
    const ce::GeoPoint start = t.TrackGeo[kTrackHistoryPoints];
    ce::GeoPoint position = start;
    // Along the geodesic: over the two days a simulated target lives the rhumb line would drift
    // from the ellipsoid track the other target passes use.
    ce::geo::DirPosComputation_f(start, position, static_cast<float>(ce::geo::deg2rad(t.Cog)),
                                 static_cast<float>(t.Sog * hours));
    t.Pos = position;
    t.ReportedPos = position;
}

}  // namespace

int TakeTargetHistoryPoints(int minuteOfHour, int32_t nowSeconds, int intervalMinutes) {
    TargetLinks& links = ConnectedTargetLinks();
    int trailPoints = 0;
    for (int s = 0; s < kTargetSlots; ++s) {
        Arpa_typ& t = TargetTable[static_cast<size_t>(s)];
        if (t.Number == -1) continue;
        const ce::GeoPoint position = t.Pos;
        t.ScreenPos = links.GeoToScreen(position);
        const bool due = t.TrackCount == 0 || minuteOfHour < t.TrackMinute ||
                         minuteOfHour > t.TrackMinute + intervalMinutes;
        if (!due) continue;
        t.TrackMinute = static_cast<int8_t>(minuteOfHour);
        const int i = t.TrackCount;
        t.TrackScreen[i] = t.ScreenPos;
        t.TrackGeo[i] = position;
        t.TrackCog[i] = static_cast<int16_t>(t.Cog >= kNotAvailable ? 0 : std::lround(t.Cog * 10.0f));
        t.TrackSog[i] = static_cast<int16_t>(t.Sog >= kNotAvailable ? 0 : std::lround(t.Sog * 10.0f));
        t.TrackTime[i] = nowSeconds;
        if (t.TrailRequest != 0) ++trailPoints;
        if (t.TrackCount < kTrackHistoryPoints - 1) {
            ++t.TrackCount;
            continue;
        }
        // Full: the oldest point goes, the newest stays at TrackCount - 1.
        for (int k = 0; k < kTrackHistoryPoints - 1; ++k) {
            t.TrackScreen[k] = t.TrackScreen[k + 1];
            const ce::GeoPoint next = t.TrackGeo[k + 1];
            t.TrackGeo[k] = next;
            t.TrackCog[k] = t.TrackCog[k + 1];
            t.TrackSog[k] = t.TrackSog[k + 1];
            t.TrackTime[k] = t.TrackTime[k + 1];
        }
    }
    return trailPoints;
}

void DeadReckonTargets() {
    TargetLinks& links = ConnectedTargetLinks();
    for (int s = 0; s < kTargetSlots; ++s) {
        Arpa_typ& t = TargetTable[static_cast<size_t>(s)];
        if (t.Number == -1) continue;
        ce::GeoPoint position = t.Pos;
        const int32_t age = t.Age;
        if (t.Sog < kNotAvailable && t.Cog < kNotAvailable && age <= 12 && t.Kind != kKindSimulated) {
            const ce::GeoPoint reported = t.ReportedPos;
            const double distanceNm = t.Sog * (age > 0 ? age : 0) / 3600.0;
            ce::geo::RL_DirPosShort(reported, position, ce::geo::deg2rad(t.Cog), distanceNm);
            t.Pos = position;
        }
        t.ScreenPos = links.GeoToScreen(position);
    }
}

void AgeTargets(int32_t nowSeconds, double lostRangeNm) {
    TargetLinks& links = ConnectedTargetLinks();
    const bool alarmOn = core::SettingsBlock.ais_lost_alarm != 0;
    for (int s = 0; s < kTargetSlots; ++s) {
        Arpa_typ& t = TargetTable[static_cast<size_t>(s)];
        if (t.Number == -1) continue;
        if (t.Age < 0) t.Age = 0;
        ++t.Age;
        if (t.Kind == kKindSimulated) {
            // A simulated target that moves is given up after two days; one without course or
            // speed stays where it was put until the operator removes it.
            if (t.Sog >= kNotAvailable || t.Cog >= kNotAvailable) continue;
            if (t.Age > kSimulatedLifetimeSeconds) {
                FreeTargetSlot(s);
                t.Dynamic.Mmsi = 0;
                NoteTargetSlot(s);
                links.TargetRemoved(s);
            } else {
                MoveSimulated(t, nowSeconds);
            }
            continue;
        }
        const char before = t.Status;
        t.Status = StatusByAge(t);
        if (t.Status == 'L') {
            if ((IsTtdRadar(t) && t.Age > 10) || !alarmOn || t.Distance > lostRangeNm) {
                t.Status = 'X';
            } else {
                // The lost look of the painter: -1, 0 and 1 go up by two, 3 and 4 become 2.
                if (t.LostState >= -1 && t.LostState <= 1) t.LostState = static_cast<int8_t>(t.LostState + 2);
                if (t.LostState == 3 || t.LostState == 4) t.LostState = 2;
                if (IsTtdRadar(t)) t.LostState = 0;
            }
        }
        // The text messages of a removed AIS station, device or aid to navigation go with it; a
        // vessel's stay.
        const bool messagesGo = (t.Kind == kKindAisVessel || t.Kind == kKindAisStation) &&
                                t.Dynamic.MessageState != 0 && t.Dynamic.StationType >= kFirstDeviceClass;
        // An aid to navigation, or a locating device that is not in test mode, stays in the table
        // while it lies within the lost-target range and the lost alerts are on.
        const bool kept = (IsKeptAton(t) || (IsLocatingDevice(t) && t.Dynamic.NavStatus != kNavStatusTestMode)) &&
                          alarmOn && t.Distance <= lostRangeNm;
        if (t.Status != before && t.Association != 0 &&
            (t.Kind == kKindRadar || (t.Kind == kKindAisVessel && t.Dynamic.StationType != 22)))
            TargetConnector().AssociateTargets(s, false);
        if (t.Status == 'X' && kept) continue;
        if (t.Status == 'X') {
            links.RectifyAlert(3000 + s, kLostAton);
            links.RectifyAlert(3000 + s, kLostLocatingDevice);
            if (messagesGo) links.DeleteAisMessages(t.Dynamic.Mmsi, false);
            FreeTargetSlot(s);
            links.TargetRemoved(s);
            continue;
        }
        if (t.Status == 'L' && alarmOn && t.Association == 0) {
            if (IsLocatingDevice(t)) links.RaiseAlert(3000 + s, kLostLocatingDevice, std::string("Lost AIS locating device: ") + t.Name);
            else if (IsAton(t)) links.RaiseAlert(3000 + s, kLostAton, std::string("Lost AIS AtoN: ") + t.Name);
        }
    }
    // The groups of members freed in this pass, or elsewhere since the last one, are validated
    // again and the empty ones dropped.
    TargetConnector().Refresh();
}

}  // namespace korvan::sentences
