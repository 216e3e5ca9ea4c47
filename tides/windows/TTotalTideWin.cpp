/*
 * Runs the TotalTide window, which shows one tide or tidal stream station as a graph, heights or
 * rates, high and low water, notes and more, in UTC, local or ship time. SelectStation is the
 * centre: a new station, picked date, time base or hour passes through it, and it works out
 * StartTime, has StationData predict from there, picks a page that suits the station and ends in
 * UpdateDisplay. StartTime is kept in UTC and turned into display time through the manager where a
 * day or a control needs it. Controls that the program sets itself must not look like operator
 * input, so the date picker is guarded by the IgnoreDateChange flag and lags behind by a countdown
 * run in Tick. Showing the window switches the manager's map data on, and hiding it restores the
 * earlier state.
 */
#include "tides/windows/TTotalTideWin.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>
#include <exception>
#include <regex>

#include "core/frame/FrameDecorator.h"
#include "platform/win/Com.h"
#include "platform/win/Trace.h"
#include "tides/TTManager.h"
#include "tides/windows/TTGraphAxis.h"
#include "tides/windows/TTGraphPlot.h"
#include "tides/windows/TTWindowText.h"
#include "tides/windows/TideWindowNeeds.h"

namespace korvan::tides::windows {

namespace {

// Drops the time of day, so 45000.75 gives the date of day 45000. A value that cannot be decoded
// gives a null QDate, which SetDateQuietly tests for.
QDate DateOf(double day)
{
    const std::optional<win::DateTimeParts> p = win::DecodeOleDate(std::floor(day));
    return p ? QDate(p->year, p->month, p->day) : QDate();
}

// The reverse of DateOf: the day number at midnight, or 0.0 when the date cannot be encoded.
double DayOf(const QDate& date)
{
    const std::optional<double> day =
        win::EncodeOleDate(win::DateTimeParts{.year = date.year(), .month = date.month(), .day = date.day()});
    return day.value_or(0.0);
}

// A line of the station data's log without its date and time.
std::string WithoutStamp(const std::string& line)
{
    // The lazy match runs from the start of the line to the first hh:mm:ss followed by a blank,
    // whatever form the date before it has. "1.2. 10:11:12 No data" becomes "No data", and a line
    // without a time comes back unchanged.
    static const std::regex stamp(R"(^.*?\d{2}:\d{2}:\d{2} )");
    std::smatch m;
    return std::regex_search(line, m, stamp) ? line.substr(size_t(m.length(0))) : line;
}

}  // namespace

// Returns a reference to the pointer, so the one place can be both read and assigned; it is null
// until a window is put there.
TTotalTideWin*& TotalTideWin()
{
    static TTotalTideWin* window = nullptr;
    return window;
}

TTotalTideWin::TTotalTideWin(TTManager& manager, TideWindowNeeds& needs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint),
      StationData(manager),
      manager_(manager),
      needs_(needs)
{
    setObjectName("TotalTideWin");
    resize(640, 324);
    setFont(TideWindowFont());
    BuildControls();
    UpdateCaption();
    FrameLook = core::FrameDecorator::Install(this, core::FormBorderStyle::Sizeable,
                                              core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
}

TTotalTideWin::~TTotalTideWin()
{
    // Cleared only if it still points here, so destroying one window cannot unregister another.
    if (TotalTideWin() == this) TotalTideWin() = nullptr;
}

void TTotalTideWin::BuildControls()
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    // The window can be made smaller than its controls: it hides them (FormResize).
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    auto* controls = PanelControls = new QWidget(this);
    controls->setFixedWidth(105);
    controls->setFont(TideWindowFont(17));
    auto* left = new QVBoxLayout(controls);
    left->setContentsMargins(0, 0, 0, 0);
    GroupBoxPages = new QGroupBox(" View ", controls);
    auto* pageButtons = new QVBoxLayout(GroupBoxPages);
    pageButtons->setSpacing(0);
    rbGraph = new QRadioButton("Graph");
    rbValues = new QRadioButton("Heights");
    rbHWLW = new QRadioButton("HW / LW");
    rbLevels = new QRadioButton("Levels");
    rbSafe = new QRadioButton("Safe");
    // The buttons have no parent yet: adding them to the layout makes the group box their parent.
    // Radio buttons exclude each other within one parent, so View and Time Zone keep independent
    // choices. The signal is clicked, not toggled, because clicked does not fire on setChecked;
    // UpdatePageButtons can therefore mark the current page without coming back into rbPageClick.
    for (QRadioButton* b : {rbGraph, rbValues, rbHWLW, rbLevels, rbSafe}) {
        pageButtons->addWidget(b);
        connect(b, &QRadioButton::clicked, this, &TTotalTideWin::rbPageClick);
    }
    left->addWidget(GroupBoxPages);
    left->addStretch();
    auto* groupTime = GroupBoxTimeZone = new QGroupBox(" Time Zone ", controls);
    auto* timeButtons = new QVBoxLayout(groupTime);
    timeButtons->setSpacing(0);
    rbTimeUTC = new QRadioButton("UTC");
    rbTimeLocal = new QRadioButton("Local");
    rbTimeECDIS = new QRadioButton("Ship");
    for (QRadioButton* b : {rbTimeUTC, rbTimeLocal, rbTimeECDIS}) {
        timeButtons->addWidget(b);
        // toggled fires for the button going off as well as for the one coming on, so only the
        // latter is handled. It also fires on setChecked, as in Init.
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) rbTimeClick();
        });
    }
    left->addWidget(groupTime);
    auto* panelDate = PanelDate = new QWidget(controls);
    auto* dateLayout = new QGridLayout(panelDate);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    LabelDate = new QLabel("Date");
    LabelDate->setObjectName("LabelDate");
    dateLayout->addWidget(LabelDate, 0, 0, 1, 2);
    ButtonDayPrev = new QPushButton(QString::fromUtf8("\xE2\x97\x80"));
    ButtonDayNext = new QPushButton(QString::fromUtf8("\xE2\x96\xB6"));
    for (QPushButton* b : {ButtonDayPrev, ButtonDayNext}) b->setFixedSize(24, 24);
    dateLayout->addWidget(ButtonDayPrev, 0, 2);
    dateLayout->addWidget(ButtonDayNext, 0, 3);
    dtpDate = new QDateEdit;
    dtpDate->setDisplayFormat("d.M.yyyy");
    dtpDate->setCalendarPopup(true);
    dateLayout->addWidget(dtpDate, 1, 0, 1, 4);
    left->addWidget(panelDate);
    connect(ButtonDayPrev, &QPushButton::clicked, this, &TTotalTideWin::ButtonDayPrevClick);
    connect(ButtonDayNext, &QPushButton::clicked, this, &TTotalTideWin::ButtonDayNextClick);
    // dateChanged also fires when the program sets the date, which is why such calls raise
    // IgnoreDateChange first.
    connect(dtpDate, &QDateEdit::dateChanged, this, &TTotalTideWin::dtpDateChange);
    outer->addWidget(controls);

    PageControlMain = new QStackedWidget(this);
    PageControlMain->setObjectName("PageControlMain");
    TabSheetGraphTide = BuildGraphPage(true);
    TabSheetGraphStream = BuildGraphPage(false);
    TabSheetValues = BuildPicturePage(sbValues, pbValues);
    TabSheetHWLW = BuildPicturePage(sbHWLW, pbHWLW);
    TabSheetLevels = BuildLevelsPage();
    TabSheetSafe = BuildSafePage();
    // The order must follow the numeric values of Page, because ShowPage casts the page to the
    // index in the stack.
    const std::pair<QWidget*, const char*> pages[] = {
        {TabSheetGraphTide, "TabSheetGraphTide"}, {TabSheetGraphStream, "TabSheetGraphStream"},
        {TabSheetValues, "TabSheetValues"},       {TabSheetHWLW, "TabSheetHWLW"},
        {TabSheetLevels, "TabSheetLevels"},       {TabSheetSafe, "TabSheetSafe"}};
    for (const auto& [page, name] : pages) {
        page->setObjectName(name);
        PageControlMain->addWidget(page);
    }
    // Mouse tracking delivers move events with no button pressed, and the event filter lets this
    // window see them.
    for (QWidget* page : {TabSheetGraphTide, TabSheetGraphStream}) {
        page->setMouseTracking(true);
        page->installEventFilter(this);
    }
    outer->addWidget(PageControlMain, 1);
    // Comes last because showing a page runs its Show handler, which works on the controls built
    // above.
    ShowPage(Page::GraphTide);
}

