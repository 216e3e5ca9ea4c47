/*
 * Accepts TCP connections, keeps a list of the admitted clients and sends texts to them all. An
 * accepted socket is either refused with a short reply or wrapped in a client, which stays listed
 * until its queued closed hook arrives. Broadcast texts pass through a queue under a mutex, so
 * other threads may add to it, while the sockets and the client list are touched on the server's
 * thread without a lock. Handlers run through CallHandler, and one that throws may close the whole
 * server.
 */
#include "platform/net/WSocketServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <utility>

#include "platform/net/HandlerCall.h"
#include "platform/net/PeerAddress.h"
#include "platform/net/SocketEnd.h"
#include "platform/net/WinsockErrors.h"
#include "platform/win/Trace.h"

namespace korvan::net {

namespace {

constexpr const char* kLineEnd = "\r\n";
// What a refused connection may send us before it is gone.
constexpr qint64 kRefusedReadBufferBytes = 4096;

}  // namespace

WSocketServer::WSocketServer(QObject* parent) : QObject(parent), listener_(new QTcpServer(this)) {
    connect(listener_, &QTcpServer::newConnection, this, [this] { AcceptPending(); });
    connect(listener_, &QTcpServer::acceptError, this, [this] { ListenerFailed(); });
}

// The clients and the listener are children and go with this object, without events.
WSocketServer::~WSocketServer() = default;

// Returns 0 on success, else a Winsock error number. A second call while listening changes nothing
// and gives WSAEINVAL.
int WSocketServer::Listen() {
    const std::string where = "WSocketServer::Listen";
    if (listener_->isListening()) {
        win::LogError(where, Addr + ":" + std::to_string(Port) + " is already listening");
        return WSAEINVAL;
    }
    QHostAddress address(QHostAddress::AnyIPv4);
    // An empty Addr keeps the preset AnyIPv4. setAddress parses numeric addresses and looks up no
    // names, so a host name ends in WSAHOST_NOT_FOUND.
    if (!Addr.empty() && !address.setAddress(QString::fromStdString(Addr))) {
        win::LogError(where, "no address: '" + Addr + "'");
        return WSAHOST_NOT_FOUND;
    }
    if (!listener_->listen(address, Port)) {
        win::LogError(where, Addr + ":" + std::to_string(Port) + ": " +
                                 listener_->errorString().toStdString());
        return WinsockErrorFromSocketError(listener_->serverError());
    }
    win::Trace(where, Addr + ":" + std::to_string(ListeningPort()));
    return 0;
}

// The listener goes first, so no newcomer is taken while the clients close. Each client's closed
// hook is queued, so the disconnect events come after this returns and the list still holds the
// clients until then.
void WSocketServer::Close() {
    listener_->close();
    const std::vector<WSocketClient*> clients = clients_;
    for (WSocketClient* client : clients) client->Close();
}

SocketState WSocketServer::State() const {
    return listener_->isListening() ? SocketState::wsListening : SocketState::wsClosed;
}

std::uint16_t WSocketServer::ListeningPort() const {
    return listener_->isListening() ? listener_->serverPort() : 0;
}

WSocketClient* WSocketServer::Client(int index) const {
    if (index < 0 || index >= ClientCount()) return nullptr;
    return clients_[static_cast<std::size_t>(index)];
}

void WSocketServer::SendToConnectedClients(std::string_view text) {
    if (text.empty()) return;
    bool post = false;
    {
        // The lock covers the queue, its counters and the posted flag together, and is released
        // before a direct flush, because FlushOutput takes the same mutex.
        std::lock_guard lock(outputMutex_);
        outputQueue_.emplace_back(text);
        outputQueueBytes_ += text.size();
        // The newest text always stays, however long it is.
        while (outputQueueBytes_ > outputQueueLimit_ && outputQueue_.size() > 1) {
            // The oldest texts go first. With a limit of 100 bytes and texts of 60 and 30 queued,
            // adding 50 makes 140; dropping the 60 leaves 80 and the loop ends.
            outputQueueBytes_ -= outputQueue_.front().size();
            outputQueue_.pop_front();
            ++droppedTexts_;
            ++droppedSinceLog_;
        }
        // Only the call that finds the flag clear posts a flush, so a burst from another thread
        // costs one event, not one per text.
        post = !flushPosted_;
        flushPosted_ = true;
    }
    if (QThread::currentThread() == thread()) {
        // On the server's own thread the texts go out at once, behind what other threads queued
        // earlier. A flush already posted then finds the queue empty or takes what came since.
        FlushOutput();
    } else if (post) {
        QMetaObject::invokeMethod(this, [this] { FlushOutput(); }, Qt::QueuedConnection);
    }
}

void WSocketServer::SetOutputQueueLimit(std::size_t bytes) {
    std::lock_guard lock(outputMutex_);
    outputQueueLimit_ = bytes;
}

std::uint64_t WSocketServer::DroppedTextCount() const {
    std::lock_guard lock(outputMutex_);
    return droppedTexts_;
}

void WSocketServer::FlushOutput() {
    std::deque<std::string> texts;
    std::uint64_t dropped = 0;
    {
        std::lock_guard lock(outputMutex_);
        // Swapping takes the whole queue in one step, so senders on other threads never wait for
        // socket writes. Clearing the flag under the same lock means a text added after the swap
        // posts a new flush.
        texts.swap(outputQueue_);
        outputQueueBytes_ = 0;
        flushPosted_ = false;
        dropped = std::exchange(droppedSinceLog_, 0);
    }
    if (dropped > 0) {
        win::LogError("WSocketServer::SendToConnectedClients",
                      std::to_string(dropped) + " texts dropped while the server's thread was held up (port " +
                          std::to_string(ListeningPort()) + ")");
    }
    // Closing a client only marks it; it leaves the list on a later turn of the event loop,
    // so this copy stays valid while the texts go out.
    const std::vector<WSocketClient*> clients = clients_;
    for (const std::string& text : texts) {
        for (WSocketClient* client : clients) {
            // Checked again for each text, since SendStr may have closed this client on the one
            // before; the other clients still get theirs.
            if (client->State() == SocketState::wsConnected) client->SendStr(text);
        }
    }
}

void WSocketServer::AcceptPending() {
    while (listener_->hasPendingConnections()) {
        QTcpSocket* socket = listener_->nextPendingConnection();
        if (socket == nullptr) break;
        // Zero means no limit. With MaxClients 2 and two clients listed, a third is refused; a
        // place comes free when ClientClosed runs, even if that client's socket is still sending
        // its last bytes.
        if (MaxClients > 0 && ClientCount() >= MaxClients) {
            Refuse(socket, "too many clients");
            continue;
        }
        if (MaxClientsPerAddress > 0) {
            // The same function gives each client its PeerAddr, so the two texts can be compared
            // directly.
            const std::string from = PeerAddressText(*socket);
            const auto same = std::count_if(clients_.begin(), clients_.end(),
                                            [&](const WSocketClient* c) { return c->PeerAddr() == from; });
            if (same >= MaxClientsPerAddress) {
                Refuse(socket, std::to_string(same) + " clients from " + from + " already");
                continue;
            }
        }
        auto* client = new WSocketClient(
            socket, ClientSendLimitBytes,
            [this](WSocketClient& closed, int error) { ClientClosed(closed, error); }, this);
        // Listed before the connect event, so a handler that looks through the clients or
        // broadcasts already reaches this one.
        clients_.push_back(client);
        if (ClientIdleTimeoutMs > 0) client->CloseWhenIdle(ClientIdleTimeoutMs);
        if (ClientStallTimeoutMs > 0) client->CloseWhenStalled(ClientStallTimeoutMs);
        win::Trace("WSocketServer::AcceptPending",
                   "client " + client->PeerAddr() + ":" + std::to_string(client->PeerPort()) +
                       " on port " + std::to_string(ListeningPort()));
        if (OnClientConnect) {
            if (auto failure = CallHandler([&] { OnClientConnect(*this, *client, 0); })) {
                BackgroundException(*failure);
            }
        }
        // The handler may have closed the client, or the server with it. Whatever it sent goes out
        // ahead of the banner.
        if (!Banner.empty() && client->State() == SocketState::wsConnected) {
            client->SendStr(Banner + kLineEnd);
        }
    }
}

// A refused socket never enters the client list, so it takes no place and fires no connect or
// disconnect event.
void WSocketServer::Refuse(QTcpSocket* socket, const std::string& why) {
    socket->setParent(this);
    socket->setReadBufferSize(kRefusedReadBufferBytes);
    win::Trace("WSocketServer::Refuse", why + ": " + PeerAddressText(*socket) + " on port " +
                                            std::to_string(ListeningPort()) + " refused");
    if (!BannerTooBusy.empty()) socket->write((BannerTooBusy + kLineEnd).c_str());
    // A graceful end, so the busy reply written above can still go out.
    socket->disconnectFromHost();
    // The socket is its own context, so the pending grace timer is dropped once it is deleted.
    WhenSocketEnded(socket, socket, [socket] { socket->deleteLater(); });
}

void WSocketServer::ClientClosed(WSocketClient& client, int error) {
    // Taken off the list before the event, so the handler sees the count without this client. The
    // object stays valid during the handler, because its release is asked for only afterwards.
    std::erase(clients_, &client);
    win::Trace("WSocketServer::ClientClosed",
               "client " + client.PeerAddr() + ":" + std::to_string(client.PeerPort()) +
                   " error " + std::to_string(error));
    if (OnClientDisconnect) {
        if (auto failure = CallHandler([&] { OnClientDisconnect(*this, client, error); })) {
            BackgroundException(*failure);
        }
    }
    client.ReleaseWhenEnded();
}

void WSocketServer::ListenerFailed() {
    // Error, text and port are read before close, after which serverPort gives 0. The clients
    // already connected are left running.
    const int error = WinsockErrorFromSocketError(listener_->serverError());
    const std::string message = listener_->errorString().toStdString();
    win::LogError("WSocketServer", "port " + std::to_string(listener_->serverPort()) +
                                       " stopped listening: " + message);
    listener_->close();
    if (OnSocksError) {
        if (auto failure = CallHandler([&] { OnSocksError(*this, error, message); })) {
            BackgroundException(*failure);
        }
    }
}

// Closes the listener and every client, not just the one whose event threw, unless OnBgException
// sets canClose to false.
void WSocketServer::BackgroundException(const std::string& message) {
    if (BackgroundExceptionAllowsClose(*this, OnBgException, "WSocketServer", message)) Close();
}

}  // namespace korvan::net
