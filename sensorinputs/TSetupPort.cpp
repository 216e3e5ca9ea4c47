/*
 * Shows the sensor table in a floating dialog and lets the operator choose the primary position.
 * The constructor builds the controls, connects their handlers and publishes the window through
 * g_window, which SetupPort() returns until the destructor clears it. Showing the window fills the
 * grid from the settings and time-out counts with the texts of SensorRows; Update() later
 * refreshes just the status column and whether the choice is enabled. The handlers write directly
 * to the shared settings, so OK merely closes. Keys reach FormKeyDown() through eventFilter()
 * before the focused control gets them.
 */
#include "sensorinputs/TSetupPort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/SysColours.h"
#include "core/frame/FrameDecorator.h"
#include "core/CoreNeeds.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/OwnTrackRingEmpty.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "iec450/Manage450Win.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/PlaceControl.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/TextCodec.h"
#include "sensorinputs/SensorRows.h"
#include "sentences/input/InputReading.h"

namespace korvan::sensorinputs {

namespace {

// Not an owner: it is null before the first window is constructed and after the current one is
// destroyed, so callers of SetupPort() must check.
TSetupPort* g_window = nullptr;

QString SlotDescription(int slot) {
    // Bound by reference so that sizeof gives the size of the whole field, not of a pointer.
    const auto& text = core::SettingsBlock.sensor_txt[slot];
    return QString::fromStdString(win::LoadFixedText(text, sizeof text));
}

using vcl::Place;
}  // namespace

TSetupPort* SetupPort() { return g_window; }

void EmptyOwnTrack() { core::EmptyOwnTrackRing(core::SettingsBlock); }

TSetupPort::TSetupPort(QWidget* parent) : QWidget(parent) {
    setObjectName("SetupPort");
    setWindowTitle("Nmea data inputs");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_QuitOnClose, false);  // a floating window never ends the program
    // The controls must exist before BindEvents() connects them.
    BuildForm();
    BindEvents();
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // Read after the decorator is installed, so that its margins are added and the client area
    // keeps its full size.
    const QMargins frame = contentsMargins();
    setFixedSize(kClientWidth + frame.left() + frame.right(), kClientHeight + frame.top() + frame.bottom());
    g_window = this;
}

TSetupPort::~TSetupPort() {
    // A window constructed later has replaced the pointer and must not be cleared by the older
    // one.
    if (g_window == this) g_window = nullptr;
}

void TSetupPort::BuildForm() {
    Panel1 = Place(new vcl::Panel(this), "Panel1", 0, 0, kClientWidth, kClientHeight);
    Panel1->SetBevelOuter(vcl::Bevel::Raised);

    SensorGrid = new vcl::StringGrid(Panel1);
    SensorGrid->setObjectName("SensorGrid");
    SensorGrid->SetScrollBars(vcl::GridScrollBars::None);
    SensorGrid->SetDefaultRowHeight(kRowHeight);
    SensorGrid->SetColCount(static_cast<int>(kColWidths.size()));
    SensorGrid->SetRowCount(kGridRows);
    SensorGrid->SetFixedCols(1);
    SensorGrid->SetFixedRows(1);
    SensorGrid->SetColSizing(true);  // the operator widens a column by its line in the titles
    int gridWidth = 0;
    for (int col = 0; col < SensorGrid->ColCount(); ++col) {
        SensorGrid->SetColWidths(col, kColWidths[static_cast<size_t>(col)]);
        gridWidth += kColWidths[static_cast<size_t>(col)] + SensorGrid->GridLineWidth();
    }
    // Every cell shows: the grid is as large as its cells and lines.
    const int border = 2 * SensorGrid->frameWidth();
    const int gridHeight = kGridRows * (kRowHeight + SensorGrid->GridLineWidth());
    SensorGrid->setGeometry((kClientWidth - gridWidth - border) / 2, 8, gridWidth + border, gridHeight + border);

    const int choiceTop = SensorGrid->geometry().bottom() + 12;
    const int left = SensorGrid->x();
    tx1 = Place(new QLabel("Use", Panel1), "tx1", left, choiceTop, 30, 24);
    cbPos = Place(new QComboBox(Panel1), "cbPos", left + 32, choiceTop, 120, 24);
    // The item order is a contract: cbPosChange() stores the index as PrimaryPositionSource, and
    // ShowPrimaryPosition() uses that source as the index.
    cbPos->addItems({"Position 1", "Position 2", "Dead recon"});
    tx2 = Place(new QLabel("as primary position", Panel1), "tx2", left + 160, choiceTop, 160, 24);
    ckBoth = Place(new QCheckBox("Display both primary and secondary position", Panel1), "ckBoth", left,
                   choiceTop + 32, 330, 24);
    Button1 = Place(new QPushButton("OK", Panel1), "Button1", kClientWidth - left - 75, choiceTop + 26, 75, 30);

    // Key preview: the window sees every key before the control that has the focus.
    installEventFilter(this);
    // findChildren searches the whole tree, but only as it stands now; a control created after
    // this line would get its keys without the preview.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void TSetupPort::BindEvents() {
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    // Only the operator's own changes: setting the controls from the settings runs no handler.
    connect(ckBoth, &QCheckBox::clicked, this, [this] { ckBothClick(ckBoth); });
    connect(cbPos, &QComboBox::activated, this, [this] { cbPosChange(cbPos); });
    connect(SensorGrid, &vcl::StringGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                SensorGridMouseDown(SensorGrid, button, shift, x, y);
            });
    SensorGrid->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect,
                                    vcl::GridDrawState state) { SensorGridDrawCell(canvas, col, row, rect, state); };
}

