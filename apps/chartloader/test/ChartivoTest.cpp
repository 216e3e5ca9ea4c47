// The chart loader as a program and its start-up: the built Chartivo started on prepared
// program folders (its splash lines, boxes, shell lock calls and end), and the start-up of the
// chart loading window in this process (the pages it opens on), with its own small windows.

#include <QApplication>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/chartloader/ChartivoProgram.h"
#include "apps/chartloader/LoaderStartup.h"
#include "apps/chartloader/StartRefusal.h"
#include "apps/chartloader/Splash.h"
#include "apps/chartloader/test/LoaderTestSupport.h"
#include "chartloading/dialogs/ChartLoaderNames.h"
#include "chartloading/dialogs/Unitabout.h"
#include "apps/chartloader/Unitbg.h"
#include "chartimport/ImportResults.h"
#include "chartimport/files/FileCrc32.h"
#include "chartloading/engines/ChartLoadingEngineSet.h"
#include "chartloading/pages/SourcePages.h"
#include "chartloading/window/TCIMainWin.h"
#include "chartloading/window/TFormReadme.h"
#include "core/colours/ColourScheme.h"
#include "core/frame/FrameDecorator.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "platform/net/test/NetTestSupport.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/MessageLogBoxes.h"
#include "platform/vcl/ModalRunner.h"
#include "platform/vcl/Service.h"
#include "platform/vcl/DirectoryTree.h"
#include "platform/win/Bus.h"
#include "tests/NightColours.h"
#include "tests/TestSupport.h"
#include "tests/UsageRun.h"
#include "tools/cemedium/DatabaseMedium.h"
#include "tools/fake-sync-service/FakeSyncProcess.h"
#include "tools/s57gen/TestCells.h"
#include "tools/s63gen/ExchangeSet.h"

namespace korvan::chartloader {
namespace {

namespace fs = std::filesystem;

using test::PrepareSystemFolder;
using test::SaveForReview;

// A chart database left by an interrupted load (its update marker names it).
void LeaveInterruptedDatabase(const std::string& name)
{
    // A failing ASSERT leaves only this helper; the test that called it goes on. The stream below
    // creates no folder, so the marker can be written only once create() has made the database.
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    std::shared_ptr<ce::Database> db;
    ASSERT_GE(ce::EngineInstall().create(name, db), 0);
    std::ofstream(ce::EngineInstall::databasesFolder() / name / "sorna-updating.dat", std::ios::binary) << name << "\r\n";
}

// The store without the scheme administrator's certificate: nothing is left to load.
void RemoveAdministratorCertificate(const fs::path& home)
{
    // Removing a file that is not there is no error, so this also works on a store that holds only
    // some of the three.
    for (const char* file : {"IHO.CRT", "IHO.LOADED", "IHO.TRUSTED"}) fs::remove(home / "S63SYS/CERT" / file);
}

// Answers every message with 0, enough for a window that only has to be found on the bus.
auto NoReply = [](const win::WindowMessage&) -> win::LRESULT { return 0; };

// Picks the trace lines of one source, in their order and without the prefix: with "ShellLock",
// the line "<ShellLock> 26 1 1" becomes "26 1 1". rfind with position 0 matches only at the start
// of a line, so a text that merely quotes the prefix is left out.
std::vector<std::string> TracedLines(const std::string& output, const std::string& where)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    const std::string prefix = "<" + where + "> ";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
    return lines;
}

// The built program on a program folder of its own, offscreen.
class ChartivoRun : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A failed ASSERT leaves the test body with the program still running; it is ended here so
        // that it does not live on into the next test.
        if (chartivo.state() != QProcess::NotRunning) {
            chartivo.kill();
            chartivo.waitForFinished(5000);
        }
    }
    void Start() { Start(chartivo); }
    // Takes the process as a parameter so that a second loader can be started on the same folder
    // as the first. The ASSERT ends only this function, so callers check the state of the process
    // afterwards.
    void Start(QProcess& process)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The test's own environment is kept and these entries are set over it: the program
        // folder, the file that the boxes are logged to, tracing, which TracedLines depends on,
        // and a Qt platform that needs no display.
        env.insert("KORVAN_HOME", QString::fromStdString(home.path().string()));
        env.insert(vcl::kMessageLogVariable, QString::fromStdString((home / "messages.txt").string()));
        env.insert("KORVAN_TRACE", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(CHARTIVO_PROGRAM, {});
        ASSERT_TRUE(process.waitForStarted(10000));
    }
    // Waits until the splash says "Ready" or the program ends by itself.
    void WaitForReadyOrEnd()
    {
        // Bounded by the count of reads, not by time: a loaded machine only makes it slower.
        for (int i = 0; i < 3000 && chartivo.state() != QProcess::NotRunning; ++i) {
            // Each wait lasts at most 100 ms, so 3000 of them end after about five minutes at the
            // longest. Running out of them is not reported here: the state check and the missing
            // "Ready" show it in the test.
            chartivo.waitForReadyRead(100);
            output += chartivo.readAllStandardError().toStdString() + chartivo.readAllStandardOutput().toStdString();
            if (output.find("<TfrmSplash::SplashAddLine> Ready") != std::string::npos) return;
        }
    }
    // Ends a running program as the session would; true when it ended with exit code 0.
    bool EndedWithZero()
    {
        // A program that has already ended is only read out. One that still runs must turn SIGTERM
        // into an orderly end: if the signal itself killed it, exitStatus() would be CrashExit and
        // the result false.
        if (chartivo.state() != QProcess::NotRunning) {
            ::kill(pid_t(chartivo.processId()), SIGTERM);
            if (!chartivo.waitForFinished(20000)) return false;
        }
        // Collects what was written after the last read, so checks on the release of the shell
        // have to come after this call.
        output += chartivo.readAllStandardError().toStdString() + chartivo.readAllStandardOutput().toStdString();
        return chartivo.exitStatus() == QProcess::NormalExit && chartivo.exitCode() == 0;
    }
    // A box is logged as its caption, a bar, its text and a line end, as in "KORVAN|Configured
    // ...".
    std::string Boxes() const { return korvan::test::readFile(home / "messages.txt"); }

    // Members are destroyed in reverse order: the process goes before the folder it works in.
    korvan::test::TempProgramFolder home;
    QProcess chartivo;
    std::string output;
};

