/*
 * Runs the bearing list window: it takes new bearings, shows and edits them, draws them on the
 * chart, and files, prints and sends them. BearingEntries holds the state; adding, deleting,
 * re-anchoring or switching a range changes it first, and RefreshGrid then rebuilds rows, buttons
 * and size from it. Grid rows run from the newest entry down and are tied to entries by id through
 * RowIds_. The main window supplies positions and pixel conversions and is told when to repaint;
 * it may be null, and steps that need it are then left out. Estimates, file text and sentences
 * come from free functions.
 */
#include "navtools/brglist/TBrgList.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLayout>
#include <QMargins>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/frame/FrameDecorator.h"
#include "core/helpers/Formatting.h"
#include "core/helpers/Geometry.h"
#include "core/helpers/OverlayRepaint.h"
#include "core/helpers/ShipTime.h"
#include "core/settings/SettingsBlock.h"
#include "navtools/brglist/BearingDrLog.h"
#include "navtools/brglist/BearingEp.h"
#include "navtools/brglist/BearingFile.h"
#include "navtools/brglist/BrgListNeeds.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayPrimitives.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Com.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::navtools::brglist {

namespace {

constexpr int kFontPixels = 20;
constexpr int kButtonFontPixels = 17;
constexpr int kButtonPadding = 6;
constexpr int kPanel1Height = 57;
constexpr int kPanel2Height = 32;
constexpr int kRowHeight = 24;
constexpr int kColumnWidths[kBrgListColumns] = {23, 296, 84, 51, 62, 29};
constexpr const char* kHeaders[kBrgListColumns] = {"", "Note", "Timestamp", "Bearing", "Range", "LOP"};
constexpr const char* kExportCaption = "Export";
constexpr const char* kImportCaption = "Import";
constexpr int kCheckBoxInset = 4;
constexpr int kCheckBoxSize = 16;
// The box covers pixels 4 to 19 of its cell; a press counts from 5 to 18, just inside its edge.
constexpr int kCheckPressFirst = 5, kCheckPressLast = 18;
constexpr int kPickReachPx = 10;
constexpr int kLightReachPx = 20;
constexpr double kNotYetLopFactor = 1.25;
constexpr int kMaxSent = 5;
constexpr int kLopCircleRadius = 4;
constexpr int kRangeMarkHalfLength = 15;
constexpr int kPreviewDirtyHalf = 20;
constexpr int kSelectedPenWidth = 4, kPenWidth = 2;
constexpr const char* kFileFilter = "Excel CSV file (*.csv)|*.csv";
constexpr const char* kFormatError = "Error in bearing list file format, unable to load the file";
constexpr const char* kMessageCaption = "KORVAN";
constexpr double kHundredthsPerNm = 100.0;

double Rad(double deg) { return deg * M_PI / 180.0; }

ce::GeoPoint Moved(const ce::GeoPoint& start, double bearingDeg, double distanceNm)
{
    ce::GeoPoint out = start;
    ce::geo::DirPosComputation(start, out, Rad(bearingDeg), distanceNm);
    return out;
}

// The format is compared, not interpreted: "hhnn" gives hours and minutes such as 0741, and any
// other text gives day, month and time.
QString TimeText(double time, const char* format)
{
    const auto t = win::DecodeOleDate(time).value_or(win::DateTimeParts{});
    return QString::fromStdString(std::string(format) == "hhnn"
                                      ? core::FormatText("%02d%02d", t.hour, t.minute)
                                      : core::FormatText("%02d/%02d %02d:%02d", t.day, t.month, t.hour, t.minute));
}

QString BearingText(double deg) { return QString::fromStdString(core::FormatText("%05.1f\u00B0", deg)); }

// A tick through `at` at right angles to the bearing, corrected by the chart rotation.
void DrawRangeMark(QPainter& canvas, QPoint at, double bearingDeg, const overlay::PrimitiveContext& context)
{
    // For a bearing of 0 on an unrotated chart this is 90 degrees and the tick runs level, 15
    // pixels to each side at a size factor of 1. The minus before the cosine is there because
    // screen y grows downward.
    double across = Rad(bearingDeg + 90.0);
    if (context.chartRotation != 0) across -= Rad(context.chartRotation);
    const int half = int(context.displaySizeFactor * kRangeMarkHalfLength);
    const QPoint d(int(std::sin(across) * half), int(-std::cos(across) * half));
    canvas.drawLine(at - d, at + d);
}

bool Near(QPoint a, QPoint b, int reach, bool inclusive)
{
    const int dx = std::abs(a.x() - b.x()), dy = std::abs(a.y() - b.y());
    return inclusive ? dx <= reach && dy <= reach : dx < reach && dy < reach;
}

}  // namespace

