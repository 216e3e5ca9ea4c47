/*
 * Administers the chart databases installed for the engine and brings in new ones from a medium
 * folder. An install copies the medium into a staging folder and then renames the copy into the
 * databases folder; when a database of that name is already there, the copy stays staged and its
 * path goes back to the caller, who passes it to ReplaceDatabase to finish. Calls that work on
 * files directly run inside guardedCall, which turns exceptions into result codes, while
 * index-based calls rely on EngineInstall. Progress reaches the sinks registered with Advise.
 */
#include "outside/chartengine/cdadmin/CDAdmin.h"

#include <chrono>
#include <mutex>
#include <utility>
#include <vector>

#include "outside/chartengine/cdadmin/DatabaseCopy.h"
#include "outside/chartengine/cdadmin/DatabaseStatus.h"
#include "outside/chartengine/cdadmin/MediumFiles.h"
#include "outside/chartengine/cdadmin/MediumSignature.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Trace.h"

namespace ce {

namespace fs = std::filesystem;
using namespace korvan::win;

namespace {

// Staged copies wait here, outside the databases folder, so that the engine never lists them.
fs::path stagingFolder() { return EngineInstall::engineFolder() / "Staging"; }

// Runs body and maps what it throws: a file system error becomes the caller's onFailure code, any
// other standard exception kCdAdminSystemError. The filesystem_error handler must stay first,
// because that type derives from std::exception and would otherwise be caught by the general one.
template <class Body>
HRESULT guardedCall(const char* where, HRESULT onFailure, Body&& body)
{
    try {
        return body();
    } catch (const fs::filesystem_error& e) {
        LogError(where, e.what());
        return onFailure;
    } catch (const std::exception& e) {
        LogError(where, e.what());
        return kCdAdminSystemError;
    }
}

// The medium folder of a wide path: E_INVALIDARG when empty, kCdAdminPathError when it is not
// a folder.
HRESULT mediumFolder(const std::wstring& mediumPath, fs::path& out)
{
    if (mediumPath.empty()) return E_INVALIDARG;
    out = fs::path(mediumPath);
    std::error_code ec;
    // The error_code overload makes an unreachable path count as not a folder instead of throwing.
    return fs::is_directory(out, ec) ? S_OK : kCdAdminPathError;
}

class CdAdmin final : public ICDAdmin {
public:
    HRESULT GetDatabaseCount(int32_t& count) override { return install_.count(count); }
    HRESULT GetDatabaseName(int32_t index, std::string& name) override { return install_.nameAt(index, name); }

    HRESULT GetDatabaseEdition(int32_t index, int32_t& edition) override
    {
        fs::path folder;
        const HRESULT hr = install_.folderAt(index, folder);
        if (FAILED(hr)) return hr;
        const auto descriptor = ReadMediumDescriptor(folder / kMediumDescriptorFile);
        // A database without a readable descriptor reports edition 0 and still succeeds.
        edition = descriptor ? descriptor->edition : 0;
        return S_OK;
    }

    HRESULT GetCurrentDatabase(int32_t& index) override
    {
        const HRESULT hr = install_.defaultIndex(index);
        // Every result other than S_OK, success codes included, is reported as no current
        // database.
        return hr == S_OK ? S_OK : kCdAdminNotInstalled;
    }

    HRESULT SelectCurrentDatabase(int32_t index) override
    {
        std::string name;
        // The default is set by name, so the index is resolved first; an index without a name is
        // the caller's error, not a registry one.
        if (install_.nameAt(index, name) != S_OK) return E_INVALIDARG;
        return install_.setDefault(name) == S_OK ? S_OK : kCdAdminRegistryError;
    }

    HRESULT GetMediumDatabase(const std::wstring& mediumPath, std::string& name, int32_t& edition,
                              int32_t& volumes) override
    {
        // Outputs are cleared before any check, so a failed call leaves an empty name and zeros.
        // On success volumes is 1, as the medium is a single folder.
        name.clear();
        edition = 0;
        volumes = 0;
        return guardedCall("CDAdmin::GetMediumDatabase", kCdAdminMediumError, [&] {
            fs::path medium;
            if (const HRESULT hr = mediumFolder(mediumPath, medium); hr != S_OK) return hr;
            const auto contents = ReadMediumContents(medium);
            if (!contents) return kCdAdminMediumError;
            name = contents->descriptor.name;
            edition = contents->descriptor.edition;
            volumes = 1;
            return S_OK;
        });
    }

