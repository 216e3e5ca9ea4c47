#include "chartview/CXChartCatalogue.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "chartview/SolidBars.h"
#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/draw/ViewClip.h"

namespace korvan::chartview {

namespace {

using korvan::win::E_FAIL;
using korvan::win::E_NOINTERFACE;
using korvan::win::S_FALSE;
using korvan::win::S_OK;

constexpr int kOutlinePixels = 2;
constexpr int kLabelPoints = 10;
constexpr int kPointsPerInch = 72;
constexpr int kLabelGap = 2;
constexpr double kNarrowestLabelled = 15;  // pixels
constexpr const char* kLabelFace = "Arial Narrow";
constexpr double kAxisTolerance = 1e-3;  // pixels: a segment this close to upright or level runs along an axis

// The boundaries of one drawing, in the wide outline pen. On a painter without antialiasing or
// a transformation, a line whose segments all run along an axis (the usual chart rectangle on a
// north-up view) becomes the bars its pen's square caps cover, rounded as the raster engine
// rounds a filled rectangle; the bars are gathered and filled together (straight into the rows
// of a plain image), sparing the raster engine's stroker and its work per segment. Any other line is stroked at once. Bars are of the
// outline colour, so only what is drawn in another colour must wait for them (`flush`).
class BoundaryPainter {
public:
    BoundaryPainter(QPainter& dc, const QPen& pen)
        : dc_(dc), pen_(pen), bars_(!dc.renderHints().testFlag(QPainter::Antialiasing) && dc.transform().type() == QTransform::TxNone)
    {
    }

    void draw(const QPolygonF& line)
    {
        if (!bars_ || !alongAxes(line)) {
            dc_.drawPolyline(line);
            return;
        }
        const double half = pen_.widthF() / 2;
        for (qsizetype i = 1; i < line.size(); ++i) {
            const QPointF& a = line[i - 1];
            const QPointF& b = line[i];
            const int x1 = qRound(std::min(a.x(), b.x()) - half), x2 = qRound(std::max(a.x(), b.x()) + half);
            const int y1 = qRound(std::min(a.y(), b.y()) - half), y2 = qRound(std::max(a.y(), b.y()) + half);
            gathered_.emplace_back(x1, y1, x2 - x1, y2 - y1);
        }
    }

    // Fills the gathered bars; the painter keeps its pen and brush.
    void flush()
    {
        fillSolidBars(dc_, pen_.color(), gathered_);
        gathered_.clear();
    }

private:
    static bool alongAxes(const QPolygonF& line)
    {
        for (qsizetype i = 1; i < line.size(); ++i) {
            const QPointF d = line[i] - line[i - 1];
            if (std::abs(d.x()) > kAxisTolerance && std::abs(d.y()) > kAxisTolerance) return false;
        }
        return true;
    }