TBrgList::TBrgList(MainWindowForBrgList* window, std::filesystem::path programFolder, QWidget* parent, Clock now)
    : QDialog(parent), window_(window), programFolder_(std::move(programFolder)), now_(std::move(now))
{
    setObjectName("BrgList");
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Without this Qt would count the window when it decides whether the last one has closed and
    // the program should quit.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(vcl::FormFont("Haettenschweiler", kFontPixels));

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Grid = new vcl::StringGrid(Panel1);
    Grid->setObjectName("Grid");
    Grid->SetColCount(kBrgListColumns);
    Grid->SetRowCount(2);
    // The column titles; a language switch replaces them, the refills keep them.
    for (int col = 0; col < kBrgListColumns; ++col) Grid->SetCells(col, 0, kHeaders[col]);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(0);
    Grid->SetDefaultRowHeight(kRowHeight);
    Grid->SetGridLines(true);
    Grid->SetEditing(true);
    Grid->SetScrollBars(vcl::GridScrollBars::Vertical);
    auto* gridLayout = new QVBoxLayout(Panel1);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(Grid);

    Panel2 = new QWidget(this);
    Panel2->setObjectName("Panel2");
    Panel2->setFixedHeight(kPanel2Height);
    auto* buttons = new QHBoxLayout(Panel2);
    buttons->setContentsMargins(1, 1, 1, 1);
    buttons->setSpacing(1);
    // Ten captions share the window's width: each button is as wide as its caption (FitButtons).
    QFont captions = font();
    captions.setPixelSize(kButtonFontPixels);
    auto add = [&](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(caption, Panel2);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(captions);
        buttons->addWidget(b, 1);
    };
    add(btnAll, "btnAll", "All");
    add(btnNone, "btnNone", "None");
    add(btnDelete, "btnDelete", "Delete");
    add(btnUseRange, "btnUseRange", "Range");
    add(btnSaveEP, "btnSaveEP", "Save EP");
    add(btnExport, "btnExport", kExportCaption);
    add(btnSend, "btnSend", "Send");
    add(btnSendEP, "btnSendEP", "Send EP");
    add(btnPrint, "btnPrint", "Print");
    add(btnReAnchor, "btnReAnchor", "ReAnchor");
    btnReAnchor->setCheckable(true);
    // The two captions are kept because one button carries both, changed by RefreshGrid as the
    // list fills or empties.
    ExportCaption_ = kExportCaption;
    ImportCaption_ = kImportCaption;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);

    BindEvents();
    // FormCreate: the note column is the current one.
    Grid->SetCol(kColNote);
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    BearingEntries.clear();
    RefreshGrid();
}

