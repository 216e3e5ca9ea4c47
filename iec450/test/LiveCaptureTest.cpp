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


void SendToGroup(const std::string& payload) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    in_addr local{};
    local.s_addr = htonl(INADDR_LOOPBACK);
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &local, sizeof local);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(60004);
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
    TPCapReceiveThread thread(owner.Handle(), 0, [](const CaptureReport& r) { ADD_FAILURE() << r.text; });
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

}  // namespace
}  // namespace korvan::iec450
