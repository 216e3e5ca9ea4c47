#pragma once
// The user-data copy in the main program: the store operations' and the copy's main-window
// side, the LST route files' program side, and the station transfer's import of an uploaded
// transfer file into the object store.
//
// Not built yet on the main window's side: the replication steps of its 10-second timer, which
// count the replication countdown down (and then send the marked routes) and show the copy's
// result codes; both are kept here for them. The acknowledgement of replicated routes stays
// with those steps. A written route file goes to the partner station over the station link.

#include <filesystem>
#include <memory>

#include "mainwindow/ftp/UserDataForTransfer.h"
#include "objects/lst/ActiveRouteFiles.h"
#include "objects/userdata/ObjectSentences.h"
#include "objects/userdata/UserDataCopy.h"

namespace korvan::objects {
class TDbObj;
}

namespace korvan::mainwindow {

class TForm1;

class MainWindowForUserData final : public objects::ProgramForUserDataCopy, public objects::ProgramForRouteFiles {
public:
    explicit MainWindowForUserData(TForm1& form) : form_(form) {}
    uint32_t Now() const override;
    bool ReplicationActive() const override;
    bool ThirdUnit() const override;
    void SetReplicationCountdown(int ticks) override { replicationCountdown = ticks; }
    objects::ReplaceAnswer AskReplace(const objects::IdRecord& stored, const objects::IdRecord& incoming) override;
    std::filesystem::path ProgramFolder() const override;
    bool ConfirmOverwrite(const std::filesystem::path& archive) override;
    void SendToPartner(std::string_view sentence) override;
    void SetCopyResultCode(objects::CopyResultCode code) override { resultCode = code; }
    void ShowCopyMessage(std::string_view text, std::string_view caption) override;
    routefiles::LstDefaults LastRouteDefaults() const override;
    bool RouteStoredForward() const override { return true; }
    void OpenTransferFtp() override;
    void SetRouteSnapshotPresent() override { routeSnapshotPresent = true; }

    int replicationCountdown = 0;  // ticks of the 10-second timer
    objects::CopyResultCode resultCode = objects::CopyResultCode::kNone;
    bool routeSnapshotPresent = false;

private:
    TForm1& form_;
};

// The user-data copy over the program's object store, and the transfer file's import.
class UserDataOfStore final : public UserDataForStationTransfer {
public:
    UserDataOfStore(TForm1& form, objects::TDbObj& store);
    void BackupUserData(const UserDataBackupRequest& request) override;
    void ImportTransferFile(const std::filesystem::path& file, bool fromForeignStation) override;
    void AcknowledgeReplicatedRoute(int32_t routeId) override { unbuilt_.AcknowledgeReplicatedRoute(routeId); }

    MainWindowForUserData window;
    objects::UserDataStore data;
    objects::UserDataCopy copy;
    objects::ActiveRouteFiles routeFiles;
    objects::ObjectSentenceDecoder objectSentences{data};

private:
    NoUserDataExchange unbuilt_;
};

}  // namespace korvan::mainwindow