void TSetupPort::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimised window.
    // They must not refill the grid or move the window.
    if (!event->spontaneous()) FormShow(this);
}

void TSetupPort::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) FormHide(this);
}

// Previews a key press once and swallows it if FormKeyDown() sets the key to 0. A key ignored by
// the grid arrives again at Panel1 as the same event; Panel1 is an ancestor of the grid, so it
// counts as seen. The stored event pointer is compared, not dereferenced, and the ancestor test
// keeps a new event at the same address on the same control from being taken for the old one.
bool TSetupPort::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return QWidget::eventFilter(watched, event);
    auto* receiver = static_cast<QWidget*>(watched);
    // A key that a control leaves goes on to its parents: the window saw it at the first one.
    const bool seen =
        event == previewedKey_ && previewedBy_ && receiver != previewedBy_ && receiver->isAncestorOf(previewedBy_);
    previewedKey_ = event;
    previewedBy_ = receiver;
    if (seen) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    int key = keyEvent->key();
    FormKeyDown(this, key, keyEvent->modifiers());
    // True ends the delivery, so the control does not get the key; otherwise it handles the key as
    // usual.
    return key == 0;
}

void TSetupPort::FormShow(QObject* /*Sender*/) {
    QStringList names;
    // The first entry belongs to title row 0, which moves the name of slot n to row n + 1. Cell
    // (0, 0) is in both lists and gets "sensor" from each.
    names << kColumnTitles[0];
    for (const char* name : kRowNames) names << name;
    QStringList titles;
    for (const char* title : kColumnTitles) titles << title;
    SensorGrid->SetRowText(0, titles);
    SensorGrid->SetColText(0, names);

    // Passed along for every slot because the Rel. wind row takes its id from the Depth slot.
    const uint8_t depthKind = core::SettingsBlock.sensor_id[kSlotDepth];
    for (int slot = 0; slot < kShownSlots; ++slot)
        SensorGrid->SetCells(2, slot + 1,
                             QString::fromStdString(IdText(slot, core::SettingsBlock.sensor_id[slot], depthKind)));
    for (int slot = 0; slot < kShownSlots; ++slot) {
        const std::string source =
            SourceText(core::SettingsBlock.sensor_port[slot], core::IniGlobals.sensor_iec_sfi[static_cast<size_t>(slot)]);
        SensorGrid->SetCells(1, slot + 1, QString::fromStdString(source));
        SensorGrid->SetCells(3, slot + 1, SlotDescription(slot));
    }
    Update();
    // setChecked does not emit clicked, so ckBothClick() does not run and the own track is not
    // emptied by opening the window.
    ckBoth->setChecked(core::SettingsBlock.ship_pos2_show != 0);
    cbPos->setEnabled(PrimaryChoiceAllowed());
    ShowPrimaryPosition();
    const core::MainWindowForCore* main = core::MainWindowFor("TSetupPort::FormShow");
    const int mainHeight = main ? main->MainWindowHeightPx() : 0;
    // Puts the lower edge at the main window's height and keeps x: with heights 1000 and 400 the
    // window goes to y = 600. Without a main window the height is 0 and the position stays.
    if (mainHeight > 0) move(x(), mainHeight - frameGeometry().height());
}

void TSetupPort::Update() {
    for (int slot = 0; slot < kShownSlots; ++slot)
        SensorGrid->SetCells(4, slot + 1,
                             QString::fromStdString(StatusText(core::SensorTimeouts[static_cast<size_t>(slot)])));
    cbPos->setEnabled(PrimaryChoiceAllowed());
}

void TSetupPort::FormHide(QObject* /*Sender*/) {
    // Runs from hideEvent, so the main window's button is released whether the window went by OK,
    // Escape or the button itself.
    if (core::MainWindowForCore* main = core::MainWindowFor("TSetupPort::FormHide")) main->ReleaseNmeaDataButton();
}

