// The route editor's grid: cell editing, keys and Tab, mouse and wheel, and the drawing of the
// cells over the grid's own.

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/colours/ColourScheme.h"
#include "core/helpers/Formatting.h"
#include "core/settings/IniGlobals.h"
#include "objects/routes/CellText.h"
#include "objects/windows/LegSymbols.h"
#include "objects/windows/TWpDlg.h"

namespace korvan::objects {

namespace {

constexpr int kStateSelected = 1;
constexpr int kStateDrawing = 2;
constexpr int kStateEditing = 3;
constexpr int kFunctionKey1 = 1, kFunctionKey2 = 2;
constexpr int kLastTabColumn = kColDelay;

bool KeypadEnabled() { return core::IniGlobals.enable_keypad > 0; }

// The scheme's colours of the cells drawn over the grid's own.
struct CellColours {
    QColor anchor;        // the ETA typed by the officer
    QColor highlight;     // the row of the active leg or of the waypoint in hand
    QColor warning;       // a turn radius at a waypoint without a turn
    QColor defaultValue;  // a value the route default gives
    QColor frame;
};

// `share` of the way from `from` to `to`.
QColor Blend(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

// The marks in the scheme's sample colours; the default values and the frames between the
// grid's text and its cells, so that they stay quieter than the text at night as by day.
CellColours SchemeCellColours(const QPalette& grid) {
    const core::DerivedColours& c = core::CurrentColours();
    const QColor base = grid.color(QPalette::Base), text = grid.color(QPalette::Text);
    return {core::ToQColor(c.samples.green), core::ToQColor(c.samples.blue), core::ToQColor(c.samples.red),
            Blend(base, text, 0.5), Blend(base, text, 0.4)};
}

// A wheel step of a cell: its unit and the text of the stepped value; none for other columns.
struct WheelStep {
    double step = 0;
    const char* format = nullptr;
};

WheelStep WheelStepOf(int col) {
    switch (col) {
        case kColSpeed: return {0.1, "%.1f kn"};
        case kColLane:
        case kColRadius: return {0.01, "%.2f NM"};
        case kColDelay: return {1, "%.0f min"};  // minutes, as the column shows them (never "mi", miles)
        default: return {};
    }
}

// Whole units of a stepped value (a small margin keeps 12.3 kn from becoming 122).
int WholeUnits(double value, double step) { return int(std::trunc(value / step + 1e-6)); }

}  // namespace

// ---- events of the grid and its editors

bool TWpDlg::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == this || watched == gbDefault) && event->type() == QEvent::LayoutRequest) FitBoxesLine();
    if (watched == Grid || watched == Grid->viewport()) {
        if (GridEvent(watched, event)) return true;
    } else if (qobject_cast<QLineEdit*>(watched) != nullptr && watched->parent() == Grid->viewport()) {
        if (EditorEvent(watched, event)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TWpDlg::GridEvent(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn:
            if (watched == Grid) GridEnter(Grid);
            return false;
        case QEvent::KeyPress: {
            // The grid's keys, and those its cell editor leaves (they pass the grid on their way
            // to the window, as in the window library, where the grid sees its editor's keys).
            if (watched != Grid) return false;
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                CMDialogKey(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
                return true;
            }
            if (FormKeyDown(key->key(), key->modifiers())) return true;
            // Insert and Delete act on the cell the officer is on.
            if ((key->key() == Qt::Key_Insert || key->key() == Qt::Key_Delete) && !table_.editPending)
                GridSetEditText(Grid->Col(), Grid->Row(), Grid->Cells(Grid->Col(), Grid->Row()));
            if (GridKeyDown(key->key(), key->modifiers())) return true;
            // Typed characters go on into the cell's editor; only the keypad's programmable keys
            // are the grid's.
            const QString text = key->text();
            const bool programmable =
                shiftDown && text.size() == 1 && (text[0].toLower() == 'p' || text[0].toLower() == 'q');
            return programmable && GridKeyPress(text[0]);
        }
        case QEvent::KeyRelease:
            if (watched == Grid) GridKeyUp(static_cast<QKeyEvent*>(event)->key());
            return false;
        case QEvent::Wheel:
            if (watched != Grid->viewport()) return false;
            GridMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y() > 0);
            return true;
        case QEvent::MouseButtonRelease: {
            if (watched != Grid->viewport()) return false;
            auto* mouse = static_cast<QMouseEvent*>(event);
            int col = -1, row = -1;
            if (Grid->MouseToCell(mouse->position().toPoint(), col, row)) GridMouseUp(mouse->button(), col, row);
            return false;
        }
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:  // the editor is whole only once polished
            // The grid's in-place editor: its Tab and hemisphere letters belong to the grid.
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); qobject_cast<QLineEdit*>(child) != nullptr)
                child->installEventFilter(this);
            return false;
        default:
            return false;
    }
}

