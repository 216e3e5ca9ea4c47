#pragma once
// The supplementary data window as the main window holds it: the window made once at start-up
// over the chart manager's layer services, with the Chart page's "Layers" button
// (TForm1::btnSupDataClick) that shows and hides it. The button is offered while a checked
// chart database has supplementary layers (TForm1::ArrangeChartTabButtons); a change of the
// chart set selection hides the window, and the S-52 or paper-chart choice sets its S-52 mode.

#include <QObject>

#include <memory>

#include "navtools/layers/SupplementaryNeeds.h"

class QToolButton;

namespace korvan::navtools {
class TSupplementaryDlg;
}

namespace korvan::mainwindow {

class TForm1;

class WindowForSupplementary final : public navtools::MainWindowForSupplementary {
public:
    explicit WindowForSupplementary(TForm1& form, QToolButton*& button) : form_(form), button_(button) {}
    bool ChartManagerExists() const override;
    std::vector<std::string> CheckedChartSetLines() const override;
    std::vector<chartmanager::TMapSupplementaryData> SupplementaryData(const std::string& database) override;
    bool SetSupplementaryLayer(const std::string& database, int32_t id, bool on, bool store) override;
    bool OverlayLayersAttached() const override;
    bool TideServerPresent() const override;
    int ChartEngineVersion() const override;
    bool PiracyWindowExists() const override;
    void ShowPiracyWindowWithoutIncidents() override;
    void HidePiracyWindow() override;
    // The overlay inspector of the main window (mainwindow/links/aio/ForAioInspector.h).
    bool AioInspectorExists() const override;
    bool ShowAioFeaturesInInspector() override;
    int MainWindowHeight() const override;
    int ChartPanelWidth() const override;
    void ReleaseLayersButton() override;
    void RequestChartRedraw() override;

private:
    TForm1& form_;
    QToolButton*& button_;
};

// A child of the main window, found with SupplementaryWindowOf.
class SupplementaryWindow final : public QObject {
    Q_OBJECT
public:
    explicit SupplementaryWindow(TForm1& form);
    ~SupplementaryWindow() override;
    SupplementaryWindow(const SupplementaryWindow&) = delete;
    SupplementaryWindow& operator=(const SupplementaryWindow&) = delete;

    bool Connected() const { return dialog_ != nullptr && btnSupData != nullptr; }
    navtools::TSupplementaryDlg* Dialog() const { return dialog_.get(); }

    // "Layers": nothing while the chart loading window shows; hides the shown window (button
    // up), shows the hidden one (button down).
    void btnSupDataClick();
    // TForm1::ArrangeChartTabButtons: "Layers" beside "More" while a checked chart database
    // has supplementary layers; else "More" alone across the row.
    void ArrangeChartTabButtons();
    // A shown window goes, its button up: before the chart set selection changes (its list
    // is of the checked databases), and when the tide button is pressed (its tidal data
    // layer's line may change).
    void HideWindow();
    // The S-52 (true) or paper-chart (false) presentation was chosen: the window's S-52 mode,
    // and a shown window closed through its button.
    void PresentationChosen(bool s52);

    QToolButton* btnSupData = nullptr;

private:
    TForm1& form_;
    WindowForSupplementary window_;
    std::unique_ptr<navtools::TSupplementaryDlg> dialog_;
};

SupplementaryWindow* SupplementaryWindowOf(const TForm1& form);

}  // namespace korvan::mainwindow
