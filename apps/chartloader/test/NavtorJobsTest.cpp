// The chart loader in Navtor mode with the chart toolkit configured, driven as an operator
// drives it: an exchange set built into a SENC database from its page, that database on a
// medium offered for validation, removal and a fresh install on the database page, a NavStick
// carrying it validated and its installed copy removed through the revealed "Remove Installed",
// newer, older and undated copies of the database offered their update or validation, and what
// the toolkit does not recognise refused with its box.

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/chartloader/LoaderStartup.h"
#include "apps/chartloader/LoadingMode.h"
#include "apps/chartloader/test/LoaderTestSupport.h"
#include "chartimport/S63Manager.h"
#include "chartimport/senc/NavtorGeodatabase.h"
#include "chartimport/senc/NavtorS63Manager.h"
#include "chartimport/senc/ProcessSENCThread.h"
#include "chartimport/senc/test/ForwardingBuilderManager.h"
#include "chartloading/engines/ChartLoadingEngineSet.h"
#include "chartloading/install/NavtorInstallManager.h"
#include "chartloading/pages/PageFillers.h"
#include "chartloading/pages/SourcePages.h"
#include "chartloading/window/TCIMainWin.h"
#include "outside/charttoolkit/RootCatalogFile.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "platform/vcl/DirectoryTree.h"
#include "platform/net/test/NetTestSupport.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "tests/TestSupport.h"
#include "tools/navstickgen/NavStick.h"
#include "tools/s57gen/TestCells.h"
#include "tools/s63gen/ExchangeSet.h"
#include "tools/s63gen/MediaListing.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::chartloader {
namespace {

namespace fs = std::filesystem;
using chartloading::TCIMainWin;
using test::SaveForReview;
using net::test::WaitUntil;

// Two minutes in milliseconds: how long FollowTheJob waits for a job to end before the test fails
// with the processing list as its message.
constexpr int kJobMs = 120000;
const std::string kRemoved = "Completed: The chart database has been successfully removed.";
// A day in milliseconds, 86 400 000, which still fits the int arithmetic it is computed in.
constexpr sdk::SDKTime kDayMs = 24 * 3600 * 1000;

// The compilation time recorded in a SENC database folder's catalogue; none when not recorded.
std::optional<sdk::SDKTime> CompiledAt(const fs::path& database)
{
    // No readable catalogue and a catalogue without a time both come back as nullopt, so a caller
    // cannot tell the two apart from this result.
    const auto catalog = sdk::gdb::ReadRootCatalog(database);
    return catalog ? catalog->compiled : std::nullopt;
}

void SetCompiledAt(const fs::path& database, std::optional<sdk::SDKTime> compiled)
{
    // The catalogue is read whole and only its time is changed, so everything else read from it is
    // written back as it was.
    auto catalog = sdk::gdb::ReadRootCatalog(database);
    ASSERT_TRUE(catalog) << database;
    catalog->compiled = compiled;
    fs::remove(database / sdk::gdb::kRootCatalogFile);  // written afresh: a time not recorded leaves no line
    ASSERT_TRUE(sdk::gdb::WriteRootCatalog(database, *catalog));
}

// A compilation time as the pages show it, two days from the other date of the page.
std::string DateText(sdk::SDKTime time) { return chartloading::ShortDateText(sorna::SDKTimeToDateTime(time)); }

// Each test gets a program folder, message boxes and engines of its own. The usual order is
// Start(), Open() on a source folder, a click on the page that appears, then FollowTheJob(), after
// which the memo, the boxes and the files on disk are checked. Files may be written into the home
// folder before Start(), as the constructor has already prepared it.
class NavtorChartJobs : public ::testing::Test {
protected:
    NavtorChartJobs()
    {
        test::PrepareSystemFolder(home.path());
        sdk::WriteToolkitConfiguration(home.path());
        home.write("Brisline.ini", "[Setup]\nuse_navtor_sdk=1\n");
    }
    ~NavtorChartJobs() override
    {
        // As the program ends: the window goes first, a running job stopped.
        engines.StopChartJobs();
        // The engines are declared before the window and outlive it, so they are disconnected from
        // it while it still exists.
        engines.ConnectChartLoadingWindow(nullptr);
        window.reset();
        // What the start found is this test's.
        viewinggroups::AioSdkVersion = 0;
        viewinggroups::AioSdkVersionText.clear();
        viewinggroups::CMapEngineVersion = viewinggroups::kEngineVersionUnknown;
        viewinggroups::CMapEngineVersionText = viewinggroups::kEngineVersionTextUnknown;
    }

