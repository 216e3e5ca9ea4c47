/*
 * Builds small routes in memory and puts them on disk through the LST writer itself, so that tests
 * read files in the form the program writes. Positions are given in degrees and converted as the
 * record is filled. A failed save throws, which stops a test at its setup instead of at a later
 * check.
 */
#include "routefiles/library/test/RouteLibraryTestSupport.h"

#include <fstream>

#include "outside/chartengine/geo/Units.h"
#include "platform/win/TextCodec.h"
#include "routefiles/lst/RouteLSTManager.h"

namespace korvan::routefiles::test {

std::unique_ptr<core::R_typ> MakeRoute(const std::vector<Pt>& points, const std::string& name,
                                       const std::string& tags)
{
    auto route = std::make_unique<core::R_typ>();
    win::StoreFixedText(route->name, sizeof route->name, name);
    route->routeTags = tags;
    route->count = static_cast<int32_t>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        route->waypoints[i].lat = ce::geo::deg2nrm(points[i].lat);
        route->waypoints[i].lon = ce::geo::deg2nrm(points[i].lon);
    }
    return route;
}

std::string WriteRoute(const std::filesystem::path& root, const std::string& relative,
                       const std::vector<Pt>& points, const std::string& name, const std::string& tags)
{
    const std::filesystem::path file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    RouteLSTManager writer;
    // The three numbers are the lane, turn radius and speed defaults, written where the route's
    // own default is zero.
    if (!writer.SaveLST(file, *MakeRoute(points, name, tags), {10, 50, 100})) throw std::runtime_error(writer.LastError);
    return file.string();
}

std::vector<Pt> Line(int count, double from, double step)
{
    std::vector<Pt> points;
    // Each longitude is computed from its index, so rounding errors do not add up along the line.
    for (int i = 0; i < count; ++i) points.push_back({0.0, from + i * step});
    return points;
}

std::vector<std::string> Lines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace korvan::routefiles::test
