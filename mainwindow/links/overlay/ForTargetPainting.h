#pragma once
// What the target and overview painters and the automatic chart movement need of the main
// window. The target window is reached through the program's target links; the tide layers'
// side is in links/tides/.

#include "overlay/movement/ChartMovement.h"
#include "overlay/targets/ProgramForTargetPainting.h"

namespace korvan::mainwindow {

class TForm1;
class MainWindowForOverlay;

class MainWindowForTargetPainting final : public overlay::ProgramForTargetPainting {
public:
    MainWindowForTargetPainting(TForm1& form, const MainWindowForOverlay& overlay) : form_(form), overlay_(overlay) {}
    overlay::TargetWindowForPainting TargetWindow() const override;
    overlay::OwnShipForTargets OwnShip() const override;
    bool ReplayActive() const override;
    bool BlinkPhase() const override;
    overlay::Colour WindowColour() const override;
    bool AisShown() const override;
    bool RadarTargetsShown(int radar) const override;
    std::string RadarDescription(int radar) const override;
    int32_t CameraTargetSlot() const override;
    void StoreCameraTarget(const overlay::CameraTargetData& data) override;
    void RaiseAlert(int32_t instanceKey, tagALARM_TYPES type, const std::string& text) override;
    void RectifyAlert(int32_t instanceKey, tagALARM_TYPES type) override;
    void RequestChartRepaint() override;

private:
    TForm1& form_;
    const MainWindowForOverlay& overlay_;
};

// The chart area and the own-ship page's track bars as the follow rule reads them.
overlay::FollowFrame ChartFollowFrame(const TForm1& form);

class MainWindowForChartMovement final : public overlay::ProgramForChartMovement {
public:
    MainWindowForChartMovement(TForm1& form, const MainWindowForOverlay& overlay) : form_(form), overlay_(overlay) {}
    bool AutoButtonDown() const override;
    overlay::FollowFrame Frame() const override;
    std::optional<overlay::OwnShipForFollowing> OwnShip() const override;
    chartview::MapView* MainView() const override;
    char RemoteOrientation() const override;
    float ReferenceHeading() const override;
    float CourseUpReference() const override;
    void StartChartRedrawTimer() override;

private:
    TForm1& form_;
    const MainWindowForOverlay& overlay_;
};

}  // namespace korvan::mainwindow