    // `navtor`: the chart loader configured for Navtor mode; else C-Map mode with the toolkit there.
    void Start(bool navtor = true)
    {
        // Replaces the file the constructor wrote, and has to do so before the mode is selected in
        // the next step.
        if (!navtor) home.write("Brisline.ini", "[Setup]\nuse_navtor_sdk=0\n");
        ASSERT_EQ(SelectChartLoadingMode(), navtor ? ChartLoadingMode::Navtor : ChartLoadingMode::CMap);
        window = std::make_unique<TCIMainWin>(chartloading::ChartLoadingLinks{}, nullptr);
        // The mode is set on the window before LoaderStartup is given that window, and agrees with
        // the mode just selected.
        window->NavtorMode = navtor;
        ASSERT_FALSE(LoaderStartup(*window, engines, nullptr).stopped);
        // Needed in both modes: FollowTheJob uses this pointer without a check of its own.
        ASSERT_NE(window->SencInstalls(), nullptr) << "the toolkit is configured";
        window->show();
        window->PageControlMainSub->setCurrentWidget(window->TabLoadCharts);
    }

    // A set of the test cells signed by the authority, changed by `change`.
    fs::path WriteExchangeSet(const fs::path& folder, const std::function<void(s63gen::ExchangeSetPlan&)>& change = {})
    {
        // The plan is filled with the defaults first and handed to `change` last, so a test can
        // override any of them, the folder included, since the returned path is read from the
        // plan.
        s63gen::ExchangeSetPlan plan;
        plan.folder = folder;
        plan.cells = s57gen::writeTestCells(home / "plain-cells");
        // The plan holds pointers into the process-wide authority, which outlives it. It is the
        // same authority whose certificate the constructor installed in the home folder.
        plan.dataServer = &test::TestAuthority().dataServer;
        plan.keySigner = &test::TestAuthority().administrator;
        plan.ihoCertificate = test::TestAuthority().administratorCertificate;
        if (change) change(plan);
        s63gen::WriteExchangeSet(plan);
        return plan.folder;
    }

    // Chooses the folder in the window's own directory list, as an operator would; the tests then
    // check which page this brought up.
    void Open(const fs::path& folder) { ASSERT_TRUE(window->DirListCD->SetDirectory(folder.string())); }
    // The folder chosen again after its contents changed (choosing the chosen folder reads nothing).
    void Reopen(const fs::path& folder)
    {
        Open(home.path());
        Open(folder);
    }

    // The job started from the page runs to its end on the processing page; back to the pages.
    void FollowTheJob(const char* outcome)
    {
        // Checked before any waiting: the click that started the job must already have switched to
        // the processing page.
        EXPECT_EQ(window->PageControlMain->currentWidget(), window->TabProcessing);
        // A job that does not end in time leaves the helper here, with `memo` still holding the
        // list of the job before.
        ASSERT_TRUE(WaitUntil([&] { return !window->SencInstalls()->Running(); }, kJobMs))
            << window->MemoProcessing->toPlainText().toStdString();
        // The outcome is given by the caller, so jobs meant to fail are followed the same way, for
        // example with "Aborted due to errors".
        EXPECT_EQ(window->LabelETA->text().toStdString(), outcome) << window->MemoProcessing->toPlainText().toStdString();
        EXPECT_EQ(window->ButtonProcessingStop->text(), "Return");
        // Kept before the click on "Return", so that the checks a test makes later do not depend
        // on what the window does with its list once the page is left.
        memo = window->MemoProcessing->toPlainText().toStdString();
        window->ButtonProcessingStop->click();
        EXPECT_EQ(window->PageControlMain->currentWidget(), window->TabMain);
    }

    // The exchange set built from its S-63 page into the SENC database S63-PRIMAR.
    void BuildTheDatabase()
    {
        // The test goes on only if the set ends up under the name Installed() expects. The
        // database's name is not typed anywhere here: it comes from the set.
        Open(WriteExchangeSet(home / "set"));
        ASSERT_EQ(window->PageControlChartRight->currentWidget(), window->ChartS63);
        window->ChartS63->ButtonLoadChartsS63->click();
        // Taken between the click and the wait, while the processing page is up.
        SaveForReview(*window, "chartivo-senc-processing.png");
        FollowTheJob("Completed successfully");
        ASSERT_TRUE(fs::exists(Installed()));
    }

