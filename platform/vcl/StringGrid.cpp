/*
 * Gives a QTableWidget the behaviour of a window-library string grid: cells addressed column
 * first, sizes that leave out the grid line, and fixed rows and columns that cannot be selected.
 * The fixed rows are shown by a second table view laid over the top of the viewport, which shares
 * the model, selection model and delegate; PlaceFixedRows keeps its size and position in step, and
 * eventFilter handles its mouse events. Clicks, cursor keys and FocusCell pass through CanSelect
 * before the current cell moves. Painting goes through the delegate, which calls DrawCellDefault
 * and then OnDrawCell.
 */
#include "platform/vcl/StringGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace korvan::vcl {

// Draws every cell the window-library way and hands it to OnDrawCell; reports edits.
class StringGridDelegate : public QStyledItemDelegate {
public:
    // The grid is the delegate's QObject parent and owns it, not the other way round.
    explicit StringGridDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int col = index.column();
        const int row = index.row();
        // The section Qt passes includes the grid line, and the cell does not: with a 1-pixel
        // line, a 65-pixel section gives a 64-pixel cell and leaves the last pixel for the line.
        const QRect rect(option.rect.topLeft(), QSize(grid_->ColWidths(col), grid_->RowHeights(row)));
        GridDrawState state;
        state.fixed = grid_->IsFixed(col, row);
        state.selected = !state.fixed && (option.state & QStyle::State_Selected);
        state.focused = grid_->hasFocus() && index == grid_->currentIndex();
        painter->save();
        // The grid line right of and below the cell comes first, as the window library draws
        // its lines before the cells: OnDrawCell may draw over it.
        const int line = grid_->GridLineWidth();
        if (line > 0) {
            const QColor lineColor = grid_->palette().color(QPalette::Button);
            // This strip takes in the corner where the two lines meet, so the one below the cell
            // stops at the cell's width.
            painter->fillRect(QRect(rect.right() + 1, rect.top(), line, rect.height() + line), lineColor);
            painter->fillRect(QRect(rect.left(), rect.bottom() + 1, rect.width(), line), lineColor);
        }
        // The default text is cut at the cell's edge. The clip is lifted again for OnDrawCell,
        // which may draw over the line and beyond.
        painter->setClipRect(rect);
        if (grid_->DefaultDrawing) grid_->DrawCellDefault(*painter, col, row, rect, state);
        if (grid_->OnDrawCell) {
            // The handler starts from the same pen, brush and font whether or not DrawCellDefault
            // has changed them.
            painter->setPen(grid_->palette().color(QPalette::Text));
            painter->setBrush(Qt::NoBrush);
            painter->setFont(grid_->font());
            painter->setClipping(false);
            grid_->OnDrawCell(*painter, col, row, rect, state);
        }
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* edit = qobject_cast<QLineEdit*>(editor);
        // The mask goes on before the view loads the cell's text into the editor, so the text is
        // fitted to it.
        if (edit != nullptr && grid_->OnGetEditMask) {
            const QString mask = grid_->OnGetEditMask(index.column(), index.row());
            if (!mask.isEmpty()) edit->setInputMask(mask);
        }
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // A masked text keeps its unfilled places (text() would close them up).
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (edit != nullptr && !edit->inputMask().isEmpty())
            model->setData(index, edit->displayText(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
        // The text is read back from the model, so listeners get what was stored and not what the
        // editor held.
        emit grid_->SetEditText(index.column(), index.row(), model->data(index).toString());
    }

private:
    StringGrid* grid_;
};

// The order matters in places: the delegate is set before the overlay borrows it, and the counts
// are set before the fixed columns and rows, which are limited by them. Base class calls that
// reach PlaceFixedRows before the overlay exists are stopped by its null test.
StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Lets a section shrink to nothing; otherwise the style's minimum would override small widths
    // given to SetColWidths.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setItemDelegate(new StringGridDelegate(this));