    QPainter& dc_;
    const QPen pen_;
    const bool bars_;
    std::vector<QRect> gathered_;
};

// Whether a rectangle lies wholly within another, the longitudes compared round the circle.
bool rectWithin(const ce::GeoRect& inner, const ce::GeoRect& outer)
{
    if (inner.south < outer.south || inner.north > outer.north) return false;
    const uint32_t span = uint32_t(outer.east) - uint32_t(outer.west);
    return uint32_t(inner.west) - uint32_t(outer.west) <= span && uint32_t(inner.east) - uint32_t(outer.west) <= span &&
           uint32_t(inner.east) - uint32_t(inner.west) <= span;
}

// The outline of a rectangle that needs no clipping, on the device, into `out`: the projection
// maps longitude and latitude apart, so two positions give its four corners.
void outlineOnDevice(const ce::DrawContext& view, const ce::GeoRect& b, QPolygonF& out)
{
    const QPointF sw = view.projection->toPlaneF(ce::GeoPoint{b.west, b.south});
    const QPointF ne = view.projection->toPlaneF(ce::GeoPoint{b.east, b.north});
    out.resize(5);
    out[0] = out[4] = view.planeToDevice(sw);
    out[1] = view.planeToDevice({sw.x(), ne.y()});
    out[2] = view.planeToDevice(ne);
    out[3] = view.planeToDevice({ne.x(), sw.y()});
}

}  // namespace

template <class Select>
HRESULT CXChartCatalogue::select(const std::shared_ptr<ce::Database>& database, Select&& run, int32_t mask)
{
    std::lock_guard g(lock_);
    ++revision_;
    catalogue_.Clear();
    if (!database) return S_OK;
    levelMask_ = 0;
    selectedDatabase_.reset();
    if (!run()) return E_FAIL;
    selectedDatabase_ = database;
    levelMask_ = mask;
    return S_OK;
}

HRESULT CXChartCatalogue::SelectByNames(const std::shared_ptr<ce::Database>& database, const char* names)
{
    return select(database, [&] { return catalogue_.SelectByNames(database, names); }, 0);
}

HRESULT CXChartCatalogue::SelectByLevelMask(const std::shared_ptr<ce::Database>& database, int32_t mask, int32_t agency)
{
    return select(database, [&] { return catalogue_.SelectByLevelMask(database, uint32_t(mask), agency); }, mask);
}

HRESULT CXChartCatalogue::SelectAlongRoute(const std::shared_ptr<ce::Database>& database, const RouteArgument& route,
                                           int32_t mask, int32_t agency)
{
    std::lock_guard g(lock_);
    ++revision_;
    catalogue_.Clear();
    if (!database) return E_NOINTERFACE;
    const RouteArgument* held = &route;
    if (const auto* reference = std::get_if<const RouteArgument*>(&route.value)) held = *reference;
    const auto* values = held != nullptr ? std::get_if<std::vector<uint32_t>>(&held->value) : nullptr;
    if (values == nullptr) return E_FAIL;
    levelMask_ = 0;
    selectedDatabase_.reset();
    static constexpr uint32_t kNoValue = 0;  // an empty array is a route of no values, not no route
    const uint32_t* first = values->empty() ? &kNoValue : values->data();
    if (!catalogue_.SelectAlongRoute(database, first, values->size(), uint32_t(mask), agency)) return E_FAIL;
    selectedDatabase_ = database;
    levelMask_ = mask;
    return S_OK;
}

HRESULT CXChartCatalogue::GetDatasetInfo(uint32_t index, std::vector<uint8_t>& out) const
{
    std::lock_guard g(lock_);
    out.clear();
    return catalogue_.GetDatasetInfo(index, out) ? S_OK : (out.clear(), S_FALSE);
}

HRESULT CXChartCatalogue::GetCount(uint32_t& out) const
{
    std::lock_guard g(lock_);
    out = catalogue_.count();
    return S_OK;
}

HRESULT CXChartCatalogue::GetDatabase(std::shared_ptr<ce::Database>& out) const
{
    std::lock_guard g(lock_);
    out = selectedDatabase_;
    return S_OK;
}

HRESULT CXChartCatalogue::GetLevelMask(int32_t& out) const
{
    std::lock_guard g(lock_);
    out = levelMask_;
    return S_OK;
}

HRESULT CXChartCatalogue::GetShowLabels(int32_t& out) const
{
    std::lock_guard g(lock_);
    out = ShowLabels;
    return S_OK;
}

HRESULT CXChartCatalogue::SetShowLabels(int32_t on)
{
    std::lock_guard g(lock_);
    ShowLabels = on;
    ++revision_;
    return S_OK;
}

HRESULT CXChartCatalogue::GetDatasetName(uint32_t index, std::string& out) const
{
    std::lock_guard g(lock_);
    out.clear();
    if (index >= catalogue_.count()) return E_FAIL;
    out = catalogue_.entry(index).nameText();
    return S_OK;
}

HRESULT CXChartCatalogue::GetDatasetTitle(uint32_t index, std::string& out) const
{
    std::lock_guard g(lock_);
    out.clear();
    if (index >= catalogue_.count()) return E_FAIL;
    out = catalogue_.entry(index).title;
    return S_OK;
}

HRESULT CXChartCatalogue::GetDatasetBounds(uint32_t index, int32_t& west, int32_t& north, int32_t& east, int32_t& south) const
{
    std::lock_guard g(lock_);
    if (index >= catalogue_.count()) return E_FAIL;
    const ce::GeoRect& b = catalogue_.entry(index).bounds;
    west = b.west;
    north = b.north;
    east = b.east;
    south = b.south;
    return S_OK;
}

HRESULT CXChartCatalogue::FindNext(uint32_t start, int32_t west, int32_t north, int32_t east, int32_t south, int32_t& out) const
{
    std::lock_guard g(lock_);
    out = catalogue_.FindNextInRect(start, west, north, east, south);
    return out < 0 ? S_FALSE : S_OK;
}

HRESULT CXChartCatalogue::Draw(QPainter& dc, const ce::DrawContext& view, const QRect& device, QColor outline, QColor /*reserved*/,
                               QColor label) const
{
    if (!view.projection) return E_FAIL;
    // The drawing rectangle centred on the origin, y upwards, turned into the chart's plane and
    // then into the visible area.
    const int w = std::abs(device.width()), h = std::abs(device.height());
    QRect centred(QPoint(-w / 2, -h / 2), QPoint(w / 2, h / 2));
    if (view.viewport) centred = view.viewport->screenRectToPlane(centred);
    ce::GeoRect visible = ce::kWorldRect;
    if (const HRESULT hr = view.projection->planeToRect(centred, visible); hr < 0) return hr;

    std::lock_guard g(lock_);
    if (catalogue_.count() == 0) return S_OK;
    dc.save();
    const QPen boundaryPen(outline, kOutlinePixels);
    dc.setPen(boundaryPen);
    dc.setBrush(Qt::NoBrush);
    BoundaryPainter boundaries(dc, boundaryPen);
    const int dpi = dc.device() ? dc.device()->logicalDpiY() : 96;
    const int hl = (kLabelPoints * dpi + kPointsPerInch / 2) / kPointsPerInch;
    if (ShowLabels) {
        QFont font(kLabelFace);
        font.setPixelSize(hl);
        font.setBold(true);
        font.setStretch(QFont::Condensed);
        dc.setFont(font);
    }
    const int ascent = QFontMetrics(dc.font()).ascent();
    const ce::ViewClip clip(view, 0);
    std::vector<QPolygonF> parts;
    for (int32_t i = catalogue_.FindNextIntersecting(0, visible); i >= 0; i = catalogue_.FindNextIntersecting(uint32_t(i) + 1, visible)) {
        const CatalogueEntry& e = catalogue_.entry(uint32_t(i));
        const ce::GeoRect& b = e.bounds;
        if (rectWithin(b, visible)) {
            parts.resize(1);  // its points' room kept from the last outline
            outlineOnDevice(view, b, parts.front());
        } else {
            parts.clear();
            const ce::GeoChain outlinePoints{{b.west, b.south}, {b.west, b.north}, {b.east, b.north}, {b.east, b.south}, {b.west, b.south}};
            clip.polylines(outlinePoints, parts);
        }
        if (parts.empty()) continue;
        for (const QPolygonF& part : parts) boundaries.draw(part);
        if (!ShowLabels || parts.size() != 1 || parts.front().size() <= 2) continue;
        double minX = DBL_MAX, minY = DBL_MAX, maxX = -DBL_MAX;
        for (const QPointF& p : parts.front()) {
            minX = std::min(minX, p.x());
            minY = std::min(minY, p.y());
            maxX = std::max(maxX, p.x());
        }
        minX = std::max(minX, double(device.left() + hl));
        minY = std::max(minY, double(device.top() + hl));
        if (maxX - minX <= kNarrowestLabelled) continue;
        boundaries.flush();  // the label over the boundaries drawn so far
        dc.setPen(label);
        dc.drawText(QPointF(minX + kLabelGap, minY + hl + kLabelGap + ascent), QString::fromStdString(e.title));
        dc.setPen(boundaryPen);
    }
    boundaries.flush();
    dc.restore();
    return S_OK;
}

}  // namespace korvan::chartview
