// The remote view server on port 2006 (ServerSocket3): clients ask for a picture of this
// station's screen, have the third chart view draw a chart picture of their choosing (sent by
// the screen image step of the main tick), and a replicating partner station acknowledges the
// routes it took over.

#include <QBuffer>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "chartview/DaylightMode.h"
#include "chartview/DisplayParameters.h"
#include "chartview/MapView.h"
#include "core/helpers/Formatting.h"
#include "core/settings/MainIni.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/startup/StartupBoxes.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/ftp/UserDataForTransfer.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/remote/RemoteChartDisplay.h"
#include "mainwindow/remote/RemoteViewPeers.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/net/WSocketClient.h"
#include "platform/net/WSocketServer.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/Trace.h"
#include "sentences/station/RemoteViewRequest.h"

namespace korvan::mainwindow {

namespace {
constexpr const char* kWhere = "TForm1::ServerSocket3";
constexpr int kReadPiece = 4096;
constexpr int kMaxRead = 64 * 1024;   // a request is short; more is not one request
// The other two stations and a few viewers; a client that asks nothing for a minute (the time
// the partner station keeps its acknowledgement link open) gives its place up, and so does one
// that takes nothing of its picture for half a minute. One address holds two places at most: a
// viewer's request and the partner's acknowledgement link.
constexpr int kMaxRemoteViewClients = 8;
constexpr int kMaxRemoteViewClientsPerAddress = 2;
constexpr int kRemoteViewIdleMs = 60 * 1000;
constexpr int kRemoteViewStallMs = 30 * 1000;
// The largest chart picture a client may ask for, each side in pixels.
constexpr int kMaxPictureSidePx = 4096;
constexpr int kJpegQuality = 80;
constexpr uint32_t kNoDrawScaleLimit = 0;
constexpr const char* kOptionsSection = "Options";
constexpr const char* kPeersKey = "remote_view_clients";  // further viewers: addresses, comma-separated

// The whole desktop, or the main window where the desktop cannot be read (no window system).
QImage DesktopPicture(QWidget& window)
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QPixmap desktop = screen->grabWindow(0);
        if (!desktop.isNull()) return desktop.toImage();
    }
    return window.grab().toImage();
}
}  // namespace

void TForm1::CreateRemoteViewServer()
{
    ServerSocket3 = std::make_unique<net::WSocketServer>();
    ServerSocket3->setObjectName("ServerSocket3");
    ServerSocket3->Port = win::LoadPlatformSettings().remoteViewPort;  // 2006
    ServerSocket3->Banner.clear();
    ServerSocket3->BannerTooBusy.clear();
    ServerSocket3->MaxClients = kMaxRemoteViewClients;
    ServerSocket3->MaxClientsPerAddress = kMaxRemoteViewClientsPerAddress;
    ServerSocket3->ClientIdleTimeoutMs = kRemoteViewIdleMs;
    ServerSocket3->ClientStallTimeoutMs = kRemoteViewStallMs;
    ServerSocket3->OnClientConnect = [this](net::WSocketServer&, net::WSocketClient& client, int) {
        // Only the other stations, and the viewers the settings name, may look at this station.
        std::vector<std::string> allowed = RemoteViewPeers;
        allowed.push_back(StationAddress(kSecondStationSlot));
        allowed.push_back(StationAddress(kThirdStationSlot));
        if (!remote::RemoteViewPeerAllowed(client.PeerAddr(), allowed)) {
            win::LogError(kWhere, "client " + client.PeerAddr() + " is no station or viewer of this one: refused");
            client.Close();
            return;
        }
        client.OnDataAvailable = [this](net::WSocketClient& c, int) { ServerSocket3ClientRead(c); };
        client.OnBgException = [](net::WSocketClient&, const std::string& message, bool& canClose) {
            win::LogError(kWhere, message);
            canClose = true;
        };
    };
    ServerSocket3->OnSocksError = [this](net::WSocketServer&, int error, const std::string& message) {
        ServerSocket3ClientError(error, message);
    };
}

void TForm1::StartRemoteViewServer()
{
    const win::IniFile ini(win::ProgramFolder() / core::kMainIniName);
    RemoteViewPeers = remote::AddressList(ini.ReadString(kOptionsSection, kPeersKey, ""));
    ServerSocket3->Addr = FurunoNetOwnIp;
    if (const int error = ServerSocket3->Listen(); error != 0) ServerSocket3ClientError(error, "listen on port " + std::to_string(ServerSocket3->Port));
}

void TForm1::ServerSocket3ClientError(int error, const std::string& message)
{
    win::LogError(kWhere, "error " + std::to_string(error) + " " + message);
    if (ServiceMode)
        ShowWhenStarted([text = core::WinsockErrorText(error)] {
            vcl::ShowMessageBox(text, "TCP/IP error ServerSocket3!", vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL);
        });
}

