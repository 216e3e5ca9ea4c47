// The chart engine database page: what the medium's database is to the installed ones, and its
// Start, which installs the database or updates the installed one on the database job
// (CM93LoadThread) while the processing page follows it, or, in service mode, removes it. In
// Navtor mode the page shows a SENC database folder, and Start installs, updates, removes or
// validates that database through the chart toolkit.

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

#include "chartimport/importer/ProgressData.h"
#include "chartimport/loading/ChartJobRunner.h"
#include "chartimport/loading/JobFlags.h"
#include "chartloading/cm93/DatabaseJobTexts.h"
#include "chartloading/pages/SourcePages.h"
#include "chartloading/setup/SetupManager.h"
#include "chartloading/window/TCIMainWin.h"
#include "core/settings/IniGlobals.h"
#include "outside/chartengine/cdadmin/CDAdmin.h"
#include "platform/iocomp/LedSpiral.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Trace.h"

namespace korvan::chartloading {

namespace {

// Choice and label are switched together, so a greyed-out choice does not keep a live label beside
// it.
void Offer(QRadioButton& choice, QLabel& label, bool offered)
{
    choice.setEnabled(offered);
    label.setEnabled(offered);
}

// Checks `choice` alone (none when null).
void Choose(TabChartCM93v3& page, QRadioButton* choice)
{
    for (QRadioButton* button : {page.radInstall, page.radUpdate, page.radRemove, page.radValidate}) {
        // Qt does not let the checked button of an auto-exclusive group be unchecked, so the
        // exclusion is lifted while each button is set. Without this, a null `choice` would leave
        // the previous selection standing.
        button->setAutoExclusive(false);
        button->setChecked(button == choice);
        button->setAutoExclusive(true);
    }
}

// A hidden button does not count even if it is still checked. `isHidden` asks whether the button
// itself was hidden, so a choice still counts while the page around it is not on screen.
bool Chosen(const QRadioButton& choice) { return !choice.isHidden() && choice.isChecked(); }

}  // namespace

// Builds the page from the medium's state in three steps: everything is hidden, disabled and
// unchecked, the state then enables what fits, and the controls are shown last. What is enabled
// and checked here is what btnDBExecuteClick acts on, so a new state needs both its `Offer` and
// its `Choose`.
void TCIMainWin::ShowChartDatabasePage()
{
    try {
        TabChartCM93v3& page = *ChartCM93v3;
        // Without a set-up there is no medium state to read, so only the texts are set and the
        // choices stay as they were.
        if (!setup_) {
            page.FoundHeader->setText("No Chart Database Found");
            page.FoundText->setText("The chart engine database set-up is not available.");
            return;
        }
        // Clears what the last medium left, so that a choice offered for it cannot carry over to
        // this one.
        for (QWidget* control : std::initializer_list<QWidget*>{page.FoundHeader, page.FoundText, page.lblAlternativer, page.btnDBExecute,
                                                                page.radInstall, page.radUpdate, page.radRemove, page.radValidate,
                                                                page.lblInstall, page.lblUpdate, page.lblRemove, page.lblValidate})
            control->hide();
        page.lblUpdate->setText("Update existing Database with new CD.");
        page.radValidate->setText("Validate");
        Offer(*page.radInstall, *page.lblInstall, false);
        Offer(*page.radUpdate, *page.lblUpdate, false);
        Offer(*page.radRemove, *page.lblRemove, false);
        Offer(*page.radValidate, *page.lblValidate, false);
        // With nothing checked, a state that offers no choice leaves Start without effect:
        // btnDBExecuteClick finds no chosen button and returns.
        Choose(page, nullptr);
        const bool service = InServiceMode();
        const int32_t state = setup_->MediumState();
        switch (state) {
        case kMediumNotInstalled:
            Offer(*page.radInstall, *page.lblInstall, true);
            Choose(page, page.radInstall);
            page.FoundText->setText("This Database has not been installed yet.");
            break;
        case kMediumSameEdition:
        case kMediumOlder:
            // For an equal or older edition, removal is the one thing offered, and only in service
            // mode. Outside it the page just reports the state and no choice is checked.
            if (service) {
                Offer(*page.radRemove, *page.lblRemove, true);
                Choose(page, page.radRemove);
            }
            page.FoundText->setText(state == kMediumSameEdition ? "This Database has already been installed."
                                                          : "This Database is an older edition of an installed DB.");
            break;
        case kMediumNewer:
            Offer(*page.radUpdate, *page.lblUpdate, true);
            if (service) Offer(*page.radRemove, *page.lblRemove, true);
            // Update stays the preselected choice in service mode too, so removing the installed
            // database takes a deliberate click.
            Choose(page, page.radUpdate);
            page.FoundText->setText("This Database is a newer edition of an installed DB.");
            break;
        // Any other state counts as no database. The early return leaves the choices and Start
        // hidden and shows the two texts alone.
        default:
            page.FoundHeader->setText("No Chart Database Found");
            page.FoundText->setText("The specified drive does not contain any Databases.");
            page.FoundHeader->show();
            page.FoundText->show();
            return;
        }
        // The Validate pair is left out and so stays hidden, which also makes `Chosen` false for
        // it.
        for (QWidget* control : std::initializer_list<QWidget*>{page.lblAlternativer, page.btnDBExecute, page.radInstall, page.radUpdate,
                                                                page.radRemove, page.lblInstall, page.lblUpdate, page.lblRemove})
            control->show();
        // The edition follows the name without a space: name "World" and edition 12 give "Found:
        // World(12)".
        page.FoundHeader->setText(QString::fromStdString("Found: " + setup_->MediumDatabaseName() + "(" +
                                                         std::to_string(setup_->MediumEdition()) + ")"));
        page.FoundHeader->show();
        page.FoundText->show();
        page.btnDBExecute->setEnabled(!SyncLocked);
        PageControlChartRight->setCurrentWidget(&page);
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::ShowChartDatabasePage", error.what());
    }
}

bool TCIMainWin::InServiceMode() const { return links_.mainWindow && links_.mainWindow->InServiceMode(); }

// Start works in two separate ways. In Navtor mode the chart toolkit's jobs do the work and the
// method returns early; otherwise a removal runs here directly, while install and update go to a
// new CM93LoadThread.
void TCIMainWin::btnDBExecuteClick()
{
    try {
        // When the gate answers false it has asked for the loader lock, and nothing is started by
        // this call.
        if (!PassesLoaderLockGateFor(SourceFolder)) return;
        if (NavtorMode && NavtorFacade() != nullptr) {
            // The page shows a SENC database folder.
            if (Chosen(*ChartCM93v3->radInstall) || Chosen(*ChartCM93v3->radUpdate)) StartNavtorJob();
            else if (Chosen(*ChartCM93v3->radRemove)) {
                if (!AskToErase()) return;
                RemoveSencDatabaseAtSource();
            } else if (Chosen(*ChartCM93v3->radValidate))
                StartNavtorValidation();
            DirListCDChange();
            return;
        }
        SetupManager* setup = TheSetupManager;
        // One database job at a time: the set-up's operations must not overlap.
        if (!setup_ || !setup || chartimport::ChartLoadingBusy || (databaseJob_ && databaseJob_->Running())) return;
        core::MainIniGlobals& options = core::IniGlobals;
        const std::string name = setup_->MediumDatabaseName();
        DatabaseJobMode mode = DatabaseJobMode::Install;
        // The chosen button decides the mode. Removal never reaches the job: it ends in its own
        // branch, as does the case of no choice.
        if (Chosen(*ChartCM93v3->radInstall)) {
            mode = DatabaseJobMode::Install;
        } else if (Chosen(*ChartCM93v3->radUpdate)) {
            // The question is put only when an operator is there to answer and the main window has
            // this database. An automatic load goes straight on.
            if (!AutoLoadInProgress && links_.mainWindow && links_.mainWindow->HasChartDatabase(name) &&
                vcl::ShowMessageBox("WARNING: The chart database " + name +
                                        " will be unavailable while updating.\nAre you sure you want to update now?",
                                    "KORVAN Chart Loading", vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_SYSTEMMODAL) != vcl::IDYES)
                return;
            mode = DatabaseJobMode::Update;
        } else if (Chosen(*ChartCM93v3->radRemove)) {
            if (!AskToErase()) return;
            RemoveChartEngineDatabase(name);
            DirListCDChange();
            return;
        } else {
            return;
        }
        // The folder is remembered only once the operator has agreed, so a declined update leaves
        // the last path unchanged.
        if (!options.block_load_path_updates) options.latest_chart_load_path = SourceFolder;
        // The main window must let go of the database before the job changes it.
        // ShowDatabaseJobEnd attaches it again.
        ReleaseChartDatabase(name);
        // Destroys the old job before the new one is built; the assignment below would otherwise
        // construct the new job while the old one still existed.
        databaseJob_.reset();  // the last job has ended
        DatabaseJobContext context;
        context.setup = setup;
        context.progress = engines_.progress;
        // Without a job runner the context carries a null main thread.
        context.mainThread = engines_.jobs ? engines_.jobs->Context().mainThread : nullptr;
        context.window = this;
        databaseJob_ = std::make_unique<CM93LoadThread>(context, LogFileName, options.chart_copy_path, mode);
        databaseJob_->Start();
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::btnDBExecuteClick", error.what());
    }
}

// Resets the processing page for a database job. Unlike ShowJobStarted it keeps the ABORT button
// disabled, and ShowDatabaseJobEnd enables it again.
void TCIMainWin::ShowDatabaseJobStart()
{
    processingLines_.Clear();
    MemoProcessing->clear();
    LabelProcessing->setText("Initiating...");
    ProgressBarLoad->setValue(0);
    LabelETA->clear();
    ButtonProcessingStop->setText("ABORT");
    ButtonProcessingStop->setEnabled(false);  // the engine's steps cannot be stopped
    ShowPage(TabProcessing);
    // Paints the page at once, so that it does not wait for the next pass of the event loop.
    Repaint(TabProcessing);
    LedSpiralProcessing->show();
    TimerProgress->start();
    // Starts the shared progress at 0 of 100, with the set-up's own progress text.
    if (engines_.progress && TheSetupManager) engines_.progress->Update(0, 100, TheSetupManager->m_sProgressText, "Jeppesen database");
}

void TCIMainWin::ShowDatabaseJobEnd()
{
    TimerProgress->stop();
    ButtonProcessingStop->setEnabled(true);
    LedSpiralProcessing->hide();
    // The caption tells the operator what the next click does in ButtonProcessingStopClick. A
    // waiting overlay load comes first, then closing the window, then the return to the main page.
    if (AIOLoadPending && !AlternativeFolder.empty()) ButtonProcessingStop->setText("Load AIO");
    else ButtonProcessingStop->setText(CloseWhenDone ? "Close" : "Return");
    LabelProcessing->setText("Finished");
    ProgressBarLoad->setValue(ProgressBarLoad->maximum());
    LabelETA->setText("Finished at " + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    DrainLogMessages();
    ReattachChartDatabase();
    // The lock is given back last, after the database has been attached again.
    ReleaseLoaderLock();
}

// The answer is kept in an optional, so "not asked yet" differs from a stored No. After a No,
// later calls return false without a box.
bool TCIMainWin::AskToLoadUnchecked(bool install)
{
    // A check that cannot be performed is the installation's fault, not the medium's: the
    // operator hears why once, and the answer holds for the media loaded after it.
    if (UncheckedLoadAnswer) return *UncheckedLoadAnswer;
    const std::string why = SignatureKeySentence(ce::SignatureKeyPath());
    win::LogError("TCIMainWin::AskToLoadUnchecked", why);
    uint32_t flags = vcl::MB_YESNO | vcl::MB_ICONQUESTION;
    // During an install the box is also kept above other windows.
    if (install) flags |= vcl::MB_TOPMOST;
    // Anything but Yes is stored as a refusal.
    UncheckedLoadAnswer = vcl::ShowMessageBox(why + "\nDo you want to load the chart database anyway?\n" + kUncheckedAnswerHolds,
                                              "Continue?", flags) == vcl::IDYES;
    return *UncheckedLoadAnswer;
}

}  // namespace korvan::chartloading
