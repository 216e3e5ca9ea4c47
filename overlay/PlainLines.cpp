#include "overlay/PlainLines.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "overlay/PlainImage.h"

namespace korvan::overlay {
namespace {

// The image's rows as the writing needs them.
struct Pixels {
    explicit Pixels(QImage& image)
        : bits(image.bits()), stride(image.bytesPerLine()), width(image.width()), height(image.height())
    {
    }
    uchar* bits;
    qsizetype stride;
    int width, height;
};

// The first whole pixel whose centre lies at or after `x`: ceil(x - 0.5).
int FirstCentreFrom(double x) { return int(std::ceil(x - 0.5)); }

// One side of the rectangle seen from the rows: x as a linear function of the row, followed
// row by row in fixed point (16 bits of fraction; over the rows of an image it drifts by
// less than a hundredth of a pixel).
class RowEdge {
public:
    static constexpr int kFraction = 16;
    static constexpr int64_t kOne = int64_t(1) << kFraction;
    // x = at + perRow * (row + 0.5), from `firstRow` on; the first pixel whose centre lies at
    // or after it.
    RowEdge(double at, double perRow, int firstRow)
        : fixed_(Fixed(at + perRow * (firstRow + 0.5) - 0.5)), step_(Fixed(perRow))
    {
    }
    int FirstCentre() const { return int((fixed_ + kOne - 1) >> kFraction); }
    void NextRow() { fixed_ += step_; }

private:
    static int64_t Fixed(double x)
    {
        const double scaled = x * double(kOne);
        return int64_t(scaled >= 0.0 ? scaled + 0.5 : scaled - 0.5);
    }
    int64_t fixed_, step_;
};

// Where a row's centre line lies between two parallel edges of a rectangle: x = at + perRow * y
// plus `from` and `to`.
struct Band {
    // Edges within a millionth of the rows' direction are taken as along the rows: over the
    // image's width they lie less than a hundredth of a pixel off, and the fixed point of
    // their slope stays in range.
    static constexpr double kAlongTheRows = 1e-6;
    double at = 0.0, perRow = 0.0, from = 0.0, to = 0.0;
    bool unbounded = true;  // the edges run along the rows: the row range holds them
    // The band of points p with low <= (p - origin) . axis <= high; `axis` is a unit vector.
    static Band Of(QPointF origin, QPointF axis, double low, double high)
    {
        Band band;
        if (std::abs(axis.x()) < kAlongTheRows) return band;
        band.unbounded = false;
        band.perRow = -axis.y() / axis.x();
        band.at = origin.x() - origin.y() * band.perRow;
        band.from = std::min(low / axis.x(), high / axis.x());
        band.to = std::max(low / axis.x(), high / axis.x());
        return band;
    }
};

// A pixel centre on an edge goes to the shape on the edge's right or below it, as the raster
// engine puts the odd pixel of an odd width.
constexpr double kTieShiftPx = 1.0 / 4096;

// The rectangle's sides of `band` from `firstRow` on; with an unbounded band, the image's.
struct BandEdges {
    BandEdges(const Band& band, int firstRow, int width)
        : left(band.unbounded ? 0.5 : band.at + band.from, band.unbounded ? 0.0 : band.perRow, firstRow),
          right(band.unbounded ? width + 0.5 : band.at + band.to, band.unbounded ? 0.0 : band.perRow, firstRow)
    {
    }
    RowEdge left, right;
};

// Sets the pixels whose centres lie inside the rectangle of the segment a-b, `along` pixels
// beyond each end and `half` to each side; `unit` is a-b's direction.
void FillSegment(const Pixels& image, QRgb pixel, QPointF a, QPointF b, QPointF unit, double half, double along)
{
    const QPointF tie(kTieShiftPx, kTieShiftPx);
    a += tie;
    b += tie;
    const QPointF normal(-unit.y(), unit.x());
    const QPointF delta = b - a;
    const double length = std::sqrt(delta.x() * delta.x() + delta.y() * delta.y());
    const QPointF side = normal * half, beyond = unit * along;
    double top = a.y(), bottom = a.y();
    for (const QPointF corner : {a - beyond + side, a - beyond - side, b + beyond + side, b + beyond - side}) {
        top = std::min(top, corner.y());
        bottom = std::max(bottom, corner.y());
    }
    const int firstRow = std::max(0, FirstCentreFrom(top));
    const int lastRow = std::min(image.height - 1, FirstCentreFrom(bottom) - 1);
    if (firstRow > lastRow) return;
    BandEdges across(Band::Of(a, normal, -half, half), firstRow, image.width);
    BandEdges lengthwise(Band::Of(a, unit, -along, length + along), firstRow, image.width);
    RowEdge acrossLeft = across.left, acrossRight = across.right;
    RowEdge alongLeft = lengthwise.left, alongRight = lengthwise.right;
    uchar* line = image.bits + image.stride * firstRow;
    for (int y = firstRow; y <= lastRow; ++y, line += image.stride) {
        const int from = std::max({0, acrossLeft.FirstCentre(), alongLeft.FirstCentre()});
        const int to = std::min({image.width, acrossRight.FirstCentre(), alongRight.FirstCentre()}) - 1;
        auto* row = reinterpret_cast<QRgb*>(line);
        for (int x = from; x <= to; ++x) row[x] = pixel;
        acrossLeft.NextRow();
        acrossRight.NextRow();
        alongLeft.NextRow();
        alongRight.NextRow();
    }
}

class PlainWriter {
public:
    PlainWriter(QImage& image, const PlainLinePen& pen)
        : image_(image),
          pixel_(pen.colour.rgba() | 0xFF000000u),
          half_(pen.widthPx / 2.0),
          along_(pen.cap == Qt::SquareCap ? half_ : 0.0),
          dash_(pen.dashPx),
          period_(pen.dashPx > 0.0 ? pen.dashPx + std::max(pen.gapPx, 0.0) : 0.0),
          // Everything that can set a pixel of the image.
          bounds_(QRectF(0, 0, image.width(), image.height()).adjusted(-half_ - along_ - 1, -half_ - along_ - 1,
                                                                       half_ + along_ + 1, half_ + along_ + 1))
    {
    }

