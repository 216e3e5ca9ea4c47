/*
 * Both functions refuse a null `out` with SDK_E_POINTER; otherwise they null the caller's pointer
 * and answer SDK_E_NOT_IMPLEMENTED.
 */
#include "outside/charttoolkit/portrayal/PortrayalComponents.h"

namespace sdk::vis {

SDKResult CreateGraphicContextFactory(ISDKComponent** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    return SDK_E_NOT_IMPLEMENTED;
}

SDKResult CreateSymbolSetCatalogFactory(ISDKComponent** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    return SDK_E_NOT_IMPLEMENTED;
}

}  // namespace sdk::vis