// The day buttons only move the picker; its dateChanged signal then leads to SetDate, the same
// path as a date picked by hand.
void TTotalTideWin::ButtonDayPrevClick() { dtpDate->setDate(dtpDate->date().addDays(-1)); }
void TTotalTideWin::ButtonDayNextClick() { dtpDate->setDate(dtpDate->date().addDays(1)); }

void TTotalTideWin::dtpDateChange(const QDate& date)
{
    // The flag covers exactly one signal and is used up here. It may only be raised when a signal
    // is sure to follow, or it would swallow the operator's next pick.
    if (IgnoreDateChange) {
        IgnoreDateChange = false;
        return;
    }
    SetDate(DayOf(date));
}

// Brings a page to the front and refreshes it through its Show handler. The View buttons are not
// touched; UpdatePageButtons or the caller marks the right one.
void TTotalTideWin::ShowPage(Page page)
{
    page_ = page;
    PageControlMain->setCurrentIndex(static_cast<int>(page));
    switch (page) {
    case Page::GraphTide: TabSheetGraphTideShow(); break;
    case Page::GraphStream: TabSheetGraphStreamShow(); break;
    case Page::Values: TabSheetValuesShow(); break;
    case Page::HWLW: TabSheetHWLWShow(); break;
    case Page::Levels: TabSheetLevelsShow(); break;
    case Page::Safe: TabSheetSafeShow(); break;
    }
}

