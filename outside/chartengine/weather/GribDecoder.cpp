#include "outside/chartengine/weather/GribDecoder.h"

#include <eccodes.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <numbers>
#include <system_error>
#include <variant>

#include "outside/chartengine/weather/GribParameters.h"
#include "platform/win/Com.h"
#include "platform/win/Trace.h"

namespace ce::weather {

namespace {

using korvan::win::S_OK;

std::mutex& decoderLock()
{
    static std::mutex lock;
    return lock;
}

// ecCodes stops at an inner consistency check of a damaged message: by default it aborts the
// program. Its check throws this instead, back to the decoding of the file, which refuses it.
struct EcCodesCheckFailed {
    std::string what;
};

void setUpEcCodes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        codes_context_set_logging_proc(codes_context_get_default(), [](const codes_context*, int level, const char* text) {
            if (level == GRIB_LOG_ERROR || level == GRIB_LOG_FATAL) korvan::win::Trace("ecCodes", text ? text : "");
        });
        codes_set_codes_assertion_failed_proc([](const char* message) { throw EcCodesCheckFailed{message ? message : ""}; });
    });
}

struct HandleDeleter {
    void operator()(codes_handle* h) const { codes_handle_delete(h); }
};
using Handle = std::unique_ptr<codes_handle, HandleDeleter>;

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Keys of one message; a missing key gives none or the fallback.
class Keys {
public:
    explicit Keys(codes_handle* h) : h_(h) {}
    std::optional<long> integer(const char* key) const
    {
        long v = 0;
        return codes_get_long(h_, key, &v) == 0 ? std::optional<long>(v) : std::nullopt;
    }
    long integer(const char* key, long fallback) const { return integer(key).value_or(fallback); }
    std::optional<double> number(const char* key) const
    {
        double v = 0;
        int err = 0;
        if (codes_get_double(h_, key, &v) != 0 || !std::isfinite(v) || codes_is_missing(h_, key, &err) == 1)
            return std::nullopt;
        return v;
    }
    double number(const char* key, double fallback) const { return number(key).value_or(fallback); }
    std::string text(const char* key) const
    {
        char buffer[256] = {0};
        size_t length = sizeof buffer;
        return codes_get_string(h_, key, buffer, &length) == 0 ? std::string(buffer) : std::string();
    }
    std::vector<long> integers(const char* key, size_t most) const
    {
        size_t n = 0;
        if (codes_get_size(h_, key, &n) != 0 || n == 0 || n > most) return {};
        std::vector<long> out(n);
        if (codes_get_long_array(h_, key, out.data(), &n) != 0) return {};
        out.resize(n);
        return out;
    }
    codes_handle* handle() const { return h_; }

private:
    codes_handle* h_;
};

EarthShape earthOf(const Keys& k)
{
    EarthShape earth;
    if (k.integer("earthIsOblate", 0) != 0) {
        earth.a = k.number("earthMajorAxisInMetres", 6378160.0);
        earth.b = k.number("earthMinorAxisInMetres", 6356775.0);
    } else {
        earth.a = earth.b = k.number("radius", 6367470.0);
    }
    return earth;
}

ScanOrder scanOf(const Keys& k, long columns, long rows)
{
    ScanOrder s;
    s.columns = columns;
    s.rows = rows;
    s.columnsConsecutive = k.integer("jPointsAreConsecutive", 0) != 0;
    s.alternateRows = k.integer("alternativeRowScanning", 0) != 0;
    return s;
}

bool plausibleLatitude(double lat) { return std::isfinite(lat) && std::abs(lat) <= 90.0 + 1e-6; }

// Degrees from `first` to `last` running east, or west.
double spanDegrees(double first, double last, bool west)
{
    double span = std::fmod(west ? first - last : last - first, 360.0);
    if (span < 0) span += 360.0;
    return span;
}

constexpr long kMostParallels = 20000;
// Flag of the resolution and component flags (both editions): vector parts along the grid's axes.
constexpr long kComponentsAlongGrid = 8;

// The latitudes of a Gaussian grid's rows from the one nearest `first`, in storage order.
std::optional<std::vector<double>> gaussianRows(long n, long rows, double first, bool north)
{
    if (n <= 0 || n > kMostParallels || rows <= 0 || rows > 2 * n) return std::nullopt;
    std::vector<double> gaussian(size_t(2 * n));
    if (codes_get_gaussian_latitudes(n, gaussian.data()) != 0) return std::nullopt;
    const auto nearest = std::min_element(gaussian.begin(), gaussian.end(),
                                          [&](double a, double b) { return std::abs(a - first) < std::abs(b - first); });
    std::vector<double> out(static_cast<size_t>(rows));
    long at = long(nearest - gaussian.begin());
    for (long j = 0; j < rows; ++j, at += north ? -1 : 1) {
        if (at < 0 || at >= 2 * n) return std::nullopt;
        out[size_t(j)] = gaussian[size_t(at)];
    }
    return out;
}

