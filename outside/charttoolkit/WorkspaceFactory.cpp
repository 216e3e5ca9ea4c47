/*
 * Opens SENC database folders, as workspaces or as root catalogues alone, and lists those under
 * the configured geodatabase root. Both ways of opening a workspace end in one step that refuses
 * links, reads the root catalogue and passes its content on to the new workspace, so a folder
 * counts as a database only when that catalogue can be read. Callers fill a configuration object
 * first, or give the folder text directly. The small parameter, configuration and list classes
 * hold values in memory, and the list class also carries the validation's problems.
 */
#include "outside/charttoolkit/WorkspaceFactory.h"

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "outside/charttoolkit/RootCatalogFile.h"
#include "outside/charttoolkit/ToolkitFolders.h"
#include "outside/charttoolkit/gdb/SencWorkspace.h"
#include "outside/charttoolkit/gdb/StoreGeometry.h"

namespace sdk::gdb {

namespace {

// A database folder as the factory opens it: never through a link.
std::optional<RootCatalogContent> OpenFolder(const std::filesystem::path& folder)
{
    // The link test looks at the folder itself, not at the folders above it.
    if (folder.empty() || IsLink(folder)) return std::nullopt;
    return ReadRootCatalog(folder);
}

// An enumeration of interface I over values of type T.
template <class I, class T>
class ListOf final : public ComponentImpl<I> {
public:
    explicit ListOf(std::vector<T> items) : items_(std::move(items)) {}
    SDKResult Next(T* out) override
    {
        if (!out) return SDK_E_POINTER;
        // At the end `out` is left untouched and further calls keep giving SDK_S_FALSE. There is
        // no way back to the start; a new list has to be made.
        if (next_ >= items_.size()) return SDK_S_FALSE;
        *out = items_[next_++];
        return SDK_OK;
    }

private:
    std::vector<T> items_;
    std::size_t next_ = 0;
};
using StringList = ListOf<IEnumSDKString, SDKString>;
using AnyList = ListOf<IEnumSDKAny, SDKAny>;

// Takes any key and any type of value, and a later value replaces an earlier one. Meaning is left
// to the reader: Validation, for one, converts the value it asks for and ignores the rest.
class Parameters final : public ComponentImpl<IQueryParameters> {
public:
    SDKResult SetParameter(int32_t key, const SDKAny& value) override
    {
        values_[key] = value;
        return SDK_OK;
    }
    SDKResult GetParameter(int32_t key, SDKAny* out) override
    {
        if (!out) return SDK_E_POINTER;
        const auto found = values_.find(key);
        // An unset key is an error rather than an empty value, so the caller can apply its own
        // default.
        if (found == values_.end()) return SDK_E_NOT_FOUND;
        *out = found->second;
        return SDK_OK;
    }

private:
    std::map<int32_t, SDKAny> values_;
};

// Unlike the query parameters, this checks on setting: only the two known keys, and only string
// values that hold a text. Opening can then use a stored value without testing its type.
class Configuration final : public ComponentImpl<IWorkspaceConfiguration> {
public:
    SDKResult SetParameter(int32_t key, const SDKAny& value) override
    {
        if (key != kConfigDatabaseFolder && key != kConfigManualUpdateFolder) return SDK_E_ARGUMENT;
        if (value.type != SDKAny::kString || !value.text) return SDK_E_ARGUMENT;
        values_[key] = *value.text;
        return SDK_OK;
    }
    // Not part of the interface; the factory reaches it through the concrete class.
    std::optional<SDKString> Value(int32_t key) const
    {
        const auto found = values_.find(key);
        return found == values_.end() ? std::nullopt : std::optional<SDKString>(found->second);
    }

private:
    std::map<int32_t, SDKString> values_;
};

// Holds its own copy of the content read at opening, so changes made to the folder afterwards do
// not show.
class RootCatalog final : public ComponentImpl<IRootCatalog> {
public:
    explicit RootCatalog(RootCatalogContent content) : content_(std::move(content)) {}
    SDKResult GetProperty(int32_t index, SDKAny* out) override { return RootCatalogProperty(content_, index, out); }

private:
    RootCatalogContent content_;
};

class Collection final : public ComponentImpl<IWorkspaceCollection> {};

class FactoryUtil final : public ComponentImpl<IWorkspaceFactoryUtil> {
public:
    SDKResult CreateQueryParameters(IQueryParameters** out) override { return HandOut<IQueryParameters>(new Parameters, out); }
    SDKResult CreateRectangleGeometry(int32_t south, int32_t west, int32_t north, int32_t east, geometry::IGeometry** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        // Only the latitudes are ordered. West 170 and east -170, in whatever unit the geometry
        // uses, is a valid rectangle across the 180-degree meridian and must not be refused or
        // swapped.
        if (south > north) return SDK_E_ARGUMENT;
        // The box goes in as west, south, east, north, not in the order of the arguments; all four
        // are of one type, so a mix-up would compile.
        return MakeRectangleGeometry({west, south, east, north}, out);
    }
    // The data producer codes are not kept by our toolkit.
    SDKResult OpenCatalog(int32_t kind, ICatalog** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        if (kind != kCatalogProducerCodes) return SDK_E_NOT_FOUND;
        return MakeProducerCodesCatalog(out);
    }
};

class Factory final : public ComponentImpl<IWorkspaceFactory> {
public:
    SDKResult CreateWorkspaceConfiguration(IWorkspaceConfiguration** out) override
    {
        return HandOut<IWorkspaceConfiguration>(new Configuration, out);
    }
    SDKResult OpenWorkspace(IWorkspaceConfiguration* configuration, IWorkspace** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        // The cast gives null both for a null configuration and for another implementation of the
        // interface, and either is an argument error.
        const auto* ours = dynamic_cast<Configuration*>(configuration);
        if (!ours) return SDK_E_ARGUMENT;
        const auto folder = ours->Value(kConfigDatabaseFolder);
        if (!folder) return SDK_E_ARGUMENT;
        return Open(FolderPath(*folder), out);
    }
    SDKResult OpenWorkspaceFromFolder(const SDKString& folder, int32_t mode, IWorkspace** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        // Refused before the folder is looked at, so another mode gives this code even for a
        // folder that does not exist.
        if (mode != 0) return SDK_E_NOT_IMPLEMENTED;
        return Open(FolderPath(folder), out);
    }
    SDKResult OpenRootCatalog(const SDKString& folder, IRootCatalog** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        auto content = OpenFolder(FolderPath(folder));
        if (!content) return SDK_E_NOT_FOUND;
        return HandOut<IRootCatalog>(new RootCatalog(std::move(*content)), out);
    }
    SDKResult EnumInstalledDatabases(IEnumSDKString** out, int32_t reserved) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        if (reserved != 0) return SDK_E_ARGUMENT;
        const auto root = GeodatabaseRoot();
        // No usable root is an error, whereas a root that is missing or cannot be listed gives an
        // empty list with SDK_OK, because the loop below ends on `ec`.
        if (!root) return SDK_E_NOT_INITIALISED;
        std::vector<std::filesystem::path> folders;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(*root, ec), end; !ec && it != end; it.increment(ec)) {
            const auto& path = it->path();
            // Half-built and replaced databases wait under hidden names.
            if (path.filename().string().starts_with(".") || IsLink(path) || !it->is_directory(ec)) continue;
            // A directory without a readable root catalogue is left out silently. The content is
            // dropped here and read again when the database is opened.
            if (ReadRootCatalog(path)) folders.push_back(path);
        }
        // Directory iteration has no defined order; all paths share the root, so this sorts by
        // folder name.
        std::sort(folders.begin(), folders.end());
        std::vector<SDKString> texts;
        for (const auto& folder : folders) texts.push_back(SDKStringCreateA(folder.string()));
        return HandOut<IEnumSDKString>(new StringList(std::move(texts)), out);
    }
    SDKResult GetWorkspaceCollection(IWorkspaceCollection** out) override { return HandOut<IWorkspaceCollection>(new Collection, out); }
    SDKResult QueryInterface(const InterfaceId& id, void** out) override
    {
        // The utility interface is answered by a new, separate object on each query, so the
        // pointer is not another view of this factory. A null `out` falls through to the base
        // class.
        if (out && id == MakeInterfaceId(IWorkspaceFactoryUtil::kInterfaceName))
            return HandOut<IWorkspaceFactoryUtil>(new FactoryUtil, reinterpret_cast<IWorkspaceFactoryUtil**>(out));
        return ComponentImpl<IWorkspaceFactory>::QueryInterface(id, out);
    }

private:
    // The factory passes itself along because a workspace has to name the factory that opened it.
    SDKResult Open(const std::filesystem::path& folder, IWorkspace** out)
    {
        auto content = OpenFolder(folder);
        if (!content) return SDK_E_NOT_FOUND;
        return MakeSencWorkspace(this, folder, std::move(*content), out);
    }
};

}  // namespace

SDKResult CreateSencWorkspaceFactory(ISDKComponent** out)
{
    if (!out) return SDK_E_POINTER;
    auto* factory = new Factory;
    // This reference belongs to the caller, who gives it up with Release.
    factory->AddRef();
    *out = factory;
    return SDK_OK;
}

// Defined here because the list class is local to this file; Validation calls it to hand out its
// findings.
SDKResult MakeProblemList(std::vector<SDKAny> problems, IEnumSDKAny** out)
{
    return HandOut<IEnumSDKAny>(new AnyList(std::move(problems)), out);
}

}  // namespace sdk::gdb
