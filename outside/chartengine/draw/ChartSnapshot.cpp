/*
 * Draws a chart database once into a new image and returns it. The request's geometry and rotation
 * give the visible area, a query over that area feeds the presentation library, and the draw
 * object then plays the result through the painter. Colours and the event sink are set on the draw
 * object before the query, and the sink is disconnected at the end.
 */
#include "outside/chartengine/draw/ChartSnapshot.h"

#include "outside/chartengine/draw/FramePixels.h"
#include "outside/chartengine/draw/PresentationLibrary.h"
#include "outside/chartengine/draw/bands/FrameBands.h"
#include "platform/win/Trace.h"

namespace ce {

QImage drawChart(const std::shared_ptr<Database>& db, const SnapshotRequest& request)
{
    if (!db || request.size.isEmpty()) return {};
    Projection projection;
    projection.setScreenSize(request.size);
    if (projection.put(request.geometry) < 0) return {};
    Viewport viewport;
    viewport.setRotation(request.rotationDeg);

    QImage image = mappedFrame(request.size);
    if (image.isNull()) return {};
    QPainter painter(&image);
    PresentationLibrary library;
    Draw own;
    Draw& draw = request.draw ? *request.draw : own;
    std::vector<uint32_t> colours;
    library.colours(request.scheme, colours);
    draw.setColours(colours);
    const int cookie = draw.connect(request.events);

    DrawContext ctx{&painter, projection.screenRect(), &draw, &projection, &viewport, request.info};
    const QRect& r = ctx.rect;
    // Cleared by the play as it paints (each band of rows by its painter), or here where it ends
    // before it paints.
    const QColor background = tokenColour(NODTA, request.scheme);
    ctx.clearedTo = FrameBackground::plain(background.rgba());
    // An opaque colour has 255 in its alpha byte, so even a black background gives 0xFF000000,
    // which still passes the non-zero test after the play.
    ctx.clearFirst = background.rgba();
    if (request.info) request.info->clear();

    // The query area: the rotated screen's bounding square in the plane.
    GeoRect area{};
    projection.planeToRect(viewport.screenRectToPlane(r), area);
    auto query = std::make_shared<Query>(db);
    // The lower bound is five sixths of the projection's scale: at 60000 the range is 50000 to
    // 60000.
    query->setScaleRange(geo::GeoCover(area), uint32_t(projection.scale() * 0.83333333333333336), uint32_t(projection.scale()), -1);
    query->setFilter(request.filter);
    query->setViewingGroups(request.groups);
    query->open();
    // A failure here or in the play is only traced, so the background fill and the disconnect
    // below still run.
    if (HRESULT hr = library.queryDraw({query}, ctx, request.properties); hr < 0)
        korvan::win::Trace("drawChart", "QueryDrawExt failed");
    if (HRESULT hr = draw.play(ctx, request.properties); hr < 0) korvan::win::Trace("drawChart", "Play failed");
    if (ctx.clearFirst) fillFrame(image, background);
    draw.endDrawing();
    draw.disconnect(cookie);
    return image;
}

}  // namespace ce
