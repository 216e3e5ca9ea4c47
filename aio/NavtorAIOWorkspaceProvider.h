#pragma once
// The overlay's AIO database: the SENC database in the folder "AIO" of the toolkit's
// geodatabase root, recognised by its root catalogue "root.cat", opened read-only through the
// toolkit's SENC workspace factory and kept for every reader of the overlay. One provider per
// process, owned by the portrayal manager.
//
// A kept workspace is handed out while its database stays the one that was opened: when chart
// loading has replaced the folder (another root catalogue file, as a re-attach after a load
// finds it), the next request opens the new database. While no root catalogue is there the
// answer is success with no workspace, and every request looks again.

#include <cstdint>
#include <string>

#include "aio/CritSection.h"
#include "outside/charttoolkit/Workspace.h"

namespace navtor {

class NavtorAIOWorkspaceProvider : public sdk::ISDKComponent {
public:
    NavtorAIOWorkspaceProvider();

    int32_t AddRef() override;
    int32_t Release() override;
    // Always SDK_E_NOT_IMPLEMENTED: the provider is used through its own class.
    sdk::SDKResult QueryInterface(const sdk::InterfaceId& id, void** out) override;

    // True when the database can be opened now, whatever the status; a workspace found stays kept.
    virtual sdk::SDKResult IsWorkspaceAvailable(bool& available);
    // The "AIO database status": while off, GetWorkspace hands out nothing (code 2).
    virtual sdk::SDKResult SetDatabaseStatus(const bool* enabled);
    virtual sdk::SDKResult GetDatabaseStatus(bool& enabled);
    // SDK_OK with the workspace or (no database) none; 2 while the status is off; SDK_E_CANNOT_PERFORM
    // when the toolkit has no workspace factory; SDK_E_INTERNAL when the database cannot be opened.
    virtual sdk::SDKResult GetWorkspace(sdk::SDKRefPtr<sdk::gdb::IWorkspace>& out);
    // As GetWorkspace, with the number of the opening that made the workspace handed out: each
    // database opened gets a number of its own, never given again in the process.
    virtual sdk::SDKResult GetWorkspaceAndOpening(sdk::SDKRefPtr<sdk::gdb::IWorkspace>& out, uint64_t& opening);
    // Forgets the kept workspace (readers that hold it keep it until they let it go).
    virtual sdk::SDKResult DropWorkspace();
    virtual sdk::SDKResult Reset();
    virtual ~NavtorAIOWorkspaceProvider();

    // A file as the disk has it: which one it is, how long, and when it was last written.
    struct FileIdentity {
        unsigned long long device = 0, inode = 0, size = 0;
        long long modified = 0;
        friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    };

protected:
    virtual sdk::SDKResult OpenWorkspace(const bool* honourStatus, sdk::SDKRefPtr<sdk::gdb::IWorkspace>& out);
    // The geodatabase root (read once, at the first call), a separator and the relative folder.
    virtual std::u16string GetDatabasePath(const std::u16string& relativeFolder);
    // A text of the toolkit's default configuration; empty when missing or not a text.
    virtual std::u16string GetConfigString(const char* key);

    // The database as opened: its root catalogue and its store with the store's write-ahead
    // log, so that a store written in place under the same root catalogue is opened anew.
    struct CatalogIdentity {
        FileIdentity catalogue, store, log;
        friend bool operator==(const CatalogIdentity&, const CatalogIdentity&) = default;
    };

private:
    bool databaseEnabled = true;
    sorna::util::CritSection lock_;
    int32_t refCount_ = 0;
    sdk::SDKRefPtr<sdk::gdb::IWorkspace> workspace_;
    CatalogIdentity opened_;  // the files of the kept workspace
    uint64_t opening_ = 0;    // the number of the kept workspace's opening
    bool rootRead_ = false;
    std::u16string geodatabaseRootPath;
};

using NavtorAIOWorkspaceProviderSP = sdk::SDKRefPtr<NavtorAIOWorkspaceProvider>;

}  // namespace navtor
