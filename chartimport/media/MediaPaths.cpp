// Paths named by chart media.
#include "chartimport/media/MediaPaths.h"

#include <filesystem>
#include <system_error>

#include "platform/win/Paths.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;

std::optional<std::string> MediaPath(const std::string& root, std::string_view relative)
{
    if (relative.empty() || relative.front() == '\\' || relative.front() == '/') return std::nullopt;
    fs::path at = root;
    for (size_t from = 0; from <= relative.size();) {
        const size_t end = relative.find_first_of("\\/", from);
        const std::string_view part = relative.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        for (const char c : part)
            if (c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
        const std::optional<fs::path> found = win::FindNoCase(at, part);
        at = found ? *found : at / std::string(part);
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(at, ec))) return std::nullopt;
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    return at.string();
}

std::string WithSeparator(std::string path)
{
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace korvan::chartimport
