// The chart update monitor and the SENC installs through the program's start-up: a new volume
// starts the monitor on the folders charts were last loaded from, the ten-second tick offers
// what it found on the message panel, "Load Charts" opens the chart loading window there and
// loads; a load started during a run keeps its own analysis; with the chart toolkit configured
// an exchange set is built into a SENC database on the processing page and recorded as
// installed, and an abort leaves the database whole.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "chartimport/S63Manager.h"
#include "chartloading/pages/SourcePages.h"
#include "chartloading/window/TCIMainWin.h"
#include "chartmanager/MapManager.h"
#include "chartmanager/Setupdate.h"
#include "chartmanager/UpdatesPanelControl.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "mainwindow/chartarea/ChartUpdateOffer.h"
#include "mainwindow/links/chartloading/ForChartLoading.h"
#include "mainwindow/messages/VolumeArrival.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/OwnImportWorkFolder.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/TrustedAdministrator.h"
#include "objects/windows/TQueryDlg.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/charttoolkit/RootCatalogFile.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "platform/net/test/NetTestSupport.h"
#include "platform/vcl/DirectoryTree.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "tools/s57gen/TestCells.h"
#include "tools/s63gen/ExchangeSet.h"

namespace korvan::mainwindow {
namespace {

namespace fs = std::filesystem;

class ChartUpdateMonitorStartupTest : public test::NoaaChartStartupTest {
protected:
    ChartUpdateMonitorStartupTest()
    {
        programsOwnStartup = true;
        test::UseOwnImportWorkFolder(home().path());
    }

    fs::path WriteSignedMedium(const std::string& folder)
    {
        if (!authority_) {
            authority_ = s63gen::WriteTestAuthority(home().path() / "authority");
            test::InstallTrustedAdministrator(home().path(), *authority_);
        }
        s63gen::ExchangeSetPlan plan =
            s63gen::SignedSetPlan(home().path() / folder, s57gen::writeTestCells(home().path() / "plain-cells"), *authority_);
        plan.ihoCertificate = authority_->administratorCertificate;
        s63gen::WriteExchangeSet(plan);
        return plan.folder;
    }

    // The chart database of the test data server with one cell installed at its base edition.
    void InstallOneCell()
    {
        std::shared_ptr<ce::Database> db;
        ASSERT_GE(ce::EngineInstall().create("(S63-PM)", db), 0);
        std::ofstream(home().path() / "S63SYS/S63-PM contents.csv", std::ios::binary)
            << "Cellname;EDTN;UPDN;ISDT;UADT;Base cell EDTN;Base cell UPDN;\r\nKV500001;1;0;20000101;20000101;1;0;\r\n";
    }

    // With the chart toolkit configured, as the program entry starts: the splash window detects
    // the toolkit. False without the shared data.
    bool StartWithTheToolkit()
    {
        sdk::WriteToolkitConfiguration(home().path());
        return StartOnTheNoaaCell();
    }

    chartloading::TCIMainWin& Window() { return *CompositionRoot::ChartLoadingWindowOf(*form); }

    // Shown on its "Load Charts" tab, past the start-up's message.
    chartloading::TCIMainWin& ShowWindow()
    {
        chartloading::TCIMainWin& window = Window();
        window.show();
        if (window.PageControlMain->currentWidget() == window.TabMessage) window.ButtonMessageOk->click();
        window.PageControlMainSub->setCurrentWidget(window.TabLoadCharts);
        return window;
    }
    chartloading::UpdateMonitor& Monitor() { return CompositionRoot::ChartLoadingOf(*form)->Monitor(); }

    void NewVolume() { form->OnDeviceChange({0, 0, kDeviceArrival, 1u << 7, nullptr, 0}); }

