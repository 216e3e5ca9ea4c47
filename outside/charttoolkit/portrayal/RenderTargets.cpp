/*
 * Records 2D drawings for a texture and paints them later, together and in order. Between
 * BeginDraw and EndDraw a render target turns each drawing call into a Pending, which holds the
 * transform and antialiasing of that moment, and queues it on its texture. The texture paints the
 * queue at EndDraw, or sooner when its pixels are read, copied or replaced. PaintAll may then run
 * the same drawing once per band of rows on several threads, so a Painting must own what it
 * captures and change nothing shared.
 */
#include "outside/charttoolkit/portrayal/RenderTargets.h"

#include <QPainterPath>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "outside/chartengine/store/FrameThreads.h"
#include "outside/charttoolkit/portrayal/GeometryPaths.h"
#include "platform/threads/PartPool.h"

namespace sdk::vis {

namespace {

using namespace sdk::gfx;
using scene::ITexture;

// At the limit a texture takes 16384 x 16384 x 4 bytes, 1 GiB; the bound also keeps both sides
// well within int.
constexpr uint32_t kLargestSide = 16384;
// The fewest rows worth a band's painter, and the fewest drawings worth bands at all.
constexpr int kLeastBandRows = 64;
// Below this many drawings PaintAll uses a single painter, however tall the picture is.
constexpr size_t kLeastBandedPaintings = 32;

QColor ColourOf(const ColorF& c)
{
    return QColor::fromRgbF(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
                            std::clamp(c.a, 0.0f, 1.0f));
}
// Calls rows(top, bottom) for bands of rows that cover `height` rows: at once on the frame
// threads when there are rows enough for two bands, else once on the caller.
void ForRows(int height, const std::function<void(int top, int bottom)>& rows)
{
    korvan::threads::PartPool& pool = ce::store::frameThreads();
    // The maximum keeps a negative height from turning into a huge size_t. 200 rows give at most
    // 200 / 64 = 3 bands, 127 rows only one.
    const size_t bands = std::min(pool.threads(), size_t(std::max(height, 0) / kLeastBandRows));
    if (bands < 2) {
        rows(0, height);
        return;
    }
    // Each band ends where the next begins, so no row is missed or done twice: 200 rows in 3 bands
    // are 0-66, 66-133 and 133-200. `rows` is captured by reference, which relies on run()
    // returning only after the last band.
    pool.run(bands, [&](size_t band) { rows(int(size_t(height) * band / bands), int(size_t(height) * (band + 1) / bands)); });
}

// A drawing a render target was given, with the target's state as it stood then.
struct Pending {
    QTransform transform;
    bool antialias = false;
    // The bounds in the texture's pixels, after the transform, of what the painting can touch;
    // without them it is painted in every band.
    std::optional<QRectF> reach;
    // Gets the band's rows, or null when one painter does the whole picture.
    Painting painting;
};

// Paints the drawings on `image` in order: on the caller with one painter, or in bands of rows
// on the frame threads when the picture is tall enough and they are many.
void PaintAll(QImage& image, const std::vector<Pending>& pending)
{
    // Sets the hint and the transform anew for each drawing, as the painter still has those of the
    // one before. Nothing else is reset: a painting that changes the clip or the composition mode
    // has to restore it, or the next drawings inherit it.
    const auto paint = [&pending](QPainter& painter, const QRect* rows) {
        for (const Pending& p : pending) {
            // Only saves work, since the clip already confines the band; but a reach given too
            // small makes the drawing vanish from the bands it wrongly leaves out.
            if (rows && p.reach && !p.reach->intersects(QRectF(*rows))) continue;
            painter.setRenderHint(QPainter::Antialiasing, p.antialias);
            painter.setTransform(p.transform);
            p.painting(painter, rows);
        }
    };
    korvan::threads::PartPool& pool = ce::store::frameThreads();
    const size_t bands = std::min(pool.threads(), size_t(image.height() / kLeastBandRows));
    // A picture of 600 rows allows up to 9 bands, yet with 31 drawings it is still painted by the
    // caller alone.
    if (bands < 2 || pending.size() < kLeastBandedPaintings) {
        QPainter painter;
        if (!painter.begin(&image)) throw std::runtime_error("the texture cannot be painted");
        paint(painter, nullptr);
        return;
    }
    uchar* const bits = image.bits();  // detached here on the caller
    const int width = image.width(), height = image.height();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const QImage::Format format = image.format();
    pool.run(bands, [&](size_t band) {
        const int top = int(size_t(height) * band / bands), bottom = int(size_t(height) * (band + 1) / bands);
        // A painter of the band's own over all of the texture's pixels: the same device as one
        // painter's, so that every drawing is worked out alike; its clip keeps it to its rows.
        QImage view(bits, width, height, bytesPerLine, format);
        QPainter painter;
        if (!painter.begin(&view)) throw std::runtime_error("the texture cannot be painted");
        const QRect rows(0, top, width, bottom - top);
        // Set while the painter's transform is still the identity, so the clip is in the texture's
        // rows and stays there when paint() changes the transform. The bands' rows are disjoint,
        // so no two threads write the same pixels.
        painter.setClipRect(rows);
        paint(painter, &rows);
    });
}

// A picture and the drawings not yet painted on it. While pending_ holds anything image_ is
// behind, so whatever reads or replaces pixels calls settle() first; GetSize need not, as drawings
// do not change the size.
class Texture final : public ComponentImpl<ITexture> {
public:
    explicit Texture(QImage image) : image_(std::move(image)) {}
    // The pixels with every drawing given so far painted.
    QImage& image()
    {
        settle();
        return image_;
    }
    // Whether a render target draws on it; only one at a time does.
    bool drawing() const { return drawing_; }
    void setDrawing(bool drawing) { drawing_ = drawing; }
    void add(Pending pending) { pending_.push_back(std::move(pending)); }
    // Paints what was given; the drawings are dropped whether or not they all could be painted.
    void settle()
    {
        if (pending_.empty()) return;
        std::vector<Pending> pending;
        // Swapped out before painting, so that when PaintAll throws the queue is already empty and
        // the next settle() does not paint the same drawings a second time.
        pending.swap(pending_);
        PaintAll(image_, pending);
    }
    SDKResult GetSize(SizeU* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = {uint32_t(image_.width()), uint32_t(image_.height())};
        return SDK_OK;
    }
    // Replaces the whole picture: `size` must equal the texture's, and the array must hold
    // `stride` full bytes for every row, the last included. 100 x 50 pixels at a stride of 400
    // need 20,000 bytes.
    SDKResult SetupFromPixels(const SizeU& size, int32_t pixelFormat, uint32_t stride, int32_t rowOrder, const SDKArray& pixels) override
    {
        if (!Fits(size, pixelFormat, stride, rowOrder) || pixels.elementType != SDKAny::kUInt8 ||
            pixels.data.size() < std::size_t(stride) * size.height)
            return SDK_E_ARGUMENT;
        try {
            settle();  // what was drawn before comes under the new pixels
        } catch (const std::exception&) {
            return SDK_E_INTERNAL;
        }
        // The chart picture's pixels are opaque: alpha set, whatever the fourth byte held.
        uchar* const bits = image_.bits();  // detached here on the caller
        const qsizetype bytesPerLine = image_.bytesPerLine();
        ForRows(int(size.height), [&](int top, int bottom) {
            for (int y = top; y < bottom; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(bits + y * bytesPerLine);
                const std::byte* from = pixels.data.data() + std::size_t(y) * stride;
                for (uint32_t x = 0; x < size.width; ++x) {
                    uint32_t pixel;
                    // Copied bytewise because `stride` need not be a multiple of 4, so a source
                    // pixel may not be aligned for a uint32_t.
                    std::memcpy(&pixel, from + std::size_t(x) * 4u, 4);
                    // 0x00123456 becomes 0xFF123456. With full alpha the premultiplied and the
                    // plain colour are the same, so the channels need no conversion.
                    row[x] = pixel | 0xFF000000u;
                }
            }
        });
        return SDK_OK;
    }
    // Copies the part `rect` of the picture to the same place in a buffer laid out like the
    // picture from its top left corner, not to the buffer's start. Bytes outside `rect` stay as
    // they were, and the pixels come out premultiplied, as they are kept.
    SDKResult CopyToPixels(const RectU& rect, int32_t pixelFormat, uint32_t stride, int32_t rowOrder, uint32_t bufferSize,
                           void* pixels) override
    {
        if (!pixels) return SDK_E_POINTER;
        // `rect`'s right and bottom edges are passed as the size, so the stride has to span 4 *
        // right bytes, not just the width of `rect`, and the buffer has to reach down to row
        // `bottom`. An empty or reversed `rect` is refused, which also keeps the subtractions
        // below from wrapping.
        if (!Fits({rect.right, rect.bottom}, pixelFormat, stride, rowOrder, true) || rect.left >= rect.right ||
            rect.top >= rect.bottom || std::size_t(stride) * rect.bottom > bufferSize)
            return SDK_E_ARGUMENT;
        try {
            settle();
        } catch (const std::exception&) {
            return SDK_E_INTERNAL;
        }
        // constBits() does not detach, so reading never copies the picture.
        const uchar* const bits = image_.constBits();
        const qsizetype bytesPerLine = image_.bytesPerLine();
        ForRows(int(rect.bottom - rect.top), [&](int top, int bottom) {
            for (uint32_t y = rect.top + uint32_t(top); y < rect.top + uint32_t(bottom); ++y) {
                const auto* from = reinterpret_cast<const uint32_t*>(bits + qsizetype(y) * bytesPerLine) + rect.left;
                // With left 10, top 5 and a stride of 400, the first pixel goes to byte 5 * 400 +
                // 10 * 4 = 2040.
                std::memcpy(static_cast<std::byte*>(pixels) + std::size_t(y) * stride + rect.left * 4u, from, (rect.right - rect.left) * 4u);
            }
        });
        return SDK_OK;
    }

private:
    // `within` accepts a size up to the texture's, else it must match exactly. The size is tested
    // before the stride, so 4 * width is at most 65,536 there and cannot overflow.
    bool Fits(const SizeU& size, int32_t pixelFormat, uint32_t stride, int32_t rowOrder, bool within = false) const
    {
        const bool sized = within ? size.width <= uint32_t(image_.width()) && size.height <= uint32_t(image_.height())
                                  : size.width == uint32_t(image_.width()) && size.height == uint32_t(image_.height());
        return sized && pixelFormat == scene::kPixelFormatBgra && rowOrder == scene::kRowsTopDown && stride >= 4u * size.width;
    }
    QImage image_;
    std::vector<Pending> pending_;
    // Set from a render target's BeginDraw to its EndDraw or destruction; it keeps a second target
    // from mixing its drawings into the same queue.
    bool drawing_ = false;
};

// A QBrush with the kind it reports: 0 for a solid colour, 1 for a bitmap.
class Brush final : public ComponentImpl<I2DRenderTargetBrush> {
public:
    explicit Brush(QBrush brush, int32_t kind) : brush_(std::move(brush)), kind_(kind) {}
    const QBrush& brush() const { return brush_; }
    SDKResult GetKind(int32_t* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = kind_;
        return SDK_OK;
    }

private:
    QBrush brush_;
    int32_t kind_;
};

// Holds its own copy of a texture's pixels, so what is drawn on the texture afterwards does not
// show in it.
class Bitmap final : public ComponentImpl<I2DBitmap> {
public:
    explicit Bitmap(QImage image) : image_(std::move(image)) {}
    const QImage& image() const { return image_; }
    SDKResult GetSize(SizeU* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = {uint32_t(image_.width()), uint32_t(image_.height())};
        return SDK_OK;
    }

private:
    QImage image_;
};

class StrokeStyle final : public ComponentImpl<I2DStrokeStyle> {
public:
    StrokeStyle(const StrokeStyleProperties& p, std::vector<float> dashes) : properties_(p), dashes_(std::move(dashes)) {}
    SDKResult GetProperties(StrokeStyleProperties* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = properties_;
        return SDK_OK;
    }
    // Builds the pen anew for each stroke, since brush and width come with the drawing and not
    // with the style.
    QPen Pen(const QBrush& brush, float width) const
    {
        QPen pen(brush, width);
        static constexpr Qt::PenCapStyle caps[] = {Qt::FlatCap, Qt::SquareCap, Qt::RoundCap};
        static constexpr Qt::PenJoinStyle joins[] = {Qt::MiterJoin, Qt::BevelJoin, Qt::RoundJoin};
        // QPen has one cap style for both ends, taken from startCap. Clamping keeps the index
        // within the table: -1 gives a flat cap, 7 a round one.
        pen.setCapStyle(caps[std::clamp(properties_.startCap, 0, 2)]);
        pen.setJoinStyle(joins[std::clamp(properties_.lineJoin, 0, 2)]);
        pen.setMiterLimit(properties_.miterLimit);
        if (properties_.dashStyle == 1) pen.setStyle(Qt::DashLine);
        if (properties_.dashStyle == 2) pen.setStyle(Qt::DotLine);
        // Comes after the named styles because a dash pattern replaces them. Qt counts dashes in
        // pen widths: a dash of 4 with a pen 2 wide is 8 units long.
        if (!dashes_.empty()) pen.setDashPattern(QList<qreal>(dashes_.begin(), dashes_.end()));
        pen.setDashOffset(properties_.dashOffset);
        return pen;
    }

private:
    StrokeStyleProperties properties_;
    std::vector<float> dashes_;
};

class GraphicsPath;

// Writes straight into its path, with no buffer of its own. The state that decides which calls are
// allowed is kept in the path, so several editors of one path share it.
class GraphicsEditor final : public ComponentImpl<I2DGraphicsPathEditor> {
public:
    explicit GraphicsEditor(GraphicsPath& path);
    SDKResult BeginFigure(const PointF2D& start, int32_t fill) override;
    SDKResult AddLines(const PointF2D* points, uint32_t count) override;
    SDKResult EndFigure(int32_t end) override;

private:
    // Keeps the path alive as long as the editor; path_ is the same object under its concrete
    // class.
    SDKRefPtr<I2DGraphicsPath> owner_;
    GraphicsPath& path_;
};

// Can be edited until EndEdit, which cannot be undone: from then on GetEditor and the editors
// already handed out answer SDK_E_CANNOT_PERFORM.
class GraphicsPath final : public ComponentImpl<I2DGraphicsPath> {
public:
    explicit GraphicsPath(QPainterPath path = {}, bool finished = false) : path_(std::move(path)), finished_(finished) {}
    const QPainterPath& path() const { return path_; }
    SDKResult GetEditor(I2DGraphicsPathEditor** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        if (finished_) return SDK_E_CANNOT_PERFORM;
        return HandOut<I2DGraphicsPathEditor>(new GraphicsEditor(*this), out);
    }
    SDKResult EndEdit() override
    {
        finished_ = true;
        return SDK_OK;
    }

private:
    friend class GraphicsEditor;
    QPainterPath path_;
    bool finished_;
    // Whether a figure has begun and not ended; lines are accepted only in between.
    bool open_ = false;
};

GraphicsEditor::GraphicsEditor(GraphicsPath& path) : owner_(&path), path_(path) {}
// Begun while another figure is open, this simply starts a new one, and the former stays unclosed.
// The fill argument has no effect.
SDKResult GraphicsEditor::BeginFigure(const PointF2D& start, int32_t)
{
    if (path_.finished_) return SDK_E_CANNOT_PERFORM;
    path_.path_.moveTo(start.x, start.y);
    path_.open_ = true;
    return SDK_OK;
}
SDKResult GraphicsEditor::AddLines(const PointF2D* points, uint32_t count)
{
    // A null pointer is fine with a count of 0.
    if (!points && count) return SDK_E_POINTER;
    if (path_.finished_ || !path_.open_) return SDK_E_CANNOT_PERFORM;
    for (uint32_t i = 0; i < count; ++i) path_.path_.lineTo(points[i].x, points[i].y);
    return SDK_OK;
}
SDKResult GraphicsEditor::EndFigure(int32_t end)
{
    if (path_.finished_ || !path_.open_) return SDK_E_CANNOT_PERFORM;
    // Closing adds the line back to the figure's start, which shows when the path is stroked; a
    // fill treats an open figure as closed anyway.
    if (end == kFigureClosed) path_.path_.closeSubpath();
    path_.open_ = false;
    return SDK_OK;
}

class TargetFactory final : public ComponentImpl<I2DRenderTargetFactory> {
public:
    SDKResult CreateGraphicsPath(I2DGraphicsPath** out) override { return HandOut<I2DGraphicsPath>(new GraphicsPath, out); }
    SDKResult CreateGraphicsPathFromGeometry(geometry::I2DGeometryPath* path, I2DGraphicsPath** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        const auto painterPath = PainterPathOf(path);
        if (!painterPath) return SDK_E_ARGUMENT;
        // Handed out as finished: a path made from a geometry can be drawn but not edited.
        return HandOut<I2DGraphicsPath>(new GraphicsPath(*painterPath, true), out);
    }
};

// Holds the drawing state (a stack of transforms, antialiasing, resolution) and queues drawings on
// its texture; it never paints itself. Settings may change at any time, but drawings are accepted
// only between BeginDraw and EndDraw.
class RenderTarget final : public ComponentImpl<I2DRenderTarget> {
public:
    explicit RenderTarget(SDKRefPtr<Texture> texture) : texture_(std::move(texture)) {}
    // A target dropped in the middle of a drawing still has its drawings painted, and frees the
    // texture for other targets. The exception is swallowed because a destructor must not let one
    // out.
    ~RenderTarget() override
    {
        if (!drawing_) return;
        try {
            texture_->settle();
        } catch (const std::exception&) {
        }
        texture_->setDrawing(false);
    }
    DrawingTarget drawing() const { return {drawing_, current(), dotsPerInch_}; }
    // Keeps a drawing for the end of the drawing, in the state as it stands.
    SDKResult add(const std::optional<QRectF>& reach, Painting painting)
    {
        if (!drawing_) return SDK_E_CANNOT_PERFORM;
        // The transform and antialiasing are copied here, so changing them later leaves the
        // drawings already queued as they were.
        texture_->add(Pending{current(), antialias_, reach, std::move(painting)});
        return SDK_OK;
    }

