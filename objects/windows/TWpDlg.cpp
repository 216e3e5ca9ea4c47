#include "objects/windows/TWpDlg.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/helpers/Formatting.h"
#include "core/helpers/Geometry.h"
#include "objects/TDbObj.h"
#include "objects/StoreKeys.h"
#include "platform/vcl/KeyBoard.h"
#include "platform/vcl/PlaceControl.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

namespace {

constexpr std::array<int, kGridColumns> kColWidths{26, 26, 111, 108, 63, 54, 60, 66, 65, 64, 73, 53, 62, 62};
// Titles of the columns; those of 4 to 8 and 10 to 12 are the language file's in the program.
constexpr std::array<const char*, kGridColumns> kTitles{"wp",   "GC",   "Lat.", "Lon.",  "Dist.", "Course", "Speed",
                                                        "Lane", "Turn", "ROT",  "ETA",   "Delay", "Remarks", ""};
constexpr int kBoxesHeight = 46;
constexpr int kKeypadWidth = 180;
constexpr int kLeastKeypadScreenWidth = 1020;  // narrower screens have no room for the keypad
constexpr int kKbdButtonWidth = 80, kXButtonWidth = 28;
constexpr qint64 kTypingHoldMs = 800;
// Colours of the anchor ETA, the highlighted row and a turn that cannot be sailed.
const QColor kAnchorColour(0, 128, 0);
const QColor kDefaultValueColour(128, 128, 128);

constexpr int kStateSelected = 1;

using vcl::Place;
}  // namespace

TWpDlg::TWpDlg(ProgramForRouteEditor& program, MainWindowForRouteEditor& mainWindow, QWidget* parent)
    : QWidget(parent), table_(program), program_(program), main_(mainWindow) {
    setObjectName("WpDlg");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(1000, 260);
    BuildForm();
    BindEvents();
}

void TWpDlg::SetStore(TDbObj* store) {
    store_ = store;
    table_.SetStore(store);
}

void TWpDlg::BuildForm() {
    Grid = new vcl::StringGrid(this);
    Grid->setObjectName("Grid");
    Grid->SetColCount(kGridColumns);
    Grid->SetRowCount(2);
    Grid->SetFixedCols(1);
    Grid->SetFixedRows(1);
    Grid->SetScrollBars(vcl::GridScrollBars::Vertical);
    Grid->SetEditing(true);
    for (int c = 0; c < kGridColumns; ++c) {
        Grid->SetColWidths(c, kColWidths[size_t(c)]);
        Grid->SetCells(c, 0, kTitles[size_t(c)]);
    }

    int x = 4;
    const int y = 10;
    gbDefault = Place(new QGroupBox("Default", this), "gbDefault", x, 0, 420, kBoxesHeight - 2);
    auto spin = [this](QWidget* parent, const char* label, QLabel*& tx, const char* txName, QLineEdit*& ed,
                       const char* edName, vcl::UpDown*& ud, const char* udName, int left, int min, int max) {
        tx = Place(new QLabel(label, parent), txName, left, 16, 40, 22);
        ed = Place(new QLineEdit(parent), edName, left + 40, 14, 52, 24);
        ud = Place(new vcl::UpDown(parent), udName, left + 92, 14, 16, 24);
        ud->SetMin(min);
        ud->SetMax(max);
    };
    spin(gbDefault, "Spd.", txSpd, "txSpd", edSpd, "edSpd", udSpd, "udSpd", 6, 1, 500);
    spin(gbDefault, "Lane", txLane, "txLane", edIdx, "edIdx", udIdx, "udIdx", 140, 1, 100);
    spin(gbDefault, "Turn", txTurn, "txTurn", edTurn, "edTurn", udTurn, "udTurn", 274, 1, 100);
    x += 430;
    spin(this, "Zone", txZone, "txZone", edEta, "edEta", udEta, "udEta", x, -12, 12);
    txZone->move(x, y + 6);  // beside the group, on its boxes line
    edEta->move(x + 40, y + 4);
    udEta->move(x + 92, y + 4);
    x += 120;
    ckEditWp = Place(new QCheckBox(" Edit wayp.", this), "ckEditWp", x, y + 4, 110, 24);
    ckShowLanes = Place(new QCheckBox("Lane", this), "ckShowLanes", x + 112, y + 4, 64, 24);
    ckShowLanes->setChecked(true);
    ckShowInfo = Place(new QCheckBox("Info", this), "ckShowInfo", x + 178, y + 4, 64, 24);
    ckShowInfo->setChecked(true);
    PanelWpNum = Place(new vcl::Panel(this), "PanelWpNum", x + 244, y + 2, 90, 28);
    ckShowWpNum = Place(new QCheckBox("WP num", PanelWpNum), "ckShowWpNum", 4, 2, 84, 24);
    PanelWpNum->setVisible(false);
    btnKbd = Place(new QPushButton("Keyboard", this), "btnKbd", 0, y + 4, kKbdButtonWidth, 24);
    btnX = Place(new QPushButton("X", this), "btnX", 0, y + 4, kXButtonWidth, 24);
    iKeyBoard1 = Place(new vcl::IKeyBoard(this), "iKeyBoard1", 0, kBoxesHeight, kKeypadWidth, 100);
    iKeyBoard1->SetNumericKeyPad();
    for (QWidget* w : std::initializer_list<QWidget*>{btnKbd, btnX}) w->setFocusPolicy(Qt::NoFocus);
    iKeyBoard1->hide();
    btnX->hide();
}