    std::optional<s63gen::TestAuthority> authority_;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
};

TEST_F(ChartUpdateMonitorStartupTest, ANewVolumesFindingIsOfferedAndLoadedThere)
{
    const fs::path medium = WriteSignedMedium("stick");
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    InstallOneCell();
    core::IniGlobals.latest_chart_load_path = medium.string();
    core::IniGlobals.latest_aio_load_path.clear();

    // Switched off by the S-63 page's box, no run starts.
    core::IniGlobals.disable_chart_update_monitor = true;
    NewVolume();
    EXPECT_FALSE(Monitor().Running());
    core::IniGlobals.disable_chart_update_monitor = false;

    NewVolume();
    ASSERT_TRUE(net::test::WaitUntil([&] { return Window().HasPendingUpdateNotice(); }, 60000));
    QWidget* query = form->findChild<objects::TQueryDlg*>("QueryDlg");
    ASSERT_NE(query, nullptr);
    query->show();
    form->iTimers1Timer4(nullptr);
    ASSERT_TRUE(form->IsMessagePanelShown());
    EXPECT_FALSE(query->isVisible()) << "the chart windows are put away for the offer";
    EXPECT_EQ(form->MessagePanelKind, 3);
    EXPECT_EQ(form->PanelMessageLine1->text(), "1 new, 1 updated cells found for (S63-PM).");
    const bool inUse = form->ChartManager && form->ChartManager->HasDatabase("(S63-PM)");
    EXPECT_EQ(form->PanelMessageLine2->text(),
              inUse ? "WARNING: (S63-PM) will be unavailable while loading!" : "Load charts to (S63-PM) now?");
    EXPECT_EQ(form->PanelMessageButton1->text(), "Load Charts");
    EXPECT_EQ(form->PanelMessageButton2->text(), "Later");
    EXPECT_FALSE(Window().HasPendingUpdateNotice()) << "taken";
    test::KeepDayAndNight(*form, "ChartUpdateNotice");

    form->PanelMessageButton1->click();
    chartloading::TCIMainWin& window = Window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.SourceFolder, medium.string());
    EXPECT_TRUE(net::test::WaitUntil([&] { return window.ButtonProcessingStop->text() == "Close"; }, 120000))
        << window.MemoProcessing->toPlainText().toStdString();
    EXPECT_TRUE(window.MemoProcessing->toPlainText().contains("Cell files successfully loaded"));
}

// Updates applied through the chart engine's update panel answer the monitor's finding: it is
// not offered afterwards.
TEST_F(ChartUpdateMonitorStartupTest, UpdatesAppliedInTheEnginePanelDropThePendingFinding)
{
    const fs::path medium = WriteSignedMedium("stick");
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    InstallOneCell();
    core::IniGlobals.latest_chart_load_path = medium.string();
    core::IniGlobals.latest_aio_load_path.clear();
    NewVolume();
    ASSERT_TRUE(net::test::WaitUntil([&] { return Window().HasPendingUpdateNotice(); }, 60000));
    ASSERT_NE(form->Cm93Update, nullptr);
    form->Cm93Update->UpdatesPanelAX1Notify(chartmanager::kNotifyUpdated, {});
    EXPECT_FALSE(Window().HasPendingUpdateNotice());
    form->iTimers1Timer4(nullptr);
    EXPECT_FALSE(form->IsMessagePanelShown() && form->MessagePanelKind == 3) << "nothing left to offer";
}

TEST_F(ChartUpdateMonitorStartupTest, ALoadDuringARunKeepsItsOwnAnalysis)
{
    const fs::path watched = WriteSignedMedium("watched");
    const fs::path other = WriteSignedMedium("other");
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    InstallOneCell();
    form->StartChartUpdateMonitor(watched.string(), "");
    chartloading::TCIMainWin& window = ShowWindow();
    ASSERT_TRUE(window.DirListCD->SetDirectory(other.string()));
    ASSERT_TRUE(net::test::WaitUntil([&] { return !Monitor().Running(); }, 60000));
    EXPECT_EQ(chartimport::TheS63Manager->currentSet.path, other.string());
    EXPECT_EQ(window.PageControlChartRight->currentWidget(), window.ChartS63);
    EXPECT_FALSE(window.HasPendingUpdateNotice()) << "no notice while the window is shown";
}

TEST_F(ChartUpdateMonitorStartupTest, ThroughTheChartToolkitAnExchangeSetBecomesASencDatabase)
{
    const fs::path medium = WriteSignedMedium("medium");
    if (!StartWithTheToolkit()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = ShowWindow();
    window.NavtorMode = true;  // as the chart loader runs in Navtor mode; this program loads into the chart engine
    ASSERT_NE(window.SencInstalls(), nullptr);
    ASSERT_TRUE(window.DirListCD->SetDirectory(medium.string()));
    ASSERT_EQ(window.PageControlChartRight->currentWidget(), window.ChartS63);
    window.ChartS63->ButtonLoadChartsS63->click();
    EXPECT_EQ(window.PageControlMain->currentWidget(), window.TabProcessing);
    EXPECT_EQ(window.ButtonProcessingStop->text(), "ABORT");
    test::KeepDayAndNight(*form, "SencInstallRunning");
    ASSERT_TRUE(net::test::WaitUntil([&] { return window.ButtonProcessingStop->text() == "Return"; }, 120000))
        << window.MemoProcessing->toPlainText().toStdString();
    EXPECT_EQ(window.LabelETA->text(), "Completed successfully");
    EXPECT_EQ(window.ProgressBarLoad->value(), 100);
    const QString memo = window.MemoProcessing->toPlainText();
    EXPECT_TRUE(memo.contains("Starting import of ")) << memo.toStdString();
    EXPECT_TRUE(memo.contains("Processing source ENC database")) << memo.toStdString();
    EXPECT_EQ(chartimport::TheS63Manager->installedMedia.entries.size(), 1u) << "the medium is recorded as installed";
    std::ifstream log(window.LogFileName);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(" Completed successfully\r\n\r\n\r\n\r\n"), std::string::npos) << text;
    test::KeepDayAndNight(*form, "SencInstallDone");

    // Loaded again and aborted at once: the database built first stays whole.
    const fs::path database = home().path() / "geodatabase/S63-PRIMAR";
    const auto before = sdk::gdb::ReadRootCatalog(database);
    ASSERT_TRUE(before);
    window.ButtonProcessingStop->click();
    ASSERT_TRUE(window.DirListCD->SetDirectory(medium.string()));
    window.ChartS63->ButtonLoadChartsS63->click();
    window.ButtonProcessingStop->click();
    ASSERT_TRUE(net::test::WaitUntil([&] { return window.ButtonProcessingStop->text() == "Return"; }, 120000));
    EXPECT_TRUE(window.LabelETA->text() == "Aborted by user" || window.LabelETA->text() == "Completed successfully")
        << window.LabelETA->text().toStdString();
    const auto after = sdk::gdb::ReadRootCatalog(database);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->cells, before->cells);
}