void TTotalTideWin::TabSheetGraphTideShow() { SyncEdits(); }
void TTotalTideWin::TabSheetGraphStreamShow() { SyncEdits(); }
void TTotalTideWin::TabSheetValuesShow() { UpdateHeightsPage(); }

void TTotalTideWin::TabSheetHWLWShow()
{
    // The day boxes need the room of four across.
    constexpr int kHWLWFormWidth = 684;
    // The minimum counts the frame, but resize takes the inner size, so the borders are
    // subtracted. With an inner width of 640 and a frame of 656, the borders take 16 and the new
    // inner width is 668. A window that is already wide enough keeps its size, and leaving the
    // page does not narrow it again.
    const int frame = frameGeometry().width() - width();
    if (frameGeometry().width() < kHWLWFormWidth) resize(kHWLWFormWidth - frame, height());
    UpdateHWLWPage();
}

void TTotalTideWin::TabSheetLevelsShow() { UpdateLevelsPage(); }

void TTotalTideWin::TabSheetSafeShow()
{
    UpdateSafeWindows();
    SyncEdits();
}

// Marks the manager's time mode on the buttons. The toggled signal this raises hands the same mode
// back to the manager, so rbTimeClick finds no change and does not select the station again.
void TTotalTideWin::Init()
{
    const int mode = manager_.TimeMode();
    (mode == 1 ? rbTimeLocal : mode == 2 ? rbTimeECDIS : rbTimeUTC)->setChecked(true);
    UpdateDisplay();
}

bool TTotalTideWin::HasHeights() const { return StationData.IsTide && StationData.TideStation.HeightAvailable; }

// Null while no station is selected or loaded. Otherwise it points into StationData, so what it
// refers to changes with the next selection.
const TTStation* TTotalTideWin::Station() const
{
    if (StationData.SelectedStationNumber.empty() || StationData.Station.Number.empty()) return nullptr;
    return &StationData.Station;
}

double TTotalTideWin::Now() const { return needs_.ProgramUtcNow(); }

double TTotalTideWin::ToDisplay(double utc) const { return manager_.UtcToDisplayTime(utc, Station()); }

