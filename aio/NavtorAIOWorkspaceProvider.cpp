/*
 * Opens the AIO database through the chart toolkit and keeps the opened workspace while the files
 * on disk stay the ones it was opened from. Requests for a workspace end in OpenWorkspace, which
 * compares the present identities of three files with those noted at the last opening, then hands
 * out the kept workspace or opens anew. The kept workspace and its identities are guarded by
 * lock_, which some methods take again while their caller already holds it, so it has to be
 * re-entrant.
 */
#include "aio/NavtorAIOWorkspaceProvider.h"

#include <atomic>

#include <sys/stat.h>

#include <cstdio>

#include "chartimport/senc/ToolkitCalls.h"
#include "outside/chartengine/store/Database.h"
#include "outside/charttoolkit/RootCatalogFile.h"
#include "outside/charttoolkit/ToolkitConfig.h"

namespace navtor {

using namespace sdk;

namespace {

NavtorAIOWorkspaceProvider::FileIdentity IdentityOf(const struct stat& status)
{
    // Device and inode tell a replaced file from the old one, size and time a rewritten one. The
    // time is in whole nanoseconds: 2 s and 5 ns give 2000000005.
    return {static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino),
            static_cast<unsigned long long>(status.st_size),
            static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec};
}

// A file that is not there, or (`emptyIsAbsent`) is empty, has the empty identity: the store's
// log that the first reader makes is no write of the store.
NavtorAIOWorkspaceProvider::FileIdentity IdentityOf(const std::string& path, bool emptyIsAbsent = false)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || (emptyIsAbsent && status.st_size == 0)) return {};
    return IdentityOf(status);
}

}  // namespace

NavtorAIOWorkspaceProvider::NavtorAIOWorkspaceProvider() = default;
NavtorAIOWorkspaceProvider::~NavtorAIOWorkspaceProvider() = default;

int32_t NavtorAIOWorkspaceProvider::AddRef()
{
    try {
        const sorna::util::AutoLockCritSection hold(lock_);
        return ++refCount_;
    } catch (...) {
        return 0;
    }
}

int32_t NavtorAIOWorkspaceProvider::Release()
{
    try {
        int32_t left = 0;
        {
            // The lock's scope ends before the delete, since lock_ is a member and must not be
            // held when it is destroyed; the count is returned from a local for the same reason.
            const sorna::util::AutoLockCritSection hold(lock_);
            left = --refCount_;
        }
        if (left == 0) delete this;
        return left;
    } catch (...) {
        return 0;
    }
}

SDKResult NavtorAIOWorkspaceProvider::QueryInterface(const InterfaceId&, void**) { return SDK_E_NOT_IMPLEMENTED; }

