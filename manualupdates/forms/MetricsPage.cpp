// The Metrics page of the Manual Update form: the vertices of the edited object in a grid of
// typed coordinates, and picked, dragged, inserted, appended and erased on the main chart.
#include "manualupdates/forms/Unitmu.h"

#include <algorithm>
#include <cstdlib>

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "core/helpers/GeoSegments.h"
#include "manualupdates/forms/CoordinateEditMask.h"
#include "manualupdates/forms/CoordinateText.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::manualupdates {

namespace {

constexpr int kReachPixels = 10;
constexpr int kLatColumn = 1;
constexpr int kLonColumn = 2;

bool IsEmptyEntry(const ce::GeoPoint& p) { return p.lon == kNoCoordinate && p.lat == kNoCoordinate; }
bool IsZeroEntry(const ce::GeoPoint& p) { return p.lon == kTypedZeroCoordinate && p.lat == kTypedZeroCoordinate; }
// One coordinate away from the marker values is enough: a vertex on the equator with a longitude
// counts as entered.
bool IsEntered(const ce::GeoPoint& p) { return !IsEmptyEntry(p) && !IsZeroEntry(p); }

// The cell texts of an entry: none for one not yet given, which is no position at 0 degrees.
QString LatitudeCell(const ce::GeoPoint& p) { return IsEmptyEntry(p) ? QString() : FormatLatitude(p.lat); }
QString LongitudeCell(const ce::GeoPoint& p) { return IsEmptyEntry(p) ? QString() : FormatLongitude(p.lon); }

}  // namespace

// The cell editor of the Lat and Lon cells: a line with the column's edit mask, whose text
// is the pending edit while it is typed; Enter goes on to the grid's own keys once the cell is
// taken.
class MetricsCellEditor final : public QStyledItemDelegate {
public:
    explicit MetricsCellEditor(TFormMU& form) : QStyledItemDelegate(&form), form_(form) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row() + 1, column = index.column();
        const QString mask = form_.GridMUMetricsGetEditMask(row, column);
        if (mask.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* edit = new QLineEdit(parent);
        edit->setInputMask(mask);
        // textEdited comes from the user's typing and not from setText, so filling the editor
        // leaves no pending edit. displayText() keeps the mask's blanks; text() would drop them
        // and shift the positions by which the coordinate is read.
        connect(edit, &QLineEdit::textEdited, &form_, [this, edit, row, column] {
            form_.GridMUMetricsSetEditText(row, column, CellTextOfEditor(edit->displayText(), column));
        });
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (edit == nullptr) return QStyledItemDelegate::setEditorData(editor, index);
        edit->setText(EditorTextOfCell(index.data().toString(), index.column()));
        edit->setCursorPosition(0);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (edit == nullptr) return QStyledItemDelegate::setModelData(editor, model, index);
        // Changing the item raises itemChanged, whose handler in ConnectMetricsGrid turns the text
        // into the vertex's coordinate.
        model->setData(index, CellTextOfEditor(edit->displayText(), index.column()));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An editor already closed (hidden, its deletion pending) has nothing more to give.
        if (event->type() == QEvent::FocusOut && watched->isWidgetType() && !static_cast<QWidget*>(watched)->isVisible()) return false;
        const bool enter = event->type() == QEvent::KeyPress &&
                           (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!enter || edit == nullptr) return QStyledItemDelegate::eventFilter(watched, event);
        // Enter takes the cell as it stands (a text the mask finds unfinished is refused by the
        // reading, which puts the vertex back), closes the editor, then the grid's Enter follows.
        emit commitData(edit);
        emit closeEditor(edit, QAbstractItemDelegate::NoHint);
        // Queued, so that the key's work, which may open the next editor, starts after this event
        // is finished with the old one. With the form as context the call is dropped if the form
        // is gone by then.
        QMetaObject::invokeMethod(&form_, [form = &form_] { form->GridMUMetricsKeyDown(Qt::Key_Return); }, Qt::QueuedConnection);
        return true;
    }

private:
    TFormMU& form_;
};

QString TFormMU::GridMUMetricsGetEditMask(int row, int column) const
{
    (void)row;
    return CoordinateEditMask(column);
}

