/*
 * Hands out the symbol sets, symbolizer, chart colours and workspace provider that notices are
 * drawn with, through one shared object counted by references. GetSymbolizer makes its symbolizer
 * from the catalogue of GetSymbolSetCatalog, which in turn builds one through
 * CreateSymbolSetCatalog when there is none or the chart's presentation library has changed. The
 * catalogue, the symbolizer, the set names and the change counters are guarded by lock_, which
 * these methods enter again from one another, so it must be a lock that its own thread can
 * re-enter. GetPortrayalState brings all of it up to date and then reports the counters, from
 * which the renderer tells whether an earlier drawing still holds.
 */
#include "aio/NavtorAIOManager.h"

#include <atomic>

#include "aio/AioNeeds.h"
#include "chartsupport/ChartDatabaseNames.h"
#include "chartimport/senc/ToolkitCalls.h"
#include "outside/charttoolkit/SdkResources.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "outside/charttoolkit/builder/SencBuilder.h"
#include "viewinggroups/ComponentVersions.h"

namespace navtor {

using namespace sdk;
using sdk::vis::sdl::ISymbolizer;
using sdk::vis::sdl::ISymbolSetCatalog;

namespace {

// The one instance; no reference of its own (cleared by the last Release).
std::atomic<NavtorAIOManager*> instance{nullptr};

// A text value of the toolkit configuration; none when missing or no text.
std::optional<std::u16string> ConfigText(const ToolkitConfiguration& configuration, const std::string& key)
{
    SDKAny value;
    if (configuration.Value(key, value) != kToolkitOk || value.type != SDKAny::kString || !value.text) return std::nullopt;
    return *value.text;
}

// A file opened as a toolkit resource: its stream and its folder ("" when any step fails).
struct OpenedFile {
    SDKRefPtr<base::ISDKResource> resource;
    SDKRefPtr<base::ISDKStream> stream;
    SDKString folder;
};
// The steps run left to right and stop at the first that fails, so after false the struct may be
// half filled and must not be used. A file without a folder counts as a failure, because
// CreateSymbolSetCatalog looks up the next file and registers the symbol set by that folder.
bool OpenFile(std::u16string_view path, OpenedFile& file)
{
    SDKRefPtr<base::ISDKResourceInfo> info;
    return !SDKFailed(base::SDKGetResource(u"file-system", u"entity", path, 0, 0, file.resource.put())) && file.resource &&
           !SDKFailed(file.resource->OpenStream(base::kStreamRead, 0, file.stream.put())) && file.stream &&
           !SDKFailed(file.resource->GetResourceInfo(info.put())) && info && !SDKFailed(info->GetFolder(&file.folder)) &&
           !file.folder.empty();
}

// Asked anew at each use and not kept; callers test it for null and do without chart values then.
const ChartForAio* Chart() { return ConnectedNeeds().chart; }

// Swaps the red and blue bytes and sets full alpha: the chart's value has red in the lowest byte,
// the toolkit's has blue there. For example 0x00332211 gives r = 0x11, g = 0x22, b = 0x33 and so
// 0xFF112233. Whatever stands in the top byte of the input is dropped.
uint32_t OpaqueArgb(uint32_t rgb)
{
    const uint32_t r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

}  // namespace

// The result is empty when the toolkit version is not positive or when creation throws, so a
// caller has to test it before use.
void NavtorAIOManager::GetInstance(NavtorAIOManagerSP& out)
{
    try {
        out.reset();
        if (korvan::viewinggroups::AioSdkVersion <= 0) return;
        NavtorAIOManager* current = instance.load();
        if (!current) {
            current = new NavtorAIOManager;
            instance.store(current);
        }
        out = NavtorAIOManagerSP(current);
    } catch (...) {
        out.reset();
    }
}

NavtorAIOManager::NavtorAIOManager()
{
    workspaceProvider = NavtorAIOWorkspaceProviderSP(new NavtorAIOWorkspaceProvider);
    symbolizations_ = {{SDL_S52, {"s52"}}, {SDL_AIO, {"aio"}}};
    // The keys are the scheme numbers for which CreateSymbolSetCatalog asks the chart's colours.
    // Schemes 1 and 2 have no row: GetSymbolizer shows them with DUSK, which is filled from scheme
    // 3.
    paletteNames = {{0, "DAY"}, {3, "DUSK"}, {4, "NIGHT"}};
    // Chart colour index to the token it is stored under in the palettes. GetPortrayalState walks
    // the same table, so a row added here is both written to the catalogue and watched for
    // changes.
    colourTokens = {{2, "CHBLK"}, {3, "CHGRD"}, {4, "CHGRF"}, {5, "CHRED"}, {6, "CHGRN"}, {8, "CHMGD"}, {28, "DEPDW"}, {37, "RESBL"}};
    catalogBuiltForS52 = true;
    OnConstructed();
}

NavtorAIOManager::~NavtorAIOManager()
{
    installedAvcsDatabases.clear();
    // The symbolizer goes before the catalogue that created it.
    symbolizer_.reset();
    symbolSetCatalog.reset();
}

int32_t NavtorAIOManager::AddRef()
{
    try {
        // fetch_add gives the count before the step, hence the + 1 for the new one.
        return std::atomic_ref(refCount_).fetch_add(1) + 1;
    } catch (...) {
        return 0;
    }
}

int32_t NavtorAIOManager::Release()
{
    try {
        const int32_t left = std::atomic_ref(refCount_).fetch_sub(1) - 1;
        if (left == 0) {
            NavtorAIOManager* self = this;
            // Cleared before the delete, so that the pointer does not outlive the object, and only
            // if it still names this object: another instance stored meanwhile stays.
            instance.compare_exchange_strong(self, nullptr);
            delete this;
        }
        // A local copy of the count; no member may be read here, as the object may be gone.
        return left;
    } catch (...) {
        return 0;
    }
}

// The out pointer is not written, so the returned code is all a caller may go by.
SDKResult NavtorAIOManager::QueryInterface(const InterfaceId&, void**) { return SDK_E_NOT_IMPLEMENTED; }

SDKResult NavtorAIOManager::GetWorkspaceProvider(NavtorAIOWorkspaceProviderSP& out)
{
    try {
        out = workspaceProvider;
        return SDK_OK;
    } catch (...) {
        out.reset();
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOManager::GetSymbolSetCatalog(SDKRefPtr<ISymbolSetCatalog>& out)
{
    try {
        out.reset();
        const sorna::util::AutoLockCritSection hold(lock_);
        if (symbolSetCatalog) {
            if (const ChartForAio* chart = Chart()) {
                // Compares the library now shown with the one the catalogue was built for: built
                // for S52 and still "S52" gives true against true and keeps it, another name gives
                // false against true and drops it. The symbolizer is dropped too, since it belongs
                // to the old catalogue. A library that the chart cannot tell changes nothing.
                if (const auto library = chart->MainViewPresentationLibrary(); library && (*library == "S52") != catalogBuiltForS52) {
                    symbolSetCatalog.reset();
                    symbolizer_.reset();
                }
            }
        }
        // The member itself is the out argument; it is set only at the end of a successful build,
        // so after a failure it is still empty and the next call tries again.
        if (!symbolSetCatalog && (SDKFailed(CreateSymbolSetCatalog(symbolSetCatalog)) || !symbolSetCatalog))
            return SDK_E_INTERNAL;  // "Failed to create an instance of symbol set catalog"
        out = symbolSetCatalog;
        return SDK_OK;
    } catch (...) {
        out.reset();
        return SDK_E_INTERNAL;
    }
}

// An existing symbolizer is returned without looking at the presentation library. Only
// GetSymbolSetCatalog does that, so a caller that must follow a change of library asks for the
// catalogue first, as GetPortrayalState does.
SDKResult NavtorAIOManager::GetSymbolizer(SDKRefPtr<ISymbolizer>& out)
{
    try {
        out.reset();
        const sorna::util::AutoLockCritSection hold(lock_);
        if (!symbolizer_) {
            SDKRefPtr<ISymbolSetCatalog> catalog;
            if (SDKFailed(GetSymbolSetCatalog(catalog)) || !catalog) return SDK_E_INTERNAL;
            if (SDKFailed(catalog->CreateSymbolizer(symbolizer_.put())) || !symbolizer_) {
                symbolizer_.reset();
                return SDK_E_INTERNAL;  // "Failed to create new SDL symbolizer instance"
            }
            // A new symbolizer has no known palette: with this empty, the palette set below counts
            // as a change even if its name is the same as before.
            palette_.reset();
        }
        if (const ChartForAio* chart = Chart()) {
            if (const auto scheme = chart->ColourScheme()) {
                // Schemes 1 to 3 give DUSK, 4 gives NIGHT, and 0 or any other number gives DAY.
                // Without a chart or a scheme the symbolizer keeps the palette it has.
                const char16_t* palette = u"DAY";
                if (*scheme >= 1 && *scheme <= 3) palette = u"DUSK";
                if (*scheme == 4) palette = u"NIGHT";
                if (SDKFailed(symbolizer_->SetCurrentPalette(palette)))
                    return SDK_E_INTERNAL;  // "Failed to set current palette for SDL symbolizer"
                // Counted only after the palette was set, and only when it differs, so repeated
                // calls under one scheme leave the counter alone.
                if (palette_ != palette) {
                    palette_ = palette;
                    ++portrayalChanges_;
                }
            }
        }
        out = symbolizer_;
        return SDK_OK;
    } catch (...) {
        out.reset();
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOManager::GetPortrayalState(PortrayalState& out)
{
    try {
        out = PortrayalState{};
        const sorna::util::AutoLockCritSection hold(lock_);
        // The symbol sets of the chart's presentation library as it stands, built anew for another.
        SDKRefPtr<ISymbolSetCatalog> catalog;
        // Must come before the symbolizer: this call drops both when the library has changed, and
        // the next one then makes a symbolizer from the new catalogue.
        if (SDKFailed(GetSymbolSetCatalog(catalog)) || !catalog) return SDK_E_INTERNAL;
        SDKRefPtr<ISymbolizer> symbolizer;
        if (SDKFailed(GetSymbolizer(symbolizer)) || !symbolizer) return SDK_E_INTERNAL;
        // The colour itself is not used; the call is made because GetChartColour compares it with
        // the one last handed out and raises portrayalChanges_ on a difference.
        for (const auto& [index, token] : colourTokens) {
            ColorF colour;
            if (SDKFailed(GetChartColour(index, colour))) return SDK_E_INTERNAL;
        }
        // Read after the calls above, each of which can raise these counters; read earlier, they
        // would describe the state before the update.
        out.catalogue = catalogueBuild_;
        out.changes = portrayalChanges_;
        if (const ChartForAio* chart = Chart()) {
            out.scheme = chart->ColourScheme();
            for (const auto& [index, token] : colourTokens) out.colours.push_back(chart->MainViewColor(index, -1));
        }
        return SDK_OK;
    } catch (...) {
        return SDK_E_INTERNAL;
    }
}

// Names exist once a catalogue has been built; until then the answer is SDK_E_NOT_FOUND.
SDKResult NavtorAIOManager::GetSymbolSetName(const SDLSymbolizations& symbolization, std::u16string& name)
{
    try {
        name.clear();
        const sorna::util::AutoLockCritSection hold(lock_);
        const auto found = symbolSetNames.find(symbolization);
        if (found == symbolSetNames.end()) return SDK_E_NOT_FOUND;
        name = found->second;
        return SDK_OK;
    } catch (...) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOManager::GetChartColour(const int32_t& index, ColorF& colour)
{
    try {
        colour = ColorF{0, 0, 0, 1};
        const ChartForAio* chart = Chart();
        const auto rgb = chart ? chart->MainViewColor(index, -1) : std::nullopt;
        const uint32_t argb = rgb ? OpaqueArgb(*rgb) : 0xFF000000u;
        {
            const sorna::util::AutoLockCritSection hold(lock_);
            // The first request for an index only records its colour; a later request with another
            // value replaces it and counts as one change. A colour the chart does not give is
            // recorded as opaque black.
            const auto [given, first] = coloursHandedOut_.try_emplace(index, argb);
            if (!first && given->second != argb) {
                given->second = argb;
                ++portrayalChanges_;
            }
        }
        // Still a success, with the opaque black set at the start, so a caller cannot tell a
        // missing colour from a black one.
        if (!rgb) return SDK_OK;
        // Each byte is scaled to 0..1: 0xFF112233 gives red 17/255, green 34/255 and blue 51/255.
        // Alpha is fixed at 1.
        colour = ColorF{((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f, 1.0f};
        return SDK_OK;
    } catch (...) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOManager::UpdateInstalledAvcsDatabase(const std::string& database, const std::string& sourcePath)
{
    try {
        SDKRefPtr<gdb::senc::ISENCBuilder> builder;
        if (SDKFailed(sorna::CreateToolkitComponent("SENCBuilderCID", builder)) || !builder)
            return SDK_E_EMPTY;  // "Failed to create an instance of SENC Builder"
        bool found = false;
        // Starts with bit 0 set, so a check that succeeds without writing the flags ends at the
        // test below and leaves the list as it is.
        uint64_t flags = 1;
        const SDKAny source = SDKAnyInitString(sorna::NarrowToWide(sourcePath));
        if (SDKFailed(builder->CheckEncSource(source, &found, &flags)) || !found)
            return SDK_E_EMPTY;  // "Failed to find source ENC database"
        if (flags & 1) return SDK_OK;
        // Starts as zeros: if the code is not filled in, it does not match "GB" and the database
        // is taken off the list.
        char producer[2] = {0, 0};
        builder->GetDataServerCode(source, &producer);
        {
            const sorna::util::AutoLockCritSection hold(lock_);
            if (producer[0] == 'G' && producer[1] == 'B')
                installedAvcsDatabases.insert(database);
            else
                installedAvcsDatabases.erase(database);
        }
        return OnInstalledAvcsChanged();
    } catch (...) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOManager::RemoveInstalledAvcsDatabase(const std::string& database)
{
    try {
        if (database.empty()) return SDK_OK;
        const sorna::util::AutoLockCritSection hold(lock_);
        std::string name;
        // Parentheses are left out wherever they stand, so "(AB)1" is looked up as "AB1". Erasing
        // a name that is not listed does nothing.
        for (char c : database)
            if (c != '(' && c != ')') name.push_back(c);
        installedAvcsDatabases.erase(name);
        OnInstalledAvcsChanged();
        return SDK_OK;
    } catch (...) {
        return SDK_E_INTERNAL;
    }
}

// Decided from the name alone; installedAvcsDatabases is not consulted.
bool NavtorAIOManager::IsAvcsDatabaseName(const std::string& name) { return korvan::chartsupport::IsS63GbOrCaesDatabase(name); }

// Called with lock_ released by UpdateInstalledAvcsDatabase, which returns its result, but with
// lock_ held by RemoveInstalledAvcsDatabase, which ignores it. Code added here has to suit both.
SDKResult NavtorAIOManager::OnInstalledAvcsChanged() { return SDK_OK; }
SDKResult NavtorAIOManager::OnConstructed() { return SDK_OK; }

// Builds into locals and stores the catalogue and names in the members only once every step has
// succeeded, so a failure midway leaves no half-made catalogue behind.
SDKResult NavtorAIOManager::CreateSymbolSetCatalog(SDKRefPtr<ISymbolSetCatalog>& catalog)
{
    // Also what the catch returns: SDK_E_EMPTY until the factory exists, SDK_E_INTERNAL from then
    // on.
    SDKResult code = SDK_E_EMPTY;
    try {
        const sorna::util::AutoLockCritSection hold(lock_);
        if (symbolSetCatalog) {
            catalog = symbolSetCatalog;
            return SDK_OK;
        }
        SDKRefPtr<vis::sdl::ISymbolSetCatalogFactory> factory;
        if (SDKFailed(sorna::CreateToolkitComponent("SDLCatalogFactoryID", factory)) || !factory)
            return code;  // "Failed to create an instance of Symbol Set Catalog Factory"
        code = SDK_E_INTERNAL;
        SDKRefPtr<ISymbolSetCatalog> fresh;
        if (SDKFailed(factory->CreateCatalog(fresh.put())) || !fresh) return code;  // "Failed to create new symbol set catalog"
        std::unique_ptr<ToolkitConfiguration> configuration;
        if (SDKGetConfig(std::nullopt, configuration) != kToolkitOk || !configuration)
            return code;  // "Failed to obtain Navtor SDK config instance"
        const auto programFiles = ConfigText(*configuration, kProgramFilesRootKey);
        if (!programFiles) return code;  // "Failed to obtain SDK root path from config"
        const auto portrayalRoot = ConfigText(*configuration, kPortrayalRootKey);
        if (!portrayalRoot) return code;  // "Failed to obtain SDK Portrayal root path from config"
        const std::u16string portrayalFolder = *programFiles + u"/" + *portrayalRoot + u"/";

        std::map<SDLSymbolizations, std::u16string> names;
        for (const auto& [symbolization, info] : symbolizations_) {
            // For the configName "s52" the key is "portrayal/s52/path"; its value is taken
            // relative to the portrayal folder. One missing or unreadable set fails the whole
            // build.
            const auto pct = ConfigText(*configuration, "portrayal/" + info.configName + "/path");
            if (!pct) return code;  // "Failed to obtain SDK Portrayal catalog path from config"
            OpenedFile pctFile;
            if (!OpenFile(portrayalFolder + *pct, pctFile)) return code;  // "Failed to open PCT file ..."
            SDKRefPtr<ISDKComponent> reader;
            SDKRefPtr<base::ISDKXMLNode> node;
            if (SDKFailed(base::SDKCreateResourceReader(pctFile.stream.get(), base::kReaderXml, reader.put())) || !reader ||
                SDKFailed(QueryAs(reader.get(), node)) || !node)
                return code;  // "Failed to create XML reader for PCT file", "Failed to obtain XML reader interface"
            // Toolkit versions below 153 name the symbol set file in one element under the root,
            // later ones in a path element inside symbol_set.
            const std::vector<std::u16string_view> steps = korvan::viewinggroups::AioSdkVersion < 153
                                                               ? std::vector<std::u16string_view>{u"symbol_sets_path"}
                                                               : std::vector<std::u16string_view>{u"symbol_set", u"path"};
            SDKString nodeName;
            if (SDKFailed(node->GetName(&nodeName)) || nodeName != u"portrayal") return code;  // "Invalid format of PCT file"
            for (std::u16string_view step : steps) {
                SDKRefPtr<base::ISDKXMLNode> child;
                if (SDKFailed(node->GetChildElement(step, child.put())) || !child) return code;  // "Invalid format of PCT file"
                node = child;
            }
            SDKString pscName;
            if (SDKFailed(node->GetText(&pscName)) || pscName.empty()) return code;  // "Invalid format of PCT file"
            OpenedFile pscFile;
            // The name read from the PCT file is relative to that file's own folder, not to the
            // portrayal root.
            if (!OpenFile(pctFile.folder + u"/" + pscName, pscFile)) return code;  // "Failed to open PSC file ..."
            SDKString setName;
            if (SDKFailed(fresh->RegisterSymbolSet(pscFile.folder + u"/", pscFile.stream.get(), &setName)))
                return code;  // "Failed to register symbol set"
            names[symbolization] = setName;
        }

        SDKRefPtr<vis::sdl::IPaletteManager> palettes;
        if (SDKFailed(fresh->GetPaletteManager(palettes.put())) || !palettes)
            return code;  // "Failed to obtain palette manager from symbol set catalog"
        const ChartForAio* chart = Chart();
        const auto library = chart ? chart->MainViewPresentationLibrary() : std::nullopt;
        // An unknown library counts as S52, so if the chart later reports another one,
        // GetSymbolSetCatalog sees the difference and builds again.
        catalogBuiltForS52 = library ? *library == "S52" : true;
        const std::u16string s52Set = names.count(SDL_S52) ? names[SDL_S52] : std::u16string();
        for (const auto& [scheme, palette] : paletteNames)
            for (const auto& [index, token] : colourTokens) {
                // Fills 3 palettes with 8 colours each, 24 in all. A colour the chart cannot give
                // is written as opaque black, since OpaqueArgb(0) is 0xFF000000.
                const auto rgb = chart ? chart->MainViewColor(index, scheme) : std::nullopt;
                if (SDKFailed(palettes->SetColor(sorna::NarrowToWide(palette), s52Set, sorna::NarrowToWide(token), OpaqueArgb(rgb.value_or(0)))))
                    return code;  // "Failed to change S-52 color in palette manager"
            }
        // Shared by all instances and never set back, so a manager created after the last Release
        // does not repeat a build number that a kept portrayal state may still hold.
        static std::atomic<uint64_t> builds{0};
        symbolSetCatalog = fresh;
        catalogueBuild_ = ++builds;
        catalog = fresh;
        symbolSetNames = std::move(names);
        return SDK_OK;
    } catch (...) {
        return code;
    }
}

}  // namespace navtor
