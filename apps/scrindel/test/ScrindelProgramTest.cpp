// The screen sender as a user starts it, sending to a recorder in a network namespace of the
// test's own (the test binary runs again under "unshare -n"): the charts-in-use text and a
// screenshot arrive, one datagram lost on the way is asked for again and retransmitted, the
// recorder's acknowledgement confirms the transfer, and the main program is told that the
// link stands; a recorder that falls silent gets three acknowledgement requests and the main
// program is then told that the link is lost.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>

#include <arpa/inet.h>

#include <map>
#include <set>

#include "tests/NetworkNamespace.h"
#include "iec450/transfer/TransferDatagrams.h"
#include "platform/net/WSocketUdp.h"
#include "platform/win/Bus.h"
#include "tests/TestSupport.h"
#include "tests/UsageRun.h"

namespace korvan::scrindel {
namespace {


// A voyage data recorder: takes the transfers on the group, loses one datagram of the first
// long charts-in-use text, asks for what is missing, and acknowledges complete transfers.
struct Recorder {
    struct Transfer {
        std::map<std::uint32_t, std::string> payloads;
        std::uint32_t last = 0;
        std::string contentType;
        bool confirmed = false;
    };
    net::WSocketUdp socket;
    std::map<std::uint32_t, Transfer> transfers;
    std::uint32_t lostBlock = 0;
    std::uint32_t lostSequence = 0;
    int lostSeen = 0;
    std::vector<std::string> pictures;
    std::vector<std::string> texts;
    bool silent = false;                            // a recorder that stopped answering
    std::map<std::uint32_t, int> unansweredRequests;  // acknowledgement requests per transfer

    void Start() {
        net::UdpListenerOptions o;
        o.localAddr = "127.0.0.1";
        o.port = 60026;
        o.group = "239.192.0.26";
        socket.OnDataAvailable = [this](int) { Take(); };
        socket.Listen(o);
    }

    void Reply(const iec450::TransferHeader& about, std::uint32_t sequence, const net::UdpSource& to) {
        // Noise first: a malformed datagram and an acknowledgement of a transfer never sent.
        const char junk[] = "RrUdP junk";
        socket.SendTo(junk, sizeof junk, to);
        iec450::TransferHeader unknown;
        unknown.sourceId = "VR0001";
        unknown.destinationId = "EI0001";
        unknown.messageType = iec450::kMessageAck;
        unknown.blockId = about.blockId + 1000;
        unknown.sequence = 1;
        iec450::udp_packet stray;
        iec450::WriteHeader(stray, unknown);
        socket.SendTo(stray.data.data(), static_cast<int>(iec450::kShortHeaderSize), to);
        iec450::TransferHeader h;
        h.sourceId = "VR0001";
        h.destinationId = "EI0001";
        h.messageType = iec450::kMessageAck;
        h.blockId = about.blockId;
        h.sequence = sequence;
        iec450::udp_packet ack;
        iec450::WriteHeader(ack, h);
        socket.SendTo(ack.data.data(), static_cast<int>(iec450::kShortHeaderSize), to);
    }

