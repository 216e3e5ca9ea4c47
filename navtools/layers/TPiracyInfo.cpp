/*
 * Shows piracy incidents beside a filter panel and writes the operator's choice of types and
 * period into the chart view's filter. ShowIncidents fills the window: the wide form with a tab
 * for each incident, or the compact form when there is nothing to look up. The filter handlers
 * follow one order: change the filter, close the details, ask for a redraw. The flag busy_ marks
 * changes that the code itself makes to the controls, so that guarded handlers ignore them. Hiding
 * clears the chart's highlight; closing can also reset a filter that let no incident through.
 */
#include "navtools/layers/TPiracyInfo.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/frame/FrameDecorator.h"
#include "navtools/layers/PiracyTexts.h"
#include "outside/chartengine/draw/PiracySymbols.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/Trace.h"

namespace korvan::navtools {

namespace {

// Major x 100 + minor: up to 4.02 ShowIncidents does nothing.
constexpr int kLastEngineWithoutPiracy = 402;
constexpr int kFontPixels = 20;  // "Haettenschweiler", 15 points at 96 dpi
constexpr int kPanelFontPixels = 13;  // the filters: they fit the compact form in any font
constexpr int kMargin = 4;
constexpr QSize kUpDownSize(18, 22);
constexpr int kWeeksAtFirst = 12, kWeeksMin = 1, kWeeksMax = 40;
constexpr int kMonthPositions = 12;
constexpr int kLegendPixels = 18;
const QColor kLegendFill(197, 69, 195);  // the chart's magenta (CHMGD by day)
const QColor kLegendLine(Qt::black);
// Boxes in two columns, by rows: Hijack, Kidnapping / Armed robbery, Armed assault /
// Attempted attack, Attempted boarding / Theft, Suspicious approach (type numbers).
constexpr int kBoxOrder[chartview::kPiracyTypes] = {1, 2, 3, 4, 6, 7, 5, 8};

QPixmap LegendPicture(uint32_t type)
{
    QPixmap picture(kLegendPixels, kLegendPixels);
    // A new pixmap's content is undefined, so it is cleared before the symbol is painted.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    ce::PaintPiracySymbol(painter, QPointF(kLegendPixels / 2.0, kLegendPixels / 2.0), type, kLegendFill, kLegendLine);
    return picture;
}

// Gives an empty string for a date that cannot be decoded; the tab then shows the incident type
// alone.
QString DateText(double oleDate)
{
    const auto parts = win::DecodeOleDate(oleDate);
    if (!parts) return {};
    return QLocale::system().toString(QDate(parts->year, parts->month, parts->day), QLocale::ShortFormat);
}

}  // namespace

// Keeps a reference to `window`, which must therefore outlive the dialog. The signals are
// connected last, so the initial values set here run no handler.
TPiracyInfo::TPiracyInfo(MainWindowForPiracy& window, QWidget* parent) : QDialog(parent), window_(window)
{
    setObjectName("PiracyInfo");
    setWindowTitle("Piracy Information");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Closing this window must not count towards ending the program when its last window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setBackgroundRole(QPalette::Button);
    setFont(vcl::FormFont("Haettenschweiler", kFontPixels));

    auto* left = new QWidget(this);
    left->setObjectName("PanelLeft");
    // With the layout's margin on both sides this adds up to kCompactWidth, so the panel exactly
    // fills the compact form.
    left->setFixedWidth(kCompactWidth - 2 * kMargin);
    left->setFont(vcl::FormFont("Haettenschweiler", kPanelFontPixels));
    GroupBoxPeriod = new QGroupBox("Time Period", left);
    GroupBoxPeriod->setObjectName("GroupBoxPeriod");
    RadioButtonAll = new QRadioButton("All", GroupBoxPeriod);
    RadioButtonAll->setObjectName("RadioButtonAll");
    RadioButtonLastWeeks = new QRadioButton("Latest 12 weeks", GroupBoxPeriod);
    RadioButtonLastWeeks->setObjectName("RadioButtonLastWeeks");
    RadioButtonMonth = new QRadioButton(GroupBoxPeriod);
    RadioButtonMonth->setObjectName("RadioButtonMonth");
    UpDownWeeks = new vcl::UpDown(GroupBoxPeriod);
    UpDownWeeks->setObjectName("UpDownWeeks");
    UpDownWeeks->SetMin(kWeeksMin);
    UpDownWeeks->SetMax(kWeeksMax);
    UpDownWeeks->SetPosition(kWeeksAtFirst);
    UpDownMonth = new vcl::UpDown(GroupBoxPeriod);
    UpDownMonth->setObjectName("UpDownMonth");
    UpDownMonth->SetMin(1);
    UpDownMonth->SetMax(kMonthPositions);
    // The highest position stands for the reference month; the lower ones reach up to 11 months
    // back.
    UpDownMonth->SetPosition(kMonthPositions);
    UpDownWeeks->setFixedSize(kUpDownSize);
    UpDownMonth->setFixedSize(kUpDownSize);
    auto* period = new QGridLayout(GroupBoxPeriod);
    period->setContentsMargins(kMargin, 0, kMargin, 0);
    period->setVerticalSpacing(0);
    period->addWidget(RadioButtonAll, 0, 0);
    period->addWidget(RadioButtonLastWeeks, 1, 0);
    period->addWidget(UpDownWeeks, 1, 1);
    period->addWidget(RadioButtonMonth, 2, 0);
    period->addWidget(UpDownMonth, 2, 1);

    ButtonPiracyNote = new QPushButton("Piracy Note", left);
    ButtonPiracyNote->setObjectName("ButtonPiracyNote");
    ButtonHideDetails = new QPushButton("Hide Details", left);
    ButtonHideDetails->setObjectName("ButtonHideDetails");
    // Stays hidden until Widen opens the details.
    ButtonHideDetails->hide();
    ButtonSelectAll = new QPushButton("Select None", left);
    ButtonSelectAll->setObjectName("ButtonSelectAll");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ButtonPiracyNote, ButtonHideDetails, ButtonSelectAll}) buttons->addWidget(b);

    GroupBoxTypes = new QGroupBox("Incident Types", left);
    GroupBoxTypes->setObjectName("GroupBoxTypes");
    auto* types = new QGridLayout(GroupBoxTypes);
    types->setContentsMargins(kMargin, 0, kMargin, 0);
    types->setVerticalSpacing(0);
    for (int i = 0; i < chartview::kPiracyTypes; ++i) {
        // The loop index gives the place in the grid, the type gives the slot in the array: i = 4
        // is type 6, in row 2, column 0, kept in CheckBoxType[5]. The slots thus match typeShown
        // in the filter.
        const int type = kBoxOrder[i];
        auto* box = new QCheckBox(kIncidentTypeBoxes[size_t(type - 1)], GroupBoxTypes);
        box->setObjectName(QString("CheckBoxType%1").arg(type));
        box->setIcon(QIcon(LegendPicture(uint32_t(type))));
        box->setChecked(true);
        CheckBoxType[size_t(type - 1)] = box;
        types->addWidget(box, i / 2, i % 2);
    }
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(2);
    leftLayout->addWidget(GroupBoxPeriod);
    leftLayout->addLayout(buttons);
    leftLayout->addWidget(GroupBoxTypes, 1);

    Pages = new QStackedWidget(this);
    Pages->setObjectName("Pages");
    PageIncidents = new QWidget(Pages);
    TabControlInfo = new QTabBar(PageIncidents);
    TabControlInfo->setObjectName("TabControlInfo");
    TabControlInfo->setExpanding(false);
    // A long row of tabs scrolls instead of demanding more width from the window.
    TabControlInfo->setUsesScrollButtons(true);
    LabelInfoTop = new QLabel(PageIncidents);
    LabelInfoTop->setObjectName("LabelInfoTop");
    // Vessel names come from data; without this the label could take text that looks like markup
    // as rich text.
    LabelInfoTop->setTextFormat(Qt::PlainText);
    MemoInfo = new QPlainTextEdit(PageIncidents);
    MemoInfo->setObjectName("MemoInfo");
    MemoInfo->setReadOnly(true);
    auto* incidents = new QVBoxLayout(PageIncidents);
    incidents->setContentsMargins(0, 0, 0, 0);
    incidents->addWidget(TabControlInfo);
    incidents->addWidget(LabelInfoTop);
    incidents->addWidget(MemoInfo, 1);
    PageNote = new QWidget(Pages);
    MemoNote = new QPlainTextEdit(PageNote);
    MemoNote->setObjectName("MemoNote");
    MemoNote->setReadOnly(true);
    auto* note = new QVBoxLayout(PageNote);
    note->setContentsMargins(0, 0, 0, 0);
    note->addWidget(MemoNote);
    Pages->addWidget(PageIncidents);
    Pages->addWidget(PageNote);
    // The window starts compact; Widen later reads this hidden state to decide whether to take the
    // full width.
    Pages->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(left);
    layout->addWidget(Pages, 1);
    // A sizeable frame with the close button; the sizes below are the client area's.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Sizeable,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    ResizeClient(QSize(kCompactWidth, kCompactHeight));
    BindEvents();
}

