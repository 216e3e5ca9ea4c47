#include "objects/windows/TListDlg.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMargins>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <string>

#include "core/frame/FrameDecorator.h"
#include "core/helpers/Formatting.h"
#include "core/state/RouteRecord.h"
#include "objects/StoreKeys.h"
#include "objects/routes/RouteTable.h"
#include "objects/windows/RefusedEntryColour.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

namespace {

constexpr int kRowHeight = 18;
constexpr int kFrameHeight = 37;
constexpr int kWidth = 233, kWidthWithScrollBar = 250;
// Room around a cell's text: its margins and the cell lines.
constexpr int kCellPadding = 12;
constexpr int kKeyInsert = 45, kKeyDelete = 46, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;
constexpr int kUnitsPerDegree = core::kLatLonUnitsPerDegree;
constexpr int kUnitsPerMinute = kUnitsPerDegree / 60;
constexpr int kMaxHeaderTries = 100000;  // nudges east while a new object's place is taken
constexpr int16_t kRouteColour = 2, kReplicatedRouteColour = 27;
constexpr int kReplicationDelaySeconds = 30;
constexpr uint16_t kFirstExtraPoint = core::kRouteExtraFirstSlot;

// The cells' edit masks by column (a blank digit reads as 0).
const char* const kMasks[3] = {"", " 99\u00B0 99.999' >A;_", "999\u00B0 99.999' >A;_"};

int Digits(const QString& text, int from, int count) {
    QString part = text.mid(from, count);
    part.replace('_', ' ');
    bool ok = false;
    const int v = part.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Qt rows hold the points; the operator's row 0 is the header.
int QtRow(int row) { return row - 1; }

// The grid's cell editor: the mask of its column, and its keys go through the window first.
class MaskedCellDelegate : public QStyledItemDelegate {
public:
    MaskedCellDelegate(TListDlg& dlg) : QStyledItemDelegate(&dlg), dlg_(dlg) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        edit->setInputMask(dlg_.GridGetEditMask(index.row() + 1, index.column()));
        return edit;
    }
    // The editor's keys go to the window before the delegate's own Enter and Tab handling.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && event->type() == QEvent::KeyPress && dlg_.CellKeyPress(edit, static_cast<QKeyEvent*>(event)))
            return true;
        return QStyledItemDelegate::eventFilter(watched, event);
    }
    // The cell follows the editor while typing; that must not reset the editor's cursor.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* edit = static_cast<QLineEdit*>(editor);
        if (edit->displayText() != index.data().toString()) edit->setText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QLineEdit*>(editor)->displayText());
    }

private:
    TListDlg& dlg_;
};

}  // namespace

PositionCell ReadPositionCell(const QString& text, bool longitude, int32_t& units) {
    int degrees = longitude ? Digits(text, 0, 3) : Digits(text, 1, 2);
    int minutes = Digits(text, 5, 2);
    int thousandths = Digits(text, 8, 3);
    if (longitude && (degrees > 180 || (degrees == 180 && (minutes > 0 || thousandths > 0)))) {
        degrees = 179;
        if (minutes == 0 && thousandths == 0) {
            minutes = 59;
            thousandths = 999;
        }
    }
    if (degrees == 0 && minutes == 0 && thousandths == 0) return PositionCell::Empty;
    units = minutes * kUnitsPerMinute + degrees * kUnitsPerDegree + thousandths * 10;
    if (!longitude && units > 90 * kUnitsPerDegree) return PositionCell::BeyondThePole;
    const QChar hemisphere = text.size() > 13 ? text[13].toUpper() : QChar();
    if (hemisphere == (longitude ? 'W' : 'S')) units = -units;
    return PositionCell::Value;
}

