// The area renderer's drawing of one notice in the style of its class, the selection mark over
// the highlighted notice and the pattern brush that mark is filled with.

#include <cmath>
#include <exception>
#include <set>

#include "aio/AioDrawScopes.h"
#include "aio/AioStyles.h"
#include "aio/NavtorAIOLayerRenderer.h"

namespace navtor {

using namespace sdk;

namespace {

bool SameColour(const ColorF& a, const ColorF& b)
{
    constexpr float kEpsilon = 1.1920929e-07f;
    return std::fabs(a.r - b.r) <= kEpsilon && std::fabs(a.g - b.g) <= kEpsilon && std::fabs(a.b - b.b) <= kEpsilon &&
           std::fabs(a.a - b.a) <= kEpsilon;
}

// The object name (attribute 116) as text; empty when it cannot be read or is not text.
std::u16string ObjectName(const gdb::IFeatureSP& feature) { return TextAttribute(feature, kAttributeObjectName).value_or(std::u16string()); }

}  // namespace

SDKResult NavtorAIOLayerRenderer::RenderFeature(const gdb::IFeatureSP& feature, const GeoCanvas* canvas, const ClipRect& clip,
                                                const gfx::RenderTargetSP& target, const gfx::RenderTargetFactorySP& targetFactory,
                                                const geometry::GeometryPathFactorySP& pathFactory, RenderedFeatures& drawn,
                                                const gdb::ObjectID& highlighted)
{
    try {
        if (!feature || !canvas || !canvas->context.dc || !canvas->context.projection || !target || !targetFactory || !pathFactory)
            return SDK_E_POINTER;
        if (!mManager) return SDK_E_NOT_INITIALISED;  // "Instance of AIO manager is NULL"
        const auto ahead = mOutlines.find(feature.get());
        const NoticeOutline outline = ahead != mOutlines.end() ? ahead->second : outlineOf(feature, canvas, clip, pathFactory);
        if (SDKFailed(outline.result)) return outline.result;
        if (!outline.path) return SDK_OK;
        const int32_t classCode = outline.classCode;
        const gdb::ObjectID& id = outline.id;
        const geometry::GeometryPathSP& path = outline.path;
        const bool isHighlighted = id == highlighted;
        const bool fill = mShowAreaFill;
        if (mShowAreas || fill || isHighlighted) {
            vis::sdl::ISymbolSetCatalogSP catalog;
            if (SDKFailed(mManager->GetSymbolSetCatalog(catalog)) || !catalog)
                return SDK_E_INTERNAL;  // "Failed to obtain an instance of SDK symbol-set catalog"
            vis::sdl::ISymbolizerSP symbolizer;
            if (SDKFailed(mManager->GetSymbolizer(symbolizer)) || !symbolizer)
                return SDK_E_INTERNAL;  // "Failed to obtain an instance of SDL symbolizer"
            const bool ep = classCode == kClassPreliminary && ObjectName(feature).find(mEpMarker) != std::u16string::npos;
            const AioStylePair pair = AioStyleOf(classCode, ep, fill || isHighlighted);
            const std::set<std::u16string_view> commands{pair.first, pair.second};
            // A visual object holds its symbol and parameters only: the pass's notices of one
            // style share the one made for the first of them.
            if (mPassVisuals.catalog.get() != catalog.get() || mPassVisuals.symbolizer.get() != symbolizer.get())
                mPassVisuals = PassVisuals{catalog, symbolizer, {}};
            for (const std::u16string_view command : commands) {
                vis::sdl::IVisualObjectSP& visual = mPassVisuals.made[command];
                if (!visual) {
                    uint16_t symbol = 0;
                    SDKRefPtr<base::ISDKStream> parameters;
                    if (SDKFailed(catalog->ParseCommand(0, command, &symbol, parameters.put())) || symbol == 0)
                        return SDK_E_INTERNAL;  // "Failed to parse SDL command"
                    if (SDKFailed(symbolizer->CreateVisualObject(symbol, target.get(), 1.0f, parameters.get(), visual.put())) || !visual)
                        return SDK_E_INTERNAL;  // "Failed to create visual object for AIO feature"
                }
                SDKRefPtr<vis::sdl::IDrawingContext> done;
                if (SDKFailed(symbolizer->Symbolize(visual.get(), target.get(), path.get(), kIdentityMatrix, done.put())))
                    return SDK_E_INTERNAL;  // "Failed to symbolize visual object"
            }
        }
        drawn[id] = RenderedFeature{classCode, feature, path};
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOLayerRenderer::RenderSelectionMark(const gdb::ObjectID& highlighted, const vis::scene::IGraphicContextSP& context,
                                                      const gfx::RenderTargetSP& target, const gfx::RenderTargetFactorySP& targetFactory,
                                                      const RenderedFeatures& drawn)
{
    try {
        if (!context || !target || !targetFactory) return SDK_E_POINTER;
        if (highlighted == gdb::kNullObjectID) return SDK_OK;
        const auto entry = drawn.find(highlighted);
        if (entry == drawn.end()) return SDK_OK;
        gfx::RenderTargetBrushSP brush;
        if (SDKFailed(GetSelectionPatternBrush(context, target, brush)) || !brush)
            return SDK_E_INTERNAL;  // "Failed to obtain brush for selection mark"
        gfx::GraphicsPathSP figure;
        if (SDKFailed(targetFactory->CreateGraphicsPathFromGeometry(entry->second.path.get(), figure.put())) || !figure)
            return SDK_E_INTERNAL;  // "Failed to create graphic path from geometry path"
        if (SDKFailed(target->FillPath(figure.get(), brush.get()))) return SDK_E_INTERNAL;  // "Failed to render selection pattern"
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOLayerRenderer::GetSelectionPatternBrush(const vis::scene::IGraphicContextSP& context, const gfx::RenderTargetSP& target,
                                                           gfx::RenderTargetBrushSP& out)
{
    try {
        out.reset();
        if (!context || !target) return SDK_E_POINTER;
        if (!mManager) return SDK_E_NOT_INITIALISED;
        ColorF colour;
        if (SDKFailed(mManager->GetChartColour(mSelectionColourToken, colour))) return SDK_E_INTERNAL;  // "Failed to obtain S-52 color value"
        if (!SameColour(colour, mSelectionBrushColour)) mSelectionBrush.reset();
        if (!mSelectionBrush) {
            const uint32_t side = uint32_t(mSelectionPatternSize);
            vis::scene::ITextureSP tile;
            if (SDKFailed(context->CreateTexture2D(vis::scene::kTextureFormatRgba, SizeU{side, side}, tile.put())) || !tile)
                return SDK_E_INTERNAL;  // "Failed to create new 2D texture"
            gfx::RenderTargetSP tileTarget;
            if (SDKFailed(context->CreateRenderTarget(tile.get(), tileTarget.put())) || !tileTarget)
                return SDK_E_INTERNAL;  // "Failed to create new render target on texture"
            gfx::RenderTargetBrushSP solid;
            if (SDKFailed(tileTarget->CreateSolidColorBrush(colour, solid.put())) || !solid) return SDK_E_INTERNAL;
            const float noDash = 0;
            SDKRefPtr<gfx::I2DStrokeStyle> stroke;
            if (SDKFailed(tileTarget->CreateStrokeStyle(mSelectionStrokeStyle, &noDash, 0, stroke.put())) || !stroke)
                return SDK_E_INTERNAL;  // "Failed to create new stroke style"
            gfx::RenderTargetFactorySP factory;
            if (SDKFailed(tileTarget->GetFactory(factory.put())) || !factory) return SDK_E_INTERNAL;
            gfx::GraphicsPathSP figure;
            if (SDKFailed(factory->CreateGraphicsPath(figure.put())) || !figure) return SDK_E_INTERNAL;  // "Failed to create new graphics path"
            {
                // A diamond about the tile's origin; repeated, its halves meet across the tiles.
                const float s = float(mSelectionPatternSize);
                const BeginFinishGraphicPathEdit edit(figure);
                if (!edit.editor()) return SDK_E_INTERNAL;  // "Failed to start graphic path editing process"
                const PointF2D rest[] = {{0, s / 2}, {s / 2, 0}, {0, -s / 2}};
                if (SDKFailed(edit.editor()->BeginFigure({-s / 2, 0}, gfx::kFigureHollow)) || SDKFailed(edit.editor()->AddLines(rest, 3)) ||
                    SDKFailed(edit.editor()->EndFigure(gfx::kFigureClosed)))
                    return SDK_E_INTERNAL;
            }
            {
                const StartFinishDraw drawing(tileTarget);
                if (SDKFailed(tileTarget->Clear(ColorF{0, 0, 0, 0}))) return SDK_E_INTERNAL;  // "Failed to fill render target with background"
                if (SDKFailed(tileTarget->DrawPath(figure.get(), solid.get(), mSelectionLineWidth, stroke.get())))
                    return SDK_E_INTERNAL;  // "Failed to render selection pattern"
            }
            SDKRefPtr<gfx::I2DBitmap> bitmap;
            if (SDKFailed(target->CreateBitmapFromTexture(tile.get(), bitmap.put())) || !bitmap)
                return SDK_E_INTERNAL;  // "Failed to create bitmap from texture"
            if (SDKFailed(target->CreateBitmapBrush(bitmap.get(), gfx::kExtendWrap, gfx::kExtendWrap, mSelectionBrush.put())) ||
                !mSelectionBrush)
                return SDK_E_INTERNAL;  // "Failed to create bitmap brush"
            mSelectionBrushColour = colour;
        }
        out = mSelectionBrush;
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

}  // namespace navtor
