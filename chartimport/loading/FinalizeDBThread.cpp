/*
 * Finalizes an existing chart database as a job of its own, without a manager or a loading queue.
 * Execute runs the guarded steps and then always detaches the callbacks, ends the flags and tells
 * the window, in that order. Run must have the importer prepare the database before
 * FinalizeDatabase is called.
 */
#include "chartimport/loading/FinalizeDBThread.h"

#include <exception>

#include "chartimport/importer/ProgressData.h"
#include "chartimport/importer/S57Importer.h"
#include "chartimport/loading/ChartJobWindow.h"
#include "chartimport/loading/JobFlags.h"
#include "core/helpers/Formatting.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

using core::FormatText;

// The folder comes before the name here, and both are strings, so the compiler would not notice a
// swap.
FinalizeDBThread::FinalizeDBThread(const ChartJobContext& context, std::string logPath, std::string databaseFolder,
                                   std::string databaseName)
    : ChartLoadThread(context, std::move(logPath), {}), databaseName_(std::move(databaseName)),
      databaseFolder_(std::move(databaseFolder))
{
}

void FinalizeDBThread::Execute()
{
    if (context_.importer != nullptr)
        RunSteps("FinalizeDBThread::Execute", [this] { Run(); },
                 "Critical Error: Unhandled exception occurred during finalization process!", 3);
    Unregister();
    EndJobFlags();
    ShowFinished();
}

void FinalizeDBThread::WriteStartLine() const
{
    const std::string start = "Starting full finalization of database " + databaseName_;
    AddMessage(start, false, true);
    WriteLog(start, true, false);
}

void FinalizeDBThread::ShowFinished() const
{
    OnMainThread([](ChartJobWindow& w) { w.ShowFinalizeFinished(); });
}

void FinalizeDBThread::Run()
{
    S57Importer& importer = *context_.importer;
    ChartLoadingBusy = true;
    // No manager takes part, so its callbacks stay untouched and Unregister later clears the
    // importer's alone.
    RegisterWith(nullptr, &importer);
    importer.AutoDecide = true;
    OnMainThread([](ChartJobWindow& w) { w.ShowJobStarted(); });
    ChartLoadingStopRequested = false;

    WriteStartLine();
    // A failure here returns before FinalizeDatabase; its three empty log lines match the number
    // that ends a run which gets through.
    if (const win::HRESULT hr = importer.PrepareDatabase(databaseName_); hr < 0) {
        Report(FormatText("S-57 Components error while preparing for finalization: %#08x", static_cast<unsigned>(hr)));
        WriteEmptyLogLines(3);
        return;
    }
    AddMessage("Finalizing import...", false, false);
    // There is no queue to count, so 100 of 100 simply shows a full bar during the long wait.
    UpdateProgress(100, 100, "Finalizing import...", "This may take up to an hour. Please wait.");
    const bool stopped = ChartLoadingStopRequested;
    OnMainThread([stopped](ChartJobWindow& w) { w.ShowFinalizingImport(100, stopped); });
    // Caught here rather than in RunSteps, so the lines after this block are still written and the
    // message names the finalizing step.
    try {
        // Passes true outright, where a load compares the name with the window's unfinalized
        // database. The window's mark is cleared only when the HRESULT is not negative, so a
        // failed run leaves it standing.
        const win::HRESULT hr = importer.FinalizeDatabase(databaseName_, databaseFolder_, true);
        if (hr < 0)
            Report(FormatText("Finalize Error: %#08x", static_cast<unsigned>(hr)));
        else
            OnMainThread([](ChartJobWindow& w) { w.ClearUnfinalizedDatabase(); });
    } catch (const std::exception& e) {
        win::LogError("FinalizeDBThread::Run", e.what());
        Report("Error: Exception occurred while finalizing!");
    }
    AddMessage("Finalization completed", false, true);
    AddMessage("", false, true);
    WriteLog("Finalization completed", true, false);
    WriteLog("", false, false);
    AddMessage("", false, true);
    WriteEmptyLogLines(2);
}

}  // namespace korvan::chartimport
