#pragma once
// What the overlay pass needs of the program: the main window's state and own ship as the
// sensor layer holds it, and the painters of the layers other parts of the program draw, of
// which none is built yet.

#include <string>

#include "overlay/OverlayNeeds.h"

namespace korvan::mainwindow {

class TForm1;

class MainWindowForOverlay : public overlay::WindowForOverlay {
public:
    explicit MainWindowForOverlay(TForm1& form) : form_(form) {}
    bool InitialSettingsLoaded() const override;
    chartview::MapView* MainView() const override;
    double ChartScale() const override;
    int ChartDragKind() const override;
    bool WholeOverlayEachTick() const override;
    bool ReplayOn() const override;
    int RecordingDelaySeconds() const override;
    bool OwnShipDataReady() const override;
    overlay::OwnShipForOverlay OwnShip() const override;
    QSize ChartBoxSize() const override;
    void CopyToScreen(const QRect& area) override;
    overlay::TrackChoices TrackSettings() const override;
    bool ForcedTrackPoint() const override;
    void ClearForcedTrackPoint() override;
    void RecordTrackPoint() override;
    int ClockMinute() const override;
    int32_t ClockTime() const override;

private:
    TForm1& form_;
    bool noObjectStoreNamed_ = false;
};

// The painters of the overlay layers and chart-image layers that are not built yet: they paint
// nothing, and the first pass names them once in the log.
class NoOverlayPainters : public overlay::PaintersForOverlay {
public:
    void PaintLayer(overlay::OverlayLayer layer, overlay::OverlayCanvas& on, bool tick) override;
    void PaintChartLayer(QPainter& chartImage, bool screenFixedDecorations) override;
    void DrawTrackTimeLabel(QPainter& chartImage, QPoint at, int courseX10, int32_t time, int kind) override;

private:
    bool layersNamed_ = false;
    bool chartLayerNamed_ = false;
    bool labelsNamed_ = false;
    std::string unbuilt_;
};

}  // namespace korvan::mainwindow