TEST_F(ChartivoRun, AGoodFolderStartsToReadyWithTheShellLockedUntilTheEnd)
{
    PrepareSystemFolder(home.path());
    Start();
    WaitForReadyOrEnd();
    ASSERT_EQ(chartivo.state(), QProcess::Running) << output;
    // The order of the checks counts: the closing "20" of the shell trace is written as the
    // program ends, and `output` has it only after this call.
    EXPECT_TRUE(EndedWithZero());
    EXPECT_EQ(Boxes(), "");
    EXPECT_EQ(TracedLines(output, "TfrmSplash::SplashAddLine"),
              (std::vector<std::string>{"Initializing S-63 Manager...", "Loading installed base media list...",
                                        "Loading S57 database records...",
                                        "WARNING: Navtor components not installed, AIO loading is unavailable.",
                                        "Validating Scheme Administrator certificate...",
                                        "Loading additional installed certificates...", "Initializing S-57 Importer...",
                                        "Checking for unfinalized databases...", "Initializing CM93v3 tools...", "Ready"}));
    // No task bar or desktop window on this platform: both are locked as window 0; Ctrl+Alt+Del
    // cannot be locked, so it is not asked for.
    EXPECT_EQ(TracedLines(output, "ShellLock"),
              (std::vector<std::string>{"26 1 1", "26 2 1", "26 7 1", "23 0 0 8 1", "23 0 27 2 1", "23 0 115 1 1",
                                        "23 0 9 1 1", "23 0 27 1 1", "23 0 93 0 1", "23 0 13 1 1", "23 0 0 255 1",
                                        "23 0 0 255 1", "8", "20"}));
}

