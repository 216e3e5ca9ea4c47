/*
 * Turns a route in memory into store records and writes such records as one unit. RouteRecordsOf
 * only fills structures and does not touch the store; WriteStoredRoute takes them, from there or
 * from another builder, and sets the ids, numbers and count that tie them together. The header
 * goes first, then each point followed by its text, then the index lines. One status runs through
 * the header and point steps, and the first failure skips what is left and returns before the
 * commit.
 */
#include "objects/routes/StoredRouteWrite.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/exchange/StoreTransaction.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

using core::R_typ;
using core::WP_typ;

namespace {

constexpr uint8_t kNotStoredGeometry = 2;
constexpr int kNudgeTries = 1000;

// The tagged route texts that lead the first waypoint's text.
std::string RouteTexts(const R_typ& route)
{
    std::string text;
    const std::pair<const char*, const std::string*> tags[] = {{"{FR}", &route.routeFrom},
                                                               {"{TO}", &route.routeTo},
                                                               {"{OW}", &route.routeOwner},
                                                               {"{TG}", &route.routeTags},
                                                               {"{PW}", &route.routePassword}};
    for (const auto& [tag, value] : tags)
        if (!value->empty()) text += std::string(tag) + *value + "\r\n";
    return text;
}

rec::Status AddText(rec::RecordEngine& engine, int32_t id, uint16_t number, const std::string& utf8)
{
    // Converted before measuring, since the limit counts stored bytes: a letter of two bytes in
    // UTF-8 can take one here.
    const std::string text = win::Utf8ToCp1252(utf8);
    const size_t withZero = std::min(text.size() + 1, kInfoRecordMax - sizeof(InfoHead));
    std::vector<uint8_t> record(sizeof(InfoHead) + withZero, 0);
    InfoHead head;
    head.id = id;
    head.number = number;
    std::memcpy(record.data(), &head, sizeof head);
    // Copies at most one byte less than the space after the head, so the last byte stays zero even
    // when the text is cut.
    std::memcpy(record.data() + sizeof head, text.data(), std::min(text.size(), withZero - 1));
    return engine.InsertVarRecord(kInfoFile, record);
}

}  // namespace

StoredRouteRecords RouteRecordsOf(const R_typ& route, uint32_t now, int16_t headerType)
{
    StoredRouteRecords out;
    IdRecord& header = out.header;
    header.kind = kKindRoute;
    header.type = headerType;
    header.time = now;
    if (route.count > 0) {
        header.lat1 = StoreUnits(ce::geo::nrm2deg(route.waypoints[0].lat));
        header.lon1 = StoreUnits(ce::geo::nrm2deg(route.waypoints[0].lon));
    }
    // Both name fields are single-byte text: the name goes across as it is, cut to the field.
    win::StoreFixedText(header.text, sizeof header.text, win::LoadFixedText(route.name, sizeof route.name));
    for (int i = 0; i < route.count && i < core::kRouteMaxWaypoints; ++i) {
        const WP_typ& wp = route.waypoints[i];
        if (wp.legGeometry == kNotStoredGeometry) continue;
        // Asks for the first stored point, not slot 0: when slot 0 is skipped, the route defaults
        // and tagged texts go to the next waypoint kept.
        const bool first = out.points.empty();
        StoredRoutePoint p;
        PointRecord& point = p.point;
        point.lat = StoreUnits(ce::geo::nrm2deg(wp.lat));
        point.lon = StoreUnits(ce::geo::nrm2deg(wp.lon));
        point.time = now;
        point.speed = int16_t(wp.xtd);
        point.temperature = wp.stayMinutes;
        // In the first record depth, mark and alarmValue hold route defaults, so a reader must not
        // take them for that waypoint's own values.
        point.depth = first ? uint16_t(route.defaultRadius) : wp.turnRadius;
        point.windSpeed = wp.legSpeed;
        point.windDirection = wp.legGeometry;
        point.mark = first ? route.defaultXtd : wp.alarmType;
        point.alarmValue = first ? route.defaultSpeed : int16_t(wp.alarmValue);
        p.text = (first ? RouteTexts(route) : std::string()) + wp.remarks;
        out.points.push_back(std::move(p));
    }
    return out;
}

rec::Status WriteStoredRoute(TDbObj& store, StoredRouteRecords& route)
{
    rec::RecordEngine& engine = store.Engine();
    StoreTransaction transaction(engine);
    IdRecord& header = route.header;
    header.kind = kKindRoute;
    header.count = int16_t(route.points.size());
    rec::Status s = store.AddHeaderNudged(header, false, kNudgeTries);
    uint16_t number = 0;
    for (StoredRoutePoint& p : route.points) {
        if (s != rec::kNoError) break;
        p.point.id = header.id;
        // Counts the records, not the waypoints: of four waypoints with the second skipped, the
        // stored numbers are 1, 2 and 3, matching header.count.
        p.point.number = ++number;
        s = engine.InsertRecord(kPointFile, rec::Bytes(p.point));
        if (s == rec::kNoError && !p.text.empty()) s = AddText(engine, header.id, number, p.text);
    }
    for (StoredIndexLine& line : route.indexLines) {
        if (s != rec::kNoError) break;
        line.kind = kKindIndexLine;
        line.id = store.NewObjectId(kIndexLineIdRange);
        // For an index line the time field carries the route's id, which binds the line to its
        // route.
        line.time = uint32_t(header.id);
        // An index line is an aid bound to the route: one the store refuses is left out.
        if (const rec::Status refused = store.AddHeaderNudged(line, false, kNudgeTries); refused != rec::kNoError)
            win::LogError("WriteStoredRoute", "index line of route " + std::to_string(header.id) +
                                                  " not stored: status " + std::to_string(refused));
    }
    // A refused index line does not show up in this test, as its status stays in the local
    // refused.
    if (s != rec::kNoError) return s;
    return transaction.Commit() ? rec::kNoError : rec::kWriteError;
}

}  // namespace korvan::objects