    fixedView_ = new QTableView(this);
    fixedView_->setModel(model());
    // After setModel, which gives the view a selection model of its own.
    fixedView_->setSelectionModel(selectionModel());
    fixedView_->setItemDelegate(itemDelegate());
    fixedView_->horizontalHeader()->hide();
    fixedView_->verticalHeader()->hide();
    fixedView_->horizontalHeader()->setMinimumSectionSize(0);
    fixedView_->verticalHeader()->setMinimumSectionSize(0);
    fixedView_->setFrameShape(QFrame::NoFrame);
    fixedView_->setFocusPolicy(Qt::NoFocus);
    fixedView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The same mode as the grid's own, so that the scroll values passed across below mean pixels
    // in both views.
    fixedView_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    fixedView_->setSelectionMode(QAbstractItemView::NoSelection);
    fixedView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fixedView_->setShowGrid(false);
    fixedView_->setAutoScroll(false);  // the current cell below must not scroll the fixed rows
    fixedView_->setWordWrap(false);
    // Moves are needed without a button held, for the sizing cursor and the MouseMove signal.
    fixedView_->viewport()->setMouseTracking(true);
    // The overlay covers the top of the grid's viewport, so the mouse events there go to it and
    // would not reach the grid's own handlers.
    fixedView_->viewport()->installEventFilter(this);
    fixedView_->hide();
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, fixedView_->horizontalScrollBar(),
            &QScrollBar::setValue);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Makes the vertical scroll value a row number, which TopRow and SetTopRow rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setMouseTracking(true);
    setShowGrid(false);  // the delegate draws the lines (see above)
    SetColCount(5);
    SetRowCount(5);
    SetFixedCols(1);
    SetFixedRows(1);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit TopLeftChanged(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit TopLeftChanged(); });
}

void StringGrid::SetColCount(int n) {
    const int old = columnCount();
    setColumnCount(std::max(0, n));
    // Only the added columns get the default width; those kept hold their own.
    for (int c = old; c < columnCount(); ++c) SetColWidths(c, defaultColWidth_);
    ApplyFixedFlags();
    EnsureCurrentCell();
    PlaceFixedRows();
}

void StringGrid::SetRowCount(int n) {
    const int old = rowCount();
    setRowCount(std::max(0, n));
    for (int r = old; r < rowCount(); ++r) SetRowHeights(r, defaultRowHeight_);
    ApplyFixedFlags();
    EnsureCurrentCell();
    PlaceFixedRows();
}

void StringGrid::SetFixedCols(int n) {
    // Leaves at least one column that is not fixed: of 5 columns at most 4 can be fixed, and an
    // empty grid gets 0.
    fixedCols_ = std::clamp(n, 0, std::max(0, columnCount() - 1));
    ApplyFixedFlags();
    // The overlay shows rows, so a change of fixed columns does not need it placed again.
    EnsureCurrentCell();
}

void StringGrid::SetFixedRows(int n) {
    fixedRows_ = std::clamp(n, 0, std::max(0, rowCount() - 1));
    ApplyFixedFlags();
    EnsureCurrentCell();
    PlaceFixedRows();
}

// Widths and heights are given and returned without the grid line: with a 1-pixel line, 64 is
// stored as a section of 65 and read back as 64. A negative size is taken as 0, which leaves a
// section as wide as the line.
int StringGrid::ColWidths(int col) const { return columnWidth(col) - GridLineWidth(); }
void StringGrid::SetColWidths(int col, int px) {
    setColumnWidth(col, std::max(0, px) + GridLineWidth());
    // The overlay has column widths of its own, copied from the grid there.
    PlaceFixedRows();
}
int StringGrid::RowHeights(int row) const { return rowHeight(row) - GridLineWidth(); }
void StringGrid::SetRowHeights(int row, int px) {
    setRowHeight(row, std::max(0, px) + GridLineWidth());
    // Rows below the fixed ones do not change the overlay's height.
    if (row < fixedRows_) PlaceFixedRows();
}

// Also resizes the columns already there, replacing widths set one by one, so a caller sets the
// default first and single columns after it.
void StringGrid::SetDefaultColWidth(int px) {
    defaultColWidth_ = px;
    for (int c = 0; c < columnCount(); ++c) SetColWidths(c, px);
}

void StringGrid::SetDefaultRowHeight(int px) {
    defaultRowHeight_ = px;
    for (int r = 0; r < rowCount(); ++r) SetRowHeights(r, px);
}

void StringGrid::SetGridLines(bool on) {
    if (on == gridLines_) return;
    // The sizes are read before gridLines_ changes, because ColWidths and RowHeights subtract the
    // present line. With a 1-pixel line, a section of 65 is read as 64 and set to 64 once the line
    // is gone; read afterwards it would count as 65 and the cells would grow.
    std::vector<int> widths, heights;
    for (int c = 0; c < columnCount(); ++c) widths.push_back(ColWidths(c));
    for (int r = 0; r < rowCount(); ++r) heights.push_back(RowHeights(r));
    gridLines_ = on;
    for (int c = 0; c < columnCount(); ++c) SetColWidths(c, widths[c]);
    for (int r = 0; r < rowCount(); ++r) SetRowHeights(r, heights[r]);
}

