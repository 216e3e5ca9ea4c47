// The main window's sockets: the four network sentence inputs (WSocket1..WSocket4), the radar
// route broadcast (WSocket5), the acknowledgement link to the second station (WSocket6), the
// output server on port 2000, whose clients (conning displays, a second chart station) the
// output cycle writes to, and the AIS forwarding server on port 7000. The servers only send;
// what their clients send is read and dropped.
//
// SetupNetworkSockets opens whatever is closed and wanted, once a minute: a socket that an
// error, a line limit or a lost peer closed comes back at the next pass.

#include <arpa/inet.h>

#include <array>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/helpers/Formatting.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/messages/NetworkInputSocket.h"
#include "mainwindow/messages/NetworkInputs.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/startup/StartupBoxes.h"
#include "mainwindow/ftp/StationFtpClient.h"
#include "platform/net/FtpServer.h"
#include "platform/net/SocketState.h"
#include "platform/net/WSocketClient.h"
#include "platform/net/WSocketServer.h"
#include "platform/net/WSocketTcp.h"
#include "platform/net/WSocketUdp.h"
#include "platform/net/WinsockErrors.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/Trace.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::mainwindow {
namespace {

constexpr uint16_t kOutputServerPort = 2000;
constexpr uint16_t kAisServerPort = 7000;
constexpr int kServerMaxClients = 2;
// Their clients only listen: one that takes none of what waits for it for half a minute (or
// leaves more unsent than its bound) has stopped reading, and gives its place up.
constexpr int kServerClientStallMs = 30 * 1000;
constexpr int kFirstNetworkInputPortActive = 12;  // port_active_13..16, 0-based
constexpr char kDatagramAddress[] = "0.0.0.0";
constexpr char kAnyAddress[] = "0.0.0.0";
constexpr char kBroadcastAddress[] = "255.255.255.255";
constexpr char kKeepAlive[] = "<<>>";
constexpr char kLineEnd[] = "\r\n";

// Data from a client is read in pieces of up to 1024 bytes and dropped; a client's own
// background exception closes that client.
void GiveClientItsHandlers(net::WSocketClient& client)
{
    client.OnDataAvailable = [](net::WSocketClient& c, int) {
        char piece[1024];
        while (c.Receive(piece, sizeof piece) > 0) {
        }
    };
    client.OnBgException = [](net::WSocketClient&, const std::string&, bool& canClose) { canClose = true; };
}

std::unique_ptr<net::WSocketServer> MakeServer(uint16_t port, bool& clientsFlag, std::function<bool()> enabled)
{
    auto server = std::make_unique<net::WSocketServer>();
    server->Port = port;
    server->Banner = "Welcome to TcpSrv";
    server->BannerTooBusy = "Sorry, too many clients";
    server->MaxClients = kServerMaxClients;
    server->ClientStallTimeoutMs = kServerClientStallMs;
    server->OnClientConnect = [&clientsFlag, enabled](net::WSocketServer&, net::WSocketClient& client, int) {
        if (enabled()) clientsFlag = true;
        GiveClientItsHandlers(client);
    };
    server->OnClientDisconnect = [&clientsFlag](net::WSocketServer& s, net::WSocketClient&, int) {
        if (s.ClientCount() == 0) clientsFlag = false;
    };
    server->OnBgException = [](net::WSocketServer&, const std::string& message, bool& canClose) {
        win::LogError("TCP server", message);
        canClose = false;  // the server stays open
    };
    server->OnSocksError = [&clientsFlag, port](net::WSocketServer&, int error, const std::string& message) {
        clientsFlag = false;
        win::LogError("TCP server port " + std::to_string(port), "error " + std::to_string(error) + " " + message);
    };
    return server;
}

// A port setting as the sockets take it. A value beyond 16 bits names no port (cut to 16 bits
// it would name another one): the socket stays closed, and says so in the log.
uint16_t PortOf(int32_t setting, const std::string& key)
{
    if (setting < 0 || setting > 65535) throw std::runtime_error(key + " " + std::to_string(setting) + " is no port");
    return static_cast<uint16_t>(setting);
}

// A socket's error as service staff see it: in service mode a box with the error's Windows
// Sockets text under the event's message; outside service mode nothing is shown.
void ShowSocketErrorInServiceMode(bool serviceMode, int error, const std::string& message)
{
    if (!serviceMode) return;
    ShowWhenStarted([text = core::WinsockErrorText(error), message] {
        vcl::ShowMessageBox(text, message, vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL);
    });
}

// The configured remote address of network input n (1..4).
std::string InputAddress(int n) { return TForm1::StationAddress(n - 1); }

std::string SocketName(int n) { return "WSocket" + std::to_string(n); }

}  // namespace

