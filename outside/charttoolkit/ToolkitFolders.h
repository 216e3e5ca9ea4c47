#pragma once
// The folders the toolkit works in: its two configured roots and folder texts as the callers
// hand them over.

#include <filesystem>
#include <optional>
#include <string_view>

#include "outside/charttoolkit/SdkValues.h"

namespace sdk {

// The configured geodatabase and ENC storage roots; none when the toolkit is not configured or
// the value is empty or not an absolute path.
std::optional<std::filesystem::path> GeodatabaseRoot();
std::optional<std::filesystem::path> EncStorageRoot();

// A folder text without its trailing separators ("/" and "\").
std::filesystem::path FolderPath(std::u16string_view folder);
std::filesystem::path FolderPath(std::string_view folder);

// The folder of a SENC database that holds the text and picture files its features name.
inline constexpr const char* kDatabaseFilesFolder = "Files";
// Whether a name a feature gives a file of its database is a bare file name: not empty, no
// separator ("/", "\"), no drive (":"), not "." or "..", no NUL.
bool IsBareFileName(std::u16string_view name);

// Whether the folder or the file is a symbolic link (never followed).
bool IsLink(const std::filesystem::path& path);

}  // namespace sdk
