#pragma once
// The active route as text for the text window: the route printout (date, name, one line per
// waypoint with its leg, remarks before their waypoint, the totals) and the CSV route file
// (semicolon-separated, decimal commas, with the route's stored texts in a summary line; a
// text holding a semicolon or a quote is quoted with its quotes doubled). Both
// are Windows-1252 text with CR LF line ends. Zero route defaults are set in the route record
// to 8.0 kn, 0.10 NM and 0.10 NM first, as the route exports do.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "core/state/RouteRecord.h"
#include "objects/list/ObjectTexts.h"

namespace korvan::objects {

// The start of the "Saved" message of the route exports, followed by a blank and the file.
inline constexpr char kRouteSavedText[] = "The route has been saved as";

// A store position (1/600000 degree) as 12 characters: " 59°01.954'N" or "010°29.192'E"
// (Windows-1252, the degree sign 0xB0), minutes truncated.
std::string CompactLatLonText(int32_t value, bool isLongitude);

// A chart position coordinate (2^32 units = 360 degrees) as CompactLatLonText, taken to the
// nearest 1/600000 degree so that a stored 10°00.000' is not printed as 9°59.999' after the
// units' round trip. The coordinate text of the printouts and the logs.
std::string GeoPointLatLonText(int32_t units, bool isLongitude);

// The printout of a stored route in hand (route id set, state 1); none otherwise. `now` is the
// local time written at its top.
std::optional<std::string> RoutePrintoutText(core::R_typ& route, std::time_t now);

// The CSV route file of the route; `texts` are the tagged texts of its first point,
// `storedTime` its stored time (seconds since 1970; 0 none), written as local date and time.
std::string RouteCsvText(core::R_typ& route, const ObjectTexts& texts, uint32_t storedTime);

}  // namespace korvan::objects
