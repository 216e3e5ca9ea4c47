/*
 * Drives one QTcpSocket at a time as an asynchronous client whose connection moves from wsClosed
 * through wsConnecting to wsConnected and back. Qt's signals enter through small private methods.
 * Arriving bytes are appended to held_, offered to the data handler by HandOut, and leave through
 * Receive. Failures and the peer's end meet in EndSession, which calls Close before it reports
 * anything, so handlers find the object already reset. A handler may close the socket, so state_
 * is tested again after handlers run.
 */
#include "platform/net/WSocketTcp.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/net/HandlerCall.h"
#include "platform/net/WinsockErrors.h"

namespace korvan::net {
namespace {

// What the system may have received for us and we not yet taken; beyond it TCP holds the
// peer back.
constexpr qint64 kReadBufferBytes = 64 * 1024;

// A dotted IPv4 address, exactly: no blanks, no host names, no short forms.
QHostAddress ParsedAddress(const std::string& text, const char* what) {
    in_addr address{};
    if (::inet_pton(AF_INET, text.c_str(), &address) != 1)
        throw std::runtime_error(std::string(what) + " '" + text + "' is no IPv4 address (#" +
                                 std::to_string(WSAEINVAL) + ")");
    return QHostAddress(ntohl(address.s_addr));
}

}  // namespace

WSocketTcp::WSocketTcp(QObject* parent) : QObject(parent) {}

// The handler is cleared first, so that Close does not call out of an object being destroyed.
WSocketTcp::~WSocketTcp() {
    OnSessionClosed = nullptr;
    Close();
}

void WSocketTcp::Connect() {
    if (state_ != SocketState::wsClosed)
        throw std::runtime_error("Connect: socket is not closed (#" + std::to_string(WSAEISCONN) + ")");
    // Both addresses are parsed before anything changes, so a bad one throws and leaves the object
    // closed and reusable.
    const QHostAddress peer = ParsedAddress(Addr, "Addr");
    const QHostAddress local = ParsedAddress(LocalAddr, "LocalAddr");
    held_.clear();
    lineBytes_ = 0;
    socket_ = new QTcpSocket(this);
    socket_->setReadBufferSize(kReadBufferBytes);
    connect(socket_, &QTcpSocket::connected, this, [this] { Connected(); });
    connect(socket_, &QTcpSocket::readyRead, this, [this] { DataArrived(); });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this] { SocketError(); });
    connect(socket_, &QTcpSocket::disconnected, this, [this] { PeerEnded(); });
    // Port 0 lets the system pick the local port. state_ is still wsClosed here, so after a failed
    // bind Connect can be called again.
    if (local != QHostAddress(QHostAddress::AnyIPv4) && !socket_->bind(local, 0)) {
        const std::string reason = socket_->errorString().toStdString();
        const int error = WinsockErrorFromSocketError(socket_->error());
        socket_->deleteLater();
        socket_ = nullptr;
        throw std::runtime_error("bind " + LocalAddr + ": " + reason + " (#" + std::to_string(error) + ")");
    }
    // Set before connectToHost, so that a signal raised during that call already finds
    // wsConnecting; EndSession relies on it to report a failed attempt.
    state_ = SocketState::wsConnecting;
    socket_->connectToHost(peer, Port);
}

void WSocketTcp::Close() {
    if (socket_ == nullptr) return;
    const bool wasConnected = state_ == SocketState::wsConnected;
    // Disconnected before abort, whose own signals would otherwise re-enter EndSession. The socket
    // is freed with deleteLater because Close may be running inside one of its signals.
    QObject::disconnect(socket_, nullptr, this, nullptr);
    socket_->abort();
    socket_->deleteLater();
    socket_ = nullptr;
    state_ = SocketState::wsClosed;
    held_.clear();
    lineBytes_ = 0;
    // Fires only for a session that was established; a failed attempt is reported by EndSession
    // through OnSessionConnected instead.
    if (wasConnected && OnSessionClosed) {
        if (auto failure = CallHandler([this] { OnSessionClosed(*this, 0); })) BackgroundException(*failure);
    }
}

int WSocketTcp::SendStr(std::string_view text) {
    if (state_ != SocketState::wsConnected) return -1;
    const qint64 written = socket_->write(text.data(), static_cast<qint64>(text.size()));
    return written < 0 ? -1 : static_cast<int>(written);
}

std::size_t WSocketTcp::ReadableBytes() const { return LineMode ? lineBytes_ : held_.size(); }

