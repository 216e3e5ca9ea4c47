// The import manager's reporting callbacks, the start lines of a medium, the state of one import
// and its folders, and the clean-up after it.
#include <chrono>
#include <exception>
#include <system_error>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/files/MediaFolders.h"
#include "chartimport/preparation/ImportTitles.h"
#include "chartimport/preparation/WorkFolder.h"
#include "core/helpers/Formatting.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "platform/win/Com.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;
using core::FormatText;

// The callbacks are optional: with none set the text is dropped, so callers need no test of their
// own.
void S63Manager::ReportMessage(const std::string& text, bool timeStamped, bool keep) const
{
    if (onMessage) onMessage(text, timeStamped, keep);
}

void S63Manager::ReportLog(const std::string& text, bool timeStamped, bool indented) const
{
    if (onLogLine) onLogLine(text, timeStamped, indented);
}

void S63Manager::ReportAppend(const std::string& text) const
{
    if (onNotice) onNotice(text);
}

// A set clock takes the place of the system time. OLE dates count in days, so with the system time
// the step times taken from this are fractions of a day: 30 seconds is about 0.00035.
double S63Manager::Now() const
{
    return clock ? clock() : win::OleDateFromTime(std::chrono::system_clock::now());
}

// Clears what belongs to one volume. databaseContents and the cell totals stay, because
// ImportMedia carries them over a continuation. With workCells empty, the next PrepareNextCell
// empties the work folder, and with the two flags down the first headers that have dates set the
// import's dates anew.
void S63Manager::ResetImportState()
{
    newCellInfo = S57_VerifyData{};
    presentCellInfo = S57_VerifyData{};
    loadQueue.clear();
    queueCursor = 0;
    supportCopies.clear();
    workCells.clear();
    currentCell = S63_Cell{};
    importIssueDateTaken = importUpdateDateTaken = false;
    importIssueDate = importUpdateDate = kDateNotSet;
}

// Position 1 tells PrepareNextCell to take its starting time instead of measuring a step. With 0
// cells to load, no time is estimated.
void S63Manager::StartProgress(int32_t cellsToLoad)
{
    plannedTotal = cellsToLoad;
    currentPosition = 1;
    remainingEstimate = averageStepTime = 0;
    timedCells = 0;
}

void S63Manager::ReportInstalledCells(int32_t count) const
{
    const std::string line = FormatText("(%d cells have already been installed and have been skipped)", count);
    ReportLog(line, true, false);
    ReportMessage(line, false, false);
}

// Needs targetDatabase to be set. The folder strings are stored before the work folder is made, so
// they are filled in even when kFilesystemError is returned.
int32_t S63Manager::SetImportFolders()
{
    databaseName = targetDatabase;
    // Joining with "" ends the path with a separator, so a file name can be appended to the string
    // directly.
    databaseFolder = (ce::EngineInstall::databasesFolder() / databaseName / "").string();
    const fs::path folder = ProgramWorkFolder();
    workFolder = (folder / "").string();
    if (MakeOwnerOnlyFolder(folder) != kSuccess) {
        ReportLog("Work folder cannot be made: " + folder.string(), true, false);
        return kFilesystemError;
    }
    return kSuccess;
}

// Appends to `lines` without clearing it and reports nothing itself. A media listing goes before
// the current set, and a set that was not analysed adds no line.
void S63Manager::GetImportStartTexts(std::vector<std::string>& lines) const
{
    try {
        if (mediaListing.readOk) {
            lines.push_back("Starting import of " + ListingTitle(mediaListing));
            lines.push_back("(" + mediaListing.mediumComment + ")");
            return;
        }
        if (!currentSet.analysed) return;
        // The cells include the updates, so with 12 entries of which 5 are bases the line says 5
        // cells and 7 updates. The cast keeps the subtraction signed and fits %d.
        const std::string contains = FormatText("Media contains %d cells and %d updates", currentSet.baseCellCount,
                                                static_cast<int>(currentSet.cells.size()) - currentSet.baseCellCount);
        // The order decides the title: an overlay that is also plain S57 gets the AIO title, and a
        // vendor title is used after both were ruled out.
        if (currentSet.hasAio) {
            const std::string title = currentSet.exchangeSetName.empty()
                                          ? "UKHO Admiralty Information Overlay (AIO), Unencrypted"
                                          : "UKHO Admiralty Information Overlay (AIO), Issue: " + currentSet.exchangeSetName;
            lines.push_back("Starting import of " + title);
            lines.push_back(contains);
        } else if (currentSet.plainS57) {
            lines.push_back("Starting import of " + PlainMediaTitle(currentSet, targetDatabase));
            lines.push_back(contains);
        } else if (const std::string vendor = VendorMediaTitle(currentSet); !vendor.empty()) {
            lines.push_back("Starting import of " + vendor);
        } else {
            lines.push_back("Starting import of " + GenericMediaTitle(currentSet));
            lines.push_back(contains);
        }
    } catch (const std::exception& e) {
        win::LogError("S63Manager::GetImportStartTexts", e.what());
    }
}

// Ends an import: removes the work folder and the engine's log files, then drops the database
// state and the queue, so that the next import has to build them again.
int32_t S63Manager::CleanupAfterImport()
{
    try {
        std::error_code ec;
        if (!workFolder.empty() && fs::is_directory(fs::symlink_status(workFolder, ec))) {
            // fs::remove takes away an empty folder only, so the contents have to go first. If
            // something is left, the error stays in `ec` and the clean-up still returns kSuccess.
            PrepareEmptyFolder(workFolder, false);
            fs::remove(workFolder, ec);
        }
        for (const fs::path& log : {ce::EngineInstall::compilerLogFile(), ce::EngineInstall::verifierLogFile()})
            if (!log.empty()) fs::remove(log, ec);
        databaseContents.clear();
        loadQueue.clear();
        queueCursor = 0;
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::CleanupAfterImport", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