TEST_F(ChartivoRun, WithTheChartToolkitTheSplashNamesItsComponentsWithoutTheWarning)
{
    PrepareSystemFolder(home.path());
    // Has to be in place before Start(), because the program looks for the toolkit once, before
    // its splash lines about it.
    sdk::WriteToolkitConfiguration(home.path());
    Start();
    WaitForReadyOrEnd();
    ASSERT_EQ(chartivo.state(), QProcess::Running) << output;
    EXPECT_TRUE(EndedWithZero());
    const std::vector<std::string> lines = TracedLines(output, "TfrmSplash::SplashAddLine");
    // Guards begin() + 5 below, which would step past the end of a shorter list. Only the first
    // five lines are compared, up to where the Navtor line stands and the warning would have
    // followed.
    ASSERT_GE(lines.size(), 5u) << output;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              (std::vector<std::string>{"Initializing S-63 Manager...", "Loading installed base media list...",
                                        "Loading S57 database records...", "Initializing Navtor components...",
                                        "Validating Scheme Administrator certificate..."}));
}

TEST_F(ChartivoRun, WhatStopsTheStartUpIsSaidInOneBoxAndTheShellIsReleased)
{
    // A null basesDat keeps whatever list the prepared folder has. Both cases must end in exactly
    // one box, since the whole log is compared with `box`.
    const struct {
        const char* what;
        bool systemFolder;
        const char* basesDat;
        std::string box;
    } cases[] = {
        {"no system folder", false, nullptr, "Sorna Chart Loader|Startup Error: System files not found!\n"},
        {"a corrupt list of installed media", true, "XY,SETNAME-1,20140306,U,1\r\n",
         "Sorna Chart Loader|Startup Error: Error in database of installed base media.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder and one log. Without this clearing the second case would
        // still find the first one's box and trace, and the first would not be sure to lack its
        // system files.
        fs::remove_all(home / "S63SYS");
        fs::remove(home / "messages.txt");
        output.clear();
        if (c.systemFolder) PrepareSystemFolder(home.path());
        // Written after the folder is prepared, so that the corrupt list is the one that stays.
        if (c.basesDat != nullptr) home.write("S63SYS/bases.dat", c.basesDat);
        Start();
        WaitForReadyOrEnd();
        // Checked before EndedWithZero(), which would itself stop a program that had wrongly
        // stayed up and so hide the failure.
        EXPECT_EQ(chartivo.state(), QProcess::NotRunning) << "the program ends by itself";
        EXPECT_TRUE(EndedWithZero());
        EXPECT_EQ(Boxes(), c.box);
        const std::vector<std::string> lines = TracedLines(output, "TfrmSplash::SplashAddLine");
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Ready"), 0);
        const std::vector<std::string> locks = TracedLines(output, "ShellLock");
        // back() on an empty list is undefined, hence the ASSERT. The last call to the lock
        // library must be "20", the release of everything, even though the start-up was stopped.
        ASSERT_FALSE(locks.empty());
        EXPECT_EQ(locks.back(), "20");
    }
}

TEST_F(ChartivoRun, NavtorLoadingWithoutTheToolkitSaysSoFirstAndLoadsAsTheChartEngine)
{
    PrepareSystemFolder(home.path());
    // No toolkit is configured in this folder, so the wish meets version 0 and
    // SelectChartLoadingMode falls back.
    home.write("Brisline.ini", "[Setup]\nuse_navtor_sdk=1\n");
    Start();
    WaitForReadyOrEnd();
    // Still running after the box: the fallback is a message, not a stop.
    EXPECT_EQ(chartivo.state(), QProcess::Running) << output;
    EXPECT_TRUE(EndedWithZero());
    EXPECT_EQ(Boxes(), "KORVAN|Configured Navtor chart loading mode is not available\nReverting to C-Map chart loading mode.\n");
}

TEST_F(ChartivoRun, TheSynchronisationServiceFindsTheLoaderAndItsTickKeepsTheLinkAlive)
{
    PrepareSystemFolder(home.path());
    Start();
    WaitForReadyOrEnd();
    ASSERT_EQ(chartivo.state(), QProcess::Running) << output;
    fakesync::FakeSyncProcess service;
    // The service looks for the loader by the class and title of its window, so it is started only
    // once "Ready" shows that the start-up is through.
    ASSERT_TRUE(service.Start({"--class", "TCIMainWin", "--title", "Sorna Chart Loader v2.8.3.5"}));
    // The loader's one-second tick sends the keep-alive to the service that said hello.
    EXPECT_TRUE(service.WaitForLine("got 1324 0 0"));
    EXPECT_TRUE(EndedWithZero());
}

TEST_F(ChartivoRun, WithoutTheAdministratorsCertificateOneBoxSaysSoAndTheStartUpGoesOn)
{
    PrepareSystemFolder(home.path());
    // Follows PrepareSystemFolder, whose certificate files it takes away again.
    RemoveAdministratorCertificate(home.path());
    Start();
    WaitForReadyOrEnd();
    ASSERT_EQ(chartivo.state(), QProcess::Running) << output;
    EXPECT_TRUE(EndedWithZero());
    // The expected text comes from the same result table as the program's, so a change of wording
    // there does not break this check; the caption and the count of boxes are still fixed.
    EXPECT_EQ(Boxes(), "Sorna Chart Loader|" + chartimport::GetS63ResultText(chartimport::kSaCertificateNotAvailable) + "\n");
}

TEST_F(ChartivoRun, ItDoesNotStartWhileTheMainProgramOrAnotherLoaderRuns)
{
    PrepareSystemFolder(home.path());
    {
        // Stands in for the main program. It has the class the loader itself uses, so only the
        // title tells the two apart. The block ends its life, which lets the loader start further
        // down.
        const win::BusWindow mainProgram(kApplicationClass, kMainProgramTitle, NoReply, false);
        Start();
        WaitForReadyOrEnd();
        EXPECT_EQ(chartivo.state(), QProcess::NotRunning) << "the program ends by itself";
        // A refused start is an orderly end too: the exit code is 0 and only the box tells of the
        // refusal.
        EXPECT_TRUE(EndedWithZero());
        EXPECT_EQ(Boxes(), "Sorna Chart Loader|Stop KORVAN and try again!\n");
        // The refusal has to come before the shell is locked and before the splash gets a line;
        // both traces would show it otherwise.
        EXPECT_TRUE(TracedLines(output, "ShellLock").empty()) << "nothing of the program ran";
        EXPECT_TRUE(TracedLines(output, "TfrmSplash::SplashAddLine").empty());
    }
    fs::remove(home / "messages.txt");
    output.clear();

    // The first loader runs; a second one on the same program folder ends at once and says why
    // in a box and where it was started; the first goes on.
    Start();
    WaitForReadyOrEnd();
    ASSERT_EQ(chartivo.state(), QProcess::Running) << output;
    // A process of its own, not the fixture's, so that the first loader stays observable in
    // `chartivo` while this one ends.
    QProcess second;
    Start(second);
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    // The number in the message is worked out from the window handle in StartRefused(); comparing
    // it with the id QProcess knows checks that arithmetic.
    EXPECT_NE(second.readAllStandardError().toStdString().find("Chartivo: another instance runs (process " +
                                                                std::to_string(chartivo.processId())),
              std::string::npos);
    EXPECT_EQ(chartivo.state(), QProcess::Running);
    // Both loaders log to the same file, so this one entry also shows that the first loader raised
    // no box.
    EXPECT_EQ(Boxes(), "Sorna Chart Loader|The chart loader runs already.\n");
    EXPECT_TRUE(EndedWithZero());
    // The window must leave the bus with its process, or the next start would be refused for a
    // loader that no longer runs.
    EXPECT_EQ(win::FindWindow(kApplicationClass, chartloading::kProgramName), 0u) << "its window goes with it";
}

// The start-up of the chart loading window in this process.
class LoaderStartupTest : public ::testing::Test {
protected:
    // The members are made before this body runs, so the folder exists when it is filled.
    LoaderStartupTest() { PrepareSystemFolder(home.path()); }
    korvan::test::TempProgramFolder home;
    vcl::RecordingMessageBoxes boxes;
    // Declared after the recorder it points to, and so taken out of service before the recorder is
    // destroyed.
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
};

TEST_F(LoaderStartupTest, AnInterruptedLoadOpensTheFinalizePageWithTheDatabasesName)
{
    // Left before the engines are made: the search for unfinalized databases is a step of the
    // start-up and would not see one that came later.
    LeaveInterruptedDatabase("(S57 Harbour)");
    // Made before the window and so destroyed after it, because LoaderStartup gives the window
    // pointers into this set. The other tests keep the same order.
    chartloading::ChartLoadingEngineSet engines;
    chartloading::TCIMainWin window({}, nullptr);
    TfrmSplash splash;
    const LoaderStartupResult started = LoaderStartup(window, engines, &splash);
    EXPECT_FALSE(started.stopped);
    EXPECT_TRUE(boxes.Calls().empty());
    window.show();
    EXPECT_EQ(window.PageControlMain->currentWidget(), window.TabFinalize);
    EXPECT_EQ(window.LabelFinalize1->text().toStdString(),
              "Sorna Chart Loader has detected that the previous chart loading session for the chart database "
              "(S57 Harbour) was interrupted.");
    EXPECT_TRUE(splash.MemoInfo->toPlainText().endsWith("Ready"));

    // The Finalize page's "About..." shows the About box.
    const chartloading::TAboutWin about;
    // Notes the name of a dialog that is asked to run modally. A real modal loop would wait here
    // for somebody to close the box.
    vcl::RecordingModalRunner modal;
    const vcl::ScopedService<vcl::ModalRunner> useModal(modal);
    // A label has no click() as a button has, so the release of the left button is sent straight
    // to it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.Label12, &release);
    EXPECT_EQ(modal.Runs(), std::vector<std::string>{"AboutWin"});
    window.hide();
}

TEST_F(LoaderStartupTest, ACertificateProblemIsOneBoxAndTheStartUpGoesOn)
{
    // The start-up's one box, opening the window on its certificates; loading goes on.
    const auto oneBox = [&]() -> std::string {
        // Engines and window are new for each call, so the certificate folder is read again as the
        // test has left it.
        chartloading::ChartLoadingEngineSet engines;
        chartloading::TCIMainWin window({}, nullptr);
        // The recorder lives as long as the test and keeps earlier boxes: the second call starts
        // with one and must end with two, so the difference is what counts.
        const size_t before = boxes.Calls().size();
        const LoaderStartupResult started = LoaderStartup(window, engines, nullptr);
        EXPECT_FALSE(started.stopped);
        EXPECT_TRUE(started.showCertificates);
        EXPECT_NE(engines.ChartJobs(), nullptr) << "loading goes on without the certificate";
        // ASSERT macros need a function that returns void. This text takes their place: it matches
        // neither of the expected messages, so the caller's check fails on it.
        if (boxes.Calls().size() != before + 1) return "not one box";
        EXPECT_EQ(boxes.Calls().back().caption, "Sorna Chart Loader");
        return boxes.Calls().back().text;
    };
    // A data server's certificate installed but not trusted.
    std::ofstream(home / "S63SYS/CERT/PRIMAR.CRT") << korvan::test::readFile(home / "S63SYS/CERT/IHO.CRT");
    // The .LOADED file carries the checksum of its certificate, so the checksum is taken from the
    // copy just written. The stream above was a temporary and is closed by now. No .TRUSTED file
    // is made, and that is the problem to be reported.
    uint32_t crc = 0;
    ASSERT_EQ(chartimport::CalcFileCrc32(crc, home / "S63SYS/CERT/PRIMAR.CRT"), 0);
    std::ofstream(home / "S63SYS/CERT/PRIMAR.LOADED") << chartimport::FormatCrc32(crc) << "\r\n";
    const std::string untrusted = oneBox();
    // Only the beginning is compared; the reason after "PRIMAR: " is left open.
    EXPECT_EQ(untrusted.rfind("The following errors occurred while loading certificates:\n\nPRIMAR: ", 0), 0u) << untrusted;
    // No certificate at all: the scheme administrator's, which failed, is not a loaded one.
    for (const char* file : {"PRIMAR.CRT", "PRIMAR.LOADED"}) fs::remove(home / "S63SYS/CERT" / file);
    // With the other server's files gone as well, the second call finds no certificate and must
    // give the administrator's message alone, without the heading of the list.
    RemoveAdministratorCertificate(home.path());
    EXPECT_EQ(oneBox(), chartimport::GetS63ResultText(chartimport::kSaCertificateNotAvailable));
}

TEST_F(LoaderStartupTest, ChartEngineDatabasesAreInstalledAndUpdatedFromTheDatabasePage)
{
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    // One set of signers serves the engine's key file and all three media. With other signers the
    // untampered media would fail the signature check too, and the third would prove nothing.
    const auto signers = cemedium::GenerateSigners();
    cemedium::WriteEngineSignatureKey(ce::EngineInstall::engineFolder(), signers);
    // Three editions of one database, 1, 2 and 3, the last with a database file changed after
    // signing. The test offers them in the order 1, 2, 3 and then 1 again, and each step relies on
    // the edition that the one before left installed.
    cemedium::WriteMedium(home / "media/e1", {"World", 1}, signers);
    cemedium::WriteMedium(home / "media/e2", {"World", 2}, signers);
    cemedium::WriteMedium(home / "media/e3", {"World", 3, cemedium::Tamper::DatabaseFile}, signers);
    chartloading::ChartLoadingEngineSet engines;
    chartloading::TCIMainWin window({}, nullptr);
    ASSERT_FALSE(LoaderStartup(window, engines, nullptr).stopped);
    window.show();
    window.PageControlMainSub->setCurrentWidget(window.TabLoadCharts);
    chartloading::TabChartCM93v3& page = *window.ChartCM93v3;
    // Start on the medium; the job waited for by the outcome its processing list ends with (a new
    // job may take the address of the one before, and the page says "Finished" of that one
    // until the new one's start reaches it).
    const auto start = [&](const char* medium, const char* found, const char* outcome) {
        // `found` is what the page says on arriving at the medium, before anything is started;
        // `outcome` is a sentence the processing list must contain at the end.
        EXPECT_TRUE(window.DirListCD->SetDirectory((home / medium).string()));
        EXPECT_EQ(window.PageControlChartRight->currentWidget(), &page);
        EXPECT_EQ(page.FoundText->text().toStdString(), found);
        page.btnDBExecute->click();
        EXPECT_TRUE(net::test::WaitUntil(
            [&] {
                // All three conditions are needed: the job exists, it no longer runs, and the
                // window has shown its result. The job's end alone may come before the last lines
                // are in the list.
                return window.DatabaseJob() && !window.DatabaseJob()->Running() &&
                       window.LabelProcessing->text() == "Finished" && window.MemoProcessing->toPlainText().contains(outcome);
            },
            120000))
            << window.MemoProcessing->toPlainText().toStdString();
        // Leaves the finished processing view, so that the next medium can be chosen.
        window.ButtonProcessingStop->click();
    };
    start("media/e1", "This Database has not been installed yet.", "The chart database has been successfully installed.");
    // An update notice's "Load Charts": the window opens on the newer edition and updates the
    // installed database unattended, to be closed at its end.
    window.hide();
    // The same folder is given twice, as first choice and as alternative. It must be loaded once,
    // which the empty AlternativeFolder confirms below.
    window.LoadChartsFrom((home / "media/e2").string(), (home / "media/e2").string());
    EXPECT_TRUE(net::test::WaitUntil(
        [&] {
            return window.DatabaseJob() && !window.DatabaseJob()->Running() && window.LabelProcessing->text() == "Finished" &&
                   window.MemoProcessing->toPlainText().contains("The chart database has been successfully updated.");
        },
        120000))
        << window.MemoProcessing->toPlainText().toStdString();
    EXPECT_EQ(window.ButtonProcessingStop->text(), "Close");
    EXPECT_TRUE(window.AlternativeFolder.empty()) << "the same folder is loaded once";
    window.ButtonProcessingStop->click();
    window.show();
    window.PageControlMainSub->setCurrentWidget(window.TabLoadCharts);
    // Edition 3 is newer than the installed 2, so the page offers it, and the signature check
    // refuses it only once the job runs.
    start("media/e3", "This Database is a newer edition of an installed DB.",
          "Signature check of the chart database failed, and it can not be loaded.");

    // An older medium: outside service mode the chart loader offers nothing for it.
    ASSERT_TRUE(window.DirListCD->SetDirectory((home / "media/e1").string()));
    EXPECT_EQ(page.FoundText->text(), "This Database is an older edition of an installed DB.");
    // None of the three choices may be open, removal included.
    for (const QRadioButton* choice : {page.radInstall, page.radUpdate, page.radRemove}) EXPECT_FALSE(choice->isEnabled());
    SaveForReview(window, "chartivo-database-older.png");
    EXPECT_TRUE(boxes.Calls().empty());
    window.hide();
}

TEST_F(LoaderStartupTest, TheProgramEndsWithItsChartLoadingWindow)
{
    // The window is closed as its close button closes it, once it is shown; the program ends
    // then, whatever else (the desktop's background) is still shown.
    bool closed = false;
    // RunChartivo() makes its own window and returns only when its loop has ended, so the window
    // can be reached only from a timer that fires inside that loop. It looks every 20 ms.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<chartloading::TCIMainWin*>(shown);
            // Other top-level windows fail the cast. `closed` keeps a later tick from closing the
            // window again while the program is ending.
            if (window == nullptr || !window->isVisible() || closed) continue;
            closed = true;
            window->close();
        }
    });
    closer.start(20);
    bool stillRunning = false;
    // Breaks off a loop that outlives its window, so that the test fails after 60 seconds instead
    // of hanging. That exit gives code 0 as well, so `stillRunning` is what tells the two ends
    // apart.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        stillRunning = true;
        QCoreApplication::exit(0);
    });
    guard.start(60000);
    EXPECT_EQ(RunChartivo(), 0);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(stillRunning) << "the program went on after its window was closed";
    // The background is no longer among the top-level windows, so it was freed and not merely
    // hidden.
    for (QWidget* shown : QApplication::topLevelWidgets()) EXPECT_EQ(dynamic_cast<TBgWin*>(shown), nullptr);
}

