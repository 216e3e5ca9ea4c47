// The graph pages of the tide window: the charts' scenes, the read-outs under the mouse, at the
// selected time or now, the days and the minimum safe tide.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/colours/ColourArithmetic.h"
#include "platform/vcl/UpDown.h"
#include "tides/TTManager.h"
#include "tides/windows/TTGraphAxis.h"
#include "tides/windows/TTGraphPlot.h"
#include "tides/windows/TTWindowText.h"
#include "tides/windows/TTotalTideWin.h"
#include "tides/windows/TideWindowNeeds.h"

namespace korvan::tides::windows {

namespace {

// The panel is made without a parent; adding it to the page's grid hands its ownership to the
// widget that carries the grid.
QLabel* ReadoutPanel()
{
    auto* panel = new QLabel;
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setMinimumWidth(90);
    panel->setAutoFillBackground(true);
    return panel;
}

constexpr QSize kUpDownSize(18, 24);
// Measured from LastEditKeyTime, which the typed handlers stamp. Within it the up-down handlers do
// not write into the edits.
constexpr auto kTypingPause = std::chrono::milliseconds(800);

// The position is set before the caller assigns OnChangingEx, so creating an up-down runs no
// handler. That matters because the handlers reach controls of both graph pages and of the Safe
// page, which may not be built yet.
vcl::UpDown* Steps(int min, int max, int position)
{
    auto* steps = new vcl::UpDown;
    steps->SetMin(min);
    steps->SetMax(max);
    steps->SetPosition(position);
    steps->setFixedSize(kUpDownSize);
    return steps;
}

// An edit with its up-down on its right.
QWidget* EditWithSteps(QLineEdit* edit, vcl::UpDown* steps)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit);
    layout->addWidget(steps);
    layout->addStretch();
    return row;
}

// Without a colour the style sheet is emptied, so the panel drops the colour of an earlier cursor
// or selection read-out and returns to its ordinary text colour.
void SetReadout(QLabel* panel, const std::string& text, std::optional<core::ColorRef> colour)
{
    panel->setText(QString::fromStdString(text));
    panel->setStyleSheet(colour ? QString("color: %1").arg(core::ToQColor(*colour).name()) : QString());
}

}  // namespace

// Builds either graph page and stores its controls in the members for that page. Shared handlers
// such as SyncEdits and wheelEvent use the controls of both pages without a null check, so both
// pages must be built before any of them runs.
QWidget* TTotalTideWin::BuildGraphPage(bool tide)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    TTGraphPlot* chart = new TTGraphPlot;
    (tide ? ChartTide : ChartStream) = chart;
    layout->addWidget(chart, 1);
    auto* panel = new QWidget;
    panel->setObjectName(tide ? "PanelTideControls" : "PanelStreamControls");
    (tide ? PanelTideControls : PanelStreamControls) = panel;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 0, 2, 0);
    // A reference to the member pointer itself, so the assignment below sets LabelDays or
    // LabelStreamDays.
    QLabel*& daysLabel = tide ? LabelDays : LabelStreamDays;
    daysLabel = new QLabel("Days");
    grid->addWidget(daysLabel, 0, 0);
    QLineEdit* days = new QLineEdit(" 1");
    days->setFixedWidth(40);
    vcl::UpDown* daySteps = Steps(1, 7, 1);
    (tide ? EditTideDays : EditStreamDays) = days;
    (tide ? udTideDays : udStreamDays) = daySteps;
    grid->addWidget(EditWithSteps(days, daySteps), 1, 0);
    // textEdited is emitted for the user's typing only, not for setText. The edits can therefore
    // be rewritten by the program without being taken for keystrokes and stamping LastEditKeyTime.
    connect(days, &QLineEdit::textEdited, this, tide ? &TTotalTideWin::EditTideDaysKeyUp : &TTotalTideWin::EditStreamDaysKeyUp);
    daySteps->OnChangingEx = [this](bool&, int v, vcl::UpDownDirection) { udDaysChangingEx(v); };
    // Next free grid column; the days take column 0. The tide page fills 1 with the minimum safe
    // tide and 2 and 3 with read-outs, the stream page 1 to 3 with read-outs, so the stretch lands
    // on column 4 in both.
    int column = 1;
    if (tide) {
        cbTideMinSafe = new QCheckBox("min.safe tide");
        EditTideMinSafe = new QLineEdit("20.0 m");
        EditTideMinSafe->setFixedWidth(70);
        // Hidden to match the box, which starts unchecked; MinSafeTideClicked shows the edit and
        // its up-down together.
        EditTideMinSafe->hide();
        // Position 200 is 20.0 m, the same as the edit's first text. It becomes the minimum only
        // when the box is checked; until then MinSafeTide stays at its own value.
        udTideMinSafe = Steps(1, 200, 200);
        udTideMinSafe->hide();
        grid->addWidget(cbTideMinSafe, 0, column);
        grid->addWidget(EditWithSteps(EditTideMinSafe, udTideMinSafe), 1, column++);
        // toggled also fires when the program changes the box, unlike clicked. The mirroring in
        // MinSafeTideClicked depends on this to show or hide the other page's edit.
        connect(cbTideMinSafe, &QCheckBox::toggled, this, &TTotalTideWin::cbTideMinSafeClick);
        connect(EditTideMinSafe, &QLineEdit::textEdited, this, &TTotalTideWin::EditTideMinSafeKeyUp);
        udTideMinSafe->OnChangingEx = [this](bool&, int v, vcl::UpDownDirection) { udTideMinSafeChangingEx(v); };
    }
    const auto readout = [&](const char* name, const char* caption, QLabel*& label, QLabel*& target) {
        label = new QLabel(caption);
        label->setObjectName(name);
        grid->addWidget(label, 0, column);
        target = ReadoutPanel();
        grid->addWidget(target, 1, column++);
    };
    if (tide) {
        readout("LabelTideTime", "Time", LabelTideTime, PanelTideTime);
        readout("LabelTideHeight", "Height", LabelTideHeight, PanelTideHeight);
    } else {
        readout("LabelStreamTime", "Time", LabelStreamTime, PanelStreamTime);
        readout("LabelStreamRate", "Rate", LabelStreamRate, PanelStreamRate);
        readout("LabelStreamDir", "Direction", LabelStreamDir, PanelStreamDir);
    }
    grid->setColumnStretch(column, 1);
    layout->addWidget(panel);
    connect(chart, &TTGraphPlot::MouseMovedTo, this,
            tide ? &TTotalTideWin::ChartTideMouseMove : &TTotalTideWin::ChartStreamMouseMove);
    connect(chart, &TTGraphPlot::Pressed, this, tide ? &TTotalTideWin::ChartTideMouseDown : &TTotalTideWin::ChartStreamMouseDown);
    return page;
}

