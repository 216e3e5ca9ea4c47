// Coordinate conversion and the view's geometry.
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "chartview/MapView.h"
#include "chartview/VisibleMargins.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Trace.h"

namespace korvan::chartview {

using korvan::win::E_NOINTERFACE;
using korvan::win::E_POINTER;
using korvan::win::OLE_E_BLANK;
using korvan::win::S_FALSE;
using korvan::win::S_OK;

namespace {

// Converts between client pixels and geographic positions and keeps the view's centre, scale,
// rotation and pixel density. Setters such as SetCenter and SetScale go through SetViewParameters,
// which stores the values, and ApplyViewParameters then clamps them between BeginUpdate and
// EndUpdate. The conversions read conversion_, which putCanvas loads from the canvas projection
// and viewport. Fits and measurements work on local projections, so a trial leaves the view alone.
// The scene checks compare stored scenes with currentFrame while holding sceneLock.
constexpr double kMaxScale = ce::kMaxProjectionScale;
constexpr uint32_t kDrawScaleCap = 20000000;
constexpr uint32_t kExtendedDrawScaleCap = 7200002;
// Scale steps tried to measure a segment on the screen.
constexpr int32_t kZoomSteps[] = {10000, 50000, 300000, 500000, 3000000, 40000000};
constexpr double kZoomMargin = 1.25;
constexpr double kMaxPixelsPerMetre = 1e6;

// The pixels a rectangle spans from its first corner to its last (a QRect counts both).
QSize extent(const QRect& r)
{
    const QRect n = r.normalized();
    // A rectangle one pixel wide gives 0 here, which ZoomToSegment takes as too small to measure.
    return QSize(n.right() - n.left(), n.bottom() - n.top());
}

// Edges count as inside. With west 2147483640 and east -2147483640 the width wraps to 16:
// longitude -2147483645 has offset 11 and is inside, longitude 0 is far beyond 16 and is not.
bool insideRect(const GeoRect& r, const GeoPoint& p)
{
    if (p.lat < r.south || p.lat > r.north) return false;
    // Longitudes round the circle: the offset from west must not pass the rectangle's width.
    return uint32_t(p.lon) - uint32_t(r.west) <= uint32_t(r.east) - uint32_t(r.west);
}

}  // namespace

// Without a window this is the default QSize, -1 by -1, which isEmpty() reports as empty.
QSize MapView::client() const { return window_ ? window_->size() : QSize(); }

SceneFrame MapView::currentFrame() const
{
    return SceneFrame{client(), init_.center, init_.scale, rotation_, init_.pixelsPerMetreX, colourScheme_, databases_.size()};
}

// The projection and viewport take the geometry before conversion_ gets them, so that conversions
// agree with init_ and rotation_. The viewport may be absent and goes over as null.
void MapView::putCanvas()
{
    if (!canvasProjection) return;
    canvasProjection->setScreenSize(client());
    canvasProjection->put(init_);
    if (canvasViewport) canvasViewport->setRotation(rotation_);
    conversion_.put(*canvasProjection, canvasViewport.get());
}

// ---- Conversions -------------------------------------------------------------------------------

HRESULT MapView::ScreenToGeoCoords(int x, int y, int32_t* latitude, int32_t* longitude) const
{
    if (!latitude || !longitude) return E_POINTER;
    *latitude = *longitude = 0;
    if (!canvasProjection) return E_NOINTERFACE;
    // S_FALSE leaves the zeros written above in place; ScreenToGeo compares with S_OK, so it
    // reports this case as failure.
    if (!window_) return S_FALSE;
    const GeoPoint g = conversion_.toGeo(QPoint(x, y), client());
    *latitude = g.lat;
    *longitude = g.lon;
    return S_OK;
}

bool MapView::ScreenToGeo(QPoint pixel, GeoPoint& out) const
{
    return ScreenToGeoCoords(pixel.x(), pixel.y(), &out.lat, &out.lon) == S_OK;
}

HRESULT MapView::GeoToScreenCoords(int32_t latitude, int32_t longitude, int* x, int* y) const
{
    // Whichever pointer is given is zeroed even when the other is null, unlike ScreenToGeoCoords,
    // which then writes nothing.
    if (x) *x = 0;
    if (y) *y = 0;
    if (!x || !y) return E_POINTER;
    if (!canvasProjection) return E_NOINTERFACE;
    if (!window_) return S_FALSE;
    const QPoint p = conversion_.toScreen(GeoPoint{longitude, latitude}, client());
    *x = p.x();
    *y = p.y();
    return S_OK;
}

bool MapView::GeoToScreen(const GeoPoint& p, QPoint& out) const
{
    int x = 0, y = 0;
    const bool ok = GeoToScreenCoords(p.lat, p.lon, &x, &y) == S_OK;
    out = QPoint(x, y);
    return ok;
}

HRESULT MapView::GeoToScreenDegrees(double latitude, double longitude, int* x, int* y) const
{
    return GeoToScreenCoords(ce::geo::latDeg2nrm(latitude), ce::geo::deg2nrm(longitude), x, y);
}

bool MapView::FitScreenRect(const QRect* r, int32_t mode)
{
    if (!r || mode == 0 || !canvasProjection) return false;
    if (!window_) return true;
    const QSize s = client();
    // Centred coordinates have y upwards, so the bottom left corner is the lowest in both
    // directions.
    const QRect centred(ce::clientToCentred(r->bottomLeft(), s), ce::clientToCentred(r->topRight(), s));
    const QRect plane = canvasViewport ? canvasViewport->screenRectToPlane(centred.normalized()) : centred.normalized();
    // The fit runs on a copy. If it fails the view stays as it was, yet the result is still true:
    // it tells that the request was usable, not that the view moved.
    ce::Projection fit = *canvasProjection;
    if (fit.fit(plane, mode) == S_OK) {
        const ce::ProjectionInit f = fit.get();
        SetViewParameters(f.scale, f.center.lon, f.center.lat, rotation_, drawScaleLimit_);
    }
    return true;
}

// ---- Geometry ----------------------------------------------------------------------------------

HRESULT MapView::SetViewParameters(double s, int32_t lon, int32_t lat, double r, uint32_t limit)
{
    // The cap test below needs the scale as asked, before 0 and DBL_MAX are replaced by scales
    // taken from the charts. DBL_MAX therefore always brings in the cap, and 0 never does.
    const double requested = s;
    if (s == 0)
        s = GetCompilationScaleAt(nullptr);
    else if (s == DBL_MAX)
        s = GetLargestScaleAt(nullptr, false);
    s = std::clamp(s, 1.0, kMaxScale);
    const int32_t integer = int32_t(std::floor(s));
    // One turn is added at most: -90 becomes 270, and -360 becomes 0.
    if (r < 0) r += 360.0;
    if (limit != 0) limit = std::clamp<uint32_t>(limit, 1, uint32_t(kMaxScale));
    const uint32_t cap = extendedScaleLimit ? kExtendedDrawScaleCap : kDrawScaleCap;
    // With the ordinary cap, asking for scale 30000000 sets the limit to 20000000, even if the
    // limit passed was 0. Otherwise a limit of 0 stays 0.
    if (requested > cap) limit = cap;
    if (limit > cap) limit = cap;
    const GeoPoint c{lon, lat};
    // Scales are compared as whole numbers, so going from 5000 to 5000.4 alone causes no update.
    if (limit == drawScaleLimit_ && r == rotation_ && c == init_.center && integer == init_.scale) return S_OK;

    BeginUpdate();
    // GetPatternOrigin projects this position. A pan at the same scale leaves it in place, so the
    // pattern origin travels with the chart.
    if (integer != init_.scale) scaleChangeCenter = c;
    scaleValue = s;
    init_.scale = integer;
    rotation_ = r;
    drawScaleLimit_ = limit;
    init_.center = c;
    // Distance and bearing run from the centre to own ship. In other cases the distance is set to
    // 99999 and the bearing keeps its last value.
    if (viewKind_ == kMainView && ownShipValid_) {
        double nm = 0, bearing = 0;
        ce::geo::InvPosComputation(init_.center, ownShipPosition, &nm, &bearing);
        ownShipDistance_ = nm;
        ownShipBearing_ = ce::geo::rad2deg(bearing);
    } else {
        ownShipDistance_ = 99999.0;
    }
    ApplyViewParameters();
    EndUpdate();
    return S_OK;
}

HRESULT MapView::GetViewParameters(double* s, int32_t* lon, int32_t* lat, double* r, uint32_t* limit) const
{
    if (s) *s = scaleValue;
    if (lon) *lon = init_.center.lon;
    if (lat) *lat = init_.center.lat;
    if (r) *r = rotation_;
    if (limit) *limit = drawScaleLimit_;
    return S_OK;
}

bool MapView::SetCenter(const GeoPoint& c)
{
    // False also when the centre is already there, so the result tells whether a change was asked
    // for.
    if (!ready() || c == init_.center) return false;
    SetViewParameters(scaleValue, c.lon, c.lat, rotation_, drawScaleLimit_);
    return true;
}

bool MapView::SetCenterAtScreenPoint(QPoint pixel)
{
    GeoPoint g{};
    return ScreenToGeo(pixel, g) && SetCenter(g);
}

bool MapView::SetScale(double s, uint32_t limit)
{
    // The scale goes on unchecked, so 0 and DBL_MAX keep the meaning SetViewParameters gives them.
    if (!ready()) return false;
    SetViewParameters(s, init_.center.lon, init_.center.lat, rotation_, limit);
    return true;
}

double MapView::GetScale() const { return ready() ? scaleValue : 0.0; }

bool MapView::SetRotation(double degrees)
{
    if (!ready() || degrees < -360.0 || degrees >= 360.0) return false;
    SetViewParameters(scaleValue, init_.center.lon, init_.center.lat, degrees, drawScaleLimit_);
    return true;
}

// If centre A is asked and clamped to B, askedCenter_ holds A and heldCenter_ holds B. A later
// zoom that leaves the centre at B tries A again, while a new centre C replaces A.
void MapView::ApplyViewParameters()
{
    // The centre the last clamp gave stands for the centre asked before it, which is tried again
    // (a new scale may hold it); any other centre is a new one asked for.
    if (init_.center == heldCenter_) init_.center = askedCenter_;
    else askedCenter_ = init_.center;
    ce::clampViewParameters(init_, limits_, client());
    // The whole-number scale becomes the view's scale too, so a fraction ends here: 12500.7 reads
    // back as 12500 if the clamp leaves it alone.
    scaleValue = init_.scale;
    heldCenter_ = init_.center;
}

HRESULT MapView::SetPixelDensity(int32_t horizontal, int32_t vertical)
{
    BeginUpdate();
    init_.pixelsPerMetreX = std::max(horizontal, 1);
    init_.pixelsPerMetreY = std::max(vertical, 1);
    ApplyViewParameters();
    EndUpdate();
    return S_OK;
}

double ScreenPixelDensity(double diagonalInches, double aspectWidth, double aspectHeight, int32_t widthPixels)
{
    // The inches in one unit of the aspect ratio. A 20 inch 4:3 screen gives sqrt(400 / 25) = 4,
    // so it is 16 inches wide; 1600 pixels across then make about 3937 per metre.
    const double g = std::sqrt(diagonalInches * diagonalInches / (aspectWidth * aspectWidth + aspectHeight * aspectHeight));
    return widthPixels / (aspectWidth * g * ce::kMetresPerInch);
}

bool MapView::SetScreenSize(double diagonal, double aspectWidth, double aspectHeight, int32_t width, int32_t)
{
    if (!ready()) return false;
    // A screen of no size (or a diagonal less its margin that came out negative, whose square
    // would hide the sign) has no density; nor has one beyond any screen. The view keeps the
    // density it has.
    const double density = diagonal > 0 && aspectWidth > 0 && aspectHeight > 0
                               ? ScreenPixelDensity(diagonal, aspectWidth, aspectHeight, width)
                               : 0.0;
    if (!std::isfinite(density) || density < 1 || density > kMaxPixelsPerMetre) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "screen size refused (diagonal %g in, aspect %g:%g, %d pixels wide): the density kept is %d pixels per metre",
                      diagonal, aspectWidth, aspectHeight, int(width), int(init_.pixelsPerMetreX));
        korvan::win::LogError("MapView::SetScreenSize", text);
        return false;
    }
    BeginUpdate();
    pixelsPerMetreH = density;
    // Without a geoProjection the density is remembered in pixelsPerMetreH but does not reach
    // init_, and the result is false.
    const bool ok = geoProjection != nullptr;
    if (ok) init_.pixelsPerMetreX = init_.pixelsPerMetreY = std::max(int32_t(std::floor(pixelsPerMetreH)), 1);
    EndUpdate();
    return ok;
}

