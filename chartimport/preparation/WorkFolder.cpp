/*
 * Works out where the staging folder of an import lies, creates it for its owner alone and brings
 * files into it. ProgramWorkFolder feeds the platform settings into WorkFolderPath, which only
 * computes a path; MakeOwnerOnlyFolder has to create that folder before PlaceInWorkFolder can put
 * files there. Filesystem errors are taken as error codes and turned into return values.
 */
#include "chartimport/preparation/WorkFolder.h"

#include <system_error>

#include "chartimport/ImportResults.h"
#include "platform/win/Paths.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/UserFolders.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoBreakSpace = "\xC2\xA0";  // 0xA0 of the Windows ANSI code page
constexpr const char* kCacheSubfolder = "Content.IE5";
constexpr const char* kUserTempSubfolder = "korvan-import";

}  // namespace

std::string WorkFolderName()
{
    std::string name;
    for (int i = 0; i < 2; ++i) name += kNoBreakSpace;
    name += ' ';
    for (int i = 0; i < 7; ++i) name += kNoBreakSpace;
    return name;
}

fs::path UserTempFolder() { return win::UserRuntimeFolder() / kUserTempSubfolder; }

fs::path WorkFolderPath(const fs::path& internetCache, const fs::path& userTemp)
{
    std::error_code ec;
    if (!internetCache.empty()) {
        const fs::path cache = win::ResolveNoCase(internetCache, kCacheSubfolder);
        if (fs::is_directory(cache, ec)) return cache / WorkFolderName();
    }
    return userTemp / WorkFolderName();
}

fs::path ProgramWorkFolder() { return WorkFolderPath(win::LoadPlatformSettings().internetCache, UserTempFolder()); }

Placed PlaceInWorkFolder(const fs::path& source, const fs::path& target)
{
    std::error_code ec;
    fs::remove(target, ec);
    // Tests the name itself, so a dangling symbolic link that could not be removed also counts as
    // present and ends the placing here.
    if (fs::exists(fs::symlink_status(target, ec))) return Placed::Failed;
    if (fs::is_regular_file(fs::symlink_status(source, ec))) {
        fs::create_hard_link(source, target, ec);
        if (!ec) return Placed::Linked;
    }
    // Also reached when the hard link failed; copy_file sets ec anew, so that earlier error does
    // not count.
    return fs::copy_file(source, target, ec) && !ec ? Placed::Copied : Placed::Failed;
}

int32_t MakeOwnerOnlyFolder(const fs::path& folder)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(folder, ec);
    if (fs::is_symlink(status)) return kFilesystemError;
    if (!fs::exists(status)) {
        fs::create_directories(folder, ec);
        if (ec) return kFilesystemError;
    }
    // Catches an existing plain file, which passes the exists test above, and looks again at what
    // now stands at the path.
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return kFilesystemError;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    return ec ? kFilesystemError : kSuccess;
}

}  // namespace korvan::chartimport
