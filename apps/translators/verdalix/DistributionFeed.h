#pragma once
// The VDR distribution feed socket: a line-mode TCP client of the distribution unit (lines end
// in CR LF, at most 65536 characters), or, for the remote address "0.0.0.0", a UDP listener on
// the feed port that counts as connected at once. The listener binds to all addresses (Linux
// delivers no broadcast to a socket bound to a unicast address) and keeps only datagrams sent
// to the configured local address, or to a broadcast address, when one is configured.

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QTcpSocket;
class QUdpSocket;

namespace korvan::verdalix {

inline constexpr int kFeedLineLimit = 65536;
inline constexpr int kFeedReadSize = 1024;

class DistributionFeed : public QObject {
public:
    DistributionFeed();
    ~DistributionFeed() override;

    // Received text, at most kFeedReadSize bytes (a line in TCP mode).
    std::function<void(std::string text)> OnData;
    // A TCP line passed the limit, or the socket failed.
    std::function<void(const std::string& why)> OnFailure;

    void Open(const std::string& localAddress, const std::string& remoteAddress, int port);
    void Close();
    bool Closed() const;
    bool Connected() const;

private:
    void ReadTcp();
    void ReadUdp();

    std::unique_ptr<QTcpSocket> Tcp;
    std::unique_ptr<QUdpSocket> Udp;
    std::string LocalAddress;
};

}  // namespace korvan::verdalix