// EditText, EditRow and EditCol together are the pending edit; the vertex is untouched until
// GridMUMetricsGetEditText reads them. Rows count from 1, and 0 in EditRow or EditCol means that
// no cell is being edited. The text is kept as UTF-8, so the degree sign comes back as one
// character and the positions hold.
void TFormMU::GridMUMetricsSetEditText(int row, int column, const QString& text)
{
    EditText = text.toStdString();
    EditRow = row;
    EditCol = column;
}

void TFormMU::GridMUMetricsKeyDown(int key) { MetricsGridKey(key); }

void TFormMU::ConnectMetricsGrid()
{
    // The grid does not take ownership of a delegate; the form does, as its parent.
    GridMUMetrics->setItemDelegate(new MetricsCellEditor(*this));
    GridMUMetrics->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridMUMetrics->setSelectionMode(QAbstractItemView::SingleSelection);
    // Neither a click nor a key opens an editor by itself: EditCell does, after setting the row
    // and column under edit.
    GridMUMetrics->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridMUMetrics->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridMUMetrics->setTabKeyNavigation(true);
    GridMUMetrics->installEventFilter(this);
    connect(GridMUMetrics, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // SetCellText raises this signal too. Without the flag, the rewrite in
        // GridMUMetricsGetEditText would come back here as a new edit and recurse.
        if (refreshingGrid_ || item->column() == 0) return;
        // What the cell editor reports is the pending edit, taken at once.
        EditText = item->text().toStdString();
        EditRow = item->row() + 1;
        EditCol = item->column();
        GridMUMetricsGetEditText();
    });
    connect(GridMUMetrics, &QTableWidget::cellPressed, this, &TFormMU::GridMUMetricsMouseDown);
    connect(PagesMURight, &QStackedWidget::currentChanged, this, [this](int page) {
        if (page == static_cast<int>(MUPage::Metrics)) TabMUMetricsShow();
        else TabMUMetricsHide();
    });
}

void TFormMU::GridMUMetricsMouseDown(int tableRow, int column)
{
    window_.RegisterOperatorActivity();
    RefreshMetrics();
    const int row = tableRow + 1;
    // The row after the last vertex is the "*" row; pressing it asks for a new vertex. The refresh
    // above has set the row count that this comparison relies on.
    if (row == VertexRows() + 1) AppendVertex(ce::GeoPoint{});
    else if (column == 0) SelectRow(row);
    else EditCell(row, column, false);
}

// The edited geometry leaves the chart.
void TFormMU::TabMUMetricsHide() { window_.RequestOverlayRepaint(); }

QString TFormMU::CellText(int row, int column) const
{
    const QTableWidgetItem* item = GridMUMetrics->item(row - 1, column);
    return item != nullptr ? item->text() : QString();
}

void TFormMU::SetCellText(int row, int column, const QString& text)
{
    if (row < 1 || row > GridMUMetrics->rowCount()) return;
    // The earlier state is put back at the end, so a call made during another refresh does not end
    // that refresh early.
    const bool was = refreshingGrid_;
    refreshingGrid_ = true;
    QTableWidgetItem* item = GridMUMetrics->item(row - 1, column);
    if (item == nullptr) {
        item = new QTableWidgetItem;
        GridMUMetrics->setItem(row - 1, column, item);
    }
    item->setText(text);
    // With 3 vertices, row 2 can be selected and its Lat and Lon edited, its number cell can just
    // be selected, and marker row 4 is merely enabled. setFlags also raises itemChanged, so it has
    // to stay inside the refresh flag.
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (GridMUMetricsSelectCell(row, column)) flags |= Qt::ItemIsSelectable;
    if (column != 0 && row <= VertexRows()) flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    refreshingGrid_ = was;
}

bool TFormMU::GridMUMetricsSelectCell(int row, int column) const
{
    return row >= 1 && row <= VertexRows() && column >= 0 && column <= kLonColumn;
}