void MapView::ApplyViewState(const TMapViewInitialValues& v)
{
    if (!canvasProjection) return;
    init_.center = v.centre;
    scaleValue = std::clamp(v.scale, 1.0, kMaxScale);
    init_.scale = int32_t(std::floor(scaleValue));
    drawScaleLimit_ = v.drawScaleLimit;
    init_.extent[0] = v.extent[0];
    init_.extent[1] = v.extent[1];
    rotation_ = v.rotation < 0 ? v.rotation + 360.0 : v.rotation;
    SetScreenSize(v.screenDiagonal, v.aspectWidth, v.aspectHeight, v.screenWidth, v.screenHeight);
    // The clamp must follow the scale and density set above, and putCanvas must follow the clamp,
    // or the canvas would take unclamped geometry.
    ApplyViewParameters();
    putCanvas();
}

int32_t MapView::ApplyInitialValues(const TMapViewInitialValues* v)
{
    if (!v) return 1;
    BeginUpdate();
    SetDisplayParameters(v->displayParameters);
    // ApplyViewState sets the screen size as well, but returns early without a canvas projection;
    // this call covers that case.
    SetScreenSize(v->screenDiagonal, v->aspectWidth, v->aspectHeight, v->screenWidth, v->screenHeight);
    SetPresentationSize(v->presentationSize, v->presentationSize);
    ApplyViewState(*v);
    drawOption3_ = v->drawOption3;
    northArrowOn_ = v->northArrowOn != 0;
    noDataPatternOff_ = v->noDataPatternOff != 0;
    dangerIndex1_ = v->dangerIndex1;
    dangerIndex2_ = v->dangerIndex2;
    dangerCheckWidth_ = v->dangerDistance;
    dangerCheckShipHeight = v->dangerCount;
    dangerCheckTime_ = v->dangerTime;
    EndUpdate();
    // Set after EndUpdate, so a waiting thread wakes once the values above are in place.
    if (readyEvent) readyEvent->Set();
    return 0;
}