void TWpDlg::BindEvents() {
    connect(Grid, &vcl::StringGrid::SetEditText, this,
            [this](int col, int row, const QString& text) {
                GridSetEditText(col, row, text);
                GridKeyPress(QChar('\r'));  // the in-place editor closes on Return or on leaving
            });
    Grid->OnSelectCell = [this](int col, int row, bool& canSelect) { GridSelectCell(col, row, canSelect); };
    Grid->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state) {
        GridDrawCell(canvas, col, row, rect, state);
    };
    connect(Grid, &vcl::StringGrid::MouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        int col = -1, row = -1;
        if (Grid->MouseToCell(QPoint(x, y), col, row)) GridMouseDown(button, col, row);
    });
    udSpd->OnChangingEx = [this](bool& allow, int v, vcl::UpDownDirection) { udSpdChangingEx(allow, v); };
    udIdx->OnChangingEx = [this](bool& allow, int v, vcl::UpDownDirection) { udIdxChangingEx(allow, v); };
    udTurn->OnChangingEx = [this](bool& allow, int v, vcl::UpDownDirection) { udTurnChangingEx(allow, v); };
    udEta->OnChangingEx = [this](bool& allow, int v, vcl::UpDownDirection) { udEtaChangingEx(allow, v); };
    connect(edSpd, &QLineEdit::textEdited, this, [this] { edSpdKeyUp(edSpd); });
    connect(edIdx, &QLineEdit::textEdited, this, [this] { edIdxKeyUp(edIdx); });
    connect(edTurn, &QLineEdit::textEdited, this, [this] { edTurnKeyUp(edTurn); });
    connect(edEta, &QLineEdit::textEdited, this, [this] { edEtaKeyUp(edEta); });
    connect(ckEditWp, &QCheckBox::clicked, this, [this] {
        ckEditWpClick(ckEditWp);
        ckEditWpMouseUp(ckEditWp);
    });
    connect(ckShowLanes, &QCheckBox::clicked, this, [this] { ckShowLanesClick(ckShowLanes); });
    connect(ckShowInfo, &QCheckBox::clicked, this, [this] { ckShowInfoClick(ckShowInfo); });
    connect(ckShowWpNum, &QCheckBox::clicked, this, [this] { ckShowWpNumClick(ckShowWpNum); });
    connect(btnKbd, &QPushButton::clicked, this, [this] { btnKbdClick(btnKbd); });
    connect(btnX, &QPushButton::clicked, this, [this] { btnXClick(btnX); });
    Grid->installEventFilter(this);
}

bool TWpDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid && event->type() == QEvent::FocusIn) GridEnter(Grid);
    return QWidget::eventFilter(watched, event);
}

void TWpDlg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow(this);
}

void TWpDlg::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) FormHide(this);
}

void TWpDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    GridKeyDown(event->key(), event->modifiers());
    QWidget::keyPressEvent(event);
}

void TWpDlg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize(this);
}

