#include "objects/exchange/RtzExchange.h"
#include "objects/routes/RoutePrintout.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/exchange/StoreTransaction.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"
#include "routefiles/RtzManager.h"

namespace korvan::objects {

using core::R_typ;
using core::WP_typ;

namespace {

constexpr int kRouteIdRange = 2;
constexpr int16_t kRouteType = 2;
constexpr int16_t kReplicatedRouteType = 27;
constexpr uint8_t kNotStoredGeometry = 2;
constexpr int kNudgeTries = 1000;

void Report(const std::string& text, const char* caption) { vcl::ShowMessageBox(text, caption, vcl::MB_OK); }

std::string Reason(const char* what) { return std::string(what) + "\nReason:" + routefiles::TheRTZManager().LastError; }

// The tagged route texts of the first waypoint's text record.
std::string RouteTexts(const R_typ& route) {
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

rec::Status AddText(rec::RecordEngine& engine, int32_t id, uint16_t number, const std::string& utf8) {
    const std::string text = win::Utf8ToCp1252(utf8);
    const size_t withZero = std::min(text.size() + 1, kInfoRecordMax - sizeof(InfoHead));
    std::vector<uint8_t> record(sizeof(InfoHead) + withZero, 0);
    InfoHead head;
    head.id = id;
    head.number = number;
    std::memcpy(record.data(), &head, sizeof head);
    std::memcpy(record.data() + sizeof head, text.data(), std::min(text.size(), withZero));
    return engine.InsertVarRecord(kInfoFile, record);
}

}  // namespace

bool ImportRtz(TDbObj& store, R_typ& route, const std::filesystem::path& file, const RtzImportOptions& options) {
    routefiles::RTZManager& rtz = routefiles::TheRTZManager();
    struct ClearDocument {
        routefiles::RTZManager& rtz;
        ~ClearDocument() { rtz.ClearRTZ(); }
    } clear{rtz};
    rtz.ClearRTZ();
    if (!rtz.LoadRTZ(file)) {
        Report(Reason("File load failed"), "Import failed");
        return false;
    }
    if (!rtz.RTZtoRTYP(&route)) {
        Report(Reason("Route file import failed"), "Import failed");
        return false;
    }
    if (route.count < 2) {
        Report("No route data was loaded, for unknown reason", "Import failed");
        return false;
    }

    rec::RecordEngine& engine = store.Engine();
    StoreTransaction transaction(engine);
    IdRecord existing;
    if (route.routeId != 0 && store.ReadHeader(kKindRoute, route.routeId, existing) == rec::kNoError) {
        if (vcl::ShowMessageBox("Replace existing route with the same id number?", "RTZ Import", vcl::MB_YESNO) ==
            vcl::IDYES)
            store.DeleteObject(kKindRoute, route.routeId);
        else
            route.routeId = 0;
    }

    IdRecord header;
    header.kind = kKindRoute;
    header.id = route.routeId != 0 ? route.routeId : store.NewObjectId(kRouteIdRange);
    header.lat1 = StoreUnits(ce::geo::nrm2deg(route.waypoints[0].lat));
    header.lon1 = StoreUnits(ce::geo::nrm2deg(route.waypoints[0].lon));
    header.time = options.now;
    win::StoreFixedText(header.text, sizeof header.text, route.name);
    header.type = options.replicationActive ? kReplicatedRouteType : kRouteType;
    rec::Status s = store.AddHeaderNudged(header, false, kNudgeTries);

    uint16_t number = 0;
    for (int i = 0; i < route.count && s == rec::kNoError; ++i) {
        const WP_typ& wp = route.waypoints[i];
        if (wp.legGeometry == kNotStoredGeometry) continue;
        PointRecord point;
        point.id = header.id;
        point.number = ++number;
        point.lat = StoreUnits(ce::geo::nrm2deg(wp.lat));
        point.lon = StoreUnits(ce::geo::nrm2deg(wp.lon));
        point.time = options.now;
        point.speed = int16_t(wp.xtd);
        point.temperature = wp.stayMinutes;
        point.depth = number == 1 ? uint16_t(route.defaultRadius) : wp.turnRadius;
        point.depthScale = 0;
        point.windSpeed = wp.legSpeed;
        point.windDirection = wp.legGeometry;
        point.mark = number == 1 ? route.defaultXtd : wp.alarmType;
        point.alarmValue = number == 1 ? route.defaultSpeed : int16_t(wp.alarmValue);
        s = engine.InsertRecord(kPointFile, rec::Bytes(point));
        const std::string text = (number == 1 ? RouteTexts(route) : std::string()) + wp.remarks;
        if (s == rec::kNoError && !text.empty()) s = AddText(engine, header.id, number, text);
    }
    if (s != rec::kNoError || !transaction.Commit()) {
        win::LogError("TDbObj::ImportRtz", "route not stored: status " + std::to_string(s));
        Report("Route file import failed\nReason:the route could not be stored (status " + std::to_string(s) + ")",
               "Import failed");
        return false;
    }
    route.routeId = header.id;
    route.count = 0;
    return true;
}

bool ExportRtz(R_typ& route, const std::filesystem::path& file) {
    if (route.count <= 1) return false;
    if (route.defaultSpeed == 0) route.defaultSpeed = 80;
    if (route.defaultXtd == 0) route.defaultXtd = 10;
    if (route.defaultRadius == 0) route.defaultRadius = 10;
    routefiles::RTZManager& rtz = routefiles::TheRTZManager();
    rtz.ClearRTZ();
    bool saved = false;
    if (!rtz.RTYPtoRTZ(&route))
        Report(Reason("File preparation failed"), "Save failed");
    else if (!rtz.SaveRTZ(file))
        Report(Reason("File save failed"), "Save failed");
    else
        saved = true;
    rtz.ClearRTZ();
    if (saved) Report(std::string(kRouteSavedText) + " " + file.string(), "Saved");
    return saved;
}

}  // namespace korvan::objects
