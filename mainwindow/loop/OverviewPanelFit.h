#pragma once
// The overview panel under the side panel's data blocks: how large it is made, where the tool
// pages go above the lower panels, and how the overview pictures keep the old picture until
// the overview view has drawn at the new size.

#include <QColor>
#include <QImage>
#include <QSize>

#include <optional>

namespace korvan::mainwindow::loop {

// The side panel as the fit sees it, in side-panel pixels. A lower panel that is hidden is
// std::nullopt.
struct OverviewFitInputs {
    int sidePanelWidth = 0;
    int screenHeight = 0;             // the waypoint panel counts only on screens of 601 pixels and more
    int dataBlocksBottom = 0;         // top of NavStationBevel
    std::optional<int> waypointPanelTop;
    std::optional<int> autopilotPanelTop;
    std::optional<int> timeZeroPanelTop;
    int noticeTop = 0;                // the notice's place, shown or not
    int noticeHeight = 0;
    bool noticeShown = false;
    std::optional<int> toolPagesHeight;  // the tool pages, when shown
};

struct OverviewFit {
    int left = 1;
    int top = 0;
    int width = 0;                    // the side panel's width - 2
    int height = 0;                   // the free height, at least 0
    std::optional<int> toolPagesTop;  // where the shown tool pages move to
};

OverviewFit FitOverviewPanel(const OverviewFitInputs& in);

// Brings the two overview pictures to `size` while the view has not drawn yet: the shown picture
// (chart with overlay) is first copied into the chart picture; a lower picture shows the middle
// band of the old one, a taller one the old picture in the middle on the button face colour.
// Afterwards both pictures have `size`.
void ResizeOverviewPictures(QImage& chart, QImage& shown, QSize size, QColor buttonFace);

}  // namespace korvan::mainwindow::loop
