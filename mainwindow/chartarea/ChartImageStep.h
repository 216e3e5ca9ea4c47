#pragma once
// A step drawn into the chart image around the chart-image layer it wraps: the wrapped layer
// keeps its other duty, the track time labels.

#include "overlay/OverlayLayerTable.h"

namespace korvan::mainwindow {

class TForm1;

class ChartImageStep : public overlay::ChartImageLayerPainter {
public:
    void DrawTrackTimeLabel(QPainter& chartImage, QPoint at, int courseX10, int32_t time, int kind) final
    {
        chartLayer_.DrawTrackTimeLabel(chartImage, at, courseX10, time, kind);
    }

protected:
    ChartImageStep(TForm1& form, overlay::ChartImageLayerPainter& chartLayer) : form_(form), chartLayer_(chartLayer) {}

    TForm1& form_;
    overlay::ChartImageLayerPainter& chartLayer_;
};

}  // namespace korvan::mainwindow
