// The preparation of an exchange set of plain S-57 cells (an S-57 exchange set, a plain overlay
// set or a folder of loose cells): the start lines and the loading queue without the cells the
// target database already holds in the same or a newer state.
#include <exception>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/preparation/ImportTitles.h"
#include "chartimport/preparation/InstalledCells.h"
#include "core/helpers/Formatting.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

// Gives kSuccess once the queue, the progress total and the verifier flag are set. A negative
// answer of SetImportFolders is passed on as it is, and a std::exception from any step ends in
// kExceptionOccurred, with the cells queued by then still in loadQueue.
int32_t S63Manager::PreparePlainImport(LoadThreadForImport* thread)
{
    using core::FormatText;
    try {
        databaseContents.clear();
        ResetImportState();
        if (!currentSet.analysed || currentSet.cells.empty()) return kNoValidChartData;

        importTitle = PlainMediaTitle(currentSet, targetDatabase);
        ReportMessage("Starting import of " + importTitle, false, false);
        ReportLog("Starting import of " + importTitle, true, false);
        // The set's map holds base cells and updates together, so the updates are the rest: 12
        // entries with 5 base cells are logged as 5 cells and 7 updates.
        ReportLog(FormatText("Media contains %d cells and %d updates", currentSet.baseCellCount,
                             static_cast<int>(currentSet.cells.size()) - currentSet.baseCellCount),
                  true, false);

        if (const int32_t folders = SetImportFolders(); folders < 0) return folders;
        ReadDatabaseCells(databaseName, databaseContents, [thread](int32_t done, int32_t total) {
            if (thread != nullptr) thread->ReportStateProgress(done, total);
        });

        skippedCount = deselectedCount = 0;
        for (auto& [fileName, cell] : currentSet.cells) {
            // Each cell counts as skipped until it reaches the queue, so both continue paths need
            // no counting of their own. With 10 cells, 2 deselected and 3 installed, skippedCount
            // ends at 5, the installed report says 3 and the progress total is 5.
            ++skippedCount;
            if (cell.deselected) {
                ++deselectedCount;
                continue;
            }
            // The database contents are keyed by the name without its extension: GB500001.002 is
            // looked up as GB500001. A name without a dot is looked up whole, since substr then
            // takes everything.
            const auto installed = databaseContents.find(fileName.substr(0, fileName.rfind('.')));
            if (installed != databaseContents.end() && IsInstalledAlready(cell, installed->second)) continue;
            --skippedCount;
            // The queue points into currentSet.cells, so the set must not be changed while the
            // queue is in use. Its order matters too: NextQueuedFollows joins an update only when
            // it stands directly behind its predecessor.
            loadQueue.push_back(&cell);
        }
        queueCursor = 0;
        if (skippedCount != 0) {
            if (const int32_t installed = skippedCount - deselectedCount; installed > 0) ReportInstalledCells(installed);
            if (deselectedCount > 0) {
                const std::string line = FormatText("(%d cells were deselected by the user and have been skipped)", deselectedCount);
                ReportLog(line, true, false);
                ReportMessage(line, false, false);
            }
        }
        StartProgress(static_cast<int32_t>(currentSet.cells.size()) - skippedCount);
        simpleVerifierInUse = IsSimpleVerifierActive();
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::PreparePlainImport", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