// Reading does not create an item: a cell without one gives an empty string. QTableWidget takes
// the row first, the reverse of this class.
QString StringGrid::Cells(int col, int row) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

// The writing side's access to a cell: creates the item on first use and hands it to the table,
// which owns it. Outside the grid it returns null, and SetCells and SetObjects then do nothing.
QTableWidgetItem* StringGrid::ItemAt(int col, int row) {
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) return nullptr;
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        // ApplyFixedFlags reaches items that exist at the time, so one made later in a fixed cell
        // needs its flags here.
        if (IsFixed(col, row)) it->setFlags(Qt::ItemIsEnabled);
        setItem(row, col, it);
    }
    return it;
}

void StringGrid::SetCells(int col, int row, const QString& text) {
    if (QTableWidgetItem* it = ItemAt(col, row)) it->setText(text);
}

namespace {
// From Qt::UserRole up the roles are free for the program, so the word is kept beside the cell's
// text without being displayed.
constexpr int kObjectRole = Qt::UserRole + 17;
}

// 0 stands for a cell without an item or without a word, as well as for a stored 0.
uint32_t StringGrid::Objects(int col, int row) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->data(kObjectRole).toUInt() : 0;
}

void StringGrid::SetObjects(int col, int row, uint32_t word) {
    if (QTableWidgetItem* it = ItemAt(col, row)) it->setData(kObjectRole, word);
}

QStringList StringGrid::Cols(int col) const {
    QStringList out;
    for (int r = 0; r < rowCount(); ++r) out << Cells(col, r);
    return out;
}

QStringList StringGrid::Rows(int row) const {
    QStringList out;
    for (int c = 0; c < columnCount(); ++c) out << Cells(c, row);
    return out;
}

// Writes the whole column: with 5 rows and 3 lines, rows 3 and 4 are cleared; lines beyond the
// last row are dropped.
void StringGrid::SetColText(int col, const QStringList& lines) {
    if (col < 0 || col >= columnCount()) return;
    for (int r = 0; r < rowCount(); ++r) SetCells(col, r, r < lines.size() ? lines[r] : QString());
}

void StringGrid::SetRowText(int row, const QStringList& lines) {
    if (row < 0 || row >= rowCount()) return;
    for (int c = 0; c < columnCount(); ++c) SetCells(c, row, c < lines.size() ? lines[c] : QString());
}

// Without a current cell, the position just after the fixed cells is reported.
int StringGrid::Col() const { return currentIndex().isValid() ? currentIndex().column() : fixedCols_; }
int StringGrid::Row() const { return currentIndex().isValid() ? currentIndex().row() : fixedRows_; }

// The range and fixed tests come first, so OnSelectCell is asked solely about cells that could be
// selected. Without a handler the answer is yes.
bool StringGrid::CanSelect(int col, int row) const {
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount() || IsFixed(col, row))
        return false;
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(col, row, canSelect);
    return canSelect;
}

bool StringGrid::FocusCell(int col, int row) {
    // The cell is current already, so OnSelectCell is not asked again.
    if (col == Col() && row == Row() && currentIndex().isValid()) return true;
    if (!CanSelect(col, row)) return false;
    setCurrentCell(row, col);
    // From here on EnsureCurrentCell leaves the choice alone while the cell is valid and not
    // fixed.
    cellChosen_ = true;
    return true;
}

void StringGrid::EnsureCurrentCell() {
    // Until a cell is chosen the current cell is the first one after the fixed rows and
    // columns, as the grid was set up.
    const QModelIndex cur = currentIndex();
    // A chosen cell that has since become fixed is given up: with row 1 current, SetFixedRows(2)
    // moves the current cell to row 2.
    if (cellChosen_ && cur.isValid() && !IsFixed(cur.column(), cur.row())) return;
    // When the fixed cells fill the grid there is no start cell, and the current one stays as it
    // is.
    if (fixedCols_ < columnCount() && fixedRows_ < rowCount())
        setCurrentCell(fixedRows_, fixedCols_);  // the start cell; not offered to OnSelectCell
}

// Run again whenever a count or the fixed part changes, since a cell may have passed from one kind
// to the other. Cells without an item are skipped and get their flags in ItemAt.
void StringGrid::ApplyFixedFlags() {
    const Qt::ItemFlags normal = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c)) it->setFlags(IsFixed(c, r) ? Qt::ItemIsEnabled : normal);
}