void TForm1::ServerSocket3ClientRead(net::WSocketClient& client)
{
    std::string read;
    char piece[kReadPiece];
    for (int n; int(read.size()) < kMaxRead && (n = client.Receive(piece, sizeof piece)) > 0;) read.append(piece, size_t(n));
    if (read.empty()) return;
    // A read far longer than any request is not from a station or viewer: the client is dropped
    // rather than read on. A read that does not begin as a request is passed over; the
    // connection serves the next one.
    if (int(read.size()) >= kMaxRead) {
        win::LogError(kWhere, "client " + client.PeerAddr() + " sent more than a request: connection closed");
        client.Close();
        return;
    }
    const std::optional<sentences::RemoteViewRequest> request = sentences::ParseRemoteViewRead(read);
    if (!request) {
        win::Trace(kWhere, "client " + client.PeerAddr() + " sent a read that is no request: passed over");
        return;
    }

    using C = sentences::RemoteViewCommand;
    switch (request->command) {
    case C::ScreenPicture: return SendScreenPicture(client);
    case C::RouteAck:
        // Only the partner station acknowledges what it took over.
        if (ReplicationActive && client.PeerAddr() == StationAddress(kSecondStationSlot))
            for (const int32_t routeId : request->routeIds) UserDataExchange->AcknowledgeReplicatedRoute(routeId);
        return;
    case C::Centre:
    case C::PictureSetup:
    case C::CentreOnPixel: return DrawRemoteChartPicture(*request);
    case C::DisplayParameters: return DrawRemoteChartPicture(*request);
    case C::Other: return;
    }
}

void TForm1::SetRemotePictureSize(QSize size)
{
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxPictureSidePx || size.height() > kMaxPictureSidePx) {
        win::LogError(kWhere, "a chart picture of " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                                  " pixels is refused; it stays " + std::to_string(RemotePictureSize.width()) + " x " +
                                  std::to_string(RemotePictureSize.height()));
        return;
    }
    RemotePictureSize = size;
    ServPanel->resize(size);
    ServBox->setGeometry(QRect(QPoint(0, 0), size));
    CaptureBitmap = QImage(size, QImage::Format_RGB32);
    CaptureBitmap.fill(Qt::black);  // nothing but the chart ever goes out
}

void TForm1::SendScreenPicture(net::WSocketClient& client)
{
    const QImage picture = DesktopPicture(*this);
    if (picture.isNull()) return;
    QByteArray jpeg;
    QBuffer stream(&jpeg);
    stream.open(QIODevice::WriteOnly);
    picture.save(&stream, "JPG", kJpegQuality);
    if (client.State() != net::SocketState::wsConnected) return;
    client.SendStr("$SCDMP," + std::to_string(jpeg.size()) + "\r\n");
    if (!jpeg.isEmpty()) client.SendStr(std::string_view(jpeg.constData(), size_t(jpeg.size())));
}

void TForm1::DrawRemoteChartPicture(const sentences::RemoteViewRequest& request)
{
    if (!ThirdView) return;
    using C = sentences::RemoteViewCommand;
    loop::RequestScreenImage();
    RemotePictureAsked = true;
    IpRqPanel->show();
    IpRqPanel->raise();
    if (request.command == C::PictureSetup) {
        RemoteSchemeAsked = request.picture.colourScheme;
        SetRemotePictureSize(QSize(request.picture.widthPx, request.picture.heightPx));
    }
    chartview::MapView& view = *ThirdView;
    view.BeginUpdate();
    // The client's colour scheme is the third view's own: the operator's views keep theirs. A
    // client that never chose one gets day pictures.
    const auto schemeStep = [&] {
        if (chartview::ChartSchemeOfDaylightMode(RemoteSchemeAsked) != view.colourScheme())
            view.SetOwnDaylightMode(RemoteSchemeAsked);
    };
    switch (request.command) {
    case C::Centre: {
        schemeStep();
        const sentences::CentreRequest& c = request.centre;
        ce::GeoPoint at = ce::geo::toGeoPoint(c.longitudeDeg, c.latitudeDeg);
        if (c.mode == 0) {
            const loop::OwnShipState& own = mainLoop_->ownShip.State();
            at = ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg);
        } else if (c.mode == 1 && MainView) {
            at = MainView->center();
        }
        view.SetCenter(at);
        break;
    }
    case C::PictureSetup:
        view.SetPresentationLibrary(request.picture.s52);
        view.SetOwnDaylightMode(request.picture.colourScheme);
        view.SetScale(request.picture.scale, kNoDrawScaleLimit);
        view.SetRotation(request.picture.rotationDeg);
        break;
    case C::DisplayParameters: {
        schemeStep();
        chartview::TMapDisplayParameters defaults;
        chartview::GetDefaultDisplayParameters(defaults);
        view.SetDisplayCategory(chartview::defaultInitialValues().displayCategory);
        view.SetDisplayParameters(remote::RemoteDisplayRecord(defaults, request.display));
        const viewinggroups::TMapObjectClassFilter filter = remote::RemoteClassFilter(request.display);
        view.SetObjectClassFilter(&filter);
        break;
    }
    case C::CentreOnPixel:
        schemeStep();
        view.SetCenterAtScreenPoint(QPoint(request.pixel.x, request.pixel.y));
        if (request.pixel.setScale) view.SetScale(request.pixel.scale, kNoDrawScaleLimit);
        break;
    default: break;
    }
    view.EndUpdate();
}

}  // namespace korvan::mainwindow
