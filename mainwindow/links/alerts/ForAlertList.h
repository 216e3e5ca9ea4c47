#pragma once
// The alert list window in the program: made hidden with the alert manager, shown and refreshed
// by the core's alert display and acknowledge action, and given what it needs of the main
// window, its chart view and the chart object inspector.

#include <memory>

#include "alerts/windows/TAlarmList.h"
#include "core/helpers/ManagerLinks.h"

namespace korvan::mainwindow {

class TForm1;

class AlertListForMainWindow final : public alerts::MainWindowForAlertList, public core::AlertListWindowLink {
public:
    explicit AlertListForMainWindow(TForm1& form);
    ~AlertListForMainWindow() override;

    alerts::TAlarmList& Window() { return *list_; }

    // The core's side.
    bool Visible() const override;
    void Show() override;
    void Hide() override;
    void UpdateList() override;

    // The window's side.
    int ChartPanelHeight() const override;
    int MainWindowHeight() const override;
    std::optional<int> WaypointWindowHeight() const override;
    bool RadarOverlayOn() const override;
    int ColourScheme() const override;
    void ReleaseAlertButton() override;
    void LayoutPanels() override;
    void RegisterOperatorActivity() override;
    void SetDangerHighlightOptions(bool routeResults, bool ownShipDangers) override;
    bool AntiGroundingVisible() const override;
    int32_t AntiGroundingMode() const override;
    void HideAntiGrounding() override;
    void ShowAntiGrounding(int32_t mode) override;
    bool InspectorVisible() const override;
    void HideInspector() override;
    void SetInspectorHeight(int height) override;
    void ShowAlertObject(const alerts::TAlarm& alert) override;
    void ShowTarget(int32_t slot) override;

private:
    TForm1& form_;
    std::unique_ptr<alerts::TAlarmList> list_;
    int colourListener_ = -1;  // recolours the open list when the colour scheme changes
};

}  // namespace korvan::mainwindow