// Expects the grid to have one row more than there are vertices already, since SetCellText ignores
// a row beyond the count.
void TFormMU::UpdateMetricsHeaders()
{
    const int n = VertexRows();
    GridMUMetrics->setHorizontalHeaderLabels({"Point", "Lat", "Lon"});
    for (int row = 1; row <= n; ++row) SetCellText(row, 0, QString::number(row));
    SetCellText(n + 1, 0, "*");
    SetCellText(n + 1, kLatColumn, {});
    SetCellText(n + 1, kLonColumn, {});
    int rowsHeight = GridMUMetrics->horizontalHeader()->height();
    for (int row = 0; row < n; ++row) rowsHeight += GridMUMetrics->rowHeight(row);
    // Space is kept for the vertical scroll bar when the rows overflow. In a grid 300 wide with a
    // first column of 50, Lat and Lon get 122 each without the bar and 114 with it.
    const int scrollBar = rowsHeight > GridMUMetrics->height() ? 22 : 6;
    const int width = (GridMUMetrics->width() - GridMUMetrics->columnWidth(0) - scrollBar) / 2;
    GridMUMetrics->setColumnWidth(kLatColumn, width);
    GridMUMetrics->setColumnWidth(kLonColumn, width);
}

// Rebuilds the whole grid from Vertices, which holds the true geometry; cell texts are a view of
// it. Code that changes Vertices calls this to bring the rows and the Save button into line.
void TFormMU::RefreshMetrics()
{
    const QSignalBlocker quiet(GridMUMetrics);
    const int n = VertexRows();
    GridMUMetrics->setRowCount(n + 1);  // the vertices and the marker row
    const int entered = static_cast<int>(std::count_if(Vertices.begin(), Vertices.end(), IsEntered));
    // Save needs three entered vertices for an area, two for a line and one for a point. Entries
    // still empty do not count, so a line with one position and an empty row cannot be saved.
    const int needed = ObjectKind == EditedObjectKind::Area ? 3 : ObjectKind == EditedObjectKind::Line ? 2 : 1;
    BtnMUMetricsSave->setEnabled(entered >= needed);
    UpdateMetricsHeaders();
    for (int row = 1; row <= n; ++row) {
        SetCellText(row, kLatColumn, LatitudeCell(Vertices[static_cast<size_t>(row - 1)]));
        SetCellText(row, kLonColumn, LongitudeCell(Vertices[static_cast<size_t>(row - 1)]));
    }
}

void TFormMU::TabMUMetricsShow()
{
    RefreshMetrics();
    SelectedVertex = -1;
    // The pending edit must go before SelectRow, which applies whatever is pending and would write
    // text left from an earlier visit into the present vertices.
    EditText.clear();
    EditRow = EditCol = 0;
    SelectRow(1);
    if (VertexRows() >= 2) {
        SetCellText(2, kLatColumn, {});
        SetCellText(2, kLonColumn, {});
    }
}

void TFormMU::EditCell(int row, int column, bool reopen)
{
    if (row < 1 || row > VertexRows() || (column != kLatColumn && column != kLonColumn)) return;
    QTableWidgetItem* item = GridMUMetrics->item(row - 1, column);
    if (item == nullptr) return;
    GridMUMetrics->setSelectionBehavior(QAbstractItemView::SelectItems);
    if (reopen) GridMUMetrics->closePersistentEditor(GridMUMetrics->currentItem());
    GridMUMetrics->setCurrentCell(row - 1, column);
    // Moving the current cell can commit an editor still open on the old one, and the itemChanged
    // that follows points EditRow and EditCol at that old cell. They are therefore set after the
    // move.
    EditRow = row;
    EditCol = column;
    GridMUMetrics->editItem(item);
}

// Ends the editing of a cell and selects the whole row. The pending edit is taken first, while
// EditRow still names its vertex; the zeros at the end tell Enter and IsRowValid that no cell is
// being edited. A row outside the vertices changes nothing, not even the pending edit.
void TFormMU::SelectRow(int row)
{
    if (row < 1 || row > VertexRows()) return;
    GridMUMetricsGetEditText();
    GridMUMetrics->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridMUMetrics->setCurrentCell(row - 1, 0);
    GridMUMetrics->selectRow(row - 1);
    EditRow = EditCol = 0;
}

