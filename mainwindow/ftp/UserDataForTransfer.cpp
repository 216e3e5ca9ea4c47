/*
 * Answers the user-data calls that come before the object store is open by logging them: no file
 * is touched and no request is kept.
 */
#include "mainwindow/ftp/UserDataForTransfer.h"

#include <string>

#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {
constexpr const char* kWhere = "TForm1::StationTransfer";
}

void NoUserDataExchange::BackupUserData(const UserDataBackupRequest& request)
{
    // A deletion has no archive, so its empty path is left out of the text.
    win::LogError(kWhere, "the object store is not open yet: the user data are not copied" +
                              (request.file.empty() ? std::string() : " (" + request.file.string() + ")"));
}

void NoUserDataExchange::ImportTransferFile(const std::filesystem::path& file, bool)
{
    win::LogError(kWhere, "the object store is not open yet: the transfer file " + file.string() +
                              " stays where it was stored");
}

void NoUserDataExchange::AcknowledgeReplicatedRoute(int32_t routeId)
{
    win::Trace(kWhere, "the object store is not open yet: route " + std::to_string(routeId) +
                           " is acknowledged once it is");
}

bool NoUserDataExchange::WriteActiveRouteCopy()
{
    win::LogError(kWhere, "the object store is not open yet: the route in hand is not written as its LST copy");
    // False is the interface's answer for no copy written, so the caller has none to pass on.
    return false;
}

}  // namespace korvan::mainwindow
