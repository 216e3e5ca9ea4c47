/*
 * Walks the fixed list of names and copies each into the program folder, ending with an exception
 * at the first one that fails.
 */
#include "core/startup/ProgramFiles.h"

#include <stdexcept>
#include <system_error>

namespace korvan::core {

namespace fs = std::filesystem;

void InstallProgramFiles(const fs::path& programs, const fs::path& home)
{
    for (const char* name : kInstalledProgramFiles) {
        const fs::path from = programs / name;
        const fs::path to = home / name;
        std::error_code ec;
        fs::create_directories(to.parent_path(), ec);
        // skip_existing also holds inside folders, so a partly filled folder gains just its absent
        // files.
        if (!ec) fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
        if (ec) throw std::runtime_error("cannot install " + from.string() + " into " + to.string() + ": " + ec.message());
    }
}

}  // namespace korvan::core