// The views let go of the database a SENC job replaces, by its name, until the job has ended. A
// chart database of the SENC database's name open in the views stands for what they show of it.
TEST_F(ChartUpdateMonitorStartupTest, TheDatabaseASencJobReplacesIsLetGoUntilItsEnd)
{
    const fs::path medium = WriteSignedMedium("medium");
    if (!StartWithTheToolkit()) GTEST_SKIP() << "no shared data";
    std::shared_ptr<ce::Database> shown;
    ASSERT_GE(ce::EngineInstall().create("S63-PRIMAR", shown), 0);
    shown.reset();
    ASSERT_TRUE(form->ChartManager->AddBase("S63-PRIMAR"));
    chartloading::TCIMainWin& window = ShowWindow();
    window.NavtorMode = true;  // S-63 media become SENC databases in Navtor mode
    ASSERT_TRUE(window.DirListCD->SetDirectory(medium.string()));
    window.ChartS63->ButtonLoadChartsS63->click();
    ASSERT_EQ(window.ButtonProcessingStop->text(), "ABORT");
    EXPECT_FALSE(form->ChartManager->HasDatabase("S63-PRIMAR")) << "let go while the job runs";
    EXPECT_EQ(form->DetachedSupplementaryLayer(), "S63-PRIMAR");
    ASSERT_TRUE(net::test::WaitUntil([&] { return window.ButtonProcessingStop->text() == "Return"; }, 120000))
        << window.MemoProcessing->toPlainText().toStdString();
    EXPECT_EQ(window.LabelETA->text(), "Completed successfully");
    EXPECT_TRUE(fs::is_regular_file(home().path() / "geodatabase/S63-PRIMAR/root.cat")) << "built under that name";
    EXPECT_TRUE(form->ChartManager->HasDatabase("S63-PRIMAR")) << "taken up again at the job's end";
    EXPECT_EQ(form->DetachedSupplementaryLayer(), "");
    EXPECT_EQ(window.DetachedLayerName, "");
}

TEST_F(ChartUpdateMonitorStartupTest, TheStatusColoursFollowTheColourScheme)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartloading::TCIMainWin& window = Window();
    // The scheme as the main window applies it to its windows.
    auto choose = [&](int scheme) { core::ApplyColourScheme(scheme, core::kPresS52, core::SourceColours{}); };
    choose(core::kSchemeDusk);
    ASSERT_EQ(core::CurrentColours().scheme, core::kSchemeDusk);
    const QColor system = QApplication::palette().color(QPalette::Window);
    for (const QColor& background : {window.Colours.BadBackColour, window.Colours.WarnBackColour, window.Colours.GoodBackColour})
        EXPECT_EQ(background, system);
    EXPECT_EQ(window.ChartS57->LabelEncrypted->palette().color(QPalette::Window), system) << "the warning notice";
    // The "About..." links in the window text colour, navy being unreadable on the dark window.
    const QString text = QApplication::palette().color(QPalette::WindowText).name();
    for (const QLabel* about : {window.Label8, window.Label12}) EXPECT_TRUE(about->styleSheet().contains(text)) << about->objectName().toStdString();
    choose(core::kSchemeDay);
    EXPECT_TRUE(window.Label8->styleSheet().contains(QColor(Qt::darkBlue).name())) << "navy by day";
    EXPECT_EQ(window.Colours.BadBackColour, QColor(0xFF, 0xB4, 0xB4));
    EXPECT_EQ(window.Colours.WarnBackColour, QColor(0xFF, 0xFF, 0xB4));
    EXPECT_EQ(window.Colours.GoodBackColour, QColor(0xB4, 0xFF, 0xB4));
}

TEST(ChartUpdateOffer, LinesOfShortAndLongFindings)
{
    ChartUpdateOffer offer = ChartUpdateOfferLines({"/m", "", "3 new cells", "(S63-PM)"}, false);
    EXPECT_EQ(offer.line1, "3 new cells found for (S63-PM).");
    EXPECT_EQ(offer.line2, "Load charts to (S63-PM) now?");
    offer = ChartUpdateOfferLines({"/m", "", std::string(41, 'x'), "AIO"}, true);
    EXPECT_EQ(offer.line1, QString(41, 'x') + " found.");
    EXPECT_EQ(offer.line2, "WARNING: AIO will be unavailable while loading!");
}

}  // namespace
}  // namespace korvan::mainwindow