// Collects everything the chart draws into a local scene and hands it over as the last step, so an
// exception on the way leaves the chart's earlier scene untouched. Times in the scene are days
// from StartTime, not day numbers.
void TTotalTideWin::RecalcGraph(bool tide)
{
    try {
        // Passes on the limits now in force, ahead of the copy of SafeData below. SetMinSafeTide
        // relies on this call to bring a new minimum to the station data.
        StationData.UpdateTideSafe(MinSafeTide, MaxSafeTide);
        TTGraphScene scene;
        scene.tide = tide;
        StationData.GetGraphSeries(scene.points, GraphDays);
        scene.minValue = StationData.GraphMin;
        scene.maxValue = StationData.GraphMax;
        scene.days = GraphDays;
        // Zero means no minimum, which is what a stream graph gets whatever MinSafeTide holds.
        scene.minSafeTide = tide ? MinSafeTide : 0.0;
        scene.safeChanges = StationData.SafeData;
        const TTAstro& astro = manager_.Astro;
        // Event times count from astro.Start and are moved to the graph's start: with astro.Start
        // 45000, StartTime 45001 and an event at 1.25, the scene gets 0.25. Events outside the
        // graph's days are passed on too.
        for (const TTAstroEvent& e : astro.Events) scene.light.push_back({e.Time + astro.Start - StartTime, e.Kind});
        const double now = Now();
        // The scene's now is set only when the present lies strictly inside the graph; otherwise
        // it keeps its default.
        if (StartTime < now && now < StartTime + GraphDays) scene.now = now - StartTime;
        if (SelectedTime != 0.0 && StartTime < SelectedTime && SelectedTime < StartTime + GraphDays)
            scene.selected = SelectedTime - StartTime;
        scene.colours = Colors;
        scene.title = tide ? "m" : "kn";
        scene.baseTime = StationData.GraphStart;
        // This and the sampler below capture the window, not copies, so each call uses the time
        // mode and station data as they are at that moment.
        scene.toDisplay = [this](double t) { return ToDisplay(t); };
        scene.sample = [this](double days, double& rate, double& direction) {
            return StationData.GetGraphValue(days, rate) && StationData.GetGraphDirection(days, direction);
        };
        (tide ? ChartTide : ChartStream)->SetScene(std::move(scene));
    } catch (const std::exception&) {
        // The chart keeps what it had.
    }
}

