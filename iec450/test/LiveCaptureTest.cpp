// One live capture: datagrams sent to a transmission group inside a network namespace that the
// test makes for itself (the test binary runs again under "unshare -n"), captured on the
// loopback adapter and filed into their queue.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/NetworkNamespace.h"
#include "iec450/PCapReceiveThread.h"
#include "iec450/PcapBinding.h"
#include "iec450/T450Receiver.h"
#include "iec450/test/Iec450TestSupport.h"
#include "platform/win/Bus.h"

namespace korvan::iec450 {
namespace {


void SendToGroup(const std::string& payload, int port = 60004) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    in_addr local{};
    local.s_addr = htonl(INADDR_LOOPBACK);
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &local, sizeof local);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "239.192.0.4", &to.sin_addr);
    EXPECT_EQ(::sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
              static_cast<ssize_t>(payload.size()));
    ::close(fd);
}

TEST(LiveCapture, MulticastDatagramsReachTheQueueInANamespace) {
    if (!korvan::test::InOwnNetworkNamespace("LiveCapture.MulticastDatagramsReachTheQueueInANamespace", 60000)) return;
    // Inside the namespace: a route for the transmission groups.
    ASSERT_TRUE(korvan::test::RunTool("ip", {"route", "add", "239.192.0.0/16", "dev", "lo"}));
    ASSERT_TRUE(LoadPcapLibrary());
    ASSERT_EQ(FindAdapterByAddress("127.0.0.1"), "lo");

    T450Receiver receiver;
    ASSERT_TRUE(receiver.AddQueue(60004, "GP0001"));
    bool connected = false;
    win::BusWindow owner("LiveOwner", "live owner", [&](const win::WindowMessage& m) -> win::LRESULT {
        if (m.msg == win::WM_450_INPUT_CONNECTED) connected = true;
        return 0;
    }, false);
    TPCapReceiveThread thread(owner.Handle(), 0, [](const CaptureReport& r) { ADD_FAILURE() << r.ErrorText; });
    thread.StartCapture("127.0.0.1", receiver.BuildCaptureFilter(false), CaptureLive, "");
    QElapsedTimer clock;
    clock.start();
    while (!connected && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(connected);

    const std::string line = test::Tag("s:GP0001,n:1") + test::kGga + "\r\n";
    SendToGroup(test::Datagram(line));
    SendToGroup(test::Datagram(line));
    CapturedFrame frame;
    uint32_t dropped = 0;
    int taken = 0;
    clock.restart();
    while (taken < 2 && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        while (thread.TakeFrame(&frame, dropped)) {
            ++taken;
            receiver.ProcessDatagram(frame.Port, reinterpret_cast<char*>(frame.Data) + frame.PayloadOffset,
                                     static_cast<int>(frame.PayloadLength), dropped, false, nullptr);
        }
    }
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(receiver.Stats().forwarded, 2u);
    char buffer[256];
    int size = sizeof buffer;
    ASSERT_TRUE(receiver.DrainQueue(0, buffer, size));
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(size)), test::kGga + "\r\n");  // the second replaced the first
}

// The capture thread runs at the lowest priority and may be kept from the processor for a while
// on a busy machine; meanwhile the kernel keeps what arrives. A route file's datagrams and the
// heartbeats around them must all be kept, also on the loopback adapter, whose frames may be
// 64 kB long (a ring of slots of that size held about 30 frames).
TEST(LiveCapture, AnAdapterOpenedForCaptureKeepsAThousandDatagramsUntilTheyAreRead) {
    if (!korvan::test::InOwnNetworkNamespace("LiveCapture.AnAdapterOpenedForCaptureKeepsAThousandDatagramsUntilTheyAreRead",
                                             60000))
        return;
    ASSERT_TRUE(korvan::test::RunTool("ip", {"route", "add", "239.192.0.0/16", "dev", "lo"}));
    ASSERT_TRUE(LoadPcapLibrary());
    const PcapBinding& b = Pcap();
    char error[PCAP_ERRBUF_SIZE] = {};
    pcap_t* handle = b.pcap_open("lo", 0x10000, 1, 100, nullptr, error);  // as the capture thread opens it
    ASSERT_NE(handle, nullptr) << error;
    bpf_program program{};
    ASSERT_EQ(b.pcap_compile(handle, &program, "udp dst port 60021", 1, PCAP_NETMASK_UNKNOWN), 0);
    ASSERT_EQ(b.pcap_setfilter(handle, &program), 0);
    ::pcap_freecode(&program);
    ::pcap_setdirection(handle, PCAP_D_IN);

    constexpr int kDatagrams = 1000;
    const std::string datagram(1058, 'x');  // the size of a route file's datagrams
    for (int i = 0; i < kDatagrams; ++i) SendToGroup(datagram, 60021);
    ASSERT_EQ(::pcap_setnonblock(handle, 1, error), 0) << error;  // reads what is kept, then ends
    int kept = 0;
    pcap_pkthdr* header = nullptr;
    const u_char* data = nullptr;
    while (b.pcap_next_ex(handle, &header, &data) == 1) {
        ++kept;
        EXPECT_EQ(header->caplen, header->len) << "a frame of that size is kept whole";
    }
    EXPECT_EQ(kept, kDatagrams);
    pcap_stat stats{};
    ASSERT_EQ(::pcap_stats(handle, &stats), 0);
    EXPECT_EQ(stats.ps_drop, 0u);
    b.pcap_close(handle);
}

}  // namespace
}  // namespace korvan::iec450