void TBrgList::BindEvents()
{
    connect(btnAll, &QPushButton::clicked, this, [this] { btnAllClick(); });
    connect(btnNone, &QPushButton::clicked, this, [this] { btnNoneClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnUseRange, &QPushButton::clicked, this, [this] { btnUseRangeClick(); });
    connect(btnSaveEP, &QPushButton::clicked, this, [this] { btnSaveEPClick(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
    connect(btnSend, &QPushButton::clicked, this, [this] { btnSendClick(); });
    connect(btnSendEP, &QPushButton::clicked, this, [this] { btnSendEPClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnReAnchor, &QPushButton::clicked, this, [this] { btnReAnchorClick(); });
    Grid->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState) {
        GridDrawCell(canvas, col, row, rect);
    };
    Grid->OnSelectCell = [this](int col, int row, bool& canSelect) { GridSelectCell(col, row, canSelect); };
    connect(Grid, &vcl::StringGrid::MouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        if (button == Qt::LeftButton) GridMouseDown({x, y});
    });
    connect(Grid, &vcl::StringGrid::SetEditText, this,
            [this](int col, int row, const QString& text) { GridSetEditText(col, row, text); });
}

double TBrgList::Now() const
{
    if (now_) return now_();
    // The system clock runs in UTC, so the PC's offset is added: two hours are 7200 / 86400 =
    // 0.0833 of a day.
    return win::OleDateFromTime(std::chrono::system_clock::now()) + QDateTime::currentDateTime().offsetFromUtc() / 86400.0;
}

// ---- Entries ----

void TBrgList::AddBearing(int kind, double observationDayFraction)
{
    if (window_ == nullptr || kind < int(BearingKind::Chart) || kind > int(BearingKind::BearingAndRange)) return;
    TBearings e;
    e.time = Now();
    e.kind = BearingKind(kind);
    // Every bearing but an entered one starts at own ship: without its position there is no line.
    const std::optional<ce::GeoPoint> own = window_->OwnShipPosition();
    if (!own && e.kind != BearingKind::Entered) {
        win::LogError("TBrgList::AddBearing", "own ship's position is not known: the bearing is not added");
        return;
    }
    switch (e.kind) {
    case BearingKind::Chart:
        e.from = *own;
        e.to = window_->ChartCursorPosition();
        break;
    case BearingKind::Entered: {
        const EnteredBearingLine line = window_->EnteredBearing();
        e.from = line.farPoint;
        e.to = line.origin;
        // The line already ends at the chosen origin, so it is a line of position at once, without
        // re-anchoring.
        e.lop = true;
        break;
    }
    case BearingKind::Observed: {
        // The observation lies a little back in time: at 0.50 of the day with a reading from 0.49,
        // 0.01 day has passed. A reading ahead of the clock gives zero, and the bearing then
        // starts at the present time and place.
        const double elapsed = std::max(0.0, (e.time - std::floor(e.time)) - observationDayFraction);
        e.time -= elapsed;
        // Own ship is moved back along its course by the way made since: 0.01 day at 10 knots is
        // 0.01 * 24 * 10 = 2.4 NM. The entry's time was moved back by the same span, so place and
        // time agree.
        e.from = Moved(*own, window_->DeadReckoningCourseDeg() + 180.0,
                       elapsed * 24.0 * window_->SpeedOverGroundKnots());
        const ObservedBearingReading observed = window_->ObservedBearing();
        const double pixelsPerNm = window_->ChartPixelsPerNm();
        // No range is known, so the line gets half a screen height: 1000 pixels at 50 per NM make
        // 10 NM. With no scale the length is zero.
        const double length = pixelsPerNm > 0 ? window_->ScreenHeight() / 2.0 / pixelsPerNm : 0.0;
        e.to = Moved(e.from, observed.bearingDeg, length);
        e.note = core::FormatText("OBD %02d", observed.number);
        break;
    }
    default: {
        const RadarCursorReading radar = window_->RadarCursor();
        e.from = *own;
        // The end is laid off from the radar antenna while the line starts at own ship, so the two
        // need not share a point. A range of 525 is 5.25 NM.
        e.to = Moved(radar.reference, radar.bearingDeg, radar.rangeHundredthsNm / kHundredthsPerNm);
        e.note = "Radar";
        break;
    }
    }
    MeasureBearing(e);
    // The counter only moves on, so an id freed by a deletion is not given out again before an
    // import restarts the numbering.
    e.id = NextId_++;
    BearingEntries.push_back(std::move(e));
    if (isHidden()) show();
    RefreshGrid();
    CurrentToLastEntry();
}

void TBrgList::CurrentToLastEntry()
{
    CurrentEntry_ = int(BearingEntries.size()) - 1;
    CurrentRow_ = 1;
    Grid->FocusCell(kColNote, 1);
}

// Finds the entry behind a grid row through its id. The pointer leads into the vector, so it is
// good only until entries are added or removed; the title row and the blank row of an empty list
// give null.
TBearings* TBrgList::EntryOfRow(int row)
{
    if (row < 1 || row >= int(RowIds_.size())) return nullptr;
    const int index = IndexOfId(RowIds_[size_t(row)]);
    return index < 0 ? nullptr : &BearingEntries[size_t(index)];
}

int TBrgList::IndexOfId(int32_t id) const
{
    if (id < 0) return -1;
    for (size_t i = 0; i < BearingEntries.size(); ++i)
        if (BearingEntries[i].id == id) return int(i);
    return -1;
}

// ---- Grid and buttons ----

void TBrgList::PlaceAtFoot()
{
    // The frame is included on both sides: a main window 1000 high and this one 200 high with its
    // title bar give a top of 800.
    if (window_ != nullptr) move(x(), window_->MainWindowHeight() - frameGeometry().height());
}

// Rebuilds everything shown from the list, in a fixed order: rows and ids, button states, window
// size, then the place at the foot, which depends on the new height. Selection is not written into
// cells but painted from the entries.
void TBrgList::RefreshGrid()
{
    int panel1 = kPanel1Height;
    RowIds_.assign(1, -1);
    if (!BearingEntries.empty()) {
        btnExport->setText(ExportCaption_);
        const int rows = int(BearingEntries.size()) + 1;
        Grid->SetRowCount(rows);
        RowIds_.resize(size_t(rows), -1);
        for (size_t i = 0; i < BearingEntries.size(); ++i) {
            const TBearings& e = BearingEntries[i];
            // Reverses the order: with three entries there are four rows, and entry 0 goes to row
            // 3 while entry 2, the newest, goes to row 1.
            const int row = rows - 1 - int(i);
            RowIds_[size_t(row)] = e.id;
            Grid->SetCells(kColCheck, row, QString());
            Grid->SetCells(kColNote, row, QString::fromStdString(e.note));
            Grid->SetCells(kColTime, row, TimeText(e.time, "dd/mm hh:nn"));
            Grid->SetCells(kColBearing, row, BearingText(e.bearingDeg));
            Grid->SetCells(kColRange, row,
                           e.kind == BearingKind::BearingAndRange
                               ? QString::fromStdString(core::FormatText("%.02f NM", e.rangeNm))
                               : QString());
            Grid->SetCells(kColLop, row, e.lop ? "  X" : "");
        }
        // The base height already holds one row, so three entries add two pitches; from kShownRows
        // on the window stops growing and the grid scrolls.
        panel1 += kRowPitch * (std::min(rows - 1, kShownRows) - 1);
        Panel1->setFixedHeight(panel1);
        UpdateButtons();
    } else {
        Grid->SetRowCount(2);
        RowIds_.assign(2, -1);
        for (int col = kColNote; col < kBrgListColumns; ++col) Grid->SetCells(col, 1, QString());
        Panel1->setFixedHeight(panel1);
        for (QPushButton* b : {btnAll, btnNone, btnDelete, btnSaveEP, btnReAnchor, btnPrint, btnUseRange, btnSend, btnSendEP})
            b->setEnabled(false);
        btnExport->setEnabled(true);
        btnExport->setText(ImportCaption_);
    }
    setFixedSize(std::max(kWidth, FitButtons()), panel1 + kPanel2Height);
    PlaceAtFoot();
    if (window_ != nullptr) window_->RequestChartRepaint();
    // A changed selection alters no cell text, so the check boxes need a repaint asked for.
    Grid->viewport()->update();
}

int TBrgList::FitButtons()
{
    // Each button as wide as its caption in the language in use; a longer language widens the
    // window rather than cutting the captions.
    const QFontMetrics metrics(btnAll->font());
    const QMargins margins = Panel2->layout()->contentsMargins();
    int row = margins.left() + margins.right();
    const QList<QPushButton*> buttons = Panel2->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    for (QPushButton* b : buttons) {
        b->setMinimumWidth(metrics.horizontalAdvance(b->text()) + kButtonPadding);
        row += b->minimumWidth();
    }
    // Ten buttons of 60 pixels with a spacing and margins of 1 make 600 + 9 + 2 = 611.
    return row + Panel2->layout()->spacing() * int(std::max<qsizetype>(buttons.size() - 1, 0));
}

// Works out from the count and the selection which buttons make sense. RefreshGrid calls it for a
// filled list, and GridMouseDown after a tick, where the rows themselves do not change.
void TBrgList::UpdateButtons()
{
    const int count = int(BearingEntries.size());
    int selected = 0;
    bool rangeable = false;
    for (const TBearings& e : BearingEntries) {
        if (!e.selected) continue;
        ++selected;
        // The same condition as in btnUseRangeClick, turned round: if one changes, the other has
        // to follow, or the button would light with nothing to switch.
        if (e.kind != BearingKind::Observed && !(e.kind == BearingKind::Chart && e.lop)) rangeable = true;
    }
    const bool ep = CanComputeEp();
    btnAll->setEnabled(count > 1 && selected < count);
    btnNone->setEnabled(selected > 0);
    btnDelete->setEnabled(selected > 0);
    btnUseRange->setEnabled(rangeable);
    btnSaveEP->setEnabled(ep);
    btnExport->setEnabled(selected > 0 || count == 0);
    btnSend->setEnabled(selected >= 1 && selected <= kMaxSent);
    btnSendEP->setEnabled(ep);
    btnPrint->setEnabled(selected > 0);
    btnReAnchor->setEnabled(count > 0);
}

void TBrgList::GridDrawCell(QPainter& canvas, int col, int row, const QRect& rect) const
{
    if (col != kColCheck || row < 1 || BearingEntries.empty() || row >= int(RowIds_.size())) return;
    const int index = IndexOfId(RowIds_[size_t(row)]);
    if (index < 0) return;
    QStyleOptionButton box;
    box.rect = QRect(rect.topLeft() + QPoint(kCheckBoxInset, kCheckBoxInset), QSize(kCheckBoxSize, kCheckBoxSize));
    box.state = QStyle::State_Enabled | (BearingEntries[size_t(index)].selected ? QStyle::State_On : QStyle::State_Off);
    box.palette = Grid->palette();
    Grid->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &canvas, Grid);
}

void TBrgList::GridMouseDown(QPoint at)
{
    int col = -1, row = -1;
    if (!Grid->MouseToCell(at, col, row) || col != kColCheck) return;
    const QPoint inCell = at - Grid->CellRect(kColCheck, row).topLeft();
    if (inCell.x() < kCheckPressFirst || inCell.x() > kCheckPressLast || inCell.y() < kCheckPressFirst ||
        inCell.y() > kCheckPressLast)
        return;
    TBearings* e = EntryOfRow(row);
    if (e == nullptr) return;
    e->selected = !e->selected;
    Grid->viewport()->update();
    UpdateButtons();
    if (window_ != nullptr) window_->RequestChartRepaint();
}

void TBrgList::GridSelectCell(int col, int row, bool& canSelect)
{
    canSelect = col == kColNote;
    if (!canSelect) return;
    CurrentRow_ = row;
    CurrentCol_ = col;
    CurrentEntry_ = row < int(RowIds_.size()) ? IndexOfId(RowIds_[size_t(row)]) : -1;
}

void TBrgList::GridSetEditText(int col, int row, const QString& text)
{
    if (col != kColNote || row < 1) return;
    if (TBearings* e = EntryOfRow(row)) {
        // Typed text goes straight into the entry. The grid already shows it, so no refill
        // follows, which would write the cell while it is being edited.
        e->note = text.toStdString();
        if (window_ != nullptr) window_->RequestChartRepaint();
    }
}

void TBrgList::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TBrgList::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    FormHide();
}

void TBrgList::FormShow()
{
    // The fixed widths come back on each showing because FitColumnTitles only widens the later
    // columns and would keep the room taken for an earlier language.
    for (int col = 0; col < kBrgListColumns; ++col) Grid->SetColWidths(col, kColumnWidths[col]);
    FitColumnTitles();
    btnReAnchor->setChecked(false);
    ReanchorPick_ = -1;
    RefreshGrid();
    UpdateButtons();
    if (window_ == nullptr) return;
    window_->OpenBearingEntry();
    window_->HideLinesOfPositionPage();
}

// A column title longer than its column (a language's) widens the column; the note column
// gives the room, so the grid keeps its width.
void TBrgList::FitColumnTitles()
{
    const QFontMetrics metrics(Grid->font());
    constexpr int kTitlePadding = 8;
    int taken = 0;
    for (int col = 2; col < kBrgListColumns; ++col) {
        const int needed = metrics.horizontalAdvance(Grid->Cells(col, 0)) + kTitlePadding;
        if (needed <= Grid->ColWidths(col)) continue;
        taken += needed - Grid->ColWidths(col);
        Grid->SetColWidths(col, needed);
    }
    constexpr int kNoteColumn = 1, kNarrowestNote = 60;
    // A title needing 70 pixels in the 51-pixel bearing column takes 19, so the notes shrink from
    // 296 to 277. Below 60 they do not go, and the columns together then become wider.
    Grid->SetColWidths(kNoteColumn, std::max(kNarrowestNote, kColumnWidths[kNoteColumn] - taken));
}

void TBrgList::FormHide()
{
    if (window_ == nullptr) return;
    window_->RequestChartRepaint();
    window_->CloseBearingEntry();
}

void TBrgList::btnAllClick()
{
    for (TBearings& e : BearingEntries) e.selected = true;
    RefreshGrid();
}

void TBrgList::btnNoneClick()
{
    for (TBearings& e : BearingEntries) e.selected = false;
    RefreshGrid();
}

void TBrgList::btnDeleteClick()
{
    // The remaining entries keep their ids and order; the refill has to come before the current
    // row is set, as the row count changes.
    std::erase_if(BearingEntries, [](const TBearings& e) { return e.selected; });
    RefreshGrid();
    CurrentToLastEntry();
}

void TBrgList::btnUseRangeClick()
{
    bool changed = false;
    for (TBearings& e : BearingEntries) {
        if (!e.selected || e.kind == BearingKind::Observed || (e.kind == BearingKind::Chart && e.lop)) continue;
        // The first press gives a plain bearing a range, the next takes it to RangeSwitchedOff and
        // not back to its former kind, and a third brings the range back. The stored rangeNm is
        // not touched.
        e.kind = e.kind == BearingKind::BearingAndRange ? BearingKind::RangeSwitchedOff : BearingKind::BearingAndRange;
        changed = true;
    }
    CurrentEntry_ = int(BearingEntries.size()) - 1;
    CurrentRow_ = 1;
    if (!changed) return;
    RefreshGrid();
}

// ---- Estimated position ----

bool TBrgList::CanComputeEp() const { return window_ != nullptr && brglist::CanComputeEp(BearingEntries, *window_); }

std::optional<EstimatedPosition> TBrgList::ComputeEp() const
{
    if (window_ == nullptr) return std::nullopt;
    // The namespace is spelled out because the member of the same name hides the free function.
    return brglist::ComputeEp(BearingEntries, *window_);
}

void TBrgList::btnSaveEPClick()
{
    const std::optional<EstimatedPosition> ep = ComputeEp();
    if (!ep) return;
    // A result proves that the window is there, since ComputeEp gives none without it.
    window_->RequestChartRepaint();
    window_->StoreEstimatedPosition(*ep);
    WriteEpToDrLog(*ep);
}

bool TBrgList::WriteEpToDrLog(const EstimatedPosition& ep)
{
    if (window_ == nullptr) return false;
    std::vector<const TBearings*> selected;
    for (const TBearings& e : BearingEntries)
        if (e.selected) selected.push_back(&e);
    const double now = Now();
    const bool written = AppendBearingEpBlock(programFolder_, now, BearingEpBlock(ep, selected, window_->CourseOverGroundDeg(),
                                                                                  window_->SpeedOverGroundKnots()));
    if (!written) win::LogError("TBrgList::WriteEpToDrLog", "file 001: the dead-reckoning log cannot be written");
    window_->DeadReckoningLogChanged();
    return written;
}

// ---- Re-anchoring ----

bool TBrgList::ReanchorDown() const { return btnReAnchor->isChecked(); }

void TBrgList::btnReAnchorClick()
{
    // Qt has already flipped the button when this runs, so checked means it has just gone down;
    // only then does the bearing tool have to give way.
    if (btnReAnchor->isChecked() && window_ != nullptr && window_->BearingToolOn()) window_->SwitchBearingToolOff();
    ReanchorPick_ = -1;
}

void TBrgList::ReleaseReanchor()
{
    // setChecked sends no clicked signal, so btnReAnchorClick does not run and the pick has to be
    // dropped here.
    btnReAnchor->setChecked(false);
    ReanchorPick_ = -1;
}

// Gives the length of the re-anchored line. A measured range is kept as it is; otherwise the
// longer of the stored range and the distance from the old start to the anchor counts. With 6 NM
// stored and 4 NM to the anchor that is 6 for a line of position and 6 * 1.25 = 7.5 for a bearing
// not yet one.
double TBrgList::ReanchorRange(const TBearings& e, const ce::GeoPoint& anchor) const
{
    if (e.kind == BearingKind::BearingAndRange) return e.rangeNm;
    double distance = 0.0, bearing = 0.0;
    core::RhumbLineDistBrg(distance, bearing, e.from, anchor);
    const double range = std::max(distance, e.rangeNm);
    return e.lop ? range : range * kNotYetLopFactor;
}

// Works in two clicks: the first picks an entry by its far end, the second moves that entry to the
// new anchor. ReanchorPick_ carries the choice between them, and an index outside the list counts
// as no pick.
void TBrgList::ReanchorClick(QPoint click)
{
    if (window_ == nullptr) return;
    if (ReanchorPick_ < 0 || ReanchorPick_ >= int(BearingEntries.size())) {
        for (size_t i = 0; i < BearingEntries.size(); ++i) {
            const std::optional<QPoint> to = window_->GeoToScreen(BearingEntries[i].to);
            if (to && Near(*to, click, kPickReachPx, true)) {
                ReanchorPick_ = int(i);
                window_->RequestChartRepaint();
                return;
            }
        }
        return;
    }
    TBearings& e = BearingEntries[size_t(ReanchorPick_)];
    ce::GeoPoint anchor = window_->ChartCursorPosition();
    if (const std::optional<LightNearClick> light = window_->LightNear(click)) {
        // A light near the click pulls the anchor onto its own position; a light without a
        // description leaves the note as it was.
        anchor = light->position;
        if (!light->description.empty()) e.note = light->description;
    }
    // Taken before the entry changes, because the range depends on the old start, the old length
    // and the line-of-position mark.
    const double range = ReanchorRange(e, anchor);
    e.from = Moved(anchor, e.bearingDeg + 180.0, range);
    e.to = anchor;
    e.rangeNm = range;
    // From now on the factor for bearings not yet a line of position no longer applies, so moving
    // the line again does not stretch it each time.
    e.lop = true;
    ReanchorPick_ = -1;
    RefreshGrid();
    window_->RequestChartRepaint();
}

// ---- Painting ----

void TBrgList::PaintBearings(QPainter& canvas, const overlay::PrimitiveContext& context) const
{
    if (window_ == nullptr) return;
    const QColor colour = ce::fromColorRef(context.legLabelColour);
    canvas.save();
    canvas.setBrush(Qt::NoBrush);
    for (const TBearings& e : BearingEntries) {
        const std::optional<QPoint> from = window_->GeoToScreen(e.from), to = window_->GeoToScreen(e.to);
        if (!from || !to) continue;
        canvas.setPen(QPen(colour, e.selected ? kSelectedPenWidth : kPenWidth));
        if (e.lop)
            canvas.drawEllipse(*to, kLopCircleRadius, kLopCircleRadius);
        else
            overlay::DrawChevrons(canvas, context, 1, *to, Rad(e.bearingDeg));
        canvas.drawLine(*from, *to);
        const bool withRange = e.kind == BearingKind::BearingAndRange;
        // A line of position has its object at the far end, so the range is marked at the near
        // one; otherwise the mark sits at the far end.
        if (withRange) DrawRangeMark(canvas, e.lop ? *from : *to, e.bearingDeg, context);
        overlay::DrawCourseLabel(canvas, context, TimeText(e.time, "hhnn"), *from, *to, e.bearingDeg,
                                 withRange ? QString() : QString::fromStdString(e.note), true, false);
    }
    canvas.restore();
}

// Draws the picked bearing as the second click would leave it, before anything is changed: range
// and start come from the same calculation as in ReanchorClick. It follows the cursor and does not
// look for lights.
void TBrgList::PaintReanchorPreview(QPainter& canvas, QPoint pan, const overlay::PrimitiveContext& context) const
{
    if (window_ == nullptr || ReanchorPick_ < 0 || ReanchorPick_ >= int(BearingEntries.size())) return;
    const TBearings& e = BearingEntries[size_t(ReanchorPick_)];
    const ce::GeoPoint anchor = window_->ChartCursorPosition();
    const double range = ReanchorRange(e, anchor);
    const std::optional<QPoint> from = window_->GeoToScreen(Moved(anchor, e.bearingDeg + 180.0, range));
    if (!from) return;
    const QPoint cursor = window_->ChartCursorPoint() + pan;
    const QPoint start = *from + pan;
    const int width = e.selected ? kSelectedPenWidth : kPenWidth;
    const QColor colour = ce::fromColorRef(context.legLabelColour);
    canvas.save();
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QPen(colour, width));
    canvas.drawEllipse(cursor, kLopCircleRadius, kLopCircleRadius);
    const bool withRange = e.kind == BearingKind::BearingAndRange;
    if (withRange) DrawRangeMark(canvas, start, e.bearingDeg, context);
    overlay::DrawCourseLabel(canvas, context, TimeText(e.time, "hhnn"), start, cursor, e.bearingDeg,
                             withRange ? QString() : QString::fromStdString(e.note), true, false);
    overlay::DrawLine(canvas, context.legLabelColour, width, cursor, start, overlay::kDot);
    canvas.restore();
    // A point at (100, 50) marks the square from (80, 30) to (120, 70) as dirty, one square around
    // each end of the line.
    for (const QPoint p : {cursor, start})
        core::AddOverlayDirtyRect({p.x() - kPreviewDirtyHalf, p.y() - kPreviewDirtyHalf, p.x() + kPreviewDirtyHalf,
                                   p.y() + kPreviewDirtyHalf});
}

