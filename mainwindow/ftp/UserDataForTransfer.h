#pragma once
// What the station data transfer needs of the user-data exchange: the import of a transfer file
// that another station uploaded. The composition root connects it.

#include <cstdint>
#include <filesystem>

#include "mainwindow/NotBuiltYet.h"

namespace korvan::mainwindow {

class UserDataForStationTransfer {
public:
    virtual ~UserDataForStationTransfer() = default;
    // Imports the routes, tracks, symbols and lines of `file`; `fromForeignStation` when it did
    // not come from the second station (or this station is a third unit).
    virtual void ImportTransferFile(const std::filesystem::path& file, bool fromForeignStation) = 0;
    // The partner station took over route `routeId`: a changed route not yet acknowledged is
    // marked acknowledged (unless it is the route in hand and still being changed).
    virtual void AcknowledgeReplicatedRoute(int32_t routeId) = 0;
};

// The user-data exchange is not built yet: a received file stays where it was stored.
class NoUserDataExchange final : public UserDataForStationTransfer {
public:
    void ImportTransferFile(const std::filesystem::path&, bool) override { notes_.Note("the import of a transfer file"); }
    void AcknowledgeReplicatedRoute(int32_t) override { notes_.Note("the acknowledgement of replicated routes"); }

private:
    NotBuiltYet notes_{"TForm1::StationTransfer"};
};

}  // namespace korvan::mainwindow
