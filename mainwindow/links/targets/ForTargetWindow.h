#pragma once
// The main window as the target window sees it: the chart area it floats over, the overlay
// redraw, the panel layout and the AIS input channel on which the own voyage data go to the
// transponder. Also the target window's share of the main window's timers.

#include "targets/TargetWindowNeeds.h"

namespace korvan::mainwindow {

class TForm1;

class WindowForTargetWindow final : public targets::MainWindowForTargetWindow {
public:
    explicit WindowForTargetWindow(TForm1& form) : form_(form) {}
    QRect ChartAreaOnScreen() const override;
    int AlertWindowsTopOnScreen() const override;
    std::optional<QPoint> ChartPointOnScreen(const ce::GeoPoint& position) const override;
    // The colour marking mode is not part of this program's display settings: off.
    bool ColourMarkingMode() const override { return false; }
    void RequestOverlayRedraw() override;
    void RepaintOverlay() override;
    void SaveTargetTrack(int32_t slot) override;
    void LayoutPanels() override;
    // The keypad's entry mode, which its key handling reads.
    void SetKeypadEntryMode(int mode) override;
    targets::AisPortKind AisPort() const override;
    bool SendOnAisPort(const std::string& sentence) override;
    // The "Select AIS types" button of the AIS page.
    void SetAisObjectButtonDown(bool down) override;
    // The centre of the main chart view (0, 0 before the view is made).
    ce::GeoPoint ChartCentre() const override;
    // Arpa1Btn and Arpa1Btn2 shown, the tool bars laid out again.
    void ShowRadarTargetButtons() override;

private:
    TForm1& form_;
};

// The 100 ms step: the visible target window follows its target (not aids to navigation,
// whose reports come seldom, nor the own ship's record).
void TargetWindowTenthSecond();
// The one-second step: the AIS text message store's tick, the targets' message states, and
// the visible target window with its message page.
void TargetWindowOneSecond();

}  // namespace korvan::mainwindow
