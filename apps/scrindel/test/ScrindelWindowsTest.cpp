// The screen sender's windows, built and connected as the program's main does: the start-up
// ticks, the link with the main program, the log, the counters, closing, the dialogs, and each
// window as a picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "apps/scrindel/SenderNetConfigHost.h"
#include "apps/scrindel/TConfigWin.h"
#include "apps/scrindel/TLogViewWin.h"
#include "apps/scrindel/TMainWin.h"
#include "apps/scrindel/test/ScrindelTestSupport.h"
#include "netconfig/TNetConfigWin.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "tests/TestSupport.h"

namespace korvan::scrindel {
namespace {

// The order of the members matters, since they are built from top to bottom and destroyed in
// reverse. The folder and the recording message boxes are there before the first window and
// outlive the last one. MainWin comes before the windows and the host that take it by reference,
// the host before NetConfigWin, and NetConfigWin before the adapter that hands its settings to the
// sender.
struct Windows : ::testing::Test {
    korvan::test::TempProgramFolder folder;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    test::FakeScreen screen;
    TMainWin MainWin;
    TLogViewWin LogViewWin{MainWin};
    TConfigWin ConfigWin{MainWin};
    SenderNetConfigHost host{MainWin};
    netconfig::TNetConfigWin NetConfigWin{host};
    NetConfigForSender network{NetConfigWin};

    // The links refer to nearly all members, so they are made in the constructor's body, when
    // every member exists. The tests then call Timer1SecTimer themselves where they need a tick.
    Windows() { MainWin.Connect({LogViewWin, ConfigWin, NetConfigWin, screen, network}); }

