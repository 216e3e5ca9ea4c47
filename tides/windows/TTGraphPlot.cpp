/*
 * Paints one scene of the graph, and converts between widget pixels and the scene's days and
 * values. SetScene replaces the whole scene and repairs empty ranges, which the conversions use as
 * divisors. Drawing and mouse handling share the rectangle from PlotRect, so the picture and the
 * reported times agree. A paint runs in layers over one painter: light bands and marker lines,
 * axes, curve, then arrows, with later layers covering earlier ones. Painting also records the
 * drawn labels and the arrow count for the accessors.
 */
#include "tides/windows/TTGraphPlot.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/colours/ColourArithmetic.h"
#include "tides/windows/TTGraphAxis.h"

namespace korvan::tides::windows {

namespace {

constexpr int kAxisGap = 6;

QColor Colour(core::ColorRef c) { return core::ToQColor(c); }

QColor LightColour(const core::TTWinColors& c, int32_t kind)
{
    switch (kind) {
    case kNauticalTwilight: return Colour(c.DeepTwilightColor);
    case kCivilTwilight: return Colour(c.TwilightColor);
    case kNight: return Colour(c.NightColor);
    default: return Colour(c.BackColor);
    }
}

// A step of the left axis of at least `minimum`, from 0.1 upwards in 1, 2, 5 steps.
double ValueStep(double minimum)
{
    // The factors 2, 2.5, 2 give 0.1, 0.2, 0.5, 1.0 and so on: a minimum of 0.4 yields 0.5. The
    // count of 30 bounds the loop for a huge minimum.
    double step = 0.1;
    for (int i = 0; step < minimum && i < 30; ++i) step *= (i % 3 == 1) ? 2.5 : 2.0;
    return step;
}

}  // namespace

QFont TideWindowFont(int pixelHeight)
{
    // The condensed stand-in is wider than the preferred face: three quarters of its height fit
    // the same room.
    static const bool preferred = QFontDatabase::families().contains("Haettenschweiler");
    if (preferred) {
        QFont font("Haettenschweiler");
        font.setPixelSize(pixelHeight);
        return font;
    }
    QFont font("DejaVu Sans Condensed");
    font.setPixelSize(std::max(8, pixelHeight * 3 / 4));
    return font;
}

TTGraphPlot::TTGraphPlot(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // Qt no longer clears the widget before a paint, so paintEvent must cover the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 120);
}

void TTGraphPlot::SetScene(TTGraphScene scene)
{
    // The negated tests also catch NaN, which fails every ordering comparison. A flat range such
    // as 2.0 to 2.0 becomes 2.0 to 3.0.
    if (!(scene.maxValue > scene.minValue)) scene.maxValue = scene.minValue + 1.0;
    if (!(scene.days > 0.0)) scene.days = 1.0;
    scene_ = std::move(scene);
    update();
}

QRect TTGraphPlot::PlotRect() const
{
    // The layout depends on the size and a fixed font alone, so it is kept until the size changes;
    // anything else that came to affect it would have to reset plotFor_.
    if (plotFor_ == size()) return plot_;
    const QFontMetrics metrics(TideWindowFont());
    const int left = metrics.horizontalAdvance("-00.0") + kAxisGap + 2;
    const int top = metrics.height() + 2;
    const int bottom = 2 * metrics.height() + kAxisGap;
    // Room on the right for half of the last bottom label, which is centred on the axis' end.
    const int right = std::max(12, (BottomLabelGap(metrics) + 1) / 2);
    plotFor_ = size();
    plot_ = QRect(QPoint(left, top), QPoint(std::max(left + 10, width() - right), std::max(top + 10, height() - bottom)));
    return plot_;
}

double TTGraphPlot::DaysAtX(double x) const
{
    const QRect r = PlotRect();
    // Inverse of XOfDays, with nothing clamped: left of the plot gives negative days. With edges
    // at 50 and 530 and 2 days, x = 170 gives 0.5.
    return (x - r.left()) / std::max(1, r.right() - r.left()) * scene_.days;
}

double TTGraphPlot::XOfDays(double days) const
{
    const QRect r = PlotRect();
    return r.left() + days / scene_.days * (r.right() - r.left());
}

double TTGraphPlot::YOfValue(double value) const
{
    const QRect r = PlotRect();
    return r.bottom() - (value - scene_.minValue) / (scene_.maxValue - scene_.minValue) * (r.bottom() - r.top());
}

bool TTGraphPlot::SafeLineShown() const
{
    return scene_.tide && scene_.minSafeTide != 0.0 && scene_.minSafeTide > scene_.minValue &&
           scene_.minSafeTide < scene_.maxValue;
}

std::vector<QLine> TTGraphPlot::ArrowStrokes(int x, int y, double directionDegrees)
{
    const double a = directionDegrees * M_PI / 180.0;
    const auto turned = [&](double dx, double dy) {
        return QPoint(static_cast<int>(std::lround(x + dx * std::cos(a) - dy * std::sin(a))),
                      static_cast<int>(std::lround(y + dy * std::cos(a) + dx * std::sin(a))));
    };
    // Direction 0 points up and angles turn clockwise, as y grows downwards: at 90 degrees the tip
    // lies at (x + 14, y). The tail stays on the given point.
    const QPoint tip = turned(0, -14), left = turned(-4, -10), tail = turned(0, 0), right = turned(4, -10);
    return {QLine(left, tip), QLine(right, tip), QLine(tip, tail)};
}

void TTGraphPlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QRect r = PlotRect();
    DrawBackground(p, r);
    DrawAxes(p, r);
    DrawCurve(p);
    DrawOverCurve(p, r);
}

