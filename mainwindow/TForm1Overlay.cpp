// The main window's chart box: the chart image and the overlay painted over it.

#include <QPainter>

#include "chartview/MapView.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "overlay/OverlayPainter.h"

namespace korvan::mainwindow {

void TForm1::PaintOverlay(bool tick)
{
    if (OverlayPainter_ == nullptr) return;
    overlay::OverlayFrame& frame = OverlayPainter_->Frame();
    frame.zoomStep = ScaleIndex;
    frame.chartRotation = ChartRotation;
    frame.displaySizeFactor = core::SettingsBlock.resolution_factor > 0 ? core::SettingsBlock.resolution_factor : 1.0f;
    OverlayPainter_->PaintOverlay(tick);
}

void TForm1::RepaintChart()
{
    if (OverlayPainter_ == nullptr) return;
    if (MapBoxView != nullptr) {
        const int scheme = MapBoxView->colourScheme();
        if (scheme != overlayPaletteScheme_) {
            OverlayPainter_->Frame().palette = overlay::PaletteOfScheme(scheme);
            OverlayPainter_->Frame().colourScheme = scheme;
            overlayPaletteScheme_ = scheme;
        }
    }
    OverlayPainter_->RepaintChart();
}

void TForm1::MapBoxPaint(QPainter& canvas)
{
    if (OverlayPainter_ != nullptr && !OverlayPainter_->OverlayImage().isNull()) {
        // Until the next pass makes the overlay of a resized chart box, the part it does not
        // cover stays empty.
        const QImage& overlay = OverlayPainter_->OverlayImage();
        if (overlay.size() != MapBox->size()) canvas.fillRect(MapBox->rect(), MapBox->palette().color(QPalette::Base));
        const QRect area = canvas.clipBoundingRect().toAlignedRect();
        const QRect copy = (area.isEmpty() ? MapBox->rect() : area).intersected(overlay.rect());
        canvas.drawImage(copy.topLeft(), overlay, copy);
        return;
    }
    if (MapBoxView == nullptr || MapBoxView->Paint(&canvas) != 0)
        canvas.fillRect(MapBox->rect(), MapBox->palette().color(QPalette::Base));
}

}  // namespace korvan::mainwindow