// For a stream station the value is only stored. For a tide station the graph comes first, because
// RecalcGraph passes the new limit to the station data before the Safe page is filled again. The
// result is true in every case.
bool TTotalTideWin::SetMinSafeTide(double metres)
{
    MinSafeTide = metres;
    if (IsTideStation()) {
        RecalcGraph(true);
        if (page_ == Page::Safe) UpdateSafeWindows();
        UpdateTideReadout();
    }
    return true;
}

// Goes through the up-downs rather than setting GraphDays here; udDaysChangingEx is where the
// number is taken over and the display updated.
void TTotalTideWin::SetGraphDays(int days)
{
    if (days < 1 || days > 7) return;
    udTideDays->SetPosition(days);
    udStreamDays->SetPosition(days);
}

void TTotalTideWin::ChartTideMouseMove(double days) { ChartMouseMove(true, days); }
void TTotalTideWin::ChartStreamMouseMove(double days) { ChartMouseMove(false, days); }
void TTotalTideWin::ChartTideMouseDown(Qt::MouseButton button) { ChartMouseDown(true, button); }
void TTotalTideWin::ChartStreamMouseDown(Qt::MouseButton button) { ChartMouseDown(false, button); }

// Zero is the mark for no time under the mouse. CursorValue and CursorDirection may keep old
// numbers, since the read-outs look at them only while CursorTime is not zero.
void TTotalTideWin::TabSheetGraphTideMouseMove() { CursorTime = 0.0; }
void TTotalTideWin::TabSheetGraphStreamMouseMove() { CursorTime = 0.0; }

// Turns a chart position into the cursor's time and values: StartTime 45000 and days 0.25 give
// 45000.25. ChartMouseDown later copies these fields, so a click selects what the last mouse move
// found.
void TTotalTideWin::ChartMouseMove(bool tide, double days)
{
    if (std::isnan(days)) {
        CursorTime = CursorValue = CursorDirection = 0.0;
    } else {
        CursorTime = StartTime + days;
        double value = 0.0, direction = 0.0;
        CursorValue = StationData.GetGraphValue(days, value) ? value : 0.0;
        // A direction is taken only on the stream chart and only where a rate exists as well;
        // otherwise it is zero.
        CursorDirection = !tide && StationData.GetGraphValue(days, value) && StationData.GetGraphDirection(days, direction)
                              ? direction
                              : 0.0;
    }
    if (tide) UpdateTideReadout();
    else UpdateStreamReadout();
}

void TTotalTideWin::ChartMouseDown(bool tide, Qt::MouseButton button)
{
    // While the route's tide window is shown for this station, clicks neither move nor clear the
    // selected time.
    if (needs_.RouteTideWindowShownFor(StationData.SelectedStationNumber)) return;
    if (button == Qt::RightButton) {
        SelectedTime = SelectedValue = SelectedDirection = 0.0;
    } else {
        // With no time under the mouse CursorTime is zero, so the press leaves no time selected.
        SelectedTime = CursorTime;
        SelectedValue = CursorValue;
        if (!tide) SelectedDirection = CursorDirection;
    }
    RecalcGraph(tide);
    if (tide) UpdateTideReadout();
    else UpdateStreamReadout();
}

// Shows the first that applies: the time under the mouse, the selected time if it lies within the
// graph, the present if it does and has a height, or blanks. The colour tells them apart; the
// present uses the ordinary text colour.
void TTotalTideWin::UpdateTideReadout()
{
    const auto show = [this](const std::string& time, const std::string& height, std::optional<core::ColorRef> c) {
        SetReadout(PanelTideTime, time, c);
        SetReadout(PanelTideHeight, height, c);
    };
    const double now = Now();
    double value = 0.0;
    if (CursorTime != 0.0) {
        // A minimum of zero means none is set. A height equal to the minimum counts as safe: with
        // 2.0 m set, 2.0 takes the curve colour and 1.9 the unsafe colour.
        const bool safe = MinSafeTide == 0.0 || MinSafeTide <= CursorValue;
        show(FormatDisplayTime(ToDisplay(CursorTime), "d.m  hh:nn"), MetresText(CursorValue),
             safe ? Colors.CurveColor : Colors.UnsafeColor);
    } else if (SelectedTime != 0.0 && StartTime <= SelectedTime && SelectedTime <= StartTime + GraphDays) {
        // A zero value is treated as not looked up yet, and the lookup stores its result in
        // SelectedValue for later calls. A true height of zero is merely looked up again.
        if (SelectedValue == 0.0 && !StationData.GetGraphValue(SelectedTime - StartTime, SelectedValue))
            return show("", "", std::nullopt);
        show(FormatDisplayTime(ToDisplay(SelectedTime), "d.m hh:nn"), MetresText(SelectedValue), Colors.SelectedColor);
    } else if (StartTime < now && now < StartTime + GraphDays && StationData.GetGraphValue(now - StartTime, value)) {
        show(FormatDisplayTime(ToDisplay(now), "d.m hh:nn"), MetresText(value), std::nullopt);
    } else {
        show("", "", std::nullopt);
    }
}