// The grid of a message, or why it cannot be used.
std::variant<std::shared_ptr<const Grid>, std::string> gridOf(const Keys& k, const std::string& gridType, long points)
{
    const bool west = k.integer("iScansNegatively", 0) != 0;
    const bool north = k.integer("jScansPositively", 0) != 0;
    const double lat1 = k.number("latitudeOfFirstGridPointInDegrees", NAN);
    const double lon1 = k.number("longitudeOfFirstGridPointInDegrees", NAN);
    if (!plausibleLatitude(lat1) || !std::isfinite(lon1)) return std::string("no first grid point");
    if (gridType == "regular_ll" || gridType == "regular_gg") {
        const long ni = k.integer("Ni", 0), nj = k.integer("Nj", 0);
        const double lat2 = k.number("latitudeOfLastGridPointInDegrees", NAN);
        const double lon2 = k.number("longitudeOfLastGridPointInDegrees", NAN);
        if (ni <= 0 || nj <= 0 || ni * nj != points || !plausibleLatitude(lat2) || !std::isfinite(lon2))
            return std::string("grid description does not fit its points");
        std::vector<double> rows(static_cast<size_t>(nj));
        if (gridType == "regular_ll") {
            for (long j = 0; j < nj; ++j) rows[size_t(j)] = nj > 1 ? lat1 + (lat2 - lat1) * double(j) / double(nj - 1) : lat1;
        } else if (auto g = gaussianRows(k.integer("N", 0), nj, lat1, north)) {
            rows = std::move(*g);
        } else {
            return std::string("Gaussian grid without its parallels");
        }
        double span = spanDegrees(lon1, lon2, west);
        if (span == 0 && ni > 1) span = 360.0;
        const double step = ni > 1 ? span / double(ni - 1) : k.number("iDirectionIncrementInDegrees", 360.0);
        return std::shared_ptr<const Grid>(makeLatLonGrid(gridType, scanOf(k, ni, nj), std::move(rows), lon1, west ? -step : step));
    }
    if (gridType == "reduced_gg") {
        const long nj = k.integer("Nj", 0);
        const std::vector<long> pl = k.integers("pl", size_t(2 * kMostParallels));
        long total = 0;
        for (long n : pl) total += n > 0 ? n : 0;
        if (pl.size() != size_t(nj) || total != points || west)
            return std::string("reduced grid description does not fit its points");
        auto rows = gaussianRows(k.integer("N", 0), nj, lat1, north);
        if (!rows) return std::string("Gaussian grid without its parallels");
        const bool global = k.integer("global", 0) != 0;
        const double lon2 = k.number("longitudeOfLastGridPointInDegrees", NAN);
        const double span = global ? 360.0 : spanDegrees(lon1, lon2, false);
        return std::shared_ptr<const Grid>(
            makeReducedGrid(std::move(*rows), std::vector<int64_t>(pl.begin(), pl.end()), lon1, span, global));
    }
    if (gridType == "polar_stereographic" || gridType == "lambert") {
        const long nx = k.integer("Nx", 0), ny = k.integer("Ny", 0);
        const double dx = k.number("DxInMetres", NAN), dy = k.number("DyInMetres", NAN);
        if (nx <= 0 || ny <= 0 || nx * ny != points || !(dx > 0) || !(dy > 0))
            return std::string("grid description does not fit its points");
        const EarthShape earth = earthOf(k);
        if (!(earth.a > 1e6) || !(earth.b > 1e6) || earth.b > earth.a) return std::string("no usable shape of the earth");
        std::unique_ptr<PlaneProjection> projection;
        if (gridType == "polar_stereographic") {
            const bool south = (k.integer("projectionCentreFlag", 0) & 128) != 0;
            projection = makePolarStereographic(earth, k.number("LaDInDegrees", south ? -60.0 : 60.0),
                                                k.number("orientationOfTheGridInDegrees", NAN), south);
        } else {
            const double latin1 = k.number("Latin1InDegrees", NAN), latin2 = k.number("Latin2InDegrees", NAN);
            if (!plausibleLatitude(latin1) || !plausibleLatitude(latin2) || std::abs(latin1) >= 90 ||
                std::abs(latin2) >= 90 || latin1 * latin2 < 0 || (latin1 == 0 && latin2 == 0))
                return std::string("Lambert grid without usable standard parallels");
            projection = makeLambertConformal(earth, latin1, latin2, k.number("LoVInDegrees", NAN));
        }
        if (!std::isfinite(projection->centralLonDeg())) return std::string("projected grid without its meridian");
        return std::shared_ptr<const Grid>(makeProjectedGrid(gridType, scanOf(k, nx, ny), std::move(projection), lat1, lon1,
                                                             west ? -dx : dx, north ? dy : -dy));
    }
    return "grid type " + gridType;
}