    // Fits only the databases named S63-PRIMAR; the tests that build under another name, such as
    // S57-HARBOUR or AIO, spell out their own path.
    fs::path Installed() const { return home / "geodatabase/S63-PRIMAR"; }
    // The boxes shown, each as its caption and text.
    std::vector<std::string> Said() const
    {
        // One string per box in the order shown. Comparing the whole list therefore also proves
        // that no further box appeared, and an empty list that there was none.
        std::vector<std::string> said;
        for (const auto& call : boxes.Calls()) said.push_back(call.caption + ": " + call.text);
        return said;
    }
    // A plain search for part of the text, so the start of a line is enough where its end varies.
    // It sees the list of the last job that FollowTheJob followed to its end, and finds nothing
    // before the first.
    bool MemoHas(const std::string& line) const { return memo.find(line) != std::string::npos; }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // window goes before the engines, the engines before the message boxes, and the program folder
    // goes last.
    korvan::test::TempProgramFolder home;
    vcl::RecordingMessageBoxes boxes;
    // Puts the recording boxes in place of real ones for the life of the fixture, so a question is
    // answered by what a test gave to Answer() and no box waits for an operator.
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    chartloading::ChartLoadingEngineSet engines;
    std::unique_ptr<TCIMainWin> window;
    std::string memo;  // the processing list of the last job
};

// The toolkit's builder manager with a fault: its builds throw; everything else is the toolkit's.
class ThrowingBuilds final : public sorna::test::ForwardingBuilderManager {
public:
    using ForwardingBuilderManager::ForwardingBuilderManager;
    sdk::SDKResult BuildFromSources(bool, const std::vector<std::string>&, const std::string&, sorna::SENCBuilderEventsListener*,
                                    sorna::WideString&) override
    {
        // Thrown rather than returned as an SDKResult, so that the worker meets an exception and
        // not an ordinary failed build.
        throw std::runtime_error("the toolkit failed");
    }
};

TEST_F(NavtorChartJobs, AnExceptionEndingTheSencWorkerIsShownAndEndsItsJob)
{
    Start();
    sorna::NavtorS63Manager* facade = engines.Senc().Facade();
    ASSERT_NE(facade, nullptr);
    // Done after Start(), which provides the facade, and before the click that starts the build.
    // The wrapper is given the manager in use until now and passes everything but the build on to
    // it, so the set opened next is still recognised.
    facade->m_spBuilder = sorna::ISENCBuilderManagerSP(new ThrowingBuilds(facade->m_spBuilder));
    Open(WriteExchangeSet(home / "set"));
    ASSERT_EQ(window->PageControlChartRight->currentWidget(), window->ChartS63);
    window->ChartS63->ButtonLoadChartsS63->click();
    FollowTheJob("Aborted due to errors");
    // The box is compared with the text joined from the two constants, and that text with the
    // literal below, so a change of wording in the constants is noticed too.
    const std::string said = std::string(sorna::kSencThreadFailedCaption) + ": " + sorna::kSencThreadFailedText;
    // The box is waited for separately, since the job may have ended before the box is shown.
    ASSERT_TRUE(WaitUntil([&] { return !boxes.Calls().empty(); }, kJobMs));
    EXPECT_EQ(Said(), std::vector<std::string>{said});
    EXPECT_EQ(said, "ProcessSENCThread Error: ProcessSENCThread experienced an unhandled exception and is terminating!");
    EXPECT_NE(boxes.Calls()[0].flags & vcl::MB_SYSTEMMODAL, 0u);
    // The failed build must not leave a database folder behind.
    EXPECT_FALSE(fs::exists(Installed()));
    // The worker is gone: nothing starts on it any more.
    EXPECT_TRUE(engines.Senc().Worker()->HasTerminated());
    Open(home / "set");
    window->ChartS63->ButtonLoadChartsS63->click();
    EXPECT_FALSE(window->SencInstalls()->Running());
}

TEST_F(NavtorChartJobs, ASencDatabaseOnAMediumIsValidatedRemovedAndInstalledFromTheDatabasePage)
{
    Start();
    BuildTheDatabase();
    EXPECT_TRUE(MemoHas("Starting import of ")) << memo;
    // The installed database of the set can now be removed from its page.
    Open(home / "set");
    chartloading::TabChartS63& s63 = *window->ChartS63;
    EXPECT_FALSE(s63.ButtonResetDb->isHidden());
    EXPECT_TRUE(s63.CheckBoxFullVerify->isHidden());
    EXPECT_TRUE(s63.CheckBoxIgnoreErrors->isHidden());

    const fs::path medium = home / "medium/S63-PRIMAR";
    fs::create_directories(medium.parent_path());
    // The medium carries an exact copy of the installed database, its compilation time included.
    // That is why the page calls it already installed and enables neither the install nor the
    // update.
    fs::copy(Installed(), medium, fs::copy_options::recursive);
    Open(medium);
    chartloading::TabChartCM93v3& page = *window->ChartCM93v3;
    ASSERT_EQ(window->PageControlChartRight->currentWidget(), &page);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // "begins with". The date is left out of the comparison because it depends on when the
    // database was built.
    EXPECT_EQ(page.FoundHeader->text().toStdString().rfind("Found: S63-PRIMAR   (Compiled ", 0), 0u) << page.FoundHeader->text().toStdString();
    EXPECT_EQ(page.FoundText->text(), "This Database has already been installed.");
    EXPECT_EQ(page.radValidate->text(), "Validate installed");
    EXPECT_EQ(page.lblValidate->text(), "Check that the installed database is valid.");
    EXPECT_TRUE(page.radValidate->isChecked());
    EXPECT_FALSE(page.radInstall->isEnabled());
    EXPECT_FALSE(page.radUpdate->isEnabled());
    EXPECT_TRUE(page.radRemove->isEnabled());
    SaveForReview(*window, "chartivo-senc-database-installed.png");

    page.btnDBExecute->click();
    FollowTheJob("Validation succeeded, the database is valid");
    // The word "installed" tells which copy was checked: the one in the program folder. The
    // validation of the medium's own copy, further down, is listed without it.
    EXPECT_TRUE(MemoHas("Starting validation of installed Navtor SENC database (S63-PRIMAR)")) << memo;

    // Removal: No leaves the database, Yes removes it; the page then offers the install.
    Open(medium);
    page.radRemove->click();
    const std::string question = "WARNING: The chart database will be erased from the harddisk! Proceed?";
    // The answer has to be set before the click, as the question is asked and answered while the
    // click is being handled.
    boxes.Answer(vcl::IDNO);
    page.btnDBExecute->click();
    EXPECT_EQ(Said(), std::vector<std::string>{question});
    ASSERT_FALSE(boxes.Calls().empty());
    EXPECT_NE(boxes.Calls()[0].flags & vcl::MB_SYSTEMMODAL, 0u);
    EXPECT_TRUE(fs::exists(Installed()));
    // Forgets the question already asked, so the next list holds it once, followed by the message
    // of the removal.
    boxes.Clear();
    boxes.Answer(vcl::IDYES);
    page.btnDBExecute->click();
    EXPECT_EQ(Said(), (std::vector<std::string>{question, kRemoved}));
    EXPECT_FALSE(fs::exists(Installed()));
    EXPECT_TRUE(fs::exists(medium / "root.cat")) << "the medium's database stays";
    // The medium is not opened again after the removal, so the page must have brought itself up to
    // date.
    EXPECT_EQ(page.FoundText->text(), "This Database has not been installed yet.");
    EXPECT_TRUE(page.radInstall->isChecked());
    EXPECT_TRUE(page.radValidate->isEnabled());
    // With no installed copy left, the choice means the medium's database, and its label loses the
    // word "installed".
    EXPECT_EQ(page.radValidate->text(), "Validate");
    EXPECT_FALSE(page.radRemove->isEnabled());
    SaveForReview(*window, "chartivo-senc-database-not-installed.png");

    // The medium's own database validated, then installed.
    page.radValidate->click();
    page.btnDBExecute->click();
    FollowTheJob("Validation succeeded, the database is valid");
    EXPECT_TRUE(MemoHas("Starting validation of Navtor SENC database (S63-PRIMAR)")) << memo;
    Open(medium);
    // The validation has installed nothing, so the page opened afresh still has the install as its
    // checked choice.
    ASSERT_TRUE(page.radInstall->isChecked());
    page.btnDBExecute->click();
    FollowTheJob("Completed successfully");
    EXPECT_TRUE(MemoHas("Starting install of Navtor SENC database (S63-PRIMAR)")) << memo;
    EXPECT_TRUE(fs::exists(Installed() / "root.cat"));
}

TEST_F(NavtorChartJobs, ANavStickNotNewerThanTheInstalledDatabaseIsValidatedAndItsCopyRemovedFromTheRevealedButton)
{
    Start();
    BuildTheDatabase();
    const fs::path stick = home / "stick";
    // The stick is made from the installed database, so both have the same compilation time. An
    // equal time counts as already installed, and the button offers a validation instead of
    // loading.
    navstickgen::WriteSencNavStick(stick, Installed());
    Open(stick);
    chartloading::TabChartNavSync& page = *window->ChartNavSync;
    ASSERT_EQ(window->PageControlChartRight->currentWidget(), &page);
    EXPECT_EQ(page.LabelNavtorTitle->text(), "Navtor SENC NavStick found");
    EXPECT_TRUE(page.LabelNavtorPubDate->text().endsWith(" (already installed)")) << page.LabelNavtorPubDate->text().toStdString();
    EXPECT_EQ(page.ButtonNavtorLoadCharts->text(), "Validate the installed database");
    SaveForReview(*window, "chartivo-senc-navstick.png");

    page.ButtonNavtorLoadCharts->click();
    FollowTheJob("Validation succeeded, the database is valid");
    EXPECT_TRUE(MemoHas("Starting validation of installed Navtor SENC database (S63-PRIMAR)")) << memo;

    // A left click on the title does nothing; a right click reveals "Remove Installed".
    Open(stick);
    // Sends only the press, straight to the title label. sendEvent returns after the label has
    // handled it, so the button's visibility can be checked in the next statement without waiting.
    const auto press = [&](Qt::MouseButton button) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(page.LabelNavtorTitle, &event);
    };
    press(Qt::LeftButton);
    EXPECT_TRUE(page.ButtonNavResetDb->isHidden());
    press(Qt::RightButton);
    ASSERT_FALSE(page.ButtonNavResetDb->isHidden());
    ASSERT_TRUE(page.ButtonNavResetDb->isEnabled()) << "the stick's database is installed";
    boxes.Answer(vcl::IDYES);
    page.ButtonNavResetDb->click();
    EXPECT_EQ(Said(), (std::vector<std::string>{"WARNING: The installed chart database 'S63-PRIMAR' will be erased from the harddisk! Proceed?",
                                                kRemoved}));
    EXPECT_FALSE(fs::exists(Installed()));
    // Only the installed copy may go; the database on the stick, under INFO/SENC, stays.
    EXPECT_TRUE(fs::exists(stick / "INFO/SENC/root.cat"));
    // The stick is offered for installing again.
    EXPECT_EQ(window->PageControlChartRight->currentWidget(), &page);
    EXPECT_EQ(page.ButtonNavtorLoadCharts->text(), "LOAD CHARTS");
}