// The cell editor's Tab belongs to the grid's navigation; a hemisphere letter ends a position
// as Return does; its other keys are its own (Escape drops the typing) or pass on to the grid.
bool TWpDlg::EditorEvent(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (const QString typed = key->text(); typed.size() == 1 && !table_.locked) {
        const QChar upper = typed[0].toUpper();
        const int col = Grid->Col();
        if ((col == kColLat && (upper == 'N' || upper == 'S')) || (col == kColLon && (upper == 'E' || upper == 'W'))) {
            auto* edit = static_cast<QLineEdit*>(watched);
            QString text = edit->inputMask().isEmpty() ? edit->text() : edit->displayText();
            if (!text.isEmpty()) text.back() = upper;  // the letter is the field's last place
            edit->setText(text);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
            QCoreApplication::sendEvent(edit, &enter);
            return true;
        }
    }
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    Grid->setFocus();  // the editor gives its text to the grid as it loses the focus
    CMDialogKey(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
    return true;
}

void TWpDlg::keyPressEvent(QKeyEvent* event) {
    // A key the grid or its editor left has had the window's handling on its way (the grid's
    // filter runs it first, as the window library's key preview).
    const QWidget* focus = QApplication::focusWidget();
    const bool fromGrid = focus == Grid || Grid->isAncestorOf(focus);
    if (fromGrid || FormKeyDown(event->key(), event->modifiers())) return;
    QWidget::keyPressEvent(event);
}

void TWpDlg::wheelEvent(QWheelEvent* event) {
    FormMouseWheel(event->angleDelta().y() > 0);
    event->accept();
}

// ---- keys

bool TWpDlg::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    main_.RegisterOperatorActivity();
    if (key != Qt::Key_ScrollLock && main_.RestoreMonitorInput()) return true;
    if ((key == Qt::Key_F1 || key == Qt::Key_F2) && (shift & Qt::ShiftModifier) && KeypadEnabled()) {
        main_.ExecuteFunctionKeyCommand(key == Qt::Key_F1 ? kFunctionKey1 : kFunctionKey2);
        return true;
    }
    if (key == Qt::Key_Escape) {
        hide();
        return true;
    }
    return false;
}

bool TWpDlg::GridKeyDown(int key, Qt::KeyboardModifiers shift) {
    main_.RegisterOperatorActivity();
    shiftDown = key == Qt::Key_Shift || (shift & Qt::ShiftModifier);
    if (key != Qt::Key_ScrollLock && main_.RestoreMonitorInput()) return true;
    if (table_.editCol < kColLat || table_.locked) return false;
    const int row = table_.editRow;
    if ((key == Qt::Key_Insert || key == Qt::Key_Delete) && ckEditWp->isChecked() && row > 1) {
        // The new waypoint comes halfway along the leg that arrives at the row's waypoint.
        const bool done = key == Qt::Key_Insert ? table_.InsertWaypoint(row - 1) : table_.DeleteWaypoint(row - 1);
        if (done) {
            ShowRows();
            main_.RouteDisplayChanged();
        }
        return true;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down) && table_.editPending) {
        table_.editPending = false;
        table_.editInProgress = true;
        Commit();
        return true;
    }
    return false;
}

