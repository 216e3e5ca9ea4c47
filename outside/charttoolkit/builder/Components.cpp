/*
 * Picks a component's creating function by comparing the class id exactly, case included, and
 * returns that function's result unchanged. The out pointer is cleared before the other checks, so
 * a non-zero reserved value or an unknown class leaves it null.
 */
#include "outside/charttoolkit/builder/Components.h"

#include "outside/charttoolkit/builder/SencBuilder.h"
#include "outside/charttoolkit/WorkspaceFactory.h"
#include "outside/charttoolkit/portrayal/PortrayalComponents.h"

namespace sdk {

SDKResult SDKCreateComponentInstance(int32_t reserved, std::string_view classId, ISDKComponent** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    if (reserved != 0) return SDK_E_ARGUMENT;
    if (classId == "SENCBuilderCID") return gdb::senc::CreateSencBuilder(out);
    if (classId == "SencGdbWorkspaceFactoryCID") return gdb::CreateSencWorkspaceFactory(out);
    if (classId == "GraphicContextFactoryCID") return vis::CreateGraphicContextFactory(out);
    if (classId == "SDLCatalogFactoryID") return vis::CreateSymbolSetCatalogFactory(out);
    return SDK_E_NOT_FOUND;
}

}  // namespace sdk
