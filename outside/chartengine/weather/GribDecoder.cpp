/*
 * Turns GRIB files into a forecast. The decoder process hands over raw messages; each is matched
 * to a parameter, a grid, a time and its values, and then one source is chosen per weather class.
 * An unknown parameter or an unusable grid only passes that message over with a note, while a
 * missing time or a wrong count of values fails the whole decoding. The messages of a folder's
 * files are pooled in path order before this, so one layer may draw on several files.
 */
#include "outside/chartengine/weather/GribDecoder.h"

#include <eccodes.h>  // the Gaussian latitudes, a computation of its own

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <string_view>
#include <system_error>
#include <variant>

#include "outside/chartengine/weather/GribDecoderProcess.h"
#include "outside/chartengine/weather/GribParameters.h"
#include "platform/win/Com.h"
#include "platform/win/Trace.h"

namespace ce::weather {

namespace {

using korvan::win::S_OK;

EarthShape earthOf(const MessageHeader& h)
{
    EarthShape earth;
    if (h.value(h.earthIsOblate, 0) != 0) {
        earth.a = MessageHeader::value(h.majorAxis, 6378160.0);
        earth.b = MessageHeader::value(h.minorAxis, 6356775.0);
    } else {
        // A sphere is given as an ellipsoid with equal axes, so the projections need only one form
        // of earth.
        earth.a = earth.b = MessageHeader::value(h.radius, 6367470.0);
    }
    return earth;
}

// The directions of scanning are left out here: gridOf() expresses them by the signs of its steps
// and the order of its rows.
ScanOrder scanOf(const MessageHeader& h, long columns, long rows)
{
    ScanOrder s;
    s.columns = columns;
    s.rows = rows;
    s.columnsConsecutive = h.value(h.jPointsAreConsecutive, 0) != 0;
    s.alternateRows = h.value(h.alternativeRowScanning, 0) != 0;
    return s;
}

// The small allowance lets a pole through that rounding has moved just past 90. NaN and infinity
// are refused.
bool plausibleLatitude(double lat) { return std::isfinite(lat) && std::abs(lat) <= 90.0 + 1e-6; }

// Degrees from `first` to `last` running east, or west.
double spanDegrees(double first, double last, bool west)
{
    // From 350 to 10 running east the difference is -340, which becomes 20. Equal ends give 0,
    // which gridOf() takes as the full circle for a regular grid with several columns.
    double span = std::fmod(west ? first - last : last - first, 360.0);
    if (span < 0) span += 360.0;
    return span;
}

// Bounds the array that gaussianRows() sizes by a number from the file.
constexpr long kMostParallels = 20000;
// Flag of the resolution and component flags (both editions): vector parts along the grid's axes.
constexpr long kComponentsAlongGrid = 8;

// The latitudes of a Gaussian grid's rows from the one nearest `first`, in storage order.
std::optional<std::vector<double>> gaussianRows(long n, long rows, double first, bool north)
{
    // A Gaussian grid of number n has 2n parallels from pole to pole. A grid over part of the
    // globe has fewer rows, but none can have more.
    if (n <= 0 || n > kMostParallels || rows <= 0 || rows > 2 * n) return std::nullopt;
    std::vector<double> gaussian(size_t(2 * n));
    if (codes_get_gaussian_latitudes(n, gaussian.data()) != 0) return std::nullopt;
    // The first latitude in a header may be rounded, so the nearest parallel is taken and not an
    // equal one.
    const auto nearest = std::min_element(gaussian.begin(), gaussian.end(),
                                          [&](double a, double b) { return std::abs(a - first) < std::abs(b - first); });
    std::vector<double> out(static_cast<size_t>(rows));
    long at = long(nearest - gaussian.begin());
    // The parallels are listed from north to south, so a grid stored northward steps back through
    // them.
    for (long j = 0; j < rows; ++j, at += north ? -1 : 1) {
        // Running off either end means that the rows do not fit their start: with n 80, starting
        // at index 150 and going south, only 10 rows are left before 160.
        if (at < 0 || at >= 2 * n) return std::nullopt;
        out[size_t(j)] = gaussian[size_t(at)];
    }
    return out;
}

// The grid of a message, or why it cannot be used.
std::variant<std::shared_ptr<const Grid>, std::string> gridOf(const MessageHeader& h, const std::vector<long>& pl)
{
    const bool west = h.value(h.iScansNegatively, 0) != 0;
    const bool north = h.value(h.jScansPositively, 0) != 0;
    const long points = h.points;
    if (!plausibleLatitude(h.lat1) || !std::isfinite(h.lon1)) return std::string("no first grid point");
    switch (h.grid) {
    case GridKind::RegularLatLon:
    case GridKind::RegularGaussian: {
        const long ni = h.value(h.ni, 0), nj = h.value(h.nj, 0);
        // h.points is also the count assemble() holds the values against, so a grid that passes
        // here agrees with its values in size.
        if (ni <= 0 || nj <= 0 || ni * nj != points || !plausibleLatitude(h.lat2) || !std::isfinite(h.lon2))
            return std::string("grid description does not fit its points");
        std::vector<double> rows(static_cast<size_t>(nj));
        if (h.grid == GridKind::RegularLatLon) {
            // Worked out from both ends, so rounding does not pile up from row to row, and the
            // order of the ends gives the direction: 60 to 50 in 11 rows gives 60, 59 and so on
            // down to 50.
            for (long j = 0; j < nj; ++j) rows[size_t(j)] = nj > 1 ? h.lat1 + (h.lat2 - h.lat1) * double(j) / double(nj - 1) : h.lat1;
        } else if (auto g = gaussianRows(h.value(h.n, 0), nj, h.lat1, north)) {
            rows = std::move(*g);
        } else {
            return std::string("Gaussian grid without its parallels");
        }
        double span = spanDegrees(h.lon1, h.lon2, west);
        // With several columns, equal first and last longitudes can only mean a whole turn.
        if (span == 0 && ni > 1) span = 360.0;
        // Columns from 0 to 359 with ni 360 span 359 degrees and give a step of 1. A single column
        // has no second point to measure to, so its step comes from the header.
        const double step = ni > 1 ? span / double(ni - 1) : MessageHeader::value(h.iIncrement, 360.0);
        return std::shared_ptr<const Grid>(
            makeLatLonGrid(h.gridName, scanOf(h, ni, nj), std::move(rows), h.lon1, west ? -step : step));
    }
    case GridKind::ReducedGaussian: {
        const long nj = h.value(h.nj, 0);
        long total = 0;
        // `pl` holds the number of points of each row; a negative entry adds nothing to the sum.
        for (long n : pl) total += n > 0 ? n : 0;
        // The span below is measured eastward and no sign is passed on, so a grid that runs west
        // is refused.
        if (pl.size() != size_t(nj) || total != points || west) return std::string("reduced grid description does not fit its points");
        auto rows = gaussianRows(h.value(h.n, 0), nj, h.lat1, north);
        if (!rows) return std::string("Gaussian grid without its parallels");
        const bool global = h.value(h.global, 0) != 0;
        // A global grid does not need lon2. For others a longitude that is not finite makes the
        // span NaN, which the next test catches.
        const double span = global ? 360.0 : spanDegrees(h.lon1, h.lon2, false);
        if (!std::isfinite(span)) return std::string("reduced grid without its last longitude");
        return std::shared_ptr<const Grid>(
            makeReducedGrid(std::move(*rows), std::vector<int64_t>(pl.begin(), pl.end()), h.lon1, span, global));
    }
    case GridKind::PolarStereographic:
    case GridKind::Lambert: {
        const long nx = h.value(h.nx, 0), ny = h.value(h.ny, 0);
        // Written as !(x > 0) and not x <= 0, so that a NaN increment is refused as well.
        if (nx <= 0 || ny <= 0 || nx * ny != points || !(h.dx > 0) || !(h.dy > 0))
            return std::string("grid description does not fit its points");
        const EarthShape earth = earthOf(h);
        // The negated comparisons again catch NaN. The polar axis may equal the equatorial one, as
        // on a sphere, but not exceed it.
        if (!(earth.a > 1e6) || !(earth.b > 1e6) || earth.b > earth.a) return std::string("no usable shape of the earth");
        std::unique_ptr<PlaneProjection> projection;
        if (h.grid == GridKind::PolarStereographic) {
            // The flag picks the pole, and with it the sign of the latitude used when the header
            // gives none.
            const bool south = (h.value(h.projectionCentre, 0) & 128) != 0;
            projection = makePolarStereographic(earth, MessageHeader::value(h.laD, south ? -60.0 : 60.0), h.orientation, south);
        } else {
            // The cone needs parallels off the poles and not on opposite sides of the equator: 30
            // and 60 pass, 0 and 30 pass, -30 and 30 do not, nor do 0 and 0.
            if (!plausibleLatitude(h.latin1) || !plausibleLatitude(h.latin2) || std::abs(h.latin1) >= 90 ||
                std::abs(h.latin2) >= 90 || h.latin1 * h.latin2 < 0 || (h.latin1 == 0 && h.latin2 == 0))
                return std::string("Lambert grid without usable standard parallels");
            projection = makeLambertConformal(earth, h.latin1, h.latin2, h.loV);
        }
        // Neither the orientation nor loV is tested before this, so a missing meridian is caught
        // here for both projections.
        if (!std::isfinite(projection->centralLonDeg())) return std::string("projected grid without its meridian");
        // The grid is anchored at its first point, and signed steps carry the scanning directions:
        // a negative x step for west, a negative y step for south.
        return std::shared_ptr<const Grid>(makeProjectedGrid(h.gridName, scanOf(h, nx, ny), std::move(projection), h.lat1,
                                                             h.lon1, west ? -h.dx : h.dx, north ? h.dy : -h.dy));
    }
    case GridKind::Other: break;
    }
    return std::string("grid type ") + h.gridName;
}

// The valid time of a message as an OLE date (UTC).
std::optional<double> validTime(const MessageHeader& h)
{
    // Negative numbers are turned away first, since the divisions and remainders below would split
    // them into negative parts.
    if (h.validityDate == MessageHeader::kMissing || h.validityTime == MessageHeader::kMissing || h.validityDate < 0 ||
        h.validityTime < 0)
        return std::nullopt;
    korvan::win::DateTimeParts p;
    // The date is one decimal number with two digits each for day and month at its end, and the
    // time has two for the minutes: 1830 gives 18 and 30, and 30 gives 0 and 30.
    p.year = int(h.validityDate / 10000);
    p.month = int(h.validityDate / 100 % 100);
    p.day = int(h.validityDate % 100);
    p.hour = int(h.validityTime / 100);
    p.minute = int(h.validityTime % 100);
    return korvan::win::EncodeOleDate(p);
}

// One message the layer uses.
struct UsedMessage {
    ParameterUse use;
    // Both are needed to tell sources apart, because the same number can occur with different
    // level types.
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
        // The field is copied, values included, because the messages are const here; the grid
        // itself is shared.
        c->fields.push_back(m->field);
    }
    for (Component& c : out) {
        // unique drops neighbours only, so equal times must be brought together first. The stable
        // sort keeps their order, so of two messages for one time the one that came first stays.
        std::stable_sort(c.fields.begin(), c.fields.end(),
                         [](const TimedField& a, const TimedField& b) { return a.timeUtc < b.timeUtc; });
        c.fields.erase(std::unique(c.fields.begin(), c.fields.end(),
                                   [](const TimedField& a, const TimedField& b) { return a.timeUtc == b.timeUtc; }),
                       c.fields.end());
    }
    return out;
}

// Wind and current need a speed, either stored or computable from both vector parts; a direction
// alone is not enough. Other classes need just one component.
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
    // A source is the set of messages of one class that share group and level; fields of different
    // sources are not mixed in a layer. Its rank is that of its first message.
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
        // Points into `used`, which must not grow or shrink until componentsOf() has copied the
        // fields out.
        source->messages.push_back(&m);
    }
    std::vector<ForecastLayer> layers;
    for (const auto& [cls, sources] : classes) {
        // min_element gives the first of equal ranks. The list is never empty, because a class is
        // entered together with its first source.
        const auto best = std::min_element(sources.begin(), sources.end(),
                                           [](const Source& a, const Source& b) { return a.rank < b.rank; });
        std::vector<Component> components = componentsOf(best->messages);
        // The choice by rank is final: when the best source is not complete, its class gets no
        // layer.
        if (complete(cls, components)) layers.emplace_back(cls, std::move(components));
    }
    return layers;
}

