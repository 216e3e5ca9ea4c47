/*
 * Carries routes between RTZ files and the object store, with the one RTZ manager shared by the
 * program holding the document in between. Import loads the file, turns it into the caller's
 * route, settles a clash of ids with the operator and writes the records in one transaction that
 * is committed last. Export goes the other way, from the route to the document to the file. Both
 * directions clear the manager's document before and after use, so no route is mixed with the one
 * handled before it.
 */
#include "objects/exchange/RtzExchange.h"
#include "objects/routes/RoutePrintout.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/exchange/StoreTransaction.h"
#include "objects/routes/StoredRouteWrite.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"
#include "routefiles/RtzManager.h"

namespace korvan::objects {

using core::R_typ;
using core::WP_typ;

namespace {

void Report(const std::string& text, const char* caption) { vcl::ShowMessageBox(text, caption, vcl::MB_OK); }

// Reads LastError at the moment of the call, so it belongs directly after the manager step that
// failed.
std::string Reason(const char* what) { return std::string(what) + "\nReason:" + routefiles::TheRTZManager().LastError; }

bool StoreRtzRoute(TDbObj& store, R_typ& route, const std::filesystem::path& file, const RtzImportOptions& options) {
    routefiles::RTZManager& rtz = routefiles::TheRTZManager();
    // Clears the document on each way out, including the early returns and an exception from a
    // message box.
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
    // Begun before the id question, so that deleting the old route and writing the new one are
    // undone together if a later step fails.
    StoreTransaction transaction(engine);
    IdRecord existing;
    if (route.routeId != 0 && store.ReadHeader(kKindRoute, route.routeId, existing) == rec::kNoError) {
        if (vcl::ShowMessageBox("Replace existing route with the same id number?", "RTZ Import", vcl::MB_YESNO) ==
            vcl::IDYES)
            store.DeleteObject(kKindRoute, route.routeId);
        else
            route.routeId = 0;
    }

    StoredRouteRecords records =
        RouteRecordsOf(route, options.now, options.replicationActive ? kReplicatedStoredRouteType : kStoredRouteType);
    // After No the id is 0 and a new one is drawn; an id from the file that the store does not
    // hold, such as 4242, is kept.
    records.header.id = route.routeId != 0 ? route.routeId : store.NewObjectId(kRouteIdRange);
    const rec::Status s = WriteStoredRoute(store, records);
    if (s != rec::kNoError || !transaction.Commit()) {
        win::LogError("TDbObj::ImportRtz", "route not stored: status " + std::to_string(s));
        Report("Route file import failed\nReason:the route could not be stored (status " + std::to_string(s) + ")",
               "Import failed");
        return false;
    }
    route.routeId = records.header.id;
    route.count = 0;
    return true;
}

}  // namespace

// The object list and the route transfer window both come here: whatever goes wrong on the
// way ends as a failed import, with the store as it was (the transaction is not committed).
bool ImportRtz(TDbObj& store, R_typ& route, const std::filesystem::path& file, const RtzImportOptions& options) {
    try {
        return StoreRtzRoute(store, route, file, options);
    } catch (const std::exception& e) {
        win::LogError("TDbObj::ImportRtz", e.what());
        return false;
    }
}

bool ExportRtz(R_typ& route, const std::filesystem::path& file, std::string_view savedText) {
    if (route.count <= 1) return false;
    // Speed is in tenths of a knot (80 is 8.0 kn), the other two in hundredths of a mile (10 is
    // 0.10 NM). The caller's route keeps these values afterwards.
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
    if (saved) Report(std::string(savedText) + " " + file.string(), "Saved");
    return saved;
}

}  // namespace korvan::objects
