#pragma once
// Route files for the route library tests: routes as lists of positions written as LST files.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/state/RouteRecord.h"
#include "routefiles/library/MultiRouteLibrary.h"
#include "tests/TestSupport.h"

namespace korvan::routefiles::test {

struct Pt {
    double lat;
    double lon;
};

// A route record with these waypoints, name and tags.
std::unique_ptr<core::R_typ> MakeRoute(const std::vector<Pt>& points, const std::string& name = "",
                                       const std::string& tags = "");
// Writes the route as an LST file below `root` (folders made as needed); returns the full path.
std::string WriteRoute(const std::filesystem::path& root, const std::string& relative,
                       const std::vector<Pt>& points, const std::string& name = "", const std::string& tags = "");
// Points along the equator from lon `from` in steps of `step` degrees.
std::vector<Pt> Line(int count, double from = 0, double step = 0.1);
// The lines of a text file.
std::vector<std::string> Lines(const std::filesystem::path& file);

}  // namespace korvan::routefiles::test
