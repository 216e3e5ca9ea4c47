/*
 * Lays a grid of nodes over the drawing, works out their latitudes and longitudes once in the
 * constructor, and samples weather quantities there on demand. Each position comes from
 * positionOfPixel. Positions and sampled values share one layout, index j * columns + i, which the
 * isoline code relies on.
 */
#include "outside/chartengine/weather/ValueLattice.h"

#include <cmath>
#include <limits>

#include "outside/chartengine/geo/Units.h"

namespace ce::weather {

GeoPoint positionOfPixel(const DrawContext& ctx, QPointF device)
{
    // Device y runs down from the top and screen y runs up, so y is flipped: with left 100 and
    // bottom 600, device (8, 16) becomes (108, 584).
    QPointF s(device.x() + ctx.rect.left(), ctx.rect.bottom() - device.y());
    if (ctx.viewport) s = ctx.viewport->screenToPlaneF(s);
    return ctx.projection->toGeoF(s);
}

ValueLattice::ValueLattice(const DrawContext& ctx, int stepPx) : step_(stepPx)
{
    // A width of 100 with step 8 gives 12 + 2 = 14 columns, the last at 104. The step must not be
    // zero.
    columns_ = ctx.rect.width() / step_ + 2;
    rows_ = ctx.rect.height() / step_ + 2;
    lat_.resize(size_t(columns_ * rows_));
    lon_.resize(lat_.size());
    // Only a rotation of exactly zero qualifies; a lattice of 14 by 10 then needs 24 conversions
    // instead of 140.
    const bool northUp = !ctx.viewport || ctx.viewport->rotationDeg() == 0.0;
    if (northUp) {
        // The chart's rows are parallels and its columns meridians: a latitude a row, a
        // longitude a column.
        std::vector<double> lats(static_cast<size_t>(rows_)), lons(static_cast<size_t>(columns_));
        for (int j = 0; j < rows_; ++j) lats[size_t(j)] = geo::nrm2deg(positionOfPixel(ctx, device(0, j)).lat);
        for (int i = 0; i < columns_; ++i) lons[size_t(i)] = geo::nrm2deg(positionOfPixel(ctx, device(i, 0)).lon);
        for (int j = 0; j < rows_; ++j)
            for (int i = 0; i < columns_; ++i) {
                lat_[size_t(j * columns_ + i)] = lats[size_t(j)];
                lon_[size_t(j * columns_ + i)] = lons[size_t(i)];
            }
        return;
    }
    for (int j = 0; j < rows_; ++j)
        for (int i = 0; i < columns_; ++i) {
            const GeoPoint p = positionOfPixel(ctx, device(i, j));
            lat_[size_t(j * columns_ + i)] = geo::nrm2deg(p.lat);
            lon_[size_t(j * columns_ + i)] = geo::nrm2deg(p.lon);
        }
}

std::vector<float> ValueLattice::values(const LayerData& data, int32_t weatherClass, int32_t attribute, double t) const
{
    std::vector<float> out(lat_.size(), std::numeric_limits<float>::quiet_NaN());
    for (size_t k = 0; k < out.size(); ++k)
        if (const std::optional<double> v = data.value(weatherClass, attribute, lat_[k], lon_[k], t)) out[k] = float(*v);
    return out;
}

}  // namespace ce::weather
