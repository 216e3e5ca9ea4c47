#pragma once
// S-57 cells read through GDAL's S-57 driver, as the import read them before it had a reader of
// its own: the reference the reader is compared with in the tests.

#include <filesystem>

#include "outside/chartengine/import/S57CellReader.h"

namespace ce::import {

// The cell with its update files applied (or without them); throws std::runtime_error when
// GDAL cannot open it.
CellContent readThroughGdal(const std::filesystem::path& cellFile, const Dictionary& dictionary, bool applyUpdates = true);

}  // namespace ce::import
