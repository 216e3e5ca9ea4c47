#pragma once
// Loopback peers and bounded waits for the socket component tests.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace korvan::net::test {

// Turns the event loop until `done` holds or `timeoutMs` has passed; whether it held.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Turns the event loop for a while, for checks that nothing more happens.
inline void TurnEventLoop(int ms) {
    WaitUntil([] { return false; }, ms);
}

// A client on the test's thread that collects everything it receives.
class Peer {
public:
    explicit Peer(std::uint16_t port) {
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] {
            received += socket_.readAll().toStdString();
        });
        QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { ended = true; });
        socket_.connectToHost(QHostAddress::LocalHost, port);
    }
    bool WaitConnected() {
        return WaitUntil([this] { return socket_.state() == QAbstractSocket::ConnectedState; });
    }
    bool WaitFor(std::size_t bytes) {
        return WaitUntil([&] { return received.size() >= bytes; });
    }
    bool WaitForText(const std::string& text) {
        return WaitUntil([&] { return received.find(text) != std::string::npos; });
    }
    bool WaitEnded() {
        return WaitUntil([this] { return ended; });
    }
    void Disconnect() { socket_.disconnectFromHost(); }

    std::string received;
    bool ended = false;

private:
    QTcpSocket socket_;
};

// A plain blocking socket connected to the loopback port; the kernel completes the connect
// before the server accepts it. `receiveBufferBytes` > 0 makes its receive window small.
inline int RawConnect(std::uint16_t port, int receiveBufferBytes = 0) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    if (receiveBufferBytes > 0) {
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Closes a raw socket with a reset instead of an orderly end.
inline void ResetAndClose(int fd) {
    const linger hard{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    ::close(fd);
}

}  // namespace korvan::net::test
