#pragma once
// A TCP client component in the manner of the ICS one the programs were written against: it
// connects asynchronously to Addr:Port from LocalAddr and fires its events on the owner's
// (main) thread.
//
//   WSocketTcp socket;
//   socket.Addr = "10.0.0.5"; socket.Port = 10110;
//   socket.LineMode = true;                  // data comes line by line, CR LF ended
//   socket.OnDataAvailable = [&](WSocketTcp& s, int) { char b[1024]; int n = s.Receive(b, 1024); ... };
//   socket.Connect();                        // wsConnecting, then wsConnected or back to wsClosed
//
// In line mode, received bytes are held until a whole line (ended by LineEnd) is there;
// OnDataAvailable then fires, and Receive hands out at most the complete lines. A line still
// unended after LineLimit bytes fires OnLineLimitExceeded once the whole lines before it have
// been handed out (its handler normally closes the socket); left open, the unended bytes are
// dropped. Without line mode every received byte can be read at once. Addresses are dotted
// IPv4 texts, taken exactly (a blank or a host name is no address).
//
// A failed connection, an error and the peer's end all return the socket to wsClosed; errors
// fire OnSocksError with the Winsock error number. A handler that throws never reaches the
// event loop: its message goes to OnBgException, and the socket closes unless that handler
// refuses.

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/net/SocketState.h"

class QTcpSocket;

namespace korvan::net {

class WSocketTcp : public QObject {
public:
    explicit WSocketTcp(QObject* parent = nullptr);
    ~WSocketTcp() override;
    WSocketTcp(const WSocketTcp&) = delete;
    WSocketTcp& operator=(const WSocketTcp&) = delete;

    // Settings, read by Connect.
    std::string Addr;                   // numeric IPv4 address of the peer
    std::uint16_t Port = 0;
    std::string LocalAddr = "0.0.0.0";  // the local address bound before connecting
    bool LineMode = false;
    std::string LineEnd = "\r\n";
    std::size_t LineLimit = 65536;      // bytes of one unended line

    // Starts connecting: wsConnecting, then wsConnected (OnSessionConnected with 0) or, on
    // failure, wsClosed (OnSessionConnected with the error, then OnSocksError). A bad address
    // throws std::runtime_error carrying the Winsock number, as the component's exceptions do.
    void Connect();
    // Ends the connection at once; wsClosed. Held received bytes are dropped.
    void Close();
    SocketState State() const { return state_; }

    // Queues the text for sending; bytes queued, or -1 when not connected.
    int SendStr(std::string_view text);

    // Reads at most `length` bytes of what can be read (whole lines in line mode); the number
    // read, 0 when nothing waits, -1 when closed.
    int Receive(char* buffer, int length);

    std::function<void(WSocketTcp& socket, int error)> OnSessionConnected;
    std::function<void(WSocketTcp& socket, int error)> OnSessionClosed;
    std::function<void(WSocketTcp& socket, int error)> OnDataAvailable;
    std::function<void(WSocketTcp& socket, std::size_t heldBytes)> OnLineLimitExceeded;
    std::function<void(WSocketTcp& socket, int error, const std::string& message)> OnSocksError;
    std::function<void(WSocketTcp& socket, const std::string& message, bool& canClose)> OnBgException;

private:
    void Connected();
    void DataArrived();
    void HandOut();
    void SocketError();
    void PeerEnded();
    void EndSession(int error);
    std::size_t ReadableBytes() const;
    void BackgroundException(const std::string& message);

    QTcpSocket* socket_ = nullptr;  // a fresh one for each connection
    SocketState state_ = SocketState::wsClosed;
    std::string held_;              // received and not yet read
    std::size_t lineBytes_ = 0;     // line mode: bytes of held_ that are whole lines
};

}  // namespace korvan::net
