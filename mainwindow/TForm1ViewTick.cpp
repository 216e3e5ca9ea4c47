#include "mainwindow/TForm1ViewTick.h"

#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

void ChartViewsForTick::ChartViewChanged() { form_.ChartViewChanged(); }

void ChartViewsForTick::RepaintChartAndOverlay()
{
    form_.RepaintChart();
    form_.PaintOverlay(true);
    form_.MapBox->update();
}

void ChartViewsForTick::PaintOverlayPartly()
{
    form_.PaintOverlay(false);
    form_.MapBox->update();
}

void ChartViewsForTick::RepaintOverview() { form_.MiniBox->update(); }

bool ChartViewsForTick::ThirdViewExists() const { return form_.ThirdView != nullptr && form_.ThirdView->initialized(); }


}  // namespace korvan::mainwindow
