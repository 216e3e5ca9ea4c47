#pragma once
// The docking display as the main window holds it: the window made at program start over the
// main window, its own-ship values and alert manager; the conning buttons show and hide it
// (a left click the conning pages, another button the anchor watch page), the one-second
// timer runs its Update, the settings stage sets its gauge, switch and radius, and the overlay
// draws its anchor drop planning and docking data. A left chart click near the anchor with
// Move down picks the anchor up; the next one drops it.

#include <QObject>

#include "navtools/docking/DockingNeeds.h"
#include "overlay/navtools/DockingLayers.h"

namespace korvan::navtools {
class TDockingForm;
}

namespace korvan::overlay {
class OverlayLayerTable;
}

namespace korvan::mainwindow {

class TForm1;
class MainWindowForOverlay;

class WindowForDocking final : public navtools::MainWindowForDocking {
public:
    WindowForDocking(TForm1& form, const MainWindowForOverlay& overlay) : form_(form), overlay_(overlay) {}
    navtools::DockingShipState Ship() const override;
    int ColourScheme() const override;
    int32_t ConningStatusWord() const override;
    bool WaypointPanelVisible() const override;
    int MainWindowHeight() const override;
    std::optional<QRect> FirstShownEditBar() const override;
    void LayoutPanels() override;
    void ShowDragOutline(std::optional<QRect> globalRect) override;
    void ReleaseConningButtons() override;
    void RequestOverlayRedraw() override;
    void RegisterOperatorActivity() override;
    bool ExternalVideoShown() const override;
    void RestoreMonitorInput(int key) override;
    void MainWindowKeyDown(QKeyEvent* event) override;
    bool AlertManagerExists() const override;
    void RaiseAlert(int32_t key, tagALARM_TYPES type, const char* description) override;
    void RectifyAlert(int32_t key, tagALARM_TYPES type) override;
    void RemoveAlertsOfType(tagALARM_TYPES type) override;

private:
    TForm1& form_;
    const MainWindowForOverlay& overlay_;
};

class DockingDisplay final : public QObject, public overlay::ProgramForDockingLayers {
    Q_OBJECT
public:
    // Made as a child of the main window; its layers go into `layers`.
    DockingDisplay(TForm1& form, const MainWindowForOverlay& overlay, overlay::OverlayLayerTable& layers);
    ~DockingDisplay() override;

    navtools::TDockingForm& Form() const { return *dialog_; }
    // The window is made and both conning buttons' other-button press hooked.
    bool Connected() const;

    // A left click on a conning button, its state already toggled (TForm1::ConningBtnClick).
    void ConningButtonClick();
    // A press of another mouse button on a conning button (TForm1::ConningBtnMouseDown).
    void ConningButtonOtherPress();
    // The one-second timer's call, shown or not.
    void OneSecond();
    // The settings stage: gauge range, the anchor watch switch, the radius slider.
    void ApplyInitialSettings(int gaugeSpan, int gaugeMajorTicks);
    // A left chart click at chart-image pixel `at`; true when it picked up or dropped the anchor.
    bool ChartClickTakes(QPoint at);
    // The heading the sentence decoder accepted, into the shown window.
    void ShowHeading(float degrees);

    // overlay::ProgramForDockingLayers
    overlay::DockingForOverlay Docking() const override;
    void CheckAnchorWatch() override;
    void MoveAnchorTo(const ce::GeoPoint& position) override;

private:
    void SetButtons(bool down);

    TForm1& form_;
    WindowForDocking window_;
    navtools::TDockingForm* dialog_ = nullptr;  // owned by the main window
    overlay::DockingLayers layers_;
    int hookedButtons_ = 0;
    int colourListener_ = -1;  // recolours the window at each colour scheme change
};

// The main window's docking display; null before the composition root made it.
DockingDisplay* DockingOf(const TForm1& form);

}  // namespace korvan::mainwindow
