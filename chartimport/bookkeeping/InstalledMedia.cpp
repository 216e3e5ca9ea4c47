// The installed BASE exchange sets and media: S63SYS\bases.dat.
#include <exception>
#include <fstream>
#include <system_error>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

constexpr const char* kBasesFile = "bases.dat";

// The S63SYS folder exists and holds bases.dat, made empty when missing.
int32_t EnsureBasesFile(const std::filesystem::path& folder, const std::filesystem::path& file, int32_t cannotCreate)
{
    std::error_code ec;
    // The folder itself is never created here; without it both loading and saving stop with this
    // code.
    if (!std::filesystem::is_directory(folder, ec)) return kSystemFilesNotFound;
    if (std::filesystem::exists(file, ec)) return kSuccess;
    // Opening for output creates the file with no content. The test above matters, because opening
    // an existing bases.dat this way would empty it.
    std::ofstream made(file, std::ios::binary);
    if (!made) {
        win::LogError("S63Manager", "cannot create " + file.string());
        return cannotCreate;
    }
    return kSuccess;
}

}  // namespace

int32_t S63Manager::LoadBaseListing()
{
    try {
        const std::filesystem::path file = SystemPath(kBasesFile);
        // The last argument is the code for a file that cannot be created, so loading reports
        // kInstalledBasesError where SaveBaseListing reports kWriteFailed.
        if (const int32_t ready = EnsureBasesFile(SystemPath(), file, kInstalledBasesError); ready != kSuccess) return ready;
        return installedMedia.Load(file);
    } catch (const std::exception& e) {
        win::LogError("S63Manager::LoadBaseListing", e.what());
        return kExceptionOccurred;
    }
}

int32_t S63Manager::SaveBaseListing()
{
    try {
        const std::filesystem::path file = SystemPath(kBasesFile);
        if (const int32_t ready = EnsureBasesFile(SystemPath(), file, kWriteFailed); ready != kSuccess) return ready;
        return installedMedia.Save(file);
    } catch (const std::exception& e) {
        win::LogError("S63Manager::SaveBaseListing", e.what());
        return kExceptionOccurred;
    }
}

int32_t S63Manager::AddBaseEntry(const S63_BaseEntry& entry)
{
    try {
        if (!entry.IsValid()) return kUnspecifiedError;
        const auto installed = installedMedia.entries.find(entry.GetKey());
        // Only a valid record with a strictly later date blocks the new one. With March installed,
        // February is skipped, while another March record replaces it, as does anything when the
        // installed record is not valid.
        if (installed != installedMedia.entries.end() && installed->second.IsValid() &&
            installed->second.issueDate > entry.issueDate)
            return kSkipped;
        // The result needs no test, since Add refuses only records that are not valid and those
        // were turned away above.
        installedMedia.Add(entry);
        return SaveBaseListing();
    } catch (const std::exception& e) {
        win::LogError("S63Manager::AddBaseEntry", e.what());
        return kExceptionOccurred;
    }
}

bool S63Manager::CheckRequiredBases(const S63_CD& set, std::vector<std::string>& missing,
                                    const std::set<std::string>& ids) const
{
    // installedMedia must have been filled by LoadBaseListing first, or the required bases count
    // as not installed. A set whose statusEntries were not read successfully passes.
    return installedMedia.CheckRequired(set.statusEntries, missing, ids);
}

bool S63Manager::CheckRequiredBasesOfMedia(const S63_MediaListing& listing, std::vector<std::string>& missing,
                                           const std::set<std::string>& ids) const
{
    // The same comparison, with the requirements taken from a media listing instead of a single
    // exchange set.
    return installedMedia.CheckRequired(listing.requiredBases, missing, ids);
}

}  // namespace korvan::chartimport
