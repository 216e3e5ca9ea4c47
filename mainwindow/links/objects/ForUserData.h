#pragma once
// The user-data copy in the main program: the store operations' and the copy's main-window
// side, the LST route files' program side, and the station transfer's import of an uploaded
// transfer file into the object store; the route replication to the partner station (its
// countdowns, counted down by the ten-second tick, and the partner's acknowledgements); the
// copy's result codes, left for the ten-second tick to show.

#include <filesystem>
#include <memory>

#include "mainwindow/ftp/ReplicationCountdowns.h"
#include "mainwindow/ftp/UserDataForTransfer.h"
#include "objects/lst/ActiveRouteFiles.h"
#include "objects/userdata/ObjectSentences.h"
#include "objects/userdata/UserDataCopy.h"

namespace korvan::objects {
class TDbObj;
}
namespace korvan::navtools {
class TDlgCopy;
}

namespace korvan::mainwindow {

class TForm1;

// The box that closes the import of a route file (the object list's LST import, the route
// undo): the route it stored, by name, unless the file is the route snapshot; or that it
// stored none, with the reason when the file was refused whole.
void ShowRouteFileImport(const std::filesystem::path& file, int32_t routeId, const std::string& routeName,
                         const std::string& error);

class MainWindowForUserData final : public objects::ProgramForUserDataCopy {
public:
    explicit MainWindowForUserData(TForm1& form);
    ~MainWindowForUserData() override;
    uint32_t Now() const override;
    bool ReplicationActive() const override;
    bool ThirdUnit() const override;
    void SetReplicationCountdown(int ticks) override { countdowns.ReplicationCountdown.Start(ticks); }
    // The replace question (TDlgCopy), shown modally with the pair of records.
    objects::ReplaceAnswer AskReplace(const objects::IdRecord& stored, const objects::IdRecord& incoming) override;
    std::filesystem::path ProgramFolder() const override;
    bool ConfirmOverwrite(const std::filesystem::path& archive) override;
    void SendToPartner(std::string_view sentence) override;
    // Left for the ten-second tick, which shows its box (a later code replaces one not yet shown).
    void SetCopyResultCode(objects::CopyResultCode code) override;
    void ShowCopyMessage(std::string_view text, std::string_view caption, objects::CopyMessageKind kind) override;
    bool PartnerStationSet() const override;
    bool OpenTransferFtpToPartner() override;
    void TakeImportedRoute(int32_t routeId) override;

    // The one pair of replication countdowns of the program.
    ReplicationCountdowns countdowns;

private:
    TForm1& form_;
    std::unique_ptr<navtools::TDlgCopy> replaceQuestion_;  // made with the copy, hidden
};

// The LST route files' side. A written copy of the route in hand asks for the FTP link to the
// partner station: while routes are replicated that route goes there, freshly exported (never
// a transfer file an earlier run left behind).
class MainWindowForRouteFiles final : public objects::ProgramForRouteFiles {
public:
    MainWindowForRouteFiles(TForm1& form, objects::UserDataCopy& copy) : form_(form), copy_(copy) {}
    std::filesystem::path ProgramFolder() const override;
    routefiles::LstDefaults LastRouteDefaults() const override;
    // The active route's waypoints follow their stored order (not loaded Retour).
    void OpenTransferFtp() override;
    // The route bar's Undo offers the snapshot from now on.
    void SetRouteSnapshotPresent() override;

private:
    TForm1& form_;
    objects::UserDataCopy& copy_;
};

// The user-data copy over the program's object store, the transfer file's import and the
// route replication.
class UserDataOfStore final : public UserDataForStationTransfer {
public:
    UserDataOfStore(TForm1& form, objects::TDbObj& store);
    void BackupUserData(const UserDataBackupRequest& request) override;
    void ImportTransferFile(const std::filesystem::path& file, bool fromForeignStation) override;
    void AcknowledgeReplicatedRoute(int32_t routeId) override;
    bool WriteActiveRouteCopy() override;
    // The replication's steps of the ten-second tick. The replication countdown counts only
    // while no upload runs; at its end the marked routes go to the partner station. At the end
    // of the route export countdown the route in hand is written as its LST copy (not on a third
    // unit) and goes to the partner station.
    void CountDownReplication(bool uploadRunning);

    MainWindowForUserData window;
    objects::UserDataStore data;
    objects::UserDataCopy copy;
    MainWindowForRouteFiles routeFilesSide;
    objects::ActiveRouteFiles routeFiles;
    objects::ObjectSentenceDecoder objectSentences{data};

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
