// The main window's two TCP servers: the output server on port 2000, whose clients (conning
// displays, a second chart station) the output cycle writes to, and the AIS forwarding server
// on port 7000. Both only send; what their clients send is read and dropped.

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "platform/net/SocketState.h"
#include "platform/net/WSocketClient.h"
#include "platform/net/WSocketServer.h"
#include "platform/net/WinsockErrors.h"
#include "platform/win/Trace.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::mainwindow {
namespace {

constexpr uint16_t kOutputServerPort = 2000;
constexpr uint16_t kAisServerPort = 7000;
constexpr int kServerMaxClients = 2;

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

}  // namespace

void TForm1::CreateServers()
{
    sentences::TargetInputsState& flags = sentences::TargetInputs;
    WSocketServer1 = MakeServer(kOutputServerPort, flags.OutputClientConnected,
                                [] { return core::SettingsBlock.conning_ip != 0; });
    WSocketServer2 = MakeServer(kAisServerPort, flags.AisClientConnected,
                                [] { return core::IniGlobals.enable_ais_port_7000; });
}

void TForm1::SetupNetworkSockets()
{
    // A server that cannot listen has said why in the log; the next set-up tries again.
    const auto start = [this](net::WSocketServer& server, bool wanted) {
        if (!wanted || server.State() != net::SocketState::wsClosed) return;
        server.Addr = FurunoNetOwnIp;
        server.Listen();
    };
    start(*WSocketServer1, core::SettingsBlock.conning_ip != 0);
    start(*WSocketServer2, core::IniGlobals.enable_ais_port_7000);
}

}  // namespace korvan::mainwindow
