#pragma once
// Route documents of the route planning program ("Navtor Route Format") and the object store's
// route records: a document made into the records of a stored route, the route defaults a
// document's waypoints agree on most, and the program's own attributes of a stored route (texts,
// alarms, stops, images, scale changes, index lines) carried into a document that the route
// planning program has edited. Store-free: the link reads and writes the store around these.

#include <json/value.h>

#include <cstdint>
#include <string>

#include "objects/routes/StoredRouteWrite.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::routeexchange {

inline constexpr int kStoredRouteMaxWaypoints = 500;  // a longer document is refused, never cut
inline constexpr double kGreatCircleLegAboveNm = 300; // a great circle only on legs longer than this

// Sets `std_speed` (at most 50 kn), `std_radius_of_turn` and `std_deviation` (each at most
// 1 NM) of route 0 to the value most of its waypoints have (the smallest among equally common
// ones; a missing value counts as 0). False for a document without waypoints.
bool SetRouteDefaults(Json::Value& document);

// Carries the program's attributes from `source` (its full form of the stored route) into
// `target` (the route as the route planning program left it): the route's texts and safety
// depth, and per waypoint that the other program did not move (less than one metre away, each
// source waypoint taken once, in order) its image, scale change, stop, safety flags, alarm (not
// on the first waypoint) and index lines (only when the next waypoints match too). Matched
// target waypoints are marked `filled`. False with "Error in target route: %s" or "Error in
// source route: %s" when a document is not valid.
bool MergeRouteAttributes(Json::Value& target, const Json::Value& source, std::string& error);

// The records that store route 0 of a valid document under `id` with the time `time` (seconds
// since 1970): a document of more than 500 waypoints is refused; per-waypoint values equal to
// the route defaults stored as 0; the first point holding the defaults and the safety depth
// (`safetyDepthSetting` when the document has none); texts led by the route's tag lines; index
// lines bound to their waypoints.
// Numbers out of a field's range are clamped to it. Also the route's bounding rectangle
// (normalised units). False with the reason ("Error in route to save: %s", "Cannot save a route
// with less than 2 waypoints.", the too-many-waypoints text, or a member of the wrong kind).
bool RouteRecordsOfDocument(const Json::Value& document, int32_t id, uint32_t time, int16_t safetyDepthSetting,
                            objects::StoredRouteRecords& records, ce::GeoPoint& southWest, ce::GeoPoint& northEast,
                            std::string& error);

// Degrees as the store keeps them (1/600000 degree), through the chart engine's normalised units.
int32_t StoredLatitude(double degrees);
int32_t StoredLongitude(double degrees);
// Stored units back to degrees, the same way.
double LatitudeOfStored(int32_t stored);
double LongitudeOfStored(int32_t stored);

}  // namespace korvan::routeexchange
