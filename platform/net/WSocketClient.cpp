#include "platform/net/WSocketClient.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

#include "platform/net/HandlerCall.h"
#include "platform/net/SocketEnd.h"
#include "platform/net/WinsockErrors.h"
#include "platform/win/Trace.h"

namespace korvan::net {

namespace {

// What a client may have received and not yet read; beyond it the peer is held back by TCP.
constexpr qint64 kReadBufferBytes = 64 * 1024;

std::string AddressText(const QHostAddress& address) {
    bool isIPv4 = false;
    const quint32 v4 = address.toIPv4Address(&isIPv4);
    return (isIPv4 ? QHostAddress(v4) : address).toString().toStdString();
}

}  // namespace

WSocketClient::WSocketClient(QTcpSocket* socket, std::size_t sendLimitBytes,
                             std::function<void(WSocketClient&, int)> closed, QObject* parent)
    : QObject(parent),
      socket_(socket),
      sendLimitBytes_(sendLimitBytes),
      closed_(std::move(closed)),
      peerAddr_(AddressText(socket->peerAddress())),
      peerPort_(socket->peerPort()) {
    socket_->setParent(this);
    socket_->setReadBufferSize(kReadBufferBytes);
    connect(socket_, &QTcpSocket::readyRead, this, [this] { DataArrived(); });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this] { SocketError(); });
    connect(socket_, &QTcpSocket::disconnected, this, [this] { PeerEnded(); });
}

WSocketClient::~WSocketClient() {
    // The socket goes with this object; none of its last signals may reach a half-freed client.
    QObject::disconnect(socket_, nullptr, this, nullptr);
}

void WSocketClient::Flush() {
    if (state_ == SocketState::wsConnected) socket_->flush();
}

std::size_t WSocketClient::BytesWaiting() const {
    if (state_ != SocketState::wsConnected) return 0;
    return static_cast<std::size_t>(socket_->bytesToWrite());
}

int WSocketClient::SendStr(std::string_view text) {
    if (state_ != SocketState::wsConnected) return -1;
    if (text.empty()) return 0;
    auto waiting = static_cast<std::size_t>(socket_->bytesToWrite());
    if (waiting + text.size() > sendLimitBytes_) {
        // Hand the system what it takes now; only what it refuses counts against the limit.
        socket_->flush();
        if (state_ != SocketState::wsConnected) return -1;  // the attempt found the peer gone
        waiting = static_cast<std::size_t>(socket_->bytesToWrite());
    }
    if (waiting + text.size() > sendLimitBytes_) {
        win::LogError("WSocketClient::SendStr",
                      "client " + peerAddr_ + ":" + std::to_string(peerPort_) + " takes no data (" +
                          std::to_string(waiting) + " bytes wait unsent); connection closed");
        CloseWithError(WSAENOBUFS);
        return -1;
    }
    const qint64 written = socket_->write(text.data(), static_cast<qint64>(text.size()));
    if (written != static_cast<qint64>(text.size())) {
        const int error = WinsockErrorFromSocketError(socket_->error());
        win::LogError("WSocketClient::SendStr", "client " + peerAddr_ + ":" +
                                                    std::to_string(peerPort_) + " write failed: " +
                                                    socket_->errorString().toStdString());
        CloseWithError(error);
        return -1;
    }
    return static_cast<int>(written);
}

int WSocketClient::Receive(char* buffer, int length) {
    if (state_ != SocketState::wsConnected) return -1;
    if (length <= 0) return 0;
    const qint64 got = socket_->read(buffer, length);
    return got < 0 ? -1 : static_cast<int>(got);
}

void WSocketClient::Close() {
    MarkClosed(0);
    if (socket_->state() != QAbstractSocket::UnconnectedState) socket_->disconnectFromHost();
}

void WSocketClient::CloseWhenIdle(int ms) {
    if (idle_ == nullptr) {
        idle_ = new QTimer(this);
        idle_->setSingleShot(true);
        connect(idle_, &QTimer::timeout, this, [this] {
            if (state_ != SocketState::wsConnected) return;
            win::Trace("WSocketClient", "client " + peerAddr_ + ":" + std::to_string(peerPort_) + " idle: closed");
            Close();
        });
    }
    idle_->start(ms);
}

void WSocketClient::ReleaseWhenEnded() {
    WhenSocketEnded(socket_, this, [this] { deleteLater(); });
}

void WSocketClient::DataArrived() {
    if (idle_ != nullptr) idle_->start();
    if (state_ != SocketState::wsConnected || !OnDataAvailable) {
        socket_->skip(socket_->bytesAvailable());
        return;
    }
    // Like a message-driven socket, the event comes again while the handler takes data and
    // some remains.
    for (;;) {
        const qint64 before = socket_->bytesAvailable();
        if (auto failure = CallHandler([this] { OnDataAvailable(*this, 0); })) {
            BackgroundException(*failure);
        }
        if (state_ != SocketState::wsConnected) return;
        const qint64 after = socket_->bytesAvailable();
        if (after == 0 || after >= before) return;
    }
}

void WSocketClient::SocketError() {
    const QAbstractSocket::SocketError error = socket_->error();
    // The peer's end of the connection: an orderly close, not a failure of this side.
    CloseWithError(error == QAbstractSocket::RemoteHostClosedError
                       ? 0
                       : WinsockErrorFromSocketError(error));
}

void WSocketClient::PeerEnded() { MarkClosed(0); }

void WSocketClient::CloseWithError(int error) {
    MarkClosed(error);
    socket_->abort();
}

void WSocketClient::MarkClosed(int error) {
    if (state_ == SocketState::wsClosed) return;
    state_ = SocketState::wsClosed;
    QMetaObject::invokeMethod(
        this, [this, error] {
            if (closed_) closed_(*this, error);
        },
        Qt::QueuedConnection);
}

void WSocketClient::BackgroundException(const std::string& message) {
    const std::string where = "WSocketClient " + peerAddr_ + ":" + std::to_string(peerPort_);
    if (BackgroundExceptionAllowsClose(*this, OnBgException, where, message)) Close();
}

}  // namespace korvan::net
