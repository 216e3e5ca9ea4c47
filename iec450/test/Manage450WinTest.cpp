/*
 * Drives the reception window tick by tick: the tests call Timer1SecTimer themselves, so no test
 * waits for real seconds. Sensor slots and network settings are globals, written before the tick
 * that loads them; with an input address configured, the following tick opens the input. Frames
 * come from capture files written by the test or go straight to the receiver, and connection
 * changes can be sent through Dispatch. The results are read from the status panel, the log file,
 * the receiver's queues and counters, and the widgets on the window's pages.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/colours/ColourScheme.h"
#include "core/frame/FrameDecorator.h"
#include "core/helpers/NetworkSettings.h"
#include "core/settings/IniGlobals.h"
#include "core/state/GlobalState.h"
#include "iec450/Manage450MainNeeds.h"
#include "iec450/Manage450Win.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/BusMessages.h"
#include "sentences/input/InputReading.h"
#include "iec450/test/Iec450TestSupport.h"
#include "tests/NightColours.h"
#include "tests/TestSupport.h"

namespace korvan::iec450 {
namespace {

std::string Status(const TManage450Win& w) { return w.PanelStatus->Caption().toStdString(); }

// Gives each test a program folder of its own and a window built on emptied settings. The settings
// are process-wide, so they are reset before the window is made, or one test's slots would reach
// the next.
struct WindowFixture : ::testing::Test {
    ::korvan::test::TempProgramFolder home;
    std::unique_ptr<TManage450Win> w;

    void SetUp() override {
        core::StartupComplete = true;
        core::NetCfg = {};
        core::IniGlobals.sensor_iec_port.fill(0);
        for (auto& s : core::IniGlobals.sensor_iec_sfi) s.clear();
        w = std::make_unique<TManage450Win>();
        w->Timer1Sec->stop();  // ticks are driven by the tests
    }
    // The window goes first, while the settings it was working with are still in place.
    void TearDown() override {
        w.reset();
        core::StartupComplete = false;
        core::NetCfg = {};
    }
    // Writes one sensor's port and source. The window sees the change only when it loads its
    // configuration, through LoadReceiverConfig or the first tick.
    void Slot(int slot, int32_t port, const char* sfi) {
        core::IniGlobals.sensor_iec_port[static_cast<size_t>(slot)] = port;
        core::IniGlobals.sensor_iec_sfi[static_cast<size_t>(slot)] = sfi;
    }
    std::string LogText() const { return ::korvan::test::readFile(w->LogFileName); }
    template <typename Done>
    bool WaitFor(Done done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
};

TEST_F(WindowFixture, ConfigurationGivesOneQueuePerPortAndSource) {
    Slot(0, 60002, "GP0001");
    Slot(1, 60002, "GP0001");
    Slot(2, 60001, "GP0002");
    Slot(3, 60001, "GP001");  // five characters: ignored
    w->LoadReceiverConfig();
    EXPECT_EQ(w->ConfiguredQueueCount, 2);
    // Queues are numbered by port, not by slot: 60001 from slot 2 becomes queue 0, and slots 0 and
    // 1 share queue 1 because port and source are the same.
    EXPECT_EQ(core::SensorIecQueueIndex[0], 1);
    EXPECT_EQ(core::SensorIecQueueIndex[1], 1);
    EXPECT_EQ(core::SensorIecQueueIndex[2], 0);
    EXPECT_EQ(core::SensorIecQueueIndex[3], -1);
    EXPECT_EQ(w->Receiver.Queue(0).Port(), 60001);

    Slot(4, 1000, "GP0003");
    // A marker value: the failed load below must leave the count alone, so 7 has to survive.
    w->ConfiguredQueueCount = 7;
    w->LoadReceiverConfig();
    EXPECT_EQ(Status(*w), " Failed to add receiver queues from config.");
    EXPECT_EQ(w->ConfiguredQueueCount, 7);
    // One bad port fails the whole load, so the slots that were valid before lose their queues as
    // well.
    for (int s = 0; s < 5; ++s) EXPECT_EQ(core::SensorIecQueueIndex[static_cast<size_t>(s)], -1);
    EXPECT_NE(LogText().find("Failed to add receiver queues from config.\r\n"), std::string::npos);
}

TEST_F(WindowFixture, StartUpWithoutAddressNeverOpens) {
    Slot(0, 60001, "GP0001");
    // Only the backup has an address. It does not stand in for a missing main address, although
    // the queues are still configured.
    core::NetCfg.backupIecIp = "127.0.0.1";
    for (int i = 0; i < 5; ++i) w->Timer1SecTimer();
    EXPECT_EQ(Status(*w), " Please configure network settings");
    EXPECT_EQ(w->ConfiguredQueueCount, 1);
    EXPECT_FALSE(w->InputConnected);
}

TEST_F(WindowFixture, CapturedFramesReachTheQueuesAndTheSentenceInput) {
    Slot(0, 60001, "GP0001");
    const std::string line = test::Tag("s:GP0001,n:1") + test::kGga + "\r\n";
    const auto file = home / "feed.pcap";
    // Two frames with the same content, of which only the one to 60001 has a queue.
    test::WritePcap(file, {test::Frame(60001, test::Datagram(line)), test::Frame(60002, test::Datagram(line))});
    core::NetCfg.iecIp = "file://" + file.string();
    w->Timer1SecTimer();
    EXPECT_EQ(Status(*w), " Config loaded");
    w->Timer1SecTimer();
    EXPECT_EQ(Status(*w), " Opening input");
    // The filter takes the configured group only; the file ends, so the input disconnects.
    ASSERT_TRUE(WaitFor([&] { return Status(*w) == " Input disconnected"; }));
    EXPECT_EQ(w->Receiver.Stats().forwarded, 1u);
    // Zero ignored datagrams shows that the capture filter kept out the frame for 60002; had it
    // reached the receiver, it would have been counted here.
    EXPECT_EQ(w->Receiver.Stats().ignored, 0u);
    EXPECT_FALSE(w->Active());
    // Set by hand, since the input has already disconnected at the end of the file; what is in the
    // queue can still be drained.
    w->InputReady = true;
    ASSERT_TRUE(w->Active());
    char buffer[1024];
    // The tag block is gone: what comes out is the sentence and its line end.
    EXPECT_EQ(w->QueueDrainAll(0, buffer, 1023), static_cast<int>(test::kGga.size() + 2));
}

TEST_F(WindowFixture, SensorOutsideTheGroupsCannotStartReception) {
    Slot(0, 60104, "IN0001");
    core::NetCfg.iecIp = "127.0.0.1";
    w->Timer1SecTimer();
    w->Timer1SecTimer();
    // The configuration tick accepts the slot; it is the opening tick that finds nothing to
    // receive and counts a failure.
    EXPECT_EQ(Status(*w), " Configure a sensor for SF input fully to start reception");
    EXPECT_EQ(w->InputFailures, 1);
}

TEST_F(WindowFixture, FailsOverToTheBackupAfterSixtyQuietTicks) {
    Slot(0, 60001, "GP0001");
    core::NetCfg.iecIp = "203.0.113.1";
    core::NetCfg.backupIecIp = "203.0.113.2";
    w->Timer1SecTimer();
    // Stands in for the capture thread's message, so the test needs no adapter with these
    // addresses.
    w->Dispatch(win::WM_450_INPUT_CONNECTED);
    EXPECT_EQ(w->FailoverCountdown, 60);
    w->Timer1SecTimer();
    EXPECT_EQ(Status(*w), " Ready");
    w->Dispatch(win::WM_450_FRAMES_RECEIVED);
    w->Timer1SecTimer();
    EXPECT_EQ(Status(*w), " Active");
    w->Dispatch(win::WM_450_INPUT_IDLE);
    w->Timer1SecTimer();
    EXPECT_EQ(Status(*w), " Idle");
    // The tick that showed " Idle" and these 59 make 60 quiet ticks without a switch; the next one
    // switches to the backup.
    for (int i = 0; i < 59; ++i) w->Timer1SecTimer();
    EXPECT_EQ(LogText().find("QVE-RECV-110"), std::string::npos);
    w->Timer1SecTimer();
    EXPECT_NE(LogText().find("QVE-RECV-110: No data, switching input to 203.0.113.2\r\n"), std::string::npos);
    EXPECT_TRUE(w->UseBackupInput);
}

TEST_F(WindowFixture, RetryDelayGrowsWithFailures) {
    Slot(0, 60001, "GP0001");
    core::NetCfg.iecIp = "203.0.113.1";
    w->Timer1SecTimer();  // config; OpenDelay 2 -> 1
    for (const auto& [failures, delay] : {std::pair{9, 10}, {10, 60}, {20, 3600}, {30, 86400}}) {
        // The failure count picks the delay in ticks, and -1 makes the tick choose a new one. That
        // tick already counts one down, so 9 failures with a delay of 10 leave 9.
        w->InputFailures = failures;
        w->OpenDelay = -1;
        w->Timer1SecTimer();
        EXPECT_EQ(w->OpenDelay, delay - 1) << failures;
    }
}

TEST_F(WindowFixture, LogFileIsTrimmedToItsLast512Lines) {
    {
        // Opened without append, so anything the window has logged so far is replaced and the line
        // count is exact.
        std::ofstream out(w->LogFileName, std::ios::binary);
        for (int i = 0; i < 1023; ++i) out << "line " << i << "\r\n";
    }
    EXPECT_TRUE(w->TrimLogFile());
    EXPECT_EQ(LogText().rfind("line 0\r\n", 0), 0u);
    { std::ofstream(w->LogFileName, std::ios::app | std::ios::binary) << "line 1023\r\n"; }
    EXPECT_TRUE(w->TrimLogFile());
    const std::string text = LogText();
    EXPECT_EQ(text.rfind("line 512\r\n", 0), 0u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 513);
    EXPECT_NE(text.find(" Log file shortened to 512 lines\r\n"), std::string::npos);
}

// A log file whose place cannot be looked at is reported as a failed trim, not as a failed load.
TEST_F(WindowFixture, ALogFileThatCannotBeLookedAtFailsTheTrim) {
    const std::filesystem::path loop = home / "loop";
    // A link to itself cannot be resolved, so looking at a path through it gives an error and not
    // the plain answer that no file is there.
    std::filesystem::create_symlink(loop, loop);
    w->LogFileName = loop / "T450Receiver.log";
    EXPECT_FALSE(w->TrimLogFile());
    EXPECT_EQ(Status(*w).rfind(" Error QVE-501: ", 0), 0u) << Status(*w);
}

// A log that is there but cannot be read is a failed load of the log, not a log too short to trim.
TEST_F(WindowFixture, ALogThatCannotBeReadFailsTheTrimAsAFailedLoad) {
    std::filesystem::remove(w->LogFileName);
    // A directory in the log's place exists but cannot be read as a file, even with root's rights.
    std::filesystem::create_directory(w->LogFileName);
    EXPECT_FALSE(w->TrimLogFile());
    EXPECT_EQ(Status(*w).rfind(" Error QVE-504: ", 0), 0u) << Status(*w);
}

TEST_F(WindowFixture, RejectedLinesAreCleanedAndCapped) {
    w->TabSheetRejectedShow();
    EXPECT_TRUE(w->Receiver.RecordingRejected());
    // The literal is split after \xB0 because the hex escape would otherwise take in the c. The
    // tab and the byte 0xB0 become dots, 0x7F stays, and the line end is dropped.
    w->QueueRejectedText("a\tb\xB0" "c\x7F\r\n");
    w->FlushRejectedLines();
    EXPECT_EQ(w->MemoOutput->toPlainText().toLatin1().toStdString(), "a.b.c\x7F");
    // With the line already shown these make 2048, which does not yet pause the page. Queued text
    // reaches the memo only on the flush.
    for (int i = 0; i < 2047; ++i) w->QueueRejectedText("x");
    w->FlushRejectedLines();
    EXPECT_EQ(w->MemoOutput->blockCount(), 2048);
    w->QueueRejectedText("y");
    w->QueueRejectedText("z");
    w->FlushRejectedLines();
    EXPECT_EQ(w->MemoOutput->blockCount(), 2049);
    EXPECT_TRUE(w->RejectedPaused);
    EXPECT_FALSE(w->Receiver.RecordingRejected());
    w->RejectedPauseClick();
    // An empty text document still has one block.
    EXPECT_EQ(w->MemoOutput->blockCount(), 1);  // cleared
}

TEST_F(WindowFixture, RatesAreTheMeanOfTheLastIncreases) {
    w->TabSheetStatusShow();
    EXPECT_TRUE(w->lbProcessed->text().isEmpty());
    std::string datagram = "xx";
    auto feed = [&](int n) {
        for (int i = 0; i < n; ++i) w->Receiver.ProcessDatagram(60001, datagram.data(), 2, 0, false, nullptr);
    };
    // No datagram has come since the page was shown, so there is no increase to average and the
    // label stays empty.
    w->UpdateStatistics(true);
    EXPECT_TRUE(w->lbIgnored->text().isEmpty());
    w->Receiver.StartScan();  // lines for no queue still count as ignored datagrams
    // The header is valid but the line belongs to no queue, unlike the "xx" of feed, which has no
    // header at all.
    std::string line = std::string("UdPbC\0", 6) + "x";
    auto ignore = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // ProcessDatagram takes a writable buffer, so each call gets a fresh copy.
            std::string copy = line;
            w->Receiver.ProcessDatagram(60001, copy.data(), static_cast<int>(copy.size()), 0, false, nullptr);
        }
    };
    ignore(10);
    w->UpdateStatistics(true);
    EXPECT_EQ(w->lbIgnored->text(), "10");
    ignore(20);
    w->UpdateStatistics(true);
    // Mean of the last two increases: (10 + 20) / 2 = 15.
    EXPECT_EQ(w->lbIgnored->text(), "15");
    feed(3);
    w->ButtonResetClick();
    EXPECT_EQ(w->lbUdpHeaderErrors->text(), "0");
    // The reset also forgets the increases, so the rate is empty again and not 0.
    EXPECT_TRUE(w->lbIgnored->text().isEmpty());
}

TEST_F(WindowFixture, LogsPageShowsTheFileOrItsAbsence) {
    w->TabSheetLogShow();
    // No file yet is a normal state with a text of its own, unlike the unreadable log further
    // down.
    EXPECT_EQ(w->MemoLog->toPlainText(), "No logged events");
    w->LogLine("Something happened", true);
    w->TabSheetLogShow();
    EXPECT_TRUE(w->MemoLog->toPlainText().endsWith(" Something happened"));

    // A log that is there but cannot be read is reported, not shown as empty.
    std::filesystem::remove(w->LogFileName);
    // As a directory, the log's path exists but gives no text to show.
    std::filesystem::create_directories(w->LogFileName);
    w->TabSheetLogShow();
    EXPECT_TRUE(w->MemoLog->toPlainText().startsWith("Error QVE-508: ")) << w->MemoLog->toPlainText().toStdString();
}

TEST_F(WindowFixture, ScanGridSortsByTheClickedHeading) {
    w->FillScanGrid();
    // Before a scan has started, the grid has its heading and one row that holds the waiting
    // message.
    EXPECT_EQ(w->sgScan->RowCount(), 2);
    EXPECT_EQ(w->sgScan->Cells(4, 1).toStdString(), "Reconfiguring receiver, please wait...");
    w->Receiver.StartScan();
    auto feed = [&](int32_t port, const char* sfi, const std::string& sentence) {
        std::string d = test::Datagram(test::Tag(std::string("s:") + sfi + ",n:1") + sentence + "\r\n");
        w->Receiver.ProcessDatagram(port, d.data(), static_cast<int>(d.size()), 0, false, nullptr);
    };
    // Fed in neither port nor source order, so that each sorting below has to move rows.
    feed(60004, "GP0002", test::kGga);
    feed(60001, "GP0009", test::Sentence("GPHDT,123.4,T"));
    feed(60002, "AI0001", test::Sentence("AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0", '!'));
    w->FillScanGrid();
    ASSERT_EQ(w->sgScan->RowCount(), 4);
    EXPECT_EQ(w->sgScan->Cells(0, 1).toStdString(), "MISC");  // the table's own order: port first
    EXPECT_EQ(w->sgScan->Cells(3, 1).toStdString(), "HDT");
    // CellRect takes column, then row; row 0 is the heading.
    const QRect source = w->sgScan->CellRect(1, 0);
    w->sgScanMouseDown(Qt::LeftButton, source.center().x(), source.center().y());
    // Ascending by source gives AI0001, GP0002, GP0009; a second press on the same heading turns
    // the order round.
    EXPECT_EQ(w->sgScan->Cells(1, 1).toStdString(), "AI0001");
    w->sgScanMouseDown(Qt::LeftButton, source.center().x(), source.center().y());
    EXPECT_EQ(w->sgScan->Cells(1, 1).toStdString(), "GP0009");
    EXPECT_TRUE(w->ScanSortDescending);
    const QRect data = w->sgScan->CellRect(4, 0);
    w->sgScanMouseDown(Qt::LeftButton, data.center().x(), data.center().y());
    // A press on the heading of column 4 does not change the sorting: it stays on the source
    // column.
    EXPECT_EQ(w->ScanSortColumn, 1);
}

// The Setup program's side of the interface: it answers with fixed values and records each call,
// so a test can see what the window asked for and handed over. Both input addresses are empty,
// which is why the tick ends in the request to configure the network.
struct SetupSide : SetupForManage450 {
    int reloads = 0;
    int shown = 0;
    std::string address;
    std::vector<std::string> rows;
    void ReloadNetworkSettings() override { ++reloads; }
    std::string SystemFunctionId() const override { return "EI0042"; }
    std::string InputAddress() const override { return ""; }
    std::string BackupInputAddress() const override { return ""; }
    std::string ChartProgramAddress() const override { return "10.0.0.3"; }
    void ShowNetworkSettings() override { ++shown; }
    void TakeChartProgramAddress(const std::string& a) override { address = a; }
    void TakeScanRow(int32_t port, const std::string& source, const std::string& formatter) override {
        rows.push_back(std::to_string(port) + " " + source + " " + formatter);
    }
};

TEST_F(WindowFixture, TheSetupProgramsWindowTakesItsNetworkSettingsAndHandsOverScanRows) {
    core::StartupComplete = false;  // Setup's window waits for no start-up
    SetupSide setup;
    // Started only to show that ServeSetup stops it.
    w->Timer1Sec->start();
    w->ServeSetup(setup);
    EXPECT_TRUE(w->ServesSetup());
    EXPECT_FALSE(w->Timer1Sec->isActive());  // the Setup main window starts it
    EXPECT_TRUE(w->PageControlMain->isTabVisible(2));
    EXPECT_TRUE(w->PageControlMain->isTabVisible(4));
    w->Timer1SecTimer();
    EXPECT_EQ(setup.reloads, 1);
    // The tick read the address from ChartProgramAddress and handed it back through
    // TakeChartProgramAddress.
    EXPECT_EQ(setup.address, "10.0.0.3");
    EXPECT_STREQ(w->Receiver.OwnSfi, "EI0042");
    EXPECT_EQ(Status(*w), " Please configure network settings");
    w->ButtonConfigureNetClick();
    EXPECT_EQ(setup.shown, 1);

    w->Receiver.StartScan();
    std::string d = test::Datagram(test::Tag("s:GP0002,n:1") + test::Sentence("GPHDT,123.4,T") + "\r\n");
    w->Receiver.ProcessDatagram(60004, d.data(), static_cast<int>(d.size()), 0, false, nullptr);
    w->FillScanGrid();
    // Column 2 of row 1, the first row under the heading.
    const QRect row = w->sgScan->CellRect(2, 1);
    w->sgScanMouseDown(Qt::LeftButton, row.center().x(), row.center().y());
    EXPECT_TRUE(setup.rows.empty());  // a first press only selects
    // The second press on the selected row hands it over, once, with port, source and formatter.
    w->sgScanMouseDown(Qt::LeftButton, row.center().x(), row.center().y());
    EXPECT_EQ(setup.rows, std::vector<std::string>{"60004 GP0002 HDT"});
}

// The Setup program's window can be made wider: the "Latest data" column takes the new width.
TEST_F(WindowFixture, TheLatestDataColumnFollowsTheWidthOfTheAvailableDataPage) {
    SetupSide setup;
    w->ServeSetup(setup);
    w->show();
    w->PageControlMain->setCurrentIndex(2);
    // Showing and resizing reach the layout through events; without this the widths read below
    // would be the old ones.
    QCoreApplication::processEvents();
    const auto lastColumnFits = [this] { return w->sgScan->ColWidths(4) == w->sgScan->viewport()->width() - 178 - 5; };
    // Checked before the resize as well, so a failure further down is the fault of the resize
    // alone.
    ASSERT_TRUE(lastColumnFits());
    const int before = w->sgScan->ColWidths(4);
    w->resize(w->width() + 100, w->height());
    QCoreApplication::processEvents();
    EXPECT_TRUE(lastColumnFits()) << w->sgScan->ColWidths(4) << " of " << w->sgScan->viewport()->width();
    EXPECT_GT(w->sgScan->ColWidths(4), before);
    // With this variable set, the page is also saved as a picture in day and night colours. The
    // colour scheme is global, so the day scheme is put back for the tests that follow.
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) {
        w->grab().save(QString(keep) + "/manage450-scan-day.png");
        core::ApplyColourScheme(core::kSchemeNight, core::kPresS52, ::korvan::test::NightChartColours());
        QCoreApplication::processEvents();
        w->grab().save(QString(keep) + "/manage450-scan-night.png");
        core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, {});
    }
    w->hide();
}

struct MainWindowAt : MainWindowForManage450 {
    QRect rect;
    QRect MainWindowRect() const override { return rect; }
};

TEST_F(WindowFixture, OpensAtTheMainWindowsLowerLeftCorner) {
    MainWindowAt main;
    main.rect = QRect(40, 30, 1200, 900);
    // Must be connected before show(), which places the window. The pointer is to a local object,
    // so the connection is cleared at the end, before that object goes.
    ConnectManage450({.window = &main});
    w->show();
    QCoreApplication::processEvents();
    const QRect frame = w->frameGeometry();
    EXPECT_EQ(frame.left(), 40);
    // Top plus height, because QRect::bottom() is one pixel less: 30 + 900 = 930.
    EXPECT_EQ(frame.top() + frame.height(), 30 + 900);
    w->hide();
    ConnectManage450({});
}

TEST(Manage450Form, HasTheFormFontAndTheFramePainter) {
    ::korvan::test::TempProgramFolder home;
    // The look must be on while the window is constructed. It is a global switch, so it goes off
    // again right after; the window keeps what it took.
    core::SetWin95LookEnabled(true);
    TManage450Win w;
    core::SetWin95LookEnabled(false);
    EXPECT_EQ(w.font().family(), "Haettenschweiler");
    EXPECT_EQ(w.font().pixelSize(), 20);
    EXPECT_EQ(w.lbIgnored->font().pixelSize(), 20);  // controls without a font of their own
    EXPECT_EQ(w.MemoOutput->font().family(), "Courier New");
    EXPECT_NE(w.findChild<core::FrameDecorator*>(), nullptr);
}

TEST(CaptureFileName, PcapEndingInAnyCase) {
    EXPECT_EQ(CaptureFileName("/tmp/a.PCAP"), "/tmp/a.PCAP");
    EXPECT_EQ(CaptureFileName("/tmp/a"), "/tmp/a.pcap");
    EXPECT_EQ(CaptureFileName("a.tx"), "a.tx.pcap");
    // Four characters are too few to hold the ending, so it is added; a name that is nothing but
    // the ending, as below, is left alone.
    EXPECT_EQ(CaptureFileName(".pca"), ".pca.pcap");
    EXPECT_EQ(CaptureFileName(".pcap"), ".pcap");
}

}  // namespace
}  // namespace korvan::iec450