TEST_F(LoaderStartupTest, AFolderChosenWithTheKeysOfTheTreeIsTheOneShown)
{
    // Two neighbours under one parent: "alpha" holds S-57 cells and "beta" is empty, so each has a
    // different page to show.
    s57gen::writeTestCells(home / "media/alpha");
    fs::create_directories(home / "media/beta");
    chartloading::ChartLoadingEngineSet engines;
    chartloading::TCIMainWin window({}, nullptr);
    ASSERT_FALSE(LoaderStartup(window, engines, nullptr).stopped);
    window.show();
    window.PageControlMainSub->setCurrentWidget(window.TabLoadCharts);
    auto* tree = window.DirListCD->findChild<QTreeView*>();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(window.DirListCD->SetDirectory((home / "media/alpha").string()));
    EXPECT_EQ(window.PageControlChartRight->currentWidget(), window.ChartS57);
    // The tree lists a folder's entries as it reads them.
    ASSERT_TRUE(net::test::WaitUntil([&] { return tree->model()->rowCount(tree->currentIndex().parent()) == 2; }));

    // One step down from "alpha" lands on "beta". The wait above for both rows makes this certain;
    // with the list half read there might be nothing to step to.
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(window.DirListCD->Directory(), (home / "media/beta").string());
    EXPECT_EQ(window.PageControlChartRight->currentWidget(), window.ChartNoSource) << "the page of the folder highlighted";
    // Typed while "beta" is current, so the tree has to go back up to the first name beginning
    // with "alp".
    QTest::keyClicks(tree, "alp");
    EXPECT_EQ(window.DirListCD->Directory(), (home / "media/alpha").string()) << "type-ahead";
    EXPECT_EQ(window.PageControlChartRight->currentWidget(), window.ChartS57);
    EXPECT_TRUE(window.ChartS57->ButtonLoadChartsS57->isEnabled()) << "LOAD CHARTS loads the folder shown";
    window.hide();
}

