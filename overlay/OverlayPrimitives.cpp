#include "overlay/OverlayPrimitives.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPolygon>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "overlay/PlainImage.h"
#include "overlay/PlainLines.h"
#include "core/helpers/Geometry.h"
#include "core/helpers/TextLayouts.h"
#include "overlay/targets/PenCache.h"

namespace korvan::overlay {

std::vector<infolabeltyp> InfoLabelList;

namespace {

constexpr int kCornerWidth = 6;
constexpr int kCornerHeight = 4;

void RoundedBox(QPainter& canvas, int left, int top, int right, int bottom)
{
    // GDI's rounded rectangle excludes the right and bottom edges.
    canvas.drawRoundedRect(QRectF(left, top, right - left - 1, bottom - top - 1), kCornerWidth / 2.0, kCornerHeight / 2.0);
}

QFont SmallFont()
{
    QFont font("MS Sans Serif");
    font.setPointSize(8);
    return font;
}

// The parallel strokes of a styled line wider than one pixel.
constexpr std::array<QPoint, 7> kStrokeShifts{QPoint(0, 0), QPoint(0, 1),  QPoint(1, 0), QPoint(0, -1),
                                              QPoint(-1, 0), QPoint(1, 1), QPoint(1, -1)};
int StrokeCount(int width) { return width <= 2 ? 3 : width == 3 ? 5 : 7; }

constexpr std::array<Qt::PenStyle, 5> kPenStyles{Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                 Qt::DashDotDotLine};

// The dash patterns of the line styles for a one-pixel pen, in pixel steps along the line's
// longer axis, dash first: those the raster engine strokes for Qt's pen styles.
struct DashPattern {
    std::array<int, 6> steps;
    size_t count;
};
constexpr std::array<DashPattern, 5> kDashPatterns{{{{}, 0},
                                                    {{4, 2}, 2},
                                                    {{1, 2}, 2},
                                                    {{4, 2, 1, 2}, 4},
                                                    {{4, 2, 1, 2, 1, 2}, 6}}};

// The raster engine cuts a line a pixel beyond its device's edges and starts the dash pattern
// where it cuts: the range of a line's steps it keeps.
std::optional<std::pair<double, double>> DeviceCut(QSize device, QPointF a, QPointF b)
{
    return ClipRange(QRectF(-1, -1, device.width() + 2, device.height() + 2), a, b);
}

// The dashes of a one-pixel line from start to end (end excluded) shifted by `shift`, each a
// solid line over its steps of the whole line, so that its pixels are the whole line's.
void AppendDashes(std::vector<QLineF>& out, QSize device, QPoint start, QPoint end, QPoint shift,
                  const DashPattern& pattern)
{
    const QPointF a = start + shift, delta = end - start;
    const auto cut = DeviceCut(device, a, a + delta);
    if (!cut) return;
    const QPointF from = a + delta * cut->first, to = a + delta * cut->second;
    const QPointF part = to - from;
    const double steps = std::max(std::abs(part.x()), std::abs(part.y()));
    if (steps <= 0) return;
    const auto at = [&](double step) { return from + part * (step / steps); };
    size_t k = 0;
    for (double step = 0; step < steps; k = (k + 1) % pattern.count) {
        const double next = step + pattern.steps[k];
        if (k % 2 == 0) out.emplace_back(at(step), at(std::min(next, steps)));
        step = next;
    }
}

// `numerator / denominator` rounded half up; the denominator is positive.
int RoundedQuotient(int64_t numerator, int64_t denominator)
{
    const int64_t twice = 2 * numerator + denominator, divisor = 2 * denominator;
    return int(twice >= 0 ? twice / divisor : -((-twice + divisor - 1) / divisor));
}

// Whether step `i` of a pattern started at step 0 lies in a dash.
bool InDash(const DashPattern& pattern, int period, int i)
{
    int at = i % period;
    if (at < 0) at += period;
    for (size_t k = 0; k < pattern.count; ++k) {
        if (at < pattern.steps[k]) return k % 2 == 0;
        at -= pattern.steps[k];
    }
    return false;
}

// The dashes of a one-pixel aliased line from start to end (end excluded) written straight into
// `image`: a pixel on every step along the longer axis, the other coordinate rounded from the
// line, as the raster engine strokes it.
void WriteDashes(QImage& image, QRgb pixel, QPoint start, QPoint end, const DashPattern& pattern)
{
    const int dx = end.x() - start.x(), dy = end.y() - start.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const auto cut = DeviceCut(image.size(), start, end);
    if (steps == 0 || !cut) return;
    const int anchor = int(std::lround(cut->first * steps));
    const int first = std::max(0, int(std::ceil(cut->first * steps))), last = std::min(steps, int(cut->second * steps) + 1);
    int period = 0;
    for (size_t k = 0; k < pattern.count; ++k) period += pattern.steps[k];
    const int width = image.width(), height = image.height();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int i = first; i < last; ++i) {
        if (!InDash(pattern, period, i - anchor)) continue;
        const int x = start.x() + RoundedQuotient(int64_t(dx) * i, steps);
        const int y = start.y() + RoundedQuotient(int64_t(dy) * i, steps);
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        reinterpret_cast<QRgb*>(bits + stride * y)[x] = pixel;
    }
}

// The crossing of segment a-b with the first of the given rectangle edges it crosses, by the
// shared segment intersection.
enum Edge { kTop, kRight, kBottom, kLeft };
std::optional<QPoint> EdgeCrossing(QPoint a, QPoint b, const QRect& area, const std::array<Edge, 4>& order)
{
    const int l = area.left(), t = area.top(), r = area.left() + area.width(), btm = area.top() + area.height();
    for (Edge edge : order) {
        QPoint p1, p2;
        switch (edge) {
            case kTop: p1 = QPoint(l, t), p2 = QPoint(r, t); break;
            case kRight: p1 = QPoint(r, t), p2 = QPoint(r, btm); break;
            case kBottom: p1 = QPoint(l, btm), p2 = QPoint(r, btm); break;
            case kLeft: p1 = QPoint(l, t), p2 = QPoint(l, btm); break;
        }
        core::PixelPoint at;
        if (core::IntersectSegments(a.x(), a.y(), b.x(), b.y(), p1.x(), p1.y(), p2.x(), p2.y(), &at) == core::kSegmentsCross)
            return QPoint(at.x, at.y);
    }
    return std::nullopt;
}

bool Inside(const QRect& area, QPoint p)
{
    return p.x() >= area.left() && p.x() < area.left() + area.width() && p.y() >= area.top() &&
           p.y() < area.top() + area.height();
}

}  // namespace

