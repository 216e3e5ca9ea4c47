// The graphic contexts ("GraphicContextFactoryCID"): textures, render targets and the two
// factories, all on QPainter and QImage.
#include "outside/charttoolkit/portrayal/GeometryPaths.h"
#include "outside/charttoolkit/portrayal/PortrayalComponents.h"
#include "outside/charttoolkit/portrayal/RenderTargets.h"

namespace sdk::vis {

namespace {

// Keeps no state of its own: each call goes straight to a free function of this namespace, whose
// result is returned unchanged, so the arguments are not checked here.
class Context final : public ComponentImpl<scene::IGraphicContext> {
public:
    SDKResult CreateTexture2D(int32_t format, const SizeU& size, scene::ITexture** out) override
    {
        return CreateTexture(format, size, out);
    }
    SDKResult CreateRenderTarget(scene::ITexture* texture, gfx::I2DRenderTarget** out) override
    {
        // The qualifier is needed: unqualified, the name finds this method first, which takes the
        // same arguments and would call itself without end.
        return vis::CreateRenderTarget(texture, out);
    }
    SDKResult GetGeometryPathFactory(geometry::I2DGeometryPathFactory** out) override { return CreateGeometryPathFactory(out); }
    SDKResult GetRenderTargetFactory(gfx::I2DRenderTargetFactory** out) override { return CreateRenderTargetFactory(out); }
};

class ContextFactory final : public ComponentImpl<scene::IGraphicContextFactory> {
public:
    // The initial parameters are not read, so null does as well.
    SDKResult CreateGraphicContext(int32_t reserved, scene::IGraphicContextInitialParameters*, scene::IGraphicContext** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        // Checked after the out pointer is cleared, so that a refused call leaves the caller null.
        if (reserved != 0) return SDK_E_ARGUMENT;
        return HandOut<scene::IGraphicContext>(new Context, out);
    }
};

}  // namespace

SDKResult CreateGraphicContextFactory(ISDKComponent** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    // HandOut is asked for the factory's own interface, and the assignment below converts the
    // pointer to the base the caller takes; a cast of `out` itself would skip that conversion.
    scene::IGraphicContextFactory* factory = nullptr;
    const SDKResult made = HandOut<scene::IGraphicContextFactory>(new ContextFactory, &factory);
    *out = factory;
    return made;
}

}  // namespace sdk::vis