    void Take() {
        std::uint8_t buffer[1500];
        net::UdpSource from;
        const int n = socket.ReceiveFrom(buffer, sizeof buffer, from);
        if (n < static_cast<int>(iec450::kShortHeaderSize)) return;
        const iec450::TransferHeader h = iec450::ReadHeader(buffer, false);
        if (h.sourceId != "EI0001") return;  // our own replies
        Transfer& t = transfers[h.blockId];
        if (silent) {
            if (h.messageType == iec450::kMessageAckRequest) ++unansweredRequests[h.blockId];
            return;
        }
        if (h.messageType == iec450::kMessageData) {
            std::string payload(reinterpret_cast<char*>(buffer) + iec450::kShortHeaderSize, n - iec450::kShortHeaderSize);
            if (h.sequence == 1) {
                const std::uint32_t descriptorLength = static_cast<std::uint8_t>(payload[3]);
                t.contentType = payload.substr(13, static_cast<std::uint8_t>(payload[12]));
                payload = payload.substr(descriptorLength);
            }
            t.last = h.lastSequence;
            if (h.sequence == 2 && t.contentType == "text/plain" && lostBlock == 0 && h.lastSequence >= 3) {
                lostBlock = h.blockId;  // the charts text's second datagram: lost on the way
                lostSequence = 2;
                ++lostSeen;
                return;
            }
            if (h.blockId == lostBlock && h.sequence == lostSequence) ++lostSeen;
            t.payloads[h.sequence] = payload;
            if (h.sequence != h.lastSequence) return;
        }
        if (t.last == 0 || t.confirmed) return;
        std::uint32_t missing = 1;
        while (t.payloads.count(missing)) ++missing;
        if (missing <= t.last) {
            Reply(h, missing - 1, from);
            return;
        }
        t.confirmed = true;
        Reply(h, t.last, from);
        Reply(h, t.last, from);  // a duplicated confirmation changes nothing
        std::string content;
        for (const auto& [sequence, payload] : t.payloads) content += payload;
        (t.contentType == "text/plain" ? texts : pictures).push_back(content);
    }
};

TEST(ScrindelProgram, SendsToARecorderThatAsksForALostDatagram) {
    if (!korvan::test::InOwnNetworkNamespace("ScrindelProgram.SendsToARecorderThatAsksForALostDatagram")) return;
    ASSERT_TRUE(korvan::test::RunTool("ip", {"route", "add", "239.192.0.0/16", "dev", "lo"}));

    korvan::test::TempProgramFolder folder;
    folder.write("Network.ini", "[Network]\r\nsystem_function_id=EI0001\r\niec_ip=127.0.0.1\r\nkorvan_ip=127.0.0.2\r\n");
    folder.write("Scrindel.ini",
                 "[Scrindel]\r\nprotocol_version=1\r\nmulticast_port=60026\r\nlocal_ip=127.0.0.1\r\n"
                 "system_function_id=EI0001\r\ndestination_sfi=VR0001\r\nimage_device=1\r\nimage_channel=1\r\n"
                 "screenshot_interval_sec=10\r\nblock_interval_ms=2\r\nmax_log_lines=1000\r\n"
                 "log_trunc_time=03:33\r\nimage_class=ECDIS\r\nimage_identifier=1\r\nlocation=Bridge\r\n"
                 "furuno_vdr_mode=0\r\n");
    Recorder recorder;
    recorder.Start();
    std::vector<std::uint32_t> linkMessages;
    win::BusWindow application("TApplication", "KORVAN", [](const win::WindowMessage&) -> win::LRESULT { return 0; },
                               false);
    win::BusWindow kestrava("TForm1", "Brisline KORVAN", [&](const win::WindowMessage& m) -> win::LRESULT {
        linkMessages.push_back(m.msg);
        return 0;
    });

    QProcess scrindel;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KORVAN_HOME", QString::fromStdString(folder.path().string()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    scrindel.setProcessEnvironment(env);
    scrindel.setProcessChannelMode(QProcess::ForwardedChannels);
    scrindel.start(SCRINDEL_PROGRAM, {});
    ASSERT_TRUE(scrindel.waitForStarted(10000));

    auto waitFor = [&](auto done, int ms) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    };
    win::HWND sender = 0;
    ASSERT_TRUE(waitFor([&] { return (sender = win::FindWindow("TMainWin", "Sorna Screen Sender")) != 0; }, 10000));
    std::string block(9, '\0');
    block[0] = 9;
    block[1] = 1;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    block[2] = static_cast<char>(now.date().year() - 2000), block[3] = static_cast<char>(now.date().month());
    block[4] = static_cast<char>(now.date().day()), block[5] = static_cast<char>(now.time().hour());
    block[6] = static_cast<char>(now.time().minute()), block[7] = static_cast<char>(now.time().second());
    block += "identifier=VDRI\r\nidentifier.version=1.0\r\n";
    for (int n = 1; n <= 120; ++n)  // a text of four datagrams
        block += "chart.chart" + std::to_string(n) + "=US5MA" + std::to_string(10 + n) + "M\r\n";
    block += '\0';
    // Once the sender has made its transfer object it takes the text.
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(folder / "Scrindel.log"); }, 10000));
    waitFor([] { return false; }, 1500);
    ASSERT_TRUE(win::SendCopyData(sender, kestrava.Handle(), win::COPYDATA_CHARTS_IN_USE, block).delivered);

    ASSERT_TRUE(waitFor([&] { return !recorder.pictures.empty() && recorder.lostSeen == 2; }, 40000))
        << korvan::test::readFile(folder / "Scrindel.log");
    ASSERT_TRUE(waitFor([&] { return !linkMessages.empty() && linkMessages.back() == win::WM_VDR_SCREENSHOT_LINK_OK; },
                        3000))
        << linkMessages.size() << " link messages; " << korvan::test::readFile(folder / "Scrindel.log");
    // The recorder falls silent: three acknowledgement requests, then the link is reported lost.
    recorder.silent = true;
    ASSERT_TRUE(waitFor([&] { return linkMessages.back() == win::WM_VDR_SCREENSHOT_LINK_LOST; }, 30000));
    ASSERT_EQ(recorder.unansweredRequests.size(), 1u);
    EXPECT_EQ(recorder.unansweredRequests.begin()->second, 3);
    // The end of the session closes the program without a question.
    scrindel.terminate();
    EXPECT_TRUE(scrindel.waitForFinished(5000));
    const std::string log = korvan::test::readFile(folder / "Scrindel.log");
    EXPECT_EQ(log.substr(log.size() - std::string("Scrindel shutting down\r\n").size()), "Scrindel shutting down\r\n");

    EXPECT_NE(recorder.texts.back().find("chart.chart120=US5MA130M"), std::string::npos);
    EXPECT_EQ(recorder.lostSeen, 2) << "the lost datagram was sent again";
    const std::string& png = recorder.pictures.front();
    const QImage picture = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG");
    EXPECT_FALSE(picture.isNull());
    if (const char* keep = std::getenv("KORVAN_GRAB_FOLDER"))
        picture.save(QString::fromStdString(std::string(keep) + "/scrindel-screenshot.png"));
}


// "--help" prints the usage and ends, without a window and without a file.
TEST(ProgramUsage, ScrindelPrintsItsUsageAndEnds) { korvan::test::ExpectUsageAndEnd(SCRINDEL_PROGRAM, "Scrindel"); }

}  // namespace
}  // namespace korvan::scrindel