// Uses `clicked` for the buttons and boxes, which setChecked does not emit: a handler runs on the
// operator's action, and code that checks a box must change the filter itself. `currentChanged` of
// the tabs also comes from changes by code, hence its test of busy_.
void TPiracyInfo::BindEvents()
{
    connect(ButtonPiracyNote, &QPushButton::clicked, this, &TPiracyInfo::ButtonPiracyNoteClick);
    connect(ButtonHideDetails, &QPushButton::clicked, this, &TPiracyInfo::ButtonHideDetailsClick);
    connect(ButtonSelectAll, &QPushButton::clicked, this, &TPiracyInfo::ButtonSelectAllClick);
    for (int type = 1; type <= chartview::kPiracyTypes; ++type)
        connect(CheckBoxType[size_t(type - 1)], &QCheckBox::clicked, this, [this, type] { CheckBoxTypeClick(type); });
    connect(RadioButtonAll, &QRadioButton::clicked, this, &TPiracyInfo::RadioButtonAllClick);
    connect(RadioButtonLastWeeks, &QRadioButton::clicked, this, &TPiracyInfo::RadioButtonLastWeeksClick);
    connect(RadioButtonMonth, &QRadioButton::clicked, this, &TPiracyInfo::RadioButtonMonthClick);
    connect(UpDownWeeks, &vcl::UpDown::Click, this, [this] { UpDownWeeksClick(UpDownWeeks->Position()); });
    connect(UpDownMonth, &vcl::UpDown::Click, this, [this] { UpDownMonthClick(UpDownMonth->Position()); });
    connect(TabControlInfo, &QTabBar::currentChanged, this, [this](int index) {
        if (!busy_) TabControlInfoChange(index);
    });
}

