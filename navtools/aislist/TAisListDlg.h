#pragma once
// "AIS Target List": a small window that stays on top of the chart and lists, one row per
// target, the AIS class A targets and the AIS-carrying radar targets that the chart shows,
// with their distance, CPA and TCPA. A header press sorts by that column; a left press on a row
// centres the chart on the target when the chart does not show it and opens the target window;
// a right press opens the target window and selects the row. Made once at start-up, shown and
// hidden by the main window, which calls RefreshList every 10 seconds while it is visible.
// While the operator works in a scrolled list (a press, scroll or selection less than three
// minutes ago) the refresh keeps the order and only updates the values.

#include <QDateTime>
#include <QDialog>

#include <functional>
#include <vector>

#include "navtools/aislist/AisListRows.h"

class QPainter;

namespace korvan::vcl {
class StringGrid;
struct GridDrawState;
}  // namespace korvan::vcl

namespace korvan::navtools {

class MainWindowForAisList;

class TAisListDlg : public QDialog {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    static constexpr const char* kCaption = "AIS Target List";
    // The time since the operator's last press, scroll or selection within which a refresh of
    // a scrolled list keeps the order: 0.00208332 days.
    static constexpr qint64 kHoldOrderMs = 179998;

    // `window` may be null until the composition root connects it; `now` is the clock.
    explicit TAisListDlg(MainWindowForAisList* window, QWidget* parent = nullptr, Clock now = {});
    bool Connected() const { return window_ != nullptr; }

    void FormShow();
    void RebuildList();
    void RefreshList();
    void FillGrid();
    void GridMouseDown(Qt::MouseButton button, QPoint at);  // grid client pixels
    void GridTopLeftChanged();
    void GridSelectCell(int col, int row, bool& canSelect);
    void GridDrawCell(QPainter& canvas, int col, int row, const QRect& rect);

    const std::vector<AisListRow>& Rows() const { return Rows_; }
    AisListColumn SortColumn() const { return SortColumn_; }
    bool OrderCurrent() const { return OrderCurrent_; }
    QDateTime LastRebuildTime() const { return LastRebuildTime_; }

    // The text colours of the scheme in use: red-weighted for rows in CPA alarm, blue-weighted
    // for the sorted column's header while the order is current.
    QColor AlarmTextColour() const;
    QColor EmphasisTextColour() const;

    korvan::vcl::StringGrid* Grid;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BindEvents();
    int FitColumns();
    QDateTime Now() const;

    MainWindowForAisList* window_;
    Clock now_;
    std::vector<AisListRow> Rows_;
    AisListColumn SortColumn_ = AisListColumn::Dist;
    bool OrderCurrent_ = true;
    QDateTime LastRebuildTime_;
    QDateTime LastGridActivityTime;
};

}  // namespace korvan::navtools
