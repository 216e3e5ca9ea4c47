/*
 * Deletes one cell on the job thread, using the log, callbacks and window steps of the load job it
 * derives from. Execute guards Run and then performs the end steps whether Run succeeded, returned
 * early or threw a standard exception. Run removes the cell's files first and, for an S-63
 * database, its entry in the saved state second, stopping at the first error.
 */
#include "chartimport/loading/DeleteDBCellThread.h"

#include <exception>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/loading/ChartJobWindow.h"
#include "chartimport/loading/JobFlags.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

// Cell and database name are both plain strings and the cell comes first, so swapped arguments
// would compile. The empty copy folder goes unused, as this job never calls RunLoad.
DeleteDBCellThread::DeleteDBCellThread(const ChartJobContext& context, std::string logPath, std::string cell,
                                       std::string databaseName)
    : ChartLoadThread(context, std::move(logPath), {}), databaseName_(std::move(databaseName)), cellName_(std::move(cell))
{
}

void DeleteDBCellThread::Execute()
{
    if (context_.manager != nullptr)
        RunSteps("DeleteDBCellThread::Execute", [this] { Run(); },
                 "Critical Error: Unhandled exception occurred during cell delete proceess!", 0);
    // Written on every path, which is why RunSteps is given 0 empty lines above.
    WriteEmptyLogLines(3);
    Unregister();
    // Sets the same two flags as EndJobFlags but leaves the importer alone, which Run never
    // registers with.
    ChartLoadingBusy = false;
    ChartLoadingStopRequested = true;
    ShowFinished();
}

void DeleteDBCellThread::WriteStartLine() const
{
    const std::string start = "Deleting chart cell " + cellName_ + " from database " + databaseName_;
    AddMessage(start, false, true);
    WriteLog(start, true, false);
}

void DeleteDBCellThread::ShowFinished() const
{
    OnMainThread([](ChartJobWindow& w) { w.ShowDeleteFinished(); });
}

void DeleteDBCellThread::Run()
{
    S63Manager& manager = *context_.manager;
    ChartLoadingBusy = true;
    RegisterWith(&manager, nullptr);
    OnMainThread([](ChartJobWindow& w) { w.ShowJobStarted(); });
    ChartLoadingStopRequested = false;

    WriteStartLine();
    // The list holds just this one cell. If it fails, the return leaves the S-63 state as it was,
    // still naming the cell.
    if (const int32_t result = manager.DeleteCellFiles(databaseName_, {cellName_}, true); result < 0) {
        Report("Cell delete error: " + GetS63ResultText(result));
        return;
    }
    if (databaseName_.size() > 4 && databaseName_.starts_with("(S63")) {
        if (const int32_t result = manager.DeleteCell(databaseName_, cellName_); result < 0) {
            Report("Database state save error: " + GetS63ResultText(result));
            return;
        }
    }
    AddMessage("Cell deleted successfully", false, true);
    AddMessage("", false, true);
    WriteLog("Cell deleted successfully", true, false);
}

}  // namespace korvan::chartimport
