#pragma once
// The object catalogue of the manual update screens (ManUpdate.htm), written from the chart
// engine's dictionary of S-57 classes and attributes in the subset of HTML the catalogue's
// parser reads: one list of groups (the classes by the kind of geometry they may have: points,
// lines, areas), each a list of entries (one geographic class each, drawn with the group's
// geometry: P point, L line, A area), each entry with its table:
//   <tr><td>acronim</td><td>BOYLAT</td><td></td><td>P</td></tr>   the class and its geometry
//   <tr><td>Category of lateral mark</td><td>CATLAM</td><td>+</td><td>1,2,3,4#0</td></tr>
// one row per attribute the class allows: name, acronym, "+" for a key attribute (a category,
// which tells the class's sub-types apart), and for enumerations and lists the values with
// "#0" (it may stay empty).

#include <filesystem>
#include <ostream>

#include "outside/chartengine/store/Dictionary.h"

namespace korvan::mucatalogue {

void WriteObjectCatalogue(const ce::Dictionary& dictionary, std::ostream& out);
// Writes the catalogue into the file (through a temporary file, so that a reader never meets a
// part of it); false when it cannot be written.
bool WriteObjectCatalogueFile(const ce::Dictionary& dictionary, const std::filesystem::path& file);

// The catalogue's file name, in the program folder and below the chart engine's folder.
inline constexpr const char* kObjectCatalogueFile = "ManUpdate.htm";
// Where the manual update screens look for it below the chart engine's folder.
inline std::filesystem::path EngineCatalogueFile(const std::filesystem::path& engineFolder)
{
    return engineFolder / "SYSTEM" / "HTML" / kObjectCatalogueFile;
}

}  // namespace korvan::mucatalogue
