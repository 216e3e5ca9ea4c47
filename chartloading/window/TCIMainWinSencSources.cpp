// The source pages of Navtor mode: a NavStick carrying a ready SENC database on the vendor
// page, a SENC database folder on the database page with its four choices, and the "Remove
// Installed" buttons of the other source pages, shown where an installed SENC database (or the
// installed AIO data) belongs to the source.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <cmath>
#include <filesystem>

#include "chartimport/S63Manager.h"
#include "chartimport/senc/NavtorS63Manager.h"
#include "chartloading/pages/PageFillers.h"
#include "chartloading/pages/SourcePages.h"
#include "chartloading/window/TCIMainWin.h"
#include "core/helpers/Formatting.h"
#include "platform/win/Trace.h"

namespace korvan::chartloading {

namespace {

// Fills the source pages from what the toolkit's facade reports about SourceFolder. One method
// serves a SENC stick, one a SENC database folder: each reads the medium's and the installed
// compilation date and picks texts, captions and choices by comparing them, a zero date counting
// as unknown. Both clear the manager's currentSet first, so that no exchange set read earlier
// passes for the present source. A third method runs after a page has been made current and sets
// up the remove buttons of whichever page that is.
constexpr const char* kNoValidData = "No valid chart data found in selected location";
constexpr const char* kValidateInstalled = "Validate the installed database";
constexpr const char* kLoadCharts = "LOAD CHARTS";

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A compilation date; with its time when the other date of the page falls on the same day.
std::string CompiledText(sorna::DateTime date, sorna::DateTime other)
{
    // The whole part of a date is its day: 45000.25 and 45000.75 fall on one day, so each is shown
    // with its time, while 45000.25 and 45001.25 differ by date already and stay short. An unknown
    // or equal other date gives the short form too, as there is nothing to tell apart.
    const bool sameDay = other != 0 && date != other && std::floor(date) == std::floor(other);
    return sameDay ? ShortDateTimeText(date) : ShortDateText(date);
}

// The error_code overload turns a path that cannot be examined into false instead of an exception.
bool FileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The folder of the set's CATALOG.031, without a trailing separator.
std::string RootFolder(const chartimport::S63_CD& set)
{
    // The set's own path stands in when no catalogue root was recorded. "/data/enc//" becomes
    // "/data/enc", while a lone "/" is kept whole by the size test.
    std::string folder = set.catalogRoot.empty() ? set.path : set.catalogRoot;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// Takes two steps: the folder gives the database name, and the name is then looked up among the
// installed ones. A folder without a name ends the test before the second step.
bool InstalledDatabaseOf(sorna::NavtorS63Manager& facade, const std::string& folder)
{
    std::string name;
    return facade.FindDatabaseName(folder, name) && facade.DatabaseExists(name);
}

}  // namespace

// Called by FindSourcePage once the folder has tested as a SENC medium. It shares its page with
// ShowVendorExchangeSet, so controls which an exchange set may have left in another state are set
// again here.
void TCIMainWin::ShowNavtorSENCStick()
{
    sorna::NavtorS63Manager* facade = NavtorFacade();
    chartimport::S63Manager* manager = engines_.manager;
    if (!NavtorMode || facade == nullptr || manager == nullptr) return;
    // What is shown is the toolkit's, not an exchange set analysed before.
    manager->currentSet.Clear();
    TabChartNavSync& page = *ChartNavSync;
    page.LabelNavtorTitle->setText("Navtor SENC NavStick found");
    std::string name, folder, picture, readme;
    bool senc = false, installed = false;
    sorna::DateTime medium = 0, installedDate = 0;
    // The title has been changed by now, but the page is not current yet, so a failed read shows
    // only the message.
    if (!facade->GetMediaInfo(SourceFolder, name, folder, picture, readme, senc, installed, medium, installedDate))
        return ShowNoSource(kNoValidData);
    const char* caption = kLoadCharts;
    // The unknown medium date is sorted out first, so the comparisons below work on a known one.
    // With a medium of 45010, an installed date of 0 or 45000 offers loading, while 45010 and
    // 45020 both offer validation of what is installed.
    if (medium == 0) {
        page.LabelNavtorPubDate->setText(Text("(Database: " + name + ")"));
    } else if (installedDate == 0 || installedDate < medium) {
        page.LabelNavtorPubDate->setText(Text("Updated " + CompiledText(medium, installedDate)));
    } else if (installedDate == medium) {
        page.LabelNavtorPubDate->setText(Text("Updated " + CompiledText(medium, 0) + " (already installed)"));
        caption = kValidateInstalled;
    } else {
        // Each date is formatted against the other, so that two editions compiled on the same day
        // both show their times and the sentence still makes sense.
        page.LabelNavtorPubDate->setText(Text("The installed version (compiled " + CompiledText(installedDate, medium) +
                                              ") is newer than the navstick version (compiled " + CompiledText(medium, installedDate) +
                                              ")."));
        caption = kValidateInstalled;
    }
    page.ButtonNavtorLoadCharts->setText(caption);
    // Loading is held off while the sync service has its lock. SetServiceLocked runs the detection
    // again when that changes, which brings this state up to date.
    page.ButtonNavtorLoadCharts->setEnabled(!SyncLocked);
    // An empty ReadmeFile means that the source has no readme, and the button follows it.
    ReadmeFile = FileExists(readme) ? readme : std::string();
    page.ButtonNavtorReadme->setEnabled(!ReadmeFile.empty());
    page.CheckBoxNavstickLoadAIO->hide();
    // Cleared as well as hidden, so that a tick from an earlier source does not linger unseen.
    page.CheckBoxNavstickLoadAIO->setChecked(false);
    page.ButtonNavResetDb->hide();
    // Set although the button is hidden, so that its state is right once it is revealed.
    page.ButtonNavResetDb->setEnabled(installed);
    PageControlChartRight->setCurrentWidget(&page);
}

// Offers only the choices that fit the relation between the folder's database and the installed
// one, and preselects one of them. The page becomes current last, when it is complete.
void TCIMainWin::ShowSENCDatabase()
{
    sorna::NavtorS63Manager* facade = NavtorFacade();
    chartimport::S63Manager* manager = engines_.manager;
    if (!NavtorMode || facade == nullptr || manager == nullptr) return;
    manager->currentSet.Clear();
    // Serves as a progress message while the database is read; a failed read replaces its text.
    ShowNoSource("Valid Navtor SENC database found. Reading...");
    std::string name, readme;
    bool installed = false;
    sorna::DateTime compiled = 0, installedDate = 0;
    if (!facade->GetDatabaseInfo(SourceFolder, name, readme, installed, compiled, installedDate)) return ShowNoSource(kNoValidData);
    TabChartCM93v3& page = *ChartCM93v3;
    // The page keeps its state between sources, so everything is shown and all four choices are
    // disabled before the branches below enable the fitting ones. The header, the text, the
    // caption and the execute button are left out of the disabling.
    for (QWidget* control : std::initializer_list<QWidget*>{page.FoundHeader, page.FoundText, page.lblAlternativer, page.btnDBExecute,
                                                            page.radInstall, page.radUpdate, page.radRemove, page.radValidate,
                                                            page.lblInstall, page.lblUpdate, page.lblRemove, page.lblValidate}) {
        control->show();
        if (control != page.FoundHeader && control != page.FoundText && control != page.lblAlternativer && control != page.btnDBExecute)
            control->setEnabled(false);
    }
    page.lblUpdate->setText("Update existing Database.");
    // Both validate texts are put back on each fill, because the last branch below rewrites them
    // for an installed database.
    page.radValidate->setText("Validate");
    page.lblValidate->setText("Check that the database is valid.");
    const auto offer = [](QRadioButton* choice, QLabel* label) {
        choice->setEnabled(true);
        label->setEnabled(true);
    };
    // Each of the three branches sets this to a choice it has also enabled; keep it so when adding
    // a branch.
    QRadioButton* chosen = nullptr;
    if (!installed) {
        offer(page.radInstall, page.lblInstall);
        offer(page.radValidate, page.lblValidate);
        chosen = page.radInstall;
        page.FoundText->setText("This Database has not been installed yet.");
    } else if (compiled == 0 || installedDate == 0 || compiled > installedDate) {
        // An unknown date on either side counts as a possible update. With 45000 installed, a
        // folder compiled 45010 lands here, while one compiled 45000 or 44990 goes to the last
        // branch.
        offer(page.radUpdate, page.lblUpdate);
        offer(page.radRemove, page.lblRemove);
        offer(page.radValidate, page.lblValidate);
        chosen = page.radUpdate;
        // "Newer" can be claimed only when both dates are known.
        page.FoundText->setText(compiled == 0 || installedDate == 0
                                    ? QString("A version of this database has been installed previously.")
                                    : Text("This is a newer edition of an installed database   (compiled " +
                                           CompiledText(installedDate, compiled) + ")."));
    } else {
        // The folder holds nothing newer than what is installed, so neither install nor update is
        // offered.
        offer(page.radRemove, page.lblRemove);
        offer(page.radValidate, page.lblValidate);
        page.radValidate->setText("Validate installed");
        page.lblValidate->setText("Check that the installed database is valid.");
        chosen = page.radValidate;
        page.FoundText->setText(compiled == installedDate ? QString("This Database has already been installed.")
                                                          : Text("This is an older edition of an installed database   (compiled " +
                                                                 CompiledText(installedDate, compiled) + ")."));
    }
    // Qt refuses to uncheck the checked button of an auto-exclusive group. Lifting the exclusivity
    // for the moment lets each button take its value, and exactly the chosen one ends up checked.
    for (QRadioButton* button : {page.radInstall, page.radUpdate, page.radRemove, page.radValidate}) {
        button->setAutoExclusive(false);
        button->setChecked(button == chosen);
        button->setAutoExclusive(true);
    }
    page.FoundHeader->setText(Text("Found: " + name + (compiled != 0 ? "   (Compiled " + CompiledText(compiled, installedDate) + ")" : "")));
    page.btnDBExecute->setEnabled(true);
    PageControlChartRight->setCurrentWidget(&page);
}

// Must run after FindSourcePage, as it reads the current page and the manager's currentSet to
// learn which source was found. An exception is traced and leaves the page with the changes made
// so far.
void TCIMainWin::ShowRemoveInstalledButtons()
{
    try {
        sorna::NavtorS63Manager* facade = NavtorFacade();
        chartimport::S63Manager* manager = engines_.manager;
        if (facade == nullptr || manager == nullptr) return;
        QWidget* shown = PageControlChartRight->currentWidget();
        const chartimport::S63_CD& set = manager->currentSet;
        // isHidden() tells of the button's own state, even when its page is not on screen. A page
        // whose return button has been made available is left alone.
        if (shown == ChartS63 && ChartS63->ButtonReturn->isHidden()) {
            // The AIO case comes before the mode test, so its button is offered outside Navtor
            // mode as well.
            if (set.hasAio) {
                ChartS63->ButtonResetDb->setVisible(facade->DatabaseExists("AIO"));
            } else if (NavtorMode) {
                ChartS63->CheckBoxFullVerify->hide();
                ChartS63->CheckBoxIgnoreErrors->hide();
                ChartS63->ButtonResetDb->setVisible(InstalledDatabaseOf(*facade, RootFolder(set)));
            }
        } else if (shown == ChartNavSync && NavtorMode && set.analysed) {
            // A vendor exchange set (a SENC NavStick's page has set its button itself).
            // Revealed by a right click on the title.
            ChartNavSync->ButtonNavResetDb->hide();
            bool installed = false;
            if (set.isNavtorMedium) {
                std::string name, folder, picture, readme;
                bool senc = false;
                sorna::DateTime medium = 0, installedDate = 0;
                // The call on the left writes the flag before the right side reads it, and a
                // failed call gives false whatever the flag holds.
                installed = facade->GetMediaInfo(SourceFolder, name, folder, picture, readme, senc, installed, medium, installedDate) &&
                            installed;
            } else if (set.isNautiskMedium || set.isChartCoMedium || set.isVDriveMedium) {
                installed = InstalledDatabaseOf(*facade, RootFolder(set));
            }
            ChartNavSync->ButtonNavResetDb->setEnabled(installed);
        } else if (shown == ChartS63Media && NavtorMode) {
            ChartS63Media->CheckBoxFullVerify3->hide();
            ChartS63Media->CheckBoxIgnoreErrors3->hide();
            // The first exchange set stands for the whole listing; the test for an empty list has
            // to come before front().
            const auto& entries = manager->mediaListing.entries;
            ChartS63Media->ButtonMediaResetDb->setVisible(!entries.empty() &&
                                                          InstalledDatabaseOf(*facade, RootFolder(entries.front().exchangeSet)));
        } else if (shown == ChartS57 && NavtorMode) {
            TabChartS57& page = *ChartS57;
            page.CheckListBoxS57Cells->hide();
            page.ButtonS57SelAll->hide();
            page.ButtonS57SelNone->hide();
            // In this mode the cells are loaded as a whole: the list is gone, and the box is
            // checked and locked.
            page.CheckBoxS57LoadAll->setChecked(true);
            page.CheckBoxS57LoadAll->setEnabled(false);
            page.CheckBoxFullVerify2->hide();
            page.CheckBoxIgnoreErrors2->hide();
            // Set here, after ShowS57Source has filled the page and run its click handlers, so
            // this name is the one that stays. The reset button below is decided by the same name.
            manager->targetDatabase = "S57";
            page.EditS57SelDB->setText(" S57-");
            page.ComboBoxS57SelDB->setFixedWidth(129);
            // Detection may run many times on one page, and without this the names would pile up.
            // A failed listing leaves the box without entries.
            page.ComboBoxS57SelDB->clear();
            std::vector<std::string> names;
            if (facade->ListDatabases(names))
                for (const std::string& name : names)
                    if (!name.empty()) page.ComboBoxS57SelDB->addItem(Text(name));
            page.ComboBoxS57SelDB->setEditText("");
            page.ButtonS57ResetDb->setVisible(facade->DatabaseExists(manager->targetDatabase));
        }
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::ShowRemoveInstalledButtons", error.what());
    }
}

}  // namespace korvan::chartloading
