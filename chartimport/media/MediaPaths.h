#pragma once
// Paths that chart media name (catalogue FILE entries, the fixed files of a layout) turned into
// paths of this machine, without regard to case. A medium is not trusted to stay inside itself:
// a relative path with an empty, "." or ".." part, an absolute path, a drive, control
// characters, or a way through a symbolic link is refused.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace korvan::chartimport {

// Resolves many paths below one folder, remembering the folders it has looked up (a catalogue
// names each cell's folder several times).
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
    std::string root_;
    std::map<std::string, std::optional<Folder>, std::less<>> folders_;
};

// One path below `root`, as MediaPathResolver::Resolve.
std::optional<std::string> MediaPath(const std::string& root, std::string_view relative);

// The folder `path` with a trailing separator.
std::string WithSeparator(std::string path);

}  // namespace korvan::chartimport
