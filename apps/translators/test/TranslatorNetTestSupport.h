#pragma once
// Network helpers of the translator tests: the UDP payloads of the shared captures, a multicast
// sender on loopback and a line reader for the TCP outputs.

#include <QProcess>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pcap/pcap.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "iec450/FrameLayout.h"

namespace korvan::translators::test {

// The UDP payloads of a capture file, in order.
inline std::vector<std::string> CapturePayloads(const std::filesystem::path& file) {
    std::vector<std::string> payloads;
    char error[PCAP_ERRBUF_SIZE];
    pcap_t* p = pcap_open_offline(file.c_str(), error);
    if (p == nullptr) return payloads;
    const int link = pcap_datalink(p);
    pcap_pkthdr* h = nullptr;
    const u_char* data = nullptr;
    while (pcap_next_ex(p, &h, &data) == 1) {
        const auto ref = iec450::LocateUdpPayload(data, h->caplen, link);
        if (ref) payloads.emplace_back(reinterpret_cast<const char*>(data) + ref->offset, ref->length);
    }
    pcap_close(p);
    return payloads;
}

// Sends datagrams to 239.192.0.n (or any address) on loopback, from 127.0.0.1 or the loopback
// address given. Loopback leaves the UDP checksum of what a
// normal socket sends to be filled in later, so a capture would see it unfinished; this sender
// writes the UDP header itself, with a checksum that verifies (or, asked for, one that does
// not). It needs a raw socket: the tests use it inside a network namespace of their own.
class MulticastSender {
public:
    explicit MulticastSender(const char* source = "127.0.0.1") {
        fd_ = ::socket(AF_INET, SOCK_RAW, IPPROTO_UDP);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        ::inet_pton(AF_INET, source, &from.sin_addr);
        source_ = ntohl(from.sin_addr.s_addr);
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&from), sizeof from);
        in_addr lo{};
        lo.s_addr = htonl(INADDR_LOOPBACK);
        ::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_IF, &lo, sizeof lo);
    }
    ~MulticastSender() { ::close(fd_); }
    MulticastSender(const MulticastSender&) = delete;
    MulticastSender& operator=(const MulticastSender&) = delete;
    bool Send(const std::string& group, int port, const std::string& payload, bool wrongChecksum = false) const {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        ::inet_pton(AF_INET, group.c_str(), &to.sin_addr);
        std::string datagram(8, '\0');
        datagram += payload;
        const auto put16 = [&](std::size_t at, uint32_t value) {
            datagram[at] = static_cast<char>(value >> 8);
            datagram[at + 1] = static_cast<char>(value);
        };
        put16(0, kSourcePort);
        put16(2, static_cast<uint32_t>(port));
        put16(4, static_cast<uint32_t>(datagram.size()));
        uint32_t sum = 17 + static_cast<uint32_t>(datagram.size());
        for (uint32_t address : {source_, ntohl(to.sin_addr.s_addr)}) sum += (address >> 16) + (address & 0xFFFF);
        for (std::size_t i = 0; i < datagram.size(); i += 2) {
            const auto high = static_cast<unsigned char>(datagram[i]);
            const auto low = i + 1 < datagram.size() ? static_cast<unsigned char>(datagram[i + 1]) : 0u;
            sum += (high << 8) | low;
        }
        while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
        uint32_t checksum = ~sum & 0xFFFF;
        if (checksum == 0) checksum = 0xFFFF;
        put16(6, wrongChecksum ? checksum ^ 0x5A5A : checksum);
        return ::sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) ==
               static_cast<ssize_t>(datagram.size());
    }

private:
    static constexpr uint32_t kSourcePort = 40450;
    int fd_ = -1;
    uint32_t source_ = 0;  // host order
};

// A TCP client of one output: connects (retrying while the port is not yet open) and collects
// the lines it receives.
class OutputClient {
public:
    bool Connect(int port, int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            socket_.connectToHost("127.0.0.1", static_cast<quint16>(port));
            if (socket_.waitForConnected(500)) return true;
            socket_.abort();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }
    // Reads what arrived within `ms`; the complete lines received so far (without CR LF).
    const std::vector<std::string>& Poll(int ms) {
        // What an event loop turn already took in counts as well as what arrives now.
        if (socket_.bytesAvailable() > 0 || socket_.waitForReadyRead(ms)) pending_ += socket_.readAll().toStdString();
        for (size_t end; (end = pending_.find("\r\n")) != std::string::npos;) {
            lines_.push_back(pending_.substr(0, end));
            pending_.erase(0, end + 2);
        }
        return lines_;
    }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    QTcpSocket socket_;
    std::string pending_;
    std::vector<std::string> lines_;
};

}  // namespace korvan::translators::test
