// The weather graph control: its properties, series, cursor and drawing.

#include "outside/chartengine/weathergraph/WeatherGraph.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "outside/chartengine/weather/WeatherVocabulary.h"

namespace ce::weather {

namespace {

using korvan::win::E_FAIL;
using korvan::win::E_INVALIDARG;
using korvan::win::S_OK;

// Draws the provider's series as stacked bands over one time axis and answers which value lies
// under the cursor. Points are copied from the provider when a series is enabled, when a provider
// is set and on Repaint; painting uses those copies, so changed provider data needs one of these
// calls. The copies stay in base units and are converted as they are drawn or read out, which lets
// the convertor be exchanged without a reload. AxisPeriod fixes the period shared by the drawing
// and by the mapping from mouse position to time. Storing a property or enabling a series does not
// by itself schedule a repaint.
enum GraphProperty : int32_t {
    kGraphDays = 0,
    kGraphStep = 10,
    kGraphGridColour = 16,
    kGraphDayFormat = 21,
    kGraphCursorFormat = 28,
    kGraphTimeChanging = 29,
};
enum SeriesProperty : int32_t { kSeriesShown = 0, kSeriesFormat = 1, kSeriesLineWidth = 4, kSeriesTop = 15 };

constexpr int kMaxDays = 15;
constexpr int kAlarmBandHeight = 14;
constexpr double kUnixEpochOle = 25569.0;

struct ClassLook {
    int32_t weatherClass;
    QColor colour;
    const char* format;
};
const ClassLook kLooks[] = {
    {kPressure, QColor(0x40, 0x80, 0xff), "%.0f"},    {kTemperature, QColor(0xe0, 0x40, 0x30), "%.1f"},
    {kWind, QColor(0x20, 0xa0, 0x40), "%.1f"},        {kCurrent, QColor(0x00, 0xa0, 0xa0), "%.1f"},
    {kPrecipitation, QColor(0x30, 0x60, 0xd0), "%.1f"}, {kSwellWaves, QColor(0x80, 0x50, 0xc0), "%.1f"},
    {kTotalWaves, QColor(0x30, 0x40, 0xa0), "%.1f"},  {kDewPoint, QColor(0xd0, 0x80, 0x20), "%.1f"},
    {kCloudCover, QColor(0x80, 0x80, 0x80), "%.0f"},  {kWaterLevel, QColor(0x00, 0x70, 0x90), "%.2f"},
    {kAlarmZone, QColor(0xe0, 0x20, 0x20), "%.0f"},
};

const ClassLook& Look(int32_t weatherClass)
{
    for (const ClassLook& l : kLooks)
        if (l.weatherClass == weatherClass) return l;
    // A class without a row takes the look of the first one, so moving another row to the top
    // changes the fallback.
    return kLooks[0];
}

// Directions are degrees: they skip unit conversion, are drawn as arrows, and do not open a band
// of their own.
bool IsDirection(int32_t attribute) { return attribute == kAttrDirection || attribute == kAttrWaveDirection; }
// A period shares the band of its class's value series, dashed and with its scale on the right,
// and does not open a band either.
bool IsPeriod(int32_t attribute) { return attribute == kAttrWavePeriod; }

QColor Argb(const Variant& v, const QColor& fallback)
{
    const int32_t* c = v.Get<int32_t>();
    // The cast keeps the bits of the signed value, so -1 becomes opaque white. Alpha counts too: a
    // colour given with a zero top byte is fully transparent.
    return c ? QColor::fromRgba(uint32_t(*c)) : fallback;
}

QDateTime OleToDateTime(double ole)
{
    // OLE dates count days, so 25569.5 becomes 43200000 ms, noon on 1 January 1970. Rounding
    // matters because most hours are not exact fractions of a day in binary; truncation could show
    // 05:59 for 06:00.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround((ole - kUnixEpochOle) * 86400.0 * 1000.0)), Qt::UTC);
}

// The strftime fields the graph's formats use.
QString FormatTime(const std::string& format, double ole)
{
    const QDateTime t = OleToDateTime(ole);
    QString out;
    for (size_t i = 0; i < format.size(); ++i) {
        // A percent sign at the very end has no field letter after it and is copied as text.
        if (format[i] != '%' || i + 1 == format.size()) {
            out += QChar(format[i]);
            continue;
        }
        switch (format[++i]) {
        // The C locale keeps day names English whatever the system language is.
        case 'a': out += QLocale::c().dayName(t.date().dayOfWeek(), QLocale::ShortFormat); break;
        case 'd': out += t.toString("dd"); break;
        case 'm': out += t.toString("MM"); break;
        case 'y': out += t.toString("yy"); break;
        case 'H': out += t.toString("HH"); break;
        case 'M': out += t.toString("mm"); break;
        case '%': out += '%'; break;
        // An unknown field is written out unchanged, percent sign included, so "%S" stays "%S".
        default: out += '%', out += QChar(format[i]);
        }
    }
    return out;
}

std::string TextOf(const std::map<int32_t, Variant>& properties, int32_t property, const std::string& fallback)
{
    const auto it = properties.find(property);
    const std::string* s = it == properties.end() ? nullptr : it->second.Get<std::string>();
    // A missing property and one that holds something other than text both give the fallback.
    return s ? *s : fallback;
}

void DrawArrow(QPainter& p, QPointF centre, double fromDeg, double length)
{
    // Wind and waves come from the direction: the arrow points where they go.
    const double rad = (fromDeg + 180.0) * M_PI / 180.0;
    // Screen y grows downwards, hence the negated cosine. For a direction of 270 the angle is 450
    // degrees, so d is (length / 2, 0) and the arrow points right, to the east.
    const QPointF d(std::sin(rad) * length / 2, -std::cos(rad) * length / 2);
    const QPointF tip = centre + d, tail = centre - d;
    p.drawLine(tail, tip);
    const double head = length / 3;
    for (double side : {-0.5, 0.5}) {
        // The two head strokes run back from the tip, 0.5 radians to either side of the shaft.
        const double a = rad + M_PI + side;
        p.drawLine(tip, tip + QPointF(std::sin(a) * head, -std::cos(a) * head));
    }
}

}  // namespace

std::optional<double> SeriesValueAt(const std::vector<GraphPoint>& points, double time)
{
    // The binary search relies on the points being in time order. It finds the first point not
    // earlier than the time asked for.
    const auto after = std::lower_bound(points.begin(), points.end(), time,
                                        [](const GraphPoint& p, double t) { return p.time < t; });
    if (after == points.end()) return std::nullopt;
    // Before the first point there is nothing to interpolate from, so here an exact hit on a point
    // is what yields a value.
    if (after->time == time || after == points.begin()) {
        if (after->time != time || after->value >= kNoGraphValue) return std::nullopt;
        return after->value;
    }
    const GraphPoint& a = *(after - 1);
    const GraphPoint& b = *after;
    // A missing value on either side leaves the whole gap without one, as the largest double must
    // not enter the interpolation.
    if (a.value >= kNoGraphValue || b.value >= kNoGraphValue) return std::nullopt;
    // The search guarantees a.time < time < b.time, so the divisor is above zero. With 4 at time
    // 10 and 8 at time 11, time 10.25 gives 5.
    const double f = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

TCMapWeatherGraph::TCMapWeatherGraph(QWidget* parent) : QWidget(parent), units_(std::make_shared<UnitConvertor>())
{
    // Without tracking, Qt reports mouse moves only while a button is held, and the cursor would
    // not follow.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to fill the whole widget before
    // drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    properties_[kGraphDays] = Variant(3);
    properties_[kGraphStep] = Variant(2);
}

void TCMapWeatherGraph::SetFont(const QFont& font) { setFont(font); }

TCMapWeatherGraph::Series* TCMapWeatherGraph::Find(int32_t weatherClass, int32_t attribute)
{
    const auto it = series_.find({weatherClass, attribute});
    return it == series_.end() ? nullptr : &it->second;
}

HRESULT TCMapWeatherGraph::set_TimeSeriesEnabled(int32_t weatherClass, int32_t attribute, bool enabled)
{
    const SeriesKey key{weatherClass, attribute};
    // The check must come before series_[key], which creates the entry. It puts each key into
    // order_ once, and that order decides how the bands are stacked. A first call with enabled
    // false registers the series too, after which its properties can be set.
    if (!series_.count(key)) order_.push_back(key);
    Series& s = series_[key];
    s.enabled = enabled;
    // Defaults go in only where nothing is stored, so the shown flag survives switching a series
    // off and on.
    if (!s.properties.count(kSeriesShown)) s.properties[kSeriesShown] = Variant(true);
    if (!s.properties.count(kSeriesFormat)) s.properties[kSeriesFormat] = Variant(std::string(Look(weatherClass).format));
    if (IsDirection(attribute)) s.properties[kSeriesFormat] = Variant(std::string("%.0f"));
    if (enabled && provider_) s.points = provider_->Series(weatherClass, attribute);
    return S_OK;
}

HRESULT TCMapWeatherGraph::set_GraphProperty(int32_t property, const Variant& value)
{
    if (property == kGraphDays) {
        const int32_t* d = value.Get<int32_t>();
        // A bad day count is refused before the store below, leaving the previous count in force.
        if (!d || *d < 1 || *d > kMaxDays) return E_INVALIDARG;
    }
    properties_[property] = value;
    if (property == kGraphTimeChanging) {
        const bool* on = value.Get<bool>();
        timeChanging_ = on && *on;
        // Ending the change schedules the repaint that SetCurrentTime held back meanwhile. A value
        // that is not a bool counts as false.
        if (!timeChanging_) update();
    }
    return S_OK;
}

int32_t TCMapWeatherGraph::GraphProperty(int32_t property) const
{
    const auto it = properties_.find(property);
    const int32_t* v = it == properties_.end() ? nullptr : it->second.Get<int32_t>();
    // Zero stands for missing and for a value of another type, so callers bring the result into
    // their own range.
    return v ? *v : 0;
}

HRESULT TCMapWeatherGraph::set_TimeSeriesProperty(int32_t weatherClass, int32_t attribute, int32_t property, const Variant& value)
{
    Series* s = Find(weatherClass, attribute);
    // Properties can be set once the series has been registered through set_TimeSeriesEnabled.
    if (!s) return E_INVALIDARG;
    s->properties[property] = value;
    return S_OK;
}

HRESULT TCMapWeatherGraph::get_TimeSeriesProperty(int32_t weatherClass, int32_t attribute, int32_t property, Variant& out)
{
    Series* s = Find(weatherClass, attribute);
    if (!s) return E_INVALIDARG;
    const auto it = s->properties.find(property);
    if (it == s->properties.end()) return E_INVALIDARG;
    out = it->second;
    return S_OK;
}

bool TCMapWeatherGraph::SeriesShown(int32_t weatherClass, int32_t attribute) const
{
    const auto it = series_.find({weatherClass, attribute});
    if (it == series_.end() || !it->second.enabled) return false;
    const auto p = it->second.properties.find(kSeriesShown);
    const bool* shown = p == it->second.properties.end() ? nullptr : p->second.Get<bool>();
    // Both the enabled flag and the shown property must be true; a shown property of another type
    // hides the series.
    return shown && *shown;
}

HRESULT TCMapWeatherGraph::get_ValueUnderCursor(int32_t weatherClass, int32_t attribute, double& out)
{
    Series* s = Find(weatherClass, attribute);
    if (!s || !cursorTime_) return E_FAIL;
    const std::optional<double> v = SeriesValueAt(s->points, *cursorTime_);
    if (!v) return E_FAIL;
    // Alarm verdicts are whole numbers per sample, so the interpolated value is floored: halfway
    // between 1 and 2 it reads 1. The small addend keeps rounding noise just below 2 from reading
    // as 1.
    out = weatherClass == kAlarmZone ? std::floor(*v + 1e-9) : IsDirection(attribute) ? *v : units_->ToDisplay(attribute, *v);
    return S_OK;
}

HRESULT TCMapWeatherGraph::DrawLegend(int32_t weatherClass, int32_t attribute, const QRect& rect, QPainter& canvas)
{
    if (!Find(weatherClass, attribute) || rect.width() <= 0 || rect.height() <= 0) return E_INVALIDARG;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    const QColor colour = Look(weatherClass).colour;
    canvas.setPen(QPen(colour, 2, IsPeriod(attribute) ? Qt::DashLine : Qt::SolidLine));
    if (weatherClass == kAlarmZone) {
        // The swatch covers about the middle half: a height of 16 loses 4 at the top and 4 at the
        // bottom.
        canvas.fillRect(rect.adjusted(0, rect.height() / 4, 0, -rect.height() / 4), colour);
    } else if (IsDirection(attribute)) {
        // The sample arrow has a fixed direction, from 225 degrees, and so points to the upper
        // right.
        DrawArrow(canvas, QRectF(rect).center(), 225, std::min(rect.width(), rect.height()) * 0.9);
    } else {
        const double y = QRectF(rect).center().y();
        canvas.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    }
    canvas.restore();
    return S_OK;
}

HRESULT TCMapWeatherGraph::set_DataProvider(std::shared_ptr<TimeSeriesProvider> provider)
{
    if (!provider) return E_INVALIDARG;
    provider_ = std::move(provider);
    // Replaces the points copied from the previous provider; no repaint is scheduled here.
    Reload();
    return S_OK;
}

HRESULT TCMapWeatherGraph::set_UnitConvertor(std::shared_ptr<UnitConvertor> convertor)
{
    if (!convertor) return E_INVALIDARG;
    units_ = std::move(convertor);
    update();
    return S_OK;
}

void TCMapWeatherGraph::SetCurrentTime(double time)
{
    currentTime_ = time;
    // The time is stored even while changes are in progress, so the later repaint shows the latest
    // one. Cursor moves are not held back by this flag.
    if (!timeChanging_) update();
}

void TCMapWeatherGraph::Repaint()
{
    Reload();
    // repaint() draws at once, where update() would queue the drawing, so the points must be
    // reloaded first.
    repaint();
}

void TCMapWeatherGraph::Reload()
{
    // Disabled series lose their points here, as do all of them while there is no provider.
    for (auto& [key, s] : series_) s.points = s.enabled && provider_ ? provider_->Series(key.first, key.second) : std::vector<GraphPoint>{};
}

std::optional<std::pair<double, double>> TCMapWeatherGraph::AxisPeriod() const
{
    // The reversed start values stay reversed when no enabled series has a point, which is the
    // test for an empty axis below.
    double first = kNoGraphValue, last = -kNoGraphValue;
    for (const auto& [key, s] : series_)
        if (s.enabled && !s.points.empty()) {
            first = std::min(first, s.points.front().time);
            last = std::max(last, s.points.back().time);
        }
    if (first > last) return std::nullopt;
    // The clamp turns the 0 that GraphProperty gives for an unusable value into one day, so the
    // period has a length above zero.
    const double days = std::clamp(GraphProperty(kGraphDays), 1, kMaxDays);
    double start = first;
    // The current time stays on the axis: past its end the axis moves on with it.
    if (currentTime_ > start + days) start = std::min(currentTime_ - days / 2, std::max(first, last - days));
    // With data from 100 to 110 and 3 days, a current time of 105 is centred: the axis runs from
    // 103.5 to 106.5. At 109 the end of the data limits it to 107 to 110, and a current time
    // beyond the data leaves it there.
    return std::pair{start, start + days};
}

QRect TCMapWeatherGraph::PlotRect() const
{
    const int labels = fontMetrics().height() + 4;
    // The left margin holds the value scale, the right one the period scale; day labels go above
    // the plot and hour labels below it, so both follow the font height.
    return rect().adjusted(48, labels, -40, -labels);
}

double TCMapWeatherGraph::TimeAtX(int x) const
{
    const std::optional<std::pair<double, double>> period = AxisPeriod();
    const QRect plot = PlotRect();
    if (!period || plot.width() <= 0 || x < plot.left() || x > plot.right()) return kNoCursorTime;
    // Inverse of xAt in paintEvent; the two must change together. In a plot 600 wide showing 3
    // days, 200 pixels from the left edge is one day after the start.
    return period->first + (period->second - period->first) * double(x - plot.left()) / plot.width();
}

void TCMapWeatherGraph::MoveCursorTo(double time)
{
    if (time >= kNoCursorTime)
        cursorTime_.reset();
    else
        cursorTime_ = time;
    update();
    // Called after cursorTime_ is set, so a handler can ask get_ValueUnderCursor for the new time.
    // Leaving the plot reports kNoCursorTime.
    if (OnMouseAction) OnMouseAction(time);
}

void TCMapWeatherGraph::mouseMoveEvent(QMouseEvent* event) { MoveCursorTo(TimeAtX(int(event->position().x()))); }

void TCMapWeatherGraph::leaveEvent(QEvent*) { MoveCursorTo(kNoCursorTime); }

void TCMapWeatherGraph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette pal = palette();
    // The background is the button face of the colour scheme in force, whatever was given at set-up.
    p.fillRect(rect(), pal.color(QPalette::Button));
    const QRect plot = PlotRect();
    const std::optional<std::pair<double, double>> period = AxisPeriod();
    p.setPen(pal.color(QPalette::WindowText));
    if (!period || plot.width() <= 0 || plot.height() <= 0) {
        p.drawText(rect(), Qt::AlignCenter, "No Data");
        return;
    }
    const auto [t0, t1] = *period;
    // The period is at least one day long, so the division holds. Times outside the period map to
    // positions outside the plot.
    const auto xAt = [&](double t) { return plot.left() + (t - t0) / (t1 - t0) * plot.width(); };

    // The bands: one per class with a shown value series, the alarm zone a thin strip.
    std::vector<int32_t> bands;
    // A class with nothing shown but directions or periods gets no band, and so those are not
    // drawn either.
    for (const SeriesKey& key : order_)
        if (SeriesShown(key.first, key.second) && !IsDirection(key.second) && !IsPeriod(key.second) &&
            std::find(bands.begin(), bands.end(), key.first) == bands.end())
            bands.push_back(key.first);
    const bool alarm = std::find(bands.begin(), bands.end(), int32_t(kAlarmZone)) != bands.end();
    const int valueBands = int(bands.size()) - (alarm ? 1 : 0);
    const int alarmHeight = alarm ? kAlarmBandHeight : 0;
    // The alarm strip comes off the height first: 314 pixels with the strip and three value
    // classes leave 100 for each. With the strip alone there is nothing to divide by.
    const double bandHeight = valueBands > 0 ? double(plot.height() - alarmHeight) / valueBands : 0;

    // Time grid, day labels at the top and hour labels at the bottom.
    const QColor grid = Argb(properties_[kGraphGridColour], pal.color(QPalette::Mid));
    // The step is in hours, so the default 2 gives a line every 6. The lower limit of 1 keeps the
    // loop below advancing.
    const int step = std::max(1, GraphProperty(kGraphStep)) * 3;
    const std::string dayFormat = TextOf(properties_, kGraphDayFormat, "%a %d/%m");
    // Starts at the first multiple of the step not before t0: for t0 = 100.1 and 6 hours that is
    // hour 2406, or 100.25. The tolerance keeps a start lying exactly on a line from losing it to
    // rounding.
    for (double h = std::ceil(t0 * 24.0 / step - 1e-9) * step; h / 24.0 <= t1 + 1e-9; h += step) {
        const double t = h / 24.0, x = xAt(t);
        const bool midnight = std::fmod(std::round(h), 24.0) == 0;
        p.setPen(QPen(grid, 1, midnight ? Qt::SolidLine : Qt::DotLine));
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        p.setPen(pal.color(QPalette::WindowText));
        p.drawText(QRectF(x - 20, plot.bottom() + 2, 40, fontMetrics().height()), Qt::AlignHCenter, FormatTime("%H", t));
        // A label is allowed 60 pixels and may run up to 30 into the right margin; otherwise it is
        // left out.
        if (midnight && x + 60 <= plot.right() + 30)
            p.drawText(QPointF(x + 2, plot.top() - 3), FormatTime(dayFormat, t));
    }
    p.setPen(grid);
    p.drawRect(plot.adjusted(0, 0, -1, -1));

    p.setRenderHint(QPainter::Antialiasing);
    double top = plot.top();
    for (int32_t cls : bands) {
        const QColor colour = Look(cls).colour;
        if (cls == kAlarmZone) {
            // The strip sits at the bottom of the plot wherever its class stands in the order, and
            // does not advance top.
            const QRectF strip(plot.left(), plot.bottom() - alarmHeight, plot.width(), alarmHeight);
            const std::vector<GraphPoint>& pts = series_[{cls, kAlarmZoneAttribute}].points;
            // Each verdict holds until the next sample, so the last point has no stretch of its
            // own. Verdicts below 2 leave the strip empty, and 3 or more changes the colour.
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                const int state = int(std::floor(pts[i].value + 1e-9));
                if (state < 2 || pts[i].value >= kNoGraphValue) continue;
                const double a = std::max(xAt(pts[i].time), strip.left()), b = std::min(xAt(pts[i + 1].time), strip.right());
                if (b > a) p.fillRect(QRectF(a, strip.top(), b - a, strip.height()), state >= 3 ? QColor(0xc0, 0x20, 0xc0) : colour);
            }
            continue;
        }
        const QRectF band(plot.left(), top, plot.width(), bandHeight);
        top += bandHeight;
        p.setPen(QPen(grid, 1));
        p.drawLine(band.bottomLeft(), band.bottomRight());
        // Value series of the class: the main one on the left scale, the period on the right.
        for (const SeriesKey& key : order_) {
            if (key.first != cls || IsDirection(key.second) || !SeriesShown(key.first, key.second)) continue;
            const Series& s = series_[key];
            std::vector<QPointF> values;
            double lo = kNoGraphValue, hi = -kNoGraphValue;
            std::vector<std::pair<double, double>> shown;
            for (const GraphPoint& g : s.points) {
                // Points up to a day outside the axis are kept so that the line runs on to the
                // plot's edges. Points without a value are dropped, and the line joins their
                // neighbours.
                if (g.value >= kNoGraphValue || g.time < t0 - 1 || g.time > t1 + 1) continue;
                const double v = units_->ToDisplay(key.second, g.value);
                shown.push_back({g.time, v});
                // Points outside the axis do not stretch the scale; if none lies inside, lo stays
                // above hi and the series is skipped.
                if (g.time >= t0 && g.time <= t1) lo = std::min(lo, v), hi = std::max(hi, v);
            }
            if (shown.empty() || lo > hi) continue;
            const auto topProperty = s.properties.find(kSeriesTop);
            if (const int32_t* scaleTop = topProperty == s.properties.end() ? nullptr : topProperty->second.Get<int32_t>())
                lo = 0, hi = *scaleTop;
            // A flat series would make yAt divide by zero, so a constant 5 gets the scale 4 to 6.
            if (hi - lo < 1e-6) lo -= 1, hi += 1;
            // A tenth is added at both ends, 10 to 20 becoming 9 to 21. The scale labels take pad
            // off again and show 10 and 20.
            const double pad = (hi - lo) * 0.1;
            lo -= pad, hi += pad;
            const auto yAt = [&](double v) { return band.bottom() - 2 - (v - lo) / (hi - lo) * (band.height() - 4); };
            QPainterPath path;
            for (size_t i = 0; i < shown.size(); ++i) {
                const QPointF pt(xAt(shown[i].first), yAt(shown[i].second));
                i == 0 ? path.moveTo(pt) : path.lineTo(pt);
            }
            const auto width = s.properties.find(kSeriesLineWidth);
            const int32_t* w = width == s.properties.end() ? nullptr : width->second.Get<int32_t>();
            p.save();
            // Cuts off the points beyond the axis and values above a fixed scale top. The restore
            // below lifts the clip, as the scale labels lie outside the band.
            p.setClipRect(band);
            p.setPen(QPen(colour, w ? *w : 1, IsPeriod(key.second) ? Qt::DashLine : Qt::SolidLine));
            p.drawPath(path);
            // A path with one point has no line to stroke, so a small ellipse marks it.
            if (shown.size() == 1) p.drawEllipse(path.currentPosition(), 3, 3);  // a forecast of one instant
            p.restore();
            // The text goes to asprintf with one double, so the property must contain a single
            // floating-point field such as "%.1f".
            const std::string format = TextOf(s.properties, kSeriesFormat, "%.1f");
            const QString units = QString::fromStdString(UnitConvertor::ShortName(units_->Unit(key.second)));
            p.setPen(colour);
            const QRectF scale = IsPeriod(key.second) ? QRectF(band.right() + 2, band.top(), 38, band.height())
                                                      : QRectF(0, band.top(), plot.left() - 3, band.height());
            const Qt::Alignment side = IsPeriod(key.second) ? Qt::AlignLeft : Qt::AlignRight;
            p.drawText(scale, side | Qt::AlignTop, QString::asprintf(format.c_str(), hi - pad));
            p.drawText(scale, side | Qt::AlignBottom, QString::asprintf(format.c_str(), lo + pad));
            p.drawText(scale, side | Qt::AlignVCenter, IsPeriod(key.second) ? QString("s") : units);
        }
        // Directions as arrows along the band's top.
        for (const SeriesKey& key : order_) {
            if (key.first != cls || !IsDirection(key.second) || !SeriesShown(key.first, key.second)) continue;
            const double arrow = std::min(14.0, band.height() / 2);
            p.setPen(QPen(colour, 1.5));
            // At the forecast's own times, as many as there is room for.
            double lastX = -1e9;
            for (const GraphPoint& g : series_[key].points) {
                const double x = xAt(g.time);
                // Arrows are kept two lengths apart: at 14 pixels long and points 10 apart, every
                // third point gets one. The far-left start value lets the first through.
                if (g.time < t0 || g.time > t1 || g.value >= kNoGraphValue || x - lastX < arrow * 2) continue;
                // The clamp moves an arrow near either edge inwards so that it is not drawn over
                // the margins.
                DrawArrow(p, QPointF(std::clamp(x, plot.left() + arrow / 2, plot.right() - arrow / 2), band.top() + arrow / 2 + 2), g.value, arrow);
                lastX = x;
            }
        }
    }

    // The forecast's current time and the cursor.
    if (currentTime_ >= t0 && currentTime_ <= t1) {
        p.setPen(QPen(QColor(0xff, 0x30, 0x30), 2));
        p.drawLine(QPointF(xAt(currentTime_), plot.top()), QPointF(xAt(currentTime_), plot.bottom()));
    }
    // MoveCursorTo accepts times off the axis; such a cursor is not drawn but still counts for
    // get_ValueUnderCursor.
    if (cursorTime_ && *cursorTime_ >= t0 && *cursorTime_ <= t1) {
        const double x = xAt(*cursorTime_);
        p.setPen(QPen(pal.color(QPalette::WindowText), 1, Qt::DashLine));
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const QString when = FormatTime(TextOf(properties_, kGraphCursorFormat, "%d/%m %H:%M"), *cursorTime_);
        p.drawText(QRectF(plot.right() - 120, 0, 120, plot.top()), Qt::AlignRight | Qt::AlignVCenter, when);
    }
}

}  // namespace ce::weather
