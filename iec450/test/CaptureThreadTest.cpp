/*
 * Drives the capture thread against recorded files and hand-built frames, and tests the frame
 * parsing functions on their own. The fixture gives the thread a bus window and a report callback
 * that append to two vectors, and the tests turn the event loop until the expected entry is there.
 * Frames enter the ring either through StartCapture, which reads a capture file through the pcap
 * binding, or through StoreFrame called straight from the test, and they leave it through
 * TakeFrame. The FrameLayout tests need neither thread nor window: they pass byte vectors to the
 * locating and checksum functions.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <pcap/pcap.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "iec450/FrameLayout.h"
#include "iec450/PCapReceiveThread.h"
#include "iec450/PcapBinding.h"
#include "platform/win/Bus.h"
#include "iec450/test/Iec450TestSupport.h"
#include "tests/TestSupport.h"

namespace korvan::iec450 {
namespace {

using test::Frame;

// A bus window that records the capture thread's messages, and the thread's reports.
struct CaptureFixture : ::testing::Test {
    std::vector<uint32_t> messages;
    std::vector<CaptureReport> reports;
    std::unique_ptr<win::BusWindow> owner;
    std::unique_ptr<TPCapReceiveThread> thread;

    void SetUp() override {
        ASSERT_TRUE(LoadPcapLibrary());
        owner = std::make_unique<win::BusWindow>("CaptureOwner", "capture owner",
                                                 [this](const win::WindowMessage& m) -> win::LRESULT {
                                                     messages.push_back(m.msg);
                                                     return 0;
                                                 }, false);
        // The thread gets the owner's handle, so the owner must exist first and must outlive it.
        thread = std::make_unique<TPCapReceiveThread>(owner->Handle(), 0,
                                                      [this](const CaptureReport& r) { reports.push_back(r); });
    }
    // Ends the thread while the window and both vectors its callbacks write to still exist.
    void TearDown() override { thread.reset(); }

    // Processes events until done() holds or 5 seconds have passed. done() is asked once more at
    // the end, so a condition met in the last round still counts, and a time-out shows as false.
    template <typename Done>
    bool WaitFor(Done done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    int Count(uint32_t msg) const { return static_cast<int>(std::count(messages.begin(), messages.end(), msg)); }
};

TEST_F(CaptureFixture, CaptureFileIsReplayedIntoTheRing) {
    KORVAN_SHARED_DATA_OR_SKIP(file, "iec450/iec-61162-450-nmea-multisentence.pcap");
    thread->StartCapture("file://" + file.string(), "ip and udp", CaptureLive, "");
    // The disconnect message comes at the end of the file, so by now the frame must be in the ring
    // and the other counts are final.
    ASSERT_TRUE(WaitFor([&] { return Count(win::WM_450_INPUT_DISCONNECTED) == 1; }));
    EXPECT_EQ(Count(win::WM_450_INPUT_CONNECTED), 1);
    EXPECT_EQ(Count(win::WM_450_FRAMES_RECEIVED), 1);
    CapturedFrame frame;
    // A start value other than 0 shows that TakeFrame writes the count itself.
    uint32_t dropped = 99;
    ASSERT_TRUE(thread->TakeFrame(&frame, dropped));
    EXPECT_EQ(dropped, 0u);
    EXPECT_EQ(frame.Port, 60104);
    // Six bytes are compared, so the NUL after the five letters must be there too.
    EXPECT_EQ(std::memcmp(frame.Data + frame.PayloadOffset, "UdPbC", 6), 0);
    EXPECT_EQ(frame.PayloadOffset + frame.PayloadLength, frame.Length);
    EXPECT_FALSE(thread->TakeFrame(&frame, dropped));
    EXPECT_TRUE(reports.empty());
}

TEST_F(CaptureFixture, RunErrorsAreReported) {
    KORVAN_SHARED_DATA_OR_SKIP(file, "iec450/iec-61162-450-nmea.pcap");
    struct Case {
        std::string address, filter, text;
        int32_t mode = CaptureLive;
        std::string fileName;
        // Expected ErrorToLog; only the case of the unwritable output file turns it off.
        bool toLog = true;
    };
    const std::string source = "file://" + file.string();
    const Case cases[] = {
        {"", "udp", "Error QVE-RECV-103: No connection IP address specified"},
        {"203.0.113.77", "udp", "Error QVE-RECV-104: No netword device found for IP 203.0.113.77"},
        {"file:///nonexistent/x.pcap", "udp", "Error QVE-RECV-105: Unable to open adapter 'file:///nonexistent/x.pcap'"},
        {source, "", "Error QVE-RECV-107: No packet filter specified."},
        {source, "udp and and", "Error QVE-RECV-108: Packet filter syntax error."},
        {source, "udp", "Error QVE-RECV-111: Error opening pcap file (", CaptureLiveToFile, "/nonexistent/dir/x.pcap", false},
    };
    for (const Case& c : cases) {
        // Cleared before the start, so that reports[0] belongs to this case and not to the one
        // before.
        reports.clear();
        thread->StartCapture(c.address, c.filter, c.mode, c.fileName);
        ASSERT_TRUE(WaitFor([&] { return !reports.empty(); })) << c.text;
        // rfind with position 0 can only match at the start, so this is a prefix test: the report
        // may go on with details, as after the open bracket of QVE-RECV-111.
        EXPECT_EQ(reports[0].ErrorText.rfind(c.text, 0), 0u) << reports[0].ErrorText;
        EXPECT_EQ(reports[0].ErrorToLog, c.toLog) << c.text;
        EXPECT_TRUE(reports[0].ErrorIsFailure);
    }
    // The messages are not cleared between cases, so this covers all six: no failed start may
    // announce a connection.
    EXPECT_EQ(Count(win::WM_450_INPUT_CONNECTED), 0);
    // Without the binding.
    auto saved = Pcap().pcap_next_ex;
    Pcap().pcap_next_ex = nullptr;
    reports.clear();
    thread->StartCapture(source, "udp", CaptureLive, "");
    const bool reported = WaitFor([&] { return !reports.empty(); });
    Pcap().pcap_next_ex = saved;
    ASSERT_TRUE(reported);
    EXPECT_EQ(reports[0].ErrorText, "Error QVE-RECV-112: WinPCap is not installed");
}

TEST_F(CaptureFixture, RingDropsWhenFullAndAnnouncesOncePerBatch) {
    const std::vector<uint8_t> f = Frame(60001, "UdPbC");
    // Stores from the test itself with no capture running and nothing taken in between, so the
    // ring must overflow.
    for (int i = 0; i < kFrameSlots + 2; ++i) thread->StoreFrame(f.data(), static_cast<uint32_t>(f.size()), DLT_EN10MB);
    // 8194 stores give one message, so a reader must empty the ring on each message instead of
    // taking one frame per message.
    ASSERT_TRUE(WaitFor([&] { return Count(win::WM_450_FRAMES_RECEIVED) == 1; }));
    CapturedFrame frame;
    uint32_t dropped = 0;
    ASSERT_TRUE(thread->TakeFrame(&frame, dropped));
    EXPECT_EQ(dropped, 3u);  // 8191 kept of 8194
    int taken = 1;
    while (thread->TakeFrame(&frame, dropped)) {
        // The first TakeFrame handed over the whole count of lost frames; later ones must not
        // report it again.
        EXPECT_EQ(dropped, 0u);
        ++taken;
    }
    EXPECT_EQ(taken, kFrameSlots - 1);
    // Once the ring has been emptied, the next frame is announced anew.
    thread->StoreFrame(f.data(), static_cast<uint32_t>(f.size()), DLT_EN10MB);
    EXPECT_TRUE(WaitFor([&] { return Count(win::WM_450_FRAMES_RECEIVED) == 2; }));
}

// Each stored frame carries the verdict on its UDP checksum: a recorded frame as it is (the
// NAVD capture was recorded with a checksum that does not verify), with its checksum field
// cleared, and with one payload byte changed.
TEST_F(CaptureFixture, StoredFramesCarryTheirUdpChecksumVerdict) {
    KORVAN_SHARED_DATA_OR_SKIP(single, "iec450/iec-61162-450-nmea.pcap");
    KORVAN_SHARED_DATA_OR_SKIP(navd, "iec450/iec-61162-450-nmea-multisentence.pcap");
    // Copies the first frame out, because pcap's data pointer is not valid after the handle is
    // closed. Any failure gives an empty vector, which the callers' ASSERT_FALSE catches.
    const auto firstFrame = [](const std::filesystem::path& file) {
        char error[PCAP_ERRBUF_SIZE];
        pcap_t* p = pcap_open_offline(file.c_str(), error);
        pcap_pkthdr* h = nullptr;
        const u_char* data = nullptr;
        std::vector<uint8_t> frame;
        if (p != nullptr && pcap_next_ex(p, &h, &data) == 1) frame.assign(data, data + h->caplen);
        if (p != nullptr) pcap_close(p);
        return frame;
    };
    const std::vector<uint8_t> good = firstFrame(single);
    ASSERT_FALSE(good.empty());
    const auto ref = LocateUdpPayload(good.data(), good.size(), DLT_EN10MB);
    ASSERT_TRUE(ref);
    std::vector<uint8_t> absent = good;
    // The checksum is the last field of the UDP header, so its two bytes stand right before the
    // payload. Zero there means that the sender gave no checksum.
    absent[ref->offset - 2] = absent[ref->offset - 1] = 0;
    std::vector<uint8_t> changed = good;
    // One flipped bit changes the one's complement sum, so the old checksum cannot verify any
    // more.
    changed[ref->offset + 10] ^= 0x01;
    struct Case {
        const char* name;
        std::vector<uint8_t> frame;
        bool absent, wrong;
    };
    const Case cases[] = {{"recorded", good, false, false},
                          {"checksum cleared", absent, true, false},
                          {"payload changed", changed, false, true},
                          {"NAVD as recorded", firstFrame(navd), false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.frame.empty());
        thread->StoreFrame(c.frame.data(), static_cast<uint32_t>(c.frame.size()), DLT_EN10MB);
        CapturedFrame frame;
        uint32_t dropped = 0;
        // Taking the frame in each round leaves the ring empty, so the next round reads its own
        // frame.
        ASSERT_TRUE(thread->TakeFrame(&frame, dropped));
        EXPECT_EQ(frame.ChecksumAbsent, c.absent);
        EXPECT_EQ(frame.ChecksumWrong, c.wrong);
    }
}

// A checksum field that holds only the pseudo header's folded sum is one the sender left for a
// network card to finish; a wrong checksum is not taken for one.
TEST(FrameLayout, AnUnfinishedChecksumIsToldFromAWrongOne) {
    std::vector<uint8_t> f = Frame(60001, "UdPbC\\s:EI0001*00\\$GPZDA,1*00\r\n");
    const auto ref = LocateUdpPayload(f.data(), f.size(), DLT_EN10MB);
    ASSERT_TRUE(ref);
    // Protocol 17 plus the UDP length, which is the payload and its 8 header bytes. Here the
    // payload has 31 bytes, so the start value is 17 + 39 = 56.
    uint32_t pseudo = 17 + ref->length + 8;
    for (size_t i = 14 + 12; i < 14 + 20; i += 2) pseudo += static_cast<uint32_t>((f[i] << 8) | f[i + 1]);
    while (pseudo >> 16) pseudo = (pseudo & 0xFFFF) + (pseudo >> 16);
    const auto setChecksum = [&](uint32_t value) {
        f[ref->offset - 2] = static_cast<uint8_t>(value >> 8);
        f[ref->offset - 1] = static_cast<uint8_t>(value);
    };
    setChecksum(pseudo);
    // The verdict alone stays Wrong for an unfinished checksum; only HasUnfinishedUdpChecksum
    // tells the two apart.
    EXPECT_EQ(CheckUdpChecksum(f.data(), *ref), UdpChecksum::Wrong);
    EXPECT_TRUE(HasUnfinishedUdpChecksum(f.data(), *ref));
    setChecksum(pseudo ^ 0x5A5A);
    EXPECT_EQ(CheckUdpChecksum(f.data(), *ref), UdpChecksum::Wrong);
    EXPECT_FALSE(HasUnfinishedUdpChecksum(f.data(), *ref));
}

// Malformed frames never give a payload outside the frame.
TEST(FrameLayout, LengthsAreCheckedAgainstTheFrame) {
    const std::vector<uint8_t> good = Frame(60002, std::string("UdPbC\0x", 7));
    const auto ref = LocateUdpPayload(good.data(), good.size(), DLT_EN10MB);
    ASSERT_TRUE(ref);
    // 14 bytes of Ethernet, 20 of IPv4 and 8 of UDP header.
    EXPECT_EQ(ref->offset, 42u);
    EXPECT_EQ(ref->length, 7u);
    EXPECT_EQ(ref->port, 60002);
    std::vector<uint8_t> longHeader = Frame(60002, "abc");
    longHeader[14] = 0x4F;  // IHL 15 puts the UDP header past the frame's end
    EXPECT_FALSE(LocateUdpPayload(longHeader.data(), longHeader.size(), DLT_EN10MB));
    std::vector<uint8_t> shortIhl = Frame(60002, "abc");
    // IHL 4 would be a header of 16 bytes, less than the 20 an IPv4 header must have.
    shortIhl[14] = 0x44;
    EXPECT_FALSE(LocateUdpPayload(shortIhl.data(), shortIhl.size(), DLT_EN10MB));
    std::vector<uint8_t> udpTooLong = Frame(60002, "abc");
    // Low byte of the UDP length: the datagram claims 200 bytes where 11 are present.
    udpTooLong[14 + 20 + 5] = 200;
    EXPECT_FALSE(LocateUdpPayload(udpTooLong.data(), udpTooLong.size(), DLT_EN10MB));
    // Cut off after 20 bytes, in the middle of the IPv4 header.
    EXPECT_FALSE(LocateUdpPayload(good.data(), 20, DLT_EN10MB));
    EXPECT_FALSE(LocateUdpPayload(good.data(), good.size(), 12345));
    // A VLAN tag and a Linux cooked header move the IPv4 header.
    std::vector<uint8_t> vlan = good;
    // The four tag bytes go between the MAC addresses and the EtherType, so everything behind them
    // moves: 42 + 4 = 46.
    vlan.insert(vlan.begin() + 12, {0x81, 0x00, 0x00, 0x05});
    EXPECT_EQ(LocateUdpPayload(vlan.data(), vlan.size(), DLT_EN10MB)->offset, 46u);
    std::vector<uint8_t> cooked(good.begin() + 14, good.end());
    cooked.insert(cooked.begin(), 16, 0);
    // The cooked header has 16 bytes with the protocol in the last two, 0x0800 for IPv4. The
    // payload then starts at 16 + 20 + 8 = 44.
    cooked[14] = 0x08;
    EXPECT_EQ(LocateUdpPayload(cooked.data(), cooked.size(), DLT_LINUX_SLL)->offset, 44u);
}

}  // namespace
}  // namespace korvan::iec450
