#pragma once
// The danger highlight dialog in the program: made hidden at start-up, shown while the Safety
// page's "Select highlighting" button is down or when a highlight indication is clicked; what
// it needs of the main window, its main chart view and the anti-grounding alerts window.

#include <QPointer>
#include <QToolButton>

#include <memory>

#include "chartmanager/Dlgdnghighlight.h"

namespace korvan::chartmanager {
class MapConfigWindows;
}

namespace korvan::mainwindow {

class TForm1;

// The main view's danger highlight: the anti-grounding flags, and the route-check flags while
// the route highlight is wanted with no route monitored ([Options] route_highlight_always) or
// the anti-grounding alert window shows route results.
void RefreshRouteDangerHighlight(TForm1& form);

// The dialog's tabs.
enum class HighlightTab : int { RouteCheck = 0, AntiGrounding = 1 };

class DangerHighlightOfWindow final : public chartmanager::DngHighlightWindow {
public:
    // `display` sets the delayed application of the display settings. The highlight words start
    // from the settings file's.
    DangerHighlightOfWindow(TForm1& form, chartmanager::MapConfigWindows& display);
    ~DangerHighlightOfWindow() override;
    DangerHighlightOfWindow(const DangerHighlightOfWindow&) = delete;
    DangerHighlightOfWindow& operator=(const DangerHighlightOfWindow&) = delete;

    chartmanager::TDngHighlightDlg& Dialog() { return *dlg_; }
    // Selects the tab and shows the dialog.
    void ShowTab(HighlightTab tab);
    // "Select highlighting": the dialog shown while the button is down.
    void btnDangerHighlightClick();
    QPointer<QToolButton> btnDangerHighlight;  // a child of the main window's Safety page

    void SetDisplayApplyCountdown(int32_t seconds) override;
    bool AlarmDlgVisible() const override;
    bool AlarmDlgShowsRoute() const override;
    void RefreshAlarmResults() override;
    bool CourseDeviationPanelVisible() const override;
    chartview::MapView* MainView() override;
    void RequestChartRedraw() override;
    void UpdateHighlightStatus() override;
    void SetDangerHighlightButton(bool down) override;
    QRect MainWindowRect() const override;
    int MainPanelWidth() const override;
    int AlertWindowsTop() const override;

private:
    TForm1& form_;
    chartmanager::MapConfigWindows& display_;
    std::unique_ptr<chartmanager::TDngHighlightDlg> dlg_;
};

}  // namespace korvan::mainwindow
