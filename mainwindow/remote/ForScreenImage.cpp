#include "mainwindow/remote/ForScreenImage.h"

#include <QPainter>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "mainwindow/TForm1.h"
#include "platform/net/WSocketClient.h"
#include "platform/net/WSocketServer.h"

namespace korvan::mainwindow {

std::optional<int32_t> RemoteViewServerClients::RemoteColourScheme() const { return form_.RemoteSchemeAsked; }

int RemoteViewServerClients::SendPictureFile(const std::filesystem::path& file)
{
    if (!form_.ServerSocket3) return 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    const std::string picture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int served = 0;
    // Each connection takes its copy and ends once the copy has gone.
    for (int i = 0; i < form_.ServerSocket3->ClientCount(); ++i) {
        net::WSocketClient* client = form_.ServerSocket3->Client(i);
        if (client == nullptr || client->State() != net::SocketState::wsConnected) continue;
        if (client->SendStr(picture) >= 0) ++served;
        client->Close();
    }
    return served;
}

void OverviewOverlayOfWindow::PaintOverviewOverlay(QImage& picture)
{
    QPainter canvas(&picture);
    form_.PaintOverviewOverChart(canvas);
}

}  // namespace korvan::mainwindow
