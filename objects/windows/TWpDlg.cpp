/*
 * Builds the route editor: a grid of waypoints with boxes above it for the route's default speed,
 * lane, turn and ETA zone. The table object holds the rows and does the calculating; UpdateRoute
 * runs it, and ShowRows copies its texts into the grid. A closed cell editor passes its text to
 * the grid handlers, while a typed default goes from box to up-down to DefaultChanged, which
 * writes the route and requests a refresh. The shown flag separates loading from editing: it is
 * false while FormShow and SetDefaultBoxes fill the controls. FormHide commits a pending edit
 * before it stores the route header's time.
 */
#include "objects/windows/TWpDlg.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QMargins>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "core/colours/RecolorImage.h"
#include "core/frame/FrameDecorator.h"
#include "core/helpers/Formatting.h"
#include "core/helpers/Geometry.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "objects/TDbObj.h"
#include "objects/StoreKeys.h"
#include "objects/windows/CaptionStretch.h"
#include "objects/windows/LegSymbols.h"
#include "platform/vcl/KeyBoard.h"
#include "platform/vcl/PlaceControl.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

namespace {

// One width for each column, in the order of kTitles. An entry too many does not compile, but one
// too few would silently give the last column zero width. FormShow later sets the remarks and
// symbol-code columns itself.
constexpr std::array<int, kGridColumns> kColWidths{26, 26, 111, 108, 63, 54, 60, 66, 65, 64, 73, 53, 62, 62};
// Titles of the columns; those of 4 to 8 and 10 to 12 are the language file's in the program.
constexpr std::array<const char*, kGridColumns> kTitles{"wp",   "GC",   "Lat.", "Lon.",  "Dist.", "Course", "Speed",
                                                        "Lane", "Turn", "ROT",  "ETA",   "Delay", "Remarks", ""};
// The strip above the grid that holds the boxes and buttons; FormResize gives the grid the rest of
// the height.
constexpr int kBoxesHeight = 46;
constexpr int kKeypadWidth = 180;
constexpr int kLeastKeypadScreenWidth = 1020;  // narrower screens have no room for the keypad
constexpr int kKbdButtonWidth = 80, kXButtonWidth = 28;
// For this long after a key the change handlers do not rewrite a box's text, so that "12." is not
// reformatted while it is being typed.
constexpr qint64 kTypingHoldMs = 800;
constexpr int kTypingHoldOffSeconds = 2;  // the main window's cursor panels wait while a box is typed into

using vcl::Place;
}  // namespace

TWpDlg::TWpDlg(ProgramForRouteEditor& program, MainWindowForRouteEditor& mainWindow, QWidget* parent)
    : QWidget(parent), table_(program), program_(program), main_(mainWindow) {
    setObjectName("WpDlg");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Qt leaves this window out when it decides whether the last window has closed and the program
    // may end.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(1000, 260);
    // The order matters: BindEvents connects controls made here, and ApplyColourScheme below
    // recolours the image lists drawn here.
    BuildForm();
    BindEvents();
    // With the program's own frame its border and caption go around the client area.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Sizeable,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    const QMargins frame = contentsMargins();
    // The margins are known only after the frame is installed; adding them keeps 1000 by 260 for
    // the contents.
    resize(1000 + frame.left() + frame.right(), 260 + frame.top() + frame.bottom());
    colourListener_ = core::AddColourSchemeListener([this](const core::DerivedColours&) { ApplyColourScheme(); });
    // Called once directly, so that the symbols start in the scheme in force and do not wait for
    // the next change.
    ApplyColourScheme();
}

TWpDlg::~TWpDlg() {
    // Given back first, so that no scheme change can reach the window while it is being taken
    // down.
    core::RemoveColourSchemeListener(colourListener_);
    if (isVisible()) hide();  // a pending edit is committed while the window's parts still exist
    // The grid and its cell editor outlive the table (they go with the widget base): nothing of
    // theirs may reach the window any more.
    disconnect(Grid, nullptr, this, nullptr);
    // These two are plain callbacks and not Qt connections, so disconnect above does not clear
    // them; both capture this window.
    Grid->OnSelectCell = nullptr;
    Grid->OnDrawCell = nullptr;
}

