#include "platform/win/Paths.h"

#include "platform/win/TextCodec.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace korvan::win {

fs::path ProgramFolder() {
    if (const char* home = std::getenv("KORVAN_HOME"); home != nullptr && *home != '\0')
        return fs::path(home);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

fs::path ProgramPath(std::string_view relative) { return ResolveNoCase(ProgramFolder(), relative); }

fs::path ResolveNoCase(const fs::path& base, std::string_view relative) {
    fs::path result = base;
    bool existing = true;  // once a component is missing, the rest cannot exist either
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string_view part = relative.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (existing && part != "..") {
            if (auto found = FindNoCase(result, part)) {
                result = std::move(*found);
                continue;
            }
            existing = false;
        }
        result /= fs::path(std::string(part));
    }
    return result;
}

std::optional<fs::path> FindNoCase(const fs::path& folder, std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::error_code ec;
    fs::path exact = folder / fs::path(std::string(name));
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    // Several entries may differ only in case; the smallest name wins, so the answer does not
    // depend on the order the folder lists them.
    std::optional<fs::path> best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (EqualsNoCase(entry, name) && (!best || entry < best->filename().string()))
            best = it->path();
    }
    return best;
}

}  // namespace korvan::win
