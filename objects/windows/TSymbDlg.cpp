/*
 * Builds the window that chooses which stored objects are displayed, by kind, colour and date, and
 * that opens the object editing bars and line lists. The choices live in core::SettingsBlock, not
 * in the widgets: showing the window fills the controls from it, and the handlers write changes
 * back at once, so closing has nothing left to save. The handlers then ask the main window for a
 * refresh countdown, an overlay redraw or both. The loading_ flag separates changes made by code
 * from the user's; while it is set, the date and colour handlers store nothing.
 */
#include "objects/windows/TSymbDlg.h"

#include <QButtonGroup>
#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/frame/FrameDecorator.h"
#include "core/settings/SettingsBlock.h"
#include "objects/windows/CaptionStretch.h"
#include "objects/windows/DatePickerDays.h"
#include "platform/vcl/DialogButtonKeys.h"
#include "platform/vcl/FixedRowHeight.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/PlaceControl.h"

namespace korvan::objects {

using vcl::Place;

namespace {


// The rows of the colour list: object colours 1..6, as drawn by day, and the colour scheme's
// sample of the same colour.
const struct {
    // The row's position is its bit in obj_sel_color: red is bit 0, black bit 5. Reordering the
    // rows would change what an already stored selection means.
    const char* name;
    QColor colour;
    // A pointer to member lets ShowSwatches read the same colour from two sample sets, the day
    // values and those in force.
    core::ColorRef core::SampleColours::*sample;
} kColourRows[] = {{"red", QColor(255, 0, 0), &core::SampleColours::red},
                   {"blue", QColor(0, 0, 255), &core::SampleColours::blue},
                   {"green", QColor(0, 128, 0), &core::SampleColours::green},
                   {"yellow", QColor(255, 176, 0), &core::SampleColours::yellow},
                   {"magenta", QColor(255, 0, 255), &core::SampleColours::magenta},
                   {"black", QColor(0, 0, 0), &core::SampleColours::black}};

// A day colour in the scheme in force: each channel scaled as the scheme scales its sample of
// that colour (a channel the day sample lacks stays as it is).
QColor InScheme(const QColor& day, core::ColorRef daySample, core::ColorRef schemeSample)
{
    // Multiplies before dividing, since in whole numbers to / from alone would usually be 0 for a
    // dimmed scheme. A channel of 176 whose sample goes from 255 to 128 gives 176 * 128 / 255 =
    // 88. The cap keeps a brightened channel within 255, and the test on from avoids a division by
    // zero.
    const auto scaled = [](int value, int from, int to) { return from > 0 ? std::min(255, value * to / from) : value; };
    return QColor(scaled(day.red(), core::RedOf(daySample), core::RedOf(schemeSample)),
                  scaled(day.green(), core::GreenOf(daySample), core::GreenOf(schemeSample)),
                  scaled(day.blue(), core::BlueOf(daySample), core::BlueOf(schemeSample)));
}

constexpr int kClientWidth = 302, kClientHeight = 249;
// The six colour rows inside the list's 104 pixels.
constexpr int kColourRowFontPx = 13, kColourRowHeightPx = 16;

}  // namespace

TSymbDlg::TSymbDlg(MainWindowForObjectsWindow& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      main_(mainWindow)
{
    setObjectName("SymbDlg");
    setWindowTitle("Mariner Objects");
    setFont(vcl::FormFont("Haettenschweiler", 20));

    gbSelection = Place(new QGroupBox("Selection", this), "gbSelection", 6, 4, 290, 150);
    gbSelection->setToolTip("Specify time and color selection");
    rbSel = Place(new QRadioButton(gbSelection), "rbSel", 8, 20, 18, 20);
    ckSymbols = Place(new QCheckBox("Symbols", gbSelection), "ckSymbols", 28, 20, 90, 20);
    ckLines = Place(new QCheckBox("Lines/Areas", gbSelection), "ckLines", 120, 20, 110, 20);
    cklSelObjColor = Place(new QListWidget(gbSelection), "cklSelObjColor", 6, 42, 106, 104);
    // The list would otherwise inherit the window's larger font. Six rows of 16 pixels take 96 of
    // the 104, which matters because both scroll bars are switched off below.
    QFont rowFont = cklSelObjColor->font();
    rowFont.setPixelSize(kColourRowFontPx);
    cklSelObjColor->setFont(rowFont);
    cklSelObjColor->setUniformItemSizes(true);
    cklSelObjColor->setItemDelegate(new vcl::FixedRowHeight(kColourRowHeightPx, cklSelObjColor));
    cklSelObjColor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cklSelObjColor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cklSelObjColor->setToolTip("Only objects of selected colours are shown");
    for (const auto& row : kColourRows) {
        auto* item = new QListWidgetItem(row.name, cklSelObjColor);
        // Without the selectable flag a row can be ticked but not highlighted. The check state set
        // next is also needed, as an item that has none is drawn without a box.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Needs the rows to exist already, as it only sets icons on them.
    ShowSwatches();
    txFrom = Place(new QLabel("From:", gbSelection), "txFrom", 116, 50, 38, 18);
    TimeFrom = Place(new QDateEdit(gbSelection), "TimeFrom", 154, 46, 130, 24);
    txTo = Place(new QLabel("To:", gbSelection), "txTo", 116, 82, 38, 18);
    TimeTo = Place(new QDateEdit(gbSelection), "TimeTo", 154, 78, 130, 24);
    txAfter = Place(new QLabel("After:", gbSelection), "txAfter", 116, 114, 38, 18);
    TimeAfter = Place(new QDateEdit(gbSelection), "TimeAfter", 154, 110, 130, 24);
    for (QDateEdit* picker : {TimeFrom, TimeTo, TimeAfter}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat("d MMMM yyyy");
    }
    ckAll = Place(new QRadioButton("Show all", this), "ckAll", 14, 158, 100, 20);
    // The two radio buttons have different parents, the group box and the window, so Qt's
    // automatic exclusion among siblings does not cover them. This group makes checking one
    // uncheck the other.
    auto* modes = new QButtonGroup(this);
    modes->addButton(rbSel);
    modes->addButton(ckAll);
    ckShowDate = Place(new QCheckBox("Show time", this), "ckShowDate", 120, 158, 100, 20);
    ckShowDate->setToolTip("Show track date and time");
    txSelect = Place(new QLabel("Select:", this), "txSelect", 14, 186, 46, 20);
    btnSelect = Place(NewToolButton(this, "Line", "Select important line"), "btnSelect", 62, 182, 46, 28);
    btnPrint = Place(NewToolButton(this, "List", "Make, edit and print line pos. list"), "btnPrint", 112, 182, 46, 28);
    // Stays disabled until FormShow finds a selected line.
    btnPrint->setEnabled(false);
    btnEditSymb = Place(new QPushButton("Edit Symbol", this), "btnEditSymb", 166, 182, 130, 28);
    btnEditSymb->setToolTip("Store new or edit old ");
    btnEditLine = Place(new QPushButton("Edit Line/Area", this), "btnEditLine", 166, 214, 130, 28);
    btnEditLine->setToolTip("Store new or edit old ");
    btnShow = Place(new QPushButton("Show", this), "btnShow", 8, 216, 74, 27);
    btnShow->setDefault(true);
    btnHide = Place(new QPushButton("Hide", this), "btnHide", 86, 216, 74, 27);
    rbSel->setChecked(true);
    ckSymbols->setChecked(true);
    ckLines->setChecked(true);
    BindEvents();
    // A dialog frame without caption buttons.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = false, .minimize = false, .maximize = false});
    // Read after the frame is installed, so that margins it sets are counted. Margins of 4 on the
    // left and right, for example, would give a fixed width of 302 + 4 + 4 = 310.
    const QMargins frame = contentsMargins();
    setFixedSize(kClientWidth + frame.left() + frame.right(), kClientHeight + frame.top() + frame.bottom());
    // "Show" is the default button, "Hide" the cancel button.
    vcl::DialogButtonKeys(*this, btnShow, btnHide);
    // These two are the direct parents of the captioned controls, so they receive the layout
    // request when a caption's size changes.
    for (QWidget* holder : std::initializer_list<QWidget*>{this, gbSelection}) holder->installEventFilter(this);
}

void TSymbDlg::setVisible(bool visible)
{
    // Both show() and hide() come through here. Stretching happens only on the step from hidden to
    // visible, before the window appears; showing it again while visible leaves its size alone.
    if (visible && !isVisible()) StretchAboutItsCentre(*this);
    QWidget::setVisible(visible);
}

bool TSymbDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Caption changes made while the window is hidden are left to setVisible. The event is passed
    // on, not consumed.
    if (event->type() == QEvent::LayoutRequest && isVisible()) StretchForCaptions(*this);
    return QWidget::eventFilter(watched, event);
}

void TSymbDlg::ShowSwatches()
{
    // By day the list's own colours; else each dimmed as the scheme dims its sample of it
    // against the samples' start values.
    const core::SampleColours day;
    const core::DerivedColours& colours = core::CurrentColours();
    // By day both sample sets are the same object, so each ratio is 1 and the rows keep their own
    // colours exactly.
    const core::SampleColours& scheme = colours.scheme == core::kSchemeDay ? day : colours.samples;
    // A new swatch is no click on the list: the stored colour selection stays as it is.
    const bool wasLoading = std::exchange(loading_, true);
    // Setting an icon raises itemChanged just as a tick does, hence the flag. Its former value is
    // put back afterwards, so a call made during loading does not end the loading early.
    for (int i = 0; i < cklSelObjColor->count() && i < int(std::size(kColourRows)); ++i) {
        const auto& row = kColourRows[size_t(i)];
        QPixmap swatch(14, 14);
        swatch.fill(InScheme(row.colour, day.*row.sample, scheme.*row.sample));
        // The swatch keeps its colour while the list is disabled ("Show all").
        QIcon icon;
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected}) icon.addPixmap(swatch, mode);
        cklSelObjColor->item(i)->setIcon(icon);
    }
    loading_ = wasLoading;
}