// ---- Filling -----------------------------------------------------------------------------------

void TPiracyInfo::ShowIncidents(const std::vector<ce::GeoId>* keys)
{
    if (window_.ChartEngineVersion() <= kLastEngineWithoutPiracy) return;
    // Held during the whole filling and released after the catch block, so that an exception
    // cannot leave the handlers switched off.
    busy_ = true;
    try {
        // A window that is already open stays where the operator put it.
        if (!isVisible()) StandAtBottomLeft();
        incidents_.clear();
        ButtonPiracyNote->setEnabled(window_.ChartManagerExists() && !window_.PiracyNote().empty());
        // Done at the first filling: the type boxes take over the view's filter, the period
        // controls start at the latest 12 weeks. No filter is written here.
        if (!initialised_ && window_.ChartViewExists()) {
            const chartview::PiracyFilter filter = window_.ViewFilter();
            for (int i = 0; i < chartview::kPiracyTypes; ++i) CheckBoxType[size_t(i)]->setChecked(filter.typeShown[size_t(i)]);
            UpdateSelectAllCaption();
            weeks_ = kWeeksAtFirst;
            RadioButtonLastWeeks->setText(QString("Latest %1 weeks").arg(weeks_));
            RadioButtonLastWeeks->setChecked(true);
            UpDownWeeks->SetPosition(weeks_);
            // The reference stays fixed from here on, and the up-down's positions count from it.
            // On 15 March 2011 it is February 2011, so position 1 is March 2010.
            referenceMonth_ = month_ = ReferenceMonth(window_.Today());
            RadioButtonMonth->setText(QString::fromStdString(MonthCaption(month_)));
            UpDownMonth->SetPosition(kMonthPositions);
        }
        // The conditions run from left to right, so the chart manager is asked only if it exists
        // and there are keys. A null or empty key list, or a result below 0, leads to the compact
        // form.
        if (window_.ChartManagerExists() && keys != nullptr && !keys->empty() && window_.PiracyInfo(*keys, incidents_) >= 0) {
            Pages->setCurrentWidget(PageIncidents);
            Widen();
            // Newest first; incidents of the same time keep the chart manager's order. This has to
            // come before the tabs are filled, because a tab's index is used as the index into
            // incidents_.
            std::stable_sort(incidents_.begin(), incidents_.end(),
                             [](const chartmanager::TMapPiracy& a, const chartmanager::TMapPiracy& b) { return a.time > b.time; });
            FillIncidentTabs();
            // Called directly, as busy_ keeps the change of tab from showing the first incident.
            ShowIncident(0);
        } else {
            SetCompact();
        }
        // Set after Widen has run, since Widen takes the full width as long as this is false.
        initialised_ = true;
    } catch (const std::exception& e) {
        win::LogError("TPiracyInfo::ShowIncidents", e.what());
    }
    busy_ = false;
}

