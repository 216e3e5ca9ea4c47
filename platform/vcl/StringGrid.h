#pragma once
// The window library's string grid on a QTableWidget. Cells are addressed column first,
// Cells(col, row), as the forms do. Fixed rows and columns (headings) are cells drawn in the
// fixed colour that can never be selected; fixed rows stay at the top while the other rows
// scroll under them (TopRow is the first row shown below them). Column widths and
// row heights are those of the cells; the one-pixel grid line comes on top, as in the window
// library, so CellRect(col, row) has exactly the given width and height.
//
// Events that answer through an out-argument or draw are std::function members (the form sets
// them in its BindEvents); the others are signals.

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QTableWidget>

#include <cstdint>

#include <functional>
#include <optional>

class QPainter;

namespace korvan::vcl {

// The state of a cell being drawn (gdSelected, gdFocused, gdFixed).
struct GridDrawState {
    bool selected = false;
    bool focused = false;
    bool fixed = false;
};

enum class GridScrollBars { None, Horizontal, Vertical, Both };

class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount(); }
    void SetColCount(int n);
    void SetRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    void SetFixedCols(int n);
    void SetFixedRows(int n);

    int ColWidths(int col) const;
    void SetColWidths(int col, int px);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int px);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int px);  // applies to every column
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int px);  // applies to every row
    void SetGridLines(bool on);
    int GridLineWidth() const { return gridLines_ ? 1 : 0; }

    // Cell text; out-of-range cells read as empty and ignore writes.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    // The 32-bit object word a cell carries besides its text (0 until set); out-of-range cells
    // read as 0 and ignore writes.
    uint32_t Objects(int col, int row) const;
    void SetObjects(int col, int row, uint32_t word);
    // A whole column's or row's texts, top to bottom / left to right.
    QStringList Cols(int col) const;
    QStringList Rows(int row) const;
    // Setting a column's (row's) text replaces the whole column (row): the lines fill it from
    // the top (left) and every other cell of it becomes empty.
    void SetColText(int col, const QStringList& lines);
    void SetRowText(int row, const QStringList& lines);

    // The current cell; the setters ask OnSelectCell and return whether the cell moved.
    int Col() const;
    int Row() const;
    bool SetCol(int col) { return FocusCell(col, Row()); }
    bool SetRow(int row) { return FocusCell(Col(), row); }
    bool FocusCell(int col, int row);

    // The cell rectangle in grid client coordinates (without the grid line); empty when the
    // cell does not exist.
    QRect CellRect(int col, int row) const;
    // The cell under a client point; false (and -1, -1) when there is none.
    bool MouseToCell(QPoint point, int& col, int& row) const;

    int TopRow() const;
    void SetTopRow(int row);
    int VisibleRowCount() const;

    void SetEditing(bool on);
    void SetRowSelect(bool on);
    // Column sizing (goColSizing): the operator drags a column's right grid line in the fixed
    // rows to make the column wider or narrower. Off by default.
    void SetColSizing(bool on);
    bool ColSizing() const { return colSizing_; }
    // Column moving (goColMoving): the operator drags a column's heading in the fixed rows onto
    // another column, which takes its place. Cells keep their column numbers; only the order in
    // which the columns are shown changes. Off by default.
    void SetColMoving(bool on);
    bool ColMoving() const { return colMoving_; }
    // Where column `col` is shown: 0 the leftmost.
    int ColumnPlace(int col) const;
    void SetScrollBars(GridScrollBars bars);

    // Colours of normal and fixed cells; default: palette base and button face.
    void SetColor(const QColor& c);
    void SetFixedColor(const QColor& c);
    QColor CellColor() const;
    QColor FixedCellColor() const;

    // false: OnDrawCell draws the cells alone (DefaultDrawing off).
    bool DefaultDrawing = true;

    // Called for every cell painted, after the grid's own drawing when DefaultDrawing is on.
    std::function<void(QPainter& canvas, int col, int row, const QRect& rect, GridDrawState state)>
        OnDrawCell;
    // Asked before the current cell moves (click, keys, FocusCell); clearing canSelect refuses.
    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    // The input mask of a cell's editor as it opens (Qt's mask syntax); empty: none. A masked
    // cell keeps its text place by place, unfilled places as blanks.
    std::function<QString(int col, int row)> OnGetEditMask;

    // The grid's own drawing of one cell (fill and text at 2, 2), for OnDrawCell handlers that
    // want it with DefaultDrawing off.
    void DrawCellDefault(QPainter& canvas, int col, int row, const QRect& rect,
                         GridDrawState state) const;

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void TopLeftChanged();
    // The operator finished editing a cell (OnSetEditText).
    void SetEditText(int col, int row, const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class StringGridDelegate;
    bool IsFixed(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }
    bool CanSelect(int col, int row) const;
    QTableWidgetItem* ItemAt(int col, int row);
    void EnsureCurrentCell();
    void ApplyFixedFlags();
    // The view of the fixed rows over the top of the viewport.
    void PlaceFixedRows();
    bool FixedRowsShown() const;
    // The column whose right grid line lies under x of the fixed rows (a few pixels either
    // side), or -1.
    int ColumnLineAt(int x) const;
    // The fixed rows' mouse while column sizing is on; true when the event sized a column.
    bool SizeColumn(const QEvent& event);
    // The fixed rows' mouse while column moving is on; true when the event moved a column.
    bool MoveColumn(const QEvent& event);

    class QTableView* fixedView_ = nullptr;

    bool gridLines_ = true;
    bool colSizing_ = false;
    struct ColumnDrag {
        int col = -1;
        int startX = 0;
        int startWidth = 0;
    };
    std::optional<ColumnDrag> columnDrag_;  // a column line being dragged
    bool colMoving_ = false;
    std::optional<int> movingCol_;  // the column whose heading was pressed
    bool cellChosen_ = false;  // the current cell was moved since the grid was set up
    int fixedCols_ = 0;
    int fixedRows_ = 0;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    std::optional<QColor> color_;
    std::optional<QColor> fixedColor_;
};

}  // namespace korvan::vcl