// Same order of choice as UpdateTideReadout, but the selected time and the present each need both
// a rate and a direction; if either is missing all three panels go blank.
void TTotalTideWin::UpdateStreamReadout()
{
    const auto show = [this](const std::string& time, double rate, double direction, std::optional<core::ColorRef> c) {
        SetReadout(PanelStreamTime, time, c);
        // An empty time marks the blank read-out, so the zeros passed with it are never shown as a
        // rate or direction.
        SetReadout(PanelStreamRate, time.empty() ? "" : KnotsText(rate), c);
        SetReadout(PanelStreamDir, time.empty() ? "" : DegreesText(direction), c);
    };
    const double now = Now();
    double rate = 0.0, direction = 0.0;
    if (CursorTime != 0.0) {
        show(FormatDisplayTime(ToDisplay(CursorTime), "d.m  hh:nn"), CursorValue, CursorDirection, Colors.CurveColor);
    } else if (SelectedTime != 0.0 && StartTime <= SelectedTime && SelectedTime <= StartTime + GraphDays) {
        // Looked up only when both are zero, so a selected rate of zero with a direction of 90 is
        // kept as it is.
        if (SelectedValue == 0.0 && SelectedDirection == 0.0 &&
            !(StationData.GetGraphValue(SelectedTime - StartTime, SelectedValue) &&
              StationData.GetGraphDirection(SelectedTime - StartTime, SelectedDirection)))
            return show("", 0, 0, std::nullopt);
        show(FormatDisplayTime(ToDisplay(SelectedTime), "d.m hh:nn"), SelectedValue, SelectedDirection,
             Colors.SelectedColor);
    } else if (StartTime < now && now < StartTime + GraphDays && StationData.GetGraphValue(now - StartTime, rate) &&
               StationData.GetGraphDirection(now - StartTime, direction)) {
        show(FormatDisplayTime(ToDisplay(now), "d.m hh:nn"), rate, direction, std::nullopt);
    } else {
        show("", 0, 0, std::nullopt);
    }
}

void TTotalTideWin::SyncEdits()
{
    const auto rewrite = [](QLineEdit* edit, const std::string& text) {
        // setText moves the caret to the end and drops the text selection, so an edit that already
        // has the right text is left alone.
        if (edit->text().toStdString() != text) edit->setText(QString::fromStdString(text));
    };
    rewrite(EditTideDays, GraphDaysText(GraphDays));
    rewrite(EditStreamDays, GraphDaysText(GraphDays));
    rewrite(EditTideMinSafe, MinSafeTideText(MinSafeTide));
    rewrite(EditTideMinSafe2, MinSafeTideText(MinSafeTide));
}

bool TTotalTideWin::TypedJustNow() const { return std::chrono::steady_clock::now() - LastEditKeyTime <= kTypingPause; }

void TTotalTideWin::cbTideMinSafeClick() { MinSafeTideClicked(false); }
void TTotalTideWin::cbTideMinSafe2Click() { MinSafeTideClicked(true); }
void TTotalTideWin::EditTideMinSafeKeyUp() { MinSafeTideTyped(false); }
void TTotalTideWin::EditTideMinSafe2KeyUp() { MinSafeTideTyped(true); }
void TTotalTideWin::udTideMinSafeChangingEx(int tenths) { MinSafeTideStepped(false, tenths); }
void TTotalTideWin::udTideMinSafe2ChangingEx(int tenths) { MinSafeTideStepped(true, tenths); }
void TTotalTideWin::EditTideDaysKeyUp() { GraphDaysTyped(true); }
void TTotalTideWin::EditStreamDaysKeyUp() { GraphDaysTyped(false); }