int LabelFontPoints(float displaySizeFactor) { return int(15.0f * displaySizeFactor); }

const QFont& LabelFont(float displaySizeFactor)
{
    static QFont font;
    static int points = 0;
    if (const int wanted = LabelFontPoints(displaySizeFactor); points == 0 || wanted != points) {
        font = QFont(QStringLiteral("Arial Narrow"));
        font.setPointSize(wanted);
        font.setBold(true);
        points = wanted;
    }
    return font;
}

const QFont& PlainLabelFont(float displaySizeFactor)
{
    static QFont font;
    static int points = 0;
    if (const int wanted = LabelFontPoints(displaySizeFactor); points == 0 || wanted != points) {
        font = LabelFont(displaySizeFactor);
        font.setBold(false);
        points = wanted;
    }
    return font;
}

int DrawLabel(QPainter& canvas, const PrimitiveContext& context, int x, int y, Colour background, const QString& text,
              Colour textColour, bool tallBox)
{
    // Written from kept layouts with kept pens and brushes; the font is set only where the
    // canvas has another.
    static core::TextLayouts layouts;
    SetPen(canvas, textColour, 1);
    const bool box = background != clNone;
    if (box) SetBrush(canvas, background);
    else canvas.setBrush(Qt::NoBrush);
    const QFont& font = LabelFont(context.displaySizeFactor);
    SetFont(canvas, font);
    const core::TextLayout& layout = layouts.Get(font, text);
    const int w = layout.width, h = QFontMetrics(font).height();
    if (box) RoundedBox(canvas, x, y + 2, x + w + 4, tallBox ? y + h : y + h - 2);
    canvas.setBrush(Qt::NoBrush);
    core::WriteText(canvas, QPoint(x + 2, y), layout);
    return w;
}

