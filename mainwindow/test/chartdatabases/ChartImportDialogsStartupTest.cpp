// The chart import's error report and the chart engine database set-up in the running program:
// the program's start-up connects the error report window made with the program's windows to
// the S-57 importer, which asks it about a cell's errors when no loading thread is attached,
// and makes the database set-up on the engine it installs, which installs a medium's database
// with its progress in the chart loading progress record.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPlainTextEdit>

#include "chartimport/importer/ProgressData.h"
#include "chartimport/importer/S57Importer.h"
#include "chartloading/setup/SetupManager.h"
#include "chartloading/dialogs/TFormCCErrorReport.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/test/StartupFixture.h"
#include "core/state/GlobalState.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/test/ProgramEntry.h"
#include "platform/vcl/ModalRunner.h"
#include "platform/vcl/Service.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tools/cemedium/DatabaseMedium.h"

namespace korvan::mainwindow {
namespace {

class ChartImportDialogsStartupTest : public core::test::StartupTest {
protected:
    ~ChartImportDialogsStartupTest() override { form.reset(); }

    void StartUp()
    {
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        test::EnterAsTheProgram();
        form = std::make_unique<TForm1>();
        report = std::make_unique<chartloading::TFormCCErrorReport>();  // as the program's window table makes it
        core::WindowsCreated = true;
        form->iTimers1Timer3(nullptr);
        ASSERT_TRUE(core::StartupComplete);
    }

    std::unique_ptr<TForm1> form;
    std::unique_ptr<chartloading::TFormCCErrorReport> report;
};

TEST_F(ChartImportDialogsStartupTest, TheImporterAsksTheProgramsErrorReport)
{
    StartUp();
    chartimport::S57Importer* importer = chartimport::TheS57Importer;
    ASSERT_NE(importer, nullptr) << "made by the chart loading set-up";
    EXPECT_EQ(importer->ErrorReport, report.get());

    vcl::RecordingModalRunner runner;
    vcl::ScopedService<vcl::ModalRunner> use(runner);
    runner.Answer([this](QDialog&) {
        EXPECT_EQ(report->MemoCCError->toPlainText(), "GB100001.000: error 12");
        return int(chartimport::kReportStop);
    });
    EXPECT_EQ(importer->AskErrorAction("GB100001.000: error 12", "GB100001"), chartimport::kReportStop);
    EXPECT_EQ(runner.Runs(), std::vector<std::string>{"FormCCErrorReport"});
}

TEST_F(ChartImportDialogsStartupTest, TheDatabaseSetUpInstallsAMediumsDatabaseIntoTheProgramsEngine)
{
    StartUp();
    chartloading::SetupManager* setup = chartloading::TheSetupManager;
    ASSERT_NE(setup, nullptr) << "made by the chart loading set-up";
    EXPECT_TRUE(setup->m_bEngineInstalled);
    EXPECT_TRUE(setup->EventsConnected());
    ASSERT_EQ(setup->m_pDatabases.size(), 1u);
    EXPECT_EQ(setup->m_pDatabases[0].name, ce::kFirstDatabaseName);
    EXPECT_TRUE(setup->m_pDatabases[0].current);

    const auto signers = cemedium::GenerateSigners();
    cemedium::WriteEngineSignatureKey(ce::EngineInstall::engineFolder(), signers);
    cemedium::WriteMedium(home().path() / "medium", {"World", 4}, signers);
    setup->m_sMediumPath = (home().path() / "medium").string() + "/";
    setup->ReadMediumDatabase();
    EXPECT_EQ(setup->m_nMediumState, chartloading::MediumState::NotInstalled);
    EXPECT_EQ(setup->CheckMediumSignature(), chartloading::kSetupSuccess);
    setup->m_sProgressText = "World, edition 4";
    ASSERT_EQ(setup->InstallDatabase(), chartloading::kSetupSuccess);
    ASSERT_EQ(setup->m_pDatabases.size(), 2u);
    EXPECT_EQ(setup->m_pDatabases[1].name, "World");
    EXPECT_EQ(setup->m_pDatabases[1].edition, 4);
    const auto shown = chartimport::ChartLoadProgress->TakeProgress();
    EXPECT_EQ(shown.done, 100);
    EXPECT_EQ(shown.status, "Jeppesen database");
    EXPECT_EQ(shown.detail, "World, edition 4");

    form.reset();
    EXPECT_EQ(chartloading::TheSetupManager, nullptr) << "gone with the program";
}

}  // namespace
}  // namespace korvan::mainwindow
