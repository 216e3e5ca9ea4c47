#pragma once
// What the overlay's tools and marks read of the main window: the bearing tool (the bearing
// button, the origin and end the chart clicks keep, the compact bearing panel's bearing and
// range, own ship), the chart object inspector's position, and the anchor guard drawn into the
// chart image after its other layers.

#include "overlay/chartlayer/ChartLayerPainter.h"
#include "mainwindow/links/overlay/ForChartMarks.h"
#include "overlay/OverlayLayerTable.h"
#include "overlay/editing/InspectedObjectLayer.h"
#include "overlay/navtools/BearingToolLayers.h"

namespace korvan::mainwindow {

class TForm1;
class CrossBearingPanel;
class MainWindowForCursorPanels;
class MainWindowForOverlay;
struct PositionWindow;

class MainWindowForBearingTool final : public overlay::ProgramForBearingTool {
public:
    MainWindowForBearingTool(const TForm1& form, const MainWindowForOverlay& overlay) : form_(form), overlay_(overlay) {}
    // The cross-bearing panel whose typed bearing turns the tool's end, and the read-outs that
    // keep the tool's true/relative choice and the calculations window's awaited value; made
    // after this.
    void Attach(CrossBearingPanel& crossPanel, const MainWindowForCursorPanels& readouts)
    {
        crossPanel_ = &crossPanel;
        readouts_ = &readouts;
    }
    bool Attached() const { return crossPanel_ != nullptr && readouts_ != nullptr; }
    overlay::BearingToolForOverlay BearingTool() const override;
    void ClearCrossBearing() override;

private:
    const TForm1& form_;
    const MainWindowForOverlay& overlay_;
    CrossBearingPanel* crossPanel_ = nullptr;
    const MainWindowForCursorPanels* readouts_ = nullptr;
};

class MainWindowForInspectedObject final : public overlay::ProgramForInspectedObject {
public:
    explicit MainWindowForInspectedObject(const TForm1& form) : form_(form) {}
    std::optional<ce::GeoPoint> InspectedPosition() const override;

private:
    const TForm1& form_;
};

// The chart marks of the chart-image layer, drawn after its routes: the QRS grids, the anchor
// guard ([AnchorGuard] settings), the lines of position, the NAVTEX positions and the entered
// position while the position entry window or the maritime calculations window is open; the
// guard follows the docking window's anchor watch alarm and is left out while the anchor is
// being moved. The weather window's point pick, which also shows the entered position, is not
// built.
class ChartImageWithMarks final : public overlay::ChartMarksStep {
public:
    ChartImageWithMarks(TForm1& form, ChartMarks& marks, const objects::TSarDlg& sar, const PositionWindow& positions)
        : form_(form), marks_(marks), sar_(sar), positions_(positions)
    {
    }
    void PaintChartMarks(QPainter& chartImage) override;
    // The route generation preview, drawn first; set once by the composition root.
    void SetRouteGenerationPreview(overlay::ChartMarksStep& preview) { routeGeneration_ = &preview; }

private:
    TForm1& form_;
    overlay::ChartMarksStep* routeGeneration_ = nullptr;
    ChartMarks& marks_;
    const objects::TSarDlg& sar_;
    const PositionWindow& positions_;
};

}  // namespace korvan::mainwindow