// isHidden looks at the overlay's own state; isVisible would also be false while the grid itself
// is not yet shown.
bool StringGrid::FixedRowsShown() const { return fixedRows_ > 0 && !fixedView_->isHidden(); }

// The cell's rectangle in viewport coordinates, without its grid line, and empty outside the grid.
QRect StringGrid::CellRect(int col, int row) const {
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) return {};
    const QRect r = visualRect(model()->index(row, col));
    // The grid's own copy of a fixed row scrolls away under the overlay. Scrolled by two rows of
    // 25 pixels, visualRect puts row 0 at -50, while the overlay still shows it at 0.
    const int top = row < fixedRows_ && FixedRowsShown() ? fixedView_->rowViewportPosition(row) : r.top();
    return QRect(r.left(), top, ColWidths(col), RowHeights(row));
}

// Within the overlay's height the row comes from the overlay, since the grid has a scrolled row
// underneath at that point. A point on the line right of or below a cell belongs to that cell. On
// failure both results are -1.
bool StringGrid::MouseToCell(QPoint point, int& col, int& row) const {
    col = columnAt(point.x());
    row = FixedRowsShown() && point.y() < fixedView_->height() ? fixedView_->rowAt(point.y())
                                                               : rowAt(point.y());
    if (col < 0 || row < 0 || !CellRect(col, row).adjusted(0, 0, GridLineWidth(), GridLineWidth()).contains(point)) {
        col = row = -1;
        return false;
    }
    return true;
}

// Rows scroll one at a time: the scroll value v puts row v at the top of the viewport, under
// the fixed rows, so the first row shown below them is v + FixedRows.
int StringGrid::TopRow() const {
    return std::clamp(verticalScrollBar()->value() + fixedRows_, 0, std::max(0, rowCount() - 1));
}
// The inverse of TopRow: with one fixed row, row 4 needs scroll value 3. The scroll bar limits the
// value to its range.
void StringGrid::SetTopRow(int row) { verticalScrollBar()->setValue(std::max(0, row - fixedRows_)); }

// Counts the rows below the fixed ones that fit completely; a row cut off at the bottom ends the
// count.
int StringGrid::VisibleRowCount() const {
    const int first = TopRow();
    int n = 0;
    for (int r = first; r < rowCount() && rowViewportPosition(r) + rowHeight(r) <= viewport()->height(); ++r) ++n;
    return n;
}

// Brings the overlay in line with the grid: sizes, place and scroll position. Whatever changes a
// column's width, a fixed row's height or the viewport has to end up here, or the fixed rows would
// no longer line up with the cells below them.
void StringGrid::PlaceFixedRows() {
    if (!fixedView_) return;
    if (fixedRows_ <= 0 || rowCount() == 0) {
        fixedView_->hide();
        return;
    }
    int height = 0;
    for (int r = 0; r < fixedRows_; ++r) {
        fixedView_->setRowHeight(r, rowHeight(r));
        height += rowHeight(r);
    }
    for (int c = 0; c < columnCount(); ++c) fixedView_->setColumnWidth(c, columnWidth(c));
    const QRect vp = viewport()->geometry();
    // The height is limited to the viewport's, so that the overlay does not cover the scroll bar
    // below in a small grid.
    fixedView_->setGeometry(vp.x(), vp.y(), vp.width(), std::min(height, vp.height()));
    // Set after the new widths and geometry, because the overlay's scroll range depends on them.
    fixedView_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    fixedView_->verticalScrollBar()->setValue(0);
    fixedView_->show();
    fixedView_->raise();
}

void StringGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    PlaceFixedRows();
}

// Qt calls this when headers or scroll bars are laid out anew, which can change the viewport
// without resizing the grid.
void StringGrid::updateGeometries() {
    QTableWidget::updateGeometries();
    PlaceFixedRows();
}

// The base class does not know that the overlay hides the top rows of the viewport, so the
// vertical part is corrected here before it is called.
void StringGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || fixedRows_ <= 0) {
        QTableWidget::scrollTo(index, hint);
        return;
    }
    if (index.row() < fixedRows_) {  // fixed rows are always in view: only the column may move
        // The top row is in view already, so naming it leaves the vertical position alone.
        QTableWidget::scrollTo(model()->index(TopRow(), index.column()), hint);
        return;
    }
    // With one fixed row and scroll value 3, row 3 lies under the overlay though the base class
    // takes it as visible. TopRow is 4, so the value becomes 2 and row 3 appears just below the
    // fixed row.
    if (index.row() < TopRow()) SetTopRow(index.row());  // would be hidden under the fixed rows
    QTableWidget::scrollTo(index, hint);
}