TEST(ChartivoWindows, SplashBackgroundAndAbout)
{
    TfrmSplash splash;
    EXPECT_EQ(splash.size(), QSize(439, 401));
    EXPECT_EQ(splash.LabelAppName->text(), "Sorna Chart Loader");
    EXPECT_EQ(splash.txVer->text(), "Ver. 2.8.3.5");
    EXPECT_EQ(splash.MemoInfo->toPlainText(), "Starting application...");
    splash.show();
    // Forty lines cannot fit into the 115 pixels of the list: even at the bare 11 pixel font size
    // they need 440. The saved picture therefore shows whether the list follows its last line.
    for (int i = 0; i < 40; ++i) splash.SplashAddLine("line " + std::to_string(i), false);
    EXPECT_FALSE(splash.KeepOpen());
    EXPECT_FALSE(splash.PanelContinue->isVisible());
    // The first line that asks for the splash to stay; from here the panel shows and KeepOpen()
    // answers true.
    splash.SplashAddLine("Insert the next medium", true);
    SaveForReview(splash, "chartivo-splash.png");
    EXPECT_TRUE(splash.KeepOpen());
    EXPECT_TRUE(splash.PanelContinue->isVisible());
    EXPECT_TRUE(splash.MemoInfo->toPlainText().endsWith("line 39\nInsert the next medium"));
    splash.ButtonContinue->click();
    EXPECT_FALSE(splash.isVisible());

    TBgWin background;
    // The expected area is worked out as the union of the screens, so the check holds for one
    // screen or several.
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens()) desktop = desktop.united(screen->geometry());
    EXPECT_EQ(background.geometry(), desktop);
    EXPECT_FALSE(background.isEnabled());
    // Never focused and kept below: the splash and the start-up's boxes show over it.
    EXPECT_TRUE(background.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(background.windowFlags().testFlag(Qt::WindowStaysOnBottomHint));

    chartloading::TAboutWin about;
    about.show();
    SaveForReview(about, "chartivo-about.png");
    EXPECT_EQ(about.size(), QSize(513, 271));
    EXPECT_EQ(about.Label1->text(), "Sorna Chart Loader");
    EXPECT_EQ(about.LabelVersion->text(), "Version 2.8.3.5");
    about.ButtonClose->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

// The main program shares the chart loading window, its README window and the about box. With
// [Options] win95_look_enabled (read by the main program's entry before any window exists) each
// paints the program's own frame around its client area. The windows are made alone here: the
// frame comes from their own construction, whoever makes them.
TEST(ChartivoWindows, WithTheProgramsOwnFrameTheSharedWindowsPaintIt)
{
    // The setting is held only while the three windows are made and taken back before the first
    // check, so that a failure cannot leave it on for windows made later in this process.
    core::SetWin95LookEnabled(true);
    chartloading::TCIMainWin loading({}, nullptr);
    chartloading::TFormReadme readme(nullptr);
    chartloading::TAboutWin about;
    core::SetWin95LookEnabled(false);
    for (QWidget* window : std::initializer_list<QWidget*>{&loading, &readme, &about})
        EXPECT_NE(window->findChild<core::FrameDecorator*>(), nullptr) << window->objectName().toStdString();
    // The frame is added around the content: margins of 3 left and right and 28 and 3 above and
    // below make the whole window 513 + 6 = 519 by 271 + 31 = 302.
    EXPECT_EQ(about.contentsRect().size(), QSize(513, 271)) << "the about box keeps its client area";
    EXPECT_EQ(about.contentsMargins(), QMargins(3, 28, 3, 3)) << "a dialog frame without border icons";
    // The opposite rule to the about box: here the outer size is fixed and the frame takes its
    // room from the content.
    EXPECT_EQ(readme.size(), QSize(953, 752)) << "the README window keeps its size, frame included";
    readme.MemoReadme->setPlainText("NOAA ENC\nREAD ME FIRST");
    // Two schemes by three windows give six pictures, among them "readme-framed-night.png". The
    // windows exist already, so each change of scheme has to reach them as they are.
    for (auto [scheme, suffix] : {std::pair{core::kSchemeDay, "day"}, std::pair{core::kSchemeNight, "night"}}) {
        core::ApplyColourScheme(scheme, core::kPresS52,
                                scheme == core::kSchemeNight ? korvan::test::NightChartColours() : core::SourceColours{});
        for (auto [window, name] : {std::pair<QWidget*, std::string>{&loading, "chart-loading"},
                                    {&readme, "readme"}, {&about, "about"}}) {
            window->show();
            // Lets the events queued by show() be handled, so that the picture is taken of a
            // window that is laid out.
            QCoreApplication::processEvents();
            SaveForReview(*window, (name + "-framed-" + suffix + ".png").c_str());
            window->hide();
        }
    }
    // The colour scheme belongs to the whole process; without this the tests that follow would run
    // in night colours.
    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, {});
}

// "--help" prints the usage and ends, without a window and without a file.
TEST(ProgramUsage, ChartivoPrintsItsUsageAndEnds) { korvan::test::ExpectUsageAndEnd(CHARTIVO_PROGRAM, "Chartivo"); }

}  // namespace
}  // namespace korvan::chartloader