// The store is kept by address and not owned, so it has to outlive its use here. The table gets
// the same store together with the interface for its writes.
void TWpDlg::ConnectStore(TDbObj& store, StoreWritesForRouteEditor& writes) {
    store_ = &store;
    table_.ConnectStore(store, writes);
}

// The leg symbols in the scheme's colours; the grid's own colours are the application
// palette's, which the scheme sets.
void TWpDlg::ApplyColourScheme() {
    const core::DerivedColours& colours = core::CurrentColours();
    // Recolouring goes from the design images in ImageList1x into ImageList1 and never from
    // ImageList1 itself. A second scheme change thus starts from the original colours again.
    const std::vector<core::ColorRef> to = core::SchemeImageColours(colours);
    for (int i = 0; i < ImageList1x.Count(); ++i)
        core::RecolorImage(&ImageList1x, i, core::ImageDesignColours(), i, &ImageList1, to);
    // Remembered so that RecolourLegSymbols can tell whether the images still fit the scheme.
    legSymbolScheme_ = colours.scheme;
    Grid->viewport()->update();
}

// Catches up when the images were made for another scheme; when the scheme matches, it costs one
// comparison.
void TWpDlg::RecolourLegSymbols() {
    if (legSymbolScheme_ != core::CurrentColours().scheme) ApplyColourScheme();
}

void TWpDlg::BuildForm() {
    Grid = new vcl::StringGrid(this);
    Grid->setObjectName("Grid");
    Grid->SetColCount(kGridColumns);
    // The title row and one data row. ShowRows keeps to the same minimum of two when the table has
    // fewer.
    Grid->SetRowCount(2);
    Grid->SetFixedCols(1);
    Grid->SetFixedRows(1);
    Grid->SetScrollBars(vcl::GridScrollBars::Vertical);
    Grid->SetEditing(true);
    ImageList1x = DrawLegSymbols();
    // Two lists from one drawing: ImageList1x keeps the design colours as the source, ImageList1
    // is overwritten at each recolouring.
    ImageList1 = ImageList1x;
    for (int c = 0; c < kGridColumns; ++c) {
        Grid->SetColWidths(c, kColWidths[size_t(c)]);
        Grid->SetCells(c, 0, kTitles[size_t(c)]);
    }

    int x = 4;
    const int y = 10;
    gbDefault = Place(new QGroupBox("Default", this), "gbDefault", x, 0, 420, kBoxesHeight - 2);
    // Makes a label, an edit box and an up-down in a row and stores them in the members passed by
    // reference. With left 140 the box stands at 180 and the up-down at 232.
    auto spin = [this](QWidget* parent, const char* label, QLabel*& tx, const char* txName, QLineEdit*& ed,
                       const char* edName, vcl::UpDown*& ud, const char* udName, int left, int min, int max) {
        tx = Place(new QLabel(label, parent), txName, left, 16, 40, 22);
        ed = Place(new QLineEdit(parent), edName, left + 40, 14, 52, 24);
        ud = Place(new vcl::UpDown(parent), udName, left + 92, 14, 16, 24);
        ud->SetMin(min);
        ud->SetMax(max);
    };
    // The positions are whole numbers in the box's smallest step: speed in tenths, so 1 to 500 is
    // 0.1 to 50.0; lane and turn in hundredths, so 1 to 100 is 0.01 to 1.00. FormShow may raise
    // the minimum for the turn.
    spin(gbDefault, "Spd.", txSpd, "txSpd", edSpd, "edSpd", udSpd, "udSpd", 6, 1, 500);
    spin(gbDefault, "Lane", txLane, "txLane", edIdx, "edIdx", udIdx, "udIdx", 140, 1, 100);
    spin(gbDefault, "Turn", txTurn, "txTurn", edTurn, "edTurn", udTurn, "udTurn", 274, 1, 100);
    x += 430;
    spin(this, "Zone", txZone, "txZone", edEta, "edEta", udEta, "udEta", x, -12, 12);
    // The helper uses heights meant for the inside of the group box; the zone stands directly on
    // the window and is moved to its own line.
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
    // The zero is only a start value: FormResize moves this button and the next to the right edge
    // of the grid.
    btnKbd = Place(new QPushButton("Keyboard", this), "btnKbd", 0, y + 4, kKbdButtonWidth, 24);
    btnX = Place(new QPushButton("X", this), "btnX", 0, y + 4, kXButtonWidth, 24);
    iKeyBoard1 = Place(new vcl::IKeyBoard(this), "iKeyBoard1", 0, kBoxesHeight, kKeypadWidth, 100);
    iKeyBoard1->SetNumericKeyPad();
    // Without focus of their own, a click on these buttons leaves the focus in the cell or box
    // being typed into.
    for (QWidget* w : std::initializer_list<QWidget*>{btnKbd, btnX}) w->setFocusPolicy(Qt::NoFocus);
    iKeyBoard1->hide();
    btnX->hide();
}

