/*
 * Answers the chart loading window's questions about SENC media and databases by combining the
 * builder manager, which reads media and forgets databases, with the geodatabase functions, which
 * open folders and search the installed databases. Most operations first check that a builder
 * manager is held and return false without one. Folder texts are brought to one form on the way
 * in, with a closing separator for toolkit calls and without it for building paths. The published
 * pointer is set and its builder taken under one mutex, which lets worker jobs hold the builder
 * independently of the facade.
 */
#include "chartimport/senc/NavtorS63Manager.h"

#include <exception>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "outside/charttoolkit/ToolkitFolders.h"

namespace sorna {

NavtorS63Manager* TheNavtorS63Manager = nullptr;

namespace {

// Guards TheNavtorS63Manager between PublishNavtorS63Manager and TakeFacadeBuilder; code that
// reads the pointer directly does not take it.
std::mutex publishedMutex;

namespace fs = std::filesystem;

std::string WithSeparator(const std::string& folder)
{
    // Empty text stays empty, as adding a separator would turn it into the root folder.
    return folder.empty() || folder.back() == '/' || folder.back() == '\\' ? folder : folder + "/";
}

std::string WithoutSeparator(const std::string& folder) { return sdk::FolderPath(std::string_view(folder)).string(); }

// Marks whether a database of the name is installed, and when it was compiled.
void InstalledState(const std::string& name, bool& installed, DateTime& installedCompiled)
{
    installed = !FindInstalledDatabasePath(name).empty();
    // Searches the installed databases a second time by the same name; when none is found the date
    // is 0.
    installedCompiled = GetCompilationDateByName(name);
}

}  // namespace

void PublishNavtorS63Manager(NavtorS63Manager* facade)
{
    std::lock_guard lock(publishedMutex);
    TheNavtorS63Manager = facade;
}

ISENCBuilderManagerSP TakeFacadeBuilder()
{
    std::lock_guard lock(publishedMutex);
    // The reference is copied while the lock is held. Once a call that publishes null has
    // returned, no job can still be reading the old facade's member, and a job that took the
    // builder earlier keeps its own reference.
    return TheNavtorS63Manager ? TheNavtorS63Manager->m_spBuilder : ISENCBuilderManagerSP();
}

// m_bAvailable is initialised through m_spBuilder, so m_spBuilder must stay declared before it in
// the class.
NavtorS63Manager::NavtorS63Manager(const WideString& certificateFolder)
    : m_spBuilder(new SENCBuilderManager(certificateFolder)), m_bAvailable(m_spBuilder->IsAvailable())
{
}

NavtorS63Manager::~NavtorS63Manager() = default;

bool NavtorS63Manager::IsNavtorMedia(const std::string& folder)
{
    if (!m_spBuilder) return false;
    std::string navStick, encRoot, sencName, sencFolder;
    // Requires both a SENC name and a SENC folder, so a medium with only an exchange set gives
    // false here, although GetMediaInfo describes it.
    return m_spBuilder->ReadMediaInfo(WithSeparator(folder), navStick, encRoot, sencName, sencFolder) == sdk::SDK_OK &&
           !sencName.empty() && !sencFolder.empty();
}

bool NavtorS63Manager::GetMediaInfo(const std::string& folder, std::string& name, std::string& databaseFolder, std::string& areaPicture,
                                    std::string& readme, bool& isSencMedium, bool& installed, DateTime& mediumCompiled,
                                    DateTime& installedCompiled)
{
    if (!m_spBuilder) return false;
    // These three are reset before the medium is read, so they hold neutral values on a later
    // false too. The remaining outputs are set only as far as the medium is recognised.
    installed = false;
    mediumCompiled = installedCompiled = 0;
    std::string navStick, encRoot, sencName, sencFolder;
    if (sdk::SDKFailed(m_spBuilder->ReadMediaInfo(WithSeparator(folder), navStick, encRoot, sencName, sencFolder))) return false;
    // Built for either kind of medium without a test that the picture exists.
    areaPicture = WithoutSeparator(folder) + "/INFO/NAVTOR/OpArea.JPG";
    // A ready SENC database takes precedence: a medium that also names an exchange set is reported
    // as a SENC medium.
    if (!sencName.empty() && !sencFolder.empty()) {
        databaseFolder = WithoutSeparator(sencFolder);
        name = sencName;
        isSencMedium = true;
        InstalledState(name, installed, installedCompiled);
        mediumCompiled = GetCompilationDateAt(NarrowToWide(WithSeparator(sencFolder)));
        readme.clear();
        return true;
    }
    // For an exchange set the name is that of the NavStick and the database folder is the medium
    // itself. mediumCompiled stays 0, as no compilation time is read from such a medium.
    if (!navStick.empty() && !encRoot.empty()) {
        databaseFolder = WithoutSeparator(folder);
        name = navStick;
        isSencMedium = false;
        InstalledState(name, installed, installedCompiled);
        std::error_code ec;
        readme = fs::is_regular_file(databaseFolder + "/README.TXT", ec) ? databaseFolder + "/README.TXT" : std::string();
        return true;
    }
    return false;
}

bool NavtorS63Manager::IsSENCDatabase(const std::string& folder)
{
    if (!m_spBuilder) return false;
    std::error_code ec;
    sdk::SDKRefPtr<sdk::gdb::IWorkspace> workspace;
    // The catalogue file is looked for first, so a folder without root.cat is answered without
    // opening a workspace.
    return fs::is_regular_file(WithSeparator(folder) + "root.cat", ec) && OpenWorkspace(NarrowToWide(WithSeparator(folder)), workspace);
}

bool NavtorS63Manager::GetDatabaseInfo(const std::string& folder, std::string& name, std::string& readme, bool& installed,
                                       DateTime& compiled, DateTime& installedCompiled)
{
    if (!m_spBuilder) return false;
    sdk::SDKRefPtr<sdk::gdb::IWorkspace> workspace;
    if (!OpenWorkspace(NarrowToWide(WithSeparator(folder)), workspace) || !workspace) return false;
    sdk::SDKAny value;
    std::string read;
    // No output has been written up to here, so a false answer leaves all the caller's values as
    // they were.
    if (sdk::SDKFailed(workspace->GetProperty(sdk::gdb::kPropertyName, &value)) || !ReadAnyText(value, read)) return false;
    compiled = WorkspaceCompilationDate(*workspace);
    name = read;
    readme.clear();
    InstalledState(name, installed, installedCompiled);
    return true;
}

bool NavtorS63Manager::FindDatabaseName(const std::string& folder, std::string& name)
{
    if (!m_spBuilder) return false;
    std::string found;
    if (sdk::SDKFailed(m_spBuilder->GetDatabaseName(WithSeparator(folder), found)) || found.empty()) return false;
    name = found;
    return true;
}

bool NavtorS63Manager::ListDatabases(std::vector<std::string>& names)
{
    names.clear();
    const auto factory = GetWorkspaceFactory();
    if (!factory) return false;
    try {
        sdk::SDKRefPtr<sdk::IEnumSDKString> list;
        // A failed enumeration counts as no installed databases and gives true with an empty list;
        // false is kept for a missing factory or an exception, after which names may hold the
        // entries found so far.
        if (factory->EnumInstalledDatabases(list.put(), 0) != sdk::SDK_OK || !list) return true;
        for (sdk::SDKString next; list->Next(&next) == sdk::SDK_OK;) {
            const std::string name = GetWorkspaceName(next);
            // The prefix has four characters and the size must exceed five, so at least two must
            // follow it: S57-AB is listed as AB, S57-A is left out.
            if (name.size() > 5 && name.starts_with("S57-")) names.push_back(name.substr(4));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool NavtorS63Manager::DatabaseExists(const std::string& name)
{
    return m_spBuilder && !name.empty() && !FindInstalledDatabasePath(name).empty();
}

bool NavtorS63Manager::DeleteDatabase(const std::string& name)
{
    if (!m_spBuilder || name.empty()) return false;
    const std::string found = FindInstalledDatabasePath(name);
    if (found.empty()) return false;
    const fs::path folder = WithoutSeparator(found);
    std::error_code ec;
    if (sdk::IsLink(folder))
        fs::remove(folder, ec);
    else
        fs::remove_all(folder, ec);  // does not follow links inside the folder
    // The toolkit forgets the database only after its folder is gone. If the removal fails, the
    // toolkit's record is not touched, though remove_all may already have deleted some of the
    // files.
    if (ec) return false;
    return m_spBuilder->ForgetDatabase(name) == sdk::SDK_OK;
}

bool NavtorS63Manager::DeleteDatabaseAt(const std::string& folder)
{
    if (!m_spBuilder || folder.empty()) return false;
    // The folder serves only to read the database's name; DeleteDatabase then looks that name up
    // among the installed databases, and one that is not installed gives false.
    const std::string name = GetWorkspaceName(NarrowToWide(WithSeparator(folder)));
    return !name.empty() && DeleteDatabase(name);
}

}  // namespace sorna
