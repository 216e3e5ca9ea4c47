#include "outside/charttoolkit/portrayal/GeometryPaths.h"

#include <QTransform>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

namespace sdk::vis {

namespace {

using namespace sdk::geometry;

// The rectangle a path is when its one figure is a closed axis-parallel rectangle (four corners,
// the first repeated at the end or not); none otherwise.
std::optional<QRectF> AxisRectangle(const QPainterPath& path)
{
    const int count = path.elementCount();
    if (count != 4 && count != 5) return std::nullopt;
    QPointF corners[5];
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type != (i == 0 ? QPainterPath::MoveToElement : QPainterPath::LineToElement)) return std::nullopt;
        corners[i] = e;
    }
    if (count == 5 && corners[4] != corners[0]) return std::nullopt;
    // Each side runs along one axis, the sides taking turns.
    int axes[4];
    for (int i = 0; i < 4; ++i) {
        const QPointF a = corners[i], b = corners[(i + 1) % 4];
        axes[i] = a.y() == b.y() && a.x() != b.x() ? 0 : a.x() == b.x() && a.y() != b.y() ? 1 : -1;
        if (axes[i] < 0) return std::nullopt;
    }
    if (axes[0] == axes[1] || axes[1] == axes[2] || axes[2] == axes[3] || axes[3] == axes[0]) return std::nullopt;
    return path.boundingRect();
}

// Whether every figure of a path ends where it began, as a clipped path's figures do.
bool FiguresClosed(const QPainterPath& path)
{
    QPointF start, last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (i > 0 && last != start) return false;
            start = e;
        }
        last = e;
    }
    return last == start;
}

// Whether the segment a-b passes through the inside of the rectangle (its sides left out).
bool ThroughInside(const QPointF& a, const QPointF& b, const QRectF& r)
{
    // The part of the segment within the rectangle, sides included (Liang-Barsky), then whether
    // its middle lies inside: a part on the sides alone, or a corner, has its middle on them.
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const auto clip = [&t0, &t1](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!clip(-dx, a.x() - r.left()) || !clip(dx, r.right() - a.x()) || !clip(-dy, a.y() - r.top()) || !clip(dy, r.bottom() - a.y())) return false;
    const double t = (t0 + t1) / 2;
    const QPointF middle(a.x() + t * dx, a.y() + t * dy);
    return middle.x() > r.left() && middle.x() < r.right() && middle.y() > r.top() && middle.y() < r.bottom();
}

// Whether the rectangle lies within the figures of a path of lines only, by its fill rule: no
// side of the path passes through the rectangle's inside, so that the inside lies wholly in the
// path or wholly out of it, and the rectangle's centre lies in it. False for a path with curves.
bool RectangleWithin(const QRectF& r, const QPainterPath& path)
{
    if (r.isEmpty()) return false;
    QPointF start, last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isCurveTo() || e.type == QPainterPath::CurveToDataElement) return false;
        const QPointF at(e.x, e.y);
        if (e.isMoveTo()) {
            if (i > 0 && ThroughInside(last, start, r)) return false;
            start = at;
        } else if (ThroughInside(last, at, r)) {
            return false;
        }
        last = at;
    }
    if (path.elementCount() > 0 && ThroughInside(last, start, r)) return false;
    return path.contains(r.center());
}

class Path;

class Editor final : public ComponentImpl<I2DGeometryPathEditor> {
public:
    explicit Editor(Path& path);
    SDKResult BeginFigure(const PointF2D& start) override;
    SDKResult AddLines(const PointF2D* points, uint32_t count) override;
    SDKResult EndFigure(bool closed) override;

private:
    SDKRefPtr<I2DGeometryPath> owner_;
    Path& path_;
};

// A path: its figures, or the whole plane; read by several threads once finished.
class Path final : public ComponentImpl<I2DGeometryPath>, public I2DGeometryPathTransform, public I2DGeometryPathUtils {
public:
    explicit Path(bool infinite = false, QPainterPath path = {}) : infinite_(infinite), path_(std::move(path))
    {
        path_.setFillRule(Qt::WindingFill);
        finished_ = infinite;
        settleBounds();
    }
    static Path* Of(ISDKComponent* component) { return dynamic_cast<Path*>(component); }
    bool infinite() const { return infinite_; }
    QPainterPath path() const
    {
        const std::lock_guard hold(lock_);
        return path_;
    }