// Turns the pending edit into one coordinate of its vertex. A refused text (0) or a typed zero
// (95) leaves the coordinate as it was, and the cell is rewritten from the vertex either way. So "
// 5° 70.000' S", with minutes above 59, gives way to the former latitude.
void TFormMU::GridMUMetricsGetEditText()
{
    if (EditCol == 0 || EditRow == 0 || EditText.empty() || EditRow > VertexRows()) return;
    ce::GeoPoint& vertex = Vertices[static_cast<size_t>(EditRow - 1)];
    const QString typed = QString::fromStdString(EditText);
    if (EditCol == kLatColumn) {
        const int32_t lat = ParseLatitude(typed);
        if (lat != kNoCoordinate && lat != kTypedZeroCoordinate) vertex.lat = lat;
        SetCellText(EditRow, kLatColumn, LatitudeCell(vertex));
    } else if (EditCol == kLonColumn) {
        const int32_t lon = ParseLongitude(typed);
        if (lon != kNoCoordinate && lon != kTypedZeroCoordinate) vertex.lon = lon;
        SetCellText(EditRow, kLonColumn, LongitudeCell(vertex));
    }
    const int entered = static_cast<int>(std::count_if(Vertices.begin(), Vertices.end(), IsEntered));
    const int needed = ObjectKind == EditedObjectKind::Area ? 3 : ObjectKind == EditedObjectKind::Line ? 2 : 1;
    BtnMUMetricsSave->setEnabled(entered >= needed);
    window_.RequestOverlayRepaint();
}

// Decides whether the row under edit is complete enough for another vertex to be added. It reads
// the cell texts and not Vertices, so the cells must be up to date when it is called. Row 0, no
// edit, passes; "  0° 00.000' N" also passes, as it reads as 95 and not 0.
bool TFormMU::IsRowValid(int row) const
{
    if (row == 0) return true;
    if (row < 1 || row > VertexRows()) return false;
    const QString lat = CellText(row, kLatColumn), lon = CellText(row, kLonColumn);
    return !lat.isEmpty() && !lon.isEmpty() && ParseLatitude(lat) != 0 && ParseLongitude(lon) != 0;
}

bool TFormMU::AppendVertex(const ce::GeoPoint& point)
{
    // A point has a single vertex, and an unfinished row must be completed first, so empty rows do
    // not pile up while one is being typed.
    if (ObjectKind == EditedObjectKind::Point || !IsRowValid(EditRow)) return false;
    Vertices.push_back(point);
    RefreshMetrics();
    const int row = VertexRows();
    SetCellText(row, kLatColumn, {});
    SetCellText(row, kLonColumn, {});
    EditCell(row, kLatColumn, true);
    return true;
}

bool TFormMU::InsertVertex(int row, const ce::GeoPoint& point)
{
    if (ObjectKind == EditedObjectKind::Point || row < 1 || row > VertexRows() || !IsRowValid(EditRow)) return false;
    // The new vertex takes the given row and the one there moves down. Row n + 1 is refused above;
    // adding at the end is AppendVertex's work.
    Vertices.insert(Vertices.begin() + (row - 1), point);
    RefreshMetrics();
    EditCell(row, kLatColumn, false);
    SetCellText(row, kLatColumn, {});
    SetCellText(row, kLonColumn, {});
    return true;
}

bool TFormMU::DeleteVertex(int row)
{
    // Keeps the least a shape needs: two rows for a line, three for an area, one in any case.
    const int n = VertexRows();
    if (ObjectKind == EditedObjectKind::Point || (ObjectKind == EditedObjectKind::Line && n == 2) ||
        (ObjectKind == EditedObjectKind::Area && n == 3) || row < 1 || row > n || n == 1)
        return false;
    Vertices.erase(Vertices.begin() + (row - 1));
    RefreshMetrics();
    SelectRow(row - 1);
    return true;
}

