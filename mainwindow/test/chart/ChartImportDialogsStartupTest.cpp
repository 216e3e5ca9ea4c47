// The chart import's error report in the running program: the program's start-up connects the
// error report window made with the program's windows to the S-57 importer, which asks it about
// a cell's errors when no loading thread is attached.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "chartimport/importer/S57Importer.h"
#include "chartloading/dialogs/TFormCCErrorReport.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/test/StartupFixture.h"
#include "core/state/GlobalState.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/root/CompositionRoot.h"
#include "platform/vcl/ModalRunner.h"
#include "platform/vcl/Service.h"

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
        ConnectForProgramEntry();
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

}  // namespace
}  // namespace korvan::mainwindow