QMargins MapView::GetVisibleMargins() const { return MeasureCoveredMargins(window_); }

GeoPoint MapView::CenterForVisibleArea(const GeoPoint& p) const
{
    const QMargins m = GetVisibleMargins();
    if (m.isNull() || !geoProjection) return p;
    const QSize s = client();
    // The middle of the uncovered area, from the client's centre with y upwards. With a left
    // margin of 200 and no others, cx is 100 and cy is 0.
    const double cx = (-s.width() / 2.0 + m.left() + s.width() / 2.0 - m.right()) / 2;
    const double cy = (-s.height() / 2.0 + m.bottom() + s.height() / 2.0 - m.top()) / 2;
    ce::Projection proj;
    proj.put(init_);
    ce::Viewport vp;
    vp.setRotation(rotation_);
    // The position as far from the current centre as the new centre must be from p, on the
    // opposite side to the uncovered middle. In the example it lies 100 pixels left, so p shows
    // 100 pixels right of the centre. The distance is measured with init_, whose scale must
    // already be the wanted one.
    const GeoPoint q = proj.toGeoF(vp.screenToPlaneF(QPointF(-cx, -cy)));
    double nm = 0, bearing = 0;
    GeoPoint out = p;
    if (ce::geo::InvPosComputation(init_.center, q, &nm, &bearing) == 0) ce::geo::DirPosComputation(p, out, bearing, nm);
    return out;
}

