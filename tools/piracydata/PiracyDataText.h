#pragma once
// The text form of a piracy data set, one "key=value" a line ('#' starts a comment line):
//
//   cell=PIRACY01            data set (cell) name, 1..8 letters, digits or '_'
//   name=Piracy reports      the data set's name
//   note=First line|Second   the general note; '|' separates its lines
//   incident                 starts an incident; the keys below belong to the last one
//   lat=12.5                 decimal degrees, north positive, -90..90
//   lon=45.25                decimal degrees, east positive, -180..180
//   date=2026-12-01 14:30    local date, optionally with hours and minutes
//   type=3                   incident type (1..8 known; others are kept as given)
//   vessel=, vesseltype=, flag=, reference=, description=   texts (UTF-8)
//
// An incident without lat and lon has no position (it is stored without geometry), one without
// a date has none. Throws std::runtime_error naming the line for a line that does not read.

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace korvan::piracydata {

struct PiracyIncident {
    std::optional<double> latDeg, lonDeg;
    std::optional<double> date;  // OLE date with its time of day
    int32_t type = 0;
    std::string vesselName, vesselType, flagState, reference, description;
};

struct PiracyData {
    std::string cell = "PIRACY01";
    std::string name = "Piracy reports";
    std::string note;
    std::vector<PiracyIncident> incidents;
};

PiracyData ReadPiracyData(std::istream& in);

}  // namespace korvan::piracydata
