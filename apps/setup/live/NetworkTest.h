#pragma once
// The test connection of a network input (IP 1-4) of the "Nmea Data" page: a TCP input is
// tested by connecting to its address and port as a client, a UDP input by receiving
// datagrams on its port. What arrives is collected for the 100 ms timer, which hands it to the
// serial test reader; the socket's state goes to test line 15, errors to test line 14, and the
// small "Ip" lamp blinks with the data. Events arrive on the main thread.
//
// The socket components are platform/net's: a UDP listener binds to 0.0.0.0 on the port and
// keeps the datagrams of the interface of the local address (every interface for 0.0.0.0).

#include <memory>
#include <string>

#include "platform/net/SocketState.h"

namespace korvan::net {
class WSocketTcp;
class WSocketUdp;
}  // namespace korvan::net

namespace korvan::setup {

enum class IpLamp { Grey, Face, Red, Lime };

// Provided by the main window.
class NetworkTestPanel {
public:
    virtual ~NetworkTestPanel() = default;
    virtual void ShowTestLine(int line, const std::string& text) = 0;  // lines 1-15
    virtual void SetIpLamp(IpLamp colour) = 0;
    // The test panel in cream while a test runs, else in the face colour.
    virtual void SetTestPanelCream(bool cream) = 0;
    // "Clear": the test lines and their addresses.
    virtual void ClearTestLines() = 0;
};

enum class TestProtocol { None, Tcp, Udp };

inline constexpr std::size_t kCollectedTextLimit = 8192;
inline constexpr int kReceiveLimit = 1024;

// "Error %d" and, for the codes the panel knows, " - " and their text ("Error 10061 -
// Connection refused").
std::string ConnectionErrorText(int code);

class NetworkTest {
public:
    explicit NetworkTest(NetworkTestPanel& panel);
    ~NetworkTest();
    NetworkTest(const NetworkTest&) = delete;
    NetworkTest& operator=(const NetworkTest&) = delete;

    // The "Test" button with the IP panel's values: starts a test when the socket is closed,
    // ends a connected TCP test, and changes nothing while connecting or listening.
    void btnTestIpClick(TestProtocol protocol, const std::string& address, int port,
                        const std::string& localAddress);
    // Closes the test connection (window close, another row, port or address).
    void Close();

    // The state as the socket component numbers it (a UDP test listens).
    net::SocketState State() const { return state_; }
    // The text collected since the last call, beginning at a "$" or "!"; emptied.
    std::string TakeCollectedText();
    std::size_t CollectedSize() const { return collected_.size(); }

    // The socket's events.
    void WSocket1ChangeState(net::SocketState oldState, net::SocketState newState);
    void WSocket1SessionConnected(int error);
    void WSocket1SocksError(int error);
    void WSocket1DataAvailable(const char* bytes, int count);

private:
    void SetState(net::SocketState s);
    void StartFailed(const std::exception& e);
    void ReceiveTcp();
    void ReceiveUdp();

    NetworkTestPanel& panel_;
    std::unique_ptr<net::WSocketTcp> tcp_;
    std::unique_ptr<net::WSocketUdp> udp_;
    net::SocketState state_ = net::SocketState::wsClosed;
    std::string collected_;
    bool lampLime_ = false;
    bool connectFailed_ = false;  // the error is on line 14 already
};

}  // namespace korvan::setup
