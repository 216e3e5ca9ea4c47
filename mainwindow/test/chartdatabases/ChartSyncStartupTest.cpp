// The chart synchronisation service's link in the running program, with the stand-in service
// on the test's bus: the service finds the main window and says hello, the main window passes
// its messages and the link's events to the chart loading window, whose caption follows the
// link's state, and the one-second pass keeps the link alive. A chart engine database of
// tools/cemedium is installed and then updated from the database page, each load held until the
// service grants the loader lock, and the lock given back at the end; in service mode the
// installed database is removed from the same page.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QString>
#include <QTabWidget>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chartimport/loading/JobFlags.h"
#include "chartloading/pages/SourcePages.h"
#include "chartloading/setup/SetupManager.h"
#include "chartloading/window/TCIMainWin.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/test/StartupFixture.h"
#include "core/state/GlobalState.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/chartloading/ForChartLoading.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/test/OwnImportWorkFolder.h"
#include "mainwindow/test/ProgramEntry.h"
#include "mainwindow/test/SchemePictures.h"
#include "outside/chartengine/cdadmin/CDAdmin.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "platform/vcl/DirectoryTree.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "platform/win/Bus.h"
#include "tools/cemedium/DatabaseMedium.h"
#include "tools/fake-sync-service/FakeSyncProcess.h"

namespace korvan::mainwindow {
namespace {

namespace fs = std::filesystem;

const std::string kRequest = "got 1325 1 0";
const std::string kGiveBack = "got 1325 0 0";

// The captions a window shows while the recorder exists. The connection ends with the recorder:
// a sync event still on its way when the test ends (the service's answer to the lock given
// back) may change the caption while the main window closes, after the test's own variables
// have gone.
class CaptionsShown {
public:
    explicit CaptionsShown(QWidget& window)
    {
        QObject::connect(&window, &QWidget::windowTitleChanged, &connections_,
                         [this](const QString& title) { list.push_back(title.toStdString()); });
    }
    std::vector<std::string> list;

private:
    QObject connections_;  // after the list: it goes first, and the connection with it
};

class ChartSyncStartupTest : public core::test::StartupTest {
protected:
    ~ChartSyncStartupTest() override { form.reset(); }

    void StartUp()
    {
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        std::filesystem::create_directories(home().path() / "S63SYS/CERT");  // the import engine's system folder
        test::UseOwnImportWorkFolder(home().path());
        test::EnterAsTheProgram();
        form = std::make_unique<TForm1>();
        core::WindowsCreated = true;
        form->iTimers1Timer3(nullptr);
        ASSERT_TRUE(core::StartupComplete);
        form->show();
        form->StopAllTimers();  // the test gives the seconds itself
        window = CompositionRoot::ChartLoadingWindowOf(*form);
        ASSERT_NE(window, nullptr);
    }

    // The service on the bus, connected: its hello came through the main window.
    void Connect(const QStringList& arguments = {})
    {
        ASSERT_TRUE(service.Start(arguments));
        ASSERT_TRUE(service.WaitUntil([&] { return Caption().find("(SrnSync connected") != std::string::npos; })) << Caption();
    }

    std::string Caption() const { return window->windowTitle().toStdString(); }

    // Everything the service posted so far has been handled, with the events it caused: the
    // service's messages come in the order it posted them, so a hello handled after them; the
    // events were queued before the marker queued after that hello.
    void Flush()
    {
        chartloading::sync::SyncManager& sync = CompositionRoot::ChartLoadingOf(*form)->Sync();
        const uint32_t hellos = sync.HelloCount();
        service.Command("hello");
        ASSERT_TRUE(service.WaitUntil([&] { return sync.HelloCount() > hellos; }));
        bool marked = false;
        win::BusWindow marker("TMarker", "marker", [&](const win::WindowMessage&) -> win::LRESULT {
            marked = true;
            return 0;
        });
        win::PostMessage(marker.Handle(), win::WM_USER, 0, 0);
        ASSERT_TRUE(service.WaitUntil([&] { return marked; }));
    }

    void Tick(int seconds)
    {
        for (int second = 0; second < seconds; ++second) form->iTimers1Timer3(nullptr);
    }

    void OpenOn(const fs::path& folder)
    {
        const int entry = form->cmbSetup->findText("Load Charts");
        ASSERT_GT(entry, 0);
        form->cmbSetup->setCurrentIndex(entry);
        emit form->cmbSetup->activated(entry);
        ASSERT_TRUE(window->isVisible());
        if (window->PageControlMain->currentWidget() == window->TabMessage) window->ButtonMessageOk->click();
        window->PageControlMainSub->setCurrentWidget(window->TabLoadCharts);
        ASSERT_TRUE(window->DirListCD->SetDirectory(folder.string()));
        ASSERT_EQ(window->PageControlChartRight->currentWidget(), window->ChartCM93v3);
    }

