#pragma once
// The four IP ports 2001 to 2004 of the sentence server. Each is a TCP server that any number
// of clients may join (each greeted with "Brisline Portavo") or a UDP sender that broadcasts
// every line to 255.255.255.255 on its port number. Sockets are opened when their IP port is
// in use and closed only at the end; a client whose unsent output passes the send limit (a
// client that never reads) is dropped, and the others are not held up by it.
//
// Lines are queued per IP port while the serial ports are read and go out with Flush, one
// write per client and cycle, in the order they were queued. Main thread only.

#include <QObject>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "apps/portavo/SettingsRecord.h"
#include "platform/net/WSocketServer.h"

class QUdpSocket;

namespace korvan::portavo {

inline constexpr std::uint16_t kFirstIpPortNumber = 2001;
inline constexpr const char* kServerBanner = "Brisline Portavo";

class IpPorts {
public:
    // The IP ports take the port numbers from `firstPortNumber` on (2001..2004); with 0 each
    // TCP server listens on a free port the system chooses (ListeningPort of its server).
    explicit IpPorts(std::uint16_t firstPortNumber);
    ~IpPorts();
    IpPorts(const IpPorts&) = delete;
    IpPorts& operator=(const IpPorts&) = delete;

    // Opens the socket of each IP port in use (by some serial port of the record) in its mode
    // (UDP or TCP), when closed, bound to `localAddress`. Stops at the first socket that cannot
    // be opened and returns why; empty when everything in use is open.
    std::string StartSockets(const SettingsRecord& record, const std::string& localAddress);

    // Queues one line (ending with CR LF) for IP port `ipPort` (1..4) in the mode the record
    // gives it now; a line for a UDP sender goes out at once as one datagram (dropped when the
    // sender is not open).
    void SendToIpPort(const SettingsRecord& record, int ipPort, std::string_view line);
    // Sends what is queued for the TCP servers; the client count of each IP port that got lines.
    // `changed[k]` tells whether the count of IP port k+1 differs from the one last reported.
    void Flush(std::array<int, kIpPorts>& counts, std::array<bool, kIpPorts>& changed);

    int ClientCount(int ipPort) const;
    net::WSocketServer& Server(int ipPort) { return *servers_[static_cast<std::size_t>(ipPort - 1)]; }
    bool UdpSenderOpen(int ipPort) const;

private:
    std::uint16_t PortNumber(int ipPort) const;

    std::array<std::unique_ptr<net::WSocketServer>, kIpPorts> servers_;
    std::array<std::unique_ptr<QUdpSocket>, kIpPorts> udp_;
    std::array<std::string, kIpPorts> pending_;
    std::array<int, kIpPorts> shownCount_{};
    std::uint16_t firstPortNumber_;
};

// True when some serial port of the record is assigned to IP port `ipPort` (1..4).
bool IpPortInUse(const SettingsRecord& record, int ipPort);

}  // namespace korvan::portavo