bool TSymbDlg::event(QEvent* event)
{
    // A change of the colour scheme comes as the application's new palette.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange) ShowSwatches();
    return QWidget::event(event);
}

// The buttons are bound to clicked, which setChecked does not raise, so FormShow can set them
// freely. dateChanged and itemChanged are also raised by changes from code, which is why their
// handlers test loading_. Binding a box to toggled instead would make loading run its handler.
void TSymbDlg::BindEvents()
{
    connect(ckSymbols, &QCheckBox::clicked, this, [this] { ckSymbolsClick(); });
    connect(ckLines, &QCheckBox::clicked, this, [this] { ckLinesClick(); });
    connect(TimeFrom, &QDateEdit::dateChanged, this, [this] { TimeFromChange(); });
    connect(TimeTo, &QDateEdit::dateChanged, this, [this] { TimeToChange(); });
    connect(TimeAfter, &QDateEdit::dateChanged, this, [this] { TimeAfterChange(); });
    connect(cklSelObjColor, &QListWidget::itemChanged, this, [this] { cklSelObjColorClick(); });
    connect(rbSel, &QRadioButton::clicked, this, [this] { rbSelClick(); });
    connect(ckAll, &QRadioButton::clicked, this, [this] { ckAllClick(true); });
    connect(ckShowDate, &QCheckBox::clicked, this, [this] { ckShowDateClick(); });
    connect(btnEditSymb, &QPushButton::clicked, this, [this] { btnEditSymbClick(); });
    connect(btnEditLine, &QPushButton::clicked, this, [this] { btnEditLineClick(); });
    connect(btnShow, &QPushButton::clicked, this, [this] { btnShowClick(); });
    connect(btnHide, &QPushButton::clicked, this, [this] { btnHideClick(); });
    connect(btnSelect, &QToolButton::clicked, this, [this] { btnSelectClick(); });
    connect(btnPrint, &QToolButton::clicked, this, [this] { btnPrintClick(); });
}

void TSymbDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TSymbDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FormHide();
}

void TSymbDlg::FormShow()
{
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    // b refers to the live settings, so a handler storing during the loop would alter what is
    // still being read. With all rows unticked and a stored mask of 6 (blue and green), ticking
    // blue would store 2, and green would then be read as off.
    loading_ = true;
    for (int i = 0; i < cklSelObjColor->count(); ++i)
        cklSelObjColor->item(i)->setCheckState((b.obj_sel_color >> i) & 1 ? Qt::Checked : Qt::Unchecked);
    TimeFrom->setDate(DateOfDays(b.obj_sel_from));
    TimeTo->setDate(DateOfDays(b.obj_sel_to));
    TimeAfter->setDate(DateOfDays(b.obj_sel_after));
    ckSymbols->setChecked(b.symb_show != 0);
    ckLines->setChecked(b.line_show != 0);
    // Tested only when the window is shown; a line selected later enables the button at the next
    // showing.
    btnPrint->setEnabled(main_.SelectedLineId() != 0);
    ckShowDate->setChecked(b.obj_show_date != 0);
    loading_ = false;
    // A stored 0 means "Show all". This call comes last because it also enables or disables the
    // controls filled above, and it writes the flag back as 0 or 1.
    ckAllClick(b.obj_sel_fixed == 0);
    // The pointer on the "Show" button (the point 90 pixels in and 40 below the button's top of
    // the original layout), once the window stands where the window manager put it.
    QTimer::singleShot(0, this, [this] {
        // The call is queued, so the window may have been hidden again by the time it runs.
        if (isVisible()) QCursor::setPos(btnShow->mapToGlobal(btnShow->rect().center()));
    });
}

