/*
 * Opens TCP servers and UDP senders for the IP ports in use and carries sentence lines to them.
 * StartSockets comes first and may be repeated, because it skips what is already open.
 * SendToIpPort then either broadcasts a line at once or adds it to pending_, which Flush empties
 * towards the TCP clients. The arrays are indexed through Slot, which needs an IP port number from
 * 1 to 4.
 */
#include "apps/portavo/IpPorts.h"

#include <QHostAddress>
#include <QUdpSocket>

#include "platform/win/Trace.h"

namespace korvan::portavo {

namespace {

std::size_t Slot(int ipPort) { return static_cast<std::size_t>(ipPort - 1); }
}  // namespace

std::uint16_t IpPorts::PortNumber(int ipPort) const {
    // With 2001 as the first number, IP port 3 gets 2001 + 3 - 1 = 2003. Zero has to stay zero:
    // the sum alone would give IP port 2 the number 1.
    return firstPortNumber_ == 0 ? 0 : static_cast<std::uint16_t>(firstPortNumber_ + ipPort - 1);
}

bool IpPortInUse(const SettingsRecord& record, int ipPort) {
    for (std::uint8_t assigned : record.ipPort) {
        if (assigned == ipPort) return true;
    }
    return false;
}

IpPorts::IpPorts(std::uint16_t firstPortNumber) : firstPortNumber_(firstPortNumber) {
    for (int k = 1; k <= kIpPorts; ++k) {
        auto server = std::make_unique<net::WSocketServer>();
        server->Port = PortNumber(k);
        server->Banner = kServerBanner;
        server->MaxClients = 0;
        // A handler failure leaves the server open.
        server->OnBgException = [](net::WSocketServer&, const std::string&, bool& canClose) { canClose = false; };
        servers_[Slot(k)] = std::move(server);
        udp_[Slot(k)] = std::make_unique<QUdpSocket>();
    }
}

// Defined here, where QUdpSocket is a complete type, which the unique_ptr members need to delete
// it.
IpPorts::~IpPorts() = default;

std::string IpPorts::StartSockets(const SettingsRecord& record, const std::string& localAddress) {
    QHostAddress address(QHostAddress::AnyIPv4);
    if (!localAddress.empty() && !address.setAddress(QString::fromStdString(localAddress))) {
        return "'" + localAddress + "' is no address";
    }
    for (int k = 1; k <= kIpPorts; ++k) {
        if (!IpPortInUse(record, k)) continue;
        if (record.udpMode[Slot(k)]) {
            QUdpSocket& udp = *udp_[Slot(k)];
            if (udp.state() != QAbstractSocket::UnconnectedState) continue;
            // Port 0 lets the system pick the sender's own port; the number of the IP port is the
            // destination in SendToIpPort.
            if (!udp.bind(address, 0)) {
                return "UDP " + std::to_string(PortNumber(k)) + ": " + udp.errorString().toStdString();
            }
        } else {
            net::WSocketServer& server = *servers_[Slot(k)];
            if (server.State() != net::SocketState::wsClosed) continue;
            server.Addr = address.toString().toStdString();
            if (const int error = server.Listen()) {
                return "TCP " + std::to_string(PortNumber(k)) + ": error " + std::to_string(error);
            }
        }
    }
    return {};
}

void IpPorts::SendToIpPort(const SettingsRecord& record, int ipPort, std::string_view line) {
    // Stops 0, the value of a serial port without an IP port, before Slot would turn it into a
    // huge index.
    if (ipPort < 1 || ipPort > kIpPorts) return;
    if (!record.udpMode[Slot(ipPort)]) {
        pending_[Slot(ipPort)].append(line);
        return;
    }
    QUdpSocket& udp = *udp_[Slot(ipPort)];
    if (udp.state() != QAbstractSocket::BoundState) return;
    if (udp.writeDatagram(line.data(), static_cast<qint64>(line.size()), QHostAddress::Broadcast,
                          PortNumber(ipPort)) < 0) {
        // The sender closes and the next StartSockets opens it again.
        win::LogError("SendToIpPort", "UDP " + std::to_string(PortNumber(ipPort)) + ": " + udp.errorString().toStdString());
        udp.close();
    }
}

void IpPorts::Flush(std::array<int, kIpPorts>& counts, std::array<bool, kIpPorts>& changed) {
    for (int k = 1; k <= kIpPorts; ++k) {
        std::string& lines = pending_[Slot(k)];
        changed[Slot(k)] = false;
        counts[Slot(k)] = shownCount_[Slot(k)];
        // Without queued lines the old count stands, so clients that join or leave show up only
        // with the next lines.
        if (lines.empty()) continue;
        net::WSocketServer& server = *servers_[Slot(k)];
        // Counted before sending, so a client dropped by this send is still included.
        const int count = server.ClientCount();
        server.SendToConnectedClients(lines);
        lines.clear();
        changed[Slot(k)] = count != shownCount_[Slot(k)];
        counts[Slot(k)] = shownCount_[Slot(k)] = count;
    }
}

int IpPorts::ClientCount(int ipPort) const { return servers_[Slot(ipPort)]->ClientCount(); }

bool IpPorts::UdpSenderOpen(int ipPort) const {
    return udp_[Slot(ipPort)]->state() == QAbstractSocket::BoundState;
}

}  // namespace korvan::portavo
