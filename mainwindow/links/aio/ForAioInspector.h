#pragma once
// The overlay's inspector window in the main program: made at start-up, hidden, opened by a
// chart click on a notice (the chart click dispatcher's AIO branch) and by the notice search;
// the 100 ms tick shows its picture again; "Query Chart" hands the position to the chart object
// inspector.

#include <QObject>

#include <memory>

#include "aio/inspector/NavtorAIOInspectorUnit.h"

namespace korvan::mainwindow {

class TForm1;

class MainWindowForAioInspectorOfForm final : public navtor::MainWindowForAioInspector {
public:
    explicit MainWindowForAioInspectorOfForm(TForm1& form) : form_(form) {}
    chartview::MapView* MainView() const override;
    int MainWindowHeight() const override;
    void LayoutPanels() override;
    void SetDisplayRefreshCountdown(int32_t seconds) override;
    void SetChartQueryPosition(const ce::GeoPoint& at) override;
    void ShowChartObjects(const std::vector<chartview::goGUID>& objects, const ce::GeoPoint& at) override;
    std::optional<int32_t> ColourScheme() const override;

private:
    TForm1& form_;
};

// A child of the main window named "AioInspector".
class AioInspectorOfWindow final : public QObject {
    Q_OBJECT
public:
    explicit AioInspectorOfWindow(TForm1& form);
    ~AioInspectorOfWindow() override;

    // The chart click at `at` (chart pixels, chart position `position`): with the toolkit
    // configured and the main view's AIO layers attached and switched on, the notices drawn are
    // listed with the one under the click selected, the query dialog and the chart object
    // inspector hidden and the window shown: true. Otherwise the window is hidden: false (the
    // ordinary pick report goes on).
    bool TakeChartClick(QPoint at, const ce::GeoPoint& position);
    // The supplementary data window's double click on its "AIO" line: every notice the main
    // view's last drawing drew listed (none: the list emptied) at the view's centre, the window
    // shown on its options with the details closed, and the main window's query tool on: true.
    // False without the main view or when the pick failed.
    bool ShowDrawnNotices();

    MainWindowForAioInspectorOfForm side_;
    std::unique_ptr<navtor::TNavtorAIOInspector> window;

private:
    TForm1& form_;
};

AioInspectorOfWindow* AioInspectorOf(const TForm1& form);

}  // namespace korvan::mainwindow