// Wires the controls to the handlers. The up-downs' callbacks run before the new value is taken,
// so Position() still gives the old one inside them; the handlers rely on that.
void TWpDlg::BindEvents() {
    connect(Grid, &vcl::StringGrid::SetEditText, this,
            [this](int col, int row, const QString& text) {
                // The text is handed over first and then a Return is passed on, so leaving a cell
                // confirms it just as the key does.
                GridSetEditText(col, row, text);
                GridKeyPress(QChar('\r'));  // the in-place editor closes on Return or on leaving
            });
    Grid->OnSelectCell = [this](int col, int row, bool& canSelect) { GridSelectCell(col, row, canSelect); };
    Grid->OnGetEditMask = [](int col, int row) { return GridGetEditMask(col, row); };
    Grid->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state) {
        GridDrawCell(canvas, col, row, rect, state);
    };
    connect(Grid, &vcl::StringGrid::MouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        int col = -1, row = -1;
        // A press outside the cells gives no column and row and is dropped.
        if (Grid->MouseToCell(QPoint(x, y), col, row)) GridMouseDown(button, col, row);
    });
    connect(Grid, &vcl::StringGrid::MouseMove, this, [this] { GridMouseMove(); });
    udSpd->OnChangingEx = [this](bool& allow, int v, vcl::UpDownDirection) { udSpdChangingEx(allow, v); };
    udIdx->OnChangingEx = [this](bool& allow, int v, vcl::UpDownDirection) { udIdxChangingEx(allow, v); };
    udTurn->OnChangingEx = [this](bool& allow, int v, vcl::UpDownDirection) { udTurnChangingEx(allow, v); };
    udEta->OnChangingEx = [this](bool& allow, int v, vcl::UpDownDirection) { udEtaChangingEx(allow, v); };
    // The default speed that two typed ETAs need goes in as if stepped in its box.
    table_.showNeededDefaultSpeed = [this](int16_t speed) { udSpd->SetPosition(speed); };
    // textEdited comes only from the user's typing and not from setText, so writing a formatted
    // value into a box does not start these handlers again.
    connect(edSpd, &QLineEdit::textEdited, this, [this] { edSpdKeyUp(edSpd); });
    connect(edIdx, &QLineEdit::textEdited, this, [this] { edIdxKeyUp(edIdx); });
    connect(edTurn, &QLineEdit::textEdited, this, [this] { edTurnKeyUp(edTurn); });
    connect(edEta, &QLineEdit::textEdited, this, [this] { edEtaKeyUp(edEta); });
    // Both handlers run for one click, in this order: the table and the selection change mode
    // first, then the main window starts or finishes route editing.
    connect(ckEditWp, &QCheckBox::clicked, this, [this] {
        ckEditWpClick(ckEditWp);
        ckEditWpMouseUp(ckEditWp);
    });
    connect(ckShowLanes, &QCheckBox::clicked, this, [this] { ckShowLanesClick(ckShowLanes); });
    connect(ckShowInfo, &QCheckBox::clicked, this, [this] { ckShowInfoClick(ckShowInfo); });
    connect(ckShowWpNum, &QCheckBox::clicked, this, [this] { ckShowWpNumClick(ckShowWpNum); });
    connect(btnKbd, &QPushButton::clicked, this, [this] { btnKbdClick(btnKbd); });
    connect(btnX, &QPushButton::clicked, this, [this] { btnXClick(btnX); });
    // The grid's keys, wheel, button releases and in-place editors (GridEvent, EditorEvent).
    Grid->installEventFilter(this);
    Grid->viewport()->installEventFilter(this);
    for (QWidget* holder : std::initializer_list<QWidget*>{this, gbDefault}) holder->installEventFilter(this);
    FitBoxesLine();
}

