#pragma once
// Reading an LST text file into the object store: routes with their waypoints, defaults,
// critical points, index lines and texts, past tracks with their depths, and symbols, lines
// and areas. Malformed lines (among them a position off the globe, or a number that no 16-bit
// field of the records holds) are dropped one by one, each named in the log; a file that
// cannot be read, or is larger than an LST file can sensibly be, stores nothing. A route of
// more than 500 waypoints, or a write the store does not take, ends the reading with an
// error: the caller, which reads the file inside one store transaction, keeps nothing of it
// then. Main thread only.

#include <cstdint>
#include <filesystem>
#include <string>

namespace korvan::objects {

class UserDataStore;

// The object kinds a copy takes.
struct UserDataKinds {
    bool tracks = false;
    bool routes = false;
    bool symbols = false;
    bool lines = false;  // lines, areas, circles, rectangles, index lines
};

struct LstImportResult {
    bool read = false;   // the file was read (it may still hold nothing)
    std::string error;   // why it was not read, or why what was read must not be kept
    int routes = 0, tracks = 0, symbols = 0, lines = 0;
    int32_t firstRouteId = 0;  // the first route stored, 0 none
    std::string firstRouteName;  // its name (Windows-1252)
};

inline constexpr std::uintmax_t kLstFileMaxBytes = 16u << 20;

// With `routeFile` only the first route or track block of the file is stored, and a stored
// twin does not stop it (the route is moved one unit north instead).
LstImportResult ImportLstText(UserDataStore& data, const std::filesystem::path& file, const UserDataKinds& kinds,
                              bool routeFile);

}  // namespace korvan::objects
