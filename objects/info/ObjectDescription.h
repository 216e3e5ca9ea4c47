#pragma once
// The object information window's read-only texts: its caption ("Mariner object: SYMBOL  (id:
// 12)  05 / 03 - 2026  14:20") and the description of the picked object (length and points,
// a past-track point's time, course, speed and sensors, a route waypoint's position and leg,
// a symbol's position and depth, a circle's radius and area, a rectangle's sides and area, a
// position line's bearing). Times are shown in local time; positions as the formatting
// helpers give them. Texts are UTF-8.

#include <optional>
#include <string>

#include "core/state/RouteRecord.h"
#include "objects/StoreRecords.h"
#include "objects/info/ObjectInfoStore.h"

namespace korvan::objects {

struct ObjectDescriptionInput {
    ObjectPick pick;
    const core::R_typ* route = nullptr;  // the route record a picked route is loaded in
    bool storedForward = true;           // that route was loaded in its stored direction
    bool locked = false;
    std::optional<PointRecord> trackPoint;  // the picked point of a stored past track
    // The own ship's track being recorded, when it is the picked track.
    bool currentTrack = false;
    double currentTrackNm = 0;
    int currentTrackPoints = 0;
};

// The slot a picked route's critical point is shown in: a critical-point slot of a route not
// loaded in its stored direction stands for the next one.
int ShownRouteSlot(const ObjectPick& pick, bool storedForward);

std::string ObjectInfoCaption(const ObjectDescriptionInput& in);
std::string ObjectInfoDescription(const ObjectDescriptionInput& in);

// One own-track point of the recent track kept in memory.
struct OwnTrackPointInfo {
    int index = 0;               // 0-based ring index
    ce::GeoPoint position{};
    double courseDeg = 0, speedKn = 0;
    uint32_t time = 0;           // seconds since 1970; 0 unknown
    double depthM = 0, waterTempC = 0, windMs = 0, windDirDeg = 0;
};
std::string OwnTrackPointDescription(const OwnTrackPointInfo& point);

// The local date and time of `time` split for the texts; false when it does not convert.
struct LocalStamp {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
};
bool LocalStampOf(uint32_t time, LocalStamp& out);

}  // namespace korvan::objects
