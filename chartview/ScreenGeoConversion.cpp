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
}

}  // namespace korvan::chartview
