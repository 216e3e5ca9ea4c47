#pragma once
// The engine's port and passage lists, read from two text files of its folder, one record a
// line, fields separated by ";", "#" starting a comment line:
//   ports.txt     name;country;latitude;longitude;max depth m;size class;flags;web;email
//                 (degrees; depth 0 when unknown; flags bit 0 listed, bits 1-6 the facilities)
//   passages.txt  name;closed (0 open, 1 closed);lat lon lat lon ... (the outline, degrees)
// A line that does not read is left out; the file's left-out lines are logged once.

#include <filesystem>

#include "outside/croutes/EngineTable.h"

namespace korvan::croutes {

// Fields of the port table.
enum PortField : int32_t {
    kPortName, kPortCountry, kPortLatitude, kPortLongitude, kPortMaxDepth, kPortSize, kPortFlags, kPortWeb, kPortEmail,
    kPortFields
};
// Fields of the passage table; the outline is longitude and latitude pairs in GeoPoint units.
enum PassageField : int32_t { kPassageName, kPassageClosed, kPassageOutline, kPassageFields };
// Fields of the restriction table; the outline is a closed ring of five points as ten integers.
enum RestrictionField : int32_t { kRestrictionName, kRestrictionKind, kRestrictionOutline, kRestrictionFields };

TableRecords ReadPorts(const std::filesystem::path& file);
TableRecords ReadPassages(const std::filesystem::path& file);

}  // namespace korvan::croutes
