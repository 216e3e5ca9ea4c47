#include "chartloading/cm93/DatabaseJobTexts.h"

#include "chartloading/setup/SetupTypes.h"

namespace korvan::chartloading {

std::string_view SignatureResultSentence(int32_t result)
{
    switch (result) {
    case kSetupSuccess: return "Chart database signature is ok.";
    case kSetupPathError: return "The directory name for the chart database is invalid (Path error).";
    case kSetupWindowsError:
        return "An unknown Windows error occurred during the chart database signature check process (Windows error).";
    case kSetupSignatureFailed: return "Signature check of the chart database failed, and it can not be loaded.";
    case kSetupSignatureUnchecked: return "Signature check of the chart database cannot be performed.";
    default: return "An unknown error occurred during the signature check of the chart database.";
    }
}

namespace {

struct ResultSentences {
    int32_t result;
    std::string_view install;
    std::string_view update;
};

constexpr ResultSentences kResultSentences[] = {
    {kSetupUnspecifiedError, "An unknown error occurred during the installation of the chart database.",
     "An unknown error occurred while updating the chart database."},
    {kSetupDiskSpace, "There is not enough free disk space on the harddisk to install this chart Database.",
     "There is not enough free disk space on the harddisk to update this chart database."},
    {kSetupPathError, "The directory name the chart database was to be installed from is invalid (Path error).",
     "The directory name the chart database was to be updated from is invalid (Path error)."},
    {kSetupRegistryError,
     "An error in the registry information for the chart database prevented the database from being installed (Registry error).",
     "An error in the registry information for the chart database prevented the database from being updated (Registry error)."},
    {kSetupDatabaseFileError,
     "An error in the chart database on cd-rom prevented the database from being installed (DB file missing or corrupted).",
     "An error in the chart database on cd-rom prevented the database from being updated (DB file missing or corrupted)."},
    {kSetupFileSystemError, "A windows file system error occurred during the chart database installation process (Filesystem error).",
     "A windows file system error occurred during the chart database update process (Filesystem error)."},
    {kSetupWindowsError, "An unknown Windows error occurred during the chart database installation process (Windows error).",
     "An unknown Windows error occurred during the chart database update process (Windows error)."},
};

const ResultSentences* SentencesOf(int32_t result)
{
    for (const ResultSentences& row : kResultSentences)
        if (row.result == result) return &row;
    return nullptr;
}

}  // namespace

std::string_view InstallResultSentence(int32_t result)
{
    const ResultSentences* row = SentencesOf(result);
    return row ? row->install : "The chart database has been successfully installed.";
}

std::string_view UpdateResultSentence(int32_t result)
{
    const ResultSentences* row = SentencesOf(result);
    return row ? row->update : "The chart database has been successfully updated.";
}

std::string_view RemoveResultSentence(int32_t result, bool* failed)
{
    std::string_view text;
    switch (result) {
    case kSetupUnspecifiedError: text = "An unknown error occurred while attempting to remove the chart database."; break;
    case kSetupRegistryError:
        text = "An error in the registry information for the chart database prevented the database from being removed (Registry error).";
        break;
    case kSetupFileSystemError: text = "A windows file system error occurred during the chart database removal process (Filesystem error)."; break;
    case kSetupWindowsError: text = "An unknown Windows error occurred during the chart database removal process (Windows error)."; break;
    default: break;
    }
    if (failed != nullptr) *failed = !text.empty();
    return text.empty() ? "The chart database has been successfully removed." : text;
}

}  // namespace korvan::chartloading
