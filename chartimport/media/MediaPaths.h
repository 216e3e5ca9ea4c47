#pragma once
// Paths that chart media name (catalogue FILE entries, the fixed files of a layout) turned into
// paths of this machine, without regard to case. A medium is not trusted to stay inside itself:
// a relative path with an empty, "." or ".." part, an absolute path, a drive, control
// characters, or a way through a symbolic link is refused.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace korvan::chartimport {

// Resolves many paths below one folder, remembering the folders it has looked up (a catalogue
// names each cell's folder several times); what lies below a missing folder is not looked up.
class MediaPathResolver {
public:
    explicit MediaPathResolver(std::string root) : root_(std::move(root)) {}
    // `relative` ("GB\\GB100001\\5\\0\\GB100001.000", either separator) below the root, each
    // existing part matched without regard to case; nullopt when it is refused.
    std::optional<std::string> Resolve(std::string_view relative);

private:
    struct Folder {
        std::string path;
        bool exists = false;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::string root_;
    // The folders looked up, by their relative path; nullopt for one that is refused.
    std::unordered_map<std::string, std::optional<Folder>, Hash, std::equal_to<>> folders_;
};

// One path below `root`, as MediaPathResolver::Resolve.
std::optional<std::string> MediaPath(const std::string& root, std::string_view relative);

// The folder `path` with a trailing separator.
std::string WithSeparator(std::string path);

}  // namespace korvan::chartimport