// The messages a decoding handed over, made into a forecast: grids, times and values in base
// units; what cannot be used is noted in `passedOver`.
GribDecodeResult assemble(std::vector<RawMessage>& messages)
{
    std::vector<UsedMessage> used;
    std::string passedOver;
    for (size_t k = 0; k < messages.size(); ++k) {
        RawMessage& raw = messages[k];
        const MessageHeader& h = raw.header;
        // Counts from 1 through the whole list, so for a folder the numbers run on from one file
        // to the next.
        const std::string where = "message " + std::to_string(k + 1) + ": ";
        // Looked up before the grid, so a message that is not shown costs no grid.
        const std::optional<ParameterUse> use = parameterUse(h.code);
        if (!use) {
            passedOver += where + "parameter " + h.code.text() + " not shown; ";
            continue;
        }
        auto grid = gridOf(h, raw.rowPoints);
        if (const std::string* why = std::get_if<std::string>(&grid)) {
            passedOver += where + *why + "; ";
            continue;
        }
        const std::optional<double> time = validTime(h);
        if (!time) return {E_WEATHER_WRONG_FORMAT, nullptr, where + "no valid time"};
        // Sampling gets only a pointer to the values and no length, so their number must match the
        // grid's points exactly.
        if (raw.values.size() != size_t(h.points)) return {E_WEATHER_WRONG_FORMAT, nullptr, where + "values do not fit the grid"};
        UsedMessage m{*use, std::to_string(h.code.levelType) + ":" + std::to_string(h.value(h.level, 0)), {}};
        m.field.timeUtc = *time;
        m.field.grid = std::get<std::shared_ptr<const Grid>>(grid);
        // Only vector parts have to be turned from the grid's axes to east and north; for the
        // other kinds the flag stays false whatever the header says.
        m.field.gridRelative = use->kind != ComponentKind::Scalar && use->kind != ComponentKind::Direction &&
                               (h.value(h.componentFlags, 0) & kComponentsAlongGrid) != 0;
        if (use->kind == ComponentKind::Direction) {
            // sines then cosines, so that directions are interpolated as unit vectors
            const size_t n = raw.values.size();
            // For 3 points the sines lie at 0 to 2 and the cosines at 3 to 5, the layout
            // sampleField() reads. A NaN direction gives NaN in both halves and so remains without
            // a value.
            m.field.values.resize(2 * n);
            for (size_t i = 0; i < n; ++i) {
                const double r = double(raw.values[i]) * (std::numbers::pi / 180.0);
                m.field.values[i] = float(std::sin(r));
                m.field.values[n + i] = float(std::cos(r));
            }
        } else {
            // Empties the raw message, which is not read again; this spares a copy of the whole
            // field.
            m.field.values = std::move(raw.values);
            if (use->factor != 1)
                for (float& v : m.field.values) v = float(v * use->factor);
        }
        used.push_back(std::move(m));
    }
    auto forecast = std::make_shared<Forecast>();
    forecast->layers = layersOf(used);
    if (forecast->layers.empty())
        return {E_WEATHER_WRONG_FORMAT, nullptr, "nothing the layer shows" + (passedOver.empty() ? "" : ": " + passedOver)};
    // The notes go along with a success too, so a filled `detail` is no sign of failure; only the
    // code is.
    return {S_OK, std::move(forecast), passedOver};
}

