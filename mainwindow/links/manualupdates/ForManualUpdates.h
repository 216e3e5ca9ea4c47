#pragma once
// The Manual Update window in the main program: made at start-up, hidden, opened from the
// set-up list's "Manual update" (with "Reject" allowed in service mode), docked at the bottom
// of the chart panel, with the chart object inspector just above it.

#include <memory>

#include <QObject>

#include "manualupdates/forms/ManualUpdateFormNeeds.h"
#include "manualupdates/forms/Unitmu.h"
#include "manualupdates/manager/ManagerNeeds.h"
#include "manualupdates/manager/ManualUpdateManager.h"
#include "overlay/editing/ManualUpdateGeometry.h"

namespace korvan::mainwindow {

class TForm1;

class WindowForManualUpdateForm final : public manualupdates::MainWindowForManualUpdateForm {
public:
    explicit WindowForManualUpdateForm(TForm1& form) : form_(form) {}
    QRect MainWindowRect() const override;
    QRect ChartPanelRect() const override;
    void EnableDataSetList(bool on) override;
    bool InspectorVisible() const override;
    int InspectorHeight() const override;
    void MoveInspectorTop(int top) override;
    void RefreshObjectInspector() override;
    void RequestOverlayRepaint() override;
    void RegisterOperatorActivity() override;
    bool MainViewGeoToScreen(const ce::GeoPoint& position, QPoint& out) const override;
    bool MainViewScreenToGeo(QPoint pixel, ce::GeoPoint& out) const override;

private:
    TForm1& form_;
};

// The chart manager's databases and views, as the manual update manager sees them.
class ChartsOfForm final : public manualupdates::ChartsForManualUpdates {
public:
    explicit ChartsOfForm(TForm1& form) : form_(form) {}
    bool Ready() const override;
    std::vector<std::string> OpenDatabaseNames() const override;
    int InstalledDatabaseCount() const override;
    std::shared_ptr<ce::Database> Database(const std::string& name) const override;
    void HighlightObjectInViews(manualupdates::ViewKind kind, const std::string& keyText, bool redraw) override;
    void RedrawAllViews() override;
    int ShowDatasetInViews(manualupdates::ViewKind kind, const std::string& databaseName, const ce::GeoId& dataSetKey) override;
    // The main view's legend records around its centre.
    std::vector<manualupdates::LegendCell> LegendCells() const override;

private:
    TForm1& form_;
};

// A child of the main window named "ManualUpdateWindow": the form and its manager.
class ManualUpdateWindow final : public QObject {
public:
    explicit ManualUpdateWindow(TForm1& form);
    ~ManualUpdateWindow() override;

    // Shows the form; "Reject" is allowed in service mode (the state the marker files last gave).
    void Open();
    void Hide();
    // The form's height while it shows, else 0.
    int ShownHeight() const;

    WindowForManualUpdateForm side_;
    ChartsOfForm charts_;
    std::unique_ptr<manualupdates::TFormMU> window;
    std::unique_ptr<manualupdates::ManualUpdateManager> manager;

private:
    TForm1& form_;
};

ManualUpdateWindow* ManualUpdateWindowOf(const TForm1& form);

// The geometry the Manual Update window's Metrics page edits, for the overlay's layer; nothing
// while the page does not show.
class ManualUpdateGeometryOfForm final : public overlay::ManualUpdatesForOverlay {
public:
    explicit ManualUpdateGeometryOfForm(TForm1& form) : form_(form) {}
    overlay::ManualUpdateGeometryForOverlay EditedGeometry() const override;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