// ---- Files ----

std::optional<std::filesystem::path> TBrgList::BearingFileOf(bool logFolder, FileChoice choice) const
{
    // The log file has a fixed place and needs no dialog; only a chosen file goes through one,
    // where no choice means no path.
    if (logFolder) return BearingFilePath(programFolder_);
    vcl::FileDialogRequest request;
    request.filter = kFileFilter;
    request.initialDir = (programFolder_ / "Log").string();
    const std::optional<std::string> chosen =
        choice == FileChoice::Save ? vcl::FileDialogService().Save(request) : vcl::FileDialogService().Open(request);
    if (!chosen) return std::nullopt;
    return std::filesystem::path(*chosen);
}

bool TBrgList::ExportBearings(bool logFolder)
{
    const std::optional<std::filesystem::path> file = BearingFileOf(logFolder, FileChoice::Save);
    if (!file) return false;
    std::error_code ec;
    // The error code form does not throw; a folder that cannot be made shows up as a failed write.
    std::filesystem::create_directories(file->parent_path(), ec);
    // The log file keeps the whole list, a chosen file only the selected entries.
    const win::WriteResult written = win::AtomicWriteFile(*file, BearingFileBytes(BearingEntries, !logFolder));
    if (!written) win::LogError("TBrgList::ExportBearings", written.error);
    return bool(written);
}

