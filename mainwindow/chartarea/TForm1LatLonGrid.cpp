// The latitude/longitude grid over the main chart: full lines with labels at round values and
// short ticks between them on a graduated frame, then the main view's own canvas decoration
// (the scale bar).

#include <QComboBox>
#include <QPainter>
#include <QRadioButton>

#include "chartmanager/Mapconfig.h"
#include "chartview/LatLonGrid.h"
#include "chartview/MapView.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/SysColours.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::mainwindow {

namespace {

// Both end pixels are drawn, hence the one-pixel corrections below: with the right edge at 799, a
// tick runs from 790 to 799.
constexpr int kTickPixels = 10;
constexpr int kFrameInset = 3;
// Added to the point where the line meets the left edge; the negative y lifts the text above the
// line.
constexpr QPoint kLatitudeLabelOffset{16, -23};
constexpr QPoint kLongitudeLabelOffset{3, 4};
constexpr int kLabelPixels = 12;

double Degrees(int64_t gridUnits) { return double(gridUnits) / double(chartview::kGridUnitsPerDegree); }

// Text with its top-left corner at `at`, as the labels are placed.
void DrawLabel(QPainter& canvas, QPoint at, const std::string& text)
{
    if (text.empty()) return;
    canvas.drawText(QRect(at, QSize(400, 2 * kLabelPixels)), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
}

}  // namespace

// The grid is drawn as straight horizontal and vertical lines, which fit only an unrotated chart,
// so it is left out unless the display mode is at index 0. A missing mode box counts as north up,
// and a missing base button as base display off.
bool TForm1::LatLonGridWanted() const
{
    const bool baseDisplay = rbBase != nullptr && rbBase->isChecked();
    const bool northUp = DispMode == nullptr || DispMode->currentIndex() == 0;
    return chartmanager::ActiveMapConfig().GetToggle(chartmanager::kKeyGridLines) && !baseDisplay && northUp;
}

// The scale bar does not depend on the grid: it is drawn even when the grid is switched off or the
// view can't give its rectangle.
void TForm1::DrawLatLonGrid(QPainter& canvas)
{
    chartview::MapView* view = MapBoxView;
    if (view == nullptr) return;
    if (LatLonGridWanted()) {
        ce::GeoRect MainViewRect{};
        if (view->GetViewRect(MainViewRect)) PaintLatLonGrid(canvas, *view, MainViewRect);
    }
    view->DrawScaleBar(canvas, view->PaletteColour(ce::CHBLK), view->PaletteColour(ce::CHWHT),
                       view->PaletteColour(ce::CHWHT), view->PaletteColour(ce::CHBLK), view->PaletteColour(ce::CHBLK),
                       core::SettingsBlock.resolution_factor);
}

void TForm1::PaintLatLonGrid(QPainter& canvas, const chartview::MapView& view, const ce::GeoRect& MainViewRect)
{
    const double west = ce::geo::nrm2deg(MainViewRect.west), east = ce::geo::nrm2deg(MainViewRect.east);
    const double south = ce::geo::nrm2deg(MainViewRect.south), north = ce::geo::nrm2deg(MainViewRect.north);
    const chartview::GridValues grid = chartview::LatLonGridValues(west, south, east, north);
    // Leaves before the painter's state is saved, so no restore is owed.
    if (!grid.drawn) return;

    // QRect's right and bottom are the last pixel inside: a box 800 wide has right = 799.
    const QRect ChartFrameRect = MapBox->rect();
    const int left = ChartFrameRect.left(), top = ChartFrameRect.top(), right = ChartFrameRect.right(), bottom = ChartFrameRect.bottom();
    const QColor gridColour = view.PaletteColour(ce::CHGRD);
    canvas.save();
    QFont font = canvas.font();
    font.setPixelSize(kLabelPixels);
    font.setBold(false);
    canvas.setFont(font);
    canvas.setPen(QPen(gridColour, 1));
    canvas.setBrush(Qt::NoBrush);

    for (const chartview::GridTick& tick : grid.latitudes.ticks) {
        QPoint at;
        // Each latitude is projected at the west edge and only its y is used, for the whole width.
        // A value that can't be projected is skipped without ending the loop.
        if (!view.GeoToScreen(ce::geo::toGeoPoint(west, Degrees(tick.value)), at)) continue;
        if (!tick.major) {
            // Latitude ticks stand at the right edge only, whereas longitude ticks are drawn at
            // both top and bottom.
            canvas.drawLine(right, at.y(), right - kTickPixels + 1, at.y());
            continue;
        }
        canvas.drawLine(left, at.y(), right, at.y());
        DrawLabel(canvas, QPoint(left, at.y()) + kLatitudeLabelOffset,
                  chartview::FormatGridLabel(tick.value, grid.latitudes.formatIndex));
    }
    for (const chartview::GridTick& tick : grid.longitudes.ticks) {
        QPoint at;
        // Projected at the south edge; only x is used, so the line is vertical from top to bottom.
        if (!view.GeoToScreen(ce::geo::toGeoPoint(Degrees(tick.value), south), at)) continue;
        if (!tick.major) {
            canvas.drawLine(at.x(), top, at.x(), top + kTickPixels - 1);
            canvas.drawLine(at.x(), bottom, at.x(), bottom - kTickPixels + 1);
            continue;
        }
        canvas.drawLine(at.x(), top, at.x(), bottom);
        DrawLabel(canvas, QPoint(at.x(), top) + kLongitudeLabelOffset,
                  chartview::FormatGridLabel(tick.value, grid.longitudes.formatIndex, chartview::GridAxisKind::Longitude));
    }

    // The graduated frame: two rectangles in the grid colour with the window colour between. A
    // one-pixel outline lies on the rectangle's last column and row, inside the chart.
    const auto rectangle = [&](int inset) {
        // drawRect's outline reaches one pixel past the QRect's own right and bottom, hence the
        // extra -1. With right = 799 and inset 0 the rectangle ends at 798 and its line falls on
        // 799.
        canvas.drawRect(QRect(QPoint(left + inset, top + inset), QPoint(right - inset - 1, bottom - inset - 1)));
    };
    // Insets 0 and 3 take the grid colour, 1 and 2 the window colour. Drawn last, the frame covers
    // the outer four pixels of the lines and ticks, so six of a tick's ten stay visible inside it.
    rectangle(0);
    rectangle(kFrameInset);
    canvas.setPen(QPen(core::ToQColor(core::SysColours()[core::COLOR_WINDOW]), 1));
    rectangle(1);
    rectangle(2);
    canvas.restore();
}

}  // namespace korvan::mainwindow
