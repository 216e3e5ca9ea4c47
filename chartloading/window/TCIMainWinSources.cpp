// The chart loading window's source detection: the folder chosen in the folder tree is tested
// for each kind of chart source in a fixed order, and the first that holds fills its page.

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include <filesystem>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/senc/NavtorS63Manager.h"
#include "chartloading/pages/PageFillers.h"
#include "chartloading/pages/SourcePages.h"
#include "chartloading/window/TCIMainWin.h"
#include "core/settings/IniGlobals.h"
#include "platform/vcl/DirectoryTree.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Trace.h"

namespace korvan::chartloading {

namespace {

// Finds out what kind of chart source SourceFolder holds and brings up the page for it.
// DirListCDChange takes the new folder, DetectChartSource runs the tests and then the button
// adjustments, and the Show methods that read data put it into the manager's currentSet or
// mediaListing, fill a page and make it current last. ShowNoSource carries both the progress texts
// and the failures. A ChartWorld archive needs two passes: the check button unpacks it to a
// temporary folder, and detection runs again with ChartWorldPrepared set.
constexpr const char* kNoValidData = "No valid chart data found in selected location";
// Said with it when the folder holds an exchange set whose catalogue is missing.
constexpr const char* kNoCatalogue = "The exchange set's catalogue CATALOG.031 is missing: its cells cannot be read.";
constexpr int kDatabaseSearchEntries = 5;  // sub-folders of the chosen folder tried for a chart database

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Each call adds new connections, so calling it twice would make one click unpack the archives
// twice.
void TCIMainWin::BindSourceEvents()
{
    connect(ChartNoSource->ButtonChartWorldCheck, &QPushButton::clicked, this, [this] { ButtonChartWorldCheckClick(); });
    BindOptionEvents();
}

// The second pass for an archive that ShowChartWorldArchive has announced. Nothing is marked as
// prepared when unpacking fails, so choosing the folder again offers the check again.
void TCIMainWin::ButtonChartWorldCheckClick()
{
    chartimport::S63Manager* manager = engines_.manager;
    if (!manager) return;
    ShowNoSource("Exchange set is being prepared and verified, please wait...");
    std::string unpacked;
    if (const int32_t result = manager->UnpackChartWorldArchives(SourceFolder, unpacked); result < 0)
        return ShowNoSource(chartimport::GetS63ResultText(result));
    // The flag and the folder have to be set before detection: FindSourcePage would otherwise take
    // the chosen folder for an archive again and ask for another check.
    ChartWorldPrepared = true;
    ChartWorldTempFolder = unpacked;
    DetectChartSource();
}

void TCIMainWin::DirListCDChange()
{
    try {
        ChartNoSource->ButtonChartWorldCheck->hide();
        // During an automatic load the folder shown in the tree does not replace SourceFolder, and
        // a prepared ChartWorld folder is kept.
        if (!AutoLoadInProgress) {
            if (ChartWorldPrepared && engines_.manager) {
                // The unpacked data belongs to the folder being left. The flag goes first, so even
                // when clearing fails the new folder is tested on its own and the clearing is not
                // repeated; the operator is told and the selection goes on.
                ChartWorldPrepared = false;
                if (const int32_t result = engines_.manager->ClearChartWorldTemp(ChartWorldTempFolder); result < 0)
                    vcl::ShowMessageBox("Error clearing ChartWorld temp folder:\n" + chartimport::GetS63ResultText(result),
                                        "Chart loader error", vcl::MB_OK);
            }
            SourceFolder = DirListCD->Directory();
        }
        DetectChartSource();
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::DirListCDChange", error.what());
    }
}

// Used for failures and for "Reading..." alike: a caller shows its progress text first, and that
// text is what remains visible until a page is filled or an error replaces it.
void TCIMainWin::ShowNoSource(const std::string& text)
{
    ChartNoSource->LabelNoSource->setText(Text(text));
    ChartNoSource->ButtonChartWorldCheck->hide();
    PageControlChartRight->setCurrentWidget(ChartNoSource);
    // Repainted here because callers often go straight on to a long read, before the event loop
    // gets its turn.
    Repaint(TabLoadCharts);
}

// The order matters: the second step looks at the page that the first has made current.
void TCIMainWin::DetectChartSource()
{
    FindSourcePage();
    ShowRemoveInstalledButtons();
}

// The first test that holds decides, so the order is part of the result. A folder can pass several
// of them: a vendor's set may also look like a plain S-63 set, and for that reason the special
// kinds come before the general ones.
void TCIMainWin::FindSourcePage()
{
    chartimport::S63Manager* manager = engines_.manager;
    if (!manager) return;
    try {
        // A listing from the folder chosen before must not be taken for this one's.
        if (manager->mediaListing.readOk) manager->mediaListing.Clear();
        const std::string& folder = SourceFolder;
        if (folder.empty()) {
            ShowNoSource("Select Chart CD or Update Location");
            return;
        }
        // Null outside Navtor mode even where a facade exists. That switches off the two SENC
        // tests and, further down, opens the search for a chart database.
        sorna::NavtorS63Manager* facade = NavtorMode ? NavtorFacade() : nullptr;
        if (facade != nullptr && facade->IsNavtorMedia(folder)) return ShowNavtorSENCStick();
        if (facade != nullptr && facade->IsSENCDatabase(folder)) return ShowSENCDatabase();
        using M = chartimport::S63Manager;
        if (M::IsAIOExchangeSet(folder)) return ShowAIOExchangeSet();
        if (M::IsNavtorNavStick(folder)) return ShowNavtorNavStick();
        if (M::IsNautiskExchangeSet(folder)) return ShowNautiskExchangeSet();
        if (M::IsChartCoExchangeSet(folder)) return ShowChartCoExchangeSet();
        if (M::IsVDriveExchangeSet(folder)) return ShowGNSExchangeSet();
        // These two lines exclude each other: before preparation the chosen folder is tested for
        // an archive, afterwards the temporary folder is tested for the unpacked set.
        if (!ChartWorldPrepared && M::IsChartWorldArchive(folder)) return ShowChartWorldArchive();
        if (ChartWorldPrepared && M::IsChartWorldExchangeSet(ChartWorldTempFolder)) return ShowChartWorldExchangeSet();
        if (M::HasMediaListing(folder)) return ShowMediaListing();
        if (M::IsS63ExchangeSet(folder)) return ShowS63ExchangeSet(true);
        // Loose cell files are tried only after the exchange set tests, since a set contains cells
        // too.
        if (M::HasCellFiles(folder, false)) return ShowS57Source();
        if (facade == nullptr && setup_) {
            setup_->ReadMediumDatabase(folder + "/");
            std::error_code error;
            int tried = 0;
            // The chosen folder itself has been tried above; its entries follow until one gives a
            // state of zero or more. Files count towards the limit as well, so with eight entries
            // at most the first five in directory order are tried. A folder that cannot be listed
            // ends the loop through the error code, without an exception.
            for (auto entry = std::filesystem::directory_iterator(folder, error);
                 !error && entry != std::filesystem::directory_iterator() && setup_->MediumState() < 0 && tried < kDatabaseSearchEntries;
                 entry.increment(error), ++tried)
                setup_->ReadMediumDatabase(entry->path().string() + "/");
            ShowChartDatabasePage();
            // Only a positive state keeps the database page; otherwise the message below takes its
            // place.
            if (setup_->MediumState() > 0) return;
        }
        ShowNoSource(M::IsSetWithoutCatalogue(folder) ? std::string(kNoValidData) + "\n" + kNoCatalogue : std::string(kNoValidData));
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::FindSourcePage", error.what());
    }
}

// Pass false when currentSet already holds this source, as ShowVendorExchangeSet does after its
// own read; the set is then shown without reading the medium a second time.
void TCIMainWin::ShowS63ExchangeSet(bool read)
{
    chartimport::S63Manager& manager = *engines_.manager;
    ShowNoSource("Valid S-63 data source found. Reading...");
    if (read) {
        if (const int32_t result = manager.currentSet.Read(SourceFolder, false, false, false); result < 0)
            return ShowNoSource(chartimport::GetS63ResultText(result));
    }
    if (HasNoValidData(manager.currentSet)) return ShowNoSource(kNoValidData);
    // The filler returns the path of the readme, which is kept for the page's readme button.
    ReadmeFile = FillS63Page(*ChartS63, manager.currentSet, manager, SyncLocked, false,
                             core::IniGlobals.disable_chart_update_monitor);
    PageControlChartRight->setCurrentWidget(ChartS63);
}

void TCIMainWin::ShowS57Source()
{
    chartimport::S63Manager& manager = *engines_.manager;
    ShowNoSource("Potential S-57 source found. Reading...");
    if (const int32_t result = manager.currentSet.Read(SourceFolder, true, false, false); result < 0)
        return ShowNoSource(chartimport::GetS63ResultText(result));
    ReadmeFile = FillS57Page(*ChartS57, manager, SyncLocked);
    // Setting a check box from code sends no click, so both handlers are run by hand after the
    // fill to bring the rest of the page in line.
    CheckBoxS57LoadAllClick();
    CheckBoxS57SelDBClick();
    PageControlChartRight->setCurrentWidget(ChartS57);
}

void TCIMainWin::ShowMediaListing()
{
    chartimport::S63Manager& manager = *engines_.manager;
    ShowNoSource("Valid S-63 media found. Reading...");
    const int32_t result = manager.mediaListing.Read(SourceFolder, false, false);
    // A result that is not negative is not enough: the listing must also report itself as read
    // before its entries are used.
    if (result < 0 || !manager.mediaListing.readOk) return ShowNoSource(chartimport::GetS63ResultText(result));
    FillMediaPage(*ChartS63Media, manager, SyncLocked);
    PageControlChartRight->setCurrentWidget(ChartS63Media);
}

void TCIMainWin::ShowAIOExchangeSet()
{
    chartimport::S63Manager& manager = *engines_.manager;
    ShowNoSource("Valid AIO data source found. Reading...");
    const int32_t result = manager.currentSet.Read(SourceFolder, false, true, false);
    // A failed read, a set without AIO data and a set without valid data all give the same text,
    // as the operator asked for an overlay and there is none to load.
    if (result < 0 || !manager.currentSet.hasAio || HasNoValidData(manager.currentSet))
        return ShowNoSource("No valid AIO data found in selected location");
    // The overlay is drawn and installed through the chart toolkit only.
    if (!engines_.toolkitAvailable)
        return ShowNoSource("The system must be updated to enable AIO loading. (KORVAN AIO Update is required)");
    ReadmeFile = FillS63Page(*ChartS63, manager.currentSet, manager, SyncLocked, false, false);
    // The issue is named only when the serial information was read; otherwise the overlay is
    // labelled as unencrypted.
    ChartS63->LabelS63Name->setText(manager.currentSet.serialRead
                                        ? Text("UKHO Admiralty Information Overlay (AIO), Issue: " + manager.currentSet.exchangeSetName)
                                        : QString("UKHO Admiralty Information Overlay (AIO), Unencrypted"));
    // The page is shared with ordinary S-63 sets, so these come after the fill, whose settings for
    // the three boxes then no longer count.
    ChartS63->cbUpdateMonitorDisable->hide();
    ChartS63->CheckBoxFullVerify->hide();
    ChartS63->CheckBoxIgnoreErrors->hide();
    PageControlChartRight->setCurrentWidget(ChartS63);
}

// This and the three vendor methods after it differ only in their texts; the vendor itself is
// established in ShowVendorExchangeSet.
void TCIMainWin::ShowNavtorNavStick()
{
    ShowVendorExchangeSet("Valid Navtor ENC NavStick found. Reading...", SourceFolder, "Navtor ENC NavStick found");
}

void TCIMainWin::ShowNautiskExchangeSet()
{
    ShowVendorExchangeSet("Valid exchange set from Nautisk Forlag found. Reading...", SourceFolder, "Nautisk Exchange Set found");
}

void TCIMainWin::ShowChartCoExchangeSet()
{
    ShowVendorExchangeSet("Valid exchange set from ChartCo found. Reading...", SourceFolder, "ChartCo Exchange Set found");
}

void TCIMainWin::ShowGNSExchangeSet()
{
    ShowVendorExchangeSet("Valid exchange set from GNS found. Reading...", SourceFolder, "GNS Exchange Set found");
}

void TCIMainWin::ShowChartWorldArchive()
{
    ShowNoSource("Potential exchange set from ChartWorld found. Click 'CHECK' to verify and prepare for loading.");
    // Has to follow ShowNoSource, which hides this button each time.
    ChartNoSource->ButtonChartWorldCheck->show();
}

void TCIMainWin::ShowChartWorldExchangeSet()
{
    std::error_code error;
    // Tested from left to right, so the folder is asked for its contents only once it is known to
    // exist.
    if (!ChartWorldPrepared || ChartWorldTempFolder.empty() || !std::filesystem::is_directory(ChartWorldTempFolder, error) ||
        std::filesystem::is_empty(ChartWorldTempFolder, error))
        return ShowNoSource("ChartWorld data preparation failed.");
    // The set is read from the temporary folder, while SourceFolder still names the archive.
    ShowVendorExchangeSet("Valid exchange set from ChartWorld found. Reading...", ChartWorldTempFolder, "ChartWorld Exchange Set found");
}

void TCIMainWin::ShowVendorExchangeSet(const char* readingText, const std::string& folder, const char* title)
{
    chartimport::S63Manager& manager = *engines_.manager;
    ShowNoSource(readingText);
    if (const int32_t result = manager.currentSet.Read(folder, false, false, false); result < 0)
        return ShowNoSource(chartimport::GetS63ResultText(result));
    const chartimport::S63_CD& set = manager.currentSet;
    if (HasNoValidData(set)) return ShowNoSource(kNoValidData);
    // The folder tests only suggested a vendor; these flags of the set that was read confirm it.
    // Without one of them the set is shown as a plain S-63 source, with false because it has been
    // read already.
    const bool vendor = set.isNavtorMedium || set.isNautiskMedium || set.isChartCoMedium || set.isVDriveMedium || set.isChartWorldMedium;
    if (!vendor) return ShowS63ExchangeSet(false);
    ChartNavSync->LabelNavtorTitle->setText(title);
    ChartNavSync->LabelNavtorPubDate->setText(Text("Updated " + ShortDateText(set.issueDate)));
    ChartNavSync->PanelNavtorOpArea->hide();
    std::error_code error;
    // A readme path that is missing or not a regular file leaves ReadmeFile empty, which disables
    // the button.
    ReadmeFile = std::filesystem::is_regular_file(set.readmePath, error) ? set.readmePath : std::string();
    ChartNavSync->ButtonNavtorReadme->setEnabled(!ReadmeFile.empty());
    ChartNavSync->cbUpdateMonitorDisable2->setChecked(core::IniGlobals.disable_chart_update_monitor);
    ChartNavSync->CheckBoxNavstickLoadAIO->hide();
    ChartNavSync->CheckBoxNavstickLoadAIO->setChecked(false);
    ChartNavSync->ButtonNavtorLoadCharts->setEnabled(!SyncLocked);
    PageControlChartRight->setCurrentWidget(ChartNavSync);
}

}  // namespace korvan::chartloading