void TWpDlg::GridKeyUp(int key) {
    if (key == Qt::Key_Shift) shiftDown = false;
}

// ---- cell editing

QString TWpDlg::GridGetEditMask(int col, int) {
    // Digits as "9" must be typed, as "0" may stay blank; the hemisphere letter is made upper case.
    switch (col) {
        case kColLat: return QString::fromUtf8(" 09\u00B0 09.000' >A");
        case kColLon: return QString::fromUtf8("009\u00B0 09.000' >A");
        case kColEta: return QStringLiteral("99.  99:99");
        default: return {};
    }
}

void TWpDlg::GridSetEditText(int col, int row, const QString& text) {
    table_.editCol = col;
    table_.editRow = row;
    table_.editText = text.toStdString();
}

bool TWpDlg::GridKeyPress(QChar key) {
    if (main_.RestoreMonitorInput()) return true;
    const QChar lower = key.toLower();
    if ((lower == 'p' || lower == 'q') && shiftDown && KeypadEnabled()) {
        main_.ExecuteFunctionKeyCommand(lower == 'p' ? kFunctionKey1 : kFunctionKey2);
        return true;
    }
    if (table_.editCol < 0 || table_.locked) return false;
    table_.editPending = true;
    const QChar upper = key.toUpper();
    const bool hemisphere = (table_.editCol == kColLat && (upper == 'N' || upper == 'S')) ||
                            (table_.editCol == kColLon && (upper == 'E' || upper == 'W'));
    if (key != QChar('\r') && !hemisphere) {
        table_.editInProgress = true;  // the recalculation waits for the commit
        return false;
    }
    if (hemisphere && table_.editText.size() >= 2) {
        // The hemisphere letter ends the entry: it is the last character of the mask.
        table_.editText.back() = char(upper.toLatin1());
    }
    table_.editPending = false;
    table_.editInProgress = true;
    const int col = table_.editCol, row = table_.editRow;
    Commit();
    BringRowIntoView(row, true);
    if (col == kColLat)
        Grid->FocusCell(kColLon, row);
    else if (col == kColLon)
        Grid->FocusCell(kColLat, std::min(row + 1, Grid->RowCount() - 1));
    main_.SetRouteRefreshRequest(1);
    return true;
}

void TWpDlg::CMDialogKey(bool back) {
    const int col = Grid->Col(), row = Grid->Row();
    if (col < kColLat || col > kLastTabColumn) return;
    const bool editWp = ckEditWp->isChecked();
    int toCol = col, toRow = row;
    bool otherRow = false;
    if (back) {
        if ((col > kColLat && (editWp || col > kColSpeed)) || row < 2) {
            if (editWp && col >= kColDistance && col <= kColSpeed)
                toCol = kColLon;
            else if (col >= kColDistance)
                toCol = col - 1;
            else if (col == kColLon)
                toCol = kColLat;
        } else {
            toRow = row - 1;
            toCol = kLastTabColumn;
            otherRow = true;
        }
    } else if (editWp && col <= kColLat) {
        toCol = kColLon;
    } else if (col >= kColSpeed && col < kLastTabColumn) {
        toCol = col + 1;
    } else if (col == kLastTabColumn) {
        if (row < Grid->RowCount() - 1) {
            toRow = row + 1;
            toCol = editWp ? kColLat : kColSpeed;
            otherRow = true;
        }
    } else {
        toCol = kColSpeed;
    }
    if (toCol == col && toRow == row) return;
    Grid->FocusCell(toCol, toRow);
    if (otherRow) BringRowIntoView(toRow, false);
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
    // A route only selected that holds great-circle legs: its positions and remarks stay as loaded.
    const bool greatCircleShown =
        route && route->state == kStateSelected &&
        std::any_of(route->waypoints, route->waypoints + std::clamp(route->count, 0, core::kRouteMaxWaypoints),
                    [](const core::WP_typ& wp) { return wp.legGeometry == 1; });
    if (col == kColRemarks) {
        // Remarks are edited in the object information window, for a waypoint of a stored route.
        canSelect = false;
        if (route && !greatCircleShown && route->routeId != 0 && row >= 1 && row <= route->count)
            main_.ShowWaypointInformation(row - 1, route->waypoints[row - 1].number + 1);
        return;
    }
    if (col == kColSymbol || col == kColDistance || col == kColCourse || col == kColSymbolCode ||
        ((col == kColLat || col == kColLon) && !editWp) || (greatCircleShown && col < kColSpeed)) {
        canSelect = false;
        return;
    }
    selCol = col;
    selRow = row;
}