    SDKResult SetMeasurementUnits(int32_t units) override { return units == kUnitsPixels ? SDK_OK : SDK_E_ARGUMENT; }
    SDKResult SetAntialiasMode(int32_t mode) override
    {
        if (mode != kAntialiasOff && mode != kAntialiasOn) return SDK_E_ARGUMENT;
        antialias_ = mode == kAntialiasOn;
        return SDK_OK;
    }
    SDKResult SetResolution(float dotsPerInch) override
    {
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(dotsPerInch >= 1 && dotsPerInch <= 10000)) return SDK_E_ARGUMENT;
        dotsPerInch_ = dotsPerInch;
        return SDK_OK;
    }
    SDKResult GetResolution(float* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = dotsPerInch_;
        return SDK_OK;
    }
    SDKResult GetSize(SizeU* out) override { return texture_->GetSize(out); }
    SDKResult BeginDraw() override
    {
        // A second BeginDraw on this target and a texture busy with another target give different
        // errors; neither changes any state.
        if (drawing_) return SDK_E_CANNOT_PERFORM;
        if (texture_->drawing()) return SDK_E_INTERNAL;  // another target draws on the texture
        drawing_ = true;
        texture_->setDrawing(true);
        return SDK_OK;
    }
    // Paints what the drawing was given; SDK_E_INTERNAL when that failed part-way.
    SDKResult EndDraw() override
    {
        if (!drawing_) return SDK_E_CANNOT_PERFORM;
        // Both flags are cleared before painting, so that after a failure the target and the
        // texture can begin a new drawing.
        drawing_ = false;
        texture_->setDrawing(false);
        try {
            texture_->settle();
        } catch (const std::exception&) {
            return SDK_E_INTERNAL;
        }
        return SDK_OK;
    }
    SDKResult SetTransform(const Matrix2DF& matrix) override
    {
        // Replaces the whole stack, pushed transforms included, so a PopTransform right after it
        // is refused.
        transforms_ = {TransformOf(matrix)};
        return SDK_OK;
    }
    SDKResult GetTransform(Matrix2DF* out) override
    {
        if (!out) return SDK_E_POINTER;
        const QTransform t = current();
        *out = {float(t.m11()), float(t.m12()), float(t.m21()), float(t.m22()), float(t.dx()), float(t.dy())};
        return SDK_OK;
    }
    SDKResult PushTransform(const Matrix2DF& matrix) override
    {
        // Qt applies the left factor first: the pushed matrix acts on the drawing's coordinates,
        // then the transform so far. Pushing a shift by 10 onto a scale of 2 takes x = 1 to 11 and
        // then to 22.
        transforms_.push_back(TransformOf(matrix) * current());
        return SDK_OK;
    }
    SDKResult PopTransform() override
    {
        // The lowest transform always stays, as current() needs one to return.
        if (transforms_.size() <= 1) return SDK_E_CANNOT_PERFORM;
        transforms_.pop_back();
        return SDK_OK;
    }
    SDKResult Clear(const ColorF& colour) override
    {
        const QColor c = ColourOf(colour);
        // Covers the whole texture whatever the transform, and in each band the clip limits it to
        // the band's rows. Source mode replaces the pixels where blending would leave them showing
        // through a translucent colour. save() and restore() keep that mode from the drawings
        // after it.
        return add(std::nullopt, [c](QPainter& painter, const QRect*) {
            painter.save();
            painter.resetTransform();
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(QRect(0, 0, painter.device()->width(), painter.device()->height()), c);
            painter.restore();
        });
    }
    SDKResult CreateSolidColorBrush(const ColorF& colour, I2DRenderTargetBrush** out) override
    {
        return HandOut<I2DRenderTargetBrush>(new Brush(QBrush(ColourOf(colour)), 0), out);
    }
    SDKResult CreateStrokeStyle(const StrokeStyleProperties& properties, const float* dashes, uint32_t dashCount,
                                I2DStrokeStyle** out) override
    {
        if (!dashes && dashCount) return SDK_E_POINTER;
        return HandOut<I2DStrokeStyle>(new StrokeStyle(properties, std::vector<float>(dashes, dashes + dashCount)), out);
    }
    SDKResult GetFactory(I2DRenderTargetFactory** out) override { return HandOut<I2DRenderTargetFactory>(new TargetFactory, out); }
    SDKResult DrawPath(I2DGraphicsPath* path, I2DRenderTargetBrush* brush, float width, I2DStrokeStyle* style) override
    {
        // The casts give null both for a null pointer and for an object of another implementation,
        // so either is refused for path and brush. A style that is null or foreign is no error:
        // the line then gets a plain QPen.
        const auto* p = dynamic_cast<GraphicsPath*>(path);
        const auto* b = dynamic_cast<Brush*>(brush);
        if (!p || !b) return SDK_E_ARGUMENT;
        if (!drawing_) return SDK_E_CANNOT_PERFORM;
        const auto* s = dynamic_cast<StrokeStyle*>(style);
        const QPen pen = s ? s->Pen(b->brush(), width) : QPen(b->brush(), width);
        pen.dashPattern();  // worked out here, once: a pen does so on first asking, and the bands share it
        // A miter reaches out at most its limit's half-widths, a square cap a half-width's
        // diagonal.
        const double out = std::max(1.0, double(width)) * std::max(2.0, pen.miterLimit()) + 2;
        // A width of 3 and a miter limit of 10 widen the path by 3 * 10 + 2 = 32 units on each
        // side. This is done before mapping, because the pen's width is scaled by the transform as
        // well.
        const QRectF reach = current().mapRect(p->path().controlPointRect().adjusted(-out, -out, out, out));
        // The path is captured by value, so later edits do not reach the queued drawing. Each call
        // then strokes a copy of its own, as the bands would otherwise share one path's data
        // between threads.
        return add(reach, [figure = p->path(), pen](QPainter& painter, const QRect*) { painter.strokePath(Detached(figure), pen); });
    }
    SDKResult FillPath(I2DGraphicsPath* path, I2DRenderTargetBrush* brush) override
    {
        const auto* p = dynamic_cast<GraphicsPath*>(path);
        const auto* b = dynamic_cast<Brush*>(brush);
        if (!p || !b) return SDK_E_ARGUMENT;
        if (!drawing_) return SDK_E_CANNOT_PERFORM;
        // The control points' bounds enclose every curve. The margin of 2 is added after mapping,
        // so it is in the texture's pixels whatever the scale, and leaves room for antialiased
        // edges.
        const QRectF reach = current().mapRect(p->path().controlPointRect()).adjusted(-2, -2, 2, 2);
        return add(reach, [figure = p->path(), fill = b->brush()](QPainter& painter, const QRect*) { painter.fillPath(Detached(figure), fill); });
    }
    SDKResult CreateBitmapFromTexture(ITexture* texture, I2DBitmap** out) override
    {
        auto* t = dynamic_cast<Texture*>(texture);
        if (!t) return SDK_E_ARGUMENT;
        try {
            // image() paints the queued drawings first, so the bitmap shows what was drawn up to
            // now, even in the middle of a drawing; that painting is what can throw here.
            return HandOut<I2DBitmap>(new Bitmap(t->image().copy()), out);
        } catch (const std::exception&) {
            return SDK_E_INTERNAL;
        }
    }
    SDKResult CreateBitmapBrush(I2DBitmap* bitmap, int32_t extendX, int32_t extendY, I2DRenderTargetBrush** out) override
    {
        const auto* b = dynamic_cast<Bitmap*>(bitmap);
        if (!b) return SDK_E_ARGUMENT;
        // A QBrush made from an image repeats it in both directions, so wrapping is the one mode
        // it can serve.
        if (extendX != kExtendWrap || extendY != kExtendWrap) return SDK_E_NOT_IMPLEMENTED;  // tiles repeat
        return HandOut<I2DRenderTargetBrush>(new Brush(QBrush(b->image()), 1), out);
    }

private:
    QTransform current() const { return transforms_.back(); }
    SDKRefPtr<Texture> texture_;
    bool drawing_ = false;
    // Never empty: it starts with the identity, SetTransform leaves one and PopTransform keeps the
    // last.
    std::vector<QTransform> transforms_{QTransform()};
    bool antialias_ = false;
    float dotsPerInch_ = 96;
};

}  // namespace