void StringGrid::SetColSizing(bool on) {
    colSizing_ = on;
    // Switching in either direction drops a drag in progress.
    columnDrag_.reset();
    if (!on && fixedView_) fixedView_->viewport()->unsetCursor();
}

void StringGrid::SetColMoving(bool on) {
    colMoving_ = on;
    movingCol_.reset();
}

// Moving a column changes its place on screen and not its number, so Cells and the other calls go
// on using the same column numbers.
int StringGrid::ColumnPlace(int col) const { return horizontalHeader()->visualIndex(col); }

// Moves a column by a drag in the fixed rows: the press notes the column, the release drops it on
// the one under the pointer. Returns true when a column has moved.
bool StringGrid::MoveColumn(const QEvent& event) {
    if (!colMoving_) return false;
    const auto& e = static_cast<const QMouseEvent&>(event);
    const int x = e.position().toPoint().x();
    if (event.type() == QEvent::MouseButtonPress) {
        movingCol_.reset();
        const int col = fixedView_->columnAt(x);
        if (e.button() == Qt::LeftButton && col >= 0) movingCol_ = col;
        return false;
    }
    if (event.type() != QEvent::MouseButtonRelease || !movingCol_) return false;
    const int from = *movingCol_;
    // Cleared before the tests, so a release outside the columns or on the same one also ends the
    // move.
    movingCol_.reset();
    const int onto = fixedView_->columnAt(x);
    if (onto < 0 || onto == from) return false;
    const int fromPlace = ColumnPlace(from), toPlace = ColumnPlace(onto);
    // moveSection takes places, not column numbers. In an unmoved grid of 5, dragging column 1
    // onto column 3 gives the order 0, 2, 3, 1, 4.
    horizontalHeader()->moveSection(fromPlace, toPlace);
    // The overlay has its own header, which must make the same move or the fixed cells would stand
    // over other columns.
    fixedView_->horizontalHeader()->moveSection(fromPlace, toPlace);
    viewport()->update();
    return true;
}

// The column whose right edge is near x, or -1. With a first column 65 pixels wide and no
// scrolling, x from 62 to 68 gives column 0.
int StringGrid::ColumnLineAt(int x) const {
    constexpr int kGrip = 3;  // pixels either side of the line
    for (int c = 0; c < columnCount(); ++c) {
        const int line = fixedView_->columnViewportPosition(c) + columnWidth(c);
        if (x >= line - kGrip && x <= line + kGrip) return c;
    }
    return -1;
}

// Returns true when the event belongs to a column drag; eventFilter then neither reports the move
// nor tries MoveColumn.
bool StringGrid::SizeColumn(const QEvent& event) {
    if (!colSizing_) return false;
    const auto& e = static_cast<const QMouseEvent&>(event);
    const int x = e.position().toPoint().x();
    switch (event.type()) {
        case QEvent::MouseButtonPress: {
            const int col = e.button() == Qt::LeftButton ? ColumnLineAt(x) : -1;
            if (col < 0) return false;
            columnDrag_ = ColumnDrag{col, x, ColWidths(col)};
            return true;
        }
        case QEvent::MouseMove:
            if (columnDrag_) {
                // Counted from the press and not from the last move: width 64 pressed at x 65
                // becomes 79 at x 80. Dragged too far left the width stays at 0, and the line
                // meets the pointer again on the way back.
                SetColWidths(columnDrag_->col, columnDrag_->startWidth + x - columnDrag_->startX);
                return true;
            }
            // No button drag is under way: the cursor shows where a line can be taken, and the
            // move is still reported.
            if (ColumnLineAt(x) >= 0) fixedView_->viewport()->setCursor(Qt::SplitHCursor);
            else fixedView_->viewport()->unsetCursor();
            return false;
        case QEvent::MouseButtonRelease: {
            const bool dragged = columnDrag_.has_value();
            columnDrag_.reset();
            return dragged;
        }
        default: return false;
    }
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (fixedView_ && watched == fixedView_->viewport()) {
        // the fixed rows are never selected: their mouse events only report, or size a column
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* e = static_cast<QMouseEvent*>(event);
                const QPoint p = e->position().toPoint();
                // Reported before sizing or moving starts, so a press on a column line is reported
                // too. The overlay begins at the viewport's corner, so the coordinates agree with
                // those from mousePressEvent.
                emit MouseDown(e->button(), e->modifiers(), p.x(), p.y());
                // Sizing goes first: a press close to a line takes the line and does not begin a
                // column move.
                if (!SizeColumn(*event)) MoveColumn(*event);
                return true;
            }
            case QEvent::MouseMove: {
                if (SizeColumn(*event)) return true;
                auto* e = static_cast<QMouseEvent*>(event);
                const QPoint p = e->position().toPoint();
                emit MouseMove(e->modifiers(), p.x(), p.y());
                return true;
            }
            case QEvent::MouseButtonRelease:
                if (!SizeColumn(*event)) MoveColumn(*event);
                return true;
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
                // The overlay does not scroll vertically, so the wheel is handed to the grid
                // beneath it. A double click ends here without further effect.
                if (event->type() == QEvent::Wheel) QCoreApplication::sendEvent(viewport(), event);
                return true;
            default:
                break;
        }
    }
    // The base class filters events for its own parts, so the rest must reach it.
    return QTableWidget::eventFilter(watched, event);
}

