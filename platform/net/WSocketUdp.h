#pragma once
// A UDP socket component in the manner of the ICS one the programs were written against: a
// multicast or unicast sender bound to a chosen local address and port, or a listener on a
// port, with its events on the owner's (main) thread.
//
// Linux does not deliver multicast or broadcast datagrams to a socket bound to a unicast
// address, so a listener binds to 0.0.0.0 on its port, joins its group on the interface of
// the configured local address, and keeps only the datagrams that arrived on that interface.
//
// Failures while opening or sending throw std::runtime_error whose message carries the
// Winsock error number and text, as the component's exceptions do; the owner catches them.

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/SocketState.h"

class QSocketNotifier;

namespace korvan::net {

struct UdpSenderOptions {
    std::string localAddr = "0.0.0.0";  // dotted IPv4; also the multicast interface
    std::uint16_t localPort = 0;
    std::string destAddr;                // dotted IPv4 (a group for multicast)
    std::uint16_t destPort = 0;
    bool multicast = false;
    int multicastTtl = 1;
    bool broadcast = false;              // may send to a broadcast address (255.255.255.255)
    bool reuseAddr = true;
    // The datagrams leave by the interface that holds localAddr alone (SO_BINDTODEVICE), never
    // by the one the routing table would choose; a broadcast then reaches that interface's
    // network only. Connect throws when no interface holds localAddr.
    bool onlyThroughLocalInterface = false;
};

struct UdpListenerOptions {
    std::string localAddr = "0.0.0.0";  // the interface; "0.0.0.0" takes every interface
    std::uint16_t port = 0;
    std::string group;                   // empty: no group membership
    bool reuseAddr = true;
};

struct UdpSource {
    std::uint32_t addr = 0;  // IPv4, network byte order
    std::uint16_t port = 0;
};

class WSocketUdp : public QObject {
public:
    explicit WSocketUdp(QObject* parent = nullptr);
    ~WSocketUdp() override;
    WSocketUdp(const WSocketUdp&) = delete;
    WSocketUdp& operator=(const WSocketUdp&) = delete;

    SocketState State() const { return state_; }

    // Opens a sender; wsConnected (and OnSessionConnected) at once on success.
    void Connect(const UdpSenderOptions& options);
    // Opens a listener; wsConnected (and OnSessionConnected) at once on success.
    void Listen(const UdpListenerOptions& options);
    // Closes the socket; OnSessionClosed fires when it was open.
    void Close();

    // Sends one datagram to the destination of Connect; the number of bytes sent. OnDataSent
    // follows on a later turn of the event loop.
    int Send(const void* data, int length);
    // Sends one datagram to another address (the listener's replies).
    int SendTo(const void* data, int length, const UdpSource& to);

    // Reads one waiting datagram (at most `length` bytes) and its sender; 0 when none waits,
    // -1 on a receive error. A datagram that arrived on another interface than the listener's
    // is dropped and the next one is looked at.
    int ReceiveFrom(void* buffer, int length, UdpSource& from);

    // The local port the socket is bound to (0 when closed).
    std::uint16_t LocalPort() const;

    std::function<void(int error)> OnSessionConnected;
    std::function<void(int error)> OnSessionClosed;
    std::function<void(int error)> OnDataAvailable;
    std::function<void(int error)> OnDataSent;
    // A handler above threw: the class name of what it threw. The socket is then closed.
    std::function<void(const std::string& exceptionClass)> OnBgException;

private:
    void OpenSocket(bool reuseAddr);
    [[noreturn]] void Fail(const std::string& what, int err);
    [[noreturn]] void FailNoAdapter(const std::string& address);
    void ReadReady();
    // Runs an event handler; what it throws goes to OnBgException and closes the socket.
    void RunHandler(const std::function<void(int)>& handler);

    int fd_ = -1;
    SocketState state_ = SocketState::wsClosed;
    std::uint32_t destAddr_ = 0;
    std::uint16_t destPort_ = 0;
    int interfaceIndex_ = 0;  // listener: keep datagrams of this interface only (0: any)
    std::unique_ptr<QSocketNotifier> notifier_;
};

// The index of the network interface that holds a local IPv4 address (network byte order);
// 0 when no interface has it.
int InterfaceIndexOfAddress(std::uint32_t addr);
// The name of that interface ("lo", "eth1"); empty when no interface has it.
std::string InterfaceNameOfAddress(std::uint32_t addr);

}  // namespace korvan::net
