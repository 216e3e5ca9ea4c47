#pragma once
// The marks the main window lays on the chart from the navigation tools' state: the lines of
// position of the maritime calculation window (the first six slots into the chart image with
// their times, the second six on the overlay), the NAVTEX positions of the received messages
// (chart image) and the QRS search grids of the search-and-rescue window (chart image).

#include <QPainter>

#include "overlay/OverlayLayerTable.h"
#include "overlay/marks/LinesOfPosition.h"

namespace korvan::chartview {
class MapView;
}
namespace korvan::objects {
class TSarDlg;
}
namespace korvan::navtools {
class TMarCalc;
}

namespace korvan::mainwindow {

class TForm1;

// What the marks are drawn from. The lines of position come from the calculation window's
// table and rows; the painters keep their picking points for the chart mouse.
struct ChartMarks {
    // The calculations window whose LOP rows (check boxes, labels, times, "Extend LOPs") and
    // picked LOP are drawn; connected by the composition root.
    const navtools::TMarCalc* calculations = nullptr;
    // Twelve slots with, for the six shown, the check boxes, labels, times and "Extend LOPs",
    // as taken from the table and the window before each drawing.
    overlay::LinesOfPositionInput lops;
    overlay::LinesOfPosition lopPainter;
    // NAVTEX positions are drawn on the chart ([Setup] show_navtex must be on too).
    bool NavtexOnChart = true;

    // The lines of position as the table and the window's rows hold them now.
    void TakeLinesOfPosition();
    // Draws one set (0 chart image, 6 overlay) and publishes the picking points of every slot.
    // With `writeWith` that font is put on the canvas when the set draws a line.
    void DrawLinesOfPosition(QPainter& canvas, int set, QPoint pan, const chartview::MapView& view,
                             const overlay::PrimitiveContext& context, const QFont* writeWith = nullptr);
};

// The checked QRS grids of the chart image while the presentation button is up (before the
// anchor guard).
void PaintQrsGrids(QPainter& chartImage, TForm1& form, const objects::TSarDlg& sar);
// The chart-image steps of the marks after the anchor guard: the bearing list's bearings while it
// shows, the first set of lines of position, and the NAVTEX markers of the listed messages (up to
// zoom step 17, or at any step while the NAVTEX window is hidden).
void PaintChartMarks(QPainter& chartImage, TForm1& form, ChartMarks& marks);

// Layer 16: the line of position picked for moving, previewed at the cursor.
class SelectedLopLayer final : public overlay::LayerPainter {
public:
    explicit SelectedLopLayer(ChartMarks& marks) : marks_(marks) {}
    void Paint(overlay::OverlayCanvas& on, bool tick) override;

private:
    ChartMarks& marks_;
};

// Layer 17: the second set of lines of position, thicker, on the overlay.
class LinesOfPositionLayer final : public overlay::LayerPainter {
public:
    explicit LinesOfPositionLayer(ChartMarks& marks) : marks_(marks) {}
    void Paint(overlay::OverlayCanvas& on, bool tick) override;

private:
    ChartMarks& marks_;
    // The canvas font the layer found last, and the same in bold.
    QFont found_, bold_;
    bool boldMade_ = false;
};

}  // namespace korvan::mainwindow