HRESULT MapView::GetPatternOrigin(QPoint& point)
{
    if (!window_) return S_FALSE;
    const QSize s = client();
    ce::Projection proj;
    proj.setScreenSize(s);
    proj.put(init_);
    ce::Viewport vp;
    vp.setRotation(rotation_);
    auto anchor = [&] {
        const QPointF p = vp.planeToScreenF(proj.toPlaneF(scaleChangeCenter));
        return QPoint(int(p.x()) + (s.width() >> 1), s.height() / 2 - int(p.y()));
    };
    constexpr int kFarthest = 10000;
    point = anchor();
    // An anchor panned too far away is replaced by the current centre, which keeps the origin's
    // coordinates bounded; the pattern's phase may jump at that moment.
    if (std::abs(point.x()) > kFarthest || std::abs(point.y()) > kFarthest) {
        scaleChangeCenter = init_.center;
        point = anchor();
    }
    return S_OK;
}

bool MapView::GetViewRect(GeoRect& out) const
{
    if (!window_ || !geoProjection) return false;
    const QSize s = client();
    const QMargins m = GetVisibleMargins();
    ce::Projection proj;
    proj.setScreenSize(s);
    proj.put(init_);
    ce::Viewport vp;
    vp.setRotation(rotation_);
    // With y upwards, QRect's top is the lowest edge on the screen, so the bottom margin is added
    // there and the top margin is taken from QRect's bottom.
    const QRect screen = proj.screenRect().adjusted(m.left(), m.bottom(), -m.right(), -m.top());
    return proj.planeToRect(vp.screenRectToPlane(screen), out) == S_OK;
}