// Lays the line out again from left to right, widening labels and check boxes for longer captions
// and moving all that follows. With the built-in widths it gives the positions of BuildForm: the
// boxes start at 6, 140 and 274, and the group is 382 + 38 = 420 wide.
void TWpDlg::FitBoxesLine() {
    constexpr int kLabelWidth = 40, kEditWidth = 52, kUpDownWidth = 16, kSpinGap = 26, kGroupMargin = 38;
    const auto spin = [&](QLabel* tx, QLineEdit* ed, vcl::UpDown* ud, int left, int labelTop, int editTop) {
        const int label = std::max(kLabelWidth, CaptionWidth(*tx));
        tx->setGeometry(left, labelTop, label, tx->height());
        ed->move(left + label, editTop);
        ud->move(left + label + kEditWidth, editTop);
        return left + label + kEditWidth + kUpDownWidth;
    };
    // 6 also marks the first box, which gets no gap before it; the later ones start 26 after the
    // end of the one before.
    int right = 6;
    for (const auto& [tx, ed, ud] : {std::tuple{txSpd, edSpd, udSpd}, std::tuple{txLane, edIdx, udIdx},
                                     std::tuple{txTurn, edTurn, udTurn}})
        right = spin(tx, ed, ud, right == 6 ? right : right + kSpinGap, 16, 14);
    gbDefault->resize(right + kGroupMargin, gbDefault->height());
    const int y = contentsRect().top() + 10;  // below the program's own caption when it paints one
    int x = gbDefault->x() + gbDefault->width() + 10;
    // With unchanged captions the zone starts at 434 and ends at 542, which puts the first check
    // box at 554, as built.
    x = spin(txZone, edEta, udEta, x, y + 6, y + 4) + 12;
    // The second number is the least width, so a short caption keeps the built spacing; each box
    // then pushes the next one on.
    for (const auto& [box, built] : {std::pair<QCheckBox*, int>{ckEditWp, 110}, {ckShowLanes, 64}, {ckShowInfo, 64}}) {
        box->setGeometry(x, box->y(), std::max(built, CaptionWidth(*box)), box->height());
        x += box->width() + 2;
    }
    PanelWpNum->move(x, PanelWpNum->y());
}

void TWpDlg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FitBoxesLine();  // captions a language changed while hidden
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. They must not reload the boxes or move the window and its selection.
    if (!event->spontaneous()) FormShow(this);
}

void TWpDlg::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Minimising is not closing: only a hide by the program or by closing the window commits the
    // edit and tells the main window.
    if (!event->spontaneous()) FormHide(this);
}

void TWpDlg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize(this);
}

void TWpDlg::FormResize(QObject*) {
    const QRect client = contentsRect();
    Grid->setGeometry(client.left(), client.top() + kBoxesHeight, client.width(), std::max(client.height() - kBoxesHeight, 0));
    const QScreen* shown = screen();
    // Without room for the keypad it is hidden together with its X button, and their positions are
    // left as they are.
    if (shown == nullptr || shown->geometry().width() < kLeastKeypadScreenWidth) {
        iKeyBoard1->hide();
        btnX->hide();
        return;
    }
    // The keypad stands over the right end of the grid, the two buttons above its right edge.
    const QRect grid = Grid->geometry();
    // QRect::right() is the last pixel inside, so one is added to get the edge: a grid from 0 with
    // width 1000 has right() 999.
    const int right = grid.right() + 1;
    iKeyBoard1->setGeometry(right - kKeypadWidth, grid.top() + 1, kKeypadWidth, std::max(grid.height() - 2, 0));
    btnX->move(right - kXButtonWidth, btnX->y());
    btnKbd->move(btnX->x() - 2 - kKbdButtonWidth, btnKbd->y());
}