void TTotalTideWin::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Remembered before switching on, so that hideEvent turns map data off only if it was off
    // before the window appeared.
    MapDataWasOn = manager_.MapDataActive;
    if (!MapDataWasOn) manager_.SetMapDataActive(true);
    needs_.TideWindowShown(true);
    StandAtTheFoot();
    // The first showing's frame is known once the window manager has framed the window.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) StandAtTheFoot();
    });
    // Picks the opening page by what the station can show: a stream its stream graph, a tide with
    // heights or no station at all the tide graph, and a tide without heights the high and low
    // water page.
    if (!IsTideStation() && !StationData.SelectedStationNumber.empty()) {
        ShowPage(Page::GraphStream);
        rbGraph->setChecked(true);
    } else if (HasHeights() || StationData.SelectedStationNumber.empty()) {
        ShowPage(Page::GraphTide);
        rbGraph->setChecked(true);
    } else {
        ShowPage(Page::HWLW);
        rbHWLW->setChecked(true);
    }
    // setDate signals only when the date really changes, so the flag is raised just in that case.
    // The signal is then ignored, and showing the window does not recalculate the station through
    // SetDate.
    IgnoreDateChange = dtpDate->date() != QDate::currentDate();
    dtpDate->setDate(QDate::currentDate());
    EditSearch->clear();
    UpdateDisplay();
}

void TTotalTideWin::StandAtTheFoot()
{
    // The frame, title bar and borders included, ends at the foot.
    move(needs_.ShownPosition(frameGeometry().size()));
}

void TTotalTideWin::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!MapDataWasOn) manager_.SetMapDataActive(false);
    needs_.TideWindowShown(false);
}

// Selects a station, or recalculates the present one when given its own number, as the date, time
// mode and hourly paths do. Returns false with the reason in LastError if the station or its data
// cannot be had; the page and display are then not updated.
bool TTotalTideWin::SelectStation(const std::string& number)
{
    // Recalculating the same station keeps the selected point and the search text; another station
    // or an empty number clears them.
    if (number != StationData.SelectedStationNumber || number.empty()) {
        SelectedTime = SelectedValue = SelectedDirection = 0.0;
        EditSearch->clear();
    }
    // While shown, the window keeps its day and follows the clock's time of day. The day is the
    // one of the hour the graphs start before, so that in the first hour after midnight the
    // graphs still hold the current time.
    double t = Now();
    // With StartTime 45000.98 the reference hour is 45001.02, so the day is 45001; a clock at
    // 45007.25 then gives 45001.25. While hidden, the window takes the clock's day as well.
    if (isVisible()) t = std::floor(StartTime + 1.0 / 24.0) + (t - std::floor(t));
    const double d = GraphStartDisplayTime(ToDisplay(t), GraphDays);
    StartTime = manager_.DisplayToUtcTime(d, Station());
    // Returns false so that a failing step can be reported and left in one statement. The reason
    // is the newest line of the station data's log, read right after the step that failed.
    const auto failed = [this](const char* what) {
        const std::string reason = StationData.Log.empty() ? std::string() : WithoutStamp(StationData.Log.back());
        LastError = std::string(what) + (reason.empty() ? ", unknown reason" : ", reason: " + reason);
        return false;
    };
    if (!StationData.SetStation(number, StartTime)) return failed("Could not select station");
    if (!StationData.UpdateStationData(StartTime)) return failed("Could not update station data");
    const bool predicted = IsTideStation() ? !StationData.TidePrediction.Heights.empty()
                                           : !StationData.StreamPrediction.Rates.empty();
    // The data's own graph start replaces the computed one only if there is a prediction; without
    // one the computed start stays.
    if (predicted) StartTime = StationData.GraphStart;
    TTAstro& astro = manager_.Astro;
    // The calculation is tried only once the position is accepted. If either step fails the
    // astronomical data is cleared, so none from the previous station remains.
    if (!astro.SetPosition(StationData.Station.Latitude, StationData.Station.Longitude) ||
        !astro.UpdateAstro(StartTime, 7.0, StationData.Station.TimeZone))
        astro.Clear();
    // Makes the next Tick set the date picker to the new start.
    DateSyncCountdown = 1;
    // Leaves pages the new station cannot fill. A stream keeps Values and Levels, and keeps HWLW
    // only if its kind is kKindStreamHarmonic; a tide without heights keeps HWLW and Levels; a
    // tide with heights only has to leave the stream graph.
    if (!IsTideStation()) {
        if (page_ == Page::GraphTide || page_ == Page::Safe ||
            (page_ == Page::HWLW && StationData.Station.Kind != kKindStreamHarmonic))
            ShowPage(Page::GraphStream);
    } else if (!HasHeights()) {
        if (page_ == Page::GraphTide || page_ == Page::Values || page_ == Page::GraphStream || page_ == Page::Safe)
            ShowPage(Page::HWLW);
    } else if (page_ == Page::GraphStream) {
        ShowPage(Page::GraphTide);
    }
    UpdateDisplay();
    return true;
}

