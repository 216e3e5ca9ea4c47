/*
 * Wraps one non-blocking IPv4 datagram socket, opened either as a sender or as a listener. Both
 * ways go through OpenSocket, set their options, bind, and only then create the notifier that
 * leads incoming data to ReadReady. fd_ decides whether the socket counts as open, and
 * interfaceIndex_ tells ReceiveFrom whether to filter by arrival interface. Data and sent events
 * run through RunHandler, which turns an exception into a background event and a close.
 */
#include "platform/net/WSocketUdp.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/WinsockErrors.h"
#include "platform/win/ExceptionClass.h"

namespace korvan::net {
namespace {

// The result stays in network byte order, as the sockaddr and multicast structures need it.
std::uint32_t ParseAddress(const std::string& text) {
    in_addr a{};
    if (::inet_pton(AF_INET, text.c_str(), &a) != 1)
        throw std::runtime_error("Invalid address '" + text + "' (#" + std::to_string(WSAEINVAL) + ")");
    return a.s_addr;
}

}  // namespace

std::string InterfaceNameOfAddress(std::uint32_t addr) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return {};
    std::string name;
    for (ifaddrs* i = list; i != nullptr && name.empty(); i = i->ifa_next) {
        // An interface entry may carry no address at all, so the pointer is tested before the
        // family is read.
        if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
        if (reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr == addr) name = i->ifa_name;
    }
    ::freeifaddrs(list);
    return name;
}

int InterfaceIndexOfAddress(std::uint32_t addr) {
    const std::string name = InterfaceNameOfAddress(addr);
    // System interface indexes start at 1, which leaves 0 free to mean that none was found.
    return name.empty() ? 0 : static_cast<int>(::if_nametoindex(name.c_str()));
}

WSocketUdp::WSocketUdp(QObject* parent) : QObject(parent) {}

WSocketUdp::~WSocketUdp() {
    OnSessionClosed = nullptr;
    Close();
}

// The caller passes errno as an argument, so the ::close below cannot overwrite the cause. Close
// is not used, so a failed opening does not fire OnSessionClosed. The notifier must be created
// after the last step that can end here, or it would watch a closed descriptor.
void WSocketUdp::Fail(const std::string& what, int err) {
    const int code = WinsockErrorFromErrno(err);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    state_ = SocketState::wsClosed;
    throw std::runtime_error(what + ": " + std::strerror(err) + " (#" + std::to_string(code) + ")");
}

void WSocketUdp::FailNoAdapter(const std::string& address) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    state_ = SocketState::wsClosed;
    throw std::runtime_error("No adapter has the address " + address + " (#" + std::to_string(WSAEADDRNOTAVAIL) + ")");
}

void WSocketUdp::OpenSocket(bool reuseAddr) {
    // Reopening ends the previous socket first, and its OnSessionClosed fires before the new one
    // exists.
    Close();
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) Fail("socket", errno);
    const int on = 1;
    // Address reuse has to be set before bind to have an effect, which is why it is done here.
    if (reuseAddr && ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) Fail("SO_REUSEADDR", errno);
    state_ = SocketState::wsOpened;
}

void WSocketUdp::Connect(const UdpSenderOptions& o) {
    // Both addresses are parsed before OpenSocket closes the old socket, so a bad one throws while
    // that socket and its destination stay as they were.
    const std::uint32_t local = ParseAddress(o.localAddr);
    destAddr_ = ParseAddress(o.destAddr);
    destPort_ = o.destPort;
    // Clears the filter of an earlier Listen. A sender does not ask for IP_PKTINFO, so with an old
    // index ReceiveFrom would find no arrival interface and drop each datagram.
    interfaceIndex_ = 0;
    OpenSocket(o.reuseAddr);
    const int on = 1;
    sockaddr_in bindTo{};
    bindTo.sin_family = AF_INET;
    bindTo.sin_addr.s_addr = local;
    bindTo.sin_port = htons(o.localPort);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&bindTo), sizeof bindTo) != 0) Fail("bind " + o.localAddr, errno);
    if (o.onlyThroughLocalInterface) {
        const std::string device = InterfaceNameOfAddress(local);
        if (device.empty()) FailNoAdapter(o.localAddr);
        if (::setsockopt(fd_, SOL_SOCKET, SO_BINDTODEVICE, device.c_str(), socklen_t(device.size())) != 0)
            Fail("SO_BINDTODEVICE " + device, errno);
    }
    if (o.broadcast && ::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) Fail("SO_BROADCAST", errno);
    if (o.multicast) {
        // Names the outgoing multicast interface by its address; otherwise the system would choose
        // it.
        in_addr iface{};
        iface.s_addr = local;
        if (::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_IF, &iface, sizeof iface) != 0) Fail("IP_MULTICAST_IF", errno);
        const unsigned char ttl = static_cast<unsigned char>(o.multicastTtl);
        if (::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl) != 0) Fail("IP_MULTICAST_TTL", errno);
    }
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { ReadReady(); });
    state_ = SocketState::wsConnected;
    if (OnSessionConnected) OnSessionConnected(0);
}

