// The charts-in-use message through the program's start-up on the NOAA cell, with the screen
// sender as its own program sending to a voyage data recorder on this test's own loopback:
// the sender started after the main program is found at the next minute, a redraw names the
// cell on show, and the end and the start of an operator-activity period reach the recorder as
// "Active: no" and "Active: yes".
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <map>

#include "apps/scrindel/test/LoopbackStationSettings.h"
#include "iec450/transfer/TransferDatagrams.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "platform/net/WSocketUdp.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/win/Bus.h"
#include "reports/vdr/VDRDataCollector.h"
#include "sentences/input/InputReading.h"
#include "tests/NetworkNamespace.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow {
namespace {

// The recorder's side of the screen sender's text transfers: each complete one as its file
// descriptor's text and its content.
struct TextRecorder {
    struct Transfer {
        std::map<std::uint32_t, std::string> payloads;
        std::string descriptor;
        std::string contentType;
        std::uint32_t last = 0;
        bool done = false;
    };
    struct Text {
        std::string descriptor;
        std::string content;
    };
    net::WSocketUdp socket;
    std::map<std::uint32_t, Transfer> transfers;
    std::vector<Text> texts;

    void Start()
    {
        net::UdpListenerOptions o;
        o.localAddr = "127.0.0.1";
        o.port = 60027;
        o.group = "239.192.0.27";
        socket.OnDataAvailable = [this](int) { Take(); };
        socket.Listen(o);
    }

    void Take()
    {
        std::uint8_t buffer[1500];
        net::UdpSource from;
        const int n = socket.ReceiveFrom(buffer, sizeof buffer, from);
        if (n < static_cast<int>(iec450::kShortHeaderSize)) return;
        const iec450::TransferHeader h = iec450::ReadHeader(buffer, false);
        if (h.sourceId != "EI0001" || h.messageType != iec450::kMessageData) return;
        Transfer& t = transfers[h.blockId];
        std::string payload(reinterpret_cast<char*>(buffer) + iec450::kShortHeaderSize, n - iec450::kShortHeaderSize);
        if (h.sequence == 1) {
            const std::size_t descriptorLength = static_cast<std::uint8_t>(payload[3]);
            t.contentType = payload.substr(13, static_cast<std::uint8_t>(payload[12]));
            t.descriptor = payload.substr(0, descriptorLength);
            payload = payload.substr(descriptorLength);
        }
        t.last = h.lastSequence;
        t.payloads[h.sequence] = payload;
        if (t.done || t.payloads.size() != t.last || t.contentType != "text/plain") return;
        t.done = true;
        std::string content;
        for (const auto& [sequence, part] : t.payloads) content += part;
        texts.push_back({t.descriptor, content});
    }
};

// Serves events until `done` holds, at most `timeoutMs`.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class ChartsInUseStartupTest : public test::NoaaChartStartupTest {};

TEST_F(ChartsInUseStartupTest, TheScreenSenderHearsTheCellsOnShowAndTheOperatorsActivity)
{
    if (!korvan::test::InOwnNetworkNamespace("ChartsInUseStartupTest.*")) return;
    ASSERT_TRUE(korvan::test::RunTool("ip", {"route", "add", "239.192.0.0/16", "dev", "lo"}));
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    // The test runs the seconds itself: no minute or activity edge comes from the clock.
    form->iTimers1->SetEnabled(3, false);
    reports::VDRDataCollector& collector = *CompositionRoot::VdrDataOf(*form);
    EXPECT_EQ(collector.SenderWindow(), 0u) << "no screen sender ran at start";

    // The screen sender, as a user starts it, finds the main program by its application window.
    QTemporaryDir senderFolder;
    ASSERT_TRUE(senderFolder.isValid());
    const std::filesystem::path folder = senderFolder.path().toStdString();
    scrindel::test::WriteLoopbackStationSettings(folder);
    TextRecorder recorder;
    recorder.Start();
    win::BusWindow application("TApplication", "KORVAN", nullptr, false);
    QProcess scrindel;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KORVAN_HOME", senderFolder.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    scrindel.setProcessEnvironment(env);
    scrindel.setProcessChannelMode(QProcess::ForwardedChannels);
    scrindel.start(SCRINDEL_PROGRAM, {});
    ASSERT_TRUE(scrindel.waitForStarted(10000));
    win::HWND sender = 0;
    ASSERT_TRUE(WaitFor([&] { return (sender = win::FindWindow("TMainWin", "Sorna Screen Sender")) != 0; }));
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(folder / "Scrindel.log"); }));
    WaitFor([] { return false; }, 1500);  // its transfer object is made on its first ticks

    // A redraw before the next minute sends nothing; the minute's tick finds the sender.
    form->ChartViewChanged();
    EXPECT_TRUE(collector.LastMessage().empty());
    form->MainLoopWork().lastMinute = -1;
    form->iTimers1Timer3(nullptr);
    EXPECT_EQ(collector.SenderWindow(), sender);

    // The redraw's legend list names the cell at the chart position.
    sentences::RegisterOperatorActivity(0);
    form->ChartViewChanged();
    const auto textWith = [&](const std::string& part) {
        return WaitFor([&] {
            for (const TextRecorder::Text& text : recorder.texts)
                if ((text.descriptor + text.content).find(part) != std::string::npos) return true;
            return false;
        }, 20000);
    };
    ASSERT_TRUE(textWith("chart.chart1=US4MD81M\r\n")) << korvan::test::readFile(folder / "Scrindel.log");
    EXPECT_EQ(recorder.texts.back().content.rfind("identifier=VDRI\r\nidentifier.version=1.0\r\nchart.chart1=US4MD81M\r\n", 0), 0u);
    EXPECT_NE(recorder.texts.back().descriptor.find("Active: yes"), std::string::npos) << recorder.texts.back().descriptor;

    // Thirty seconds after the last action the period ends: the sender hears it at once.
    recorder.texts.clear();
    sentences::OperatorActivityCounter = 29;
    form->iTimers1Timer3(nullptr);
    EXPECT_EQ(sentences::OperatorActivityCounter, -1);
    EXPECT_EQ(collector.LastMessage()[1], 0);
    ASSERT_TRUE(textWith("Active: no")) << korvan::test::readFile(folder / "Scrindel.log");

    // A key pressed on the main window opens the next period, announced on the next tick.
    recorder.texts.clear();
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QCoreApplication::sendEvent(form.get(), &shift);
    EXPECT_EQ(sentences::OperatorActivityCounter, 0);
    form->iTimers1Timer3(nullptr);
    EXPECT_EQ(collector.LastMessage()[1], 1);
    ASSERT_TRUE(textWith("Active: yes")) << korvan::test::readFile(folder / "Scrindel.log");

    scrindel.terminate();
    EXPECT_TRUE(scrindel.waitForFinished(5000));
}

}  // namespace
}  // namespace korvan::mainwindow