// Compares the mode the manager holds before and after, not the button, so the station is
// recalculated only when the mode really changed. That is needed because the graph start is worked
// out in display time.
void TTotalTideWin::rbTimeClick()
{
    const int before = manager_.TimeMode();
    manager_.SetTimeMode(rbTimeLocal->isChecked() ? 1 : rbTimeECDIS->isChecked() ? 2 : 0);
    if (manager_.TimeMode() != before) SelectStation(StationData.SelectedStationNumber);
}

// Moves the graphs to the picked day, then recalculates. With a display start of 45000.98 the
// reference hour has the day fraction 0.02; picking 45010 gives a start of 45009.98, whose
// reference hour lies on day 45010. Flooring the start itself would place it a day off.
void TTotalTideWin::SetDate(double date)
{
    // The picked day at the time of day of the old start's reference hour (see SelectStation).
    const double b = ToDisplay(StartTime) + 1.0 / 24.0;
    StartTime = manager_.DisplayToUtcTime(std::floor(date) + (b - std::floor(b)) - 1.0 / 24.0, Station());
    SelectStation(StationData.SelectedStationNumber);
}

// Moves the picker without triggering SetDate. An unchanged date must return before the flag is
// raised, because setDate would send no signal to use it up.
void TTotalTideWin::SetDateQuietly(double displayTime)
{
    const QDate date = DateOf(displayTime);
    if (!date.isValid() || date == dtpDate->date()) return;
    IgnoreDateChange = true;
    dtpDate->setDate(date);
}

void TTotalTideWin::rbPageClick()
{
    // One Graph button serves both graph pages; with no station selected it opens the tide graph.
    if (rbGraph->isChecked()) ShowPage(IsTideStation() || StationData.SelectedStationNumber.empty() ? Page::GraphTide
                                                                                                    : Page::GraphStream);
    else if (rbValues->isChecked()) ShowPage(Page::Values);
    else if (rbHWLW->isChecked()) ShowPage(Page::HWLW);
    else if (rbLevels->isChecked()) ShowPage(Page::Levels);
    else if (rbSafe->isChecked()) ShowPage(Page::Safe);
    // Needed after ShowPage because the graph pages' Show handlers only synchronise the edits and
    // do not recalculate the graph.
    UpdateDisplay();
}

// Refreshes the whole window from StationData. An exception ends the pass at the step that threw,
// so the steps after it are skipped until the next call.
void TTotalTideWin::UpdateDisplay()
{
    try {
        UpdateCaption();
        UpdatePageButtons();
        UpdateHWLWPage();
        // Levels, Values and Safe are refreshed only while in front; ShowPage brings them up to
        // date when they are opened.
        if (page_ == Page::Levels) UpdateLevelsPage();
        const bool tide = IsTideStation() || StationData.SelectedStationNumber.empty();
        RecalcGraph(tide);
        if (tide) UpdateTideReadout();
        else UpdateStreamReadout();
        if (page_ == Page::Values) UpdateHeightsPage();
        if (tide && page_ == Page::Safe) UpdateSafeWindows();
    } catch (const std::exception&) {
        // The controls keep what they showed.
    }
}

