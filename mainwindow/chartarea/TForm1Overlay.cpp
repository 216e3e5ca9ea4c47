// The main window's chart box: the chart image and the overlay painted over it, and the outline
// of a floating panel being dragged over the chart.

#include <QPainter>

#include "chartview/DaylightMode.h"
#include "chartview/MapView.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "overlay/OverlayPainter.h"

namespace korvan::mainwindow {

bool TForm1::PaintOverlay(bool tick)
{
    if (OverlayPainter_ == nullptr) return false;
    overlay::OverlayFrame& frame = OverlayPainter_->Frame();
    frame.zoomStep = ScaleIndex;
    frame.chartRotation = ChartRotation;
    frame.displaySizeFactor = core::SettingsBlock.resolution_factor > 0 ? core::SettingsBlock.resolution_factor : 1.0f;
    return OverlayPainter_->PaintOverlay(tick);
}

void TForm1::RepaintChart()
{
    if (OverlayPainter_ == nullptr) return;
    if (MapBoxView != nullptr) {
        const int scheme = MapBoxView->colourScheme();
        if (scheme != overlayPaletteScheme_) {
            OverlayPainter_->Frame().palette = overlay::PaletteOfScheme(scheme);
            OverlayPainter_->Frame().colourScheme = chartview::DaylightModeOfChartScheme(scheme);
            overlayPaletteScheme_ = scheme;
        }
    }
    OverlayPainter_->RepaintChart();
}

void TForm1::MapBoxPaint(QPainter& canvas)
{
    const QSize overlaySize = OverlayPainter_ != nullptr ? OverlayPainter_->BitmapSize() : QSize();
    if (!overlaySize.isEmpty()) {
        // Until the next pass makes the overlay of a resized chart box, the part it does not
        // cover stays empty.
        if (overlaySize != MapBox->size()) canvas.fillRect(MapBox->rect(), MapBox->palette().color(QPalette::Base));
        const QRect area = canvas.clipBoundingRect().toAlignedRect();
        OverlayPainter_->DrawOverlay(canvas, (area.isEmpty() ? MapBox->rect() : area).intersected(QRect(QPoint(), overlaySize)));
    } else if (MapBoxView == nullptr || MapBoxView->Paint(&canvas) != 0) {
        canvas.fillRect(MapBox->rect(), MapBox->palette().color(QPalette::Base));
    }
    if (PanelDragOutline) {
        canvas.setPen(QPen(core::ToQColor(core::CurrentColours().Sys(core::COLOR_WINDOWTEXT)), 1, Qt::DashLine));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(PanelDragOutline->adjusted(0, 0, -1, -1));
    }
}

void TForm1::ShowPanelDragOutline(std::optional<QRect> outline)
{
    // The old outline goes with the chart drawn again under it.
    PanelDragOutline = outline;
    MapBox->update();
}

}  // namespace korvan::mainwindow
