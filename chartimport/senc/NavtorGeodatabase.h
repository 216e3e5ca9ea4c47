#pragma once
// The SENC databases of the chart toolkit's geodatabase folder, reached through the toolkit's
// one SENC workspace factory of the process: a database folder opened as a workspace, a
// database's name and compilation time from its root catalogue ("root.cat"), the folder of an
// installed database by name. Every operation answers its neutral value (false, empty text,
// date-time 0) when the toolkit fails at any step. Safe from several threads.

#include <mutex>
#include <optional>
#include <string>

#include "chartimport/senc/ToolkitCalls.h"
#include "outside/charttoolkit/SdkTime.h"
#include "outside/charttoolkit/Workspace.h"

namespace sorna {

// A date-time value: days since 30 December 1899 with the time of day as the fraction; 0 is
// "not set".
using DateTime = double;

class NavtorGeodatabase {
public:
    static NavtorGeodatabase& Instance();
    // The factory, made on first use; null when it cannot be made (tried again next time).
    sdk::SDKRefPtr<sdk::gdb::IWorkspaceFactory> Factory();
    // The module's end: the factory and its collection are let go.
    void Release();

private:
    NavtorGeodatabase() = default;
    std::mutex mutex_;
    sdk::SDKRefPtr<sdk::gdb::IWorkspaceFactory> factory_;
    sdk::SDKRefPtr<sdk::gdb::IWorkspaceCollection> collection_;  // held as long as the factory
};

sdk::SDKRefPtr<sdk::gdb::IWorkspaceFactory> GetWorkspaceFactory();
// Opens the folder as a SENC workspace, with its manual-update folder when it has one.
bool OpenWorkspace(const WideString& folder, sdk::SDKRefPtr<sdk::gdb::IWorkspace>& out);
// The manual-update folder of a database folder: its first "geodatabase" made "manualupdate",
// followed by "/"; none for a folder without "geodatabase" or with "WorldUpdate".
std::optional<WideString> ManualUpdateFolderOf(const WideString& folder);
std::string GetWorkspaceName(const WideString& folder);
std::string FindInstalledDatabasePath(const std::string& name);
DateTime GetCompilationDateByName(const std::string& name);
DateTime GetCompilationDateAt(const WideString& folder);
bool IsNavStickDatabase(const WideString& folder);
// The compilation time a workspace records; 0 when it records none.
DateTime WorkspaceCompilationDate(sdk::gdb::IWorkspace& workspace);
// A toolkit time as a date-time (no time-zone change); 0 when it forms no valid time.
DateTime SDKTimeToDateTime(sdk::SDKTime time);

}  // namespace sorna
