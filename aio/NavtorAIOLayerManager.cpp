/*
 * Makes the area and the text renderer as a pair around one portrayal manager, which the
 * constructor obtains once. The area renderer comes first because the text renderer is built on
 * it.
 */
#include "aio/NavtorAIOLayerManager.h"

#include <exception>

#include "aio/CountedUnderLock.h"

#include "aio/NavtorAIOLayerRenderer.h"
#include "aio/NavtorAIOTextLayerRenderer.h"

namespace navtor {

using namespace sdk;

// The result is not looked at here: CreateRenderers tests the pointer itself and answers
// SDK_E_INTERNAL while it is empty.
NavtorAIOLayerManager::NavtorAIOLayerManager() { NavtorAIOManager::GetInstance(aioManager); }

NavtorAIOLayerManager::~NavtorAIOLayerManager() = default;

int32_t NavtorAIOLayerManager::AddRef() { return AddRefUnder(lock, refCount); }

int32_t NavtorAIOLayerManager::Release() { return ReleaseUnder(this, lock, refCount); }

SDKResult NavtorAIOLayerManager::QueryInterface(const InterfaceId&, void** out)
{
    if (out) *out = nullptr;
    return SDK_E_NOT_IMPLEMENTED;
}

SDKResult NavtorAIOLayerManager::CreateRenderers(SDKRefPtr<korvan::chartview::AioAreaRenderer>& areas,
                                                 SDKRefPtr<korvan::chartview::AioLayerRenderer>& texts)
{
    try {
        areas.reset();
        if (!aioManager) {
            texts.reset();
            return SDK_E_INTERNAL;  // the toolkit is not configured
        }
        const NavtorAIOLayerRendererSP area(new NavtorAIOLayerRenderer(aioManager));
        areas = area.get();
        texts = SDKRefPtr<korvan::chartview::AioLayerRenderer>(new NavtorAIOTextLayerRenderer(aioManager, area));
        NavtorAIOWorkspaceProviderSP provider;
        SDKRefPtr<gdb::IWorkspace> workspace;
        // The workspace is only probed, and both references go at return. A caller has to tell
        // this failure from SDK_E_INTERNAL, since here both renderers are set and usable as
        // pointers.
        if (SDKFailed(aioManager->GetWorkspaceProvider(provider)) || !provider || SDKFailed(provider->GetWorkspace(workspace)) || !workspace)
            return SDK_E_NOT_FOUND;  // the renderers stay handed out
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;  // "Failed to create new AIO renderer"
    }
}

}  // namespace navtor