    int32_t AddRef() override { return ComponentImpl<I2DGeometryPath>::AddRef(); }
    int32_t Release() override { return ComponentImpl<I2DGeometryPath>::Release(); }
    SDKResult QueryInterface(const InterfaceId& id, void** out) override
    {
        if (!out) return SDK_E_POINTER;
        if (id == MakeInterfaceId(I2DGeometryPathTransform::kInterfaceName)) {
            *out = static_cast<I2DGeometryPathTransform*>(this);
        } else if (id == MakeInterfaceId(I2DGeometryPathUtils::kInterfaceName)) {
            *out = static_cast<I2DGeometryPathUtils*>(this);
        } else {
            return ComponentImpl<I2DGeometryPath>::QueryInterface(id, out);
        }
        AddRef();
        return SDK_OK;
    }

    SDKResult GetEditor(I2DGeometryPathEditor** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        const std::lock_guard hold(lock_);
        if (finished_) return SDK_E_CANNOT_PERFORM;
        return HandOut<I2DGeometryPathEditor>(new Editor(*this), out);
    }
    SDKResult EndEdit() override
    {
        const std::lock_guard hold(lock_);
        if (open_) path_.closeSubpath();
        open_ = false;
        finished_ = true;
        settleBounds();
        return SDK_OK;
    }

    SDKResult Combine(I2DGeometryPath* other, const Matrix2DF& matrix, int32_t mode, I2DGeometryPath** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        Path* theirs = Of(other);
        if (!theirs || (mode != kCombineUnion && mode != kCombineIntersection)) return SDK_E_ARGUMENT;
        const bool otherInfinite = theirs->infinite();
        const QPainterPath mine = path(), transformed = TransformOf(matrix).map(theirs->path());
        if (mode == kCombineUnion) {
            if (infinite_ || otherInfinite) return HandOut<I2DGeometryPath>(new Path(true), out);
            return HandOut<I2DGeometryPath>(new Path(false, mine.united(transformed)), out);
        }
        if (infinite_ && otherInfinite) return HandOut<I2DGeometryPath>(new Path(true), out);
        if (infinite_) return HandOut<I2DGeometryPath>(new Path(false, transformed), out);
        if (otherInfinite) return HandOut<I2DGeometryPath>(new Path(false, mine), out);
        // A path wholly inside a rectangle is its own intersection with it (a notice inside its
        // data set's coverage or the cells it is cut to): no clipping needed.
        if (const std::optional<QRectF> r = AxisRectangle(transformed); r && r->contains(mine.controlPointRect()) && FiguresClosed(mine))
            return HandOut<I2DGeometryPath>(new Path(false, mine), out);
        if (const std::optional<QRectF> r = AxisRectangle(mine); r && r->contains(transformed.controlPointRect()) && FiguresClosed(transformed))
            return HandOut<I2DGeometryPath>(new Path(false, transformed), out);
        // A rectangle wholly inside a polygon is its own intersection with it (the picture
        // within the cells a notice is cut to).
        if (const std::optional<QRectF> r = AxisRectangle(mine); r && FiguresClosed(mine) && RectangleWithin(*r, transformed))
            return HandOut<I2DGeometryPath>(new Path(false, mine), out);
        if (const std::optional<QRectF> r = AxisRectangle(transformed); r && FiguresClosed(transformed) && RectangleWithin(*r, mine))
            return HandOut<I2DGeometryPath>(new Path(false, transformed), out);
        return HandOut<I2DGeometryPath>(new Path(false, mine.intersected(transformed)), out);
    }

    SDKResult IsEmpty(bool* out) override
    {
        if (!out) return SDK_E_POINTER;
        const QPainterPath p = path();
        *out = !infinite_ && (p.isEmpty() || p.boundingRect().isEmpty());
        return SDK_OK;
    }
    SDKResult ContainsPoint(const PointF2D& point, const Matrix2DF& matrix, bool* out) override
    {
        if (!out) return SDK_E_POINTER;
        if (infinite_) {
            *out = true;
            return SDK_OK;
        }
        const QPainterPath p = TransformOf(matrix).map(path());
        const QPointF at(point.x, point.y);
        *out = p.contains(at) || QPainterPathStroker().createStroke(p).contains(at);
        return SDK_OK;
    }
    SDKResult GetBounds(const Matrix2DF& matrix, RectF* out) override
    {
        if (!out) return SDK_E_POINTER;
        if (infinite_) return SDK_E_CANNOT_PERFORM;
        const QRectF r = TransformOf(matrix).map(path()).boundingRect();
        *out = {float(r.x()), float(r.y()), float(r.width()), float(r.height())};
        return SDK_OK;
    }

private:
    friend class Editor;
    // A painter path works its bounds out on first asking and keeps them in the figures it
    // shares with its copies: asked here, before other threads read the copies, so that their
    // reading writes nothing.
    void settleBounds()
    {
        path_.boundingRect();
        path_.controlPointRect();
    }
    mutable std::mutex lock_;
    bool infinite_;
    QPainterPath path_;
    bool finished_ = false;
    bool open_ = false;  // a figure begun and not ended
};