void TTotalTideWin::UpdateCaption()
{
    std::string caption = "TotalTide";
    const std::string& name = StationData.Station.Name;
    if (name.empty() || StationData.SelectedStationNumber.empty()) caption += " <No port>";
    else caption += (IsTideStation() ? " tides at " : " tidal stream at ") + name;
    switch (manager_.TimeMode()) {
    case 1: caption += " (Time zone " + StationData.Station.GetOwnZoneText() + ")"; break;
    case 2: caption += " (Ship time)"; break;
    default: caption += " (UTC)"; break;
    }
    setWindowTitle(QString::fromStdString(caption));
}

// Fits the View buttons to the station: the same buttons are renamed for streams, and those
// without a page for it are hidden. A tide without heights is left with HW / LW and Levels.
void TTotalTideWin::UpdatePageButtons()
{
    const bool none = StationData.SelectedStationNumber.empty();
    if (none || IsTideStation()) {
        rbHWLW->setText("HW / LW");
        rbHWLW->setVisible(true);
        rbLevels->setText("Levels");
        rbValues->setText("Heights");
        const bool heights = none || HasHeights();
        for (QRadioButton* b : {rbGraph, rbValues, rbSafe}) b->setVisible(heights);
    } else {
        rbValues->setText("Rates");
        rbLevels->setText("Notes");
        rbGraph->setVisible(true);
        rbValues->setVisible(true);
        rbSafe->setVisible(false);
        rbHWLW->setText("Ebb / Flood");
        rbHWLW->setVisible(StationData.Station.Kind == kKindStreamHarmonic);
    }
    rbLevels->setVisible(true);
    // Graph stands for both graph pages, so it is the choice when no other page matches.
    QRadioButton* current = rbGraph;
    if (page_ == Page::Values) current = rbValues;
    else if (page_ == Page::HWLW) current = rbHWLW;
    else if (page_ == Page::Levels) current = rbLevels;
    else if (page_ == Page::Safe) current = rbSafe;
    current->setChecked(true);
}

// Periodic upkeep: ends a mouse read-out once the pointer has left both charts and runs down the
// two delayed updates. A CursorTime of 0.0 means that no mouse read-out is showing.
void TTotalTideWin::Tick()
{
    if (CursorTime != 0.0 && !ChartTide->underMouse() && !ChartStream->underMouse()) {
        CursorTime = CursorValue = CursorDirection = 0.0;
        if (IsTideStation()) UpdateTideReadout();
        else UpdateStreamReadout();
    }
    // Set to 1 by SelectStation: the first tick reaches 0 and sets the picker, the next reaches
    // -1, where the countdown rests.
    if (DateSyncCountdown >= 0) {
        --DateSyncCountdown;
        if (DateSyncCountdown == 0) SetDateQuietly(ToDisplay(StartTime));
        if (DateSyncCountdown < 0) DateSyncCountdown = -1;
    }
    if (EditSyncCountdown > 0 && --EditSyncCountdown == 0) SyncEdits();
}

// Lighter than UpdateDisplay: only the graph and its read-out are renewed, and nothing happens
// while hidden.
void TTotalTideWin::RedrawGraph()
{
    if (!isVisible()) return;
    const bool tide = IsTideStation() || StationData.SelectedStationNumber.empty();
    RecalcGraph(tide);
    if (tide) UpdateTideReadout();
    else UpdateStreamReadout();
}

void TTotalTideWin::HourlyRefresh()
{
    if (!isVisible()) return;
    // Moving the start on by an hour carries the day over midnight. From 45000.95 it becomes
    // 45000.99, whose reference hour is 45001.03, so SelectStation takes day 45001. Without the
    // step it would join day 45000 to a clock just past midnight and fall back almost a whole day.
    StartTime += 1.0 / 24.0;
    SelectStation(StationData.SelectedStationNumber);
}

void TTotalTideWin::SetColors(const core::TTWinColors& colours)
{
    // The colours are kept in any case; a failed redraw leaves them for the next one.
    Colors = colours;
    try {
        UpdateDisplay();
        if (isVisible()) update();
    } catch (const std::exception& e) {
        win::LogError("TTotalTideWin::SetColors", e.what());
    }
}

}  // namespace korvan::tides::windows
