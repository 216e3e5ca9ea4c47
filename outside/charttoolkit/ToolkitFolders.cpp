/*
 * Reads the configured roots, and brings folder texts and file names into a form the rest of the
 * toolkit can test and open. The roots pass through the same trimming as callers' folders and are
 * then refused unless absolute.
 */
#include "outside/charttoolkit/ToolkitFolders.h"

#include <system_error>

#include "outside/charttoolkit/ToolkitConfig.h"

namespace sdk {

namespace {
std::optional<std::filesystem::path> AbsoluteRoot(const char* key)
{
    const std::string text = GetConfigString(std::nullopt, key, "");
    if (text.empty()) return std::nullopt;
    std::filesystem::path root = FolderPath(std::string_view(text));
    if (!root.is_absolute()) return std::nullopt;
    return root;
}
}  // namespace

std::optional<std::filesystem::path> GeodatabaseRoot() { return AbsoluteRoot(kGeodatabaseRootKey); }
std::optional<std::filesystem::path> EncStorageRoot() { return AbsoluteRoot(kEncStorageRootKey); }

// "/data/enc//" becomes "/data/enc", while "/" stays, since the last character is never removed.
std::filesystem::path FolderPath(std::string_view folder)
{
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.remove_suffix(1);
    return std::filesystem::path(std::string(folder));
}

std::filesystem::path FolderPath(std::u16string_view folder) { return FolderPath(std::string_view(SDKStringToNarrow(folder))); }

bool IsLink(const std::filesystem::path& path)
{
    std::error_code ec;
    // The status is that of the link itself. A missing path gives false, so callers test existence
    // separately.
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
}

bool IsBareFileName(std::u16string_view name)
{
    if (name.empty() || name == u"." || name == u"..") return false;
    // The length 4 is given because the set contains a NUL, at which a plain literal would end.
    return name.find_first_of(std::u16string_view(u"/\\:\0", 4)) == std::u16string_view::npos;
}

}  // namespace sdk
