/*
 * Precomputes, once per frame, the constants and the two latitude tables that toGeo and toScreen
 * read, so put must run before either and again after the projection, size or rotation changes.
 */
#include "chartview/ScreenGeoConversion.h"

namespace korvan::chartview {

void ScreenGeoConversion::put(const ce::Projection& projection, const ce::Viewport* viewport)
{
    centreLon_ = projection.get().center.lon;
    centreNorthingM_ = ce::mercatorNorthing(ce::geo::nrm2rad(projection.get().center.lat));
    kx_ = projection.pixelsPerMercatorMetreX();
    ky_ = projection.pixelsPerMercatorMetreY();
    metresPerPlaneY_ = 1.0 / ky_;
    unitsPerPlaneX_ = 1.0 / (kx_ * kMetresPerUnit);
    const bool turned = viewport && viewport->rotationDeg() != 0.0;
    cos_ = turned ? std::cos(viewport->rotationRad()) : 1.0;
    sin_ = turned ? std::sin(viewport->rotationRad()) : 0.0;

    const QSize screen = projection.screenSize();
    // Emptied first so that a turned view, whose rows mix latitudes, falls back to latitudeOf in
    // toGeo.
    rowLatitudes_.clear();
    if (!turned && screen.height() > 0) {
        rowLatitudes_.resize(size_t(screen.height()));
        // latitudeOf reads the centre northing and scale set above; with height 600, row 0 is 300
        // pixels north and row 599 is 299 south.
        for (int row = 0; row < screen.height(); ++row) rowLatitudes_[size_t(row)] = latitudeOf((screen.height() >> 1) - row);
    }
    // Northings of the latitudes of the window and as far again around it, whatever the rotation.
    const double reach = std::hypot(double(screen.width()), double(screen.height())) * metresPerPlaneY_;
    const auto latitudeAt = [&](double northingM) { return 2.0 * std::atan(std::exp(northingM / ce::kEarthRadiusMetres)) - std::numbers::pi / 2; };
    if (reach > 0 && std::isfinite(reach))
        northings_.build(latitudeAt(centreNorthingM_ - reach), latitudeAt(centreNorthingM_ + reach), centreNorthingM_);
    else
        northings_.build(0, 0, centreNorthingM_);
}

}  // namespace korvan::chartview