Editor::Editor(Path& path) : owner_(&path), path_(path) {}

SDKResult Editor::BeginFigure(const PointF2D& start)
{
    const std::lock_guard hold(path_.lock_);
    if (path_.finished_) return SDK_E_CANNOT_PERFORM;
    if (path_.open_) path_.path_.closeSubpath();
    path_.path_.moveTo(start.x, start.y);
    path_.open_ = true;
    return SDK_OK;
}

SDKResult Editor::AddLines(const PointF2D* points, uint32_t count)
{
    if (!points && count) return SDK_E_POINTER;
    const std::lock_guard hold(path_.lock_);
    if (path_.finished_ || !path_.open_) return SDK_E_CANNOT_PERFORM;
    for (uint32_t i = 0; i < count; ++i) path_.path_.lineTo(points[i].x, points[i].y);
    return SDK_OK;
}

SDKResult Editor::EndFigure(bool closed)
{
    const std::lock_guard hold(path_.lock_);
    if (path_.finished_ || !path_.open_) return SDK_E_CANNOT_PERFORM;
    // An open figure stays a line: it is drawn along, and encloses nothing.
    if (closed) path_.path_.closeSubpath();
    path_.open_ = false;
    return SDK_OK;
}

class Factory final : public ComponentImpl<I2DGeometryPathFactory>, public I2DGeometryPathFactoryWin {
public:
    int32_t AddRef() override { return ComponentImpl<I2DGeometryPathFactory>::AddRef(); }
    int32_t Release() override { return ComponentImpl<I2DGeometryPathFactory>::Release(); }
    SDKResult QueryInterface(const InterfaceId& id, void** out) override
    {
        if (out && id == MakeInterfaceId(I2DGeometryPathFactoryWin::kInterfaceName)) {
            *out = static_cast<I2DGeometryPathFactoryWin*>(this);
            AddRef();
            return SDK_OK;
        }
        return ComponentImpl<I2DGeometryPathFactory>::QueryInterface(id, out);
    }
    SDKResult CreatePath(I2DGeometryPath** out) override { return HandOut<I2DGeometryPath>(new Path, out); }
    SDKResult CreateInfinitePath(I2DGeometryPath** out) override { return HandOut<I2DGeometryPath>(new Path(true), out); }
    SDKResult CreatePathFromRegionData(const void* data, uint32_t byteSize, I2DGeometryPath** out) override
    {
        if (!out || !data) return SDK_E_POINTER;
        *out = nullptr;
        RegionDataHeader header;
        if (byteSize < sizeof header) return SDK_E_ARGUMENT;
        std::memcpy(&header, data, sizeof header);
        if (header.headerSize != sizeof header || header.count > (byteSize - sizeof header) / 16) return SDK_E_ARGUMENT;
        QPainterPath region;
        region.setFillRule(Qt::WindingFill);
        const auto* rects = static_cast<const std::byte*>(data) + sizeof header;
        for (uint32_t i = 0; i < header.count; ++i) {
            int32_t r[4];
            std::memcpy(r, rects + i * 16, sizeof r);
            if (r[2] > r[0] && r[3] > r[1]) region.addRect(QRectF(r[0], r[1], r[2] - r[0], r[3] - r[1]));
        }
        return HandOut<I2DGeometryPath>(new Path(false, region.simplified()), out);
    }
};

}  // namespace

SDKResult CreateGeometryPathFactory(I2DGeometryPathFactory** out) { return HandOut<I2DGeometryPathFactory>(new Factory, out); }

std::optional<QPainterPath> PainterPathOf(ISDKComponent* component, bool* infinite)
{
    Path* path = dynamic_cast<Path*>(component);
    if (!path) {
        SDKRefPtr<I2DGeometryPath> asked;
        if (component && QueryAs(component, asked) == SDK_OK) path = Path::Of(asked.get());
    }
    if (infinite) *infinite = path && path->infinite();
    if (!path || path->infinite()) return std::nullopt;
    return path->path();
}

}  // namespace sdk::vis