    void Write(const QLineF& line)
    {
        const double dx = line.dx(), dy = line.dy();
        const double length = std::sqrt(dx * dx + dy * dy);
        if (!(length > 0.0) || !std::isfinite(length)) return;
        const double phase = phase_;
        if (period_ > 0.0) phase_ = std::fmod(phase_ + length, period_);
        const auto cut = ClipRange(bounds_, line.p1(), line.p2());
        if (!cut) return;
        const QPointF unit = (line.p2() - line.p1()) / length;
        const auto at = [&](double s) { return line.p1() + unit * s; };
        const double from = cut->first * length, to = cut->second * length;
        if (period_ <= 0.0) {
            FillSegment(image_, pixel_, at(from), at(to), unit, half_, along_);
            return;
        }
        // Dashes start at whole periods from the line's start less its phase.
        for (double start = std::floor((from + phase) / period_) * period_ - phase; start < to; start += period_) {
            const double dashFrom = std::max(start, from), dashTo = std::min(start + dash_, to);
            if (dashTo > dashFrom) FillSegment(image_, pixel_, at(dashFrom), at(dashTo), unit, half_, along_);
        }
    }

private:
    Pixels image_;
    QRgb pixel_;
    double half_, along_, dash_, period_;
    QRectF bounds_;
    double phase_ = 0.0;  // pixels into the dash pattern where the next line starts
};

void DrawWithPainter(QPainter& canvas, const PlainLinePen& pen, std::span<const QLineF> lines)
{
    QPen stroke(QBrush(pen.colour), pen.widthPx, Qt::SolidLine, pen.cap, Qt::BevelJoin);
    if (pen.dashPx > 0.0) {
        const double width = std::max(pen.widthPx, 1);
        stroke.setDashPattern({pen.dashPx / width, std::max(pen.gapPx, 0.0) / width});
    }
    const QPen saved = canvas.pen();
    canvas.setPen(stroke);
    canvas.drawLines(lines.data(), int(lines.size()));
    canvas.setPen(saved);
}

}  // namespace

std::optional<std::pair<double, double>> ClipRange(const QRectF& bounds, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    double t0 = 0.0, t1 = 1.0;
    const std::array<std::pair<double, double>, 4> sides{{{-d.x(), a.x() - bounds.left()},
                                                          {d.x(), bounds.right() - a.x()},
                                                          {-d.y(), a.y() - bounds.top()},
                                                          {d.y(), bounds.bottom() - a.y()}}};
    for (const auto& [p, q] : sides) {
        if (p == 0) {
            if (q < 0) return std::nullopt;
            continue;
        }
        const double t = q / p;
        if (p < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    if (t0 > t1) return std::nullopt;
    return std::pair{t0, t1};
}

void DrawPlainLines(QPainter& canvas, const PlainLinePen& pen, std::span<const QLineF> lines)
{
    if (lines.empty()) return;
    const bool writable = pen.colour.alpha() == 255 && pen.widthPx >= 2 &&
                          (pen.cap == Qt::FlatCap || pen.cap == Qt::SquareCap) &&
                          !canvas.testRenderHint(QPainter::Antialiasing);
    QImage* image = writable ? PlainImageOf(canvas) : nullptr;
    if (image == nullptr) {
        DrawWithPainter(canvas, pen, lines);
        return;
    }
    PlainWriter writer(*image, pen);
    for (const QLineF& line : lines) writer.Write(line);
}

}  // namespace korvan::overlay
