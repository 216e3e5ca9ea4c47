#pragma once
// The search-and-rescue window in the main program: the route bar's SAR button that opens it,
// what it needs of the main window (own ship, the chart centre, the object-point store, the
// route and line tools, the line colour), and the overlay layer that previews its pattern and
// draws the checked QRS grids.

#include <QPointer>

#include <memory>

#include "objects/windows/SarWindowNeeds.h"
#include "objects/windows/TSarDlg.h"
#include "overlay/OverlayLayerTable.h"

class QToolButton;

namespace korvan::mainwindow {

class TForm1;
struct MarinerObjects;

class MainWindowForSarWindowOfForm final : public objects::MainWindowForSarWindow {
public:
    MainWindowForSarWindowOfForm(TForm1& form, MarinerObjects& objects) : form_(form), objects_(objects) {}
    ce::GeoPoint OwnShipPosition() const override;
    ce::GeoPoint ChartCentre() const override;
    void StorePatternPoint(int number, const ce::GeoPoint& at, bool line) override;
    void FinishStoredLine() override;
    void FinishStoredRoute() override;
    void FinishRouteEditing() override;
    int LineColour() const override;
    QColor ObjectColour(int colour) const override;
    void SetLineColour(int colour) override;
    void SarWindowHidden() override;
    void SetOverlayDirty() override;
    void SetChartRedrawCountdown(int seconds) override;
    // The main window rewrites the edit fields once the countdown runs out.
    void SetTypingHoldOff(int seconds) override;
    QString SimulatorCancelCaption() const override;

    QPointer<QToolButton> btnSar;

private:
    TForm1& form_;
    MarinerObjects& objects_;
};

// The pattern preview while the window is shown (the QRS grids go into the chart image).
class SarPatternLayer final : public overlay::LayerPainter {
public:
    explicit SarPatternLayer(objects::TSarDlg& dialog) : dialog_(dialog) {}
    void Paint(overlay::OverlayCanvas& on, bool tick) override;

private:
    objects::TSarDlg& dialog_;
};

// The window, its main-window side, its overlay layer and the SAR button, owned by the
// composition root.
struct SarWindow {
    SarWindow(TForm1& form, MarinerObjects& objects, overlay::OverlayLayerTable& layers);
    ~SarWindow();
    // btnSar: shows the window and marks an edit in progress.
    void RtSarExecute();

    MainWindowForSarWindowOfForm window;
    std::unique_ptr<objects::TSarDlg> dialog;
    std::unique_ptr<SarPatternLayer> layer;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
