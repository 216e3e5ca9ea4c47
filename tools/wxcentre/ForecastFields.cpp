/*
 * Turns one product of a request into a file of GRIB2 messages. WriteForecast settles the grid and
 * the start time first, then walks through steps, objects and short names, building a new message
 * for each combination and appending it to the file. The table behind ShortNamesOf decides which
 * messages an object yields, LevelOf the level each belongs to and ValueAt its numbers. ValueAt
 * depends on nothing but name, position and hour, so the same request gives the same fields every
 * time.
 */
#include "tools/wxcentre/ForecastFields.h"

#include <eccodes.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/win/Com.h"

namespace korvan::wxcentre {

namespace {

constexpr double kDegree = M_PI / 180.0;
// A grid finer than this many points per field is made coarser.
constexpr long kMostPoints = 100000;

struct Parameter {
    int objectId;
    std::vector<std::string> shortNames;
};

const Parameter kParameters[] = {
    {1, {"10u", "10v"}},  // wind
    {2, {"prmsl"}},       // pressure
    {3, {"swh"}},         // wave height
    {4, {"mwd"}},         // wave direction
    {5, {"mwp"}},         // wave period
};

// A plain formula that can be worked out by hand: "prmsl" at latitude 30, longitude 0 and hour 0
// is 101325 + 1800 * sin(90°) * cos(0°) = 103125. A name not tested for gets the last formula, so
// a new parameter needs its own line here.
double ValueAt(const std::string& name, double lat, double lon, double hours)
{
    // The pattern moves by one radian a day, so a 6 hour step shifts it by 0.25.
    const double phase = hours / 24.0;
    if (name == "10u") return 12.0 * std::cos(lat * kDegree) * std::sin(lon * kDegree * 3 + phase);
    if (name == "10v") return 9.0 * std::sin(lat * kDegree * 4 + phase);
    if (name == "prmsl") return 101325.0 + 1800.0 * std::sin(lat * kDegree * 3) * std::cos(lon * kDegree * 2 + phase);
    if (name == "swh") return 2.5 + 1.5 * std::sin(lat * kDegree * 5 + lon * kDegree + phase);
    // std::fmod keeps the sign of its first argument. Adding 360 keeps western longitudes
    // positive: longitude -10 at hour 0 gives 350, not -10.
    if (name == "mwd") return std::fmod(360.0 + lon + 90.0 * phase, 360.0);
    return 8.0 + 2.0 * std::cos(lat * kDegree * 2 + phase);  // mwp
}

std::string LevelOf(const std::string& name)
{
    if (name == "10u" || name == "10v") return "heightAboveGround";
    return name == "prmsl" ? "meanSea" : "surface";
}

struct HandleDeleter {
    void operator()(codes_handle* h) const { codes_handle_delete(h); }
};

}  // namespace

// An unknown id gives an empty list, so WriteForecast passes over that object without a message or
// an error.
std::vector<std::string> ShortNamesOf(int objectId)
{
    for (const Parameter& p : kParameters)
        if (p.objectId == objectId) return p.shortNames;
    return {};
}

bool WriteForecast(const CentreProduct& product, double analysis, const std::filesystem::path& file, std::string& error)
{
    const double north = std::max(product.north, product.south), south = std::min(product.north, product.south);
    // An area across the date line has its east below its west: 170 to -170 becomes 170 to 190, a
    // span of 20 degrees. Equal values come out as the full circle.
    const double west = product.west, east = product.east > product.west ? product.east : product.east + 360.0;
    double step = 1.0;
    long ni = 0, nj = 0;
    for (;; step *= 2) {
        // The + 1 counts both edges: 10 degrees at step 1 make 11 columns. The whole globe gives
        // 361 * 181 = 65341 points, which still fits at 1 degree. Doubling the step shrinks both
        // counts towards 1, so the loop ends.
        ni = static_cast<long>(std::floor((east - west) / step)) + 1;
        nj = static_cast<long>(std::floor((north - south) / step)) + 1;
        if (ni * nj <= kMostPoints) break;
    }
    // Checked before the file is opened, because "wb" would already have emptied an existing one.
    const auto start = win::DecodeOleDate(analysis);
    if (!start) {
        error = "the forecast's start is not a date";
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    std::vector<double> values(static_cast<size_t>(ni * nj));
    // A step of zero or less would keep the loop below from ever ending, hence the 6 hours in its
    // place.
    const int stepHours = product.timeStep > 0 ? product.timeStep : 6;
    // The period is in days and its end is included: period 1 with step 6 gives the hours 0, 6,
    // 12, 18 and 24.
    for (int hours = 0; hours <= product.period * 24; hours += stepHours) {
        for (int object : product.objects) {
            for (const std::string& name : ShortNamesOf(object)) {
                // Each message starts from a new copy of the sample, so no key set for one
                // parameter carries over into the next.
                std::unique_ptr<codes_handle, HandleDeleter> h(codes_grib_handle_new_from_samples(nullptr, "regular_ll_sfc_grib2"));
                if (!h) {
                    error = "ecCodes has no regular_ll_sfc_grib2 sample";
                    return false;
                }
                const std::string level = LevelOf(name);
                size_t length = level.size();
                codes_set_string(h.get(), "typeOfLevel", level.c_str(), &length);
                if (level == "heightAboveGround") codes_set_long(h.get(), "level", 10);
                length = name.size();
                // From here the first error sticks in rc and the calls after it are skipped, so
                // the message below reports the call that failed first.
                int rc = codes_set_string(h.get(), "shortName", name.c_str(), &length);
                rc = rc ? rc : codes_set_long(h.get(), "Ni", ni);
                rc = rc ? rc : codes_set_long(h.get(), "Nj", nj);
                rc = rc ? rc : codes_set_double(h.get(), "latitudeOfFirstGridPointInDegrees", north);
                rc = rc ? rc : codes_set_double(h.get(), "longitudeOfFirstGridPointInDegrees", west);
                // The last point is worked out from the count and the step, not taken from the
                // request, so that corners, counts and increments agree. From 60 down to 50.5 at
                // step 1 there are 10 rows, and the last lies at 51.
                rc = rc ? rc : codes_set_double(h.get(), "latitudeOfLastGridPointInDegrees", north - (nj - 1) * step);
                rc = rc ? rc : codes_set_double(h.get(), "longitudeOfLastGridPointInDegrees", west + (ni - 1) * step);
                rc = rc ? rc : codes_set_double(h.get(), "iDirectionIncrementInDegrees", step);
                rc = rc ? rc : codes_set_double(h.get(), "jDirectionIncrementInDegrees", step);
                // 5 March 2024 becomes 20240305, and 06:00 becomes 600 in the next key.
                rc = rc ? rc : codes_set_long(h.get(), "dataDate", start->year * 10000L + start->month * 100L + start->day);
                rc = rc ? rc : codes_set_long(h.get(), "dataTime", start->hour * 100L + start->minute);
                rc = rc ? rc : codes_set_long(h.get(), "forecastTime", hours);
                // Values are packed into 16 bits, so a reader gets them back rounded and should
                // compare with a tolerance.
                rc = rc ? rc : codes_set_long(h.get(), "bitsPerValue", 16);
                // Rows run from north to south and points from west to east, starting at the first
                // grid point set above.
                for (long j = 0; j < nj; ++j)
                    for (long i = 0; i < ni; ++i)
                        values[static_cast<size_t>(j * ni + i)] = ValueAt(name, north - j * step, west + i * step, hours);
                rc = rc ? rc : codes_set_double_array(h.get(), "values", values.data(), values.size());
                const void* message = nullptr;
                size_t size = 0;
                // The message is memory owned by the handle, so it has to be written out before
                // `h` goes out of scope.
                rc = rc ? rc : codes_get_message(h.get(), &message, &size);
                if (rc) {
                    error = std::string("ecCodes: ") + codes_get_error_message(rc);
                    return false;
                }
                if (std::fwrite(message, 1, size, out.get()) != size) {
                    error = "cannot write " + file.string();
                    return false;
                }
            }
        }
    }
    // fwrite may only have filled the buffer. Flushing here brings out a late write error, such as
    // a full disk, which the fclose in the deleter would not report.
    return std::fflush(out.get()) == 0;
}

}  // namespace korvan::wxcentre