void WSocketUdp::Listen(const UdpListenerOptions& o) {
    const std::uint32_t local = ParseAddress(o.localAddr);
    // A listener has no fixed destination; replies go through SendTo with the source that
    // ReceiveFrom filled in.
    destAddr_ = 0;
    destPort_ = 0;
    OpenSocket(o.reuseAddr);
    const int on = 1;
    // Makes the kernel attach the arrival interface to each datagram, which ReceiveFrom needs for
    // its filter.
    if (::setsockopt(fd_, IPPROTO_IP, IP_PKTINFO, &on, sizeof on) != 0) Fail("IP_PKTINFO", errno);
    sockaddr_in bindTo{};
    bindTo.sin_family = AF_INET;
    bindTo.sin_addr.s_addr = htonl(INADDR_ANY);
    bindTo.sin_port = htons(o.port);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&bindTo), sizeof bindTo) != 0)
        Fail("bind port " + std::to_string(o.port), errno);
    interfaceIndex_ = local == htonl(INADDR_ANY) ? 0 : InterfaceIndexOfAddress(local);
    // An index of 0 would switch the filter off and accept datagrams from other interfaces, so a
    // specific address that no interface holds has to fail here.
    if (local != htonl(INADDR_ANY) && interfaceIndex_ == 0) FailNoAdapter(o.localAddr);
    if (!o.group.empty()) {
        ip_mreq join{};
        join.imr_multiaddr.s_addr = ParseAddress(o.group);
        join.imr_interface.s_addr = local;
        if (::setsockopt(fd_, IPPROTO_IP, IP_ADD_MEMBERSHIP, &join, sizeof join) != 0)
            Fail("join " + o.group, errno);
    }
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { ReadReady(); });
    state_ = SocketState::wsConnected;
    if (OnSessionConnected) OnSessionConnected(0);
}

void WSocketUdp::Close() {
    // The notifier goes before the descriptor is closed, since the system may give the same number
    // to another file at once.
    notifier_.reset();
    const bool wasOpen = fd_ >= 0;
    if (wasOpen) ::close(fd_);
    fd_ = -1;
    state_ = SocketState::wsClosed;
    // All fields are already reset, so a handler that calls Close again causes no second event.
    if (wasOpen && OnSessionClosed) OnSessionClosed(0);
}

int WSocketUdp::Send(const void* data, int length) {
    UdpSource to;
    to.addr = destAddr_;
    to.port = destPort_;
    return SendTo(data, length, to);
}

// The address is in network order and the port in host order, just as ReceiveFrom fills them, so a
// received source can be passed back unchanged.
int WSocketUdp::SendTo(const void* data, int length, const UdpSource& to) {
    if (fd_ < 0) throw std::runtime_error("Socket is not connected (#" + std::to_string(WSAENOTCONN) + ")");
    sockaddr_in dest{};
    dest.sin_family = AF_INET;
    dest.sin_addr.s_addr = to.addr;
    dest.sin_port = htons(to.port);
    const ssize_t sent = ::sendto(fd_, data, static_cast<size_t>(length), 0, reinterpret_cast<sockaddr*>(&dest), sizeof dest);
    if (sent < 0) {
        const int err = errno;
        throw std::runtime_error(std::string("sendto: ") + std::strerror(err) + " (#" +
                                 std::to_string(WinsockErrorFromErrno(err)) + ")");
    }
    // Queued, so the handler does not run inside the caller's send. The socket may be closed by
    // then, hence the test of fd_; if the object is destroyed first, Qt discards the call.
    QMetaObject::invokeMethod(this, [this] { if (fd_ >= 0) RunHandler(OnDataSent); }, Qt::QueuedConnection);
    return static_cast<int>(sent);
}

int WSocketUdp::ReceiveFrom(void* buffer, int length, UdpSource& from) {
    if (fd_ < 0) return -1;
    for (;;) {
        // The structures are built anew for each round, because recvmsg overwrites the name and
        // control lengths.
        sockaddr_in src{};
        iovec iov{buffer, static_cast<size_t>(length)};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
        msghdr msg{};
        msg.msg_name = &src;
        msg.msg_namelen = sizeof src;
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(fd_, &msg, MSG_DONTWAIT);
        if (n < 0) return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
        if (interfaceIndex_ != 0) {
            int arrivedOn = 0;
            for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(&msg, c))
                if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO)
                    arrivedOn = reinterpret_cast<const in_pktinfo*>(CMSG_DATA(c))->ipi_ifindex;
            // With interfaceIndex_ 3, a datagram that came in on interface 2 is already consumed,
            // and the loop reads the next one. One without interface information leaves arrivedOn
            // at 0 and is dropped too.
            if (arrivedOn != interfaceIndex_) continue;
        }
        from.addr = src.sin_addr.s_addr;
        from.port = ntohs(src.sin_port);
        return static_cast<int>(n);
    }
}

std::uint16_t WSocketUdp::LocalPort() const {
    if (fd_ < 0) return 0;
    sockaddr_in a{};
    socklen_t len = sizeof a;
    // Asks the system instead of using the options, so a socket bound to port 0 reports the port
    // it really got.
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) return 0;
    return ntohs(a.sin_port);
}

void WSocketUdp::RunHandler(const std::function<void(int)>& handler) {
    if (!handler) return;
    try {
        handler(0);
    } catch (const std::exception& e) {
        // The exception is reported while the socket is still open; OnSessionClosed follows from
        // Close.
        if (OnBgException) OnBgException(win::ExceptionClassName(e));
        Close();
    }
}

void WSocketUdp::ReadReady() {
    if (OnDataAvailable) {
        RunHandler(OnDataAvailable);
    } else {
        // Without a handler the waiting datagrams are read and thrown away, because the notifier
        // keeps firing as long as data is waiting.
        char drop[2048];
        UdpSource from;
        while (ReceiveFrom(drop, sizeof drop, from) > 0) {
        }
    }
}

}  // namespace korvan::net
