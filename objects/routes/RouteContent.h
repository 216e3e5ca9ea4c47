#pragma once
// What a route is to the other stations and the route files: its id, names, texts, defaults,
// waypoints with their leg values and remarks, and its further points. Derived values (ETAs,
// turns, leg lengths, screen points) and the editor's state are no part of it, so a route
// recalculated or shown again has the same content.

#include <string>

#include "core/state/RouteRecord.h"

namespace korvan::objects {

// Equal for two records exactly when their content is equal; compared, never stored.
std::string RouteContent(const core::R_typ& route);

}  // namespace korvan::objects
