#pragma once
// What a chart job needs of the chart loading window: its steps on the processing page, run on
// the main thread while the job waits, the operator's answers, and the pending finalization the
// window keeps. The chart loading window implements it; the program's main thread runs the
// steps through MainThreadForJobs.

#include <cstdint>
#include <functional>
#include <string>

#include "chartimport/ChartImportNeeds.h"

namespace korvan::chartimport {

class ChartJobWindow {
public:
    virtual ~ChartJobWindow() = default;
    // The processing page shown for a new job: list cleared, "Initiating...", "ABORT", the
    // progress timer started.
    virtual void ShowJobStarted() = 0;
    // "Finalizing..." with the progress bar at `cells`.
    virtual void ShowFinalizing(int32_t cells) = 0;
    // "Finalizing import...", the stop button disabled (captioned "Aborted" after a stop).
    virtual void ShowFinalizingImport(int32_t cells, bool stopRequested) = 0;
    // "Updating chart database state...".
    virtual void ShowUpdatingState() = 0;
    // The chart synchronisation service's loader lock released when it was granted.
    virtual void ReleaseLoaderLock() = 0;
    // End of a load: "Finished", "Loading finished at %s", the button's next caption, the queued
    // lines drained and the chart database re-attached.
    virtual void ShowLoadFinished(bool stopRequested) = 0;
    // End of a finalization ("Finalizing finished at %s") and of a cell removal ("Cell deleted").
    virtual void ShowFinalizeFinished() = 0;
    virtual void ShowDeleteFinished() = 0;
    // The import error report of a cell, modal: Continue, Skip or Stop.
    virtual ErrorReportAnswer ShowErrorReport(const std::string& report, const std::string& chart) = 0;
    // A system-modal Yes/No question captioned "KORVAN Chart Loading": true for Yes.
    virtual bool AskYesNo(const std::string& question) = 0;
    // A system-modal error captioned "KORVAN Chart Loading" with an OK button.
    virtual void ShowLoadError(const std::string& text) = 0;
    // The S-57 importer's failure, system-modal, captioned "KORVAN Chart Loading", an OK button
    // and no icon.
    virtual void ShowImportError(const std::string& text) = 0;
    // The database whose finalization is pending ("" when none), and its clearing after a
    // successful finalization.
    virtual std::string UnfinalizedDatabaseName() = 0;
    virtual void ClearUnfinalizedDatabase() = 0;
};

// Runs a step on the program's main thread and waits for it. False when the step did not run
// because the program is closing.
class MainThreadForJobs {
public:
    virtual ~MainThreadForJobs() = default;
    virtual bool RunAndWait(const std::function<void()>& step) = 0;
};

}  // namespace korvan::chartimport
