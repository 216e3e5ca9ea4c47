#pragma once
// The factory through which a chart view gets its pair of AIO renderers. Every chart view holds
// one; only the main view asks it. It holds the portrayal manager for its life (empty while the
// toolkit is not configured) and keeps no renderer.

#include "aio/CritSection.h"
#include "aio/NavtorAIOManager.h"
#include "chartview/AioLayers.h"

namespace navtor {

class NavtorAIOLayerManager;
using NavtorAIOLayerManagerSP = sdk::SDKRefPtr<NavtorAIOLayerManager>;

class NavtorAIOLayerManager : public korvan::chartview::AioLayerManager {
public:
    NavtorAIOLayerManager();

    int32_t AddRef() override;
    int32_t Release() override;
    // Always SDK_E_NOT_IMPLEMENTED.
    sdk::SDKResult QueryInterface(const sdk::InterfaceId& id, void** out) override;
    // A new area renderer and its text renderer. SDK_E_NOT_FOUND with both made while no AIO
    // workspace is available; SDK_E_INTERNAL (both empty) without a portrayal manager.
    sdk::SDKResult CreateRenderers(sdk::SDKRefPtr<korvan::chartview::AioAreaRenderer>& areas,
                                   sdk::SDKRefPtr<korvan::chartview::AioLayerRenderer>& texts) override;
    virtual ~NavtorAIOLayerManager();

    bool holdsManager() const { return bool(aioManager); }

private:
    sorna::util::CritSection lock;
    int32_t refCount = 0;
    NavtorAIOManagerSP aioManager;
};

}  // namespace navtor