void TWpDlg::btnKbdClick(QObject*) {
    iKeyBoard1->show();
    iKeyBoard1->raise();
    btnX->show();
    // Places the keypad over the grid as it is now. On a narrow screen this same call hides it
    // again, so the button has no lasting effect there.
    FormResize(this);
}

void TWpDlg::btnXClick(QObject*) {
    iKeyBoard1->hide();
    btnX->hide();
}

// The keypad's keys go to the grid once it has been entered.
void TWpDlg::GridEnter(QObject*) { iKeyBoard1->SetTypingTarget(Grid); }

// ---- recalculation shown

bool TWpDlg::UpdateRoute(bool full) {
    if (full && isVisible()) table_.ReadMarks();  // what the grid shows of the stored route
    // When the table reports no result, the grid keeps the rows it had. After a full update the
    // default boxes are reloaded only for another route; the id is compared as well as the
    // address, because the same route object can come to hold a different route.
    const bool done = table_.UpdateRoute(full);
    if (done) ShowRows();
    if (done && full && isVisible() && (core::ActiveRoute != boxesRoute_ || core::ActiveRoute->routeId != boxesRouteId_))
        SetDefaultBoxes();
    // Set whether or not the update was done, so that the grid follows the table's lock at each
    // call.
    Grid->SetEditing(!table_.locked);
    return done;
}

void TWpDlg::UpdateGridRow(int i) {
    table_.UpdateGridRow(i);
    ShowRows();
}

// Copies the table's texts into the grid, starting at row 1 since row 0 keeps the titles from
// BuildForm. The grid has at least two rows: a table with one gives 2, with twelve gives 12.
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
    // Stays false until the end, so that the handlers set off by filling the controls do not count
    // as edits of the route.
    shown = false;
    table_.editPending = false;
    // Along the chart panel's bottom, its frame inside the screen: the panel's hidden border may
    // reach past the screen's edge, and the window manager's frame lies round the window. The
    // weather window's route graphs, when shown, keep the bottom: the editor stands above them.
    QRect panel = main_.ChartPanelRect();
    if (const QScreen* display = screen(); display != nullptr && panel.isValid()) panel &= display->geometry();
    if (panel.isValid()) {
        // The difference between outer and inner size is the frame. It is taken off the width here
        // and off the position below, so that the whole window with its frame fits the panel.
        const QSize frame = frameGeometry().size() - size();
        resize(std::max(panel.width() - frame.width(), 0), height());
        // bottom() is the last line inside the panel, hence the 1. With bottom() 899, a height of
        // 260, a frame of 30 and no weather graphs, the top comes to 610.
        move(panel.left(), panel.bottom() + 1 - height() - frame.height() - main_.WeatherGraphWindowHeight());
        int fixed = 0;
        for (int c = 0; c < kColRemarks; ++c) fixed += Grid->ColWidths(c);
        // The remarks take what the columns before them leave. If those need 769, a panel 1200
        // wide leaves 385; one 800 wide would leave less than nothing, and the column stays at 62.
        Grid->SetColWidths(kColRemarks, std::max(panel.width() - fixed - 46, 62));
    }
    Grid->SetColWidths(kColSymbolCode, 2);
    // Under track control no turn radius below its minimum can be set.
    udTurn->SetMin(program_.TrackControlConfigured() ? std::max(program_.MinTurnRadiusTc(), 1) : 1);
    ckEditWp->setChecked(main_.RouteEditButtonDown());
    // setChecked emits no clicked signal, so ckEditWpClick does not run and the table's flag has
    // to be set here.
    table_.editWaypoints = ckEditWp->isChecked();
    ckShowInfo->setChecked(core::SettingsBlock.info_lane != 0);
    // Set before SetDefaultBoxes, which takes the zone for its box from the table.
    table_.EtaZone = core::SettingsBlock.wp_t_eta;
    SetDefaultBoxes();

    // The waypoint nearest the centre of the chart comes into view.
    int nearest = 0;
    if (const core::R_typ* route = core::ActiveRoute) {
        // Larger than any distance, so the first waypoint is taken at once. Of two equally near
        // the earlier one stays, and without a route or waypoints nearest remains 0.
        double best = 1e300;
        const ce::GeoPoint centre = main_.ChartCentre();
        for (int i = 0; i < route->count; ++i) {
            double d = 0, b = 0;
            core::RhumbLineDistBrg(d, b, centre, {route->waypoints[i].lon, route->waypoints[i].lat});
            if (d < best) best = d, nearest = i;
        }
    }
    // Has to come before the selection is set, because the row count used there is that of the
    // refreshed table.
    UpdateRoute(true);
    selCol = ckEditWp->isChecked() ? kColLat : kColEta;
    if (ckEditWp->isChecked()) SetEditFocus(kEditFocusPositions);
    // Selecting a row somewhat below the nearest waypoint brings that one into view with some that
    // follow. Index 3 in a grid of 6 rows gives the smaller of 8 and 5, the last row; the title
    // row is kept out by the lower limit of 1.
    selRow = std::min(nearest + 5, Grid->RowCount() - 1);
    Grid->FocusCell(selCol, std::max(selRow, 1));
    PanelWpNum->setVisible(core::IniGlobals.enable_wp_num_control);
    ckShowWpNum->setChecked(core::IniGlobals.route_show_wp_num);
    // A locked table also closes the default boxes and the zone, not just the grid cells.
    const bool open = !table_.locked;
    for (QWidget* w : std::initializer_list<QWidget*>{gbDefault, edEta, udEta}) w->setEnabled(open);
    ApplyColourScheme();
    // Only now do changes in the boxes count as the user's.
    shown = true;
    main_.WaypointWindowShownOrHidden();
}

