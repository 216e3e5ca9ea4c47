/*
 * Builds the LST text of a route held in memory and puts it on disk. ActiveRouteLst fixes the
 * order of the lines: header, defaults, each waypoint with its tagged texts and remarks, the extra
 * points, then the index lines. ExportActiveRoutes chooses route and target by kind and hands that
 * text to an atomic write. SaveRouteSnapshot writes the id file first, then has ExportActiveRoutes
 * write the route beside it, and announces the snapshot only when both writes succeeded. Both
 * methods turn a standard exception into a log entry and a false result.
 */
#include "objects/lst/ActiveRouteFiles.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <exception>

#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/IniFile.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

namespace fs = std::filesystem;

namespace {

// The order here is the order of the lines in the file, whatever order the tags have in the stored
// text.
constexpr std::string_view kWaypointTags[] = {"{FR}", "{TO}", "{OW}", "{TG}", "{IM}", "{PW}"};

// The value of `tag` in a tagged text: from after the tag to the next CR or LF.
std::string_view TagValue(std::string_view text, std::string_view tag) {
    // The first occurrence counts, wherever it stands in the text. The result is a view into the
    // caller's text and must not outlive it.
    const size_t at = text.find(tag);
    if (at == std::string_view::npos) return {};
    const std::string_view rest = text.substr(at + tag.size());
    // With no CR or LF left the value runs to the end of the text. From "{FR}Oslo\r\n{TO}Kiel" the
    // tag {TO} gives "Kiel".
    return rest.substr(0, rest.find_first_of("\r\n"));
}

const char* CriticalLetter(int16_t type) { return type == 1 ? "T" : type == 2 ? "D" : "N"; }

// Text beyond 199 characters is cut by snprintf. The line end is added afterwards, so even a cut
// line stays terminated.
std::string Line(const char* format, auto... values) {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return std::string(buffer) + "\r\n";
}

}  // namespace

std::string ActiveRouteLst(TDbObj& store, const core::R_typ& route, const core::R_typ& active,
                           const routefiles::LstDefaults& lastDefaults, bool storedForward) {
    // The count bounds the loop and the slot index, so a value outside the array must not get
    // through. With count 0 the text still has its header and a defaults line made from an empty
    // waypoint.
    const int count = std::clamp(route.count, 0, core::kRouteMaxWaypoints);
    // 0 means that the route has no default of its own: a defaultXtd of 0 with a last lane width
    // of 10 is written as 10.
    auto orDefault = [](int value, int fallback) { return int16_t(value != 0 ? value : fallback); };
    std::string out = routefiles::LstHeaderLine(route);
    out += routefiles::LstDefaultsLine(count > 0 ? route.waypoints[0] : core::WP_typ{},
                                       orDefault(active.defaultXtd, lastDefaults.laneHundredthsNm),
                                       orDefault(active.defaultRadius, lastDefaults.turnRadiusHundredthsNm),
                                       orDefault(active.defaultSpeed, lastDefaults.speedTenthsKn));
    for (int i = 0; i < count; ++i) {
        const core::WP_typ& wp = route.waypoints[i];
        out += routefiles::LstWaypointLine(wp);
        std::string text;
        if (store.ReadText(active.routeId, uint16_t(i + 1), text)) {
            // A text record holds at most 4800 bytes: what lies beyond is not the waypoint's.
            if (text.size() > kInfoRecordMax - sizeof(InfoHead)) text.resize(kInfoRecordMax - sizeof(InfoHead));
            for (const std::string_view tag : kWaypointTags) {
                const std::string_view value = TagValue(text, tag);
                // A tag that is missing and a tag with nothing after it look the same here, and
                // neither gets a line.
                if (!value.empty()) out += "$PZRVI," + std::string(tag) + std::string(value) + "\r\n";
            }
        }
        // Remarks come from the route in memory. Untagged text in the store record is not written.
        out += routefiles::LstRemarkLines(wp.remarks);
    }
    const int extras = std::clamp<int>(route.extraCount, 0, core::kRouteSlots - core::kRouteExtraFirstSlot);
    for (int e = 0; e < extras; ++e) {
        const core::WP_typ& x = route.waypoints[core::kRouteExtraFirstSlot + e];
        // In an extra slot xtd is the distance along the leg in hundredths of a mile, number the
        // waypoint in stored order and legSpeed the waypoint's count from the end.
        int distance = x.xtd, waypoint = x.number;
        if (!storedForward) {
            waypoint = route.count - x.legSpeed;
            // The leg is the one that starts a slot before the waypoint. The clamp keeps the index
            // inside the array even when the waypoint number comes out as 0 or less.
            const int before = std::clamp(waypoint - 1, 0, core::kRouteSlots - 1);
            // The distance is measured from the other end of the leg. With 3 waypoints, legSpeed 1
            // and xtd 150, the waypoint is 3 - 1 = 2, and on a leg of 30.00 miles the distance is
            // 3000 - 150 = 2850.
            distance = int(std::trunc(route.waypoints[before].legDistance * 100)) - x.xtd;
        }
        out += Line("$PZRVP,10,600,N,0100,E,%d,0,%d,0,L,%s,%d", distance, waypoint, CriticalLetter(x.alarmType),
                    int(x.alarmValue));
    }
    // The route's index lines, in the store's (kind, id) order.
    rec::RecordEngine& engine = store.Engine();
    IdRecord line;
    // The key holds no route, so the scan starts at the lowest possible id and walks through the
    // index lines of all routes, ending at the first record of another kind or at any status but
    // success.
    for (rec::Status s = engine.ReadAtLeast(KindIdIndex, StoreKey::KindId(engine, kKindIndexLine, INT32_MIN),
                                            rec::Bytes(line));
         s == rec::kNoError && line.kind == kKindIndexLine; s = engine.ReadNext(KindIdIndex, rec::Bytes(line))) {
        // An index line carries the id of its route in the time field.
        if (int32_t(line.time) != route.routeId) continue;
        const int type = line.type + (storedForward ? 0 : 1);
        // Stored positions are in 1/600000 degree: 35550000 is 59.25 degrees, written as
        // 5915.000,N.
        out += "$PZRVP,11," + routefiles::LstPositionFields(line.lat1 / 600000.0, line.lon1 / 600000.0) +
               Line(",%d,0,%d", int(line.count), type);
        out += "$PZRVP,12," + routefiles::LstPositionFields(line.lat2 / 600000.0, line.lon2 / 600000.0) +
               Line(",%d,0,%d", int(line.count), type);
    }
    return out;
}

