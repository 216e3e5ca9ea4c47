#include "chartloading/setup/SetupResultTexts.h"

#include <array>

#include "chartloading/setup/SetupTypes.h"

namespace korvan::chartloading {

namespace {

// Rows: codes 1 to 7 and success; columns: install, update, set default, remove. Empty where
// the operation does not return the code.
constexpr std::size_t kSuccessRow = 7;
constexpr std::array<std::array<std::string_view, 4>, 8> kResultSentences = {{
    {"An unknown error occurred during the installation of the chart database.",
     "An unknown error occurred while updating the chart database.",
     "An unknown error occurred while attempting to set the default database.",
     "An unknown error occurred while attempting to remove the chart database."},
    {"There is not enough free disk space on the harddisk to install this chart Database.",
     "There is not enough free disk space on the harddisk to update this chart database.", "", ""},
    {"The directory name the chart database was to be installed from is invalid (Path error).",
     "The directory name the chart database was to be updated from is invalid (Path error).", "", ""},
    {"An error in the registry information for the chart database prevented the database from being installed "
     "(Registry error).",
     "An error in the registry information for the chart database prevented the database from being updated "
     "(Registry error).",
     "An error in the registry information for the chart database prevented the database from being set as default "
     "(Registry error).",
     "An error in the registry information for the chart database prevented the database from being removed "
     "(Registry error)."},
    {"An error in the chart database on cd-rom prevented the database from being installed (DB file missing or "
     "corrupted).",
     "An error in the chart database on cd-rom prevented the database from being updated (DB file missing or "
     "corrupted).",
     "", ""},
    {"A windows file system error occurred during the chart database installation process (Filesystem error).",
     "A windows file system error occurred during the chart database update process (Filesystem error).", "",
     "A windows file system error occurred during the chart database removal process (Filesystem error)."},
    {"An unknown Windows error occurred during the chart database installation process (Windows error).",
     "An unknown Windows error occurred during the chart database update process (Windows error).",
     "An unknown Windows error occurred during the operation (Windows error).",
     "An unknown Windows error occurred during the chart database removal process (Windows error)."},
    {"The chart database has been successfully installed.", "The chart database has been successfully updated.",
     "The chart database has been set as default.", "The chart database has been successfully removed."},
}};

// The row of a result: its own when the operation returns it, else success.
std::size_t RowOf(SetupOperation operation, int32_t result)
{
    const std::size_t column = static_cast<std::size_t>(operation);
    if (result < kSetupUnspecifiedError || result > kSetupWindowsError) return kSuccessRow;
    const std::size_t row = static_cast<std::size_t>(result - kSetupUnspecifiedError);
    return kResultSentences[row][column].empty() ? kSuccessRow : row;
}

}  // namespace

std::string_view SetupResultSentence(SetupOperation operation, int32_t result)
{
    return kResultSentences[RowOf(operation, result)][static_cast<std::size_t>(operation)];
}

bool SetupResultFailed(SetupOperation operation, int32_t result) { return RowOf(operation, result) != kSuccessRow; }

}  // namespace korvan::chartloading
