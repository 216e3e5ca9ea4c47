#pragma once
// Paths that chart media name (catalogue FILE entries, the fixed files of a layout) turned into
// paths of this machine, without regard to case. A medium is not trusted to stay inside itself:
// a relative path with an empty, "." or ".." part, an absolute path, a drive, control
// characters, or a way through a symbolic link is refused.

#include <optional>
#include <string>
#include <string_view>

namespace korvan::chartimport {

// `relative` ("GB\\GB100001\\5\\0\\GB100001.000", either separator) below `root`, each existing
// part matched without regard to case; nullopt when it is refused.
std::optional<std::string> MediaPath(const std::string& root, std::string_view relative);

// The folder `path` with a trailing separator.
std::string WithSeparator(std::string path);

}  // namespace korvan::chartimport
