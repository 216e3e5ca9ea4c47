/*
 * Converts between pixels, metres and centred coordinates, and brings a view's centre and scale
 * within limits. clampViewParameters is the entry for the limits and works on the record in place,
 * calling keepInsideWorld, which tries positions on a projection of its own.
 */
#include "outside/chartengine/view/ViewGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "outside/chartengine/geo/Units.h"

namespace ce {

// Rounds to nearest, halves away from zero: 7 * 1 / 2 gives 4 and -7 * 1 / 2 gives -4. The product
// is held in 64 bits.
int32_t mulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0) return -1;
    const int64_t product = int64_t(a) * b;
    const int64_t half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const int64_t q = (std::llabs(product) + half) / std::llabs(c);
    return int32_t(negative ? -q : q);
}

// A width of 1280 gives 3953, the default density of ProjectionInit.
int32_t defaultPixelsPerMetre(int32_t screenWidthPixels) { return mulDiv(screenWidthPixels, 10000, 3238); }

int32_t screenPixelDensity(double diagonalInches, double aspectWidth, double aspectHeight, int32_t widthPixels)
{
    // Inches per unit of the aspect ratio: a 5 inch diagonal at 4:3 gives 1, hence a width of 4
    // inches.
    const double g = std::sqrt(diagonalInches * diagonalInches / (aspectWidth * aspectWidth + aspectHeight * aspectHeight));
    return int32_t(std::floor(widthPixels / (aspectWidth * g * kMetresPerInch)));
}

QPoint clientToCentred(QPoint pixel, QSize client)
{
    // In an 800 x 600 client, pixel (0, 0) becomes (-400, 300); centredToClient halves the size
    // the same way, so the two are exact inverses.
    return QPoint(pixel.x() - (client.width() >> 1), (client.height() >> 1) - pixel.y());
}

QPoint centredToClient(QPoint centred, QSize client)
{
    return QPoint(centred.x() + (client.width() >> 1), (client.height() >> 1) - centred.y());
}

void keepInsideWorld(ProjectionInit& rec, QSize client)
{
    if (client.isEmpty()) return;
    Projection working;
    working.setScreenSize(client);
    ProjectionInit trial = rec;
    // A bounded walk: each step moves the centre by the excess of one edge; a view taller than
    // the world between the 85th parallels settles on the equator or gives up.
    for (int step = 0; step < 64; ++step) {
        // Returning from inside the loop leaves rec as it came; only a break or the last step
        // stores the centre.
        if (working.put(trial) < 0) return;
        trial = working.get();
        GeoRect view{};
        working.viewRect(view);
        int64_t lat = trial.center.lat;
        if (lat >= 0 && view.north > kLatitude85) {
            lat -= int64_t(view.north) - kLatitude85;
            if (lat <= 0) {
                trial.center.lat = int32_t(lat);
                break;
            }
        } else if (view.south < -kLatitude85) {
            lat += -kLatitude85 - int64_t(view.south);
            if (lat >= 0) {
                trial.center.lat = int32_t(lat);
                break;
            }
        } else {
            break;
        }
        if (std::llabs(lat) > kLatitude85) return;
        trial.center.lat = int32_t(lat);
    }
    rec.center = trial.center;
}

void clampViewParameters(ProjectionInit& rec, const ViewLimits& limits, QSize client)
{
    if (limits.latitudeLimit != 0)
        rec.center.lat = std::clamp(rec.center.lat, -std::abs(limits.latitudeLimit), std::abs(limits.latitudeLimit));
    if (rec.scale < limits.minScale)
        rec.scale = limits.minScale;
    else if (rec.scale > limits.maxScale)
        rec.scale = limits.maxScale;
    // Comes after the scale is clamped, since the scale decides how far the view reaches.
    if (limits.keepInsideWorld) keepInsideWorld(rec, client);
    if (rec.scale > 10000000 && !client.isEmpty() && rec.pixelsPerMetreX > 0) {
        const double d = std::min(client.width(), client.height());
        const double m = d / rec.pixelsPerMetreX;  // screen metres
        // True when the shorter screen side would show more ground than the parallel of the centre
        // is long. The scale then becomes the one at which the equator just fills that side,
        // capped at maxScale, and the view is centred on the equator.
        if (rec.scale * m > std::cos(geo::nrm2rad(rec.center.lat)) * kEquatorMetres) {
            const double scale = std::trunc(kEquatorMetres / m);
            rec.scale = int32_t(std::min(scale, double(limits.maxScale)));
            rec.center.lat = 0;
        }
    }
}

}  // namespace ce
