#pragma once
// The toolkit's portrayal components by class: "GraphicContextFactoryCID" and
// "SDLCatalogFactoryID".

#include "outside/charttoolkit/SdkComponent.h"

namespace sdk::vis {

SDKResult CreateGraphicContextFactory(ISDKComponent** out);
SDKResult CreateSymbolSetCatalogFactory(ISDKComponent** out);

}  // namespace sdk::vis
