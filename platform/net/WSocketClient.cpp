#include "platform/net/WSocketClient.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "platform/net/HandlerCall.h"
#include "platform/net/PeerAddress.h"
#include "platform/net/SocketEnd.h"
#include "platform/net/WinsockErrors.h"
#include "platform/win/Trace.h"

namespace korvan::net {

namespace {

// What a client may have received and not yet read; beyond it the peer is held back by TCP.
constexpr qint64 kReadBufferBytes = 64 * 1024;
// What the system holds for a peer before the rest waits here, where the send bound and the
// stall time see it: without it the system's own buffers (megabytes on a fast network) would
// hide a peer that reads nothing for many minutes.
constexpr int kSystemSendBufferBytes = 64 * 1024;

}  // namespace

WSocketClient::WSocketClient(QTcpSocket* socket, std::size_t sendLimitBytes,
                             std::function<void(WSocketClient&, int)> closed, QObject* parent)
    : QObject(parent),
      socket_(socket),
      sendLimitBytes_(sendLimitBytes),
      closed_(std::move(closed)),
      peerAddr_(PeerAddressText(*socket)),
      peerPort_(socket->peerPort()) {
    socket_->setParent(this);
    socket_->setReadBufferSize(kReadBufferBytes);
    socket_->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, kSystemSendBufferBytes);
    connect(socket_, &QTcpSocket::readyRead, this, [this] { DataArrived(); });
    connect(socket_, &QTcpSocket::bytesWritten, this, [this] {
        // The peer took data: its stall time starts again.
        if (stall_ != nullptr) stall_->stop();
        Feed();
        WatchStall();
    });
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
    return static_cast<std::size_t>(socket_->bytesToWrite()) + heldBytes_;
}

int WSocketClient::SendStr(std::string_view text) {
    if (state_ != SocketState::wsConnected) return -1;
    if (text.empty()) return 0;
    // What counts against the bound: what waits already, and as much of the text as one piece.
    const std::size_t piece = std::min(text.size(), sendLimitBytes_);
    std::size_t waiting = BytesWaiting();
    if (waiting + piece > sendLimitBytes_) {
        // Hand the system what it takes now; only what it refuses counts against the limit.
        socket_->flush();
        if (state_ != SocketState::wsConnected) return -1;  // the attempt found the peer gone
        waiting = BytesWaiting();
    }
    if (waiting + piece > sendLimitBytes_) {
        win::LogError("WSocketClient::SendStr",
                      "client " + peerAddr_ + ":" + std::to_string(peerPort_) + " leaves " + std::to_string(waiting) +
                          " bytes unsent, with " + std::to_string(text.size()) + " more beyond its bound of " +
                          std::to_string(sendLimitBytes_) + ": connection closed");
        CloseWithError(WSAENOBUFS);
        return -1;
    }
    if (!held_.empty() || waiting + text.size() > sendLimitBytes_) {
        held_.emplace_back(text);
        heldBytes_ += text.size();
        Feed();
    } else {
        const qint64 written = socket_->write(text.data(), static_cast<qint64>(text.size()));
        if (written != static_cast<qint64>(text.size())) {
            const int error = WinsockErrorFromSocketError(socket_->error());
            win::LogError("WSocketClient::SendStr", "client " + peerAddr_ + ":" + std::to_string(peerPort_) +
                                                        " write failed: " + socket_->errorString().toStdString());
            CloseWithError(error);
        }
    }
    if (state_ != SocketState::wsConnected) return -1;
    WatchStall();
    return static_cast<int>(text.size());
}

void WSocketClient::Feed() {
    while (!held_.empty()) {
        const auto inSocket = static_cast<std::size_t>(socket_->bytesToWrite());
        if (inSocket >= sendLimitBytes_) return;
        const std::string& front = held_.front();
        const std::size_t n = std::min(front.size() - heldOffset_, sendLimitBytes_ - inSocket);
        if (socket_->write(front.data() + heldOffset_, static_cast<qint64>(n)) != static_cast<qint64>(n)) {
            win::LogError("WSocketClient::SendStr", "client " + peerAddr_ + ":" + std::to_string(peerPort_) +
                                                        " write failed: " + socket_->errorString().toStdString());
            CloseWithError(WinsockErrorFromSocketError(socket_->error()));
            return;
        }
        heldOffset_ += n;
        heldBytes_ -= n;
        if (heldOffset_ == front.size()) {
            held_.pop_front();
            heldOffset_ = 0;
        }
    }
    if (endWhenFed_) {
        endWhenFed_ = false;
        socket_->disconnectFromHost();
    }
    if (releaseWanted_) Release();
}

void WSocketClient::WatchStall() {
    if (stall_ == nullptr) return;
    if (static_cast<std::size_t>(socket_->bytesToWrite()) + heldBytes_ == 0) {
        stall_->stop();
    } else if (!stall_->isActive()) {
        stall_->start();
    }
}

void WSocketClient::CloseWhenStalled(int ms) {
    if (stall_ == nullptr) {
        stall_ = new QTimer(this);
        stall_->setSingleShot(true);
        connect(stall_, &QTimer::timeout, this, [this] {
            const std::size_t waiting = static_cast<std::size_t>(socket_->bytesToWrite()) + heldBytes_;
            if (waiting == 0) return;
            win::LogError("WSocketClient", "client " + peerAddr_ + ":" + std::to_string(peerPort_) + " took none of " +
                                               std::to_string(waiting) + " unsent bytes for " +
                                               std::to_string(stall_->interval()) + " ms: connection closed");
            CloseWithError(WSAETIMEDOUT);
        });
    }
    stall_->setInterval(ms);
    WatchStall();
}

int WSocketClient::Receive(char* buffer, int length) {
    if (state_ != SocketState::wsConnected) return -1;
    if (length <= 0) return 0;
    const qint64 got = socket_->read(buffer, length);
    return got < 0 ? -1 : static_cast<int>(got);
}

void WSocketClient::Close() {
    MarkClosed(0);
    if (!held_.empty()) {
        endWhenFed_ = true;  // Feed ends it once the peer has taken the rest
        return;
    }
    if (socket_->state() != QAbstractSocket::UnconnectedState) socket_->disconnectFromHost();
}

void WSocketClient::CloseWhenIdle(int ms) {
    if (idle_ == nullptr) {
        idle_ = new QTimer(this);
        idle_->setSingleShot(true);
        connect(idle_, &QTimer::timeout, this, [this] {
            if (state_ != SocketState::wsConnected) return;
            win::LogError("WSocketClient", "client " + peerAddr_ + ":" + std::to_string(peerPort_) + " sent nothing for " +
                                               std::to_string(idle_->interval()) + " ms: connection closed");
            Close();
        });
    }
    idle_->start(ms);
}

void WSocketClient::ReleaseWhenEnded() {
    releaseWanted_ = true;
    if (held_.empty()) Release();
}

void WSocketClient::Release() {
    releaseWanted_ = false;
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
    held_.clear();
    heldBytes_ = heldOffset_ = 0;
    endWhenFed_ = false;
    if (stall_ != nullptr) stall_->stop();
    socket_->abort();
    if (releaseWanted_) Release();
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
