/*
 * Fills a paged two-column grid with the alerts announced by the alarm manager and paints each row
 * by priority and state. UpdateList copies the alerts into Alerts, writes one page of them into
 * the grid, then sizes the window and sets it above the waypoint window. Painting and clicks go
 * back from a grid row to its alert as PageStart + row - 1, so PageStart, Alerts and the grid's
 * rows must change together. Showing or hiding the window runs FormShow or FormHide, which also
 * switch the chart's danger highlighting and keep this list and the anti-grounding window from
 * being open together.
 */
#include "alerts/windows/TAlarmList.h"

#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "alerts/AlarmManager.h"
#include "alerts/windows/AlertIcons.h"
#include "alerts/windows/AlertWindowLook.h"
#include "core/settings/SettingsBlock.h"

namespace korvan::alerts {

namespace {

constexpr int kHeadingRowHeight = 24;
constexpr int kRowHeight = 30;
// One pixel more than kRowHeight; used to estimate the window height from the number of rows.
constexpr int kRowPitch = 31;
constexpr int kPagePanelHeight = 26;
constexpr int kSmallHeight = 218;
// Equals what the row formula in WantedHeight gives for 21 grid rows: 21 * 31 + 31 = 682.
constexpr int kPageHeight = 682;
constexpr int kFewRows = 6;
constexpr int kInspectorHeight = 218;
constexpr int kIconTextOffset = 34;
// As a fraction of a day, the unit of the alert times: 1/144.
constexpr double kTenMinutes = 10.0 / (24 * 60);

// The list's fill and text colours per scheme (day, dusk, night).
struct ListColours {
    QColor fill, text;
};
// The order is the second index of kListColours, so a new entry needs a colour pair at the same
// position in all three schemes.
enum ListColour { kAlarmUnack, kAlarmAck, kWarningUnack, kWarningAck, kBackground };
constexpr QRgb kListColours[3][5][2] = {
    {{qRgb(255, 0, 0), qRgb(255, 255, 255)}, {qRgb(255, 170, 170), qRgb(0, 0, 0)},
     {qRgb(255, 160, 0), qRgb(0, 0, 0)}, {qRgb(255, 220, 150), qRgb(0, 0, 0)}, {qRgb(212, 208, 200), qRgb(0, 0, 0)}},
    {{qRgb(190, 0, 0), qRgb(255, 255, 255)}, {qRgb(120, 50, 50), qRgb(230, 230, 230)},
     {qRgb(190, 110, 0), qRgb(0, 0, 0)}, {qRgb(120, 90, 40), qRgb(230, 230, 230)}, {qRgb(70, 70, 70), qRgb(220, 220, 220)}},
    {{qRgb(110, 0, 0), qRgb(170, 170, 170)}, {qRgb(50, 20, 20), qRgb(150, 150, 150)},
     {qRgb(100, 60, 0), qRgb(170, 170, 170)}, {qRgb(50, 40, 20), qRgb(150, 150, 150)}, {qRgb(20, 20, 20), qRgb(140, 140, 140)}},
};

// A scheme outside 0 to 2 is clamped to the nearest one, so the table is not read out of bounds.
ListColours ColoursOf(int scheme, ListColour which)
{
    const auto& pair = kListColours[std::clamp(scheme, 0, 2)][which];
    return {QColor::fromRgb(pair[0]), QColor::fromRgb(pair[1])};
}

// A transferred alert is coloured like an acknowledged one. Priorities above alarm share the alarm
// colours, and those below warning, cautions included, get the plain background.
ListColour ColourOfAlert(const TAlarm& a)
{
    const bool unacknowledged = !a.Acknowledged && !a.Transferred;
    if (a.Priority >= kPriorityAlarm) return unacknowledged ? kAlarmUnack : kAlarmAck;
    if (a.Priority == kPriorityWarning) return unacknowledged ? kWarningUnack : kWarningAck;
    return kBackground;
}

// "hh:nn:ss" of a local date-time in days.
QString TimeOfDay(double days)
{
    const double fraction = days - std::floor(days);
    const auto seconds = static_cast<int>(std::floor(fraction * 86400.0 + 1e-6)) % 86400;
    return QString::asprintf("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// Icon pairs by state letter (second of a pair while blinking), then the fixed ones.
struct StateIcon {
    char letter;
    int index;
    bool blinks;
};
constexpr StateIcon kStateIcons[] = {{'V', 0, true}, {'S', 2, true}, {'U', 4, true}, {'A', 6, false}, {'O', 8, false}};
constexpr int kWarningOffset = 10;
constexpr int kCautionIcon = 20;
constexpr int kCautionDayIcon = 21;

}  // namespace

TAlarmList::TAlarmList(MainWindowForAlertList& window, AlarmManager* const& manager, QWidget* parent)
    : QWidget(parent), window_(window), manager_(manager)
{
    BeginAlertWindow(*this, "AlarmList", "Alert list");

    pnPage = new QWidget(this);
    pnPage->setObjectName("pnPage");
    pnPage->setFixedHeight(kPagePanelHeight);
    btnFirstPage = new QPushButton("First page", pnPage);
    btnFirstPage->setObjectName("btnFirstPage");
    btnFirstPage->setFixedSize(92, 25);
    btnNextPage = new QPushButton("Next page", pnPage);
    btnNextPage->setObjectName("btnNextPage");
    btnNextPage->setFixedSize(92, 25);
    lbPage = new QLabel("Showing page 1 of 2", pnPage);
    lbPage->setObjectName("lbPage");
    lbPage->setAlignment(Qt::AlignCenter);
    lbPage->setFixedWidth(225);
    auto* pageRow = new QHBoxLayout(pnPage);
    pageRow->setContentsMargins(0, 0, 0, 0);
    pageRow->addWidget(btnFirstPage);
    pageRow->addStretch();
    pageRow->addWidget(lbPage);
    pageRow->addStretch();
    pageRow->addWidget(btnNextPage);
    // Hidden until UpdateList finds more than one page, so the panel adds nothing to the window
    // height before then.
    pnPage->hide();

    Grid = new vcl::StringGrid(this);
    Grid->setObjectName("Grid");
    Grid->SetColCount(2);
    Grid->SetRowCount(2);
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(1);
    Grid->SetDefaultRowHeight(kRowHeight);
    Grid->SetRowHeights(0, kHeadingRowHeight);
    Grid->SetColWidths(0, 63);
    Grid->SetColWidths(1, 346);
    Grid->SetRowSelect(true);
    Grid->SetScrollBars(vcl::GridScrollBars::Vertical);
    Grid->SetColSizing(true);  // the operator sizes and orders the columns by their headings
    Grid->SetColMoving(true);
    Grid->SetGridLines(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pnPage);
    column->addWidget(Grid);

    // Needs the buttons and the grid to exist, as it connects to them directly.
    BindEvents();
    FinishAlertWindow(*this, core::FormBorderStyle::Sizeable, QSize(423, 223));
}

void TAlarmList::BindEvents()
{
    connect(btnFirstPage, &QPushButton::clicked, this, [this] { btnFirstPageClick(); });
    connect(btnNextPage, &QPushButton::clicked, this, [this] { btnNextPageClick(); });
    connect(Grid, &vcl::StringGrid::MouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { GridMouseDown(x, y); });
    Grid->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState) {
        GridDrawCell(canvas, col, row, rect);
    };
}

// The icons are rebuilt only when the scheme differs from the one they were made for, which makes
// the call cheap on every UpdateList.
void TAlarmList::RecolourIcons()
{
    const int scheme = window_.ColourScheme();
    if (scheme == iconScheme_) return;
    ImageList1 = MakeAlertIcons(scheme);
    iconScheme_ = scheme;
    if (Grid != nullptr) Grid->viewport()->update();
}

// Rebuilds everything from a fresh copy of the alerts; without a manager the list is empty. It
// serves opening and paging alike, and it may reset PageStart.
void TAlarmList::UpdateList()
{
    Alerts.clear();
    if (manager_) manager_->CopyAnnouncedAlerts(Alerts);
    const int n = static_cast<int>(Alerts.size());
    // When the alerts shrink below the start of the current page, the list goes back to the first
    // page, not to the last one left.
    if (PageStart >= n) PageStart = 0;
    // Rounds up, so one alert more than kRowsPerPage makes two pages, and no alerts make none.
    const int pages = (n + kRowsPerPage - 1) / kRowsPerPage;
    const int page = PageStart / kRowsPerPage + 1;
    pnPage->setVisible(pages > 1);
    if (pages > 1) {
        lbPage->setText(QString::asprintf("Showing page %d of %d", page, pages));
        btnNextPage->setEnabled(page < pages);
    } else {
        PageStart = 0;
    }

    // The rows exist before they are written: the grid drops texts of rows it does not have.
    const int shown = std::min(n - PageStart, kRowsPerPage);
    // One row stays under the heading even without alerts. Its old text is not cleared, but
    // GridDrawCell paints over it because no alert belongs to it.
    const int rowCount = std::max(shown + 1, 2);
    // The current row moves inside the new range before the grid shrinks, so it does not point at
    // a removed row.
    if (Grid->Row() >= rowCount) Grid->SetRow(rowCount - 1);
    Grid->SetRowCount(rowCount);
    Grid->SetRowHeights(0, kHeadingRowHeight);
    // The setting counts steps of ten minutes and is subtracted, so 12 shows times two hours
    // earlier and -12 two hours later.
    const double zoneOffset = core::SettingsBlock.time_zone * kTenMinutes;
    for (int row = 1; row <= shown; ++row) {
        const TAlarm& alert = Alerts[static_cast<size_t>(PageStart + row - 1)];
        Grid->SetCells(0, row, TimeOfDay(alert.Changed - zoneOffset));
        Grid->SetCells(1, row, QString::fromStdString(alert.Description));
    }

    RecolourIcons();
    const int scheme = window_.ColourScheme();
    // The heading row in the scheme's colours too, so that it does not stay light at night.
    const ListColours background = ColoursOf(scheme, kBackground);
    Grid->SetColor(background.fill);
    Grid->SetFixedColor(background.fill);
    QPalette gridPalette = Grid->palette();
    gridPalette.setColor(QPalette::Base, background.fill);
    gridPalette.setColor(QPalette::Window, background.fill);
    gridPalette.setColor(QPalette::ButtonText, background.text);
    Grid->setPalette(gridPalette);

    const int waypoint = window_.WaypointWindowHeight().value_or(0);
    const int available = window_.ChartPanelHeight() - waypoint;
    // Asks whether the panel would show within this window, not whether it is on screen, so the
    // height is right even while the list itself is hidden.
    const int wanted = WantedHeight(rowCount) + (pnPage->isVisibleTo(this) ? kPagePanelHeight : 0);
    // The window gives way to the waypoint window, down to zero height when that leaves no room.
    const int h = std::max(0, std::min(wanted, available));
    // The bottom edge rests on the waypoint window: with a main window of 900, a waypoint window
    // of 200 and h = 218, the top is at 482.
    setGeometry(x(), window_.MainWindowHeight() - h - waypoint, width(), h);
    window_.LayoutPanels();
    Grid->viewport()->update();
}

// The row count includes the heading. From the second page on the height is fixed, so a short last
// page does not shrink the window. On the first page, 8 rows give 8 * 31 + 31 = 279, and up to 6
// rows use the small height.
int TAlarmList::WantedHeight(int rowCount) const
{
    if (PageStart / kRowsPerPage + 1 >= 2) return kPageHeight;
    return rowCount > kFewRows ? rowCount * kRowPitch + kRowPitch : kSmallHeight;
}

// Takes a state number instead of a letter and, unlike ListIconIndex, picks separate day icons for
// cautions and for the states that do not blink. Emergencies and unknown states give -1, no icon.
// A warning in state 2 by day is 7 + 10 = 17.
int TAlarmList::GetImageIndex(int32_t priority, int32_t stateNumber) const
{
    if (priority == kPriorityCaution) return window_.ColourScheme() == 0 ? kCautionDayIcon : kCautionIcon;
    if (priority == kPriorityEmergency) return -1;
    const bool day = window_.ColourScheme() == 0;
    int index = -1;
    switch (stateNumber) {
    case 5: index = BlinkPhase; break;
    case 4: index = 2 + BlinkPhase; break;
    case 3: index = 4 + BlinkPhase; break;
    case 2: index = day ? 7 : 6; break;
    case 1: index = day ? 9 : 8; break;
    default: return -1;
    }
    return priority == kPriorityWarning ? index + kWarningOffset : index;
}

// Gives -1 for an emergency or a letter not in the table; the caller must check before drawing.
int TAlarmList::ListIconIndex(const TAlarm& alert) const
{
    if (alert.Priority == kPriorityCaution) return kCautionIcon;
    if (alert.Priority == kPriorityEmergency) return -1;
    const char letter = alert.StateLetter();
    for (const StateIcon& s : kStateIcons) {
        if (s.letter != letter) continue;
        const int index = s.index + (s.blinks ? BlinkPhase : 0);
        return alert.Priority == kPriorityWarning ? index + kWarningOffset : index;
    }
    return -1;
}

// The phase is added straight to an icon index, so it must be 0 or 1; 2 would reach into the next
// pair. A repaint is enough, as the icon is chosen while drawing.
void TAlarmList::SetBlinkPhase(int32_t phase)
{
    BlinkPhase = phase;
    Grid->viewport()->update();
}

void TAlarmList::GridDrawCell(QPainter& canvas, int col, int row, const QRect& rect)
{
    // The heading gets no painting here, as it has no alert behind it.
    if (row == 0) return;
    const int scheme = window_.ColourScheme();
    const int index = PageStart + row - 1;
    if (index >= static_cast<int>(Alerts.size())) {
        const ListColours bg = ColoursOf(scheme, kBackground);
        // Grown by one pixel on each side to cover the lines around the empty cell.
        canvas.fillRect(rect.adjusted(-1, -1, 1, 1), bg.fill);
        return;
    }
    const TAlarm& alert = Alerts[static_cast<size_t>(index)];
    const ListColours colours = ColoursOf(scheme, ColourOfAlert(alert));
    canvas.setPen(QPen(palette().color(QPalette::Disabled, QPalette::WindowText)));
    canvas.setBrush(colours.fill);
    canvas.drawRect(rect.adjusted(-1, -1, 0, 0));
    canvas.setPen(colours.text);
    canvas.setFont(font());
    const QString text = Grid->Cells(col, row);
    // The alert column's text starts further right to leave room for the icon.
    const QRect textRect = col == 1 ? rect.adjusted(kIconTextOffset, 4, 0, 0) : rect.adjusted(2, 4, 0, 0);
    if (col == 1) {
        const int icon = ListIconIndex(alert);
        if (icon >= 0 && icon < kAlertIconCount) ImageList1.Draw(canvas, rect.left(), rect.top(), icon);
    }
    canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text);
}

// Opens what belongs to the clicked alert. Any press counts as operator activity, even one on the
// heading or on an empty row.
void TAlarmList::GridMouseDown(int x, int y)
{
    window_.RegisterOperatorActivity();
    int col = -1, row = -1;
    if (!Grid->MouseToCell(QPoint(x, y), col, row) || row < 1) return;
    const int index = PageStart + row - 1;
    if (index >= static_cast<int>(Alerts.size())) return;
    // A copy, because the calls below may lead to UpdateList, which clears Alerts.
    const TAlarm alert = Alerts[static_cast<size_t>(index)];
    switch (alert.Type) {
    case AT_SAFETY_CONTOUR:
    case AT_NAV_HAZARD_WARNING:
    case AT_NAV_HAZARD_CAUTION:
        window_.ShowAntiGrounding(0);
        break;
    case AT_SPECIAL_AREA_WARNING:
    case AT_SPECIAL_AREA_CAUTION:
        window_.ShowAlertObject(alert);
        break;
    case AT_LOST_AIS_ATON:
    case AT_LOST_AIS_LOCATING_DEVICE:
        // For these alerts the key is the target's number plus 3000: key 3005 shows target 5.
        window_.ShowTarget(alert.Key - 3000);
        break;
    default:
        break;
    }
}

void TAlarmList::btnFirstPageClick()
{
    PageStart = 0;
    UpdateList();
}

// Moving by whole pages keeps PageStart a multiple of kRowsPerPage, which the page number relies
// on. A step past the end is brought back to the first page by UpdateList.
void TAlarmList::btnNextPageClick()
{
    PageStart += kRowsPerPage;
    UpdateList();
}

// The radar overlay switches both highlights off. Otherwise route results are highlighted while
// the anti-grounding window shows a mode above 0, and own-ship dangers while this list opens or
// that window is in mode 0.
void TAlarmList::ApplyDangerHighlight(bool onShow)
{
    if (window_.RadarOverlayOn()) {
        window_.SetDangerHighlightOptions(false, false);
        return;
    }
    const bool agVisible = window_.AntiGroundingVisible();
    const int32_t mode = window_.AntiGroundingMode();
    window_.SetDangerHighlightOptions(agVisible && mode > 0, onShow || (agVisible && mode == 0));
}

void TAlarmList::FormShow()
{
    // Must come before ApplyDangerHighlight, which asks whether that window is visible; otherwise
    // its route highlighting could stay on.
    if (window_.AntiGroundingVisible()) {
        window_.HideAntiGrounding();
        if (window_.InspectorVisible()) window_.HideInspector();
    }
    ApplyDangerHighlight(true);
    Grid->SetCells(0, 0, "Time");
    Grid->SetCells(1, 0, "Alert");
    Grid->SetRowHeights(0, kHeadingRowHeight);
    UpdateList();
    window_.SetInspectorHeight(kInspectorHeight);
    window_.LayoutPanels();
}

void TAlarmList::FormHide()
{
    if (window_.InspectorVisible()) window_.HideInspector();
    ApplyDangerHighlight(false);
    window_.ReleaseAlertButton();
    window_.LayoutPanels();
}

void TAlarmList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window, and
    // must not run the opening steps again.
    if (!event->spontaneous()) FormShow();
}

void TAlarmList::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Minimising likewise leaves the alert button and the highlighting as they are.
    if (!event->spontaneous()) FormHide();
}

}  // namespace korvan::alerts
