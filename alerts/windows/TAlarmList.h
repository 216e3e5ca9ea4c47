#pragma once
// "Alert list": the announced alerts in the alert manager's order, 20 to a page, each row with
// the time of its last change, the icon of its priority and state and its description,
// coloured by priority and acknowledgement. It sits at the bottom of the chart area and grows
// with its rows up to one page; a press on a chart or target alert opens the window of the
// cause. It also gives the alert indicator its icon.

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "alerts/TAlarm.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/StringGrid.h"

class QLabel;
class QPushButton;

namespace korvan::alerts {

class AlarmManager;

// What the alert list needs of the main window and the windows beside it.
class MainWindowForAlertList {
public:
    virtual ~MainWindowForAlertList() = default;
    virtual int ChartPanelHeight() const = 0;
    virtual int MainWindowHeight() const = 0;
    // The waypoint window's height; none while it is hidden.
    virtual std::optional<int> WaypointWindowHeight() const = 0;
    virtual bool RadarOverlayOn() const = 0;
    virtual int ColourScheme() const = 0;  // 0 day, 1 dusk, 2 night
    virtual void ReleaseAlertButton() = 0;
    virtual void LayoutPanels() = 0;
    virtual void RegisterOperatorActivity() = 0;  // station 0
    // The main chart view's danger highlighting.
    virtual void SetDangerHighlightOptions(bool routeResults, bool ownShipDangers) = 0;
    // The anti-grounding alerts window: visible, its mode (0 own ship, 1 and 2 the routes).
    virtual bool AntiGroundingVisible() const = 0;
    virtual int32_t AntiGroundingMode() const = 0;
    virtual void HideAntiGrounding() = 0;
    virtual void ShowAntiGrounding(int32_t mode) = 0;
    // The chart object inspector.
    virtual bool InspectorVisible() const = 0;
    virtual void HideInspector() = 0;
    virtual void SetInspectorHeight(int height) = 0;
    // Shows the alert's chart object (ObjectKey in the database of ExtraText) in the inspector,
    // kept from passing the selection back to the chart.
    virtual void ShowAlertObject(const TAlarm& alert) = 0;
    virtual void ShowTarget(int32_t slot) = 0;
};

class TAlarmList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowsPerPage = 20;

    // `manager` is read through a pointer to the program's one manager (empty while none).
    TAlarmList(MainWindowForAlertList& window, AlarmManager* const& manager, QWidget* parent = nullptr);

    void UpdateList();
    // The alert icons (image-list kind 6) in the colours of the window's scheme; nothing when
    // they were last made for it.
    void RecolourIcons();
    // Icon index for the alert indicator, -1 for none.
    int GetImageIndex(int32_t priority, int32_t stateNumber) const;
    // Toggled by the main window's blink timer, which then repaints the grid.
    void SetBlinkPhase(int32_t phase);

    void FormShow();
    void FormHide();
    void GridDrawCell(QPainter& canvas, int col, int row, const QRect& rect);
    void GridMouseDown(int x, int y);
    void btnFirstPageClick();
    void btnNextPageClick();

    // The icon index of a listed alert, -1 for none.
    int ListIconIndex(const TAlarm& alert) const;

    vcl::StringGrid* Grid;
    QWidget* pnPage;
    QPushButton* btnFirstPage;
    QPushButton* btnNextPage;
    QLabel* lbPage;
    vcl::ImageList ImageList1;

    std::vector<TAlarm> Alerts;
    int32_t PageStart = 0;
    int32_t BlinkPhase = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BindEvents();
    void ApplyDangerHighlight(bool onShow);
    int WantedHeight(int rowCount) const;

    MainWindowForAlertList& window_;
    AlarmManager* const& manager_;
    int iconScheme_ = -1;
};

}  // namespace korvan::alerts