// Counts the boxes, not the view's filter, so the caption is right even while no chart view
// exists.
void TPiracyInfo::UpdateSelectAllCaption()
{
    std::array<bool, chartview::kPiracyTypes> shown{};
    for (int i = 0; i < chartview::kPiracyTypes; ++i) shown[size_t(i)] = CheckBoxType[size_t(i)]->isChecked();
    ButtonSelectAll->setText(QString::fromStdString(SelectAllCaption(shown)));
}

// Replaces the tabs by one for each incident, in the order of incidents_. Removing and adding tabs
// changes the current one, which would call ShowIncident halfway through; busy_ prevents that. Its
// former value is put back rather than false, because ShowIncidents calls this with the flag
// already set.
void TPiracyInfo::FillIncidentTabs()
{
    if (incidents_.empty()) return;
    const bool wasBusy = busy_;
    busy_ = true;
    while (TabControlInfo->count() > 0) TabControlInfo->removeTab(0);
    for (const chartmanager::TMapPiracy& incident : incidents_)
        TabControlInfo->addTab(DateText(incident.time) + "  " + QString::fromStdString(IncidentTypeText(incident.kind)));
    TabControlInfo->setCurrentIndex(0);
    busy_ = wasBusy;
}

// Fills the page from one incident and marks it on the chart. The highlight does not redraw by
// itself, so RefreshView follows at the end. An index out of range is ignored, such as the -1 that
// the tab bar reports when it has no tabs.
void TPiracyInfo::ShowIncident(int index)
{
    if (index < 0 || index >= int(incidents_.size())) return;
    const chartmanager::TMapPiracy& incident = incidents_[size_t(index)];
    window_.HighlightIncident(incident.key);
    MemoInfo->setPlainText(QString::fromStdString(IncidentReport(incident)));
    MemoInfo->moveCursor(QTextCursor::Start);
    MemoInfo->ensureCursorVisible();
    LabelInfoTop->setText(QString::fromStdString(IncidentDetailsLine(incident)));
    window_.RefreshView();
}

// From the compact form (or the first time) to the room beside the main panel; a wide form keeps
// the width the operator gave it.
void TPiracyInfo::Widen()
{
    // Read before the pages are shown below. isHidden tells whether the pages themselves were
    // hidden, so the answer holds even while the dialog is not on the screen yet; isVisible would
    // be false then.
    const bool compact = Pages->isHidden();
    ButtonHideDetails->show();
    detailsShown_ = true;
    Pages->show();
    // Never narrower than the compact form, even when the main window leaves less room; the height
    // stays.
    if (compact || !initialised_) ResizeClient(QSize(std::max(window_.AvailableWidth(), kCompactWidth), ClientSize().height()));
}

void TPiracyInfo::SetCompact()
{
    Pages->hide();
    // The pages' room is given up at once: a resize is held to the minimum that the shown pages
    // (their one-line detail label among them) still set until the layout runs.
    if (layout()) layout()->activate();
    ResizeClient(QSize(kCompactWidth, kCompactHeight));
    ButtonHideDetails->hide();
    detailsShown_ = false;
}