void TWpDlg::FormResize(QObject*) {
    Grid->setGeometry(0, kBoxesHeight, width(), std::max(height() - kBoxesHeight, 0));
    const QScreen* shown = screen();
    if (shown == nullptr || shown->geometry().width() < kLeastKeypadScreenWidth) {
        iKeyBoard1->hide();
        btnX->hide();
        return;
    }
    // The keypad stands over the right end of the grid, the two buttons above its right edge.
    const QRect grid = Grid->geometry();
    const int right = grid.right() + 1;
    iKeyBoard1->setGeometry(right - kKeypadWidth, grid.top() + 1, kKeypadWidth, std::max(grid.height() - 2, 0));
    btnX->move(right - kXButtonWidth, btnX->y());
    btnKbd->move(btnX->x() - 2 - kKbdButtonWidth, btnKbd->y());
}

void TWpDlg::btnKbdClick(QObject*) {
    iKeyBoard1->show();
    iKeyBoard1->raise();
    btnX->show();
    FormResize(this);
}

void TWpDlg::btnXClick(QObject*) {
    iKeyBoard1->hide();
    btnX->hide();
}

void TWpDlg::GridEnter(QObject*) { iKeyBoard1->SetTypingTarget(Grid); }

// ---- recalculation shown

bool TWpDlg::UpdateRoute(bool full) {
    const bool done = table_.UpdateRoute(full);
    if (done) ShowRows();
    Grid->SetEditing(!table_.locked);
    return done;
}

void TWpDlg::UpdateGridRow(int i) {
    table_.UpdateGridRow(i);
    ShowRows();
}

void TWpDlg::ShowRows() {
    const auto& rows = table_.Rows();
    if (Grid->RowCount() != int(std::max<size_t>(rows.size(), 2))) Grid->SetRowCount(int(std::max<size_t>(rows.size(), 2)));
    for (size_t r = 1; r < rows.size(); ++r)
        for (int c = 0; c < kGridColumns; ++c) Grid->SetCells(c, int(r), QString::fromStdString(rows[r][size_t(c)]));
    setWindowTitle(QString::fromStdString(table_.Caption()));
}

void TWpDlg::Commit() {
    table_.ApplyCellEdit();
    ShowRows();
}

// ---- show and hide

void TWpDlg::FormShow(QObject*) {
    table_.storeRouteOnHide = false;
    shown = false;
    table_.editPending = false;
    const QRect panel = main_.ChartPanelRect();
    if (panel.isValid()) {
        setGeometry(panel.left(), panel.bottom() - height() + 1, panel.width(), height());
        int fixed = 0;
        for (int c = 0; c < kColRemarks; ++c) fixed += Grid->ColWidths(c);
        Grid->SetColWidths(kColRemarks, std::max(panel.width() - fixed - 46, 62));
    }
    Grid->SetColWidths(kColSymbolCode, 2);
    ckEditWp->setChecked(main_.RouteEditButtonDown());
    table_.editWaypoints = ckEditWp->isChecked();
    SetDefaultBoxes();

    // The waypoint nearest the centre of the chart comes into view.
    int nearest = 0;
    if (const core::R_typ* route = core::ActiveRoute) {
        double best = 1e300;
        const ce::GeoPoint centre = main_.ChartCentre();
        for (int i = 0; i < route->count; ++i) {
            double d = 0, b = 0;
            core::RhumbLineDistBrg(d, b, centre, {route->waypoints[i].lon, route->waypoints[i].lat});
            if (d < best) best = d, nearest = i;
        }
    }
    UpdateRoute(true);
    selCol = ckEditWp->isChecked() ? kColLat : kColEta;
    selRow = std::min(nearest + 5, Grid->RowCount() - 1);
    Grid->FocusCell(selCol, std::max(selRow, 1));
    const bool open = !table_.locked;
    for (QWidget* w : std::initializer_list<QWidget*>{gbDefault, edEta, udEta}) w->setEnabled(open);
    shown = true;
}

void TWpDlg::FormHide(QObject*) {
    if (table_.editPending) {
        table_.editPending = false;
        Commit();
    }
    if (table_.storeRouteOnHide && store_ && core::ActiveRoute) {
        table_.storeRouteOnHide = false;
        IdRecord header;
        if (store_->ReadHeader(kKindRoute, core::ActiveRoute->routeId, header) == rec::kNoError) {
            header.time = uint32_t(program_.StationTimeUtc());
            const rec::Status s = store_->Engine().UpdateRecord(kIdFile, rec::Bytes(header));
            if (s != rec::kNoError)
                win::LogError("TWpDlg::FormHide", "route header time not stored: status " + std::to_string(s));
        }
    }
    shown = false;
    main_.WaypointTableButtonUp();
}

// ---- cell editing

