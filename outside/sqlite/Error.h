#pragma once
// The one error of the SQLite layer: SQLite's result code and its words. Callers map the code
// to their own status at their public entry.

#include <stdexcept>
#include <string>

namespace korvan::sql {

struct Error : std::runtime_error {
    Error(int code, const std::string& what) : std::runtime_error(what), code(code) {}
    // As SQLite returned it: the primary code, or the extended one when the connection was
    // opened with OpenOptions::extendedCodes.
    int code;
    int PrimaryCode() const { return code & 0xFF; }
};

}  // namespace korvan::sql