bool TBrgList::ImportBearings(bool logFolder)
{
    // Cleared before the file is even chosen, so a cancelled dialog, a wrong header or a file that
    // does not open leaves an empty list.
    BearingEntries.clear();
    NextId_ = 0;
    CurrentEntry_ = -1;
    const std::optional<std::filesystem::path> file = BearingFileOf(logFolder, FileChoice::Open);
    if (!file) return false;
    BearingFileContents contents = ReadBearingFile(*file, !logFolder);
    if (contents.result == BearingFileRead::WrongHeader) {
        vcl::ShowMessageBox(kFormatError, kMessageCaption, vcl::MB_OK);
        return false;
    }
    if (contents.result != BearingFileRead::Read) return false;
    // Entries from the file all carry id 0 and would be taken for one another in IndexOfId without
    // their own numbers.
    for (TBearings& e : contents.entries) e.id = NextId_++;
    BearingEntries = std::move(contents.entries);
    CurrentEntry_ = int(BearingEntries.size()) - 1;
    return true;
}

void TBrgList::btnExportClick()
{
    if (!BearingEntries.empty()) {
        ExportBearings(false);
        return;
    }
    ImportBearings(false);
    if (BearingEntries.empty()) return;
    if (window_ != nullptr) window_->RequestChartRepaint();
    RefreshGrid();
}

