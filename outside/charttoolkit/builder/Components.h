#pragma once
// The toolkit's components by class name: "SENCBuilderCID", "SencGdbWorkspaceFactoryCID",
// "GraphicContextFactoryCID" and "SDLCatalogFactoryID".

#include <string_view>

#include "outside/charttoolkit/SdkComponent.h"

namespace sdk {

// `reserved` must be 0; SDK_E_NOT_FOUND for an unknown class, SDK_E_POINTER for a null out.
SDKResult SDKCreateComponentInstance(int32_t reserved, std::string_view classId, ISDKComponent** out);

}  // namespace sdk
