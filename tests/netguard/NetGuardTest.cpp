// The network guard: what a test program and the programs it starts may send, and to where.

#include <gtest/gtest.h>

#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "tests/NetworkNamespace.h"
#include "tests/netguard/NetGuard.h"

namespace korvan::test {
namespace {

// Owns one descriptor: the destructor closes it at the end of the scope, and the deleted copying
// keeps two objects from closing the same one. When socket() fails, fd() is -1 and nothing is
// closed, which lets a test see that an address family is not available.
class Socket {
public:
    Socket(int family, int type) : fd_(::socket(family, type | SOCK_CLOEXEC, 0)) {}
    ~Socket() { if (fd_ >= 0) ::close(fd_); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The address must be numeric dotted text, since inet_pton resolves no names; the port is given in
// host order.
sockaddr_in Ipv4(const char* address, uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    ::inet_pton(AF_INET, address, &a.sin_addr);
    return a;
}

// A loopback receiver on a port of the system's choosing.
uint16_t BindLoopback(const Socket& s)
{
    sockaddr_in a = Ipv4("127.0.0.1", 0);
    EXPECT_EQ(::bind(s.fd(), reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t length = sizeof a;
    ::getsockname(s.fd(), reinterpret_cast<sockaddr*>(&a), &length);
    return ntohs(a.sin_port);
}

// Gives 0 for a datagram the system accepted, otherwise the errno, so that a test can tell the
// guard's EPERM from an error of the system such as ENETUNREACH.
int SendTo(const Socket& s, const sockaddr_in& to)
{
    const int on = 1;
    ::setsockopt(s.fd(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    errno = 0;
    return ::sendto(s.fd(), "x", 1, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0 ? errno : 0;
}

TEST(NetGuard, RefusesDatagramsToEveryAddressButLoopback)
{
    // Documentation addresses (RFC 5737) and the groups and broadcast the programs use: none of
    // them is ever reached, since the guard refuses before the system is asked.
    struct Case {
        const char* address;
        const char* why;
    };
    const Case refused[] = {
        {"255.255.255.255", "the limited broadcast of the route to the radar"},
        {"239.192.0.4", "a 450 multicast group"},
        {"192.0.2.1", "an address of another machine"},
        {"10.255.255.1", "a private address"},
    };
    Socket s(AF_INET, SOCK_DGRAM);
    // The refusals are taken after each send, so a match can only come from the address of this
    // round.
    for (const Case& c : refused) {
        EXPECT_EQ(SendTo(s, Ipv4(c.address, 15003)), EPERM) << c.why;
        EXPECT_NE(TakeNetworkRefusals().find(std::string("sendto ") + c.address + ":15003 refused"), std::string::npos)
            << c.why;
    }

    Socket receiver(AF_INET, SOCK_DGRAM);
    const uint16_t port = BindLoopback(receiver);
    for (const char* loopback : {"127.0.0.1", "0.0.0.0"}) EXPECT_EQ(SendTo(s, Ipv4(loopback, port)), 0) << loopback;
    char got[4];
    // One byte was sent, so 1 is the whole datagram; MSG_DONTWAIT turns a missing one into a
    // failure instead of a hang.
    EXPECT_EQ(::recv(receiver.fd(), got, sizeof got, MSG_DONTWAIT), 1);
    EXPECT_EQ(TakeNetworkRefusals(), "");
}

TEST(NetGuard, RefusesConnectionsAndAddressedMessagesOffTheMachine)
{
    Socket tcp(AF_INET, SOCK_STREAM);
    const sockaddr_in away = Ipv4("192.0.2.1", 80);
    EXPECT_EQ(::connect(tcp.fd(), reinterpret_cast<const sockaddr*>(&away), sizeof away), -1);
    EXPECT_EQ(errno, EPERM);

    Socket udp(AF_INET, SOCK_DGRAM);
    sockaddr_in group = Ipv4("239.192.0.21", 60021);
    char byte = 'x';
    iovec piece{&byte, 1};
    msghdr message{};
    message.msg_name = &group;
    message.msg_namelen = sizeof group;
    message.msg_iov = &piece;
    message.msg_iovlen = 1;
    EXPECT_EQ(::sendmsg(udp.fd(), &message, 0), -1);
    // sendmmsg returns the number of messages sent and gives -1 only when the first one fails, so
    // -1 here means that neither went out.
    mmsghdr messages[2]{{message, 0}, {message, 0}};
    EXPECT_EQ(::sendmmsg(udp.fd(), messages, 2, 0), -1);

    Socket v6(AF_INET6, SOCK_DGRAM);
    sockaddr_in6 allNodes{};
    allNodes.sin6_family = AF_INET6;
    allNodes.sin6_port = htons(9);
    ::inet_pton(AF_INET6, "ff02::1", &allNodes.sin6_addr);
    // On a machine without IPv6 the socket is not made; then both the send and the search for its
    // refusal are skipped.
    if (v6.fd() >= 0) {
        EXPECT_EQ(::sendto(v6.fd(), "x", 1, 0, reinterpret_cast<const sockaddr*>(&allNodes), sizeof allNodes), -1);
    }

    // Taking empties the list, so the text is fetched once and searched for each call.
    const std::string refused = TakeNetworkRefusals();
    EXPECT_NE(refused.find("connect 192.0.2.1:80 refused"), std::string::npos) << refused;
    EXPECT_NE(refused.find("sendmsg 239.192.0.21:60021 refused"), std::string::npos) << refused;
    EXPECT_NE(refused.find("sendmmsg 239.192.0.21:60021 refused"), std::string::npos) << refused;
    if (v6.fd() >= 0) {
        EXPECT_NE(refused.find("sendto [ff02::1]:9 refused"), std::string::npos) << refused;
    }

    // Connected to loopback, a socket sends without naming an address again.
    Socket receiver(AF_INET, SOCK_DGRAM);
    const sockaddr_in here = Ipv4("127.0.0.1", BindLoopback(receiver));
    EXPECT_EQ(::connect(udp.fd(), reinterpret_cast<const sockaddr*>(&here), sizeof here), 0);
    EXPECT_EQ(::send(udp.fd(), "x", 1, 0), 1);
    EXPECT_EQ(TakeNetworkRefusals(), "");
}

TEST(NetGuard, LetsBroadcastAndMulticastGoOutByTheLoopbackInterfaceAlone)
{
    Socket receiver(AF_INET, SOCK_DGRAM);
    sockaddr_in any = Ipv4("0.0.0.0", 0);
    ASSERT_EQ(::bind(receiver.fd(), reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    socklen_t size = sizeof any;
    ::getsockname(receiver.fd(), reinterpret_cast<sockaddr*>(&any), &size);
    const uint16_t port = ntohs(any.sin_port);

    Socket onLoopback(AF_INET, SOCK_DGRAM);
    ASSERT_EQ(::setsockopt(onLoopback.fd(), SOL_SOCKET, SO_BINDTODEVICE, "lo", 2), 0);
    EXPECT_EQ(SendTo(onLoopback, Ipv4("255.255.255.255", port)), 0);
    char got[4];
    ssize_t received = -1;
    // Polls at most 500 times with 10 ms between, about 5 seconds, and stops at the first one-byte
    // datagram.
    for (int n = 0; n < 500 && received != 1; ++n) {
        received = ::recv(receiver.fd(), got, sizeof got, MSG_DONTWAIT);
        if (received != 1) ::usleep(10000);
    }
    EXPECT_EQ(received, 1) << "the broadcast on loopback reaches the machine's own listeners";

    Socket group(AF_INET, SOCK_DGRAM);
    in_addr loopback{};
    loopback.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::setsockopt(group.fd(), IPPROTO_IP, IP_MULTICAST_IF, &loopback, sizeof loopback), 0);
    // Only EPERM counts as a failure: the guard must let the multicast pass, but the system may
    // have its own reason to fail it.
    EXPECT_NE(SendTo(group, Ipv4("239.192.0.21", port)), EPERM);
    EXPECT_EQ(TakeNetworkRefusals(), "");

    // Without its interface named, a multicast leaves by the default route.
    Socket unbound(AF_INET, SOCK_DGRAM);
    EXPECT_EQ(SendTo(unbound, Ipv4("239.192.0.21", port)), EPERM);
    EXPECT_NE(TakeNetworkRefusals(), "");
}

TEST(NetGuard, TheProgramsATestStartsAreGuardedToo)
{
    QProcess socat;
    socat.start("socat", {"-u", "-", "UDP-DATAGRAM:255.255.255.255:15003,broadcast"});
    if (!socat.waitForStarted(10000)) GTEST_SKIP() << "socat is not installed";
    socat.write("$GPRTE,1,1,c,0*00\r\n");
    // End of input lets socat finish; with the channel left open, the wait below could run into
    // its 10 seconds.
    socat.closeWriteChannel();
    ASSERT_TRUE(socat.waitForFinished(10000));
    EXPECT_NE(socat.exitCode(), 0) << "its send was refused";
    const std::string refused = TakeNetworkRefusals();
    // The name in front shows that the line stands for a send of the child, not of this program.
    EXPECT_NE(refused.find("socat["), std::string::npos) << refused;
    EXPECT_NE(refused.find("sendto 255.255.255.255:15003 refused"), std::string::npos) << refused;
}

TEST(NetGuard, LetsATestSendAsItLikesInANetworkNamespaceOfItsOwn)
{
    // The text repeats this test's suite and name, so a rename has to change both. On false the
    // body ends without checking anything here.
    if (!InOwnNetworkNamespace("NetGuard.LetsATestSendAsItLikesInANetworkNamespaceOfItsOwn")) return;
    // Only loopback is here: the system has no way to the broadcast, but the guard lets it ask.
    Socket s(AF_INET, SOCK_DGRAM);
    EXPECT_NE(SendTo(s, Ipv4("255.255.255.255", 15003)), EPERM);
    EXPECT_NE(SendTo(s, Ipv4("192.0.2.1", 15003)), EPERM);
    EXPECT_EQ(TakeNetworkRefusals(), "");
}

}  // namespace
}  // namespace korvan::test