void TWpDlg::BringRowIntoView(int row, bool movePointer) {
    const core::R_typ* route = core::ActiveRoute;
    const int w = row - 1;
    if (!route || w < 0 || w >= std::min(route->count, core::kRouteMaxWaypoints)) return;
    const core::WP_typ& wp = route->waypoints[w];
    if (wp.lat != 0 && wp.lon != 0) main_.BringIntoView({wp.lon, wp.lat}, movePointer);
}

// ---- mouse and wheel

void TWpDlg::GridMouseDown(Qt::MouseButton button, int col, int row) {
    main_.RegisterOperatorActivity();
    mouseCol = col;
    mouseRow = row;
    core::R_typ* route = core::ActiveRoute;
    if (!route) return;
    if (row == route->count + 1 && !table_.locked && route->count < core::kRouteSlots) {
        // The rubber-band row: its point leaves the cursor until a position is typed.
        core::WP_typ& band = route->waypoints[route->count];
        band.lon = band.lat = 0;
        UpdateGridRow(route->count);
    }
    if (button != Qt::RightButton) {
        if (col > kColSymbol && row >= 1 && row <= route->count) BringRowIntoView(row, false);
        if (col == kColLat || col == kColLon)
            SetEditFocus(kEditFocusPositions);
        else if (col >= kColSpeed && col <= kColDelay)
            SetEditFocus(kEditFocusLegValues);
        else if (col == kColRemarks)
            SetEditFocus(kEditFocusRemarks);
        else if (col == kColSymbol)
            SetEditFocus(kEditFocusNone);
        return;
    }
    if (table_.locked || row < 1 || row > route->count) return;
    // The right button switches a speed, lane or turn radius between the waypoint's own value
    // and the route default.
    core::WP_typ& wp = route->waypoints[row - 1];
    table_.editRow = row;
    table_.editCol = col;
    table_.editText = Grid->Cells(col, row).toStdString();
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
    Grid->FocusCell(col, row);
    Grid->setFocus();
}

void TWpDlg::GridMouseUp(Qt::MouseButton button, int col, int row) {
    core::R_typ* route = core::ActiveRoute;
    if (button != Qt::LeftButton || col != kColSymbol || col != mouseCol || row != mouseRow || !route ||
        row < 1 || row > route->count || route->state == kStateSelected || table_.locked)
        return;
    core::WP_typ& wp = route->waypoints[row - 1];
    const int code = Grid->Cells(kColSymbolCode, row).toInt();
    wp.legGeometry = (code % 2 == 0 && wp.legDistance > 300) ? 1 : 0;
    UpdateGridRow(row - 1);
    table_.editPending = false;
    table_.editInProgress = true;
    table_.editCol = -1;
    table_.editRow = row;  // the commit stores the clicked waypoint, not the last one typed into
    Commit();
}

void TWpDlg::GridMouseMove() {
    main_.RegisterOperatorActivity();
    main_.PointerOverWaypointTable();
}