    std::string Status() const { return MainWin.PanelStatus->Caption().toStdString(); }
    std::string Log() const { return korvan::test::readFile(folder / "Scrindel.log"); }
    // The ASSERT macros need a function that returns void, and a failure leaves only Save, not the
    // test that called it. The picture goes to the temporary folder; KORVAN_GRAB_FOLDER, when set,
    // gets a further copy that the test does not depend on.
    void Save(QWidget& w, const char* name) {
        const QImage picture = w.grab().toImage();
        ASSERT_FALSE(picture.isNull());
        ASSERT_TRUE(picture.save(QString::fromStdString((folder / name).string())));
        if (const char* keep = std::getenv("KORVAN_GRAB_FOLDER"))
            picture.save(QString::fromStdString(std::string(keep) + "/" + name));
    }
};

TEST_F(Windows, AFreshInstallationAsksForTheNetworkSettingsUntilTheyAreSaved) {
    MainWin.Timer1SecTimer();
    // ASSERT and not EXPECT, because the pointer is dereferenced further down.
    ASSERT_NE(MainWin.Multicast(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(folder / "Scrindel.ini"));
    EXPECT_NE(Log().find("Scrindel starting"), std::string::npos);
    EXPECT_NE(Log().find("Error MCE-227: Missing local_ip value"), std::string::npos);
    MainWin.MenuNetConfigClick();
    MainWin.Timer1SecTimer();
    EXPECT_EQ(Status(), " Please configure network settings");
    ASSERT_TRUE(NetConfigWin.isVisible());
    NetConfigWin.EditSFI->setText("EI0001");
    NetConfigWin.cmbIECIP->setEditText("127.0.0.1");
    NetConfigWin.cmbKORVANIP->setEditText("127.0.0.2");
    NetConfigWin.ButtonSaveClick();
    EXPECT_FALSE(NetConfigWin.isVisible());
    EXPECT_EQ(MainWin.Multicast()->GetLocalIp(), "127.0.0.1");
    EXPECT_EQ(MainWin.Multicast()->system_function_id, "EI0001");
    EXPECT_FALSE(MainWin.ConfigLoaded);  // reloads on the next tick
    MainWin.Timer1SecTimer();
    EXPECT_EQ(Status(), " Idle");
}

TEST_F(Windows, ChartsInUseMessagesAreDecodedAndTheLinkStateIsPostedOnChange) {
    std::vector<std::uint32_t> posted;
    // Plays the main program: it records the number of each message that reaches it. The vector is
    // declared first because the handler holds a reference to it.
    win::BusWindow kestrava("TForm1", "Brisline KORVAN", [&](const win::WindowMessage& m) -> win::LRESULT {
        posted.push_back(m.msg);
        return 0;
    });
    MainWin.Timer1SecTimer();
    // Delivers a block as another program's WM_COPYDATA would, with the sending window's handle in
    // wParam. The message only points to the local data, so it is valid just for the duration of
    // the WMCopyData call.
    auto send = [&](std::string block, std::uint64_t id = win::COPYDATA_CHARTS_IN_USE) {
        win::CopyData data{id, std::move(block)};
        win::WindowMessage m;
        m.msg = win::WM_COPYDATA;
        m.wParam = kestrava.Handle();
        m.copyData = &data;
        MainWin.WMCopyData(m);
    };
    // An id other than COPYDATA_CHARTS_IN_USE must not make the sending window known as the main
    // program.
    send("x", 100);
    EXPECT_EQ(MainWin.MainProgramWindow, 0u);
    // Header of 9 bytes: the milliseconds are byte 8, in hundredths of a second.
    send(std::string("\x09\x01\x16\x03\x05\x0e\x07\x09\x14", 9) + "chart.chart1=A\r\n" + std::string(1, '\0'));
    EXPECT_EQ(MainWin.MainProgramWindow, kestrava.Handle());
    MulticastManager& m = *MainWin.Multicast();
    // The zero byte that ends the sent text is not part of what is kept.
    EXPECT_EQ(m.charts_text, "chart.chart1=A\r\n");
    // Bytes 2 to 7 hold the time: 0x16 is 22 for 2022, then month 3, day 5, 0x0e for 14 hours, 7
    // minutes and 9 seconds. The weekday is not sent; it follows from the date.
    EXPECT_EQ(FormatRfcDate(m.charts_time), "Sat, 05 Mar 2022 14:07:09");
    // Byte 8 is 0x14, so 20 hundredths, which makes 200 ms.
    EXPECT_EQ(MillisecondsOf(m.charts_time), 200);
    EXPECT_TRUE(m.charts_active);
    // A byte 8 beyond 99 hundredths carries no milliseconds.
    send(std::string("\x09\x01\x16\x03\x05\x0e\x07\x09\xc8", 9) + "chart.chart1=A\r\n" + std::string(1, '\0'));
    // 0xc8 is 200 hundredths; the result is 0 and not 2000 ms, and the rest of the message still
    // counts.
    EXPECT_EQ(MillisecondsOf(m.charts_time), 0);
    // Header of 8: the text starts at byte 8; month 13 is ignored.
    send(std::string("\x08\x00\x16\x03\x05\x0e\x07\x09", 8) + "B");
    // Byte 0 gives the header's length, here 8, so "B" follows the seconds directly; it also shows
    // that a text without a closing zero byte is taken whole. The header contains a zero byte,
    // which is why its string is built with an explicit length.
    EXPECT_EQ(m.charts_text, "B");
    // Byte 1 is the active flag: 1 in the messages before, 0 in this one.
    EXPECT_FALSE(m.charts_active);
    send(std::string("\x08\x00\x16\x0d\x05\x0e\x07\x09", 8) + "C");
    // 0x0d is month 13. The whole message is dropped, not just its time, so the text of the
    // message before stays.
    EXPECT_EQ(m.charts_text, "B");

    // Three reports make two messages: the first false counts as a change, the second repeats it
    // and posts nothing, and true is a change again.
    MainWin.ReportLinkState(false);
    MainWin.ReportLinkState(false);
    MainWin.ReportLinkState(true);
    // Posted messages arrive only while events are processed. The loop ends as soon as both are
    // there and gives up after 20 rounds of at most 20 ms each.
    for (int i = 0; i < 20 && posted.size() < 2; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Comparing the whole list checks the order and the absence of a repeated message at once.
    EXPECT_EQ(posted, (std::vector<std::uint32_t>{win::WM_VDR_SCREENSHOT_LINK_LOST, win::WM_VDR_SCREENSHOT_LINK_OK}));
}

TEST_F(Windows, TheLogIsCutToItsLastHalfAndShownInTheLogWindow) {
    MainWin.Timer1SecTimer();
    // Empties the file, so that the lines written at start-up do not upset the count below.
    std::ofstream(folder / "Scrindel.log", std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 1000; ++i) MainWin.SetStatus("line " + std::to_string(i), true);
    ASSERT_TRUE(MainWin.ShortenLogFile());
    const std::string log = Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 501);
    EXPECT_EQ(log.find("line 499 "), std::string::npos);
    EXPECT_NE(log.find(" line 500\r\n"), std::string::npos);
    EXPECT_NE(log.find(" Log file shortened to 500 lines\r\n"), std::string::npos);
    LogViewWin.show();
    // One block for each line of the file: the line break at its end must not add an empty block.
    EXPECT_EQ(LogViewWin.MemoLog->document()->blockCount(), 501);
    // The window is open now, so a new log line has to reach it without showing it again.
    MainWin.SetStatus("after showing", true);
    EXPECT_TRUE(LogViewWin.MemoLog->toPlainText().endsWith("after showing"));
    MainWin.Multicast()->header_errors = 4;
    LogViewWin.UpdateCounts();
    EXPECT_EQ(LogViewWin.LabelUDPHeaderCount->text(), "4");
    LogViewWin.ButtonResetCountClick();
    // The reset refreshes the label itself; UpdateCounts is not called again.
    EXPECT_EQ(LogViewWin.LabelUDPHeaderCount->text(), "0");
    Save(LogViewWin, "scrindel-log.png");
}

TEST_F(Windows, CountersAndClosing) {
    MainWin.TransmitCountDblClick();  // before the first tick: nothing happens
    MainWin.Timer1SecTimer();
    MainWin.Multicast()->confirmed_count = 7;
    MainWin.UpdateCounters();
    EXPECT_EQ(MainWin.LabelSentVal->text(), "7");
    MainWin.TransmitCountDblClick();
    // The label is back at 0 without another UpdateCounters.
    EXPECT_EQ(MainWin.LabelSentVal->text(), "0");

    MainWin.show();
    // An answer has to be set before the call that opens the box, since the box is answered while
    // that call runs. No keeps the window open, Yes lets it close.
    boxes.Answer(vcl::IDNO);
    MainWin.close();
    EXPECT_TRUE(MainWin.isVisible());
    EXPECT_EQ(boxes.Calls().back().caption, "Scrindel WARNING");
    boxes.Answer(vcl::IDYES);
    MainWin.MenuExitClick();
    EXPECT_FALSE(MainWin.isVisible());
    // Closing the window and leaving by the menu asked once each.
    EXPECT_EQ(boxes.Calls().size(), 2u);
    const std::string log = Log();
    EXPECT_LT(log.find("Scrindel closed by operator"), log.find("Scrindel shutting down"));
}

TEST_F(Windows, ConfigurationDialogChecksAndSaves) {
    // Both files must be there before the first tick, which reads them. The second one has no
    // location, has a placeholder as destination and a port outside the dialog's list.
    folder.write("Network.ini", "[Network]\r\nsystem_function_id=EI0001\r\niec_ip=127.0.0.1\r\nkorvan_ip=127.0.0.2\r\n");
    folder.write("Scrindel.ini", "[Scrindel]\r\nlocal_ip=127.0.0.1\r\nmulticast_port=60021\r\nsystem_function_id=EI0001\r\n"
                                 "destination_sfi=XXXXXX\r\nimage_device=1\r\nimage_channel=1\r\nblock_interval_ms=10\r\n"
                                 "screenshot_interval_sec=60\r\nmax_log_lines=1000\r\nlog_trunc_time=16:30\r\n"
                                 "furuno_vdr_mode=0\r\n");
    MainWin.Timer1SecTimer();
    MainWin.MenuNetConfigClick();  // open: Configure does nothing
    NetConfigWin.show();
    MainWin.MenuConfigureClick();
    // The network dialog keeps its turn: a request for the configuration is not even remembered
    // for later.
    EXPECT_TRUE(MainWin.NetConfigPending);
    EXPECT_FALSE(MainWin.ConfigPending);
    NetConfigWin.hide();
    ConfigWin.show();
    EXPECT_EQ(ConfigWin.cbMulticastPort->currentIndex(), -1);  // 60021 is not offered
    // Six characters are not enough: "123456" is refused while "VR0001" passes, and a refused
    // field blocks the Save button.
    ConfigWin.EditDestinationSFI->setText("123456");
    EXPECT_TRUE(ConfigWin.LabelErrorDestinationSFI->isVisibleTo(&ConfigWin));
    EXPECT_FALSE(ConfigWin.ButtonSave->isEnabled());
    ConfigWin.EditDestinationSFI->setText("VR0001");
    ConfigWin.EditScreenInterval->setText("15");
    EXPECT_TRUE(ConfigWin.EditSync->isVisibleTo(&ConfigWin));
    EXPECT_EQ(ConfigWin.EditSync->text(), "8");
    // The limit reads "0 - 14,0": a comma is a decimal mark as the shown point is.
    const std::pair<const char*, bool> typings[] = {{"14,5", true}, {"abc", true}, {"1,2,3", true}, {"12.5", false}, {"12,5", false}};
    // The last entry has to be an accepted one, because it stays in the field and is saved: "12,5"
    // is read back as 12.5 further down. "1,2,3" is refused for its second decimal mark, "14,5"
    // for lying above 14.
    for (const auto& [typed, refused] : typings) {
        ConfigWin.EditSync->setText(typed);
        EXPECT_EQ(ConfigWin.LabelErrorSync->isVisibleTo(&ConfigWin), refused) << typed;
    }
    ConfigWin.EditLocation->setText("");
    EXPECT_EQ(ConfigWin.LabelErrorLocation->text(), "Cannot be blank");
    ConfigWin.EditLocation->setText("Bridge");
    // Unlike the location, the identifier may be empty; Save stays enabled and the value reads
    // back as 0.
    ConfigWin.EditImageIdentifier->setText("");
    ASSERT_TRUE(ConfigWin.ButtonSave->isEnabled());
    Save(ConfigWin, "scrindel-config.png");
    ConfigWin.ButtonSaveClick();
    EXPECT_FALSE(ConfigWin.isVisible());
    // The dialog's values are checked only after a tick has loaded the saved configuration.
    MainWin.Timer1SecTimer();
    MulticastManager& m = *MainWin.Multicast();
    EXPECT_EQ(m.multicast_port, 60021);  // written back as it was
    EXPECT_EQ(m.destination_sfi, "VR0001");
    EXPECT_EQ(m.screenshot_interval_sec, 15);
    EXPECT_FLOAT_EQ(m.sync_start, 12.5f);
    EXPECT_EQ(m.image_identifier, 0);
    EXPECT_EQ(m.location, "Bridge");
}

TEST_F(Windows, ALockedConfigurationShowsEveryInputDisabled) {
    folder.write("Scrindel.ini", "[Scrindel]\r\nlocal_ip=127.0.0.1\r\nmulticast_port=60026\r\nsystem_function_id=EI0001\r\n"
                                 "destination_sfi=VR0001\r\nimage_device=1\r\nimage_channel=1\r\nblock_interval_ms=10\r\n"
                                 "screenshot_interval_sec=60\r\nmax_log_lines=1000\r\nlog_trunc_time=16:30\r\n"
                                 "furuno_vdr_mode=0\r\nlocation=Bridge\r\n");
    MainWin.Timer1SecTimer();
    ConfigWin.show();
    EXPECT_TRUE(ConfigWin.ButtonLock->isEnabled());
    // Both answers are queued ahead, as the boxes come up inside the click.
    boxes.Answer(vcl::IDYES);
    boxes.Answer(vcl::IDYES);
    ConfigWin.ButtonLockClick();
    EXPECT_FALSE(ConfigWin.isVisible());
    EXPECT_TRUE(MainWin.ConfigPending);
    MainWin.Timer1SecTimer();  // reads the file again
    EXPECT_TRUE(MainWin.Multicast()->locked);
    MainWin.ConfigPending = false;
    ConfigWin.show();
    EXPECT_EQ(ConfigWin.ButtonLock->text(), "Locked");
    EXPECT_FALSE(ConfigWin.ButtonLock->isEnabled());
    EXPECT_FALSE(ConfigWin.EditLocation->isEnabled());
    EXPECT_FALSE(ConfigWin.cbProtocol->isEnabled());
}

// The main window, the log window, the configuration dialog and the network settings dialog
// stand centred on the screen.
TEST_F(Windows, StandInTheMiddleOfTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // No window is shown here, so the positions are those set while the windows were built and
    // connected. The centres may be up to 40 pixels off in each direction.
    for (QWidget* w : {static_cast<QWidget*>(&MainWin), static_cast<QWidget*>(&LogViewWin), static_cast<QWidget*>(&ConfigWin),
                       static_cast<QWidget*>(&NetConfigWin)}) {
        EXPECT_LE(std::abs(w->geometry().center().x() - screen.center().x()), 40) << w->objectName().toStdString();
        EXPECT_LE(std::abs(w->geometry().center().y() - screen.center().y()), 40) << w->objectName().toStdString();
    }
}

// Every error text of the configuration dialog stands whole inside the dialog.
TEST_F(Windows, TheConfigurationDialogsErrorTextsAreNotCut) {
    for (const QLabel* l : {ConfigWin.LabelErrorDestinationSFI, ConfigWin.LabelErrorDevice, ConfigWin.LabelErrorChannel,
                            ConfigWin.LabelErrorScreenInterval, ConfigWin.LabelErrorSync,
                            ConfigWin.LabelErrorImageIdentifier, ConfigWin.LabelErrorLocation}) {
        // A label narrower than its size hint would cut its text.
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
        // geometry() is relative to the label's parent, so this comparison holds for labels that
        // are direct children of the dialog.
        EXPECT_TRUE(ConfigWin.rect().contains(l->geometry())) << l->objectName().toStdString();
    }
    EXPECT_GE(ConfigWin.width(), 568);
    EXPECT_EQ(ConfigWin.height(), 407);
}

TEST_F(Windows, EnterClosesTheLogWindow) {
    LogViewWin.show();
    LogViewWin.activateWindow();
    // Activation is asynchronous, so the test waits for it before it sets the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&LogViewWin));
    LogViewWin.MemoLog->setFocus();
    // The key goes to the memo and not to the window: Return must close the window even when the
    // text field has the focus.
    QTest::keyClick(LogViewWin.MemoLog, Qt::Key_Return);
    EXPECT_FALSE(LogViewWin.isVisible());
}

TEST_F(Windows, TheConfigurationDialogsTabOrderStartsWithItsButtons) {
    std::vector<std::string> order;
    QWidget* w = ConfigWin.ButtonCancel;
    // The focus chain is a ring that also holds labels and other widgets the Tab key passes over;
    // the inner loop skips those. It cannot run forever, since ButtonCancel itself takes the
    // focus. Hidden and disabled widgets are in the chain too, so the order does not depend on the
    // dialog's state.
    for (int i = 0; i < 13; ++i, w = w->nextInFocusChain()) {
        while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
        order.push_back(w->objectName().toStdString());
    }
    const std::vector<std::string> expected = {"ButtonCancel", "ButtonSave", "cbMulticastPort", "EditDestinationSFI",
                                               "EditDevice", "EditChannel", "EditScreenInterval", "cbImageClass",
                                               "EditImageIdentifier", "EditLocation", "ButtonLock", "EditSync",
                                               "cbProtocol"};
    EXPECT_EQ(order, expected);
}

TEST_F(Windows, MainWindowRendersToPng) {
    MainWin.Timer1SecTimer();
    // The values are set directly, without a transfer, and reach the labels through
    // UpdateCounters. The tick before is needed, as it provides the object that holds them.
    MainWin.Multicast()->confirmed_count = 12;
    MainWin.Multicast()->unconfirmed_count = 1;
    MainWin.Multicast()->max_retransmissions_reached = true;
    MainWin.UpdateCounters();
    MainWin.SetStatus("Transferring...", false);
    MainWin.show();
    Save(MainWin, "scrindel-main.png");
}

}  // namespace
}  // namespace korvan::scrindel