TListDlg::TListDlg(MainWindowForPositionList& mainWindow, TDbObj& store, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), main_(mainWindow), store_(store) {
    setObjectName("ListDlg");
    Grid = new QTableWidget(1, 3, this);
    Grid->setObjectName("Grid");
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    Grid->horizontalHeader()->setFixedHeight(kRowHeight);
    Grid->horizontalHeader()->setStretchLastSection(true);
    FitColumns();
    Grid->setItemDelegate(new MaskedCellDelegate(*this));
    Grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
    Grid->installEventFilter(this);
    Grid->viewport()->installEventFilter(this);
    connect(Grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { GridSelectCell(row + 1, column); });
    resize(width_, (kRowHeight + 1) * 2 + kFrameHeight);
    // With the program's own frame its border and caption go around the grid.
    core::FrameDecorator::Install(this, core::FormBorderStyle::ToolWindow,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    const QMargins frame = contentsMargins();
    resize(width_ + frame.left() + frame.right(), (kRowHeight + 1) * 2 + kFrameHeight + frame.top() + frame.bottom());
}

// The columns take the widths of their widest texts in the grid's font (the point number, a
// latitude and a longitude as FormatLatLon writes them), so that nothing is cut; the window is
// at least as wide as its design, and a scroll bar wider.
void TListDlg::FitColumns() {
    const QFontMetrics metrics(Grid->font());
    const int number = metrics.horizontalAdvance(QStringLiteral("9999")) + kCellPadding;
    const int latitude = metrics.horizontalAdvance(QStringLiteral(" 00\u00b0 00.000' N")) + kCellPadding;
    const int longitude = metrics.horizontalAdvance(QStringLiteral("000\u00b0 00.000' W")) + kCellPadding;
    Grid->setColumnWidth(0, number);
    Grid->setColumnWidth(1, latitude);
    Grid->setColumnWidth(2, longitude);
    const int fitted = number + latitude + longitude + 2 * Grid->frameWidth();
    width_ = std::max(kWidth, fitted);
    widthWithScrollBar_ = std::max(kWidthWithScrollBar, fitted + Grid->verticalScrollBar()->sizeHint().width());
}

void TListDlg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

int32_t TListDlg::DrawnObjectId() const {
    if (!main_.DrawingRoute()) return main_.CurrentLineId();
    const core::R_typ& route = *core::ActiveRoute;
    return route.state > 1 ? route.routeId : 0;
}

void TListDlg::FormShow() {
    const bool route = main_.DrawingRoute();
    setWindowTitle(route ? "Route" : "Line");
    Grid->setHorizontalHeaderLabels({route ? "WP" : "Pt.", "Lat.", "Lon."});
    Refill();
    SelectCell(RowCount() - 1, 1);
    editPending_ = false;
    FormResize();
}

void TListDlg::ObjectRedrawn() {
    if (isHidden() || editPending_) return;
    Refill();
    SelectCell(RowCount() - 1, 1);
    FormResize();
}

// The stored points of the object being drawn, then an empty row for the next one.
void TListDlg::Refill() {
    QStringList numbers, lats, lons;
    if (const int32_t id = DrawnObjectId(); id != 0) {
        rec::RecordEngine& e = store_.Engine();
        PointRecord p;
        for (auto s = e.ReadAtLeast(PointIndex, StoreKey::Point(e, id, 1), rec::Bytes(p));
             s == 0 && p.id == id && p.number < kFirstExtraPoint; s = e.ReadNext(PointIndex, rec::Bytes(p))) {
            numbers << QString::number(p.number);
            lats << QString::fromStdString(core::FormatLatLon(p.lat, false));
            lons << QString::fromStdString(core::FormatLatLon(p.lon, true));
        }
    }
    numbers << QString::number(numbers.size() + 1);
    lats << QString();
    lons << QString();
    Grid->setRowCount(int(numbers.size()));
    for (int r = 0; r < numbers.size(); ++r) {
        auto* number = new QTableWidgetItem(numbers[r]);
        number->setFlags(Qt::ItemIsEnabled);
        Grid->setItem(r, 0, number);
        Grid->setItem(r, 1, new QTableWidgetItem(lats[r]));
        Grid->setItem(r, 2, new QTableWidgetItem(lons[r]));
    }
}

int TListDlg::RowCount() const { return Grid->rowCount() + 1; }

QString TListDlg::Cell(int row, int column) const {
    const QTableWidgetItem* item = Grid->item(QtRow(row), column);
    return item ? item->text() : QString();
}

void TListDlg::TypeIntoCell(int row, int column, const QString& text) {
    SelectCell(row, column);
    if (QTableWidgetItem* item = Grid->item(QtRow(row), column)) item->setText(text);
}

void TListDlg::SelectCell(int row, int column) {
    row_ = row;
    column_ = column;
    if (row >= 1 && row < RowCount()) Grid->setCurrentCell(QtRow(row), column);
}

void TListDlg::FormResize() {
    const QMargins frame = contentsMargins();
    const int frameWidth = frame.left() + frame.right();
    const int wanted = (kRowHeight + 1) * RowCount() + kFrameHeight + frame.top() + frame.bottom();
    const int chartBox = main_.ChartBoxHeight();
    if (chartBox < wanted) resize(widthWithScrollBar_ + frameWidth, chartBox);
    else resize(width_ + frameWidth, wanted);
    Grid->setGeometry(contentsRect());
}

QString TListDlg::GridGetEditMask(int row, int column) {
    GridSelectCell(row, column);
    return column >= 1 && column <= 2 ? QString::fromUtf8(kMasks[column]) : QString();
}

void TListDlg::GridSelectCell(int row, int column) {
    row_ = row;
    column_ = column;
}

bool TListDlg::GridKeyPress(QChar key) {
    if (main_.RestoreMonitorInput()) return true;
    editPending_ = true;
    if (key == '\r') {
        editPending_ = false;
        StoreTypedPosition();
        if (column_ == 1) {
            SelectCell(row_, 2);
        } else if (column_ == 2) {
            SelectCell(row_ + 1, 1);
            if (row_ >= RowCount() - 1) {
                // One row more, within the chart box; the grid stays inside the window's frame.
                const QMargins frame = contentsMargins();
                const int chartBox = main_.ChartBoxHeight();
                const int grown = height() + kRowHeight + 1;
                if (grown > chartBox) resize(widthWithScrollBar_ + frame.left() + frame.right(), chartBox);
                else resize(width(), grown);
                Grid->setGeometry(contentsRect());
            }
        }
        return true;
    }
    const QChar upper = key.toUpper();
    if ((column_ == 1 && (upper == 'N' || upper == 'S')) || (column_ == 2 && (upper == 'E' || upper == 'W')))
        return GridKeyPress('\r');
    typed_ = true;
    return false;
}

bool TListDlg::GridKeyDown(int key) {
    if (main_.RestoreMonitorInput()) return true;
    const int row = row_;
    if (key == kKeyInsert && row > 1) {
        if (main_.DrawingRoute()) {
            // The row below the last waypoint has no waypoint to insert before: its midpoint
            // would be taken with an empty slot and put the new waypoint far off the route.
            if (row > core::ActiveRoute->count) return false;
            const core::WP_typ& a = core::ActiveRoute->waypoints[row - 2];
            const core::WP_typ& b = core::ActiveRoute->waypoints[row - 1];
            // Halfway in the chart units, the short way round (two longitudes east of 90 degrees
            // add up beyond the units' range).
            main_.SetEnteredPosition(MidPoint({a.lon, a.lat}, {b.lon, b.lat}));
        } else {
            main_.SetEnteredPosition(main_.ChartCentre());
        }
        main_.InsertDeleteWaypoint(row - 1, true);
        FormShow();
        SelectCell(row, column_);
        return true;
    }
    if (key == kKeyDelete && row > 1) {
        // The empty row below the last point holds nothing to delete: passed on, it would take
        // the index lines of the last leg with it.
        const int points = main_.DrawingRoute() ? core::ActiveRoute->count : RowCount() - 2;
        if (row > points) return false;
        main_.InsertDeleteWaypoint(row, false);
        FormShow();
        main_.RequestRedraw();
        SelectCell(row, column_);
        return true;
    }
    // An arrow key stores the cell being typed before the selection moves on.
    if ((key == kKeyUp || key == kKeyRight || key == kKeyDown) && editPending_) {
        editPending_ = false;
        const int column = column_;
        StoreTypedPosition();
        SelectCell(row, column);
    }
    return false;
}

void TListDlg::GridMouseDown() {
    if (!editPending_) return;
    editPending_ = false;
    StoreTypedPosition();
}

void TListDlg::StoreTypedPosition() {
    if (!typed_) return;
    typed_ = false;
    const int row = row_;
    int32_t lat = 0, lon = 0;
    const PositionCell latCell = ReadPositionCell(Cell(row, 1), false, lat);
    if (QTableWidgetItem* item = Grid->item(QtRow(row), 1))
        item->setBackground(latCell == PositionCell::BeyondThePole ? QBrush(RefusedEntryColour()) : QBrush());
    if (latCell != PositionCell::Value) return;
    if (ReadPositionCell(Cell(row, 2), true, lon) != PositionCell::Value) return;
    main_.SetEnteredPosition({ce::geo::deg2nrm(double(lon) / kUnitsPerDegree), ce::geo::deg2nrm(double(lat) / kUnitsPerDegree)});

    const bool route = main_.DrawingRoute();
    core::R_typ& active = *core::ActiveRoute;
    if (main_.StoredPointCount() == 0) {
        IdRecord& h = store_.HeaderBuffer;
        h = {};
        h.kind = route ? kKindRoute : kKindLine;
        if (route) {
            const bool replicated = main_.RouteReplicationOn();
            h.type = replicated ? kReplicatedRouteColour : kRouteColour;
            if (replicated) main_.StartReplicationCountdown(kReplicationDelaySeconds);
        } else {
            h.type = int16_t(main_.CurrentLineColour());
        }
        h.id = store_.NewObjectId(route ? 2 : 3);
        h.lat1 = lat;
        h.lon1 = lon;
        h.time = main_.Now();
        if (const rec::Status s = store_.AddHeaderNudged(h, false, kMaxHeaderTries); s != 0) {
            win::LogError("TListDlg::StoreTypedPosition", "object not added: " + std::to_string(s));
            return;  // no points without their object
        }
        if (route) active.routeId = h.id;
        else main_.SetCurrentLineId(h.id);
        store_.PickedHeader = h;
        main_.ShowInformationWindow();
    }

    // A corrected point keeps its other values (a route leg's lane, speed and turn).
    const int32_t id = route ? active.routeId : main_.CurrentLineId();
    PointRecord& p = store_.PointBuffer;
    rec::RecordEngine& e = store_.Engine();
    if (e.ReadEqual(PointIndex, StoreKey::Point(e, id, uint16_t(row)), rec::Bytes(p)) != 0) {
        p = {};
        p.time = main_.Now();
    }
    p.id = id;
    p.number = uint16_t(row);
    p.lat = lat;
    p.lon = lon;
    if (store_.SavePoint()) main_.CountStoredPoint();

    if (route) {
        active.count = 0;
        active.loadPending = 1;
        active.extraCount = 0;
        main_.RedrawStoredRoutes();
    }
    main_.RequestRedraw();
    Refill();
}

bool TListDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched == Grid->viewport()) {
        GridMouseDown();
        return false;
    }
    if (event->type() != QEvent::KeyPress || watched != Grid) return false;
    return CellKeyPress(nullptr, static_cast<QKeyEvent*>(event));
}

bool TListDlg::CellKeyPress(QLineEdit* editor, QKeyEvent* key) {
    static const std::pair<int, int> kKeys[] = {{Qt::Key_Insert, kKeyInsert}, {Qt::Key_Delete, kKeyDelete},
                                                {Qt::Key_Up, kKeyUp}, {Qt::Key_Right, kKeyRight},
                                                {Qt::Key_Down, kKeyDown}};
    // Keeps the cell as the editor shows it, so that a store reads what was typed.
    auto syncCell = [&] {
        if (!editor) return;
        if (QTableWidgetItem* item = Grid->item(QtRow(row_), column_)) item->setText(editor->displayText());
    };
    for (const auto& [qtKey, code] : kKeys) {
        if (key->key() != qtKey || (editor && (code == kKeyInsert || code == kKeyDelete))) continue;
        syncCell();
        return GridKeyDown(code);
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        syncCell();
        return GridKeyPress('\r');
    }
    if (!editor || key->text().isEmpty() || !key->text().at(0).isPrint()) return false;
    editor->event(key);  // the character goes into the cell first
    syncCell();
    GridKeyPress(key->text().at(0));
    return true;
}

}  // namespace korvan::objects
