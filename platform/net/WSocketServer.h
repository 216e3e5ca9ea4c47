#pragma once
// A TCP server component: listens on Addr:Port, accepts clients, greets each with its banner
// and refuses those beyond MaxClients, or beyond MaxClientsPerAddress from one address. It lives on its owner's thread (normally the main
// thread); its events fire there, from the event loop. Every call belongs to that thread
// except SendToConnectedClients, which any thread may call.
//
//   WSocketServer server;
//   server.Port = 2000;
//   server.MaxClients = 2;
//   server.OnClientConnect = [](WSocketServer&, WSocketClient& client, int) { ... };
//   if (int error = server.Listen()) ... "Error %d" ...
//   server.SendToConnectedClients("$EIHDT,123.4,T*hh\r\n");   // from the output thread
//
// An exception thrown by a handler never reaches the event loop: it goes to the background-
// exception event of the component whose handler threw (and is logged).

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/SocketState.h"
#include "platform/net/WSocketClient.h"

class QTcpServer;
class QTcpSocket;

namespace korvan::net {

class WSocketServer : public QObject {
public:
    explicit WSocketServer(QObject* parent = nullptr);
    ~WSocketServer() override;
    WSocketServer(const WSocketServer&) = delete;
    WSocketServer& operator=(const WSocketServer&) = delete;

    // Settings, read by Listen and at each accepted connection.
    std::string Addr = "0.0.0.0";  // a numeric IPv4 or IPv6 address; "0.0.0.0" = every interface
    std::uint16_t Port = 0;        // 0 = a free port chosen by the system (see ListeningPort)
    std::string Banner = "Welcome to TcpSrv";             // sent with CR LF to each new client
    std::string BannerTooBusy = "Sorry, too many clients";  // sent with CR LF to a refused one
    int MaxClients = 0;            // 0 = no limit
    int MaxClientsPerAddress = 0;  // clients from one address; 0 = no limit
    std::size_t ClientSendLimitBytes = 256 * 1024;  // unsent bytes a client may have waiting
    int ClientIdleTimeoutMs = 0;   // a client that sends nothing this long is closed; 0 = never
    // A client that takes none of what waits for it this long is closed; 0 = never.
    int ClientStallTimeoutMs = 0;

    // Starts listening. 0, or the Winsock error number (WSAEADDRINUSE when the port is taken,
    // WSAHOST_NOT_FOUND when Addr is no address, WSAEINVAL while already listening).
    int Listen();
    // Stops listening and closes every client; their disconnect events follow.
    void Close();
    // wsListening or wsClosed.
    SocketState State() const;
    // The port listened on; 0 while closed.
    std::uint16_t ListeningPort() const;

    // The connected clients in the order they were accepted; Client returns nullptr for an
    // index outside 0..ClientCount()-1.
    int ClientCount() const { return static_cast<int>(clients_.size()); }
    WSocketClient* Client(int index) const;

    // Any thread. The text goes whole to every client whose state is wsConnected, in index
    // order, written by the owner thread: at once when called there, otherwise on its next
    // turn of the event loop. Texts leave in the order of the calls, so a client never gets
    // parts of two texts mixed. While the owner thread is held up, at most OutputQueueLimit
    // bytes wait; beyond that the oldest texts are dropped, counted and logged.
    void SendToConnectedClients(std::string_view text);
    void SetOutputQueueLimit(std::size_t bytes);
    std::uint64_t DroppedTextCount() const;

    // Events.
    std::function<void(WSocketServer& server, WSocketClient& client, int error)> OnClientConnect;
    // The client is already off the list (ClientCount no longer counts it) and is freed after.
    std::function<void(WSocketServer& server, WSocketClient& client, int error)> OnClientDisconnect;
    // A handler of the server threw. `canClose` starts true; left true, the server closes.
    std::function<void(WSocketServer& server, const std::string& message, bool& canClose)>
        OnBgException;
    // The listening socket failed (say, out of descriptors); the server has stopped listening.
    std::function<void(WSocketServer& server, int error, const std::string& message)> OnSocksError;

private:
    void AcceptPending();
    void Refuse(QTcpSocket* socket, const std::string& why);
    void ClientClosed(WSocketClient& client, int error);
    void ListenerFailed();
    void FlushOutput();
    void BackgroundException(const std::string& message);

    QTcpServer* listener_;
    std::vector<WSocketClient*> clients_;

    // The output handed over by other threads, under outputMutex_.
    mutable std::mutex outputMutex_;
    std::deque<std::string> outputQueue_;
    std::size_t outputQueueBytes_ = 0;
    std::size_t outputQueueLimit_ = 1024 * 1024;
    bool flushPosted_ = false;
    std::uint64_t droppedTexts_ = 0;
    std::uint64_t droppedSinceLog_ = 0;
};

}  // namespace korvan::net
