#pragma once
// NavStick test media. A medium's root holds INFO/NAVTOR/OpArea.GML (the medium's operating
// area, a GML polygon around its cells) and INFO/NAVTOR/InternalDB with the medium's sync
// database: ENCSync.db3 when it carries an S-63 exchange set below ENC_ROOT (SERIAL.ENC in the
// root), NavSync.db3 when it carries a ready SENC database in INFO/SENC. Each sync database is
// an SQLite file listing the cells the medium carries.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/s63gen/ExchangeSet.h"

namespace korvan::navstickgen {

struct Area {
    double west = -180, south = -90, east = 180, north = 90;
};

// Writes an exchange set of the cells (signed by the authority's data server) onto the medium.
// Throws std::runtime_error.
void WriteEncNavStick(const std::filesystem::path& medium, const std::vector<std::filesystem::path>& cells,
                      const s63gen::TestAuthority& authority, const std::string& dataServerCode = "PM", const Area& area = {});
// Copies a ready SENC database folder onto the medium. Throws std::runtime_error.
void WriteSencNavStick(const std::filesystem::path& medium, const std::filesystem::path& sencDatabase, const Area& area = {});

}  // namespace korvan::navstickgen