int DrawSmallLabel(QPainter& canvas, int x, int y, Colour background, const QString& text, Colour textColour)
{
    // The labels of every target on every pass: their layouts are kept, written without setting
    // the canvas's font (a painter copies every font it is given), with kept pens and brushes.
    static core::TextLayouts layouts;
    static const QFont font = SmallFont();
    static const int h = QFontMetrics(font).height();
    SetPen(canvas, textColour, 1);
    const int w = layouts.Get(font, text).width;
    if (background != clNone) {
        SetBrush(canvas, background);
        RoundedBox(canvas, x, y, x + w + 4, y + h);
    }
    canvas.setBrush(Qt::NoBrush);
    layouts.Draw(canvas, font, QPoint(x + 2, y), text);
    return w;
}

QRect DrawInfoBox(QPainter& canvas, const PrimitiveContext& context, int x, int y, Colour background, const QString& text)
{
    // Lines as a string list takes them: a line break at the very end starts no further line.
    QStringList lines = text.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) return {};
    canvas.setPen(QPen(ToQColor(context.windowTextColour), 1));
    canvas.setBrush(QBrush(ToQColor(background)));
    const QFont font = SmallFont();
    canvas.setFont(font);
    const QFontMetrics metrics(font);
    int widest = 0, height = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
        height += metrics.height();
    }
    RoundedBox(canvas, x, y, x + widest + 8, y + height);
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(ToQColor(context.infoTextColour));
    const QRect textRect(QPoint(x + 2, y), QPoint(x + widest + 6 - 1, y + height - 1));
    canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text);
    return textRect;
}

void DrawLine(QPainter& canvas, Colour colour, int width, QPoint start, QPoint end, int style)
{
    if (start == end) return;
    // A style out of the table keeps the canvas's.
    const Qt::PenStyle penStyle =
        style >= 0 && style < int(kPenStyles.size()) ? kPenStyles[size_t(style)] : canvas.pen().style();
    const bool strokes = !(style == kSolid || width == 1);
    const int penWidth = strokes ? 1 : width;
    const int strokeCount = strokes ? StrokeCount(width) : 1;
    const QPaintDevice* device = canvas.device();
    if (style > kSolid && style < int(kDashPatterns.size()) && device != nullptr && canvas.transform().isIdentity()) {
        // A styled line of one-pixel strokes as the dashes of the strokes: the raster engine
        // allocates its pattern for every dashed line, and the target pass draws hundreds. Written
        // straight into a plain image, else drawn as solid pieces.
        const DashPattern& pattern = kDashPatterns[size_t(style)];
        SetPen(canvas, colour, 1, Qt::SolidLine, Qt::FlatCap);
        QImage* plain = canvas.testRenderHint(QPainter::Antialiasing) ? nullptr : PlainImageOf(canvas);
        if (plain != nullptr) {
            const QRgb pixel = ToQColor(colour).rgba() | 0xFF000000u;
            for (int i = 0; i < strokeCount; ++i) {
                const QPoint shift = kStrokeShifts[size_t(i)];
                WriteDashes(*plain, pixel, start + shift, end + shift, pattern);
            }
            return;
        }
        static std::vector<QLineF> dashes;
        dashes.clear();
        for (int i = 0; i < strokeCount; ++i)
            AppendDashes(dashes, QSize(device->width(), device->height()), start, end, kStrokeShifts[size_t(i)], pattern);
        canvas.drawLines(dashes.data(), int(dashes.size()));
        return;
    }
    SetPen(canvas, colour, penWidth, penStyle, Qt::FlatCap);
    for (int i = 0; i < strokeCount; ++i) {
        const QPoint shift = strokes ? kStrokeShifts[size_t(i)] : QPoint();
        canvas.drawLine(start + shift, end + shift);
    }
    if (penStyle != Qt::SolidLine) SetPen(canvas, colour, penWidth, Qt::SolidLine, Qt::FlatCap);
}