SDKResult CreateTexture(int32_t format, const SizeU& size, ITexture** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    if (format != scene::kTextureFormatRgba || size.width == 0 || size.height == 0 || size.width > kLargestSide ||
        size.height > kLargestSide)
        return SDK_E_ARGUMENT;
    QImage image(int(size.width), int(size.height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return SDK_E_INTERNAL;
    // A new QImage's pixels are uninitialised, so without this a texture would start with
    // arbitrary content.
    image.fill(Qt::transparent);
    return HandOut<ITexture>(new Texture(std::move(image)), out);
}

// Several targets may be made for one texture; BeginDraw lets only one of them draw at a time.
SDKResult CreateRenderTarget(ITexture* texture, I2DRenderTarget** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    auto* ours = dynamic_cast<Texture*>(texture);
    if (!ours) return SDK_E_ARGUMENT;
    return HandOut<I2DRenderTarget>(new RenderTarget(SDKRefPtr<Texture>(ours)), out);
}

SDKResult CreateRenderTargetFactory(I2DRenderTargetFactory** out) { return HandOut<I2DRenderTargetFactory>(new TargetFactory, out); }

// A null or foreign target gives a default DrawingTarget and no error.
DrawingTarget DrawingTargetOf(I2DRenderTarget* target)
{
    auto* ours = dynamic_cast<RenderTarget*>(target);
    return ours ? ours->drawing() : DrawingTarget{};
}

// Queues a painting from outside this file among the target's own drawings, in call order. It runs
// after this call has returned, possibly on several threads at once, so it must not refer to the
// caller's locals. `reach` is in the texture's pixels, with the transform already applied.
SDKResult AddPainting(I2DRenderTarget* target, const std::optional<QRectF>& reach, Painting painting)
{
    auto* ours = dynamic_cast<RenderTarget*>(target);
    if (!ours) return SDK_E_ARGUMENT;
    return ours->add(reach, std::move(painting));
}

QPainterPath Detached(const QPainterPath& path)
{
    QPainterPath own = path;
    // An empty path has no element 0 to move, and so it is returned as it is.
    if (own.elementCount() == 0) return own;
    // Moving an element where it is copies the figures and their state, and only reads `path`.
    const QPainterPath::Element first = own.elementAt(0);
    own.setElementPositionAt(0, first.x, first.y);
    return own;
}

}  // namespace sdk::vis