TEST_F(NavtorChartJobs, WhatTheToolkitDoesNotRecogniseIsRefusedAndPlainCellsGoToAnS57Database)
{
    Start();
    const fs::path empty = home / "empty";
    fs::create_directories(empty);
    Open(empty);
    EXPECT_EQ(window->PageControlChartRight->currentWidget(), window->ChartNoSource);
    EXPECT_EQ(window->GetNavtorDatabaseName(), "");
    // Called on the window directly, as an empty folder brings up the page for no source. The
    // validation gives up in silence, while the job started next on the same folder shows a box.
    window->StartNavtorValidation();
    EXPECT_TRUE(boxes.Calls().empty()) << "a validation says nothing";
    window->StartNavtorJob();
    EXPECT_EQ(Said(), std::vector<std::string>{"Error Encountered: The Navtor SDK doesn't recognize this directory as an ENC source."});
    EXPECT_EQ(window->PageControlMain->currentWidget(), window->TabMain) << "nothing started";
    boxes.Clear();

    // Plain cells: the S-57 page of Navtor mode builds them into "S57-" and the typed name.
    const fs::path cells = home / "cells";
    s57gen::writeTestCells(cells);
    Open(cells);
    chartloading::TabChartS57& page = *window->ChartS57;
    ASSERT_EQ(window->PageControlChartRight->currentWidget(), &page);
    EXPECT_TRUE(page.CheckListBoxS57Cells->isHidden());
    EXPECT_EQ(page.EditS57SelDB->text(), " S57-");
    // The target is plain "S57" until a name is chosen. Ticking the box and typing HARBOUR joins
    // the prefix shown on the page, "S57-", to the typed text and gives "S57-HARBOUR".
    EXPECT_EQ(chartimport::TheS63Manager->targetDatabase, "S57");
    EXPECT_TRUE(page.ButtonS57ResetDb->isHidden()) << "nothing installed yet";
    page.CheckBoxS57SelDB->click();
    page.ComboBoxS57SelDB->setEditText("HARBOUR");
    EXPECT_EQ(chartimport::TheS63Manager->targetDatabase, "S57-HARBOUR");
    // The import manager and the window must agree on the name.
    EXPECT_EQ(window->GetNavtorDatabaseName(), "S57-HARBOUR");
    page.ButtonLoadChartsS57->click();
    FollowTheJob("Completed successfully");
    EXPECT_TRUE(fs::exists(home / "geodatabase/S57-HARBOUR/root.cat")) << memo;

    Open(cells);
    page.CheckBoxS57SelDB->click();
    page.ComboBoxS57SelDB->setEditText("HARBOUR");
    // The button was hidden when nothing was installed; with S57-HARBOUR built and its name
    // entered again, the removal is offered, and the question names that database.
    ASSERT_FALSE(page.ButtonS57ResetDb->isHidden());
    boxes.Answer(vcl::IDYES);
    page.ButtonS57ResetDb->click();
    EXPECT_EQ(Said(), (std::vector<std::string>{"WARNING: The installed chart database 'S57-HARBOUR' will be erased from the harddisk! Proceed?",
                                                kRemoved}));
    EXPECT_FALSE(fs::exists(home / "geodatabase/S57-HARBOUR"));
}

