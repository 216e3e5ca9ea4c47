#pragma once
// The one portrayal manager of the process: it owns the AIO workspace provider, builds the
// toolkit's symbol set catalogue from the portrayal catalogues of the S-52 and AIO
// symbolizations (the toolkit configuration's "portrayal/<name>/path"), gives the S-52 set's
// DAY, DUSK and NIGHT palettes the chart's own colours of eight tokens, and keeps one SDL
// symbolizer whose palette follows the chart's colour scheme. It exists only while the toolkit
// is configured (AioSdkVersion above 0).

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "aio/CritSection.h"
#include "aio/NavtorAIOWorkspaceProvider.h"
#include "outside/charttoolkit/SdkTypes.h"
#include "outside/charttoolkit/Sdl.h"

namespace navtor {

class NavtorAIOManager;
using NavtorAIOManagerSP = sdk::SDKRefPtr<NavtorAIOManager>;

class NavtorAIOManager : public sdk::ISDKComponent {
public:
    enum SDLSymbolizations : int32_t { SDL_S52 = 0, SDL_AIO = 1 };
    // What the overlay's symbols are drawn in as things stand: the catalogue now built (each
    // build a number of its own), how many times the palette set on the symbolizer or a chart
    // colour handed out differed from the one before, the chart's colour scheme the palette
    // follows and the main view's colours of the chart colour tokens in its current scheme.
    struct PortrayalState {
        uint64_t catalogue = 0;
        uint64_t changes = 0;
        std::optional<int32_t> scheme;
        std::vector<std::optional<uint32_t>> colours;
        friend bool operator==(const PortrayalState&, const PortrayalState&) = default;
    };
    struct SymbolizationInitInfo {
        std::string configName;
    };

    // The instance, made on first use; empty while AioSdkVersion is 0 or below, or when it
    // cannot be made.
    static void GetInstance(NavtorAIOManagerSP& out);

    int32_t AddRef() override;
    int32_t Release() override;
    // Always SDK_E_NOT_IMPLEMENTED: the manager is used through its own class.
    sdk::SDKResult QueryInterface(const sdk::InterfaceId& id, void** out) override;

    virtual sdk::SDKResult GetWorkspaceProvider(NavtorAIOWorkspaceProviderSP& out);
    // The catalogue, built on first use and again after the main view's presentation library
    // changed to or from "S52"; SDK_E_INTERNAL when it cannot be built.
    virtual sdk::SDKResult GetSymbolSetCatalog(sdk::SDKRefPtr<sdk::vis::sdl::ISymbolSetCatalog>& out);
    // The symbolizer with the palette of the chart's colour scheme (0 "DAY", 1-3 "DUSK", 4 "NIGHT").
    virtual sdk::SDKResult GetSymbolizer(sdk::SDKRefPtr<sdk::vis::sdl::ISymbolizer>& out);
    // The name the catalogue gave a symbolization's set; SDK_E_NOT_FOUND before a build.
    // The state as it is now: the catalogue built, the palette set and the tokens' colours handed
    // out first, as a pass takes them; SDK_E_INTERNAL when the catalogue cannot be built.
    virtual sdk::SDKResult GetPortrayalState(PortrayalState& out);
    virtual sdk::SDKResult GetSymbolSetName(const SDLSymbolizations& symbolization, std::u16string& name);
    // The colour of a chart colour-table index in the main view's scheme; opaque black without one.
    virtual sdk::SDKResult GetChartColour(const int32_t& index, sdk::ColorF& colour);
    virtual sdk::SDKResult UpdateInstalledAvcsDatabase(const std::string& database, const std::string& sourcePath);
    virtual sdk::SDKResult RemoveInstalledAvcsDatabase(const std::string& database);
    virtual bool IsAvcsDatabaseName(const std::string& name);
    virtual ~NavtorAIOManager();

protected:
    NavtorAIOManager();
    virtual sdk::SDKResult CreateSymbolSetCatalog(sdk::SDKRefPtr<sdk::vis::sdl::ISymbolSetCatalog>& catalog);
    virtual sdk::SDKResult OnInstalledAvcsChanged();
    virtual sdk::SDKResult OnConstructed();

private:
    sorna::util::CritSection lock_;
    int32_t refCount_ = 0;
    NavtorAIOWorkspaceProviderSP workspaceProvider;
    std::map<SDLSymbolizations, SymbolizationInitInfo> symbolizations_;
    std::map<SDLSymbolizations, std::u16string> symbolSetNames;
    std::map<int32_t, std::string> paletteNames;
    std::map<int32_t, std::string> colourTokens;
    sdk::SDKRefPtr<sdk::vis::sdl::ISymbolSetCatalog> symbolSetCatalog;
    uint64_t catalogueBuild_ = 0;  // the number of symbolSetCatalog's build
    std::optional<std::u16string> palette_;        // the palette last set on symbolizer_
    std::map<int32_t, uint32_t> coloursHandedOut_;  // by colour-table index, the last one handed out
    uint64_t portrayalChanges_ = 0;
    bool catalogBuiltForS52 = true;
    sdk::SDKRefPtr<sdk::vis::sdl::ISymbolizer> symbolizer_;
    std::set<std::string> installedAvcsDatabases;
};

}  // namespace navtor
