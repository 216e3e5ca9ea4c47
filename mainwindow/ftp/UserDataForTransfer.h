#pragma once
// What the station data transfer needs of the user-data exchange: the import of a transfer file
// that another station uploaded. The composition root connects it.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "objects/userdata/UserDataCopy.h"

namespace korvan::mainwindow {

// One run of the data tab's function over the mariner objects.
struct UserDataBackupRequest {
    std::filesystem::path file;        // the archive written or read; empty for a deletion
    bool deleteObjects = false;
    bool exportObjects = false;        // write the archive (to a file or for another station)
    bool displaySelectionOnly = false; // only the objects selected on the display
    bool changedRoutesOnly = false;
    bool askBeforeOverwrite = false;
    bool limitedArea = false;          // only objects inside the area drawn on the chart
    std::optional<objects::LimitedArea> area;  // that area, once drawn
    bool tracks = false, routes = false, symbols = false, linesAndAreas = false;
    double fromDate = 0;               // "All": objects of this day (days since 1899-12-30) and later
    bool oldFormat = false;            // "Old format": the archive was written by an older version
    bool secondArchiveName = false;
};

class UserDataForStationTransfer {
public:
    virtual ~UserDataForStationTransfer() = default;
    // Copies the chosen objects out to, or in from, the request's archive, or deletes them.
    virtual void BackupUserData(const UserDataBackupRequest& request) = 0;
    // Imports the routes, tracks, symbols and lines of `file`; `fromForeignStation` when it did
    // not come from the second station (or this station is a third unit).
    virtual void ImportTransferFile(const std::filesystem::path& file, bool fromForeignStation) = 0;
    // The partner station took over route `routeId`: a changed route not yet acknowledged is
    // marked acknowledged (unless it is the route in hand and still being changed).
    virtual void AcknowledgeReplicatedRoute(int32_t routeId) = 0;
    // Writes the route in hand as its LST copy, Data/PrimaryRoute.lst or Data/SecondaryRoute.lst
    // (not on a third unit); the copy goes to the partner station. False when none was written.
    virtual bool WriteActiveRouteCopy() = 0;
};

// Stands in until the object store opens at manager creation, when the store's user-data copy
// takes over: what reaches it before then is logged as waiting for the store, and a file
// received stays where it was stored.
class NoUserDataExchange final : public UserDataForStationTransfer {
public:
    void BackupUserData(const UserDataBackupRequest& request) override;
    void ImportTransferFile(const std::filesystem::path& file, bool fromForeignStation) override;
    void AcknowledgeReplicatedRoute(int32_t routeId) override;
    bool WriteActiveRouteCopy() override;
};

}  // namespace korvan::mainwindow