TEST_F(NavtorChartJobs, EverySetOfAMediumIsBuiltWhateverTheSelection)
{
    s63gen::MediumPlan plan;
    plan.folder = home / "dvd";
    // The second value of each entry is the name of the folder its set is written to below. The
    // last two values come back in the processing list, as in "Set one (First)".
    plan.entries = {{"M1", "B1", "20240301", "Set one", "First"},
                    {"M1", "B2", "20240301", "Set two", "Second"},
                    {"M1", "B3", "20240301", "Set three", "Third"}};
    s63gen::WriteMediaListing(plan);
    // Needs only the home folder and the authority, so the whole medium can be laid out before
    // Start().
    for (const char* set : {"B1", "B2", "B3"}) WriteExchangeSet(plan.folder / set);
    // The products name the sets B1 and B2 only. B3 has none here, yet it is listed on the page
    // and built with the others.
    s63gen::WriteProductList(plan.folder, {{"KV500001.000", "20260101", 1, "", 0, "M1;B1"},
                                           {"KV500002.000", "20260101", 1, "", 0, "M1;B2"}});
    Start();
    Open(plan.folder);
    chartloading::TabChartS63Media& page = *window->ChartS63Media;
    ASSERT_EQ(window->PageControlChartRight->currentWidget(), &page);
    ASSERT_EQ(page.CheckListBoxMedia->count(), 3);
    EXPECT_TRUE(page.CheckBoxFullVerify3->isHidden());
    // Unchecks the middle set and checks the other two. The load button is still enabled with this
    // selection, and the count at the end shows that the selection did not limit the job.
    for (int item : {0, 1, 2}) page.CheckListBoxMedia->item(item)->setCheckState(item == 1 ? Qt::Unchecked : Qt::Checked);
    ASSERT_TRUE(page.ButtonLoadChartsS63Media->isEnabled());
    page.ButtonLoadChartsS63Media->click();
    EXPECT_EQ(Said(), std::vector<std::string>{});
    FollowTheJob("Completed successfully");
    EXPECT_TRUE(MemoHas("Starting import of Set one (First)")) << memo;
    // Each of the three sets was a source of the job (the unchecked one too).
    size_t sources = 0;
    // Counts the places where the text occurs. A match at 40 makes the next search begin at 41, so
    // no match is counted twice, and npos ends the loop before it could be stepped on.
    for (size_t at = 0; (at = memo.find("Processing source ENC database", at)) != std::string::npos; ++at) ++sources;
    EXPECT_EQ(sources, 3u) << memo;
}

