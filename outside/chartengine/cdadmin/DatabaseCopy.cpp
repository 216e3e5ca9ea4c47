/*
 * Plans one copy per medium file at its relative path, passes the whole list to CopyFiles, then
 * makes the copies writable and adds the descriptor last. A failure leaves as a filesystem_error
 * and the partly filled target stays on disk.
 */
#include "outside/chartengine/cdadmin/DatabaseCopy.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "chartimport/files/FileCopies.h"
#include "outside/chartengine/cdadmin/CDAdmin.h"

namespace ce {

namespace fs = std::filesystem;
using korvan::chartimport::FileCopy;

void CopyMediumDatabase(const MediumContents& contents, const fs::path& target, const CopyProgress& progress)
{
    fs::create_directories(target.parent_path());
    // create_directory returns false, without throwing, for a folder that is already there; unless
    // that is raised here, the copy would mix its files into an existing database.
    if (!fs::create_directory(target))
        throw fs::filesystem_error("copy target exists", target, std::make_error_code(std::errc::file_exists));
    std::vector<FileCopy> copies;
    copies.reserve(contents.files.size());
    for (const fs::path& file : contents.files) {
        FileCopy& copy = copies.emplace_back(FileCopy{file, target / fs::relative(file, contents.databaseFolder)});
        fs::create_directories(copy.to.parent_path());
    }
    const std::uintmax_t total = contents.bytes ? contents.bytes : 1;
    int32_t reported = 0;
    if (progress) progress(0);
    const auto copied = [&](std::uintmax_t bytes) {
        // Held at 99 until the descriptor is in place too: of 200 bytes, 150 give 75 and all 200
        // give 99.
        const int32_t percent = int32_t(std::min<std::uintmax_t>(99, bytes * 100 / total));
        if (progress && percent > reported) progress(reported = percent);
    };
    if (const std::string failure = korvan::chartimport::CopyFiles(copies, copied); !failure.empty())
        throw fs::filesystem_error(failure, target, std::make_error_code(std::errc::io_error));
    // A read-only medium's files become the engine's own, which it writes.
    for (const FileCopy& copy : copies) fs::permissions(copy.to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    fs::copy_file(contents.descriptorFile, target / kMediumDescriptorFile);
    if (progress) progress(100);
}

}  // namespace ce
