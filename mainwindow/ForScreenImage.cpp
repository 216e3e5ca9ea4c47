/*
 * Supplies two screen image hooks: the overview's overlay is painted straight onto the given
 * picture, while sending a picture file just leaves a note and returns 0.
 */
#include "mainwindow/ForScreenImage.h"

#include <QPainter>

#include "mainwindow/TForm1.h"

namespace korvan::mainwindow {

int NoRemoteViewServer::SendPictureFile(const std::filesystem::path&)
{
    notBuilt_.Note("the remote view server's clients");
    return 0;
}

void OverviewOverlayOfWindow::PaintOverviewOverlay(QImage& picture)
{
    QPainter canvas(&picture);
    form_.PaintOverviewOverChart(canvas);
}

}  // namespace korvan::mainwindow
