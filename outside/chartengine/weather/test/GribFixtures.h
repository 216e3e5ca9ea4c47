#pragma once
// Forecast files made for the tests with ecCodes: a message of one of its samples (or of a
// given file) with keys changed and its values computed from each point's position.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ce::weather::test {

struct GribKey {
    std::string name;
    long value;
};

// One message: the first message of the sample (a name of ecCodes' samples) or file, the keys
// set in order, values(lat, lon) at every point (missing left as is when not given).
struct GribMessage {
    std::string sample;                  // an ecCodes sample name, or
    std::filesystem::path from;          // the first message of a file
    std::vector<std::pair<std::string, std::string>> texts;  // keys set as texts first
    std::vector<GribKey> keys;
    std::vector<std::pair<std::string, double>> doubles;  // further keys set as numbers
    std::function<double(double lat, double lon)> values;
};

// Writes the messages one after another into `file`; false when ecCodes refuses a step.
bool writeGrib(const std::filesystem::path& file, const std::vector<GribMessage>& messages);

// The grid points of the first message of a file with their values, as ecCodes' own iterator
// gives them.
struct GridPoint {
    double lat, lon, value;
};
std::vector<GridPoint> gridPoints(const std::filesystem::path& file, int message = 1);

// The lines "lat lon value" that grib_get_data prints for the messages that match `where`
// (ecCodes' -w conditions, e.g. "shortName=prmsl"); empty when the tool is missing.
std::vector<GridPoint> gribGetData(const std::filesystem::path& file, const std::string& where);

}  // namespace ce::weather::test