bool TBrgList::WriteBearingPrintFile(const std::filesystem::path& file) const
{
    if (BearingEntries.empty()) return false;
    const std::string bytes = WindowsFileText(BearingPrintText(BearingEntries, QDateTime::currentDateTime()));
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const win::WriteResult written = win::AtomicWriteFile(file, bytes);
    if (!written) win::LogError("TBrgList::WriteBearingPrintFile", written.error);
    return bool(written);
}

void TBrgList::btnPrintClick()
{
    const std::filesystem::path file = BearingPrintFilePath(programFolder_);
    // Opened only after a successful write, so an older print file is not shown in its place.
    if (WriteBearingPrintFile(file) && window_ != nullptr) window_->ShowPrintText(file);
}

// ---- Sentences ----

std::vector<std::string> TBrgList::BuildBearingSentences(bool withEp)
{
    std::optional<EstimatedPosition> ep;
    if (withEp) {
        if (!btnSendEP->isEnabled()) return {};
        ep = ComputeEp();
        if (!ep) return {};
    }
    std::vector<std::string> message = brglist::BuildBearingSentences(BearingEntries, core::SettingsBlock.time_zone,
                                                                      SentenceSequence_, ep, core::NowWithOffset());
    // The number advances for each message built, sent or not, and stays put when nothing was
    // selected.
    if (!message.empty()) SentenceSequence_ = NextMessageSequence(SentenceSequence_);
    return message;
}

void TBrgList::SendBearingSentences(const std::vector<std::string>& message)
{
    if (!message.empty() && window_ != nullptr) window_->SendProprietarySentences(message);
}

void TBrgList::btnSendClick() { SendBearingSentences(BuildBearingSentences(false)); }

void TBrgList::btnSendEPClick() { SendBearingSentences(BuildBearingSentences(true)); }

}  // namespace korvan::navtools::brglist
