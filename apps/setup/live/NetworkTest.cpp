/*
 * Runs one test connection at a time over either of two sockets, with state_ as the record of what
 * it is doing. A click takes the state from closed through opened to connecting or listening, and
 * socket events take it further or back to closed; SetState shows every real change on the panel.
 * Received bytes are trimmed to a sentence start and pile up in collected_ until TakeCollectedText
 * empties it. When a connection fails, the state changes first and the error follows, because
 * closing paints the lamp grey and the error then paints it red.
 */
#include "apps/setup/live/NetworkTest.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/net/WSocketTcp.h"
#include "platform/net/WSocketUdp.h"
#include "platform/net/WinsockErrors.h"
#include "platform/win/Trace.h"

namespace korvan::setup {

using net::SocketState;

namespace {

constexpr int kStateLine = 15;
constexpr int kErrorLine = 14;

struct ErrorName {
    int code;
    const char* text;
};
constexpr ErrorName kErrorNames[] = {
    {10013, " - Permission denied"},
    {10014, " - Bad address"},
    {10048, " - Address already in use"},
    {10049, " - Cannot assign requested address"},
    {10050, " - Network is down"},
    {10051, " - Network is unreachable"},
    {10053, " - Software caused connection abort"},
    {10060, " - Connection timed out"},
    {10061, " - Connection refused"},
    {10064, " - Host is down"},
    {10065, " - No route to host"},
};

// The Winsock number a socket component's exception carries as "(#number)".
int ErrorCodeOf(const std::exception& e)
{
    // The last marker counts, and atoi stops at the closing bracket: "refused (#10061)" gives
    // 10061. A text without a marker gives WSASYSCALLFAILURE.
    const std::string text = e.what();
    const auto at = text.rfind("(#");
    return at == std::string::npos ? net::WSASYSCALLFAILURE : std::atoi(text.c_str() + at + 2);
}

}  // namespace

std::string ConnectionErrorText(int code)
{
    std::string text = "Error " + std::to_string(code);
    for (const ErrorName& e : kErrorNames)
        if (e.code == code) text += e.text;
    return text;
}

NetworkTest::NetworkTest(NetworkTestPanel& panel)
    : panel_(panel), tcp_(std::make_unique<net::WSocketTcp>()), udp_(std::make_unique<net::WSocketUdp>())
{
    tcp_->LineMode = true;
    tcp_->LineEnd = "\r\n";
    tcp_->LineLimit = 65536;
    tcp_->OnSessionConnected = [this](net::WSocketTcp&, int error) {
        SetState(error == 0 ? SocketState::wsConnected : SocketState::wsClosed);
        WSocket1SessionConnected(error);
    };
    tcp_->OnSessionClosed = [this](net::WSocketTcp&, int) { SetState(SocketState::wsClosed); };
    tcp_->OnSocksError = [this](net::WSocketTcp&, int error, const std::string&) { WSocket1SocksError(error); };
    tcp_->OnDataAvailable = [this](net::WSocketTcp&, int) { ReceiveTcp(); };
    udp_->OnDataAvailable = [this](int) { ReceiveUdp(); };
    udp_->OnSessionClosed = [this](int) { SetState(SocketState::wsClosed); };
}

// The sockets are destroyed after this body has run. With the handlers gone, a close at that point
// cannot reach SetState and the panel.
NetworkTest::~NetworkTest()
{
    tcp_->OnSessionClosed = nullptr;
    udp_->OnSessionClosed = nullptr;
}

void NetworkTest::SetState(SocketState s)
{
    // A repeated state stops here; otherwise a closed event after a failed connection would turn
    // the red lamp grey.
    if (s == state_) return;
    const SocketState old = state_;
    state_ = s;
    WSocket1ChangeState(old, s);
}

void NetworkTest::btnTestIpClick(TestProtocol protocol, const std::string& address, int port,
                                 const std::string& localAddress)
{
    panel_.ClearTestLines();
    if (port == 0) return;
    collected_.clear();
    // Only a TCP test reaches wsConnected; a UDP test stays in wsListening until Close().
    if (state_ == SocketState::wsConnected) {
        Close();
        panel_.SetTestPanelCream(false);
        return;
    }
    if (state_ != SocketState::wsClosed || protocol == TestProtocol::None) return;
    connectFailed_ = false;
    try {
        // Leaving closed first makes a failure in the calls below a real change back to closed.
        // SetState would otherwise ignore it, and the state line cleared above would stay empty.
        SetState(SocketState::wsOpened);
        if (protocol == TestProtocol::Tcp) {
            tcp_->Addr = address;
            tcp_->Port = static_cast<std::uint16_t>(port);
            tcp_->LocalAddr = localAddress;
            tcp_->Connect();
            SetState(SocketState::wsConnecting);
        } else {
            net::UdpListenerOptions o;
            o.localAddr = localAddress;
            o.port = static_cast<std::uint16_t>(port);
            udp_->Listen(o);
            SetState(SocketState::wsListening);
        }
        panel_.SetTestPanelCream(true);
    } catch (const std::exception& e) {
        StartFailed(e);
    }
}

void NetworkTest::StartFailed(const std::exception& e)
{
    win::LogError("NetworkTest", e.what());
    udp_->Close();
    SetState(SocketState::wsClosed);
    WSocket1SessionConnected(ErrorCodeOf(e));
}

// Which protocol is running is not kept, so both sockets are closed. A closed event that follows
// finds the state already closed and does nothing.
void NetworkTest::Close()
{
    tcp_->Close();
    udp_->Close();
    SetState(SocketState::wsClosed);
}

std::string NetworkTest::TakeCollectedText()
{
    std::string text;
    text.swap(collected_);
    return text;
}

void NetworkTest::WSocket1ChangeState(SocketState, SocketState newState)
{
    panel_.ShowTestLine(kStateLine, std::string(net::SocketStateName(newState)));
    if (newState == SocketState::wsOpened) panel_.SetIpLamp(IpLamp::Face);
    if (newState == SocketState::wsClosed) panel_.SetIpLamp(IpLamp::Grey);
}

void NetworkTest::WSocket1SessionConnected(int error)
{
    if (error == 0) return;
    // Stays set until the next test starts, so that a SOCKS error does not overwrite the number on
    // the error line.
    connectFailed_ = true;
    panel_.ShowTestLine(kErrorLine, ConnectionErrorText(error));
    panel_.SetIpLamp(IpLamp::Red);
}

void NetworkTest::WSocket1SocksError(int)
{
    // A failed connection has shown its number already.
    if (connectFailed_) return;
    panel_.ShowTestLine(kErrorLine, "Socket error");
}

void NetworkTest::WSocket1DataAvailable(const char* bytes, int count)
{
    // Pieces of 8 bytes or fewer are dropped. The limit is tested before the append, so the text
    // may pass it by one piece: 8191 characters plus a 1024-byte read make 9215.
    if (count <= 8 || collected_.size() >= kCollectedTextLimit) return;
    const std::string_view piece(bytes, static_cast<std::size_t>(count));
    const auto start = piece.find_first_of("$!");
    if (start == std::string_view::npos) return;
    collected_.append(piece.substr(start));
    lampLime_ = !lampLime_;
    panel_.SetIpLamp(lampLime_ ? IpLamp::Lime : IpLamp::Face);
}

void NetworkTest::ReceiveTcp()
{
    char buffer[kReceiveLimit];
    const int n = tcp_->Receive(buffer, kReceiveLimit);
    // In line mode the data comes line by line.
    const std::string_view received(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    std::size_t start = 0;
    while (start < received.size()) {
        // The CR LF stays with its line, because the decoder ends a sentence at the CR. A 30-byte
        // read with CR LF at offset 10 is passed on as 12 bytes, then 18.
        const auto end = received.find("\r\n", start);
        const std::size_t stop = end == std::string_view::npos ? received.size() : end + 2;
        WSocket1DataAvailable(received.data() + start, static_cast<int>(stop - start));
        start = stop;
    }
}

void NetworkTest::ReceiveUdp()
{
    char buffer[kReceiveLimit];
    net::UdpSource from;
    const int n = udp_->ReceiveFrom(buffer, kReceiveLimit, from);
    if (n > 0) WSocket1DataAvailable(buffer, n);
}

}  // namespace korvan::setup
