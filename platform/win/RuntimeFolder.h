#pragma once
// The private runtime folder of the user's programs: the window-message bus keeps its sockets
// and window entries there, and named cross-process locks their lock files.

#include <filesystem>

namespace korvan::win {

// The bus folder of Platform.ini ([Bus] Folder; by default DefaultBusFolder()). Created with
// mode 0700 when missing. Throws std::runtime_error
// when it cannot be made, or when it exists but belongs to another user or is open to others
// (a private folder is what keeps other users off the bus).
std::filesystem::path RuntimeFolder();

}  // namespace korvan::win