// Reached through hideEvent, so it runs inside the hide() calls of the button handlers, before the
// lines that follow them.
void TSymbDlg::FormHide() { main_.UpdateDataCopyOptions(); }

// One of the two kinds always stays shown.
void TSymbDlg::ckSymbolsClick()
{
    core::SettingsBlock.symb_show = ckSymbols->isChecked() ? 1 : 0;
    if (!ckSymbols->isChecked() && !ckLines->isChecked()) {
        ckLines->setChecked(true);
        // setChecked raises no click, so ckLinesClick does not run and the setting must be written
        // here. Unticking "Symbols" when it is the only kind on leaves symb_show 0 and line_show
        // 1.
        core::SettingsBlock.line_show = 1;
    }
    main_.SetObjectRefreshCountdown(1);
}

void TSymbDlg::ckLinesClick()
{
    core::SettingsBlock.line_show = ckLines->isChecked() ? 1 : 0;
    if (!ckLines->isChecked() && !ckSymbols->isChecked()) {
        ckSymbols->setChecked(true);
        core::SettingsBlock.symb_show = 1;
    }
    main_.SetObjectRefreshCountdown(1);
}

// Typing or stepping a date can raise several changes in a row; each one stores its date and
// passes the countdown value again.
void TSymbDlg::TimeFromChange()
{
    if (loading_) return;
    core::SettingsBlock.obj_sel_from = DaysOfDate(TimeFrom->date());
    main_.SetObjectRefreshCountdown(3);
}

void TSymbDlg::TimeToChange()
{
    if (loading_) return;
    core::SettingsBlock.obj_sel_to = DaysOfDate(TimeTo->date());
    main_.SetObjectRefreshCountdown(3);
}

void TSymbDlg::TimeAfterChange()
{
    if (loading_) return;
    core::SettingsBlock.obj_sel_after = DaysOfDate(TimeAfter->date());
    main_.SetObjectRefreshCountdown(3);
}

void TSymbDlg::cklSelObjColorClick()
{
    if (loading_) return;
    int32_t mask = 0;
    // Rebuilds the whole mask from the ticks, the reverse of the loop in FormShow: red and yellow
    // give 1 + 8 = 9. With no row ticked the stored mask is 0.
    for (int i = 0; i < cklSelObjColor->count(); ++i)
        if (cklSelObjColor->item(i)->checkState() == Qt::Checked) mask |= 1 << i;
    core::SettingsBlock.obj_sel_color = mask;
    main_.SetObjectRefreshCountdown(3);
    main_.SetOverlayDirty();
}

// The controls are switched one by one because disabling the group box would also disable rbSel,
// which lies inside it and is the way back from "Show all".
void TSymbDlg::EnableSelection(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txFrom, txTo, txAfter, TimeFrom, TimeTo, TimeAfter, cklSelObjColor,
                                                      ckSymbols, ckLines})
        w->setEnabled(on);
}

// Shared by both radio buttons and by FormShow. After a click the button is already checked;
// setChecked matters for the call from FormShow.
void TSymbDlg::ckAllClick(bool showAll)
{
    (showAll ? static_cast<QRadioButton*>(ckAll) : rbSel)->setChecked(true);
    core::SettingsBlock.obj_sel_fixed = showAll ? 0 : 1;
    EnableSelection(!showAll);
    main_.SetOverlayDirty();
}

void TSymbDlg::rbSelClick() { ckAllClick(false); }

void TSymbDlg::ckShowDateClick()
{
    core::SettingsBlock.obj_show_date = ckShowDate->isChecked() ? 1 : 0;
    main_.SetOverlayDirty();
}

void TSymbDlg::btnEditSymbClick()
{
    main_.OpenSymbolBar();
    hide();
    main_.SetOverlayDirty();
}

void TSymbDlg::btnEditLineClick()
{
    main_.OpenLineBar();
    hide();
    main_.SetOverlayDirty();
}

// The choices are already stored, so this only closes the window and asks for a refresh.
void TSymbDlg::btnShowClick()
{
    hide();
    main_.SetObjectRefreshCountdown(1);
}

void TSymbDlg::btnHideClick()
{
    main_.HideObjectBars();
    hide();
    main_.SetObjectRefreshCountdown(1);
}

void TSymbDlg::btnSelectClick()
{
    main_.ShowLineList();
    main_.SetObjectRefreshCountdown(1);
    hide();
}

// Leaves this window open, unlike btnSelectClick.
void TSymbDlg::btnPrintClick() { main_.ShowLinePointList(); }

}  // namespace korvan::objects