TEST_F(NavtorChartJobs, AnUpdateWhoseBaseIsMissingStartsOnlyWhenTheOperatorGoesOn)
{
    // Turns the default set into an update whose status lines name a base, 'Base 1' of WEEK10-09.
    // Nothing has been installed in this program folder, so that base is missing, and its quoted
    // name reappears in the question.
    const fs::path update = WriteExchangeSet(home / "update", [](s63gen::ExchangeSetPlan& plan) {
        plan.serial.name = "WEEK11_09";
        plan.serial.type = "UPDATE";
        plan.serial.date = "20240308";
        plan.statusLines = {"PMWEEK11-09 UPDATE    20240308", "B1,PM,WEEK10-09,'Base 1',20240301"};
    });
    Start();
    Open(update);
    ASSERT_EQ(window->PageControlChartRight->currentWidget(), window->ChartS63);
    const std::string question = "KORVAN Chart Loading: The required BASE media have not been installed yet. Please install \n'Base 1'\n"
                                 "and then install this UPDATE media.\nContinue anyway?";
    boxes.Answer(vcl::IDNO);
    window->ChartS63->ButtonLoadChartsS63->click();
    EXPECT_EQ(Said(), std::vector<std::string>{question});
    // The answer No leaves the operator on the pages; the processing page is never entered.
    EXPECT_EQ(window->PageControlMain->currentWidget(), window->TabMain) << "nothing started";
    EXPECT_FALSE(window->SencInstalls()->Running());
    boxes.Clear();
    boxes.Answer(vcl::IDYES);
    window->ChartS63->ButtonLoadChartsS63->click();
    // The same question comes again on the second click: the earlier No was not remembered.
    EXPECT_EQ(Said(), std::vector<std::string>{question});
    // The build can succeed without the base media because this set keeps its base cells: `change`
    // altered only the serial and the status lines.
    FollowTheJob("Completed successfully");
    // The question is also written to the processing list. It is looked for in pieces, as the box
    // text has line breaks and the name of the base between them.
    EXPECT_TRUE(MemoHas("The required BASE media have not been installed yet. Please install ")) << memo;
    EXPECT_TRUE(MemoHas("and then install this UPDATE media.")) << memo;
}