void TFormMU::MetricsGridKey(int key)
{
    window_.RegisterOperatorActivity();
    const QModelIndexList selected = GridMUMetrics->selectionModel()->selectedIndexes();
    // With nothing selected, the grid's current row stands in.
    const int current = selected.isEmpty() ? GridMUMetrics->currentRow() + 1 : selected.front().row() + 1;
    const int n = VertexRows();
    const auto insertOrAppend = [&] {
        // With 5 vertices, row 2 gets a new vertex at row 3, while row 5 gets one appended as row
        // 6.
        if (current < n) InsertVertex(current + 1, ce::GeoPoint{});
        else AppendVertex(ce::GeoPoint{});
    };
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter walks through a vertex: from Lat to Lon, and from Lon to a new vertex below. With
        // a whole row selected it goes straight to the new vertex.
        if (EditRow != 0 && EditCol == kLatColumn) {
            EditCell(current, kLonColumn, true);
        } else if (EditRow != 0) {
            // The longitude is taken and the cells rewritten first, because inserting and
            // appending check the texts of the row under edit and refuse when they do not read as
            // a position.
            GridMUMetricsGetEditText();
            RefreshMetrics();
            insertOrAppend();
        } else {
            insertOrAppend();
        }
        break;
    case Qt::Key_Down:
        if (current == n) AppendVertex(ce::GeoPoint{});
        break;
    case Qt::Key_Insert: InsertVertex(current, ce::GeoPoint{}); break;
    case Qt::Key_Delete:
        SelectRow(current - 1);
        // For row 1 the SelectRow above does nothing, so an edit could still be pending. Clearing
        // the column drops it; otherwise it would land on the vertex that moves up into row 1.
        EditCol = 0;
        DeleteVertex(current);
        break;
    default: break;
    }
}

// Handles a chart click and returns whether it was used. Button 0 tries in turn: move a point
// object, put down the picked vertex, pick one within reach, insert on a leg, and finally fill the
// last entry. Button 1 erases a vertex within reach. SelectedVertex, counted from 0, carries the
// pick from one click to the next, with -1 for none.
bool TFormMU::MetricsMouseDown(int button, const ce::GeoPoint& click)
{
    QPoint clickPixel;
    if (!IsEditingMetrics() || Vertices.empty() || !window_.MainViewGeoToScreen(click, clickPixel)) return false;
    // Reach is a square: 10 pixels off on both axes still hits, 11 on one does not. Empty entries
    // are left out, since their zeros would be taken for a real position at 0 degrees.
    const auto withinReach = [&](const ce::GeoPoint& p) {
        QPoint pixel;
        return !IsEmptyEntry(p) && window_.MainViewGeoToScreen(p, pixel) && std::abs(pixel.x() - clickPixel.x()) <= kReachPixels &&
               std::abs(pixel.y() - clickPixel.y()) <= kReachPixels;
    };
    const int n = VertexRows();
    if (button == 0) {
        if (ObjectKind == EditedObjectKind::Point) {
            Vertices[0] = click;
            RefreshMetrics();
            return true;
        }
        if (SelectedVertex >= 0 && SelectedVertex < n) {
            Vertices[static_cast<size_t>(SelectedVertex)] = click;
            SelectedVertex = -1;
            RefreshMetrics();
            return true;
        }
        SelectedVertex = -1;
        for (int i = 0; i < n; ++i)
            if (withinReach(Vertices[static_cast<size_t>(i)])) {
                SelectedVertex = i;
                return true;
            }
        // A click on a leg inserts a vertex there and picks it.
        ce::GeoPoint rim{};
        if (n >= 3 && window_.MainViewScreenToGeo(clickPixel + QPoint(kReachPixels, kReachPixels), rim)) {
            const ce::GeoPoint* previous = nullptr;
            // An area also has a closing leg. With A, B, C and a trailing empty entry, n - 2 is C,
            // so the first round tests C to A. A line starts without a previous vertex and has no
            // such leg.
            if (ObjectKind == EditedObjectKind::Area && !IsEmptyEntry(Vertices[static_cast<size_t>(n - 2)]))
                previous = &Vertices[static_cast<size_t>(n - 2)];
            for (int i = 0; i < n; ++i) {
                const ce::GeoPoint& q = Vertices[static_cast<size_t>(i)];
                // Skipping keeps `previous` on the last given vertex, so a leg reaches across an
                // empty entry.
                if (IsEmptyEntry(q)) continue;
                if (previous != nullptr && core::CircleCrossesGeoSegment(*previous, q, click, rim)) {
                    // Inserting at i puts the click between the leg's ends. It may also move the
                    // vector's storage, leaving `previous` and `q` dangling, so the loop must be
                    // left here.
                    Vertices.insert(Vertices.begin() + i, click);
                    SelectedVertex = i;
                    RefreshMetrics();
                    return true;
                }
                previous = &Vertices[static_cast<size_t>(i)];
            }
        }
        // Else the trailing empty entry takes the click and the next one is added.
        Vertices.back() = click;
        SetCellText(n, kLatColumn, FormatLatitude(click.lat));
        SetCellText(n, kLonColumn, FormatLongitude(click.lon));
        RefreshMetrics();
        // Must follow the refresh, since the append is refused while the texts of the row under
        // edit are blank. With n = 3 the click fills row 3, the append makes row 4, and
        // SelectRow(n + 1) selects it and ends its editing.
        AppendVertex(ce::GeoPoint{});
        SelectRow(n + 1);
        // A cell the editor left all blank shows nothing: the new row is not given yet.
        const int selectedRow = GridMUMetrics->currentRow() + 1;
        const QString blankDegrees = QString("   ") + QChar(0xB0);
        if (CellText(selectedRow, kLatColumn).startsWith(blankDegrees)) SetCellText(selectedRow, kLatColumn, {});
        if (CellText(selectedRow, kLonColumn).startsWith(blankDegrees)) SetCellText(selectedRow, kLonColumn, {});
        return true;
    }
    // Erasing shifts the indices after it, so it waits until no vertex is picked.
    if (button == 1 && ObjectKind != EditedObjectKind::Point && !IsVertexSelected()) {
        for (int i = 0; i < n; ++i)
            if (withinReach(Vertices[static_cast<size_t>(i)])) {
                Vertices.erase(Vertices.begin() + i);
                RefreshMetrics();
                return true;
            }
    }
    return false;
}