void TSetupPort::Button1Click(QObject* /*Sender*/) { close(); }

void TSetupPort::ckBothClick(QObject* /*Sender*/) {
    core::SettingsBlock.ship_pos2_show = ckBoth->isChecked() ? 1 : 0;
    // The past-track window's switch for the secondary position track.
    if (core::SettingsBlock.trk_show_visible2 != 0) EmptyOwnTrack();
}

// Takes over one of the two positions; choosing dead reckoning puts the box back to the current
// source.
void TSetupPort::cbPosChange(QObject* /*Sender*/) {
    const int chosen = cbPos->currentIndex();
    if (chosen == kItemPosition1 || chosen == kItemPosition2)
        core::PrimaryPositionSource = chosen;
    else
        ShowPrimaryPosition();  // dead reckoning is not chosen here
    // Reads the box again instead of using `chosen`, because ShowPrimaryPosition() may just have
    // changed the selection.
    core::SettingsBlock.ship_pos_swap = cbPos->currentIndex() == kItemPosition2 ? 1 : 0;
}

// A known source is shown directly and ship_pos_swap stays as it is. For other values the main
// window decides: Position 1 if available, else Position 2, which is also the result without a
// main window. That fallback updates ship_pos_swap but leaves PrimaryPositionSource alone.
void TSetupPort::ShowPrimaryPosition() {
    const int32_t source = core::PrimaryPositionSource;
    if (source >= kItemPosition1 && source <= kItemDeadRecon) {
        cbPos->setCurrentIndex(source);
        return;
    }
    const core::MainWindowForCore* main = core::MainWindowFor("TSetupPort::Update");
    const bool position1 = main && main->Position1Available();
    cbPos->setCurrentIndex(position1 ? kItemPosition1 : kItemPosition2);
    core::SettingsBlock.ship_pos_swap = position1 ? 0 : 1;
}

// A negative count on either position slot locks the choice. A count of 0 does not, although that
// row then reads "no data".
bool TSetupPort::PrimaryChoiceAllowed() {
    return core::PrimaryPositionSource < 2 && core::SensorTimeouts[kSlotPosition1] >= 0 &&
           core::SensorTimeouts[kSlotPosition2] >= 0;
}

void TSetupPort::SensorGridDrawCell(QPainter& canvas, int /*col*/, int /*row*/, const QRect& rect,
                                    vcl::GridDrawState /*state*/) {
    // A stroked rectangle covers its size plus the pen: from one pixel before the cell to
    // one pixel after it.
    canvas.setPen(QPen(core::ToQColor(core::GetSysColor(core::COLOR_GRAYTEXT)), 0));
    canvas.setBrush(Qt::NoBrush);
    // For a cell 80 pixels wide at x = 10 the outline runs from x = 9 to x = 90, while the cell
    // itself covers 10 to 89.
    canvas.drawRect(QRect(rect.left() - 1, rect.top() - 1, rect.width() + 1, rect.height() + 1));
}

void TSetupPort::SensorGridMouseDown(QObject* /*Sender*/, Qt::MouseButton /*button*/,
                                     Qt::KeyboardModifiers /*shift*/, int x, int y) {
    int col = -1, row = -1;
    // Row 0 holds the titles. The upper bound also protects the index row - 1 into sensor_port
    // below.
    if (!SensorGrid->MouseToCell(QPoint(x, y), col, row) || row < 1 || row > kShownSlots) return;
    if (core::SettingsBlock.sensor_port[row - 1] != kIec450ChannelByte) return;
    iec450::TManage450Win* window = iec450::Manage450Win();
    if (window && window->isHidden()) window->show();
}

// The order matters. While external video is shown, a key other than Scroll Lock just restores the
// monitor input, so Escape then leaves this window open. Otherwise Escape hides it, and the
// remaining keys go to the main window's handler. Operator activity is registered first, so
// swallowed keys count too.
void TSetupPort::FormKeyDown(QObject* /*Sender*/, int& key, Qt::KeyboardModifiers shift) {
    sentences::RegisterOperatorActivity(0);
    core::MainWindowForCore* main = core::MainWindowFor("TSetupPort::FormKeyDown");
    if (main && main->ExternalVideoShown() && key != Qt::Key_ScrollLock) {
        main->RestoreMonitorInput();
        key = 0;
        return;
    }
    if (key == Qt::Key_Escape) {
        hide();
        key = 0;
        return;
    }
    if (main) main->MainFormKeyDown(key, shift.toInt());
}

// Returns the new state, true for shown. Showing and hiding run FormShow() and FormHide() through
// the window's events.
bool TSetupPort::ToggleFromButton() {
    if (isVisible()) {
        hide();
        return false;
    }
    show();
    return true;
}

}  // namespace korvan::sensorinputs