// Returns to the compact form and removes the highlight. The filter handlers pass false because
// they ask for a redraw themselves afterwards; the "Hide Details" button passes true, as nothing
// else would redraw the chart.
void TPiracyInfo::HideDetails(bool refresh)
{
    // In the compact form nothing happens, so a click on a filter does not move a window that the
    // operator has placed.
    if (!detailsShown_) return;
    window_.ClearHighlight();
    if (refresh) window_.RefreshView();
    SetCompact();
    // The compact height may differ from the one before, so the window is set on the screen's
    // bottom edge again.
    StandAtBottomLeft();
}

void TPiracyInfo::StandAtBottomLeft()
{
    // The frame, title bar and borders included, ends at the screen's bottom edge.
    move(window_.LeftPosition(), window_.ScreenHeight() - frameGeometry().height());
}

// ---- The filter --------------------------------------------------------------------------------

void TPiracyInfo::SetPeriod(const PiracyPeriod& period)
{
    // The filter is read, changed and written back whole, so the shown types survive a new period.
    // The redraw is left to the caller.
    chartview::PiracyFilter filter = window_.ViewFilter();
    filter.periodFrom = period.from;
    filter.periodTo = period.to;
    window_.SetViewFilter(filter);
}

void TPiracyInfo::SetTypeFlag(int index, bool shown)
{
    chartview::PiracyFilter filter = window_.ViewFilter();
    filter.typeShown[size_t(index)] = shown;
    window_.SetViewFilter(filter);
}

// `box` is the type number from 1, one more than the index in the filter. Without a chart view the
// filter is left alone, but the caption still follows the boxes.
void TPiracyInfo::CheckBoxTypeClick(int box)
{
    if (busy_ || box < 1 || box > chartview::kPiracyTypes) return;
    if (window_.ChartViewExists()) SetTypeFlag(box - 1, CheckBoxType[size_t(box - 1)]->isChecked());
    UpdateSelectAllCaption();
    HideDetails(false);
    window_.RequestChartRedraw();
}

void TPiracyInfo::ButtonSelectAllClick()
{
    if (!window_.ChartViewExists()) return;
    chartview::PiracyFilter filter = window_.ViewFilter();
    // Counts the view's flags: with 4 of 8 types shown the click turns all on, with 5 it turns all
    // off. FormClose relies on a count of 0 turning all on.
    const auto n = std::count(filter.typeShown.begin(), filter.typeShown.end(), true);
    const bool all = n <= chartview::kPiracyTypes / 2;
    filter.typeShown.fill(all);
    window_.SetViewFilter(filter);
    busy_ = true;
    for (QCheckBox* box : CheckBoxType) box->setChecked(all);
    busy_ = false;
    ButtonSelectAll->setText(all ? "Select None" : "Select All");
    HideDetails(false);
    window_.RequestChartRedraw();
}

void TPiracyInfo::RadioButtonAllClick()
{
    if (busy_ || !window_.ChartViewExists()) return;
    // The filter changes before the redraw, so the chart is drawn once with the new period. The
    // details close because their incidents may no longer be within it.
    SetPeriod(PeriodAll());
    HideDetails(false);
    window_.RefreshView();
}

void TPiracyInfo::RadioButtonLastWeeksClick()
{
    if (busy_ || !window_.ChartViewExists()) return;
    // Today is asked for at each click, so the period moves along with the date; weeks_ is the
    // number last set with the up-down.
    SetPeriod(PeriodLatestWeeks(window_.Today(), weeks_));
    HideDetails(false);
    window_.RefreshView();
}

void TPiracyInfo::RadioButtonMonthClick()
{
    if (busy_ || !window_.ChartViewExists()) return;
    SetPeriod(PeriodOfMonth(month_));
    HideDetails(false);
    window_.RefreshView();
}

// Using the up-down also chooses its radio button. As setChecked emits no click, the period is set
// here: position 3 gives "Latest 3 weeks", from 21 days ago to today.
void TPiracyInfo::UpDownWeeksClick(int position)
{
    if (busy_ || !window_.ChartViewExists()) return;
    busy_ = true;
    weeks_ = position;
    RadioButtonLastWeeks->setChecked(true);
    RadioButtonLastWeeks->setFocus();
    RadioButtonLastWeeks->setText(QString("Latest %1 weeks").arg(weeks_));
    busy_ = false;
    SetPeriod(PeriodLatestWeeks(window_.Today(), weeks_));
    HideDetails(false);
    window_.RequestChartRedraw();
}

