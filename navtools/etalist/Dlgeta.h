#pragma once
// "WP ETAs": the waypoint ETA list, a narrow window at the left of the main panel that lists the
// waypoints still ahead on the monitored route with their ETA, TTG or DTG. A click on the header
// changes the row filter (left column) or the value and time base (right column); a click on a
// row selects that waypoint; a right click picks it as an end of the route check panel's stretch.
// Made once at start-up and afterwards only shown and hidden; its three modes are kept in
// [Options] by the program's settings.

#include <QDialog>

#include <vector>

#include "navtools/etalist/EtaListNeeds.h"
#include "navtools/etalist/EtaListRows.h"

namespace korvan::vcl {
class Panel;
class StringGrid;
struct GridDrawState;
}  // namespace korvan::vcl

namespace korvan::navtools {

class TEtaList : public QDialog {
    Q_OBJECT
public:
    explicit TEtaList(MainWindowForEtaList& window, QWidget* parent = nullptr);

    // Rebuilds the list from the route and the modes.
    void Update();

    void FormShow();
    void FormHide();
    void FormResize();
    int WantedHeight() const;
    int MaxHeight() const;
    void SetColumnWidths();
    // Stands on the main window's bottom, above its visible bottom panels, at the left of its
    // main panel, as high as the rows want within the room left.
    void PlaceAboveBottomPanels();
    void EtaGridMouseDown(Qt::MouseButton button, QPoint at);  // grid client pixels
    void EtaGridSelectCell(int col, int row, bool& canSelect);

    EtaClock EtaTimeBase = EtaClock::PcClock;
    EtaRows EtaRowFilter = EtaRows::All;
    EtaValue EtaValueKind = EtaValue::Eta;
    // After each rebuild: the first listed waypoint above the selected one, -1 none.
    int32_t FirstListedWaypoint = -1;

    vcl::Panel* PanelEtaType;
    vcl::StringGrid* EtaGrid;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BindEvents();
    void EtaGridDrawCell(QPainter& canvas, int col, int row, const QRect& rect, const vcl::GridDrawState& state);
    void WriteSpeedBasis();
    EtaListInput Input() const;
    // The height the list wants, within the room the main window leaves, standing on the main
    // window's bottom (above the visible bottom panels).
    void FitHeight();
    // The selected row as the last visible one.
    void ScrollToSelection();
    const EtaListRow* RowAt(int gridRow) const;

    MainWindowForEtaList& window_;
    std::vector<EtaListRow> rows_;  // the rows' objects, below the header
    bool updating_ = false;
};

}  // namespace korvan::navtools
