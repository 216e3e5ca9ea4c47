#include "mainwindow/ForScreenImage.h"

namespace korvan::mainwindow {

int NoRemoteViewServer::SendPictureFile(const std::filesystem::path&)
{
    notBuilt_.Note("the remote view server's clients");
    return 0;
}

void NoOverviewOverlay::PaintOverviewOverlay(QImage&)
{
    notBuilt_.Note("the overview's overlay painting");
}

}  // namespace korvan::mainwindow
