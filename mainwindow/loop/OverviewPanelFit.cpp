/*
 * Works out the overview panel's place from the panels around it, and separately refits its two
 * pictures when the size changes. The fit is plain arithmetic on its inputs; the refit keeps the
 * old image visible, unscaled, in the new size.
 */
#include "mainwindow/loop/OverviewPanelFit.h"

#include <QPainter>

#include <algorithm>

namespace korvan::mainwindow::loop {

namespace {
constexpr int kPanelGap = 2;        // between the overview and each lower panel
constexpr int kBelowBlocks = 4;     // between the data blocks and the overview
constexpr int kWaypointPanelScreens = 601;
}  // namespace

OverviewFit FitOverviewPanel(const OverviewFitInputs& in)
{
    OverviewFit fit;
    fit.width = in.sidePanelWidth - 2;
    fit.top = in.dataBlocksBottom + kBelowBlocks;

    // The first lower panel shown; failing those, the notice's place, which a hidden notice
    // leaves free down to its bottom.
    std::optional<int> lower;
    if (in.waypointPanelTop && in.screenHeight >= kWaypointPanelScreens) lower = *in.waypointPanelTop - kPanelGap;
    else if (in.autopilotPanelTop) lower = *in.autopilotPanelTop - kPanelGap;
    else if (in.timeZeroPanelTop) lower = *in.timeZeroPanelTop - kPanelGap;
    const bool toNotice = !lower.has_value();
    // With the notice at 700 and 50 high, the limit is 698 when it is shown and 748 when hidden.
    if (toNotice) lower = in.noticeTop - kPanelGap + (in.noticeShown ? 0 : in.noticeHeight);

    int bottom = *lower;
    if (in.toolPagesHeight) {
        fit.toolPagesTop = *lower - *in.toolPagesHeight;
        bottom = *fit.toolPagesTop;
    }
    // Data blocks ending at 300, a limit of 698 and tool pages 120 high put the pages at 578 and
    // leave 274 for the overview.
    fit.height = std::max(0, bottom - in.dataBlocksBottom - kBelowBlocks);
    return fit;
}

void ResizeOverviewPictures(QImage& chart, QImage& shown, QSize size, QColor buttonFace)
{
    if (chart.size() == size) return;
    const int oldHeight = chart.height();
    const int height = size.height();
    if (!shown.isNull() && !chart.isNull()) {
        // The inner scope ends this painter before the chart picture is read and replaced below.
        QPainter copy(&chart);
        copy.drawImage(0, 0, shown);
    }
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(buttonFace);
    if (!chart.isNull() && !resized.isNull()) {
        QPainter dc(&resized);
        if (height < oldHeight) {
            // Going from 300 to 200 rows skips 50 and keeps rows 50 to 249.
            const int band = (oldHeight - height) / 2;
            dc.drawImage(QPoint(0, 0), chart, QRect(0, band, chart.width(), height));
        } else {
            // Going from 200 to 300 rows leaves 50 rows of button face above and below.
            dc.drawImage(QPoint(0, (height - oldHeight) / 2), chart);
        }
    }
    shown = resized;
    chart = QImage(size, QImage::Format_RGB32);
    if (!chart.isNull()) chart.fill(buttonFace);
}

}  // namespace korvan::mainwindow::loop
