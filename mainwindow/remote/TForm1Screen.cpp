// The screen image for the remote view clients and the overview panel under the data blocks
// (steps 10 and 11 of the 100 ms pass), and the overview box's picture.

#include "mainwindow/TForm1.h"

#include <QBuffer>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>

#include <exception>

#include "chartview/DaylightMode.h"
#include "chartview/MapView.h"
#include "core/state/GlobalState.h"
#include "mainwindow/remote/ForScreenImage.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/loop/OverviewPanelFit.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

constexpr int kMiniBoxMargin = 2;

bool Shown(const QWidget* w) { return w != nullptr && w->isVisible(); }

std::optional<int> TopIfShown(const QWidget* w)
{
    if (!Shown(w)) return std::nullopt;
    return w->y();
}

}  // namespace

void TForm1::ConnectScreenImage(RemoteViewClientsForScreenImage* clients, OverviewOverlayPainter* overview)
{
    remoteViewClients_ = clients;
    overviewPainter_ = overview;
    if (clients != nullptr && CaptureBitmap.isNull())
        CaptureBitmap = QImage(ServBox->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
}

std::optional<int32_t> TForm1::RemoteColourScheme() const
{
    return remoteViewClients_ != nullptr ? remoteViewClients_->RemoteColourScheme() : std::nullopt;
}

std::filesystem::path TForm1::ScreenImageFile() { return win::ProgramFolder() / "Screens" / "server.jpg"; }

void TForm1::ProduceScreenImage()
{
    int32_t& requests = loop::MainLoop.counters.screenImageRequestCount;
    // The third view drew for another reason: the pass has cleared its flag, nothing more.
    if (CaptureBitmap.isNull() || requests < 1 || ThirdView == nullptr || remoteViewClients_ == nullptr) return;
    try {
        {
            QPainter dc(&CaptureBitmap);
            ThirdView->Paint(&dc);
        }
        ServBox->update();
        // The picture of this pass was drawn in the client's scheme: the third view goes back
        // to the station's.
        const std::optional<int32_t> remote = remoteViewClients_->RemoteColourScheme();
        const int32_t station = MainView != nullptr ? MainView->colourScheme() : ThirdView->colourScheme();
        if (remote && *remote != station) ThirdView->SetDaylightMode(chartview::DaylightModeOfChartScheme(station));

        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        const std::filesystem::path file = ScreenImageFile();
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (!CaptureBitmap.save(&buffer, "JPG")) {
            win::LogError("ScreenImage", "the chart picture could not be encoded");
        } else if (const win::WriteResult written = win::AtomicWriteFile(file, std::string_view(jpeg.constData(), size_t(jpeg.size())));
                   !written) {
            win::LogError("ScreenImage", written.error);
        } else {
            remoteViewClients_->SendPictureFile(file);
        }
    } catch (const std::exception& e) {
        win::LogError("ScreenImage", e.what());
    }
    requests = 0;
    IpRqPanel->hide();
}

void TForm1::ResizeOverviewPanel()
{
    loop::OverviewFitInputs in;
    in.sidePanelWidth = MainPanel->width();
    in.screenHeight = ScreenH();
    in.dataBlocksBottom = NavStationBevel->y();
    in.waypointPanelTop = TopIfShown(WpPanel);
    in.autopilotPanelTop = TopIfShown(ApPanel);
    in.timeZeroPanelTop = TopIfShown(TZPanel);
    in.noticeHeight = Notice->height();
    // The notice stands in the chart area: its place in the side panel is the panel's foot.
    in.noticeShown = Shown(Notice) && Notice->parentWidget() == MainPanel;
    in.noticeTop = in.noticeShown ? Notice->y() : MainPanel->height() - Notice->height();
    if (Shown(ToolDlg)) in.toolPagesHeight = ToolDlg->height();
    const loop::OverviewFit fit = loop::FitOverviewPanel(in);

    if (fit.toolPagesTop) ToolDlg->move(ToolDlg->x(), *fit.toolPagesTop);
    const QSize box(std::max(0, fit.width - 2 * kMiniBoxMargin), std::max(0, fit.height - 2 * kMiniBoxMargin));
    if (box != OverviewBitmap.size()) {
        loop::ResizeOverviewPictures(OverviewBitmap, OverviewOverlayBitmap, box, palette().color(QPalette::Button));
        MiniPanel->resize(fit.width, fit.height);
        MiniBox->setGeometry(kMiniBoxMargin, kMiniBoxMargin, box.width(), box.height());
        OverviewArea = MiniBox->rect();
        edMiniSpeed->move(4, MiniPanel->height() - edMiniSpeed->height() - 4);
        udMiniSpeed->move(edMiniSpeed->x() + edMiniSpeed->width(), edMiniSpeed->y());
        CheckPanel->move((MiniPanel->width() - CheckPanel->width()) / 2, 4);
        if (MiniBoxView != nullptr) MiniBoxView->Refresh();
    }
    MiniPanel->move(fit.left, fit.top);
}

void TForm1::MiniBoxPaint(QPainter& canvas)
{
    if (OverviewBitmap.size() != MiniBox->size() || OverviewBitmap.isNull()) {
        canvas.fillRect(MiniBox->rect(), MiniBox->palette().color(QPalette::Base));
        return;
    }
    bool drawn = false;
    if (MiniBoxView != nullptr) {
        QPainter chart(&OverviewBitmap);
        drawn = MiniBoxView->Paint(&chart) == 0;
    }
    if (drawn) {
        OverviewOverlayBitmap = OverviewBitmap.copy();
        if (overviewPainter_ != nullptr) overviewPainter_->PaintOverviewOverlay(OverviewOverlayBitmap);
    }
    canvas.drawImage(0, 0, OverviewOverlayBitmap);
}

}  // namespace korvan::mainwindow