void TForm1::CreateSockets()
{
    sentences::TargetInputsState& flags = sentences::TargetInputs;
    WSocketServer1 = MakeServer(kOutputServerPort, flags.OutputClientConnected,
                                [] { return core::SettingsBlock.conning_ip != 0; });
    WSocketServer1->OnSocksError = [this, &flags](net::WSocketServer&, int error, const std::string& message) {
        flags.OutputClientConnected = false;
        win::LogError("TCP server port " + std::to_string(kOutputServerPort), "error " + std::to_string(error) + " " + message);
        ShowSocketErrorInServiceMode(ServiceMode, error, message);
    };
    WSocketServer2 = MakeServer(kAisServerPort, flags.AisClientConnected,
                                [] { return core::IniGlobals.enable_ais_port_7000; });
    // A failing AIS server stops the forwarding until the next socket set-up opens it again;
    // service staff are told why.
    WSocketServer2->OnSocksError = [this, &flags](net::WSocketServer&, int error, const std::string& message) {
        flags.AisClientConnected = false;
        win::LogError("TCP server port " + std::to_string(kAisServerPort), "error " + std::to_string(error) + " " + message);
        if (ServiceMode)
            ShowWhenStarted([text = core::WinsockErrorText(error), caption = "Port 7000: " + message] {
                vcl::ShowMessageBox(text, caption, vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL);
            });
    };

    for (int n = 1; n <= kNetworkInputSockets; ++n) {
        auto socket = std::make_unique<NetworkInputSocket>();
        socket->tcp.setObjectName(QString::fromStdString(SocketName(n)));
        socket->tcp.OnDataAvailable = [this, n](net::WSocketTcp&, int) { WSocketDataAvailable(n); };
        socket->udp.OnDataAvailable = [this, n](int) { WSocketDataAvailable(n); };
        socket->tcp.OnLineLimitExceeded = [this, n](net::WSocketTcp&, std::size_t) { WSocketLineLimitExceeded(n); };
        socket->tcp.OnSocksError = [this, n](net::WSocketTcp&, int error, const std::string& message) {
            WSocketSocksError(n, error, message);
        };
        socket->tcp.OnBgException = [](net::WSocketTcp&, const std::string&, bool& canClose) { canClose = true; };
        socket->udp.OnBgException = [n](const std::string& what) {
            win::LogError("TForm1::" + SocketName(n) + "BgException", what);
        };
        InputSocketSlot(n) = std::move(socket);
    }

    WSocket5 = std::make_unique<net::WSocketUdp>();
    WSocket5->setObjectName("WSocket5");

    WSocket6 = std::make_unique<net::WSocketTcp>();
    WSocket6->setObjectName("WSocket6");
    WSocket6->Port = win::LoadPlatformSettings().remoteViewPort;  // the second station's port 2006
    WSocket6->LineMode = true;
    WSocket6->OnSocksError = [this](net::WSocketTcp&, int error, const std::string& message) {
        WSocket6SocksError(error, message);
    };
    WSocket6->OnBgException = [](net::WSocketTcp&, const std::string&, bool& canClose) { canClose = true; };
}

std::unique_ptr<NetworkInputSocket>& TForm1::InputSocketSlot(int n)
{
    static constexpr std::array kSlots{&TForm1::WSocket1, &TForm1::WSocket2, &TForm1::WSocket3, &TForm1::WSocket4};
    return this->*kSlots[std::size_t(n - 1)];
}

NetworkInputSocket& TForm1::InputSocket(int n) { return *InputSocketSlot(n); }

