/*
 * Builds GRIB files by changing sample or existing messages through ecCodes, and reads grid points
 * back for comparison. Writing sets the keys that shape the grid first, then computes a value for
 * each point of that grid, and appends the finished message. Reading goes either through ecCodes'
 * iterator or through the separate grib_get_data program. Failures come back as false or an empty
 * list, so callers have to check before they compare.
 */
#include "outside/chartengine/weather/test/GribFixtures.h"

#include <eccodes.h>

#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <memory>
#include <sstream>

namespace ce::weather::test {

namespace {
struct Deleter {
    void operator()(codes_handle* h) const { codes_handle_delete(h); }
};
using Handle = std::unique_ptr<codes_handle, Deleter>;

// The message is read into memory, so the handle stays usable after the file is closed. A file
// that cannot be opened gives null.
Handle firstOf(const std::filesystem::path& file)
{
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return nullptr;
    int err = 0;
    Handle h(codes_handle_new_from_file(nullptr, f, PRODUCT_GRIB, &err));
    std::fclose(f);
    return h;
}
}  // namespace

bool writeGrib(const std::filesystem::path& file, const std::vector<GribMessage>& messages)
{
    // Messages are appended below, so an old file has to go first or its messages would stay in
    // front.
    std::filesystem::remove(file);
    for (const GribMessage& m : messages) {
        Handle h = m.sample.empty() ? firstOf(m.from) : Handle(codes_handle_new_from_samples(nullptr, m.sample.c_str()));
        if (!h) return false;
        for (const auto& [name, value] : m.texts) {
            size_t length = value.size();
            if (codes_set_string(h.get(), name.c_str(), value.c_str(), &length) != 0) return false;
        }
        // The packing's width last: ecCodes' iterator decodes the values it has with it.
        const auto set = [&](bool packing) {
            // The keys keep their given order within each pass; the first pass takes all but
            // bitsPerValue, the second only that.
            for (const GribKey& k : m.keys)
                if ((k.name == "bitsPerValue") == packing && codes_set_long(h.get(), k.name.c_str(), k.value) != 0) return false;
            return true;
        };
        if (!set(false)) return false;
        for (const auto& [name, value] : m.doubles)
            if (codes_set_double(h.get(), name.c_str(), value) != 0) return false;
        std::vector<double> values;
        if (m.values) {
            int err = 0;
            codes_iterator* it = codes_grib_iterator_new(h.get(), 0, &err);
            if (!it) return false;
            double lat = 0, lon = 0, v = 0;
            while (codes_grib_iterator_next(it, &lat, &lon, &v)) values.push_back(m.values(lat, lon));
            codes_grib_iterator_delete(it);
        }
        if (!set(true)) return false;
        // The values were collected in the iterator's order, which must match the order of the
        // message's points.
        if (m.values && codes_set_double_array(h.get(), "values", values.data(), values.size()) != 0) return false;
        if (codes_write_message(h.get(), file.c_str(), "a") != 0) return false;
    }
    return true;
}

std::vector<GridPoint> gridPoints(const std::filesystem::path& file, int message)
{
    std::vector<GridPoint> out;
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return out;
    int err = 0;
    Handle h;
    // Each read moves on to the next message and frees the one before. Counting starts at 1; a
    // number past the end leaves no handle and gives an empty list.
    for (int i = 0; i < message; ++i) h.reset(codes_handle_new_from_file(nullptr, f, PRODUCT_GRIB, &err));
    std::fclose(f);
    if (!h) return out;
    codes_iterator* it = codes_grib_iterator_new(h.get(), 0, &err);
    if (!it) return out;
    double lat = 0, lon = 0, v = 0;
    while (codes_grib_iterator_next(it, &lat, &lon, &v)) out.push_back({lat, lon, v});
    codes_grib_iterator_delete(it);
    return out;
}

std::vector<GridPoint> gribGetData(const std::filesystem::path& file, const std::string& where)
{
    std::vector<GridPoint> out;
    const QString tool = QStandardPaths::findExecutable("grib_get_data");
    if (tool.isEmpty()) return out;
    QProcess p;
    // Ten decimals for positions and ten significant digits for values keep rounding in the
    // printed text well below the tests' tolerances.
    QStringList args{"-L", "%.10f %.10f", "-F", "%.10g"};
    if (!where.empty()) args << "-w" << QString::fromStdString(where);
    args << QString::fromStdString(file.string());
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return out;
    std::istringstream lines(p.readAllStandardOutput().toStdString());
    std::string line;
    while (std::getline(lines, line)) {
        GridPoint g{};
        // Lines that do not begin with three numbers, such as the column heading, are dropped.
        if (std::sscanf(line.c_str(), "%lf %lf %lf", &g.lat, &g.lon, &g.value) == 3) out.push_back(g);
    }
    return out;
}

}  // namespace ce::weather::test