    // Returns S_OK in two cases that the caller tells apart by the folder in staged: under the
    // databases folder the install is complete, under the staging folder it still needs
    // ReplaceDatabase. On failure staged is empty. The second argument is ignored.
    HRESULT InstallFromMedium(const std::wstring& mediumPath, int32_t, std::string& staged) override
    {
        staged.clear();
        return guardedCall("CDAdmin::InstallFromMedium", kCdAdminFileSystemError, [&] {
            fs::path medium;
            if (const HRESULT hr = mediumFolder(mediumPath, medium); hr != S_OK)
                return hr == E_INVALIDARG ? kCdAdminPathError : hr;
            if (!EngineInstall::isRegistered()) return kCdAdminRegistryError;
            const auto contents = ReadMediumContents(medium);
            if (!contents) return kCdAdminDatabaseFileError;
            const fs::path databases = EngineInstall::databasesFolder();
            // The folder must exist before fs::space is asked about it, since that call throws for
            // a missing path.
            fs::create_directories(databases);
            if (fs::space(databases).available < contents->bytes) return kCdAdminDiskFull;

            const std::string& name = contents->descriptor.name;
            const fs::path copy = stagingFolder() / name;
            // Clears what an earlier attempt left under this name, including a finished copy still
            // waiting for ReplaceDatabase.
            fs::remove_all(copy);
            try {
                CopyMediumDatabase(*contents, copy, [this](int32_t percent) { raiseProgress(percent); });
            } catch (...) {
                std::error_code ec;
                // Removes the partial copy without throwing, so that the original exception is the
                // one guardedCall sees and maps.
                fs::remove_all(copy, ec);
                throw;
            }
            const fs::path installed = databases / name;
            std::error_code ec;
            if (fs::exists(installed, ec)) {
                staged = copy.string();
                return S_OK;
            }
            // A rename moves the complete folder in one step, so the databases folder does not
            // show a half-copied database. It needs both folders on the same volume.
            fs::rename(copy, installed);
            staged = installed.string();
            return S_OK;
        });
    }

    // Swaps a staged copy in for the installed database of the same name. The old one is moved
    // aside rather than deleted, so it can be put back if the second rename fails.
    HRESULT ReplaceDatabase(const std::string& staged, int32_t) override
    {
        return guardedCall("CDAdmin::ReplaceDatabase", kCdAdminFileSystemError, [&] {
            const fs::path copy(staged);
            const std::string name = copy.filename().string();
            // Only a direct child of the staging folder is accepted. The paths are compared as
            // written, so staged should be passed just as InstallFromMedium returned it.
            if (copy.parent_path() != stagingFolder() || !EngineInstall::isValidDatabaseName(name) || !fs::is_directory(copy))
                return E_INVALIDARG;
            const fs::path installed = EngineInstall::databasesFolder() / name;
            if (!fs::exists(installed)) return kCdAdminNotInstalled;
            // For a database named ABC the old folder waits as ABC.replaced in staging, and a
            // leftover from an earlier swap is deleted first so the rename has a free target.
            const fs::path old = stagingFolder() / (name + ".replaced");
            fs::remove_all(old);
            fs::rename(installed, old);
            try {
                fs::rename(copy, installed);
            } catch (...) {
                std::error_code ec;
                // Puts the old database back; the error_code form keeps a second failure from
                // hiding the first.
                fs::rename(old, installed, ec);
                throw;
            }
            fs::remove_all(old);
            return S_OK;
        });
    }

    HRESULT RemoveDatabase(int32_t index) override
    {
        std::string name;
        // The name serves only to check the index, so that a bad one gives E_INVALIDARG before
        // anything is removed.
        if (install_.nameAt(index, name) != S_OK) return E_INVALIDARG;
        const HRESULT hr = install_.removeAt(index);
        return hr == S_OK ? S_OK : hr == E_FAIL ? kCdAdminFileSystemError : hr;
    }

