#pragma once
// The view's window-to-geographic conversion and back, made once per frame from the view's
// projection and rotation: the projection's spherical Mercator written out with its constants
// taken beforehand, so that a conversion makes no call through the projection objects.
// Its results are the projection's (ce::Projection, ce::Viewport) within rounding.
// The latitudes of the window's rows (when the view is not turned) and the northings of the
// latitudes around the window are kept in tables made with the frame.
//
// Window pixels: origin at the top left, y downwards; the projection's centred plane has its
// origin at pixel (width/2, height/2) (halves rounded down), y upwards.

#include <QPoint>
#include <QSize>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "outside/chartengine/view/MercatorNorthingTable.h"

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/view/Projection.h"
#include "outside/chartengine/view/Viewport.h"

namespace korvan::chartview {

class ScreenGeoConversion {
public:
    // Takes the frame's projection, its screen size and rotation (none: not turned).
    void put(const ce::Projection& projection, const ce::Viewport* viewport);

    // Window pixel to position (latitudes clamped to the poles, longitudes round the circle).
    ce::GeoPoint toGeo(QPoint pixel, QSize client) const
    {
        const double cx = pixel.x() - (client.width() >> 1), cy = (client.height() >> 1) - pixel.y();
        const double px = cx * cos_ + cy * sin_, py = -cx * sin_ + cy * cos_;
        double units = px * unitsPerPlaneX_;
        if (std::fabs(units) >= ce::geo::kUnitsPerTurn / 2) units = std::remainder(units, ce::geo::kUnitsPerTurn);
        const int32_t lon = int32_t(uint32_t(centreLon_) + uint32_t(roundHalfAway(units)));
        const auto row = size_t(pixel.y());
        if (row < rowLatitudes_.size() && client.height() == int(rowLatitudes_.size())) return ce::GeoPoint{lon, rowLatitudes_[row]};
        return ce::GeoPoint{lon, latitudeOf(py)};
    }

    // Position to window pixel, rounded to the nearest.
    QPoint toScreen(const ce::GeoPoint& p, QSize client) const
    {
        const double latRad = std::clamp(p.lat / ce::geo::kUnitsPerRadian, -kLatLimitRad, kLatLimitRad);
        const double dx = int32_t(uint32_t(p.lon) - uint32_t(centreLon_)) * kMetresPerUnit * kx_;
        const double dy = northings_.relativeNorthingM(latRad) * ky_;
        const double sx = dx * cos_ - dy * sin_, sy = dx * sin_ + dy * cos_;
        return QPoint(int(roundHalfAway(sx)) + (client.width() >> 1), (client.height() >> 1) - int(roundHalfAway(sy)));
    }

private:
    // The latitude of a plane row `py` pixels north of the centre.
    int32_t latitudeOf(double py) const
    {
        return ce::geo::latRad2nrm(2.0 * std::atan(std::exp((centreNorthingM_ + py * metresPerPlaneY_) / ce::kEarthRadiusMetres)) -
                                   std::numbers::pi / 2);
    }
    // std::llround without the library call: halves away from zero; beyond 2^62 (and for values
    // that are not numbers) the plain conversion, as the library gives.
    static int64_t roundHalfAway(double x)
    {
        if (!(std::fabs(x) < 0x1p62)) return int64_t(x);
        auto whole = int64_t(x);
        const double rest = x - double(whole);
        if (rest >= 0.5) ++whole;
        else if (rest <= -0.5) --whole;
        return whole;
    }

    static constexpr double kMetresPerUnit = 2.0 * std::numbers::pi / ce::geo::kUnitsPerTurn * ce::kEarthRadiusMetres;
    static constexpr double kLatLimitRad = ce::kMercatorLimitDeg * (std::numbers::pi / 180.0);

    int32_t centreLon_ = 0;
    double centreNorthingM_ = 0;
    double kx_ = 1, ky_ = 1;        // plane pixels per Mercator metre
    double metresPerPlaneY_ = 1;    // Mercator metres per plane pixel, northwards
    double unitsPerPlaneX_ = 1;     // longitude units per plane pixel
    double cos_ = 1, sin_ = 0;      // of the rotation
    std::vector<int32_t> rowLatitudes_;   // by window row, when not turned
    ce::MercatorNorthingTable northings_;     // around the window
};

}  // namespace korvan::chartview