void TWpDlg::GridSetEditText(int col, int row, const QString& text) {
    table_.editCol = col;
    table_.editRow = row;
    table_.editText = text.toStdString();
}

void TWpDlg::GridKeyPress(QChar key) {
    if (table_.editCol < 0 || table_.locked) return;
    table_.editPending = true;
    const QChar upper = key.toUpper();
    const bool hemisphere = (table_.editCol == kColLat && (upper == 'N' || upper == 'S')) ||
                            (table_.editCol == kColLon && (upper == 'E' || upper == 'W'));
    if (key == QChar('\r') || hemisphere) {
        if (hemisphere && table_.editText.size() >= 2) {
            // The hemisphere letter ends the entry: it is the last character of the mask.
            std::string& text = table_.editText;
            text.back() = char(upper.toLatin1());
        }
        table_.editPending = false;
        table_.editInProgress = true;
        const int col = table_.editCol, row = table_.editRow;
        Commit();
        if (col == kColLat)
            Grid->FocusCell(kColLon, row);
        else if (col == kColLon)
            Grid->FocusCell(kColLat, std::min(row + 1, Grid->RowCount() - 1));
        main_.SetRouteRefreshRequest(1);
        return;
    }
    table_.editInProgress = true;
}

void TWpDlg::GridKeyDown(int key, Qt::KeyboardModifiers) {
    if (table_.editCol < kColLat || table_.locked) return;
    core::R_typ* route = core::ActiveRoute;
    if (!route) return;
    const int row = table_.editRow;
    if (key == Qt::Key_Insert && ckEditWp->isChecked() && row > 1) {
        const core::WP_typ& a = route->waypoints[row - 2];
        const core::WP_typ& b = route->waypoints[row - 1];
        // Mean of the raw coordinates, as wide as they are (no 32-bit overflow).
        const ce::GeoPoint middle{int32_t((int64_t(a.lon) + b.lon) / 2), int32_t((int64_t(a.lat) + b.lat) / 2)};
        if (InsertWaypointSlot(*route, row - 1, middle)) {
            for (int i = 0; i < route->count - 1; ++i) ComputeLegDistCourse(*route, i);
            table_.editInProgress = true;
            table_.editCol = -1;
            Commit();
            main_.RouteDisplayChanged();
        }
    } else if (key == Qt::Key_Delete && ckEditWp->isChecked() && row > 1) {
        if (DeleteWaypointSlot(*route, row - 1)) {
            for (int i = 0; i < route->count - 1; ++i) ComputeLegDistCourse(*route, i);
            table_.editInProgress = true;
            table_.editCol = -1;
            Commit();
            main_.RouteDisplayChanged();
        }
    } else if ((key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down) && table_.editPending) {
        table_.editPending = false;
        table_.editInProgress = true;
        Commit();
    }
}

void TWpDlg::GridSelectCell(int col, int row, bool& canSelect) {
    if (table_.editPending) {
        table_.editPending = false;
        if (!table_.locked) {
            table_.editInProgress = true;
            Commit();
            main_.SetRouteRefreshRequest(1);
        }
    }
    const core::R_typ* route = core::ActiveRoute;
    const bool editWp = ckEditWp->isChecked();
    if (col == kColRemarks) {
        // Remarks are edited in the object information window, for a waypoint of a stored route.
        canSelect = false;
        const bool greatCircleShown =
            route && route->state == kStateSelected &&
            std::any_of(route->waypoints, route->waypoints + std::clamp(route->count, 0, core::kRouteMaxWaypoints),
                        [](const core::WP_typ& wp) { return wp.legGeometry == 1; });
        if (route && !greatCircleShown && route->routeId != 0 && row >= 1 && row <= route->count)
            main_.ShowWaypointInformation(row - 1, route->waypoints[row - 1].number + 1);
        return;
    }
    if (col == kColSymbol || col == kColDistance || col == kColCourse || col == kColRemarks + 1 ||
        ((col == kColLat || col == kColLon) && !editWp) ||
        (route && route->state == kStateSelected && col < kColSpeed && !editWp)) {
        canSelect = false;
        return;
    }
    selCol = col;
    selRow = row;
}