// Tries a real opening, whatever the enabled flag says, and a workspace opened this way stays kept
// for later calls. A failed opening is reported through the flag, with SDK_OK as the result.
SDKResult NavtorAIOWorkspaceProvider::IsWorkspaceAvailable(bool& available)
{
    try {
        available = false;
        const bool honour = false;
        SDKRefPtr<gdb::IWorkspace> workspace;
        // Both tests are needed: with no root catalogue file OpenWorkspace returns SDK_OK and an
        // empty workspace.
        available = OpenWorkspace(&honour, workspace) == SDK_OK && workspace;
        return SDK_OK;
    } catch (...) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOWorkspaceProvider::SetDatabaseStatus(const bool* enabled)
{
    try {
        if (!enabled) return SDK_E_POINTER;
        const sorna::util::AutoLockCritSection hold(lock_);
        // Only the flag changes; a kept workspace stays, and is handed out again after re-enabling
        // if its files are the same.
        databaseEnabled = *enabled;
        return SDK_OK;
    } catch (...) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOWorkspaceProvider::GetDatabaseStatus(bool& enabled)
{
    try {
        const sorna::util::AutoLockCritSection hold(lock_);
        enabled = databaseEnabled;
        return SDK_OK;
    } catch (...) {
        return SDK_E_INTERNAL;
    }
}

// SDK_OK alone does not promise a workspace, so callers have to test `out`; while the database is
// disabled the result is SDK_S_FALSE_RESULT and `out` is empty.
SDKResult NavtorAIOWorkspaceProvider::GetWorkspace(SDKRefPtr<gdb::IWorkspace>& out)
{
    try {
        const bool honour = true;
        return OpenWorkspace(&honour, out);
    } catch (...) {
        out.reset();
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOWorkspaceProvider::GetWorkspaceAndOpening(SDKRefPtr<gdb::IWorkspace>& out, uint64_t& opening)
{
    try {
        // Held over both steps, so that no other thread can reopen the database between them and
        // pair this workspace with another opening's number.
        const sorna::util::AutoLockCritSection hold(lock_);
        const SDKResult code = GetWorkspace(out);
        // 0 stands for no workspace; real openings count from 1.
        opening = out ? opening_ : 0;
        return code;
    } catch (...) {
        out.reset();
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOWorkspaceProvider::DropWorkspace()
{
    try {
        const sorna::util::AutoLockCritSection hold(lock_);
        // Lets go of the provider's own reference only. The next request opens anew and takes a
        // new number, even if the files are unchanged.
        workspace_.reset();
        opened_ = {};
        return SDK_OK;
    } catch (...) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOWorkspaceProvider::Reset()
{
    try {
        const sorna::util::AutoLockCritSection hold(lock_);
        return DropWorkspace();
    } catch (...) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOWorkspaceProvider::OpenWorkspace(const bool* honourStatus, SDKRefPtr<gdb::IWorkspace>& out)
{
    // Set ahead of each stage, so that an exception returns the code of the stage it interrupted.
    SDKResult code = SDK_E_INTERNAL;
    std::string error;  // the failing step, for a debugger's eyes only
    try {
        out.reset();
        if (honourStatus && *honourStatus) {
            bool enabled = false;
            if (SDKFailed(GetDatabaseStatus(enabled))) {
                error = "Failed to get current AIO database status";
                return SDK_E_INTERNAL;
            }
            if (!enabled) return SDK_S_FALSE_RESULT;
        }
        const sorna::util::AutoLockCritSection hold(lock_);

        // The root catalogue of the database folder tells whether a database is there, and
        // which one: a folder replaced by chart loading has a root catalogue file of its own.
        code = SDK_E_INTERNAL;
        const std::u16string folder = GetDatabasePath(u"AIO/");
        const std::string catalogPath = sorna::WideToNarrow(folder) + gdb::kRootCatalogFile;
        struct stat status {};
        std::FILE* file = std::fopen(catalogPath.c_str(), "r");
        if (!file || ::fstat(fileno(file), &status) != 0) {
            if (file) std::fclose(file);
            workspace_.reset();  // the database is gone (being replaced): nothing to hand out
            opened_ = {};
            return SDK_OK;
        }
        std::fclose(file);
        const std::string folderPath = sorna::WideToNarrow(folder);
        // Taken before the opening: a write that lands while the workspace is being opened makes
        // the next call's identity differ, and that call opens again.
        const CatalogIdentity identity{IdentityOf(status), IdentityOf(folderPath + ce::Database::kFileName),
                                       IdentityOf(folderPath + ce::Database::kFileName + "-wal", true)};
        if (workspace_ && identity == opened_) {
            out = workspace_;
            return SDK_OK;
        }
        // From here a failure leaves nothing kept, so the next call tries the opening again.
        workspace_.reset();

        code = SDK_E_CANNOT_PERFORM;
        SDKRefPtr<gdb::IWorkspaceFactory> factory;
        if (SDKFailed(sorna::CreateToolkitComponent("SencGdbWorkspaceFactoryCID", factory)) || !factory) {
            error = "Failed to create new Workspace Factory";
            return code;
        }
        code = SDK_E_INTERNAL;
        SDKRefPtr<gdb::IWorkspaceConfiguration> configuration;
        if (SDKFailed(factory->CreateWorkspaceConfiguration(configuration.put())) || !configuration) {
            error = "Failed to create new Workspace Configuration";
            return code;
        }
        const SDKAny root = SDKAnyInitString(folder);
        if (SDKFailed(configuration->SetParameter(gdb::kConfigDatabaseFolder, root))) {
            error = "Failed to set-up workspace config with root path";
            return code;
        }
        SDKRefPtr<gdb::IWorkspace> opened;
        if (SDKFailed(factory->OpenWorkspace(configuration.get(), opened.put())) || !opened) {
            error = "Failed to open AIO workspace";
            return code;
        }
        // Shared by all providers of the process, so a number is not repeated by another instance;
        // atomic because lock_ guards one instance only.
        static std::atomic<uint64_t> openings{0};
        workspace_ = opened;
        opened_ = identity;
        opening_ = ++openings;
        out = opened;
        return SDK_OK;
    } catch (...) {
        out.reset();
        return code;
    }
}

// The root is read from the configuration once, so a later change of the setting is not seen.
// Takes no lock itself; OpenWorkspace calls it under lock_. A root of "/data" with "AIO/" gives
// "/data/AIO/".
std::u16string NavtorAIOWorkspaceProvider::GetDatabasePath(const std::u16string& relativeFolder)
{
    if (!rootRead_) {
        geodatabaseRootPath = GetConfigString(kGeodatabaseRootKey);
        rootRead_ = true;
    }
    return geodatabaseRootPath + u"/" + relativeFolder;
}

// An unavailable configuration, a missing key and a value that is not text all give an empty
// string, which the caller cannot tell apart.
std::u16string NavtorAIOWorkspaceProvider::GetConfigString(const char* key)
{
    std::unique_ptr<ToolkitConfiguration> configuration;
    if (SDKGetConfig(std::nullopt, configuration) != kToolkitOk || !configuration) return {};
    SDKAny value;
    if (configuration->Value(key, value) != kToolkitOk || value.type != SDKAny::kString || !value.text) return {};
    return *value.text;
}

}  // namespace navtor
