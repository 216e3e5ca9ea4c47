#pragma once
// Routes between RTZ files (IEC 61174: .rtz files and .rtzp packages) and the object store:
// an RTZ route stored as a new stored route, and the route in the editor written as RTZ.
// The files are read and written by the route file services (routefiles/RtzManager.h); the
// operator's answers and reports go through the message box service. Main thread only.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "core/state/RouteRecord.h"

namespace korvan::objects {

class TDbObj;

// What an import needs beyond the store: the current time (seconds since 1970) and whether
// routes are replicated to the partner station (the header type is then 27, not 2).
struct RtzImportOptions {
    uint32_t now = 0;
    bool replicationActive = false;
};

// Reads the file into `route` and stores it as a route object with its points and texts.
// A route whose id is in the store already is replaced (Yes) or stored under a new id (No).
// Every failure is reported under "Import failed" and leaves the store as it was. On success
// the route carries the stored id and a count of 0 (the store's drawing loads it again).
bool ImportRtz(TDbObj& store, core::R_typ& route, const std::filesystem::path& file,
               const RtzImportOptions& options);

// Writes the route (more than one waypoint) as an RTZ file, or as a package when the name
// ends with ".rtzp"; route defaults of 0 are set to 8.0 kn, 0.10 NM and 0.10 NM first.
// Reports "Saved" or "Save failed"; a route of one waypoint writes nothing and says nothing.
bool ExportRtz(core::R_typ& route, const std::filesystem::path& file, std::string_view savedText);

}  // namespace korvan::objects