TEST_F(NavtorChartJobs, InChartEngineModeAnAioSetLoadsThroughTheToolkitAndItsInstalledDataIsRemoved)
{
    const fs::path aio = WriteExchangeSet(home / "aio");
    // The name of the serial file is the only difference from an ordinary set. It alone makes the
    // page show the AIO title and sends the data to the database folder AIO.
    fs::rename(aio / "SERIAL.ENC", aio / "SERIAL.AIO");
    Start(false);
    Open(aio);
    chartloading::TabChartS63& page = *window->ChartS63;
    ASSERT_EQ(window->PageControlChartRight->currentWidget(), &page);
    EXPECT_TRUE(page.LabelS63Name->text().startsWith("UKHO Admiralty Information Overlay (AIO)")) << page.LabelS63Name->text().toStdString();
    EXPECT_TRUE(page.ButtonResetDb->isHidden()) << "nothing installed yet";
    page.ButtonLoadChartsS63->click();
    FollowTheJob("Completed successfully");
    ASSERT_TRUE(fs::exists(home / "geodatabase/AIO/root.cat")) << memo;

    Open(aio);
    ASSERT_FALSE(page.ButtonResetDb->isHidden());
    boxes.Answer(vcl::IDNO);
    page.ButtonResetDb->click();
    EXPECT_TRUE(fs::exists(home / "geodatabase/AIO"));
    boxes.Clear();
    boxes.Answer(vcl::IDYES);
    page.ButtonResetDb->click();
    // The AIO removal has a question and a closing message of its own, so kRemoved is not what is
    // expected here.
    EXPECT_EQ(Said(), (std::vector<std::string>{"WARNING: All previously installed AIO data will be erased from the harddisk! Proceed?",
                                                "Completed: The AIO data has been successfully removed."}));
    EXPECT_FALSE(fs::exists(home / "geodatabase/AIO"));
    EXPECT_TRUE(page.ButtonResetDb->isHidden()) << "the page shows the new state";
}

TEST_F(NavtorChartJobs, ASencDatabaseNewerThanTheInstalledOneUpdatesItAndAnOlderOneIsOfferedTheValidation)
{
    Start();
    BuildTheDatabase();
    const std::optional<sdk::SDKTime> installedAt = CompiledAt(Installed());
    // The time is dereferenced below to work out the newer date, so the test cannot go on without
    // it.
    ASSERT_TRUE(installedAt);
    const fs::path medium = home / "medium/S63-PRIMAR";
    fs::create_directories(medium.parent_path());
    fs::copy(Installed(), medium, fs::copy_options::recursive);
    chartloading::TabChartCM93v3& page = *window->ChartCM93v3;
    // The page of the medium's database compiled at `compiled`: its header, its text, the
    // choices offered and the one checked.
    const auto show = [&](std::optional<sdk::SDKTime> compiled) {
        // Only the time differs from one call to the next, so whatever changes on the page comes
        // from the dates. The folder has to be reopened, as the window would otherwise keep
        // showing what it read before.
        SetCompiledAt(medium, compiled);
        Reopen(medium);
        std::string choices, checked;
        for (QRadioButton* choice : {page.radInstall, page.radUpdate, page.radRemove, page.radValidate}) {
            // Lists the labels of the choices that are both visible and enabled, in the order of
            // the loop. With only the install unavailable this gives "Update, Remove, Validate".
            if (choice->isEnabled() && !choice->isHidden()) choices += (choices.empty() ? "" : ", ") + choice->text().toStdString();
            // Looked at whether or not the choice is enabled, so a checked choice that is not on
            // offer would show up in the comparison.
            if (choice->isChecked()) checked = choice->text().toStdString();
        }
        return std::vector<std::string>{page.FoundHeader->text().toStdString(), page.FoundText->text().toStdString(), choices, checked};
    };

    // Newer: the update is offered (checked) beside removal and validation, and Start runs it.
    const sdk::SDKTime newer = *installedAt + 2 * kDayMs;
    // The medium is two days newer than the installed database. Whole days are used because the
    // page shows dates, and a smaller step could give the same text for both.
    EXPECT_EQ(show(newer), (std::vector<std::string>{"Found: S63-PRIMAR   (Compiled " + DateText(newer) + ")",
                                                      "This is a newer edition of an installed database   (compiled " +
                                                          DateText(*installedAt) + ").",
                                                      "Update, Remove, Validate", "Update"}));
    EXPECT_EQ(page.lblUpdate->text(), "Update existing Database.");
    SaveForReview(*window, "chartivo-senc-database-newer.png");
    page.btnDBExecute->click();
    FollowTheJob("Completed successfully");
    EXPECT_TRUE(MemoHas("Starting update of Navtor SENC database (S63-PRIMAR)")) << memo;
    // The installed time has moved from the first build's to the medium's, which shows that the
    // files were really replaced.
    EXPECT_EQ(CompiledAt(Installed()), newer) << "the medium's database replaced the installed one";

    // Older than what is now installed: only removal and the validation of the installed copy,
    // which Start runs; the installed database stays as it is.
    const sdk::SDKTime older = newer - 4 * kDayMs;
    // Four days before the newer time is two days before the first build, as +2 - 4 = -2. The
    // update has raised the installed time to `newer`, and that is the date the page compares with
    // and shows.
    EXPECT_EQ(show(older), (std::vector<std::string>{"Found: S63-PRIMAR   (Compiled " + DateText(older) + ")",
                                                      "This is an older edition of an installed database   (compiled " +
                                                          DateText(newer) + ").",
                                                      "Remove, Validate installed", "Validate installed"}));
    EXPECT_EQ(page.lblValidate->text(), "Check that the installed database is valid.");
    SaveForReview(*window, "chartivo-senc-database-older.png");
    page.btnDBExecute->click();
    FollowTheJob("Validation succeeded, the database is valid");
    EXPECT_TRUE(MemoHas("Starting validation of installed Navtor SENC database (S63-PRIMAR)")) << memo;
    // Neither showing the older medium nor validating may touch the installed time.
    EXPECT_EQ(CompiledAt(Installed()), newer);

    // Without a compilation date the update is offered, the dates being unknown.
    EXPECT_EQ(show(std::nullopt), (std::vector<std::string>{"Found: S63-PRIMAR", "A version of this database has been installed previously.",
                                                             "Update, Remove, Validate", "Update"}));
}

