#pragma once
// The position list window: a small stay-on-top grid of the points of the line or route being
// drawn ("Pt."/"WP", "Lat.", "Lon."). A position typed into a row goes straight into the
// mariner-object store as that point (the first one creates the object), and the list is
// refilled from the store. Insert and Delete on a row add or remove a point. Main thread only.
//
// Rows are counted as the operator sees them: row 1 is the first point (the header is row 0).

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>

#include <cstdint>

#include "objects/TDbObj.h"
#include "objects/windows/PositionListWindowNeeds.h"

namespace korvan::objects {

// A latitude cell (" 59° 01.954' N") or longitude cell ("010° 29.192' E") read into
// 1/600000 degree. Empty: degrees, minutes and thousandths are all 0 (nothing is stored).
// Beyond the pole: a latitude over 90 degrees, which is refused. Longitude degrees over 180
// are clamped to 179 (179°59.999' when the minutes are 0).
enum class PositionCell { Value, Empty, BeyondThePole };
PositionCell ReadPositionCell(const QString& text, bool longitude, int32_t& units);

class TListDlg : public QWidget {
public:
    TListDlg(MainWindowForPositionList& mainWindow, TDbObj& store, QWidget* parent = nullptr);

    int Row() const { return row_; }  // 1 = the first point
    int Column() const { return column_; }
    bool EditPending() const { return editPending_; }
    // Puts `text` into a cell as typing there does (the cell is to be stored).
    void TypeIntoCell(int row, int column, const QString& text);
    QString Cell(int row, int column) const;
    int RowCount() const;  // with the header row

    // The object being drawn was drawn again (a point placed, moved or deleted on the chart):
    // while the window is shown its rows follow the store, with the next empty row selected.
    void ObjectRedrawn();

    // ---- event handlers
    void FormShow();
    void FormResize();
    QString GridGetEditMask(int row, int column);
    void GridSelectCell(int row, int column);
    // True when the key was consumed. Enter is '\r'.
    bool GridKeyPress(QChar key);
    bool GridKeyDown(int key);
    void GridMouseDown();
    void StoreTypedPosition();
    // A key in the grid (no editor) or in a cell's editor; true when it was consumed.
    bool CellKeyPress(QLineEdit* editor, QKeyEvent* key);

    QTableWidget* Grid;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitColumns();
    void Refill();
    void SelectCell(int row, int column);
    int32_t DrawnObjectId() const;

    MainWindowForPositionList& main_;
    TDbObj& store_;
    int row_ = 1, column_ = 1;
    bool editPending_ = false;
    bool typed_ = false;
    int width_ = 0, widthWithScrollBar_ = 0;  // pixels, with the columns fitted
};

}  // namespace korvan::objects