bool ClipToChartArea(const QRect& area, QPoint& a, QPoint& b)
{
    const QPoint end1 = a, end2 = b;
    if (!Inside(area, end1)) {
        const auto at = EdgeCrossing(end1, end2, area, {kTop, kRight, kBottom, kLeft});
        if (!at) return false;
        a = *at;
    }
    if (!Inside(area, end2)) {
        const auto at = EdgeCrossing(end1, end2, area, {kLeft, kBottom, kRight, kTop});
        if (!at) return false;
        b = *at;
    }
    return true;
}

bool DrawCourseLabel(QPainter& canvas, const PrimitiveContext& context, const QString& first, QPoint end1, QPoint end2,
                     double courseDeg, const QString& second, bool force, bool record)
{
    if (!force && std::abs(end1.x() - end2.x()) + std::abs(end1.y() - end2.y()) < 200) return false;
    if (courseDeg < 0) courseDeg += 360;
    QPoint a = end1, b = end2;
    if (!ClipToChartArea(context.chartArea, a, b)) return false;
    QFont font = canvas.font();
    font.setPointSize(LabelFontPoints(context.displaySizeFactor));
    canvas.setFont(font);
    canvas.setPen(ToQColor(context.legLabelColour));
    const QFontMetrics metrics(font);
    const QPoint mid((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    const int dy = ((courseDeg > 90 && courseDeg < 180) || courseDeg > 270) ? -15 : 15;

    QPoint anchor1(mid.x() - 25, mid.y() - dy);
    int hw = 0, hh = 0;
    if (!first.isEmpty()) {
        hw = metrics.horizontalAdvance(first) / 2;
        hh = metrics.height() / 2;
        if (hw > 25) anchor1.setX(mid.x() - hw);
        if (hh > 15) anchor1.ry() -= hh - 15;
        canvas.drawText(QPoint(anchor1.x() - hw, anchor1.y() - hh + metrics.ascent()), first);
    }
    if (record) InfoLabelList.push_back({first, anchor1.x(), anchor1.y()});

    if (!second.isEmpty()) {
        QPoint anchor2(mid.x() + 25, mid.y() + dy);
        hw = metrics.horizontalAdvance(second) / 2;
        hh = metrics.height() / 2;
        if (hw > 25) anchor2.setX(mid.x() + hw);
        if (hh > 15) anchor2.ry() += hh - 15;
        canvas.drawText(QPoint(anchor2.x() - hw, anchor2.y() - hh + metrics.ascent()), second);
        if (record) InfoLabelList.push_back({second, anchor2.x(), anchor2.y()});
    }
    return true;
}

void DrawChevrons(QPainter& canvas, const PrimitiveContext& context, int count, QPoint apex, double courseRad)
{
    double c = courseRad + M_PI / 2;
    if (count == 9)
        count = 1;
    else if (context.chartRotation != 0)
        c -= context.chartRotation * M_PI / 180.0;
    const int arm = int(15.0f * context.displaySizeFactor);
    for (int i = 0; i < count; ++i) {
        const QPoint e1 = apex + QPoint(int(std::cos(c - 0.7) * arm), int(std::sin(c - 0.7) * arm));
        const QPoint e2 = apex + QPoint(int(std::cos(c + 0.7) * arm), int(std::sin(c + 0.7) * arm));
        canvas.drawPolyline(QPolygon({e1, apex, e2}));
        apex = QPoint(int(apex.x() + 8 * std::cos(c)), int(apex.y() + 8 * std::sin(c)));
    }
}

}  // namespace korvan::overlay