TEST_F(NavtorChartJobs, ANavStickWithoutACompilationDateUpdatesTheInstalledDatabaseInsteadOfValidatingIt)
{
    Start();
    BuildTheDatabase();
    const fs::path stick = home / "stick";
    navstickgen::WriteSencNavStick(stick, Installed());
    // Cleared after the stick has been written, and only in the stick's copy, so the installed
    // database keeps its time. With equal times the same stick would be offered the validation.
    SetCompiledAt(stick / "INFO/SENC", std::nullopt);
    Open(stick);
    chartloading::TabChartNavSync& page = *window->ChartNavSync;
    ASSERT_EQ(window->PageControlChartRight->currentWidget(), &page);
    EXPECT_EQ(page.LabelNavtorPubDate->text(), "(Database: S63-PRIMAR)");
    EXPECT_EQ(page.ButtonNavtorLoadCharts->text(), "LOAD CHARTS");
    page.ButtonNavtorLoadCharts->click();
    FollowTheJob("Completed successfully");
    EXPECT_TRUE(MemoHas("Starting update of Navtor Navstick SENC (S63-PRIMAR)")) << memo;
    // The text begins the line of a validation of the installed copy as well as that of the
    // source, so neither may have run.
    EXPECT_FALSE(MemoHas("Starting validation")) << memo;
    // The missing time is the mark of the stick's copy, so finding none in the program folder
    // shows that this copy took the place of the dated one.
    EXPECT_EQ(CompiledAt(Installed()), std::nullopt) << "the stick's database is installed";
}

TEST_F(NavtorChartJobs, AFolderKnownOnlyThroughItsEncRootIsTakenFromThatFolder)
{
    Start();
    BuildTheDatabase();
    const std::optional<sdk::SDKTime> installedAt = CompiledAt(Installed());
    // An update set (no base cell) in the ENC_ROOT of the folder opened: the toolkit knows the
    // folder only through that ENC_ROOT.
    const fs::path folder = home / "weekly";
    WriteExchangeSet(folder / "ENC_ROOT", [](s63gen::ExchangeSetPlan& plan) {
        // Drops the base cells and keeps the update files: a name ending in .000 goes, one ending
        // in .001 stays.
        std::erase_if(plan.cells, [](const fs::path& cell) { return cell.extension() == ".000"; });
        plan.serial.type = "UPDATE";
    });
    sorna::NavtorS63Manager& facade = *window->NavtorFacade();
    std::string name;
    // These two checks establish the case under test: the toolkit finds no name for the folder
    // itself but finds one for its ENC_ROOT. The name the window gives next can then only come
    // from looking one level down.
    ASSERT_FALSE(facade.FindDatabaseName(folder.string(), name));
    ASSERT_TRUE(facade.FindDatabaseName((folder / "ENC_ROOT").string(), name));
    Open(folder);
    EXPECT_EQ(window->GetNavtorDatabaseName(), "S63-PRIMAR");

    // The job targets the installed database; the toolkit builds nothing from updates alone,
    // and the installed database stays as it was.
    window->StartNavtorJob();
    // No box is shown when the job starts; the failure appears as the outcome on the processing
    // page.
    EXPECT_EQ(Said(), std::vector<std::string>{});
    FollowTheJob("Aborted due to errors");
    // Compared with the time noted before the job, so an installed database rebuilt or replaced by
    // the failed job would be noticed.
    EXPECT_EQ(CompiledAt(Installed()), installedAt);
    EXPECT_TRUE(fs::exists(Installed() / "root.cat"));
}

}  // namespace
}  // namespace korvan::chartloader