bool MapView::IsPointVisible(const GeoPoint& p) const
{
    GeoRect r{};
    // Points under the covered margins count as not visible, as do all points when there is no
    // view rectangle.
    return GetViewRect(r) && insideRect(r, p);
}

HRESULT MapView::ZoomToSegment(double lat1, double lon1, double lat2, double lon2, bool zoom)
{
    if (!window_ || !geoProjection) return OLE_E_BLANK;
    const QSize s = client();
    if (s.isEmpty()) return S_OK;
    const GeoPoint p1 = ce::geo::toGeoPoint(lon1, lat1), p2 = ce::geo::toGeoPoint(lon2, lat2);
    BeginUpdate();
    if (!(p1 == p2)) {
        const GeoRect r{p1.lon, p1.lat, p2.lon, p2.lat};
        // The longitude is half the eastward offset from the first point, which holds across the
        // wrap: from 170 to -170 degrees the middle is 180. Latitudes are summed in 64 bits to
        // avoid overflow.
        const GeoPoint m{int32_t(uint32_t(r.west) + (uint32_t(r.east) - uint32_t(r.west)) / 2),
                         int32_t((int64_t(r.south) + r.north) / 2)};
        if (zoom) {
            ce::Projection trial;
            trial.setScreenSize(s);
            QRect plane;
            int32_t step = kZoomSteps[std::size(kZoomSteps) - 1];
            // The first step that gives both a width and a height wins, which measures the segment
            // as large as possible. A segment along a meridian has no width at any step, so it is
            // measured at the last one.
            for (int32_t candidate : kZoomSteps) {
                ce::ProjectionInit t = init_;
                t.center = m;
                t.scale = candidate;
                trial.put(t);
                if (trial.rectToPlane(r, plane) == S_OK && extent(plane).width() != 0 && extent(plane).height() != 0) {
                    step = candidate;
                    break;
                }
            }
            const double e = kZoomMargin * std::max(extent(plane).width(), extent(plane).height());
            const double d = std::min(s.width(), s.height());
            // Pixels shrink as the scale number grows. If the longer side spans 400 pixels at
            // 50000 and the client's shorter side is 800, e is 500 and the scale 31250, at which
            // the segment spans 640 pixels, 80% of the side.
            const double scale = step * e / (d > 0 ? d : e);
            // When nothing could be measured the result is not above 0, and the view keeps its
            // scale.
            if (scale > 0) {
                scaleValue = std::clamp(scale, 1.0, kMaxScale);
                init_.scale = int32_t(std::floor(scaleValue));
            }
        }
        // Must come after the new scale, which CenterForVisibleArea uses to turn margins into
        // distance.
        init_.center = CenterForVisibleArea(m);
    } else {
        QPoint at;
        // A single point already within the client leaves the view alone. The test takes the whole
        // client, covered margins included, and this exit must close the update opened above.
        if (GeoToScreen(p1, at) && QRect(QPoint(0, 0), s).contains(at)) {
            EndUpdate(true);
            return S_OK;
        }
        init_.center = CenterForVisibleArea(p1);
    }
    ApplyViewParameters();
    EndUpdate();
    return S_OK;
}

bool MapView::IsSceneCurrent(int which) const
{
    std::lock_guard g(sceneLock);
    const Scene& scene = which == 2 ? scene2 : scene1;
    // The frame tells whether the geometry fits, the generation whether the content does; both
    // must agree. Any number but 2 means scene1.
    return scene.matches(currentFrame()) && scene.generation == generation_;
}

bool MapView::CanvasShowsCurrentScene() const
{
    std::lock_guard g(sceneLock);
    // Beyond a current scene1, the canvas itself must have been filled from that same frame and
    // generation.
    return scene1.matches(currentFrame()) && scene1.generation == generation_ && canvasFrame_ == scene1.frame &&
           canvasGeneration_ == scene1.generation;
}

bool MapView::ShowsGeometry(int which) const
{
    std::lock_guard g(sceneLock);
    const Scene& scene = which == 2 ? scene2 : scene1;
    // The generation is left out, so a scene with older content still counts while its geometry
    // fits.
    return scene.valid && scene.frame == currentFrame();
}

void MapView::ClientResized()
{
    if (!initialized_) return;
    BeginUpdate();
    // The clamp depends on the client's size, so a centre held back earlier may now be reached.
    if (ready()) ApplyViewParameters();
    EndUpdate();
}

}  // namespace korvan::chartview