int WSocketTcp::Receive(char* buffer, int length) {
    if (state_ != SocketState::wsConnected) return -1;
    const std::size_t count = std::min(ReadableBytes(), static_cast<std::size_t>(std::max(length, 0)));
    if (count == 0) return 0;
    std::memcpy(buffer, held_.data(), count);
    held_.erase(0, count);
    // Bytes taken come off the whole-line count too. With "AB\r\nCD" held, lineBytes_ is 4;
    // reading 3 leaves "\nCD" and a count of 1. The min keeps the unsigned count from wrapping
    // when line mode is off and it is 0.
    lineBytes_ -= std::min(lineBytes_, count);
    return static_cast<int>(count);
}

void WSocketTcp::Connected() {
    state_ = SocketState::wsConnected;
    if (OnSessionConnected) {
        if (auto failure = CallHandler([this] { OnSessionConnected(*this, 0); })) BackgroundException(*failure);
    }
}

void WSocketTcp::DataArrived() {
    if (state_ != SocketState::wsConnected) return;
    const QByteArray bytes = socket_->readAll();
    held_.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // For "A\r\nB\r\nC" the last line end is at 4, so lineBytes_ becomes 6 and "C" waits. If none
    // is found, the count of unread whole lines stands.
    if (LineMode && !LineEnd.empty()) {
        // The last line end in what is held; what follows it is the unended line.
        if (const std::size_t last = held_.rfind(LineEnd); last != std::string::npos) lineBytes_ = last + LineEnd.size();
    }
    HandOut();
    if (state_ != SocketState::wsConnected || !LineMode) return;
    // The whole lines have been handed out; what is held beyond them is one unended line.
    const std::size_t unended = held_.size() - lineBytes_;
    if (unended <= LineLimit) return;
    if (OnLineLimitExceeded) {
        if (auto failure = CallHandler([&] { OnLineLimitExceeded(*this, unended); })) BackgroundException(*failure);
    }
    // Whole lines the handler has not read stay in held_; only the tail behind them is cut.
    if (state_ == SocketState::wsConnected) held_.resize(lineBytes_);  // left open: the overlong line is dropped
}

void WSocketTcp::HandOut() {
    // With nobody to read, the readable bytes are discarded; in line mode an unended line is kept
    // until its end arrives.
    if (!OnDataAvailable) {
        held_.erase(0, ReadableBytes());
        lineBytes_ = 0;
        return;
    }
    // Like a message-driven socket, the event comes again while the handler takes data and
    // some remains.
    while (state_ == SocketState::wsConnected && ReadableBytes() > 0) {
        const std::size_t before = ReadableBytes();
        if (auto failure = CallHandler([this] { OnDataAvailable(*this, 0); })) BackgroundException(*failure);
        // A handler that took nothing ends the loop, which would otherwise spin; its bytes are
        // offered again when more data arrives.
        if (state_ != SocketState::wsConnected || ReadableBytes() >= before) return;
    }
}

void WSocketTcp::SocketError() {
    if (socket_ == nullptr) return;
    const QAbstractSocket::SocketError error = socket_->error();
    if (error == QAbstractSocket::RemoteHostClosedError) {
        PeerEnded();
        return;
    }
    EndSession(WinsockErrorFromSocketError(error));
}

void WSocketTcp::PeerEnded() { EndSession(0); }

void WSocketTcp::EndSession(int error) {
    if (socket_ == nullptr) return;
    // State and error text are read before Close, which resets the state and lets go of the
    // socket.
    const bool wasConnecting = state_ == SocketState::wsConnecting;
    const std::string message = socket_->errorString().toStdString();
    Close();
    if (wasConnecting && OnSessionConnected) {
        // A peer that ends the connection during the attempt arrives with error 0, which would
        // read as success, so WSAECONNREFUSED is passed instead.
        if (auto failure = CallHandler([&] { OnSessionConnected(*this, error != 0 ? error : WSAECONNREFUSED); }))
            BackgroundException(*failure);
    }
    if (error != 0 && OnSocksError) {
        if (auto failure = CallHandler([&] { OnSocksError(*this, error, message); })) BackgroundException(*failure);
    }
}

void WSocketTcp::BackgroundException(const std::string& message) {
    const std::string where = "WSocketTcp " + Addr + ":" + std::to_string(Port);
    if (BackgroundExceptionAllowsClose(*this, OnBgException, where, message)) Close();
}

}  // namespace korvan::net