void TForm1::SetupNetworkSockets()
{
    // The network sentence inputs that are in use: a closed one is opened as configured now,
    // a connected TCP one is kept alive.
    for (int n = 1; n <= kNetworkInputSockets; ++n) {
        if (core::SettingsBlock.port_active[kFirstNetworkInputPortActive + n - 1] == 0) continue;
        NetworkInputSocket& socket = InputSocket(n);
        try {
            if (socket.State() == net::SocketState::wsClosed) {
                const std::string address = InputAddress(n);
                socket.port = PortOf(core::SettingsBlock.tcp_port[n - 1], "tcp_port_" + std::to_string(n));
                socket.datagram = address == kDatagramAddress;
                if (socket.datagram) {
                    net::UdpListenerOptions options;
                    options.localAddr = FurunoNetOwnIp;
                    options.port = socket.port;
                    socket.udp.Listen(options);
                } else {
                    socket.tcp.Addr = address;
                    socket.tcp.Port = socket.port;
                    socket.tcp.LocalAddr = FurunoNetOwnIp;
                    socket.tcp.LineMode = true;
                    socket.tcp.LineEnd = kLineEnd;
                    socket.tcp.LineLimit = kNetworkLineLimit;
                    socket.tcp.Connect();
                }
            }
            if (!socket.datagram && socket.tcp.State() == net::SocketState::wsConnected) socket.tcp.SendStr(kKeepAlive);
        } catch (const std::exception& e) {
            win::LogError("TForm1::SetupNetworkSockets", SocketName(n) + ": " + e.what());
            socket.Close();
        }
    }

    // The route broadcast to the radar, whenever it is not open, from the local address of
    // [Setup] route_to_radar_local_ip. With the any address ("0.0.0.0", a new installation's)
    // the broadcast leaves as the system sends it; with an address named, it goes out on the
    // bridge network alone, by the interface that holds that address.
    if (WSocket5->State() != net::SocketState::wsConnected) {
        const std::string& local = core::IniGlobals.route_to_radar_local_ip;
        try {
            net::UdpSenderOptions options;
            options.localAddr = local.empty() ? std::string(kAnyAddress) : local;
            options.destAddr = kBroadcastAddress;
            options.destPort = PortOf(core::IniGlobals.route_to_radar_port, "route_to_radar_port");
            options.broadcast = true;
            options.onlyThroughLocalInterface = options.localAddr != kAnyAddress;
            WSocket5->Connect(options);
        } catch (const std::exception& e) {
            win::LogError("TForm1::SetupNetworkSockets", std::string("WSocket5: ") + e.what());
            WSocket5->Close();
        }
    }

    // The two servers, when wanted and closed. A server that cannot listen has said why in
    // the log; the next set-up tries again.
    const auto start = [this](net::WSocketServer& server, bool wanted) {
        if (!wanted || server.State() != net::SocketState::wsClosed) return;
        server.Addr = FurunoNetOwnIp;
        if (const int error = server.Listen())
            win::LogError("TForm1::SetupNetworkSockets",
                          "port " + std::to_string(server.Port) + ": error " + std::to_string(error));
    };
    start(*WSocketServer1, core::SettingsBlock.conning_ip != 0);
    start(*WSocketServer2, core::IniGlobals.enable_ais_port_7000);
}

void TForm1::WSocketDataAvailable(int n)
{
    NetworkInputSocket& socket = InputSocket(n);
    char buffer[kDatagramReadBytes];
    int channel = n - 1;
    bool ownText = true;
    int count = 0;
    if (socket.datagram) {
        net::UdpSource from;
        count = socket.udp.ReceiveFrom(buffer, int(kDatagramReadBytes), from);
        if (count > 0 && socket.port == core::IniGlobals.udp_from_radar_port) {
            if (const int radar = RadarChannelOfSender(ntohl(from.addr)); radar != kNoRadarSource) {
                channel = radar;
                ownText = false;
            }
        }
    } else {
        count = socket.tcp.Receive(buffer, int(kStreamReadBytes));
    }
    if (count > 0) StoreNetworkRead(channel, std::string_view(buffer, std::size_t(count)), ownText);
}

void TForm1::WSocketLineLimitExceeded(int n)
{
    win::LogError("TForm1::" + SocketName(n) + "LineLimitExceeded",
                  "input line over " + std::to_string(kNetworkLineLimit) + " characters; socket closed");
    InputSocket(n).Close();
}

void TForm1::WSocketSocksError(int n, int error, const std::string& message)
{
    win::LogError("TForm1::" + SocketName(n) + "SocksError", "#" + std::to_string(error) + " " + message);
    InputSocket(n).Close();
    ShowSocketErrorInServiceMode(ServiceMode, error, message);
}

void TForm1::WSocket6SocksError(int error, const std::string& message)
{
    win::LogError("TForm1::WSocket6SocksError", "#" + std::to_string(error) + " " + message);
    WSocket6IdleCountdown = 0;
    WSocket6->Close();
    ShowSocketErrorInServiceMode(ServiceMode, error, message);
}

void TForm1::SendToRadarRoute(const std::string& datagram)
{
    // A failed send closes the broadcast; the next set-up opens it again.
    if (WSocket5->State() != net::SocketState::wsConnected) return;
    try {
        WSocket5->Send(datagram.data(), int(datagram.size()));
    } catch (const std::exception& e) {
        win::LogError("TForm1::WSocket5", e.what());
        WSocket5->Close();
    }
}

void TForm1::CloseNetworkSockets()
{
    WSocketServer1->Close();
    WSocketServer2->Close();
    for (int n = 1; n <= kNetworkInputSockets; ++n) InputSocket(n).Close();
    WSocket5->Close();
    WSocket6->Close();
    FtpServer1->Stop();
    FtpClient1->Quit();
    ServerSocket3->Close();
}

}  // namespace korvan::mainwindow