fs::path ActiveRouteFiles::SnapshotLst(const fs::path& programFolder) {
    return programFolder / "Data" / "RouteSnapshot.lst";
}
fs::path ActiveRouteFiles::SnapshotId(const fs::path& programFolder) {
    return programFolder / "Data" / "RouteSnapshot.id";
}

bool ActiveRouteFiles::ExportActiveRoutes(LstRouteKind kind, const fs::path& file) {
    try {
        const fs::path folder = program_.ProgramFolder();
        const core::R_typ& route = kind == LstRouteKind::kPrimary     ? core::PrimaryRoute
                                   : kind == LstRouteKind::kSecondary ? core::SecondaryRoute
                                                                      : *core::ActiveRoute;
        const fs::path target = kind == LstRouteKind::kPrimary     ? folder / "Data" / "PrimaryRoute.lst"
                                : kind == LstRouteKind::kSecondary ? folder / "Data" / "SecondaryRoute.lst"
                                                                   : file;
        // Only the Data folder is created on demand. The folder of a file named by the caller has
        // to exist, or the write fails.
        if (kind != LstRouteKind::kActive) fs::create_directories(target.parent_path());
        const win::WriteResult written = win::AtomicWriteFile(
            target, ActiveRouteLst(store_, route, *core::ActiveRoute, program_.LastRouteDefaults(),
                                   route.loadedForward != 0));
        if (!written) {
            win::LogError("ExportActiveRoutes", written.error);
            return false;
        }
        // Reached only after a successful write, so a failed copy never opens the link.
        if (kind != LstRouteKind::kActive) program_.OpenTransferFtp();
        return true;
    } catch (const std::exception& e) {
        win::LogError("ExportActiveRoutes", e.what());
        return false;
    }
}

bool ActiveRouteFiles::SaveRouteSnapshot(LstRouteKind kind, std::string_view operation) {
    const core::R_typ& route = kind == LstRouteKind::kPrimary     ? core::PrimaryRoute
                               : kind == LstRouteKind::kSecondary ? core::SecondaryRoute
                                                                  : *core::ActiveRoute;
    // Refused before anything touches the disk, so an earlier snapshot stays as it was.
    if (route.routeId == 0 || route.count <= 1) return false;
    try {
        const fs::path folder = program_.ProgramFolder();
        std::string name = win::LoadFixedText(route.name, sizeof route.name);
        // A name holding "id: " (an unnamed route's placeholder) is left out: the restore drops
        // such a name as well.
        if (name.find("id: ") != std::string::npos) name.clear();
        fs::create_directories(folder / "Data");
        win::IniFile ini(SnapshotId(folder));
        {
            // The four values are collected and reach the file together at Commit, whose result
            // decides whether the route itself is written.
            win::IniFile::BatchScope batch(ini);
            ini.WriteInteger("RouteSnapshot", "route_num", route.routeId);
            ini.WriteString("RouteSnapshot", "route_name", name);
            ini.WriteString("RouteSnapshot", "route_operation", operation);
            ini.WriteBool("RouteSnapshot", "route_restored", false);
            const win::WriteResult written = batch.Commit();
            if (!written) {
                win::LogError("SaveRouteSnapshot", written.error);
                return false;
            }
        }
        // Written as kActive with an explicit path, which also keeps the snapshot from opening the
        // FTP link.
        if (!ExportActiveRoutes(LstRouteKind::kActive, SnapshotLst(folder))) return false;
        program_.SetRouteSnapshotPresent();
        return true;
    } catch (const std::exception& e) {
        win::LogError("SaveRouteSnapshot", e.what());
        return false;
    }
}

}  // namespace korvan::objects
