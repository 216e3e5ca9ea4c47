#pragma once
// The zoom preview frame over the chart box: right after a scale step that follows another one
// before the chart was repainted, a rectangle (and, zooming out, lines from the box's corners to
// it) shows where the new scale's view lies. It stands over the chart until the next overlay
// repaint clears it. Main thread only.

#include <QWidget>

#include "chartmanager/ScaleSteps.h"

namespace korvan::mainwindow {

class ZoomPreviewFrame final : public QWidget {
public:
    // Shows `frame` (chart box pixels) over `chartBox`, made on first use.
    static void Show(QWidget& chartBox, const chartmanager::ZoomPreviewFrame& frame);
    // Takes the frame off `chartBox`, when one shows.
    static void Clear(QWidget& chartBox);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit ZoomPreviewFrame(QWidget& chartBox);
    chartmanager::ZoomPreviewFrame frame_;
};

}  // namespace korvan::mainwindow