void TTGraphPlot::DrawBackground(QPainter& p, const QRect& r) const
{
    const core::TTWinColors& c = scene_.colours;
    p.setPen(QPen(Colour(c.TextColor), 1));
    p.setBrush(Colour(c.BackColor));
    p.drawRect(QRect(r.topLeft(), QPoint(r.right() + 1, r.bottom())));
    p.setPen(Qt::NoPen);
    const auto clampX = [&](double x) { return std::clamp(x, double(r.left() + 1), double(r.right() + 1)); };
    const std::vector<TTAstroEvent>& light = scene_.light;
    for (size_t i = 0; i < light.size(); ++i) {
        // Events must be in ascending time, since the first one past the end stops the loop.
        if (light[i].Time > scene_.days) break;
        const double from = clampX(XOfDays(light[i].Time));
        // Each band lasts until the next event, and the last to the right edge. The extra pixel
        // closes the seam and is painted over by the next band; an event before the start is
        // clamped to the left edge.
        const double to = i + 1 < light.size() ? clampX(XOfDays(light[i + 1].Time) + 1) : r.right() + 1;
        if (to <= from) continue;
        p.fillRect(QRectF(from, r.top() + 1, to - from, r.bottom() - r.top() - 1), LightColour(c, light[i].Kind));
    }
    if (scene_.tide && scene_.minSafeTide != 0.0) {
        if (SafeLineShown()) {
            p.setPen(QPen(Colour(c.TextColor), 1));
            const double y = YOfValue(scene_.minSafeTide);
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        }
        const std::vector<TTSafeData>& safe = scene_.safeChanges;
        // Each change colours the bar up to the following one, so the last entry serves only as an
        // end and a single entry draws nothing.
        for (size_t i = 0; i + 1 < safe.size(); ++i) {
            const double from = XOfDays(std::min(safe[i].Time, scene_.days));
            const double to = XOfDays(std::min(safe[i + 1].Time, scene_.days));
            p.setPen(QPen(Colour(safe[i].Kind == kSafeFromHere ? c.CurveColor : c.UnsafeColor), 3, Qt::SolidLine,
                          Qt::FlatCap));
            p.drawLine(QPointF(from, r.bottom() - 3), QPointF(to, r.bottom() - 3));
        }
    }
    const auto vertical = [&](const std::optional<double>& at, core::ColorRef colour) {
        if (!at || !(*at > 0.0 && *at < scene_.days)) return;
        p.setPen(QPen(Colour(colour), 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(XOfDays(*at), r.top()), QPointF(XOfDays(*at), r.bottom()));
    };
    vertical(scene_.now, c.TextColor);
    // Drawn second, so the selected time covers the now line where both coincide.
    vertical(scene_.selected, c.SelectedColor);
}

void TTGraphPlot::DrawAxes(QPainter& p, const QRect& r)
{
    const core::TTWinColors& c = scene_.colours;
    const QFont font = TideWindowFont();
    const QFontMetrics metrics(font);
    p.setFont(font);
    p.setPen(QPen(Colour(c.TextColor), 1));
    p.drawText(QPoint(2, metrics.ascent()), QString::fromStdString(scene_.title));
    // Left axis: labels at a step that leaves room for each.
    const double span = scene_.maxValue - scene_.minValue;
    // Each label gets 1.2 text heights: a span of 5 over 300 pixels with 20 pixel text needs at
    // least 0.4, so the step is 0.5.
    const double step = ValueStep(span * metrics.height() * 1.2 / std::max(1, r.bottom() - r.top()));
    for (double v = std::ceil(scene_.minValue / step - 1e-9) * step; v <= scene_.maxValue + 1e-9; v += step) {
        const int y = static_cast<int>(std::lround(YOfValue(v)));
        p.drawLine(r.left() - 4, y, r.left(), y);
        // Accumulated rounding can leave a tiny negative value near zero, which would print as
        // -0.0.
        const QString text = QString::number(std::abs(v) < step / 2 ? 0.0 : v, 'f', 1);
        p.drawText(QRect(0, y - metrics.height() / 2, r.left() - kAxisGap, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, text);
    }
    // Bottom axis: a label every ceil(days) hours, spaced so that no two overlap.
    if (!scene_.toDisplay) return;
    // Each paint labels afresh, so that the first label carries its date.
    TTAxisLabeller labeller;
    // A date that falls on a label left out for room goes on the next label drawn.
    std::string pendingDate;
    const int minGap = BottomLabelGap(metrics);
    double lastX = -1e9;
    bottomLabels_.clear();
    for (int i = 0;; ++i) {
        const double days = AxisLabelDays(scene_.days, i);
        if (days > scene_.days + 1e-9) break;
        const double x = XOfDays(days);
        p.drawLine(QPointF(x, r.bottom()), QPointF(x, r.bottom() + 4));
        // The labeller is asked even for labels that are then skipped, so it sees every change of
        // day.
        std::string label = labeller.Label(days, scene_.baseTime, scene_.toDisplay);
        const size_t newline = label.find('\n');
        if (newline != std::string::npos) {
            pendingDate = label.substr(newline);
            label.resize(newline);
        }
        if (x - lastX < minGap) continue;
        lastX = x;
        label += pendingDate;
        pendingDate.clear();
        // Each label as wide as its text needs, and whole within the graph.
        const QString text = QString::fromStdString(label);
        constexpr int flags = Qt::AlignHCenter | Qt::AlignTop;
        const double needed = std::max(minGap, metrics.boundingRect(QRect(), flags, text).width());
        QRectF box(x - needed / 2.0, r.bottom() + 4, needed, 2 * metrics.height());
        // Right edge first, then left: in a widget narrower than the label the start of the box
        // stays visible.
        if (box.right() > width()) box.moveRight(width());
        if (box.left() < 0) box.moveLeft(0);
        p.drawText(box, flags, text);
        bottomLabels_.push_back({box, text});
    }
}

void TTGraphPlot::DrawCurve(QPainter& p) const
{
    const core::TTWinColors& c = scene_.colours;
    const std::vector<TTGraphData>& points = scene_.points;
    // Each segment takes the colour of the point it leads to; runs of one colour are one line.
    const auto unsafe = [&](size_t i) {
        return scene_.tide && scene_.minSafeTide != 0.0 && points[i].Value < scene_.minSafeTide;
    };
    const auto at = [&](size_t i) { return QPointF(XOfDays(points[i].Time), YOfValue(points[i].Value)); };
    p.setRenderHint(QPainter::Antialiasing, true);
    QPolygonF run;
    for (size_t i = 1; i < points.size(); ++i) {
        // A new run begins with the last point of the previous one, so the line has no gap at a
        // colour change. With a minimum safe tide of 1.8, values 3.0, 2.5, 1.0, 1.2 give one
        // normal segment, then a run of two unsafe ones from 2.5.
        if (run.isEmpty()) run << at(i - 1);
        run << at(i);
        // The end test comes first, as unsafe(i + 1) would read past the last point.
        if (i + 1 == points.size() || unsafe(i + 1) != unsafe(i)) {
            p.setPen(QPen(Colour(unsafe(i) ? c.UnsafeColor : c.CurveColor), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(run);
            run.clear();
        }
    }
    p.setRenderHint(QPainter::Antialiasing, false);
}

void TTGraphPlot::DrawOverCurve(QPainter& p, const QRect& r)
{
    const core::TTWinColors& c = scene_.colours;
    // Reset before the early returns, so a graph without arrows reports none.
    arrowsDrawn_ = 0;
    if (SafeLineShown()) {
        const QFontMetrics metrics(TideWindowFont());
        p.setPen(Colour(c.TextColor));
        p.drawText(QPointF(r.left() + 2, YOfValue(scene_.minSafeTide) - 2 - metrics.descent()), "min.safe");
    }
    if (scene_.tide || scene_.days >= 3.0 || !scene_.sample) return;
    const double n = std::ceil(scene_.days);
    for (int i = 1; i <= 2 * int(LabelsPerGraph) - 1; ++i) {
        // 47 times strictly between the ends: for one day every half hour from 0.5 to 23.5 hours,
        // for two days every hour.
        const double t = n / (2.0 * LabelsPerGraph) * i;
        double rate = 0.0, direction = 0.0;
        if (!scene_.sample(t, rate, direction)) continue;
        const std::vector<QLine> strokes =
            ArrowStrokes(static_cast<int>(XOfDays(t)), static_cast<int>(YOfValue(rate)), direction);
        // The wide outline goes first; the thin strokes over it leave a rim that sets the arrow
        // off from the curve.
        p.setPen(QPen(Colour(c.ArrowOutlineColor), 3));
        p.drawLines(strokes.data(), int(strokes.size()));
        p.setPen(QPen(Colour(c.ArrowColor), 1));
        p.drawLines(strokes.data(), int(strokes.size()));
        ++arrowsDrawn_;
    }
}

void TTGraphPlot::mouseMoveEvent(QMouseEvent* event)
{
    const double days = DaysAtX(event->position().x());
    // The widget's margins count as outside too. Receivers must test with isnan, as NaN equals
    // nothing, itself included.
    emit MouseMovedTo(days >= 0.0 && days <= scene_.days ? days : std::numeric_limits<double>::quiet_NaN());
}

void TTGraphPlot::mousePressEvent(QMouseEvent* event) { emit Pressed(event->button()); }

void TTGraphPlot::leaveEvent(QEvent*) { emit MouseMovedTo(std::numeric_limits<double>::quiet_NaN()); }

}  // namespace korvan::tides::windows
