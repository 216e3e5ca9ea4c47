#pragma once
// The active route as an LST route file: the copies Data/PrimaryRoute.lst and
// Data/SecondaryRoute.lst below the program folder, a file the operator chose, and the route
// snapshot (Data/RouteSnapshot.lst with Data/RouteSnapshot.id) taken before a route operation
// so that it can be undone. The lines are those of the route export (routefiles/lst), with the
// waypoint texts, the critical points off the waypoints and the route's index lines taken from
// the object store. Files are replaced atomically; a failure leaves the old file and is logged.
// Main thread only.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/state/RouteRecord.h"
#include "routefiles/lst/RouteLSTManager.h"

namespace korvan::objects {

class TDbObj;

// What the route files need of the main program.
class ProgramForRouteFiles {
public:
    virtual ~ProgramForRouteFiles() = default;
    virtual std::filesystem::path ProgramFolder() const = 0;
    // The station's last-used route defaults, written where the route's own are 0.
    virtual routefiles::LstDefaults LastRouteDefaults() const = 0;
    // Opens the FTP link to the partner station (nothing without a partner address).
    virtual void OpenTransferFtp() = 0;
    // A snapshot is there for the undo to restore.
    virtual void SetRouteSnapshotPresent() = 0;
};

// Which route ExportActiveRoutes writes where.
enum class LstRouteKind : int {
    kPrimary = 1,    // PrimaryRoute to Data/PrimaryRoute.lst
    kSecondary = 2,  // SecondaryRoute to Data/SecondaryRoute.lst
    kActive = 3,     // the route ActiveRoute points at, to a file the caller names
};

// The LST text (Windows-1252, CR LF) of `route`; the route defaults come from `active`, the
// waypoint texts and index lines from the store under active's route id. `storedForward`: the
// route's slots run in the stored order (ExportActiveRoutes takes the route's loadedForward).
std::string ActiveRouteLst(TDbObj& store, const core::R_typ& route, const core::R_typ& active,
                           const routefiles::LstDefaults& lastDefaults, bool storedForward);

class ActiveRouteFiles {
public:
    ActiveRouteFiles(TDbObj& store, ProgramForRouteFiles& program) : store_(store), program_(program) {}

    // Writes the route of `kind` (`file` only for kActive). After kPrimary and kSecondary the
    // FTP link to the partner station is opened. False when nothing was written.
    bool ExportActiveRoutes(LstRouteKind kind, const std::filesystem::path& file = {});
    // Before a route operation ("edit", "delete", "continue draw", "parallel index line edit"):
    // the route of `kind` (its id and name go into the .id file) and the active route into the
    // snapshot. A route without id or with fewer than 2 waypoints gets none.
    bool SaveRouteSnapshot(LstRouteKind kind, std::string_view operation);

    static std::filesystem::path SnapshotLst(const std::filesystem::path& programFolder);
    static std::filesystem::path SnapshotId(const std::filesystem::path& programFolder);

private:
    TDbObj& store_;
    ProgramForRouteFiles& program_;
};

}  // namespace korvan::objects