void TWpDlg::GridMouseDown(Qt::MouseButton button, int col, int row) {
    mouseCol_ = col;
    mouseRow_ = row;
    core::R_typ* route = core::ActiveRoute;
    if (!route || table_.locked || row < 1 || row > route->count) return;
    if (button == Qt::RightButton) {
        core::WP_typ& wp = route->waypoints[row - 1];
        table_.editRow = row;
        table_.editCol = col;
        auto toggle = [&](uint16_t own, int16_t routeDefault, double unit, const char* format) {
            table_.editText = own != 0 ? "0" : core::FormatText(format, routeDefault * unit);
        };
        if (col == kColSpeed)
            toggle(wp.legSpeed, route->defaultSpeed, 0.1, "%.1f");
        else if (col == kColLane)
            toggle(wp.xtd, route->defaultXtd, 0.01, "%.2f");
        else if (col == kColRadius)
            toggle(wp.turnRadius, route->defaultRadius, 0.01, "%.2f");
        else
            return;
        table_.editInProgress = true;
        Commit();
    }
}

void TWpDlg::GridMouseUp(Qt::MouseButton button, int col, int row) {
    core::R_typ* route = core::ActiveRoute;
    if (button != Qt::LeftButton || col != kColSymbol || col != mouseCol_ || row != mouseRow_ || !route ||
        row < 1 || row > route->count || route->state == kStateSelected || table_.locked)
        return;
    core::WP_typ& wp = route->waypoints[row - 1];
    const int code = Grid->Cells(kColSymbolCode, row).toInt();
    wp.legGeometry = (code % 2 == 0 && wp.legDistance > 300) ? 1 : 0;
    UpdateGridRow(row - 1);
    table_.editPending = false;
    table_.editInProgress = true;
    table_.editCol = -1;
    Commit();
}

void TWpDlg::GridDrawCell(QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state) {
    if (row < 1) return;
    const core::R_typ* route = core::ActiveRoute;
    if (!route) return;
    const int w = row - 1;
    bool grey = false;
    if (w < route->count) {
        const core::WP_typ& wp = route->waypoints[w];
        grey = (col == kColSpeed && wp.legSpeed == 0) || (col == kColLane && wp.xtd == 0) ||
               (col == kColRadius && wp.turnRadius == 0) || (col == kColDelay && wp.stayMinutes == 0);
    }
    const bool anchor = col == kColEta && row == table_.etaAnchorRow;
    if (!grey && !anchor && col != kColSymbol) return;
    Grid->DrawCellDefault(canvas, col, row, rect, state);
    if (col == kColSymbol) {
        const bool last = w >= route->count - 1;
        const int code = Grid->Cells(kColSymbolCode, row).toInt();
        canvas.fillRect(rect, Grid->CellColor());
        canvas.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                        last ? QString(kNoValue) : ((code & 3) == 0 ? "RL" : (code & 3) == 3 ? "--" : "GC"));
        return;
    }
    canvas.fillRect(rect, Grid->CellColor());
    canvas.setPen(anchor ? kAnchorColour : kDefaultValueColour);
    canvas.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, Grid->Cells(col, row));
}

// ---- defaults and zone

void TWpDlg::SetDefaultBoxes() {
    const core::R_typ* route = core::ActiveRoute;
    if (!route) return;
    const bool wasShown = shown;
    shown = false;  // loading the boxes is no edit
    udSpd->SetPosition(route->defaultSpeed);
    udIdx->SetPosition(route->defaultXtd);
    udTurn->SetPosition(route->defaultRadius);
    udEta->SetPosition(table_.EtaZone);
    edSpd->setText(QString::asprintf("%.1f", udSpd->Position() * 0.1));
    edIdx->setText(QString::asprintf("%.2f", udIdx->Position() * 0.01));
    edTurn->setText(QString::asprintf("%.2f", udTurn->Position() * 0.01));
    edEta->setText(table_.EtaZone < 0 ? QString::asprintf(" %d", table_.EtaZone) : QString::asprintf(" +%d", table_.EtaZone));
    table_.boxSpeed = int16_t(udSpd->Position());
    table_.boxLane = int16_t(udIdx->Position());
    table_.boxTurn = int16_t(udTurn->Position());
    shown = wasShown;
}

std::optional<double> TWpDlg::BoxNumber(const QLineEdit* box, bool zone) {
    QString text = box->text();
    if (zone) text.remove('+');
    text = text.trimmed();
    if (text.isEmpty() || text.startsWith('.') || text.startsWith(',') || text.endsWith('.') || text.endsWith(','))
        return std::nullopt;
    text.replace(',', '.');
    bool ok = false;
    const double value = text.toDouble(&ok);  // QString::toDouble reads the C locale's point
    if (!ok) return std::nullopt;
    return value;
}

