// The chart loading window's load commands (the source pages' LOAD CHARTS, the finalize page
// and the message page), the loader lock gate, and the steps a running job shows on the
// processing page.

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>
#include <QTimer>

#include <algorithm>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/importer/S57Importer.h"
#include "chartimport/loading/ChartJobRunner.h"
#include "chartimport/loading/JobFlags.h"
#include "chartloading/cm93/MediumCopy.h"
#include "chartloading/dialogs/TFormCCErrorReport.h"
#include "chartloading/install/NavtorInstallManager.h"
#include "chartloading/pages/SourcePages.h"
#include "chartloading/window/TCIMainWin.h"
#include "core/settings/IniGlobals.h"
#include "platform/iocomp/LedSpiral.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Trace.h"

namespace korvan::chartloading {

namespace {

constexpr const char* kCaption = "KORVAN Chart Loading";
// A score of 3 asks, a score of 4 does not.
constexpr int32_t kLowConfidence = 4;  // authenticity scores below it ask before a load
constexpr const char* kOfferAdministratorOfTheSet =
    "The exchange set carries the certificate of its scheme administrator (IHO.CRT).\n"
    "Do you want to open the Certificates page to check it and trust it?";

// Only Yes counts as agreement; any other answer of the box is false.
bool Ask(const std::string& question)
{
    return vcl::ShowMessageBox(question, kCaption, vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_SYSTEMMODAL) == vcl::IDYES;
}

std::string UnavailableQuestion(const std::string& database)
{
    return "WARNING: The chart database " + database + " will be unavailable while loading.\nAre you sure you want to load charts now?";
}

}  // namespace

bool TCIMainWin::PassesLoaderLockGate()
{
    // Without a manager the gate is asked about an empty path.
    return PassesLoaderLockGateFor(engines_.manager ? engines_.manager->currentSet.path : std::string());
}

// False means "not yet": the lock has been requested and the caller must return without starting.
// Once the service reports the lock as held, the same call passes.
bool TCIMainWin::PassesLoaderLockGateFor(const std::string& source)
{
    // A source inside the chart copy folder is not on the service's databases.
    const std::string& copyPath = core::IniGlobals.chart_copy_path;
    if (LiesInsideFolder(source, copyPath)) return true;
    // No lock is needed without a sync link or a connection, and none is requested when it is
    // already held.
    if (!links_.sync || !links_.sync->IsConnected() || links_.sync->IsLoaderLocked()) return true;
    // The wait count is set before the request goes out, so it is already in place when an answer
    // comes.
    LockWaitCount = kLockWaitTicks;
    links_.sync->RequestLoaderLock(true);
    return false;
}

// Detaches the target database, then starts the job. On success the database stays detached until
// ShowLoadFinished attaches it; if the job does not start, it is attached again here, so the chart
// does not stay without it.
bool TCIMainWin::StartLoad(const std::string& target, const std::string& copyFolder)
{
    ReleaseChartDatabase(target);
    if (engines_.jobs && engines_.jobs->StartLoad(LogFileName, copyFolder)) {
        // The processing page comes with the click: the job's own first step, on a thread of the
        // lowest priority, may come late on a busy machine.
        ShowJobStarted();
        return true;
    }
    ReattachChartDatabase();
    return false;
}

// Checks come in order: the lock, the mode, running jobs, then the questions to the operator. The
// last-used path is stored and the database released only after these, so a No leaves both alone.
void TCIMainWin::ButtonLoadChartsS63Click()
{
    try {
        if (!PassesLoaderLockGate()) return;
        // Navtor mode hands over to the toolkit's job, and nothing below applies to it.
        if (NavtorMode && NavtorFacade() != nullptr) return StartNavtorJob();
        chartimport::S63Manager* manager = engines_.manager;
        // An install by the chart toolkit blocks this load just as a running chart job does.
        if (chartimport::ChartLoadingBusy || !manager || (SencInstalls() != nullptr && SencInstalls()->Running())) return;
        const chartimport::S63_CD& set = manager->currentSet;
        core::MainIniGlobals& options = core::IniGlobals;
        // Both conditions are needed: the set has an overlay, and its serial path ends in "AIO",
        // as in "V01X01_AIO". A set that merely includes an overlay goes on as a chart load.
        if (set.hasAio && set.serialPath.ends_with("AIO")) {
            if (!AutoLoadInProgress && links_.mainWindow && links_.mainWindow->ShowsAio() &&
                !Ask("WARNING: AIO will be unavailable while loading.\nAre you sure you want to load AIO now?"))
                return;
            if (!options.block_load_path_updates) options.latest_aio_load_path = set.path;
            StartNavtorJob();  // the overlay loads through the chart toolkit only
            return;
        }
        if (!AutoLoadInProgress) {
            // The box counts only while it is offered. A ticked box makes the overlay a second
            // load: its folder waits in `AlternativeFolder` until the charts are done, and
            // ButtonProcessingStopClick then loads from it.
            if (!ChartNavSync->CheckBoxNavstickLoadAIO->isHidden() && ChartNavSync->CheckBoxNavstickLoadAIO->isChecked()) {
                AlternativeFolder = set.aioFolder;
                AIOLoadPending = true;
            }
            // One of the three signatures is enough; the refusal needs all of them to be missing.
            if (!set.signedByIho && !set.signedByTrustedCert && !set.signedByIncludedCert) {
                // With a scheme administrator trusted, the set comes from another one (or the
                // administrator has a new key): SSE 06; without one, SSE 05.
                const bool administratorTrusted = std::any_of(manager->certificates.begin(), manager->certificates.end(),
                                                              [](const chartimport::S63_PublicKey& k) {
                                                                  // A certificate counts only if it is both valid and
                                                                  // trusted, so one that is present but not yet
                                                                  // trusted still leads to the "not available" text.
                                                                  return k.Name == "IHO" && k.Valid && k.Trusted;
                                                              });
                vcl::ShowMessageBox(chartimport::GetS63ResultText(administratorTrusted ? chartimport::kSaCertificateInvalid
                                                                                        : chartimport::kSaCertificateNotAvailable),
                                    kCaption, vcl::MB_OK | vcl::MB_ICONERROR | vcl::MB_SYSTEMMODAL);
                // A set that carries its administrator's certificate: the certificate page adds
                // and trusts it, once the officer has checked it.
                if (!set.ihoCertPath.empty() && Ask(kOfferAdministratorOfTheSet)) PageControlMainSub->setCurrentWidget(TabCertificates);
                return;
            }
            // The score is not asked about for Navtor and Nautisk media. For other sets a score of
            // 0 to 3 needs a Yes.
            if (!set.isNavtorMedium && !set.isNautiskMedium && set.trustScore < kLowConfidence &&
                !Ask("Warning: Confidence of authenticity is low for this S-63 data source!\nThis means that the system cannot "
                     "independently verify the authenticity of the charts.\nDo you still want to load?"))
                return;
        }
        // The database is named after the data server: code "GB" gives "(S63-GB)". The media load
        // builds the name the same way, so both meet the same database.
        const std::string target = "(S63-" + set.dataServerCode + ")";
        // The warning appears only if the main window has this database, since otherwise nothing
        // becomes unavailable.
        if (!AutoLoadInProgress && links_.mainWindow && links_.mainWindow->HasChartDatabase(target) && !Ask(UnavailableQuestion(target)))
            return;
        if (!options.block_load_path_updates) options.latest_chart_load_path = set.path;
        StartLoad(target, options.chart_copy_path);
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::ButtonLoadChartsS63Click", error.what());
    }
}

// The S-57 load takes its target from the manager and passes an empty copy folder, where the S-63
// loads pass the configured one.
void TCIMainWin::ButtonLoadChartsS57Click()
{
    try {
        if (NavtorMode && NavtorFacade() != nullptr) return StartNavtorJob();
        chartimport::S63Manager* manager = engines_.manager;
        if (chartimport::ChartLoadingBusy || !manager) return;
        const std::string target = manager->targetDatabase;
        if (!AutoLoadInProgress && links_.mainWindow && links_.mainWindow->HasChartDatabase(target) && !Ask(UnavailableQuestion(target)))
            return;
        StartLoad(target, "");
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::ButtonLoadChartsS57Click", error.what());
    }
}

// Works like the S-63 load, but takes data server and folder from the manager's media listing
// instead of the current set.
void TCIMainWin::ButtonLoadChartsS63MediaClick()
{
    try {
        if (!PassesLoaderLockGate()) return;
        if (NavtorMode && NavtorFacade() != nullptr) return StartNavtorMediaImport();
        chartimport::S63Manager* manager = engines_.manager;
        if (chartimport::ChartLoadingBusy || !manager) return;
        const std::string target = "(S63-" + manager->mediaListing.dataServerCode + ")";
        if (!AutoLoadInProgress && links_.mainWindow && links_.mainWindow->HasChartDatabase(target) && !Ask(UnavailableQuestion(target)))
            return;
        core::MainIniGlobals& options = core::IniGlobals;
        if (!options.block_load_path_updates) options.latest_chart_load_path = manager->mediaListing.folder;
        StartLoad(target, options.chart_copy_path);
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::ButtonLoadChartsS63MediaClick", error.what());
    }
}

void TCIMainWin::ButtonFinalizeClick()
{
    // The database must be detached before the finalize job works on it. If the job cannot start,
    // it is attached again at once; otherwise ShowFinalizeFinished does it.
    ReleaseChartDatabase(UnfinalizedDatabaseName_);
    if (!engines_.jobs || !engines_.jobs->StartFinalize(LogFileName, UnfinalizedDatabaseFolder, UnfinalizedDatabaseName_))
        ReattachChartDatabase();
}

void TCIMainWin::ButtonFinalizePostponeClick() { ShowPage(TabMain); }

void TCIMainWin::ButtonMessageOkClick()
{
    // An unfinalized database takes precedence: its question replaces the return to the main page.
    if (HasUnfinalizedDatabase) {
        ShowFinalizeQuestion();
        return;
    }
    ShowPage(TabMain);
    // The source is detected again only if the load page is the one in view.
    if (PageControlMainSub->currentWidget() == TabLoadCharts) DetectChartSource();
}

void TCIMainWin::ReleaseChartDatabase(const std::string& name)
{
    // The name is kept only if the main window really detached something, so ReattachChartDatabase
    // does not attach a database that was not shown. There is room for one name, so each release
    // should be paired with a reattach before the next.
    if (links_.mainWindow && links_.mainWindow->DetachChartDatabase(name)) DetachedLayerName = name;
}

void TCIMainWin::ReattachChartDatabase()
{
    if (links_.mainWindow && !DetachedLayerName.empty()) links_.mainWindow->AttachChartDatabase(DetachedLayerName);
    // Emptied in every case, which makes a second call harmless: it finds no name and attaches
    // nothing.
    DetachedLayerName.clear();
}

// ---- The steps of a running job ----

void TCIMainWin::ShowJobStarted()
{
    // A job may start while the window is hidden, so it is shown before its page is.
    if (!isVisible()) show();
    ShowPage(TabProcessing);
    processingLines_.Clear();
    MemoProcessing->clear();
    ProgressBarLoad->setValue(0);
    LabelProcessing->setText("Initiating...");
    LabelETA->clear();
    ButtonProcessingStop->setText("ABORT");
    // Undoes the disabled state that an earlier job's final steps may have left.
    ButtonProcessingStop->setEnabled(true);
    LedSpiralProcessing->show();
    TimerProgress->start();
}

void TCIMainWin::ShowFinalizing(int32_t cells)
{
    LabelProcessing->setText("Finalizing...");
    // QProgressBar ignores a value above its maximum, so the count is capped: with a maximum of
    // 100, 120 cells show as 100 instead of leaving the bar where it was.
    ProgressBarLoad->setValue(std::min(cells, ProgressBarLoad->maximum()));
}

void TCIMainWin::ShowFinalizingImport(int32_t cells, bool stopRequested)
{
    LabelProcessing->setText("Finalizing import...");
    ProgressBarLoad->setValue(std::min(cells, ProgressBarLoad->maximum()));
    // Sets the caption that ButtonProcessingStopClick later reads as the sign of an abort.
    if (stopRequested) ButtonProcessingStop->setText("Aborted");
    // From here on the import can no longer be stopped from the page; ShowLoadFinished enables the
    // button again.
    ButtonProcessingStop->setEnabled(false);
}

void TCIMainWin::ShowUpdatingState() { LabelProcessing->setText("Updating chart database state..."); }

void TCIMainWin::ReleaseLoaderLock()
{
    // A release is requested only while connected and holding the lock, so the call can also be
    // made when no lock was taken.
    if (links_.sync && links_.sync->IsConnected() && links_.sync->IsLoaderLocked()) links_.sync->RequestLoaderLock(false);
}

// Ends a load on the page. The folder for the second load must be settled before the caption is
// chosen, because the caption depends on it.
void TCIMainWin::ShowLoadFinished(bool stopRequested)
{
    TimerProgress->stop();
    LedSpiralProcessing->hide();  // nothing turns it any more
    if (stopRequested) AlternativeFolder.clear();  // no second load after an abort
    LabelProcessing->setText("Finished");
    LabelETA->setText("Loading finished at " + QTime::currentTime().toString("hh:mm"));
    ProgressBarLoad->setValue(ProgressBarLoad->maximum());
    // An abort outranks the other captions, even when the window is due to close.
    if (stopRequested) ButtonProcessingStop->setText("Aborted");
    else if (AIOLoadPending && !AlternativeFolder.empty()) ButtonProcessingStop->setText("Load AIO");
    else ButtonProcessingStop->setText(CloseWhenDone ? "Close" : "Return");
    ButtonProcessingStop->setEnabled(true);
    // Messages still waiting are written out before the database comes back.
    DrainLogMessages();
    ReattachChartDatabase();
}

void TCIMainWin::ShowFinalizeFinished()
{
    TimerProgress->stop();
    LedSpiralProcessing->hide();
    LabelProcessing->setText("Finished");
    ProgressBarLoad->setValue(ProgressBarLoad->maximum());
    LabelETA->setText("Finalizing finished at " + QTime::currentTime().toString("hh:mm"));
    // No second load follows a finalize, so the caption is plainly "Return".
    ButtonProcessingStop->setText("Return");
    ButtonProcessingStop->setEnabled(true);
    DrainLogMessages();
    ReattachChartDatabase();
}

// The progress bar and the time label are left as they were; only the caption text tells that the
// cell is gone.
void TCIMainWin::ShowDeleteFinished()
{
    TimerProgress->stop();
    LedSpiralProcessing->hide();
    LabelProcessing->setText("Cell deleted");
    ButtonProcessingStop->setText("Return");
    ButtonProcessingStop->setEnabled(true);
    DrainLogMessages();
    ReattachChartDatabase();
}

chartimport::ErrorReportAnswer TCIMainWin::ShowErrorReport(const std::string& report, const std::string& chart)
{
    // The program's error report over this window; without it (a window made alone) a box whose
    // Yes continues with the cell, No skips it and Cancel stops the load.
    if (TFormCCErrorReport* dialog = FormCCErrorReport()) {
        // The client area is passed in screen coordinates, because the dialog is a window of its
        // own.
        dialog->PlaceOver(QRect(mapToGlobal(QPoint(0, 0)), size()));
        return dialog->AskAboutReport(report);
    }
    const int answer = vcl::ShowMessageBox("Errors were reported for the chart " + chart + ":\n\n" + report +
                                               "\n\nYes: Continue    No: Skip this chart    Cancel: Stop loading",
                                           kCaption, vcl::MB_YESNOCANCEL | vcl::MB_ICONWARNING | vcl::MB_SYSTEMMODAL);
    if (answer == vcl::IDYES) return chartimport::kReportContinue;
    if (answer == vcl::IDNO) return chartimport::kReportSkip;
    // Cancel, and any answer other than Yes or No, stops the whole load.
    return chartimport::kReportStop;
}

bool TCIMainWin::AskYesNo(const std::string& question) { return Ask(question); }

void TCIMainWin::ShowLoadError(const std::string& text)
{
    vcl::ShowMessageBox(text, kCaption, vcl::MB_OK | vcl::MB_ICONERROR | vcl::MB_SYSTEMMODAL);
}

void TCIMainWin::ShowImportError(const std::string& text)
{
    vcl::ShowMessageBox(text, kCaption, vcl::MB_OK | vcl::MB_SYSTEMMODAL);
}

// Flag, name and folder belong together and are cleared as one; the flag is what
// ButtonMessageOkClick checks before it asks about finalizing.
void TCIMainWin::ClearUnfinalizedDatabase()
{
    HasUnfinalizedDatabase = false;
    UnfinalizedDatabaseName_.clear();
    UnfinalizedDatabaseFolder.clear();
}

}  // namespace korvan::chartloading
