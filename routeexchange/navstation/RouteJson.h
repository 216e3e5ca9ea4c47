#pragma once
// The JSON texts of the route planning link, its route files and its messages alike, as the
// program reads them: comments allowed, any value a root, and nesting at most kMaxJsonDepth
// deep. A text that does not parse, or nests deeper, is malformed: the reader says so and
// never throws.

#include <json/value.h>

#include <string_view>

namespace korvan::routeexchange {

// Arrays and objects within one another; a route document nests five deep.
inline constexpr int kMaxJsonDepth = 1000;

// Parses `text` into `document`; false (and `document` null) when it is malformed.
bool ParseRouteJson(std::string_view text, Json::Value& document);

}  // namespace korvan::routeexchange