void TWpDlg::edSpdKeyUp(QObject*) {
    lastKeyTimeMs_ = QDateTime::currentMSecsSinceEpoch();
    if (const auto x = BoxNumber(edSpd, false)) udSpd->SetPosition(int(std::floor(*x * 10 + 1e-9)));
}
void TWpDlg::edIdxKeyUp(QObject*) {
    lastKeyTimeMs_ = QDateTime::currentMSecsSinceEpoch();
    if (const auto x = BoxNumber(edIdx, false)) udIdx->SetPosition(int(std::floor(*x * 100 + 1e-9)));
}
void TWpDlg::edTurnKeyUp(QObject*) {
    lastKeyTimeMs_ = QDateTime::currentMSecsSinceEpoch();
    if (const auto x = BoxNumber(edTurn, false)) udTurn->SetPosition(int(std::floor(*x * 100 + 1e-9)));
}
void TWpDlg::edEtaKeyUp(QObject*) {
    lastKeyTimeMs_ = QDateTime::currentMSecsSinceEpoch();
    if (const auto x = BoxNumber(edEta, true)) udEta->SetPosition(int(std::floor(*x + 0.5)));
}

void TWpDlg::DefaultChanged(int16_t& routeValue, int newValue, QLineEdit* box, double unit, const char* format) {
    routeValue = int16_t(newValue);
    if (QDateTime::currentMSecsSinceEpoch() - lastKeyTimeMs_ > kTypingHoldMs)
        box->setText(QString::asprintf(format, newValue * unit));
    table_.boxSpeed = int16_t(udSpd->Position());
    table_.boxLane = int16_t(udIdx->Position());
    table_.boxTurn = int16_t(udTurn->Position());
    if (!shown) return;
    table_.defaultsChanged = true;
    main_.SetRouteRefreshRequest(2);
}

void TWpDlg::udSpdChangingEx(bool& allowChange, int newValue) {
    core::R_typ* route = core::ActiveRoute;
    if (!allowChange || !route || newValue == udSpd->Position()) return;
    DefaultChanged(route->defaultSpeed, newValue, edSpd, 0.1, "%.1f");
    table_.boxSpeed = int16_t(newValue);
}
void TWpDlg::udIdxChangingEx(bool& allowChange, int newValue) {
    core::R_typ* route = core::ActiveRoute;
    if (!allowChange || !route || newValue == udIdx->Position()) return;
    DefaultChanged(route->defaultXtd, newValue, edIdx, 0.01, "%.2f");
    table_.boxLane = int16_t(newValue);
    if (shown) table_.routeModified = true;
}
void TWpDlg::udTurnChangingEx(bool& allowChange, int newValue) {
    core::R_typ* route = core::ActiveRoute;
    if (!allowChange || !route || newValue == udTurn->Position()) return;
    DefaultChanged(route->defaultRadius, newValue, edTurn, 0.01, "%.2f");
    table_.boxTurn = int16_t(newValue);
    if (shown) table_.routeModified = true;
}
void TWpDlg::udEtaChangingEx(bool& allowChange, int newValue) {
    if (!allowChange) return;
    table_.EtaZone = newValue;
    if (QDateTime::currentMSecsSinceEpoch() - lastKeyTimeMs_ > kTypingHoldMs)
        edEta->setText(newValue < 0 ? QString::asprintf(" %d", newValue) : QString::asprintf(" +%d", newValue));
    main_.SetRouteRefreshRequest(2);
}

// ---- check boxes

void TWpDlg::ckEditWpClick(QObject*) {
    if (table_.locked) return;
    table_.editWaypoints = ckEditWp->isChecked();
    Grid->FocusCell(ckEditWp->isChecked() ? kColLat : kColSpeed, std::max(Grid->Row(), 1));
}

void TWpDlg::ckEditWpMouseUp(QObject*) {
    if (table_.locked) return;
    if (ckEditWp->isChecked())
        main_.StartRouteEditing();
    else
        main_.FinishRouteEditing();
}

void TWpDlg::ckShowLanesClick(QObject*) { main_.RouteDisplayChanged(); }
void TWpDlg::ckShowInfoClick(QObject*) { main_.RouteDisplayChanged(); }
void TWpDlg::ckShowWpNumClick(QObject*) {
    if (shown) main_.RouteDisplayChanged();
}

}  // namespace korvan::objects
