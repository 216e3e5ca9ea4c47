/*
 * Takes one day of heights or rates from a borrowed calculator into samples_, then serves painting
 * and mouse read-outs from that store without asking again. The Init calls, the GMT setters and
 * SetGeoObject record settings; RedrawDiagram turns them into samples and schedules the paint. It
 * needs a calculator, an accepted date and an object first, and otherwise leaves the diagram
 * empty. The store holds either the whole day or nothing, so its readers never meet a partial
 * curve.
 */
#include "tides/windows/EngineTideDiagram.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "outside/chartengine/store/DataSet.h"
#include "platform/win/Com.h"
#include "tides/TTFormat.h"

namespace korvan::tides::windows {

using namespace korvan::win;

namespace {

constexpr int kSamplesPerHour = 6;  // every 10 minutes
constexpr int kMarginLeft = 58, kMarginRight = 8, kMarginTop = 8, kMarginBottom = 22;

// The table keeps red in the low byte: 0x0000C8 comes out as red 200, and 0xFF0000 as pure blue.
QColor ColourOf(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

EngineTideDiagram::EngineTideDiagram(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    setMouseTracking(true);
    colours_[kDiagramBack] = 0xFFFFFF;
    colours_[kDiagramPlot] = 0xF0F0F0;
    colours_[kDiagramCurve] = 0x008000;
    colours_[kDiagramEbb] = 0x0000C8;
    colours_[kDiagramGrid] = 0xC8C8C8;
    colours_[kDiagramText] = 0x000000;
    colours_[kDiagramNowLine] = 0xFF0000;
}

HRESULT EngineTideDiagram::InitTide(ce::tide::TidalCalculator* calculator)
{
    // Matching the kind here means at most one of tide_ and stream_ is ever set, which later tests
    // of either pointer rely on. The pointer is not owned, so the calculator must outlive its use
    // here.
    if (kind_ != Kind::Tide || !calculator) return E_INVALIDARG;
    tide_ = calculator;
    return S_OK;
}

HRESULT EngineTideDiagram::InitStream(ce::tide::StreamCalculator* calculator)
{
    if (kind_ != Kind::Stream || !calculator) return E_INVALIDARG;
    stream_ = calculator;
    return S_OK;
}

HRESULT EngineTideDiagram::InitCurrentDateTime(int32_t year, int32_t month, int32_t day, double hourOfDay)
{
    ce::tide::TideTime check;
    // A scratch TideTime tries the date first, so a refused one leaves the stored date and hour as
    // they were. Any result but S_OK counts as a refusal.
    if (const HRESULT hr = check.setDateTime(year, month, day, hourOfDay); hr != S_OK) return hr;
    year_ = year, month_ = month, day_ = day, hourOfDay_ = hourOfDay;
    return S_OK;
}

HRESULT EngineTideDiagram::SetInputTimeGMTStatus(uint8_t gmt)
{
    if (gmt > 1) return E_INVALIDARG;
    gmtIn_ = gmt == 1;
    return S_OK;
}

HRESULT EngineTideDiagram::SetOutputTimeGMTStatus(uint8_t gmt)
{
    if (gmt > 1) return E_INVALIDARG;
    gmtOut_ = gmt == 1;
    return S_OK;
}

HRESULT EngineTideDiagram::SetGeoObject(std::shared_ptr<ce::ChartObject> object)
{
    if (!object) return E_POINTER;
    object_ = std::move(object);
    return S_OK;
}

HRESULT EngineTideDiagram::SetGraphRepresentationMode(uint8_t mode)
{
    if (kind_ != Kind::Stream || mode > 1) return E_INVALIDARG;
    mode_ = mode;
    return S_OK;
}

HRESULT EngineTideDiagram::ResetDiagram()
{
    object_.reset();
    samples_.clear();
    update();
    return S_OK;
}

void EngineTideDiagram::SetColorTable(const DiagramColourTable& colours)
{
    colours_ = colours;
    update();
}

// hourOfDay_ starts at -1, so this stays false until InitCurrentDateTime has accepted a date.
bool EngineTideDiagram::Ready() const { return object_ && hourOfDay_ >= 0 && (tide_ || stream_); }

HRESULT EngineTideDiagram::SetCalculatorTime(double hourOfDay)
{
    if (tide_) {
        if (const HRESULT hr = tide_->setInputTimeGmtStatus(gmtIn_ ? 1 : 0); hr < 0) return hr;
        return tide_->setDateTime(year_, month_, day_, hourOfDay);
    }
    if (const HRESULT hr = stream_->setInputTimeGmtStatus(gmtIn_ ? 1 : 0); hr < 0) return hr;
    return stream_->setDateTime(year_, month_, day_, hourOfDay);
}

bool EngineTideDiagram::SampleAt(double hourOfDay, Sample& out)
{
    if (SetCalculatorTime(hourOfDay) < 0) return false;
    // A tide sample keeps direction 0 and type -1 from here; only its height is filled in.
    out = {hourOfDay, 0, 0, -1};
    if (tide_) return tide_->getHeight(out.value) == S_OK;
    double rate = 0, direction = 0;
    uint8_t type = ce::tide::kStreamNone;
    if (stream_->getStream(rate, direction, type) != S_OK) return false;
    out.directionDeg = direction;
    out.type = type == ce::tide::kStreamNone ? -1 : type;
    out.value = rate;
    return true;
}

HRESULT EngineTideDiagram::RedrawDiagram()
{
    samples_.clear();
    if (!Ready()) {
        update();
        return E_UNEXPECTED;
    }
    // The calculator answers for the diagram's object while it samples, then for the window's.
    if (tide_ && tide_->setGeoObject(object_) < 0) return E_FAIL;
    if (stream_ && stream_->setGeoObject(object_) < 0) return E_FAIL;
    // Both ends are included: 24 * 6 + 1 = 145 samples, the last at hour 24.0, so the curve
    // reaches the right edge.
    for (int i = 0; i <= 24 * kSamplesPerHour; ++i) {
        Sample s{};
        if (!SampleAt(double(i) / kSamplesPerHour, s)) {
            // One failed sample discards the day. Leaving the loop rather than the method lets the
            // calculator's time be restored below.
            samples_.clear();
            break;
        }
        samples_.push_back(s);
    }
    SetCalculatorTime(hourOfDay_);
    update();
    return samples_.empty() ? OLE_E_BLANK : S_OK;
}

QRect EngineTideDiagram::PlotRect() const
{
    return rect().adjusted(kMarginLeft, kMarginTop, -kMarginRight, -kMarginBottom);
}

bool EngineTideDiagram::ValueAtX(int x, MouseValue& out) const
{
    const QRect plot = PlotRect();
    // At least two samples are needed before the unsigned size() - 2 below, and a widget smaller
    // than its margins has no plot to hit.
    if (samples_.size() < 2 || x < plot.left() || x > plot.right() || plot.width() <= 0) return false;
    const double hours = 24.0 * (x - plot.left()) / plot.width();
    // In a plot 480 pixels wide, 64 pixels from its left is hour 3.2, or 19.2 sample steps: i is
    // 19 and f is 0.2, a fifth of the way to sample 20. The cap at size() - 2 keeps i + 1 valid.
    const size_t i = std::min(samples_.size() - 2, size_t(hours * kSamplesPerHour));
    const Sample& a = samples_[i];
    const Sample& b = samples_[i + 1];
    const double f = std::clamp((hours - a.hourOfDay) * kSamplesPerHour, 0.0, 1.0);
    out.hourOfDay = hours;
    out.value = a.value + (b.value - a.value) * f;
    // Direction and type come from the nearer sample, as blending would mislead: halfway between
    // 350 and 10 degrees would read 180.
    const Sample& nearer = f < 0.5 ? a : b;
    out.directionDeg = nearer.directionDeg;
    out.type = nearer.type;
    return true;
}

void EngineTideDiagram::mouseMoveEvent(QMouseEvent* event)
{
    MouseValue value;
    if (OnMouseAction && ValueAtX(int(event->position().x()), value)) OnMouseAction(value);
}

void EngineTideDiagram::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ColourOf(colours_[kDiagramBack]));
    const QRect plot = PlotRect();
    p.fillRect(plot, ColourOf(colours_[kDiagramPlot]));
    p.setPen(ColourOf(colours_[kDiagramText]));
    // Signed values for the stream's flood (up) and ebb (down) in mode 1.
    auto shown = [&](const Sample& s) { return stream_ && mode_ == 1 && s.type == ce::tide::kStreamEbb ? -s.value : s.value; };
    double low = 0, high = 1;
    if (!samples_.empty()) {
        low = high = shown(samples_.front());
        for (const Sample& s : samples_) low = std::min(low, shown(s)), high = std::max(high, shown(s));
        if (stream_) low = std::min(low, 0.0);
        // The pad of at least 0.1 keeps high above low for a flat curve, or yOf would divide by
        // zero. Rounding then goes outwards to half units: heights 1.2 to 4.1 get a pad of 0.29
        // and an axis from 0.5 to 4.5.
        const double pad = std::max(0.1, (high - low) * 0.1);
        low = std::floor((low - pad) * 2) / 2, high = std::ceil((high + pad) * 2) / 2;
    }
    auto yOf = [&](double v) { return plot.bottom() - (v - low) / (high - low) * plot.height(); };
    auto xOf = [&](double hours) { return plot.left() + hours / 24.0 * plot.width(); };
    // Hour grid every three hours, value grid every half unit or unit.
    QPen grid(ColourOf(colours_[kDiagramGrid]));
    grid.setStyle(Qt::DotLine);
    const QFontMetrics metrics(font());
    for (int h = 0; h <= 24; h += 3) {
        p.setPen(grid);
        p.drawLine(QPointF(xOf(h), plot.top()), QPointF(xOf(h), plot.bottom()));
        p.setPen(ColourOf(colours_[kDiagramText]));
        const QString label = QString::asprintf("%02d", h % 24);
        p.drawText(QPointF(xOf(h) - metrics.horizontalAdvance(label) / 2.0, plot.bottom() + metrics.ascent() + 3), label);
    }
    // At most about six value lines.
    const double range = high - low;
    const double step = range <= 3 ? 0.5 : range <= 6 ? 1.0 : range <= 12 ? 2.0 : std::ceil(range / 6);
    // That axis spans 4.0, so the step is 1.0 and lines fall on 1, 2, 3 and 4. The small tolerance
    // keeps a line at the top despite rounding in the repeated addition.
    for (double v = std::ceil(low / step) * step; v <= high + 1e-9; v += step) {
        p.setPen(grid);
        p.drawLine(QPointF(plot.left(), yOf(v)), QPointF(plot.right(), yOf(v)));
        p.setPen(ColourOf(colours_[kDiagramText]));
        const QString label = QString::fromStdString(FormatFixed(v, 1) + (stream_ ? " kn" : " m"));
        p.drawText(QPointF(plot.left() - metrics.horizontalAdvance(label) - 3, yOf(v) + metrics.ascent() / 2.0), label);
    }
    if (samples_.empty()) return;
    p.setRenderHint(QPainter::Antialiasing);
    for (size_t i = 1; i < samples_.size(); ++i) {
        const Sample& a = samples_[i - 1];
        const Sample& b = samples_[i];
        // Ebb keeps its own colour in both modes; each segment takes the type of its later sample.
        const bool ebb = stream_ && b.type == ce::tide::kStreamEbb;
        p.setPen(QPen(ColourOf(colours_[ebb ? kDiagramEbb : kDiagramCurve]), 2));
        p.drawLine(QPointF(xOf(a.hourOfDay), yOf(shown(a))), QPointF(xOf(b.hourOfDay), yOf(shown(b))));
    }
    if (stream_ && mode_ == 1) {
        p.setPen(QPen(ColourOf(colours_[kDiagramText]), 1));
        p.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));
    }
    p.setPen(QPen(ColourOf(colours_[kDiagramNowLine]), 2));
    p.drawLine(QPointF(xOf(hourOfDay_), plot.top()), QPointF(xOf(hourOfDay_), plot.bottom()));
}

}  // namespace korvan::tides::windows
