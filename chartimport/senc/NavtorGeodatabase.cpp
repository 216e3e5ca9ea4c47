/*
 * Reaches the toolkit's SENC databases through one shared workspace factory, which a process-wide
 * object creates on demand under a lock. Databases are found by name by walking the installed
 * folders and comparing the names in their root catalogues, or opened directly by folder.
 * Compilation times from catalogues and workspaces take the same path: property, 64-bit number,
 * toolkit time, date-time. Each function fetches the factory itself, so callers need no set-up
 * call, and toolkit failures come back as null, empty, false or 0.
 */
#include "chartimport/senc/NavtorGeodatabase.h"

#include "platform/win/Com.h"

namespace sorna {

using sdk::SDKRefPtr;
using namespace sdk::gdb;

namespace {

constexpr const char* kFactoryClass = "SencGdbWorkspaceFactoryCID";

// The compilation time property of a catalogue as a date-time.
template <class Catalog>
DateTime CompilationTimeOf(Catalog& catalog)
{
    sdk::SDKAny time;
    // The value is converted to a 64-bit integer in place before its number is read as a toolkit
    // time. An answer other than SDK_OK at either call gives 0, the date-time for not set.
    if (catalog.GetProperty(kPropertyCompiled, &time) != sdk::SDK_OK || sdk::SDKAnyChangeType(time, sdk::SDKAny::kInt64) != sdk::SDK_OK)
        return 0;
    return SDKTimeToDateTime(time.number);
}

// A text property of a workspace: the read's failure, SDK_E_EMPTY for no value, SDK_E_ARGUMENT
// for a value that is not text; SDK_OK with `text` set.
sdk::SDKResult ReadWorkspaceText(IWorkspace& workspace, int32_t property, std::string& text)
{
    sdk::SDKAny value;
    // Only failure codes leave here; another success code goes on to the type tests, which tell an
    // empty value from one of the wrong type.
    if (const sdk::SDKResult read = workspace.GetProperty(property, &value); sdk::SDKFailed(read)) return read;
    if (value.type == sdk::SDKAny::kEmpty) return sdk::SDK_E_EMPTY;
    if (value.type != sdk::SDKAny::kString || !ReadAnyText(value, text)) return sdk::SDK_E_ARGUMENT;
    return sdk::SDK_OK;
}

// An unreadable name is nullopt and not empty text, so that in FindInstalled it matches no
// searched name, not even an empty one.
std::optional<std::string> CatalogName(IRootCatalog& catalog)
{
    sdk::SDKAny value;
    std::string name;
    if (sdk::SDKFailed(catalog.GetProperty(kPropertyName, &value)) || !ReadAnyText(value, name)) return std::nullopt;
    return name;
}

// The root catalogue of the first installed database named `name`, and its folder.
SDKRefPtr<IRootCatalog> FindInstalled(const std::string& name, WideString& folder)
{
    const auto factory = GetWorkspaceFactory();
    if (!factory) return {};
    SDKRefPtr<sdk::IEnumSDKString> list;
    if (factory->EnumInstalledDatabases(list.put(), 0) != sdk::SDK_OK || !list) return {};
    for (WideString next; list->Next(&next) == sdk::SDK_OK;) {
        SDKRefPtr<IRootCatalog> catalog;
        // A database that cannot be opened is passed over, so one damaged folder does not hide
        // those listed after it.
        if (factory->OpenRootCatalog(next, catalog.put()) != sdk::SDK_OK || !catalog) continue;
        if (CatalogName(*catalog) == name) {
            // Written only on a match; without one the caller's folder keeps its value.
            folder = next;
            return catalog;
        }
    }
    return {};
}

// Needs no entry in the installed list, so it also serves a database that lies on a medium.
SDKRefPtr<IRootCatalog> OpenCatalog(const WideString& folder)
{
    const auto factory = GetWorkspaceFactory();
    SDKRefPtr<IRootCatalog> catalog;
    if (!factory || factory->OpenRootCatalog(folder, catalog.put()) != sdk::SDK_OK) return {};
    return catalog;
}

}  // namespace

NavtorGeodatabase& NavtorGeodatabase::Instance()
{
    static NavtorGeodatabase instance;
    return instance;
}

SDKRefPtr<IWorkspaceFactory> NavtorGeodatabase::Factory()
{
    // Covers the creation as well, so two threads asking at once share one factory. The reference
    // is returned by value and stays with the caller even if Release runs afterwards.
    std::lock_guard lock(mutex_);
    if (!factory_ && CreateToolkitComponent(kFactoryClass, factory_) == sdk::SDK_OK && factory_) {
        collection_.reset();
        factory_->GetWorkspaceCollection(collection_.put());
    }
    return factory_;
}

void NavtorGeodatabase::Release()
{
    std::lock_guard lock(mutex_);
    // The collection goes before the factory that supplied it. A later Factory call would create
    // both again.
    collection_.reset();
    factory_.reset();
}

SDKRefPtr<IWorkspaceFactory> GetWorkspaceFactory() { return NavtorGeodatabase::Instance().Factory(); }

std::optional<WideString> ManualUpdateFolderOf(const WideString& folder)
{
    static const WideString world = NarrowToWide("WorldUpdate"), geodatabase = NarrowToWide("geodatabase");
    // The searches are case-sensitive and look anywhere in the path. For example,
    // /charts/geodatabase/A gives /charts/manualupdate/A/, while a path with WorldUpdate in it
    // gives none even if it also contains geodatabase.
    if (folder.find(world) != WideString::npos) return std::nullopt;
    const auto at = folder.find(geodatabase);
    if (at == WideString::npos) return std::nullopt;
    WideString manual = folder;
    manual.replace(at, geodatabase.size(), NarrowToWide("manualupdate"));
    return manual + u'/';
}

bool OpenWorkspace(const WideString& folder, SDKRefPtr<IWorkspace>& out)
{
    const auto factory = GetWorkspaceFactory();
    SDKRefPtr<IWorkspaceConfiguration> configuration;
    if (!factory || factory->CreateWorkspaceConfiguration(configuration.put()) != sdk::SDK_OK || !configuration) return false;
    configuration->SetParameter(kConfigDatabaseFolder, sdk::SDKAnyInitString(folder));
    // The manual-update parameter is left unset for a folder that has no such counterpart; the
    // workspace is then opened with the database folder alone.
    if (const auto manual = ManualUpdateFolderOf(folder)) configuration->SetParameter(kConfigManualUpdateFolder, sdk::SDKAnyInitString(*manual));
    return factory->OpenWorkspace(configuration.get(), out.put()) == sdk::SDK_OK;
}

std::string GetWorkspaceName(const WideString& folder)
{
    const auto factory = GetWorkspaceFactory();
    SDKRefPtr<IWorkspace> workspace;
    // Opens the folder directly, without the configuration OpenWorkspace builds, so no
    // manual-update folder is passed for reading a name.
    if (!factory || factory->OpenWorkspaceFromFolder(folder, 0, workspace.put()) != sdk::SDK_OK || !workspace) return {};
    std::string name;
    return ReadWorkspaceText(*workspace, kPropertyName, name) == sdk::SDK_OK ? name : std::string();
}

std::string FindInstalledDatabasePath(const std::string& name)
{
    WideString folder;
    return FindInstalled(name, folder) ? WideToNarrow(folder) : std::string();
}

DateTime GetCompilationDateByName(const std::string& name)
{
    WideString folder;
    const auto catalog = FindInstalled(name, folder);
    return catalog ? CompilationTimeOf(*catalog) : 0;
}

DateTime GetCompilationDateAt(const WideString& folder)
{
    const auto catalog = OpenCatalog(folder);
    return catalog ? CompilationTimeOf(*catalog) : 0;
}

bool IsNavStickDatabase(const WideString& folder)
{
    const auto catalog = OpenCatalog(folder);
    sdk::SDKAny flag;
    if (!catalog || catalog->GetProperty(kPropertyNavStick, &flag) != sdk::SDK_OK) return false;
    // The property may come in another type, so it is converted to a boolean first; a missing or
    // unconvertible flag means false.
    return sdk::SDKAnyChangeType(flag, sdk::SDKAny::kBool) == sdk::SDK_OK && flag.number != 0;
}

DateTime WorkspaceCompilationDate(IWorkspace& workspace) { return CompilationTimeOf(workspace); }

DateTime SDKTimeToDateTime(sdk::SDKTime time)
{
    sdk::SDKTimeStruct record;
    if (sdk::SDKTimeToSDKTimeStruct(time, &record) != sdk::SDK_OK) return 0;
    // Two steps can refuse the time, the split into fields and the encoding, and both lead to 0.
    // As an example of the result, noon on 1 January 1900 is 2.5.
    const auto date = korvan::win::EncodeOleDate(
        {record.year, record.month, record.day, record.hour, record.minute, record.second, record.millisecond});
    return date.value_or(0);
}

}  // namespace sorna