// The valid time of a message as an OLE date (UTC).
std::optional<double> validTime(const Keys& k)
{
    const std::optional<long> date = k.integer("validityDate"), time = k.integer("validityTime");
    if (!date || !time || *date < 0 || *time < 0) return std::nullopt;
    korvan::win::DateTimeParts p;
    p.year = int(*date / 10000);
    p.month = int(*date / 100 % 100);
    p.day = int(*date % 100);
    p.hour = int(*time / 100);
    p.minute = int(*time % 100);
    return korvan::win::EncodeOleDate(p);
}

// One message the layer uses.
struct UsedMessage {
    ParameterUse use;
    std::string level;  // level type and value
    TimedField field;
};

// The components of one source, with their fields in time order (one field a time).
std::vector<Component> componentsOf(const std::vector<const UsedMessage*>& messages)
{
    std::vector<Component> out;
    for (const UsedMessage* m : messages) {
        auto c = std::find_if(out.begin(), out.end(),
                              [&](const Component& x) { return x.kind == m->use.kind && x.attribute == m->use.attribute; });
        if (c == out.end()) c = out.insert(out.end(), Component{m->use.kind, m->use.attribute, {}});
        c->fields.push_back(m->field);
    }
    for (Component& c : out) {
        std::stable_sort(c.fields.begin(), c.fields.end(),
                         [](const TimedField& a, const TimedField& b) { return a.timeUtc < b.timeUtc; });
        c.fields.erase(std::unique(c.fields.begin(), c.fields.end(),
                                   [](const TimedField& a, const TimedField& b) { return a.timeUtc == b.timeUtc; }),
                       c.fields.end());
    }
    return out;
}

bool complete(WeatherClass cls, const std::vector<Component>& components)
{
    const auto has = [&](ComponentKind kind, int32_t attribute) {
        return std::any_of(components.begin(), components.end(),
                           [&](const Component& c) { return c.kind == kind && c.attribute == attribute; });
    };
    if (cls == kWind || cls == kCurrent)
        return (has(ComponentKind::VectorEast, 0) && has(ComponentKind::VectorNorth, 0)) ||
               has(ComponentKind::Scalar, kAttrSpeed);
    return !components.empty();
}

// The layers of the used messages: per class, in the order the classes first appear, its best
// source (lowest rank, the first of equal ones).
std::vector<ForecastLayer> layersOf(const std::vector<UsedMessage>& used)
{
    struct Source {
        int32_t group;
        std::string level;
        int32_t rank;
        std::vector<const UsedMessage*> messages;
    };
    std::vector<std::pair<WeatherClass, std::vector<Source>>> classes;
    for (const UsedMessage& m : used) {
        auto cls = std::find_if(classes.begin(), classes.end(), [&](const auto& c) { return c.first == m.use.weatherClass; });
        if (cls == classes.end()) cls = classes.insert(classes.end(), {m.use.weatherClass, {}});
        auto source = std::find_if(cls->second.begin(), cls->second.end(),
                                   [&](const Source& s) { return s.group == m.use.group && s.level == m.level; });
        if (source == cls->second.end()) source = cls->second.insert(cls->second.end(), Source{m.use.group, m.level, m.use.rank, {}});
        source->messages.push_back(&m);
    }
    std::vector<ForecastLayer> layers;
    for (const auto& [cls, sources] : classes) {
        const auto best = std::min_element(sources.begin(), sources.end(),
                                           [](const Source& a, const Source& b) { return a.rank < b.rank; });
        std::vector<Component> components = componentsOf(best->messages);
        if (complete(cls, components)) layers.emplace_back(cls, std::move(components));
    }
    return layers;
}