// Lets the picked vertex follow the given position. The pick stays, so further calls move the same
// vertex until a click puts it down; a null position changes nothing.
bool TFormMU::MoveSelectedVertex(const ce::GeoPoint* position)
{
    if (CurrentPage() != MUPage::Metrics || position == nullptr || SelectedVertex < 0 || SelectedVertex >= VertexRows()) return false;
    Vertices[static_cast<size_t>(SelectedVertex)] = *position;
    RefreshMetrics();
    return true;
}

void TFormMU::RemoveEmptyVertices()
{
    // Typed zeros go as well as empty entries. The indices shift, so SelectedVertex must not be
    // relied on afterwards.
    std::erase_if(Vertices, [](const ce::GeoPoint& p) { return !IsEntered(p); });
}

void TFormMU::OrientArea()
{
    ce::GeoPoint probe{};
    // The probe's position is not used; the call tells whether the main view exists, and without
    // it the order is left alone.
    if (!window_.MainViewScreenToGeo(QPoint(0, 0), probe) || ObjectKind != EditedObjectKind::Area || Vertices.size() < 3) return;
    // The shoelace sum in degrees, the last vertex before the first: negative runs
    // counter-clockwise.
    double sum = 0;
    const ce::GeoPoint* previous = &Vertices.back();
    for (const ce::GeoPoint& p : Vertices) {
        const double x = ce::geo::nrm2deg(p.lon), y = ce::geo::nrm2deg(p.lat);
        const double px = ce::geo::nrm2deg(previous->lon), py = ce::geo::nrm2deg(previous->lat);
        // Twice the signed area. The square (0,0), (1,0), (1,1), (0,1) gives -2 and is reversed;
        // its clockwise order gives 2 and stays, as does a sum of 0.
        sum += (x - px) * (y + py);
        previous = &p;
    }
    if (sum < 0) std::reverse(Vertices.begin(), Vertices.end());
}

void TFormMU::BtnMUMetricsSaveClick()
{
    if (manager_ == nullptr) return;
    // The order matters: the pick is dropped before removals shift the indices, the pending edit
    // is taken so that its vertex counts as entered, and the empty entries go before OrientArea,
    // where their zeros would distort the sum. The manager is told last, when Vertices is final.
    SelectedVertex = -1;
    GridMUMetricsGetEditText();
    RemoveEmptyVertices();
    if (ObjectKind == EditedObjectKind::Area) OrientArea();
    manager_->OnMetricsSave();
}

}  // namespace korvan::manualupdates
