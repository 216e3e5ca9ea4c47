#pragma once
// One accepted connection of a WSocketServer. It lives on the server's thread; every call
// below belongs to that thread. The server creates, counts and frees its clients.
//
// A client is wsConnected from its acceptance until it closes: by Close, when the peer ends
// the connection, when a write fails, when more than SendLimitBytes wait unsent, or when it
// takes none of what waits for the stall time (a peer that stopped reading would otherwise
// make its output grow for ever and hold its place). A text longer than SendLimitBytes is
// taken when everything before it has gone to the system, and goes out in pieces as the peer
// takes them. Its server then takes it off the list and fires its client-disconnect event,
// once, on a later turn of the event loop. Every close for cause is logged with the peer and
// the reason.

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/net/SocketState.h"

class QTcpSocket;
class QTimer;

namespace korvan::net {

class WSocketClient : public QObject {
public:
    // Takes the accepted socket over. `closed` is the server's hook, called once (queued)
    // after the client closed, with the Winsock error number (0 for an orderly end).
    WSocketClient(QTcpSocket* socket, std::size_t sendLimitBytes,
                  std::function<void(WSocketClient&, int error)> closed, QObject* parent);
    ~WSocketClient() override;
    WSocketClient(const WSocketClient&) = delete;
    WSocketClient& operator=(const WSocketClient&) = delete;

    SocketState State() const { return state_; }
    const std::string& PeerAddr() const { return peerAddr_; }
    std::uint16_t PeerPort() const { return peerPort_; }

    // Queues the whole text for sending; the number of bytes queued, or -1 when the client is
    // not connected or the text would leave more than SendLimitBytes unsent (the client is then
    // closed with WSAENOBUFS). A longer text goes in pieces of at most SendLimitBytes.
    int SendStr(std::string_view text);

    // Hands what waits to the system now instead of on the next turn of the event loop.
    void Flush();
    // Bytes handed to SendStr that the system has not taken yet; 0 once everything sent has
    // gone (a block is then "sent" for callers that wait for one block before the next).
    std::size_t BytesWaiting() const;

    // Reads at most `length` received bytes into `buffer`; the number read (0 when none
    // waits), or -1 when the client is closed.
    int Receive(char* buffer, int length);

    // Ends the connection; what was queued is still sent when the peer takes it.
    void Close();
    // Closes the connection once the peer has sent nothing for `ms` (each received byte starts
    // the time again).
    void CloseWhenIdle(int ms);
    // Closes the connection (WSAETIMEDOUT) once bytes have waited unsent for `ms` without the
    // peer taking any (each piece it takes starts the time again), also after Close.
    void CloseWhenStalled(int ms);

    // Received data waits (error 0). Without a handler, received data is read and dropped.
    std::function<void(WSocketClient& client, int error)> OnDataAvailable;
    // A handler of this client threw. `canClose` starts true; left true, the client closes.
    std::function<void(WSocketClient& client, const std::string& message, bool& canClose)>
        OnBgException;

    // Frees the client once its socket has ended (at once when it already has).
    void ReleaseWhenEnded();

private:
    void DataArrived();
    // Moves held text to the socket while less than SendLimitBytes wait there.
    void Feed();
    void WatchStall();
    void Release();
    void SocketError();
    void PeerEnded();
    void CloseWithError(int error);
    void MarkClosed(int error);
    void BackgroundException(const std::string& message);

    QTcpSocket* socket_;
    QTimer* idle_ = nullptr;   // with CloseWhenIdle
    QTimer* stall_ = nullptr;  // with CloseWhenStalled
    std::size_t sendLimitBytes_;
    // Text beyond the socket's share, fed to it in pieces as the peer takes data.
    std::deque<std::string> held_;
    std::size_t heldBytes_ = 0;
    std::size_t heldOffset_ = 0;  // of held_.front(), already fed
    bool endWhenFed_ = false;     // closed: the connection ends once the held text has gone
    bool releaseWanted_ = false;  // freed once the socket has ended
    std::function<void(WSocketClient&, int)> closed_;
    SocketState state_ = SocketState::wsConnected;
    std::string peerAddr_;
    std::uint16_t peerPort_ = 0;
};

}  // namespace korvan::net