    // The end of a job other than `previous` (the one before).
    // `outcome`: a line the awaited job's end writes to the processing list, which tells that job
    // from an earlier one (a new job may well take the freed place of the last).
    void WaitForTheJobsEnd(const QString& outcome = {})
    {
        ASSERT_TRUE(service.WaitUntil([&] {
            const chartloading::CM93LoadThread* job = window->DatabaseJob();
            return job && !job->Running() && (outcome.isEmpty() || window->MemoProcessing->toPlainText().contains(outcome));
        }, 120000));
        ASSERT_TRUE(service.WaitUntil([&] { return window->LabelProcessing->text() == "Finished"; }));
        EXPECT_EQ(window->ButtonProcessingStop->text(), "Return");
        EXPECT_TRUE(window->ButtonProcessingStop->isEnabled());
    }

    // The boxes shown, each as its caption and text.
    std::vector<std::string> Said() const
    {
        std::vector<std::string> said;
        for (const auto& call : boxes.Calls()) said.push_back(call.caption + ": " + call.text);
        return said;
    }

    std::unique_ptr<TForm1> form;
    chartloading::TCIMainWin* window = nullptr;
    fakesync::FakeSyncProcess service;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
};

TEST_F(ChartSyncStartupTest, TheCaptionFollowsTheLinkAndAnUnaskedGrantGoesBack)
{
    StartUp();
    EXPECT_EQ(Caption(), "Chart Loader");
    Connect();
    struct Step {
        const char* command;
        const char* caption;
        bool serviceHoldsCharts;
    };
    const Step steps[] = {
        {"may-lock 0", "Chart Loader (SrnSync connected)", false},
        {"may-lock 1", "Chart Loader (SrnSync connected (service may lock))", false},
        {"service-lock 1", "Chart Loader (SrnSync locked by service)", true},
        {"service-lock 0", "Chart Loader (SrnSync connected (service may lock))", false},
        {"service-lock 1", "Chart Loader (SrnSync locked by service)", true},
    };
    for (const Step& step : steps) {
        service.Command(step.command);
        Flush();
        EXPECT_EQ(Caption(), step.caption) << step.command;
        EXPECT_EQ(window->SyncLocked, step.serviceHoldsCharts) << step.command;
    }

    // A grant nobody asked for is given back at once; meanwhile both hold the charts.
    CaptionsShown captions(*window);
    service.Command("post 1328 1 0");
    ASSERT_TRUE(service.WaitForLine(kGiveBack));
    ASSERT_TRUE(service.WaitForLine("posted 1328 0 0")) << "the service released it";
    Flush();
    EXPECT_EQ(captions.list, (std::vector<std::string>{"Chart Loader (SrnSync locked by BOTH SERVICE AND CHART LOADER)",
                                                  "Chart Loader (SrnSync locked by service)"}));

    // Repeated hellos keep the link; the one-second pass sends the keep-alive, which the service
    // answers. Then it falls silent: on the 20th second the link is gone and the service no
    // longer holds the charts.
    for (int i = 0; i < 3; ++i) service.Command("hello");
    Tick(1);
    ASSERT_TRUE(service.WaitForLine("got 1324 0 0"));
    service.Command("silent");
    Flush();
    Tick(19);
    EXPECT_EQ(Caption(), "Chart Loader (SrnSync locked by service)");
    Tick(1);
    ASSERT_TRUE(service.WaitUntil([&] { return Caption() == "Chart Loader (SrnSync disconnected)"; })) << Caption();
    EXPECT_FALSE(window->SyncLocked);
    test::KeepDayAndNight(*form, "ChartSyncDisconnected");
}

TEST_F(ChartSyncStartupTest, ADatabaseIsInstalledThenUpdatedEachHeldUntilTheServiceGrants)
{
    StartUp();
    ASSERT_NE(chartloading::TheSetupManager, nullptr);
    const auto signers = cemedium::GenerateSigners();
    cemedium::WriteEngineSignatureKey(ce::EngineInstall::engineFolder(), signers);
    cemedium::WriteMedium(home().path() / "media" / "e1", {"World", 1}, signers);
    cemedium::WriteMedium(home().path() / "media" / "e2", {"World", 2}, signers);
    Connect({"--grant", "hold"});

    OpenOn(home().path() / "media" / "e1");
    EXPECT_EQ(window->ChartCM93v3->FoundHeader->text(), "Found: World(1)");
    EXPECT_EQ(window->ChartCM93v3->FoundText->text(), "This Database has not been installed yet.");
    EXPECT_TRUE(window->ChartCM93v3->radInstall->isChecked());
    ASSERT_TRUE(window->ChartCM93v3->btnDBExecute->isEnabled());
    test::KeepDayAndNight(*form, "ChartSyncDatabasePage");

    // Start asks for the lock and waits; granted on the third second, the install runs.
    CaptionsShown captions(*window);
    window->ChartCM93v3->btnDBExecute->click();
    ASSERT_TRUE(service.WaitForLine(kRequest));
    EXPECT_EQ(window->DatabaseJob(), nullptr) << "held until the grant";
    EXPECT_EQ(window->LockWaitCount, chartloading::TCIMainWin::kLockWaitTicks);
    Tick(3);
    service.Command("grant");
    WaitForTheJobsEnd();
    const QString lines = window->MemoProcessing->toPlainText();
    EXPECT_TRUE(lines.contains("The chart database has been successfully installed.")) << lines.toStdString();
    ASSERT_TRUE(service.WaitForLine(kGiveBack)) << "the lock given back at the end";
    ASSERT_TRUE(service.WaitForLine("posted 1328 0 0"));
    Flush();
    EXPECT_EQ(captions.list, (std::vector<std::string>{"Chart Loader (SrnSync locked by chart loader)",
                                                  "Chart Loader (SrnSync connected (service may lock))"}));
    test::KeepDayAndNight(*form, "ChartSyncProcessing");
    chartloading::SetupManager& setup = *chartloading::TheSetupManager;
    const auto installed = [&](int32_t edition) {
        for (const auto& database : setup.m_pDatabases)
            if (database.name == "World") return database.edition == edition;
        return false;
    };
    EXPECT_TRUE(installed(1));
    EXPECT_EQ(core::IniGlobals.latest_chart_load_path, (home().path() / "media" / "e1").string());

    // The update: a grant after the sixth second finds no load waiting and goes back at once;
    // Start again, granted at once, updates.
    window->ButtonProcessingStop->click();
    ASSERT_TRUE(window->DirListCD->SetDirectory((home().path() / "media" / "e2").string()));
    ASSERT_EQ(window->PageControlChartRight->currentWidget(), window->ChartCM93v3);
    EXPECT_EQ(window->ChartCM93v3->FoundText->text(), "This Database is a newer edition of an installed DB.");
    EXPECT_TRUE(window->ChartCM93v3->radUpdate->isChecked());
    service.ClearLines();
    window->ChartCM93v3->btnDBExecute->click();
    ASSERT_TRUE(service.WaitForLine(kRequest));
    Tick(6);
    EXPECT_LT(window->LockWaitCount, 0);
    service.Command("grant");
    ASSERT_TRUE(service.WaitForLine(kGiveBack)) << "a grant too late goes back";
    Flush();
    EXPECT_FALSE(window->DatabaseJob() && window->DatabaseJob()->Running());
    EXPECT_TRUE(installed(1));

    service.Command("auto-grant");
    Flush();  // the service has taken the command before the request comes
    window->ChartCM93v3->btnDBExecute->click();
    ASSERT_TRUE(service.WaitForLine(kRequest));
    WaitForTheJobsEnd("The chart database has been successfully updated.");
    ASSERT_TRUE(service.WaitForLine(kGiveBack));
    setup.RefreshDatabaseList();
    EXPECT_TRUE(installed(2));
}

TEST_F(ChartSyncStartupTest, WithoutAServiceTheDatabaseInstallsAtOnceAndAnUncheckedOneOnlyWhenTheOperatorSaysSo)
{
    StartUp();
    // An installation that lost its signature key: the engine has no key to check signatures
    // with, the operator is told why, once, and his answer holds for the next medium.
    ASSERT_TRUE(std::filesystem::remove(ce::SignatureKeyPath()));
    const auto signers = cemedium::GenerateSigners();
    cemedium::WriteMedium(home().path() / "media" / "e1", {"World", 1}, signers);
    cemedium::WriteMedium(home().path() / "media" / "e2", {"World", 2}, signers);
    OpenOn(home().path() / "media" / "e1");
    boxes.Answer(vcl::IDYES);
    window->ChartCM93v3->btnDBExecute->click();
    ASSERT_NE(window->DatabaseJob(), nullptr) << "no service: at once";
    WaitForTheJobsEnd();
    EXPECT_LT(window->LockWaitCount, 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Continue?");
    EXPECT_EQ(boxes.Calls()[0].text, "Chart signatures cannot be checked: the key DBSIGN.TXT is missing from " +
                                         ce::SignatureKeyPath().parent_path().string() +
                                         ".\nDo you want to load the chart database anyway?\n"
                                         "The answer holds for every chart database loaded until the program ends.");
    EXPECT_NE(boxes.Calls()[0].flags & vcl::MB_TOPMOST, 0u) << "topmost for an install";
    // The install's start clears the list of the check's lines; the import log keeps them.
    const QString lines = window->MemoProcessing->toPlainText();
    EXPECT_TRUE(lines.contains("The chart database has been successfully installed.")) << lines.toStdString();
    const auto logged = [&] {
        std::ifstream log(window->LogFileName, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    };
    EXPECT_NE(logged().find("Signature check of the chart database cannot be performed.\r\n"), std::string::npos) << logged();
    EXPECT_NE(logged().find("(operation continued by user)\r\n"), std::string::npos) << logged();

    // The next edition: checked as unchecked again, loaded on the answer given, nothing asked.
    window->ButtonProcessingStop->click();
    ASSERT_TRUE(window->DirListCD->SetDirectory((home().path() / "media" / "e2").string()));
    ASSERT_TRUE(window->ChartCM93v3->radUpdate->isChecked());
    window->ChartCM93v3->btnDBExecute->click();
    ASSERT_NE(window->DatabaseJob(), nullptr) << "no service: at once";
    WaitForTheJobsEnd();
    EXPECT_EQ(boxes.Calls().size(), 1u) << "asked once";
    EXPECT_TRUE(window->MemoProcessing->toPlainText().contains("The chart database has been successfully updated."))
        << window->MemoProcessing->toPlainText().toStdString();
    const std::string both = logged();
    const size_t second = both.rfind("Signature check of the chart database cannot be performed.\r\n");
    ASSERT_NE(second, both.find("Signature check of the chart database cannot be performed.\r\n")) << both;
    EXPECT_NE(both.find("(operation continued by user)\r\n", second), std::string::npos) << both;
}

TEST_F(ChartSyncStartupTest, AnInstalledDatabaseIsRemovedOnlyInServiceModeAndAfterTheWarning)
{
    StartUp();
    const auto signers = cemedium::GenerateSigners();
    cemedium::WriteEngineSignatureKey(ce::EngineInstall::engineFolder(), signers);
    cemedium::WriteMedium(home().path() / "media" / "e1", {"World", 1}, signers);
    cemedium::WriteMedium(home().path() / "media" / "e2", {"World", 2}, signers);
    OpenOn(home().path() / "media" / "e2");
    window->ChartCM93v3->btnDBExecute->click();
    WaitForTheJobsEnd();
    window->ButtonProcessingStop->click();
    chartloading::TabChartCM93v3& page = *window->ChartCM93v3;
    const auto installed = [] {
        for (const auto& database : chartloading::TheSetupManager->m_pDatabases)
            if (database.name == "World") return true;
        return false;
    };
    ASSERT_TRUE(installed());

    // An older medium: outside service mode nothing is offered and Start does nothing.
    ASSERT_TRUE(window->DirListCD->SetDirectory((home().path() / "media" / "e1").string()));
    EXPECT_EQ(page.FoundText->text(), "This Database is an older edition of an installed DB.");
    EXPECT_FALSE(page.radRemove->isHidden());
    EXPECT_FALSE(page.radRemove->isEnabled());
    EXPECT_FALSE(page.radInstall->isChecked() || page.radUpdate->isChecked() || page.radRemove->isChecked());
    page.btnDBExecute->click();
    EXPECT_TRUE(boxes.Calls().empty());

    // In service mode Remove is offered and checked; No keeps the database, Yes removes it.
    form->ServiceMode = true;
    window->DirListCDChange();
    EXPECT_TRUE(page.radRemove->isEnabled());
    EXPECT_TRUE(page.radRemove->isChecked());
    test::KeepDayAndNight(*form, "ChartDatabaseRemoval");
    const std::string question = "WARNING: The chart database will be erased from the harddisk! Proceed?";
    boxes.Answer(vcl::IDNO);
    page.btnDBExecute->click();
    EXPECT_EQ(Said(), std::vector<std::string>{question});
    EXPECT_TRUE(installed());
    boxes.Clear();
    boxes.Answer(vcl::IDYES);
    page.btnDBExecute->click();
    EXPECT_EQ(Said(), (std::vector<std::string>{question, "Completed: The chart database has been successfully removed."}));
    EXPECT_FALSE(installed());
    EXPECT_TRUE(window->DetachedLayerName.empty());
    // The page shows the folder's new state.
    EXPECT_EQ(page.FoundText->text(), "This Database has not been installed yet.");
    EXPECT_TRUE(page.radInstall->isChecked());
}

TEST_F(ChartSyncStartupTest, SyncEventsPostedByAnotherProgramAreRefused)
{
    StartUp();
    Connect();
    // The service cannot make the link's own events: a "disconnected" of its making changes
    // nothing.
    service.Command("post 1331 2 0");
    Flush();
    EXPECT_EQ(Caption(), "Chart Loader (SrnSync connected (service may lock))");
}

}  // namespace
}  // namespace korvan::mainwindow