// Keeps the window's own field and the main window's keypad mode in step; setting the field alone
// would leave the keypad in its old mode.
void TWpDlg::SetEditFocus(int focus) {
    WpEditFocus = focus;
    main_.SetKeypadEntryMode(focus);
}

void TWpDlg::FormHide(QObject*) {
    if (table_.editPending) {
        // The flag is lowered before the commit, so the same edit cannot be committed a second
        // time from here.
        table_.editPending = false;
        Commit();
    }
    // The store is touched only if the table asked for it, a route is active and StoreMissing
    // denies that the store is missing, tested in that order. The pending edit above has gone in
    // by then.
    if (table_.storeRouteOnHide && core::ActiveRoute && !table_.StoreMissing("TWpDlg::FormHide")) {
        table_.storeRouteOnHide = false;
        IdRecord header;
        // The stored header is read first so that only its time changes and the other fields go
        // back as they were. If it cannot be read nothing is written; a failed write is logged and
        // the hiding goes on.
        if (store_->ReadHeader(kKindRoute, core::ActiveRoute->routeId, header) == rec::kNoError) {
            header.time = uint32_t(program_.StationTimeUtc());
            const rec::Status s = store_->Engine().UpdateRecord(kIdFile, rec::Bytes(header));
            if (s != rec::kNoError)
                win::LogError("TWpDlg::FormHide", "route header time not stored: status " + std::to_string(s));
        }
    }
    shown = false;
    Grid->FocusCell(kColEta, 1);
    SetEditFocus(kEditFocusNone);
    main_.WaypointTableButtonUp();
    main_.HideObjectInformation();
    main_.WaypointWindowShownOrHidden();
}

// ---- defaults and zone

