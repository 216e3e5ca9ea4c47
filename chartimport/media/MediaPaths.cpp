// Paths named by chart media.
#include "chartimport/media/MediaPaths.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/win/Paths.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;

namespace {

// The parts of a relative path; false when one of them may not stand in a medium's path.
bool SplitParts(std::string_view relative, std::vector<std::string_view>& parts)
{
    if (relative.empty() || relative.front() == '\\' || relative.front() == '/') return false;
    for (size_t from = 0;;) {
        const size_t end = relative.find_first_of("\\/", from);
        const std::string_view part = relative.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
        if (part.empty() || part == "." || part == "..") return false;
        for (const char c : part)
            if (c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
        parts.push_back(part);
        if (end == std::string_view::npos) return true;
        from = end + 1;
    }
}

// One part below `at`: matched without regard to case while the way exists; false for a link.
bool Step(fs::path& at, bool& exists, std::string_view part)
{
    const std::optional<fs::path> found = exists ? win::FindNoCase(at, part) : std::nullopt;
    exists = found.has_value();
    at = found ? *found : at / std::string(part);
    std::error_code ec;
    return !(exists && fs::is_symlink(fs::symlink_status(at, ec)));
}

}  // namespace

std::optional<std::string> MediaPathResolver::Resolve(std::string_view relative)
{
    std::vector<std::string_view> parts;
    if (!SplitParts(relative, parts)) return std::nullopt;
    // The folders on the way, each looked up once: the longest one already known first.
    Folder folder{root_, true};
    size_t known = 0;  // parts of the folder resolved so far
    for (size_t count = parts.size() - 1; count > 0; --count) {
        const size_t length = size_t(parts[count - 1].data() + parts[count - 1].size() - relative.data());
        const auto cached = folders_.find(relative.substr(0, length));
        if (cached == folders_.end()) continue;
        if (!cached->second) return std::nullopt;
        folder = *cached->second;
        known = count;
        break;
    }
    for (size_t i = known; i + 1 < parts.size(); ++i) {
        // Below a missing folder nothing exists: the rest is only appended, and not remembered.
        const bool lookedUp = folder.exists;
        fs::path at = folder.path;
        const bool refused = !Step(at, folder.exists, parts[i]);
        folder.path = at.string();
        if (lookedUp) {
            const size_t length = size_t(parts[i].data() + parts[i].size() - relative.data());
            folders_.emplace(std::string(relative.substr(0, length)), refused ? std::nullopt : std::optional<Folder>(folder));
        }
        if (refused) return std::nullopt;
    }
    fs::path at = folder.path;
    bool exists = folder.exists;
    if (!Step(at, exists, parts.back())) return std::nullopt;
    return at.string();
}

std::optional<std::string> MediaPath(const std::string& root, std::string_view relative)
{
    return MediaPathResolver(root).Resolve(relative);
}

std::string WithSeparator(std::string path)
{
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace korvan::chartimport