    HRESULT CheckMediumSignature(const std::wstring& mediumPath, bool& valid) override
    {
        valid = false;
        return guardedCall("CDAdmin::CheckMediumSignature", kCdAdminSystemError, [&] {
            fs::path medium;
            // An empty path and one that is not a folder both end as E_INVALIDARG here.
            if (mediumFolder(mediumPath, medium) != S_OK) return E_INVALIDARG;
            return CheckMediumSignatures(medium, SignatureKeyPath(), valid);
        });
    }

    // Stores the bare pointer without taking ownership, so the sink must outlive its registration.
    // Cookies count up from 1 and are not reused after Unadvise; a sink registered twice gets two
    // cookies and each event twice.
    HRESULT Advise(ICDAdminEvents* sink, uint32_t& cookie) override
    {
        if (sink == nullptr) return E_POINTER;
        std::lock_guard lock(sinksLock_);
        cookie = ++lastCookie_;
        sinks_.emplace_back(cookie, sink);
        return S_OK;
    }

    HRESULT ExportDatabaseStatus(const std::wstring& path) override
    {
        if (path.empty()) return E_INVALIDARG;
        return guardedCall("CDAdmin::ExportDatabaseStatus", kCdAdminPathError, [&] {
            const fs::path file(path);
            std::error_code ec;
            // A bare file name has an empty parent path and fails this test, so the path must
            // include its folder.
            if (!fs::is_directory(file.parent_path(), ec)) return kCdAdminPathError;
            int32_t count = 0;
            if (FAILED(install_.count(count))) return kCdAdminRegistryError;
            std::vector<InstalledDatabaseStatus> databases;
            for (int32_t i = 0; i < count; ++i) {
                std::string name;
                fs::path folder;
                int32_t edition = 0;
                // An entry whose name or folder can't be resolved is left out, and the export
                // continues with the rest.
                if (install_.nameAt(i, name) != S_OK || install_.folderAt(i, folder) != S_OK) continue;
                // The result is ignored on purpose: if the call fails, edition keeps its 0.
                GetDatabaseEdition(i, edition);
                databases.push_back(ReadDatabaseStatus(name, edition, folder));
            }
            const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::system_clock::now().time_since_epoch()).count();
            const korvan::win::WriteResult written = korvan::win::AtomicWriteFile(file, DatabaseStatusText(databases, now));
            if (!written) {
                LogError("CDAdmin::ExportDatabaseStatus", written.error);
                return kCdAdminPathError;
            }
            return S_OK;
        });
    }

    HRESULT Unadvise(uint32_t cookie) override
    {
        std::lock_guard lock(sinksLock_);
        for (auto it = sinks_.begin(); it != sinks_.end(); ++it)
            if (it->first == cookie) {
                // Erasing invalidates the iterator, so the loop must be left at once.
                sinks_.erase(it);
                return S_OK;
            }
        return E_INVALIDARG;
    }

private:
    // Copies the sink list under the lock and calls the sinks after releasing it. A sink may
    // therefore call Advise or Unadvise from its handler, which would deadlock on this
    // non-recursive mutex otherwise. A sink removed during a round can still receive that round's
    // event.
    void raiseProgress(int32_t percent)
    {
        std::vector<ICDAdminEvents*> sinks;
        {
            std::lock_guard lock(sinksLock_);
            for (const auto& [cookie, sink] : sinks_) sinks.push_back(sink);
        }
        const Variant argument(percent);
        for (ICDAdminEvents* sink : sinks) sink->Invoke(int32_t(CdAdminEvent::Progress), std::span(&argument, 1));
    }

    EngineInstall install_;
    // Guards sinks_ and lastCookie_; install_ is used without it.
    std::mutex sinksLock_;
    std::vector<std::pair<uint32_t, ICDAdminEvents*>> sinks_;
    uint32_t lastCookie_ = 0;
};

}  // namespace

// The key comes from the engine's own folder, not from the medium being checked.
fs::path SignatureKeyPath() { return EngineInstall::engineFolder() / kSignatureKeyFile; }

// Leaves out empty when the engine is not registered. Each successful call makes a separate object
// with its own sinks, so progress goes only to sinks advised on the object doing the install.
HRESULT CreateCDAdmin(std::shared_ptr<ICDAdmin>& out)
{
    out.reset();
    if (!EngineInstall::isRegistered()) return REGDB_E_CLASSNOTREG;
    out = std::make_shared<CdAdmin>();
    return S_OK;
}

}  // namespace ce
