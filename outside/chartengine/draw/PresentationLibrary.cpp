/*
 * Serves a library's colours and symbolisation class from fixed tables, and passes drawing on to
 * the context's draw object. Picking does not draw: visibleObjects collects the queries into a
 * scene of its own, resolves its presentations as for a drawing, and keeps the objects that show
 * something and meet the rectangle. No-data fills go straight to the context's painter. The
 * palette indexes are the only state that changes after construction.
 */
#include "outside/chartengine/draw/PresentationLibrary.h"

#include "outside/chartengine/draw/PickHit.h"

#include "outside/chartengine/draw/Draw.h"
#include "outside/chartengine/draw/PresentationCatalogue.h"
#include "outside/chartengine/draw/Scene.h"

namespace ce {

using korvan::win::E_INVALIDARG;
using korvan::win::E_POINTER;
using korvan::win::S_OK;

namespace {

// The symbolisation classes of the engine's presentation libraries.
struct SymbolisationClass {
    const char* library;
    const char* classId;
};
constexpr SymbolisationClass kSymbolisationClasses[] = {
    {"S52", "{3FC20130-B784-11D1-8E21-00A024133A16}"},
    {"C-Map", "{3FC20131-B784-11D1-8E21-00A024133A16}"},
    {"Weather", kWeatherSymbolisationClass},
};

}  // namespace

HRESULT PresentationLibrary::describe(std::string& setName, std::string& classIdText) const
{
    // Matches by name alone, whatever the topic or version. For an unknown name both outputs stay
    // as they were.
    for (const SymbolisationClass& c : kSymbolisationClasses)
        if (name_ == c.library) {
            setName = name_;
            classIdText = c.classId;
            return S_OK;
        }
    return korvan::win::E_NOINTERFACE;
}

HRESULT PresentationLibrary::colours(int32_t scheme, std::vector<uint32_t>& out) const
{
    if (scheme < 0 || scheme >= kColourSchemeCount) return E_INVALIDARG;
    out = colourTable(scheme);
    return S_OK;
}

HRESULT PresentationLibrary::setPaletteIndexes(const std::vector<uint16_t>& indexes)
{
    // Refused indexes leave the earlier ones in place.
    if (indexes.empty() || indexes.size() > size_t(colourCount())) return E_INVALIDARG;
    paletteIndexes_ = indexes;
    return S_OK;
}

HRESULT PresentationLibrary::queryDraw(const std::vector<std::shared_ptr<Query>>& queries, DrawContext& ctx,
                                       const PropertyTable& properties)
{
    if (!ctx.draw) return E_POINTER;
    return ctx.draw->collect(queries, ctx, properties);
}

HRESULT PresentationLibrary::visibleObjects(const std::vector<std::shared_ptr<Query>>& queries, const DrawContext& ctx,
                                            const PropertyTable& properties,
                                            std::vector<std::shared_ptr<ChartObject>>& out)
{
    out.clear();
    if (!ctx.projection) return E_POINTER;
    Scene scene;
    // The reader appends one object for each item it is handed and answers true, so that objects
    // and items run in step; the loop below reads both by the same index.
    const HRESULT hr = collectScene(queries, scene, [](Scene& into) -> ItemReader {
        return [&into](const std::shared_ptr<ChartObject>& object, SceneItem&) {
            into.objects.push_back(object);
            return true;
        };
    });
    if (hr < 0) return hr;
    const std::vector<Presentation> shown = resolveScene(scene, depthSettingsOf(properties));
    const QRect area = ctx.rect.normalized();
    for (size_t i = 0; i < scene.items.size(); ++i) {
        // An object resolved to no style draws nothing, so it cannot be picked either.
        if (shown[i].style == Style::None) continue;
        const std::shared_ptr<ChartObject>& object = scene.objects[i];
        GeoRect bounds{};
        if (object->bounds(bounds) != S_OK) continue;
        QRect plane;
        ctx.projection->rectToPlane(bounds, plane);
        const QRect screen = ctx.viewport ? ctx.viewport->planeRectToScreen(plane) : plane.normalized();
        // QRect::intersects is false for a null rectangle, such as the bounds of a single point
        // can give, so the corner is tested as well.
        if (!screen.intersects(area) && !area.contains(screen.topLeft())) continue;
        // The rectangle only sorts out the far objects: a long contour's or a sounding set's
        // rectangle covers much of the view that the object never touches.
        std::vector<uint8_t> metrics;
        // Only geometry that was read and has a kind can rule an object out. Where it cannot be
        // read, the object stays on the strength of its rectangle.
        ObjectGeometry geometry;
        if (object->metrics(metrics) == S_OK && readGeometry(metrics, geometry) && geometry.kind != 0 &&
            !geometryMeets(geometry, ctx, QRectF(area)))
            continue;
        out.push_back(object);
    }
    return S_OK;
}

HRESULT PresentationLibrary::fillNoData(const QPolygon& outline, int32_t fill, DrawContext& ctx, int32_t scheme)
{
    if (!ctx.dc) return E_POINTER;
    // Checked before the painter's state is saved, so no early return leaves a save without its
    // restore.
    if (fill != kNoDataFill && fill != kNoDataPattern) return E_INVALIDARG;
    QPolygon device;
    // Turns centred coordinates with y upwards into device pixels with y downwards. With left -400
    // and bottom 300, the centre (0,0) lands on (400,300) and (-400,300) on (0,0).
    for (const QPoint& p : outline) device << QPoint(p.x() - ctx.rect.left(), ctx.rect.bottom() - p.y());
    ctx.dc->save();
    ctx.dc->setPen(Qt::NoPen);
    if (fill == kNoDataFill)
        ctx.dc->setBrush(tokenColour(NODTA, scheme));
    else
        ctx.dc->setBrush(QBrush(tokenColour(CHGRF, scheme), Qt::Dense6Pattern));
    ctx.dc->drawPolygon(device);
    ctx.dc->restore();
    return S_OK;
}

}  // namespace ce