void TPiracyInfo::UpDownMonthClick(int position)
{
    if (busy_ || !window_.ChartViewExists()) return;
    busy_ = true;
    RadioButtonMonth->setChecked(true);
    RadioButtonMonth->setFocus();
    // Counted from the fixed reference, not from month_: the position is absolute, and moving the
    // last month by it would add up over several clicks.
    month_ = MonthAtPosition(referenceMonth_, position);
    RadioButtonMonth->setText(QString::fromStdString(MonthCaption(month_)));
    busy_ = false;
    SetPeriod(PeriodOfMonth(month_));
    HideDetails(false);
    window_.RefreshView();
}

// ---- Other handlers ----------------------------------------------------------------------------

void TPiracyInfo::ButtonPiracyNoteClick()
{
    if (!window_.ChartManagerExists()) return;
    // The note belongs to no single incident, so the highlight goes before the page changes.
    window_.ClearHighlight();
    window_.RefreshView();
    Pages->setCurrentWidget(PageNote);
    Widen();
    MemoNote->setPlainText(QString::fromStdString(NoteText(window_.PiracyNote())));
}

void TPiracyInfo::ButtonHideDetailsClick() { HideDetails(true); }

void TPiracyInfo::TabControlInfoChange(int index) { ShowIncident(index); }

void TPiracyInfo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
    // The first showing's frame is known once the window manager has framed the window.
    QTimer::singleShot(0, this, [this] {
        // bottom() is the last pixel row inside the frame: on a screen 1080 high a frame that ends
        // exactly at the edge has 1079 and stays.
        if (isVisible() && frameGeometry().bottom() >= window_.ScreenHeight()) StandAtBottomLeft();
    });
}

void TPiracyInfo::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    FormHide();
}

// FormClose comes first, while the window is still visible: the base class then hides the dialog,
// which leads to hideEvent and FormHide.
void TPiracyInfo::closeEvent(QCloseEvent* event)
{
    FormClose();
    QDialog::closeEvent(event);
}

// Brings a size outside the limits back within them. ResizeClient causes another resize event, but
// the corrected size passes FormCanResize, so this ends after one correction. The inner max keeps
// the clamp's upper bound from falling below its lower one when the main window leaves little
// room.
void TPiracyInfo::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const QSize client = ClientSize();
    if (!FormCanResize(client))
        ResizeClient(QSize(std::clamp(client.width(), kCompactWidth, std::max(window_.AvailableWidth(), kCompactWidth)),
                           std::max(client.height(), kCompactHeight)));
}

void TPiracyInfo::FormShow() { window_.LayoutPanels(); }

// Also runs after FormClose when the window is closed. The main window lays out its panels again,
// as it does on showing.
void TPiracyInfo::FormHide()
{
    window_.ClearHighlight();
    window_.LayoutPanels();
}

void TPiracyInfo::FormClose()
{
    window_.ClearHighlight();
    // If the last drawing let no incident through, the filter is opened, so that the chart does
    // not stay empty once the window with its controls is gone.
    if (window_.ChartViewExists() && window_.IncidentsDrawn() == 0) {
        const chartview::PiracyFilter filter = window_.ViewFilter();
        // The button's action is a toggle, so it is used only when no type is on: a count of 0
        // turns all eight on, whereas a count above four would turn them off.
        if (std::none_of(filter.typeShown.begin(), filter.typeShown.end(), [](bool s) { return s; })) ButtonSelectAllClick();
        RadioButtonAll->setChecked(true);
        RadioButtonAll->setFocus();
        // Checking the radio button by code runs no click handler, so the period is written here.
        SetPeriod(PeriodAll());
    }
    window_.RefreshView();
}

// The size without the contents margins, the counterpart of ResizeClient, which adds them again.
QSize TPiracyInfo::ClientSize() const { return contentsRect().size(); }

void TPiracyInfo::ResizeClient(QSize client)
{
    // The program's own frame, when painted, lies around the client area.
    resize(client.grownBy(contentsMargins()));
}

// Bounds the height from below and the width from above, by the room beside the main panel or the
// compact width if that is larger.
bool TPiracyInfo::FormCanResize(QSize clientSize) const
{
    return clientSize.height() >= kCompactHeight && clientSize.width() <= std::max(window_.AvailableWidth(), kCompactWidth);
}

}  // namespace korvan::navtools