void TWpDlg::GridMouseWheel(bool up) {
    core::R_typ* route = core::ActiveRoute;
    const int col = Grid->Col(), row = Grid->Row();
    const WheelStep wheel = WheelStepOf(col);
    if (table_.locked || !route || wheel.format == nullptr || row < 1 || row > route->count) return;
    double value = LeadingNumber(Grid->Cells(col, row).toStdString());
    if (up) {
        value += wheel.step;
    } else {
        value = std::max(value, 0.0);
        if (value > 0) value = std::max(value - wheel.step, 0.0);
    }
    core::WP_typ& wp = route->waypoints[row - 1];
    const int units = WholeUnits(value, wheel.step);
    if (col == kColSpeed)
        wp.legSpeed = uint16_t(std::clamp(units, 0, 0xFFFF));
    else if (col == kColLane)
        wp.xtd = uint16_t(std::clamp(units, 0, 0xFFFF));
    else if (col == kColRadius)
        wp.turnRadius = uint16_t(std::clamp(units, 0, 0xFFFF));
    else
        wp.stayMinutes = int16_t(std::clamp(units, 0, 0x7FFF));
    const QString text = QString::asprintf(wheel.format, value);
    GridSetEditText(col, row, text);
    Grid->SetCells(col, row, text);
    table_.editPending = true;
    table_.editInProgress = true;
    if (shown && (col == kColLane || col == kColRadius)) {
        table_.routeModified = true;
        main_.SetRouteRefreshRequest(2);
    }
}

void TWpDlg::FormMouseWheel(bool up) {
    const int step = up ? 1 : -1;
    for (auto [box, spin] : {std::pair{edSpd, udSpd}, std::pair{edIdx, udIdx}, std::pair{edTurn, udTurn},
                             std::pair{edEta, udEta}})
        if (box->hasFocus()) spin->SetPosition(spin->Position() + step);
}

// ---- drawing

int TWpDlg::HighlightedRow() const {
    const core::R_typ* route = core::ActiveRoute;
    if (!route) return -1;
    if (route->state == kStateDrawing) return route->count + 1;  // the rubber-band row
    if (route->state == kStateEditing) {
        const int dragged = main_.DraggedWaypoint();
        return dragged >= 0 ? dragged + 1 : -1;
    }
    if (route != &core::PrimaryRoute) return -1;  // monitoring steers along the primary route
    const int current = program_.CurrentWaypoint();
    return program_.RouteForward() ? current : current + 1;
}

void TWpDlg::GridDrawCell(QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state) {
    const core::R_typ* route = core::ActiveRoute;
    if (row < 1 || col < 1 || !route) return;
    const CellColours colours = SchemeCellColours(Grid->palette());
    const int w = row - 1;
    const int count = std::clamp(route->count, 0, core::kRouteMaxWaypoints);
    std::optional<QColor> text;
    if (row == HighlightedRow()) text = colours.highlight;
    if (w < count) {
        const core::WP_typ& wp = route->waypoints[w];
        if ((col == kColSpeed && wp.legSpeed == 0) || (col == kColLane && wp.xtd == 0) ||
            (col == kColRadius && wp.turnRadius == 0) || (col == kColDelay && wp.stayMinutes == 0))
            text = colours.defaultValue;
        if (col == kColRadius && wp.noTurnArc != 0 && wp.stayMinutes == 0) text = colours.warning;
    }
    if (col == kColEta && row == table_.etaAnchorRow) text = colours.anchor;

    if (col == kColSymbol) {
        if (!state.selected) canvas.fillRect(rect, Grid->CellColor());
        const int symbol = LegSymbolIndex(Grid->Cells(kColSymbolCode, row).toInt());
        if (w >= count - 1 || symbol < 0) {
            canvas.setPen(Grid->palette().color(QPalette::Text));
            canvas.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString(kNoValue));
        } else {
            ImageList1.Draw(canvas, rect.left() + 4, rect.top() + 3, symbol);
        }
    } else if (text && !state.selected) {
        canvas.fillRect(rect, Grid->CellColor());
        canvas.setPen(*text);
        canvas.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, Grid->Cells(col, row));
    }
    // A grey frame round every cell; the selected one's lies on its own edge.
    canvas.setPen(colours.frame);
    canvas.setBrush(Qt::NoBrush);
    if (col == selCol && row == selRow)
        canvas.drawRect(QRect(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1));
    else
        canvas.drawRect(QRect(rect.left() - 1, rect.top() - 1, rect.width() + 1, rect.height() + 1));
}

}  // namespace korvan::objects