bool isGribFileOfFolder(const std::filesystem::directory_entry& entry)
{
    // An error of its own: a file that cannot be examined is left out and does not end the
    // folder's listing.
    std::error_code ec;
    if (!entry.is_regular_file(ec)) return false;
    std::string extension = entry.path().extension().string();
    // Goes through unsigned char because tolower is undefined for negative values, which a plain
    // char may have.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == ".grb" || extension == ".grb2" || extension == ".grib" || extension == ".grib2") return true;
    char head[4] = {};
    std::ifstream in(entry.path(), std::ios::binary);
    // A file shorter than four bytes makes the read fail and is left out.
    return in.read(head, sizeof head) && std::string_view(head, sizeof head) == "GRIB";
}

GribDecodeResult traced(const std::filesystem::path& file, GribDecodeResult r)
{
    if (!r.detail.empty()) korvan::win::Trace("decodeGribFile", file.string() + ": " + r.detail);
    return r;
}

}  // namespace

GribDecodeResult decodeGribFile(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {E_WEATHER_FILE_NOT_FOUND, nullptr, file.string()};
    GribDecoderProcess::Answer answer = GribDecoderProcess::instance().decode(file);
    if (answer.code != S_OK) return traced(file, {answer.code, nullptr, answer.detail});
    return traced(file, assemble(answer.messages));
}