void StringGrid::SetEditing(bool on) {
    // Fixed items lack the editable flag, so these triggers open no editor on them.
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void StringGrid::SetRowSelect(bool on) {
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void StringGrid::SetScrollBars(GridScrollBars bars) {
    const bool h = bars == GridScrollBars::Horizontal || bars == GridScrollBars::Both;
    const bool v = bars == GridScrollBars::Vertical || bars == GridScrollBars::Both;
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void StringGrid::SetColor(const QColor& c) {
    color_ = c;
    viewport()->update();
}

void StringGrid::SetFixedColor(const QColor& c) {
    fixedColor_ = c;
    viewport()->update();
}

// Without a colour of its own the grid follows the palette, including later changes to it.
QColor StringGrid::CellColor() const { return color_ ? *color_ : palette().color(QPalette::Base); }
QColor StringGrid::FixedCellColor() const {
    return fixedColor_ ? *fixedColor_ : palette().color(QPalette::Button);
}

void StringGrid::DrawCellDefault(QPainter& canvas, int col, int row, const QRect& rect,
                                 GridDrawState state) const {
    QColor back = state.fixed ? FixedCellColor() : CellColor();
    QColor text = palette().color(state.fixed ? QPalette::ButtonText : QPalette::Text);
    // The selection colours replace both the cell's and the fixed colours; the delegate does not
    // mark a fixed cell as selected.
    if (state.selected) {
        back = palette().color(QPalette::Highlight);
        text = palette().color(QPalette::HighlightedText);
    }
    canvas.fillRect(rect, back);
    canvas.setPen(text);
    canvas.setFont(font());
    const QString s = Cells(col, row);
    if (!s.isEmpty())
        canvas.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
    // The highlight already shows a selected cell, so the dotted frame is left to a focused one
    // that is not.
    if (state.focused && !state.selected) {
        canvas.setPen(QPen(text, 1, Qt::DotLine));
        canvas.setBrush(Qt::NoBrush);
        // A 1-pixel pen draws one pixel beyond the rectangle's width and height, so it is made
        // smaller to stay inside the cell.
        canvas.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

// The base class, which moves the current cell, sees a press solely when it is a left click on a
// cell that is not fixed and that CanSelect allows. A click on the current cell is passed on
// without asking again.
void StringGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    int col = -1, row = -1;
    const bool onCell = MouseToCell(p, col, row);
    bool moved = true;
    if (event->button() == Qt::LeftButton && onCell && !(col == Col() && row == Row()))
        moved = CanSelect(col, row);
    if (moved && onCell && !IsFixed(col, row) && event->button() == Qt::LeftButton) {
        QTableWidget::mousePressEvent(event);
        cellChosen_ = true;
    }
    else
        event->accept();
    // Sent for refused presses too, and after the move, so a handler reading Col and Row gets the
    // new cell.
    emit MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    // Dragging does not move the current cell: only clicks and keys do, through OnSelectCell.
    event->accept();
    const QPoint p = event->position().toPoint();
    emit MouseMove(event->modifiers(), p.x(), p.y());
}

// The way the cursor keys go: the base class works out the target, and a target that is fixed or
// refused by OnSelectCell leaves the current cell where it is instead of trying the next one
// along.
QModelIndex StringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex target = QTableWidget::moveCursor(action, modifiers);
    if (!target.isValid() || target == currentIndex()) return target;
    if (!CanSelect(target.column(), target.row())) return currentIndex();
    cellChosen_ = true;
    return target;
}

}  // namespace korvan::vcl
