#include "outside/chartengine/draw/ChartSnapshot.h"

#include <sys/mman.h>

#include "outside/chartengine/draw/PresentationLibrary.h"
#include "platform/win/Trace.h"

namespace ce {

namespace {

// A picture whose pixels are mapped memory of their own, given back to the system when the
// picture goes: frames of several megabytes, made one after another, then never leave the heap
// split up and resident. Null when no memory can be mapped.
QImage mappedImage(QSize size)
{
    struct Mapping {
        void* pixels;
        size_t bytes;
    };
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const size_t bytes = size_t(bytesPerLine) * size_t(size.height());
    void* pixels = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pixels == MAP_FAILED) return {};
    return QImage(
        static_cast<uchar*>(pixels), size.width(), size.height(), bytesPerLine, QImage::Format_RGB32,
        [](void* info) {
            const auto* m = static_cast<Mapping*>(info);
            ::munmap(m->pixels, m->bytes);
            delete m;
        },
        new Mapping{pixels, bytes});
}

}  // namespace

QImage drawChart(const std::shared_ptr<Database>& db, const SnapshotRequest& request)
{
    if (!db || request.size.isEmpty()) return {};
    Projection projection;
    projection.setScreenSize(request.size);
    if (projection.put(request.geometry) < 0) return {};
    Viewport viewport;
    viewport.setRotation(request.rotationDeg);

    QImage image = mappedImage(request.size);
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
    image.fill(tokenColour(NODTA, request.scheme));
    if (request.info) request.info->clear();

    // The query area: the rotated screen's bounding square in the plane.
    GeoRect area{};
    projection.planeToRect(viewport.screenRectToPlane(r), area);
    auto query = std::make_shared<Query>(db);
    query->setScaleRange(geo::GeoCover(area), uint32_t(projection.scale() * 0.83333333333333336), uint32_t(projection.scale()), -1);
    query->setFilter(request.filter);
    query->setViewingGroups(request.groups);
    query->open();
    if (HRESULT hr = library.queryDraw({query}, ctx, request.properties); hr < 0)
        korvan::win::Trace("drawChart", "QueryDrawExt failed");
    if (HRESULT hr = draw.play(ctx, request.properties); hr < 0) korvan::win::Trace("drawChart", "Play failed");
    draw.endDrawing();
    draw.disconnect(cookie);
    return image;
}

}  // namespace ce