void TWpDlg::SetDefaultBoxes() {
    const core::R_typ* route = core::ActiveRoute;
    if (!route) return;
    // Remembered so that UpdateRoute can tell when the boxes belong to another route and need
    // loading again.
    boxesRoute_ = route;
    boxesRouteId_ = route->routeId;
    // Saved and put back because the callers differ: FormShow comes here with false, UpdateRoute
    // possibly with true.
    const bool wasShown = shown;
    shown = false;  // loading the boxes is no edit
    udSpd->SetPosition(route->defaultSpeed);
    udIdx->SetPosition(route->defaultXtd);
    udTurn->SetPosition(route->defaultRadius);
    udEta->SetPosition(table_.EtaZone);
    // Written directly, since the change handlers return early on an equal position and skip the
    // text shortly after a key. Position 125 shows "12.5".
    edSpd->setText(QString::asprintf("%.1f", udSpd->Position() * 0.1));
    edIdx->setText(QString::asprintf("%.2f", udIdx->Position() * 0.01));
    edTurn->setText(QString::asprintf("%.2f", udTurn->Position() * 0.01));
    // A zone of zero or above gets a plus sign, so 0 reads " +0" and 2 reads " +2"; a negative one
    // brings its own minus.
    edEta->setText(table_.EtaZone < 0 ? QString::asprintf(" %d", table_.EtaZone) : QString::asprintf(" +%d", table_.EtaZone));
    table_.boxSpeed = int16_t(udSpd->Position());
    table_.boxLane = int16_t(udIdx->Position());
    table_.boxTurn = int16_t(udTurn->Position());
    shown = wasShown;
}

// Gives no value for empty or unfinished text, such as "12." or ",5", so the caller leaves the
// up-down alone until more is typed. For the zone the plus sign that the box itself shows is
// removed first.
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
    // Noted before the position is set, so that the change handler sees a recent key and does not
    // rewrite the text being typed. The other three boxes do the same.
    lastKeyTime = QDateTime::currentMSecsSinceEpoch();
    main_.SetTypingHoldOff(kTypingHoldOffSeconds);
    // Digits beyond the step are cut off: 12.57 gives 125, which is 12.5. The small allowance
    // keeps a product that lands just under a whole number, such as 0.29 * 100 in the boxes below,
    // from losing a step.
    if (const auto x = BoxNumber(edSpd, false)) udSpd->SetPosition(int(std::floor(*x * 10 + 1e-9)));
}
void TWpDlg::edIdxKeyUp(QObject*) {
    lastKeyTime = QDateTime::currentMSecsSinceEpoch();
    main_.SetTypingHoldOff(kTypingHoldOffSeconds);
    if (const auto x = BoxNumber(edIdx, false)) udIdx->SetPosition(int(std::floor(*x * 100 + 1e-9)));
}
void TWpDlg::edTurnKeyUp(QObject*) {
    lastKeyTime = QDateTime::currentMSecsSinceEpoch();
    main_.SetTypingHoldOff(kTypingHoldOffSeconds);
    if (const auto x = BoxNumber(edTurn, false)) udTurn->SetPosition(int(std::floor(*x * 100 + 1e-9)));
}
void TWpDlg::edEtaKeyUp(QObject*) {
    lastKeyTime = QDateTime::currentMSecsSinceEpoch();
    main_.SetTypingHoldOff(kTypingHoldOffSeconds);
    // The zone is rounded to the nearest whole number where the other boxes cut off: 2.5 gives 3,
    // and -3 stays -3.
    if (const auto x = BoxNumber(edEta, true)) udEta->SetPosition(int(std::floor(*x + 0.5)));
}

// Shared by the speed, lane and turn handlers: writes the value into the route, refreshes the box
// unless a key was just pressed, and, if the window is shown, marks the defaults as changed and
// requests a refresh.
void TWpDlg::DefaultChanged(int16_t& routeValue, int16_t& lastDefault, int newValue, QLineEdit* box, double unit,
                            const char* format) {
    routeValue = int16_t(newValue);
    if (QDateTime::currentMSecsSinceEpoch() - lastKeyTime > kTypingHoldMs)
        box->setText(QString::asprintf(format, newValue * unit));
    // The up-down being changed still reports its old position here. Each caller therefore writes
    // the new value into its own table field after this method returns.
    table_.boxSpeed = int16_t(udSpd->Position());
    table_.boxLane = int16_t(udIdx->Position());
    table_.boxTurn = int16_t(udTurn->Position());
    if (!shown) return;  // the boxes were loaded, not changed
    // The primary route's defaults are the ones the next new route starts from.
    if (core::ActiveRoute == &core::PrimaryRoute) lastDefault = int16_t(newValue);
    table_.defaultsChanged = true;
    main_.SetTypingHoldOff(kTypingHoldOffSeconds);
    main_.SetRouteRefreshRequest(2);
}