GribDecodeResult decodeGribFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // An error ends the loop just as the last entry does, so `ec` has to be looked at afterwards
    // to tell a broken listing from a finished one.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isGribFileOfFolder(*it)) files.push_back(it->path());
    if (ec) return traced(folder, {E_WEATHER_NO_ACCESS, nullptr, "cannot be listed: " + ec.message()});
    if (files.empty()) return traced(folder, {E_WEATHER_FILE_NOT_FOUND, nullptr, "no GRIB file in the folder"});
    // A directory is listed in no fixed order. Sorting settles which message comes first, and so
    // which one wins where times or ranks are equal.
    std::sort(files.begin(), files.end());
    std::vector<RawMessage> messages;
    for (const std::filesystem::path& file : files) {
        GribDecoderProcess::Answer answer = GribDecoderProcess::instance().decode(file);
        // One file that does not decode fails the whole folder, and the detail names it.
        if (answer.code != S_OK)
            return traced(folder, {answer.code, nullptr, file.filename().string() + ": " + answer.detail});
        std::move(answer.messages.begin(), answer.messages.end(), std::back_inserter(messages));
    }
    return traced(folder, assemble(messages));
}

GribDecodeResult decodeForecast(const std::filesystem::path& fileOrFolder)
{
    std::error_code ec;
    // When the path cannot be examined this is false, and decodeGribFile() reports it as not
    // found.
    return std::filesystem::is_directory(fileOrFolder, ec) ? decodeGribFolder(fileOrFolder) : decodeGribFile(fileOrFolder);
}

}  // namespace ce::weather
