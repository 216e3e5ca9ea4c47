#pragma once
// What the target, tide and overview painters and the automatic chart movement need of the main
// window. The target window is reached through the program's target links; the tide subsystem
// is not built, so the tide layers are given a named neutral side with no stations.

#include <vector>

#include "overlay/movement/ChartMovement.h"
#include "overlay/targets/ProgramForTargetPainting.h"
#include "overlay/targets/TidesForOverlay.h"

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
    void RaiseAlert(int32_t instanceKey, AlertType type, const std::string& text) override;
    void RectifyAlert(int32_t instanceKey, AlertType type) override;
    void RequestChartRepaint() override;

private:
    TForm1& form_;
    const MainWindowForOverlay& overlay_;
};

// The tide subsystem is not built: no tide data on the chart, no tide window.
class NoTideStations final : public overlay::TidesForOverlay {
public:
    bool MapDataActive() const override { return false; }
    const std::vector<overlay::TidalStreamOnChart>& StreamStations() const override { return streams_; }
    const std::vector<overlay::TideStationOnChart>& TideStations() const override { return stations_; }
    overlay::TideHoverTexts HoverTexts() const override { return {}; }
    std::optional<ce::GeoPoint> SelectedStation() const override { return std::nullopt; }
    overlay::Colour SymbolPenColour() const override { return 0; }
    overlay::Colour SymbolFillColour() const override { return 0; }
    overlay::Colour WindowColour() const override { return 0x00FFFFFF; }
    overlay::Colour WindowTextColour() const override { return 0; }

private:
    std::vector<overlay::TidalStreamOnChart> streams_;
    std::vector<overlay::TideStationOnChart> stations_;
};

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
