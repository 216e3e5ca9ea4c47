/*
 * Walks an open GRIB file with ecCodes and turns each message into a RawMessage that is moved to
 * the callback. The checks run from cheap to costly: point count, parameter, grid, and only then
 * the values, so a message of no use leaves early with just its header. A parameter that is not
 * shown leaves before its grid and times are read; an unsupported grid leaves after them. An error
 * ends the walk, but messages handed over before it have already reached the callback, so the
 * caller must look at the result before relying on them.
 */
#include "outside/chartengine/weather/GribReader.h"

#include <eccodes.h>

#include <cstring>
#include <memory>

namespace ce::weather {

namespace {

// Frees the ecCodes handle on each way out of the loop body: a continue, an early return or an
// exception from the callback.
struct HandleDeleter {
    void operator()(codes_handle* h) const { codes_handle_delete(h); }
};
using Handle = std::unique_ptr<codes_handle, HandleDeleter>;

// Keys of one message; a missing key gives kMissing or NaN.
class Keys {
public:
    // Borrows the handle, so a Keys object must not outlive the Handle it was made from.
    explicit Keys(codes_handle* h) : h_(h) {}
    long integer(const char* key) const
    {
        long v = 0;
        return codes_get_long(h_, key, &v) == 0 ? v : MessageHeader::kMissing;
    }
    double number(const char* key) const
    {
        double v = 0;
        int err = 0;
        // A key can be present and still be marked missing in the message, in which case the read
        // succeeds with a number that means nothing; hence the separate question to ecCodes.
        if (codes_get_double(h_, key, &v) != 0 || !std::isfinite(v) || codes_is_missing(h_, key, &err) == 1)
            return MessageHeader::kNone;
        return v;
    }
    std::string text(const char* key) const
    {
        // A failed read gives an empty string, which gridKindOf then takes as Other.
        char buffer[64] = {0};
        size_t length = sizeof buffer;
        return codes_get_string(h_, key, buffer, &length) == 0 ? std::string(buffer) : std::string();
    }

private:
    codes_handle* h_;
};

// Names must match exactly; a rotated grid such as rotated_ll is Other, and its message goes on
// without values.
GridKind gridKindOf(const std::string& name)
{
    if (name == "regular_ll") return GridKind::RegularLatLon;
    if (name == "regular_gg") return GridKind::RegularGaussian;
    if (name == "reduced_gg") return GridKind::ReducedGaussian;
    if (name == "polar_stereographic") return GridKind::PolarStereographic;
    if (name == "lambert") return GridKind::Lambert;
    return GridKind::Other;
}

void readGrid(const Keys& k, MessageHeader& h)
{
    const std::string name = k.text("gridType");
    // Copies at most 31 characters. The header starts zeroed, so the last byte stays 0 and the
    // name is terminated even when cut; the kind comes from the full name.
    std::strncpy(h.gridName, name.c_str(), sizeof h.gridName - 1);
    h.grid = gridKindOf(name);
    h.iScansNegatively = k.integer("iScansNegatively");
    h.jScansPositively = k.integer("jScansPositively");
    h.jPointsAreConsecutive = k.integer("jPointsAreConsecutive");
    h.alternativeRowScanning = k.integer("alternativeRowScanning");
    h.lat1 = k.number("latitudeOfFirstGridPointInDegrees");
    h.lon1 = k.number("longitudeOfFirstGridPointInDegrees");
    // Fields of the other family of grids are not read and keep their missing marks.
    switch (h.grid) {
    case GridKind::RegularLatLon:
    case GridKind::RegularGaussian:
    case GridKind::ReducedGaussian:
        h.ni = k.integer("Ni");
        h.nj = k.integer("Nj");
        h.n = k.integer("N");
        h.lat2 = k.number("latitudeOfLastGridPointInDegrees");
        h.lon2 = k.number("longitudeOfLastGridPointInDegrees");
        h.iIncrement = k.number("iDirectionIncrementInDegrees");
        h.global = k.integer("global");
        break;
    // Both projections read the same keys; one that a projection lacks simply stays missing.
    case GridKind::PolarStereographic:
    case GridKind::Lambert:
        h.nx = k.integer("Nx");
        h.ny = k.integer("Ny");
        h.dx = k.number("DxInMetres");
        h.dy = k.number("DyInMetres");
        h.laD = k.number("LaDInDegrees");
        h.orientation = k.number("orientationOfTheGridInDegrees");
        h.loV = k.number("LoVInDegrees");
        h.latin1 = k.number("Latin1InDegrees");
        h.latin2 = k.number("Latin2InDegrees");
        h.projectionCentre = k.integer("projectionCentreFlag");
        h.earthIsOblate = k.integer("earthIsOblate");
        h.radius = k.number("radius");
        h.majorAxis = k.number("earthMajorAxisInMetres");
        h.minorAxis = k.number("earthMinorAxisInMetres");
        break;
    case GridKind::Other: break;
    }
}

// At most this many rows of a reduced grid.
constexpr size_t kMostRows = 40000;

}  // namespace

GribReadResult readGribMessages(FILE* f, const std::function<void(RawMessage&&)>& each)
{
    // Kept across messages so that its memory is reused.
    std::vector<double> buffer;
    for (int number = 1;; ++number) {
        int err = 0;
        Handle handle(codes_handle_new_from_file(nullptr, f, PRODUCT_GRIB, &err));
        const std::string where = "message " + std::to_string(number) + ": ";
        // No handle means either the end of the file or a broken message, and only the error code
        // tells which. An empty file therefore ends as a success with no messages.
        if (!handle) {
            if (err != 0 && err != GRIB_END_OF_FILE) return {E_WEATHER_WRONG_FORMAT, where + codes_get_error_message(err)};
            return {};
        }
        const Keys k(handle.get());
        RawMessage m;
        MessageHeader& h = m.header;
        h.points = k.integer("numberOfDataPoints");
        if (h.points <= 0 || h.points == MessageHeader::kMissing) return {E_WEATHER_WRONG_FORMAT, where + "no grid points"};
        // Checked before the value arrays are sized, so an oversized grid costs no memory for
        // them.
        if (h.points > kMaxMessagePoints)
            return {E_WEATHER_NO_ACCESS, where + std::to_string(h.points) + " points, more than the layer takes"};
        // The numbers of the message, not ecCodes' names of them: a name is found in tables that
        // take longer to read than a forecast.
        h.code.edition = k.integer("editionNumber");
        const bool two = h.code.edition == 2;
        h.code.table = k.integer(two ? "discipline" : "table2Version");
        h.code.category = two ? k.integer("parameterCategory") : 0;
        h.code.number = k.integer(two ? "parameterNumber" : "indicatorOfParameter");
        h.code.levelType = k.integer(two ? "typeOfFirstFixedSurface" : "indicatorOfTypeOfLevel");
        if (!parameterUse(h.code)) {
            each(std::move(m));  // a parameter the layer does not show: its header only
            continue;
        }
        h.level = k.integer("level");
        h.validityDate = k.integer("validityDate");
        h.validityTime = k.integer("validityTime");
        h.componentFlags = k.integer("resolutionAndComponentFlags");
        readGrid(k, h);
        if (h.grid == GridKind::ReducedGaussian) {
            size_t rows = 0;
            // The row count comes from the file, so it is bounded before memory is taken for it.
            // Outside the bounds rowPoints stays empty.
            if (codes_get_size(handle.get(), "pl", &rows) == 0 && rows > 0 && rows <= kMostRows) {
                m.rowPoints.resize(rows);
                // After a failed read the vector is emptied and then refilled with zeros, so no
                // partly read counts remain.
                if (codes_get_long_array(handle.get(), "pl", m.rowPoints.data(), &rows) != 0) m.rowPoints.clear();
                m.rowPoints.resize(rows);
            }
        }
        if (h.grid == GridKind::Other) {
            each(std::move(m));
            continue;
        }
        // The grid code indexes the values by the header's point count, so the two must agree
        // exactly.
        size_t n = 0;
        if (codes_get_size(handle.get(), "values", &n) != 0 || n != size_t(h.points))
            return {E_WEATHER_WRONG_FORMAT, where + "values do not fit the grid"};
        buffer.resize(n);
        if (const int rc = codes_get_double_array(handle.get(), "values", buffer.data(), &n); rc != 0 || n != size_t(h.points))
            return {E_WEATHER_WRONG_FORMAT, where + codes_get_error_message(rc)};
        const bool bitmap = k.integer("bitmapPresent") == 1;
        const double missing = k.number("missingValue");
        m.values.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const double v = buffer[i];
            // The missing value counts only with a bitmap: without one, a field value that happens
            // to equal it is kept. Values that are not finite become NaN either way.
            m.values[i] = (bitmap && v == missing) || !std::isfinite(v) ? NAN : float(v);
        }
        each(std::move(m));
    }
}

}  // namespace ce::weather