void TWpDlg::udSpdChangingEx(bool& allowChange, int newValue) {
    core::R_typ* route = core::ActiveRoute;
    // An unchanged position ends here, so loading a route with the same default causes no refresh.
    // Without an active route there is nothing to write to.
    if (!allowChange || !route || newValue == udSpd->Position()) return;
    DefaultChanged(route->defaultSpeed, core::SettingsBlock.wp_spd_std, newValue, edSpd, 0.1, "%.1f");
    // Has to follow DefaultChanged, which has just filled this field with the old position.
    table_.boxSpeed = int16_t(newValue);
}
void TWpDlg::udIdxChangingEx(bool& allowChange, int newValue) {
    core::R_typ* route = core::ActiveRoute;
    if (!allowChange || !route || newValue == udIdx->Position()) return;
    DefaultChanged(route->defaultXtd, core::SettingsBlock.wp_index_std, newValue, edIdx, 0.01, "%.2f");
    table_.boxLane = int16_t(newValue);
    // Lane and turn mark the route as modified, and only when the user changed them; a value
    // loaded by SetDefaultBoxes does not.
    if (shown) table_.routeModified = true;
}
void TWpDlg::udTurnChangingEx(bool& allowChange, int newValue) {
    core::R_typ* route = core::ActiveRoute;
    if (!allowChange || !route || newValue == udTurn->Position()) return;
    DefaultChanged(route->defaultRadius, core::SettingsBlock.wp_turn_std, newValue, edTurn, 0.01, "%.2f");
    table_.boxTurn = int16_t(newValue);
    if (shown) table_.routeModified = true;
}
// The zone belongs to the settings and not to a route, so it can change without an active one. The
// limits of -12 and 12 fit the int8_t it is stored in.
void TWpDlg::udEtaChangingEx(bool& allowChange, int newValue) {
    if (!allowChange) return;
    table_.EtaZone = newValue;
    core::SettingsBlock.wp_t_eta = int8_t(newValue);  // the zone is kept with the settings
    if (QDateTime::currentMSecsSinceEpoch() - lastKeyTime > kTypingHoldMs)
        edEta->setText(newValue < 0 ? QString::asprintf(" %d", newValue) : QString::asprintf(" +%d", newValue));
    main_.SetRouteRefreshRequest(2);
}

// ---- check boxes

void TWpDlg::ckEditWpClick(QObject*) {
    if (table_.locked) return;
    // Set before the selection moves, so that the grid's selection handler already finds the new
    // mode.
    table_.editWaypoints = ckEditWp->isChecked();
    // Unchecked, the selection leaves the position columns: the leg-symbol column cannot be
    // selected, so the first column still open (the speed) takes it.
    Grid->FocusCell(ckEditWp->isChecked() ? kColLat : kColSpeed, std::max(Grid->Row(), 1));
}

void TWpDlg::ckEditWpMouseUp(QObject*) {
    // A locked route neither starts nor finishes editing in the main window, whatever the box
    // shows.
    if (table_.locked) return;
    if (ckEditWp->isChecked())
        main_.StartRouteEditing();
    else
        main_.FinishRouteEditing();
}

// The route painter reads the "Lane" box itself.
void TWpDlg::ckShowLanesClick(QObject*) { main_.RouteDisplayChanged(); }

void TWpDlg::ckShowInfoClick(QObject*) {
    // Stored first, so that the redraw asked for next finds the new value.
    core::SettingsBlock.info_lane = ckShowInfo->isChecked() ? 1 : 0;
    main_.RouteDisplayChanged();
}

void TWpDlg::ckShowWpNumClick(QObject*) {
    // Ignored until FormShow has finished and again once FormHide has begun.
    if (!shown) return;
    core::IniGlobals.route_show_wp_num = ckShowWpNum->isChecked();
    main_.RouteDisplayChanged();
}

}  // namespace korvan::objects