GribDecodeResult decodeMessages(FILE* f)
{
    std::vector<UsedMessage> used;
    std::string passedOver;
    std::vector<double> buffer;
    for (int number = 1;; ++number) {
        int err = 0;
        Handle h(codes_handle_new_from_file(nullptr, f, PRODUCT_GRIB, &err));
        const std::string where = "message " + std::to_string(number) + ": ";
        if (!h) {
            if (err != 0 && err != GRIB_END_OF_FILE)
                return {E_WEATHER_WRONG_FORMAT, nullptr, where + codes_get_error_message(err)};
            break;
        }
        const Keys k(h.get());
        const long points = k.integer("numberOfDataPoints", -1);
        if (points <= 0) return {E_WEATHER_WRONG_FORMAT, nullptr, where + "no grid points"};
        if (points > kMaxMessagePoints)
            return {E_WEATHER_NO_ACCESS, nullptr, where + std::to_string(points) + " points, more than the layer takes"};
        // The numbers of the message, not ecCodes' names of them: a name is found in tables
        // that take longer to read than a forecast.
        ParameterCode code;
        code.edition = k.integer("editionNumber", 0);
        const bool two = code.edition == 2;
        code.table = k.integer(two ? "discipline" : "table2Version", -1);
        code.category = two ? k.integer("parameterCategory", -1) : 0;
        code.number = k.integer(two ? "parameterNumber" : "indicatorOfParameter", -1);
        code.levelType = k.integer(two ? "typeOfFirstFixedSurface" : "indicatorOfTypeOfLevel", -1);
        const std::optional<ParameterUse> use = parameterUse(code);
        if (!use) {
            passedOver += where + "parameter " + code.text() + " not shown; ";
            continue;
        }
        auto grid = gridOf(k, k.text("gridType"), points);
        if (const std::string* why = std::get_if<std::string>(&grid)) {
            passedOver += where + *why + "; ";
            continue;
        }
        const std::optional<double> time = validTime(k);
        if (!time) return {E_WEATHER_WRONG_FORMAT, nullptr, where + "no valid time"};
        size_t n = 0;
        if (codes_get_size(h.get(), "values", &n) != 0 || n != size_t(points))
            return {E_WEATHER_WRONG_FORMAT, nullptr, where + "values do not fit the grid"};
        buffer.resize(n);
        if (const int rc = codes_get_double_array(h.get(), "values", buffer.data(), &n); rc != 0 || n != size_t(points))
            return {E_WEATHER_WRONG_FORMAT, nullptr, where + codes_get_error_message(rc)};
        const bool bitmap = k.integer("bitmapPresent", 0) != 0;
        const double missing = k.number("missingValue", 9999.0);
        const double factor = use->factor;

        UsedMessage m{*use, std::to_string(code.levelType) + ":" + std::to_string(k.integer("level", 0)), {}};
        m.field.timeUtc = *time;
        m.field.grid = std::get<std::shared_ptr<const Grid>>(grid);
        m.field.gridRelative = use->kind != ComponentKind::Scalar && use->kind != ComponentKind::Direction &&
                               (k.integer("resolutionAndComponentFlags", 0) & kComponentsAlongGrid) != 0;
        const bool direction = use->kind == ComponentKind::Direction;
        m.field.values.resize(direction ? 2 * n : n);
        float* out = m.field.values.data();
        for (size_t i = 0; i < n; ++i) {
            const double v = buffer[i];
            const bool none = (bitmap && v == missing) || !std::isfinite(v);
            if (direction) {
                const double r = v * (std::numbers::pi / 180.0);
                out[i] = none ? NAN : float(std::sin(r));
                out[n + i] = none ? NAN : float(std::cos(r));
            } else {
                out[i] = none ? NAN : float(v * factor);
            }
        }
        used.push_back(std::move(m));
    }
    auto forecast = std::make_shared<Forecast>();
    forecast->layers = layersOf(used);
    if (forecast->layers.empty())
        return {E_WEATHER_WRONG_FORMAT, nullptr, "nothing the layer shows" + (passedOver.empty() ? "" : ": " + passedOver)};
    return {S_OK, std::move(forecast), passedOver};
}

}  // namespace

GribDecodeResult decodeGribFile(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {E_WEATHER_FILE_NOT_FOUND, nullptr, file.string()};
    setUpEcCodes();
    std::lock_guard guard(decoderLock());
    std::unique_ptr<FILE, FileCloser> f(std::fopen(file.c_str(), "rb"));
    if (!f) return {E_WEATHER_NO_ACCESS, nullptr, "cannot open " + file.string()};
    GribDecodeResult r;
    try {
        r = decodeMessages(f.get());
    } catch (const EcCodesCheckFailed& e) {
        r = {E_WEATHER_WRONG_FORMAT, nullptr, "ecCodes: " + e.what};
    }
    if (!r.detail.empty()) korvan::win::Trace("decodeGribFile", file.string() + ": " + r.detail);
    return r;
}

}  // namespace ce::weather
