#pragma once
// The interfaces both AIO renderers answer: "IAIOLayerRenderer" and "ISDKComponent", compared
// in all 48 bytes.

#include <exception>

#include "chartview/AioLayers.h"

namespace navtor {

// The renderer with one more reference for those two names; SDK_E_NOT_IMPLEMENTED for any other;
// `invalid` for a null or filled out pointer.
inline sdk::SDKResult AnswerRendererInterface(korvan::chartview::AioLayerRenderer* self, const sdk::InterfaceId& id, void** out,
                                              sdk::SDKResult invalid) noexcept
{
    try {
        if (!out || *out) return invalid;  // "Passed obj_ptr is invalid"
        if (id == sdk::MakeInterfaceId(korvan::chartview::AioLayerRenderer::kInterfaceName) ||
            id == sdk::MakeInterfaceId(sdk::ISDKComponent::kInterfaceName)) {
            *out = self;
            self->AddRef();
            return sdk::SDK_OK;
        }
        return sdk::SDK_E_NOT_IMPLEMENTED;
    } catch (const std::exception&) {
        return sdk::SDK_E_INTERNAL;
    }
}

}  // namespace navtor