// The clicked page's box sets the minimum and then checks the other page's box to match. That
// box's own toggled signal comes back here with the other safePage value, shows or hides its edit,
// and stops at the page check.
void TTotalTideWin::MinSafeTideClicked(bool safePage)
{
    QCheckBox* box = safePage ? cbTideMinSafe2 : cbTideMinSafe;
    QLineEdit* edit = safePage ? EditTideMinSafe2 : EditTideMinSafe;
    vcl::UpDown* steps = safePage ? udTideMinSafe2 : udTideMinSafe;
    const bool on = box->isChecked();
    // Must come before the page check, since the mirrored box belongs to the page that is not
    // shown and its edit has to follow too.
    edit->setVisible(on);
    steps->setVisible(on);
    if (page_ != (safePage ? Page::Safe : Page::GraphTide)) return;
    // Checked: the up-down's value; unchecked: no minimum.
    SetMinSafeTide(on ? steps->Position() / 10.0 : 0.0);
    edit->setText(QString::fromStdString(MinSafeTideText(MinSafeTide)));
    (safePage ? cbTideMinSafe : cbTideMinSafe2)->setChecked(on);
}

void TTotalTideWin::MinSafeTideTyped(bool safePage)
{
    if (page_ != (safePage ? Page::Safe : Page::GraphTide)) return;
    // Stamped before the up-downs are moved, so that MinSafeTideStepped finds fresh typing and
    // does not reformat the text under the caret.
    LastEditKeyTime = std::chrono::steady_clock::now();
    EditSyncCountdown = 3;
    const std::optional<double> value = ParseMinSafeTide((safePage ? EditTideMinSafe2 : EditTideMinSafe)->text().toStdString());
    // Text that does not parse, such as a half-typed number, leaves the minimum and the up-downs
    // as they were.
    if (!value) return;
    // Tenths as typed: 2.3 is 23, not the 22.999... of its binary value.
    const int tenths = static_cast<int>(std::floor(*value * 10.0 + 1e-9));
    // Digits beyond a tenth are dropped: a parsed 2.37 gives 23, which MinSafeTideStepped turns
    // into 2.3 m.
    udTideMinSafe->SetPosition(tenths);
    udTideMinSafe2->SetPosition(tenths);
}

void TTotalTideWin::MinSafeTideStepped(bool safePage, int tenths)
{
    // Only the shown page's up-down acts. This also ends the exchange between the two: the
    // position passed to the other one below cannot set the minimum a second time or be sent back.
    if (page_ != (safePage ? Page::Safe : Page::GraphTide)) return;
    if (tenths >= 1 && tenths <= 200) SetMinSafeTide(tenths / 10.0);
    if (!TypedJustNow())
        (safePage ? EditTideMinSafe2 : EditTideMinSafe)->setText(QString::fromStdString(MinSafeTideText(MinSafeTide)));
    (safePage ? udTideMinSafe : udTideMinSafe2)->SetPosition(tenths);
}

// The number reaches GraphDays through the up-downs' handler. Both are moved, so either page
// continues from the same number of days.
void TTotalTideWin::GraphDaysTyped(bool tidePage)
{
    // Stamped first, because udDaysChangingEx checks it before writing to the edits.
    LastEditKeyTime = std::chrono::steady_clock::now();
    EditSyncCountdown = 2;
    const std::optional<int> days = ParseGraphDays((tidePage ? EditTideDays : EditStreamDays)->text().toStdString());
    if (!days) return;
    (tidePage ? udTideDays : udStreamDays)->SetPosition(*days);
    (tidePage ? udStreamDays : udTideDays)->SetPosition(*days);
}

// Shared by the up-downs of both graph pages, since there is one GraphDays for the two.
void TTotalTideWin::udDaysChangingEx(int days)
{
    if (days >= 1 && days <= 7) {
        GraphDays = days;
        UpdateDisplay();
    }
    if (TypedJustNow()) return;
    // Written from GraphDays, not from the argument, so a refused step such as 8 shows the number
    // still in force.
    EditTideDays->setText(QString::fromStdString(GraphDaysText(GraphDays)));
    EditStreamDays->setText(QString::fromStdString(GraphDaysText(GraphDays)));
}

void TTotalTideWin::wheelEvent(QWheelEvent* event)
{
    // Taken always: the pages never scroll by the wheel.
    event->accept();
    // A turn away from the user gives a positive delta and steps up, a turn towards the user steps
    // down. The step goes to the up-down of the focused edit, so it takes the same path as a press
    // on its arrows; with none of the four focused nothing changes.
    const vcl::UpDownButton step = event->angleDelta().y() > 0 ? vcl::UpDownButton::Next : vcl::UpDownButton::Prev;
    if (EditTideMinSafe->hasFocus()) udTideMinSafe->Step(step);
    else if (EditTideMinSafe2->hasFocus()) udTideMinSafe2->Step(step);
    else if (EditTideDays->hasFocus()) udTideDays->Step(step);
    else if (EditStreamDays->hasFocus()) udStreamDays->Step(step);
}

}  // namespace korvan::tides::windows
