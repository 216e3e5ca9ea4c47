#pragma once
// The main window as the manager's tests need it: a 1280 x 1024 window with its chart panel,
// no object inspector shown, and nothing done on the other requests.

#include <QRect>

#include "manualupdates/forms/ManualUpdateFormNeeds.h"

namespace korvan::manualupdates {

class MainWindowStandIn final : public MainWindowForManualUpdateForm {
public:
    QRect MainWindowRect() const override { return {0, 0, 1280, 1024}; }
    QRect ChartPanelRect() const override { return {0, 0, 1280, 1024}; }
    void EnableDataSetList(bool) override {}
    bool InspectorVisible() const override { return false; }
    int InspectorHeight() const override { return 0; }
    void MoveInspectorTop(int) override {}
    void RefreshObjectInspector() override {}
    void RequestOverlayRepaint() override {}
    void RegisterOperatorActivity() override {}
    // No chart view.
    bool MainViewGeoToScreen(const ce::GeoPoint&, QPoint&) const override { return false; }
    bool MainViewScreenToGeo(QPoint, ce::GeoPoint&) const override { return false; }
};

}  // namespace korvan::manualupdates
