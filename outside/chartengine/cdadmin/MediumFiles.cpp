/*
 * Turns a medium folder into the list of files that both the signature check and the copy work
 * from, so the two cover the same set. The descriptor leads to the database folder, which is then
 * walked recursively.
 */
#include "outside/chartengine/cdadmin/MediumFiles.h"

#include <algorithm>

#include "outside/chartengine/cdadmin/CDAdmin.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/EngineInstall.h"

namespace ce {

namespace fs = std::filesystem;

namespace {

bool isSignatureFile(const fs::path& file)
{
    // Compared in upper case, so a file ending in ".sig" is left out of the list as well.
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return ext == kSignatureSuffix;
}

}  // namespace

fs::path SignatureFileOf(const fs::path& file)
{
    fs::path out = file;
    out += kSignatureSuffix;
    return out;
}

std::optional<MediumContents> ReadMediumContents(const fs::path& medium)
{
    MediumContents out;
    out.descriptorFile = medium / kMediumDescriptorFile;
    auto descriptor = ReadMediumDescriptor(out.descriptorFile);
    // The name is checked before it is joined to the medium path, since a name such as ".." would
    // lead out of the medium.
    if (!descriptor || !EngineInstall::isValidDatabaseName(descriptor->name)) return std::nullopt;
    out.descriptor = *descriptor;
    out.databaseFolder = medium / out.descriptor.name;
    std::error_code ec;
    // symlink_status does not follow links, so a link to a folder or to a database file fails
    // these tests.
    if (!fs::is_directory(fs::symlink_status(out.databaseFolder, ec)) ||
        !fs::is_regular_file(fs::symlink_status(out.databaseFolder / Database::kFileName, ec)))
        return std::nullopt;
    for (fs::recursive_directory_iterator it(out.databaseFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_status status = it->symlink_status(ec);
        if (ec) break;
        if (fs::is_directory(status)) continue;
        if (!fs::is_regular_file(status)) return std::nullopt;
        if (isSignatureFile(it->path())) continue;
        out.files.push_back(it->path());
        out.bytes += it->file_size(ec);
    }
    if (ec) return std::nullopt;
    // Directory iteration has no fixed order; sorting makes the order the same on each run.
    std::sort(out.files.begin(), out.files.end());
    return out;
}

}  // namespace ce
