// The dead-reckoning panel's course and speed entries and the offset panel's position offsets.

#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <optional>

#include "mainwindow/TForm1.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/frame/StatusPanelColours.h"
#include "outside/chartengine/geo/Units.h"
#include "core/helpers/ShipOffsets.h"
#include "core/state/GlobalState.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/NumericEdit.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"

namespace korvan::mainwindow {

namespace {
constexpr form::NumericUnit kDrCourseTenths{"+", 10.0, false, false};
constexpr form::NumericUnit kDrSpeedUnit{"+", 10.0, false, false};
// Loaded into EditSettleCountdown at each key release in the course field, so continued typing
// starts the wait again.
constexpr int kEditSettleSeconds = 2;  // the one-second tick rewrites the typed field after it
constexpr const char* kOffsetMask = "9.999' >A";  // a digit, a point, three digits, "' ", a letter

// A label, an edit and its up-down in one row of `panel`.
template <class Edit>
Edit* Row(vcl::Panel* panel, int y, const char* caption, const char* editName, const char* upDownName, vcl::UpDown*& upDown)
{
    auto* label = new QLabel(caption, panel);
    // "edDRcrs" becomes "txDRcrs", the name by which the panel class below finds the label to
    // change its text. Renaming an edit therefore renames its label too.
    label->setObjectName(QString(editName).replace(0, 2, "tx"));
    label->setGeometry(6, y, 60, 25);
    auto* edit = new Edit(panel);
    edit->setObjectName(editName);
    edit->setGeometry(70, y, 90, 25);
    upDown = new vcl::UpDown(panel);
    upDown->setObjectName(upDownName);
    upDown->setGeometry(160, y, 18, 25);
    return edit;
}
// The dead-reckoning panel pnDR as starting dead reckoning sets it.
class DeadReckoningPanelOfWindow final : public overlay::DeadReckoningPanel {
public:
    // Holds only a reference to the window, so an instance must not outlive it; the methods here
    // build one on the stack for a single call.
    explicit DeadReckoningPanelOfWindow(TForm1& form) : form_(form) {}
    void Show() override
    {
        TakeStatusPanelColours(*form_.pnDR);
        form_.pnDR->show();
        form_.pnDR->raise();
    }
    void SetCourseLabel(const char* text) override { Label("txDRcrs", text); }
    void SetSpeedLabel(const char* text) override { Label("txDRspd", text); }
    void ShowCourse(int value) override
    {
        // DrCourse is set before the up-down moves, because the up-down's handler copies DrCourse
        // into the entry before it applies the new value.
        form_.DrCourse = value;
        form_.udDRcrs->SetPosition(value);
        form_.ShowDrCourse();
    }
    void ShowSpeedTenths(int value) override
    {
        form_.DrSpeed = value;
        form_.udDRspd->SetPosition(value);
        form_.ShowDrSpeed();
    }
    void LayoutAndMarkReady() override
    {
        form_.LayoutPanels();
        form_.edDRcrs->setFixedHeight(25);
        form_.edDRspd->setFixedHeight(25);
        // Own ship counts as having data from here on; StopDeadReckoningMode takes this back
        // unless own ship is to be kept.
        form_.OwnShipDataReady = true;
    }
    // The autopilot sentences have no release form to send for a lost position: track control
    // is given up by the loss supervision of the once-a-second pass (ten minutes without the
    // position in track mode), which asks the autopilot for heading control.
    void ReleaseTrackControlIfDue() override {}

private:
    void Label(const char* name, const char* text)
    {
        // A label that is not found is passed over silently.
        if (auto* label = form_.pnDR->findChild<QLabel*>(QString::fromLatin1(name))) label->setText(QString::fromLatin1(text));
    }
    TForm1& form_;
};

// A sensor counts as delivering while its timeout counter is at least 1.
bool Valid(int slot) { return core::SensorTimeouts[size_t(slot)] >= 1; }

// The panel's course and speed entries steer the running dead reckoning: its record and own ship.
void SteerByEntries(TForm1& form)
{
    // A reference on purpose: the new course and speed are written into the shared record, and own
    // ship is then steered by the same values.
    overlay::PositionSourceRecord& dr = form.PositionSources[overlay::kDeadReckoningRecord];
    // The up-downs can change while dead reckoning is not running, for instance when the controls
    // are first set up; the entry is then kept but steers nothing.
    if (dr.systemType != overlay::kSystemDeadReckoning) return;
    const deadreckoning::DeadReckoningEntry& entry = form.DrEntry;
    if (entry.courseMode == 'X' || entry.courseMode == 'D') dr.course = float(entry.courseDeg);
    if (entry.speedMode == 'X' || entry.speedMode == 'D') dr.speed = float(entry.speedKnots);
    form.MainLoopWork().ownShip.SteerDeadReckoning(dr.course, dr.speed);
}

}  // namespace

// Starts dead reckoning from origin. The order matters: own ship's last motion goes into the
// sources, the origin record is made from them, the panel's entry is filled from that record, and
// only then is the panel started and own ship set moving.
void TForm1::StartDeadReckoningMode(const ce::GeoPoint& origin, int sourceIndex)
{
    loop::OwnShipUpdate& ownShip = mainLoop_->ownShip;
    const loop::OwnShipState& own = ownShip.State();
    overlay::OwnShipSourceState& sources = ownShip.Sources();
    // The motion is copied before SetDeadReckoningOrigin is called, which is handed these sources.
    sources.courseOverGround = own.courseDeg;
    sources.speedOverGround = own.speedKnots;
    sources.heading = own.headingDeg;
    sources.speedThroughWater = own.waterSpeedKnots;
    sources.headingSource = Valid(sentences::kTimeoutHeading1) || Valid(sentences::kTimeoutHeading2) ? 1 : 0;
    sources.waterSpeedSource = Valid(sentences::kTimeoutSpeedLog) ? 1 : 0;
    SimulatorActive = true;
    overlay::SetDeadReckoningOrigin(PositionSources, sources, origin, sourceIndex);
    // The ship's reference point under dead reckoning is the antenna of the sensor it went on
    // from (the next source change recomputes the offsets).
    core::DeadReckoningSensor = sourceIndex == 0 || sourceIndex == 1 ? sourceIndex : -1;
    // The panel's entries are offsets to the heading and water speed where those sensors
    // deliver, else the course and speed themselves.
    const overlay::PositionSourceRecord& origins = PositionSources[overlay::kDeadReckoningRecord];
    // The entry has to be complete before StartDeadReckoning gets the panel, because showing a
    // value formats it from DrEntry and runs handlers that change it.
    DrEntry.courseMode = origins.courseLetter;
    DrEntry.speedMode = origins.speedLetter;
    // An offset is measured from the heading, so that is the reference in mode 'D'; otherwise the
    // course over ground stands in. The speed follows the same pattern.
    DrEntry.sensorCourseDeg = origins.courseLetter == 'D' ? sources.heading : sources.courseOverGround;
    DrEntry.sensorSpeedKnots = origins.speedLetter == 'D' ? sources.speedThroughWater : sources.speedOverGround;
    DrEntry.courseDeg = origins.course;
    DrEntry.speedKnots = origins.speed;
    DeadReckoningPanelOfWindow panel(*this);
    overlay::StartDeadReckoning(PositionSources, sources, panel);
    const overlay::PositionSourceRecord& dr = PositionSources[overlay::kDeadReckoningRecord];
    // Read from the record after StartDeadReckoning, so own ship starts with whatever that call
    // left there. The position is converted to degrees first.
    ownShip.StartDeadReckoningAt(ce::geo::nrm2deg(dr.current.lat), ce::geo::nrm2deg(dr.current.lon), dr.course, dr.speed);
    loop::RequestFullRedraw();
}

// Ends dead reckoning. With keepOwnShip true, own ship's data stays marked as ready and its own
// dead reckoning is not stopped here.
void TForm1::StopDeadReckoningMode(bool keepOwnShip)
{
    SimulatorActive = false;
    mainLoop_->ownShip.Sources().systemType = overlay::kSystemNone;
    // SteerByEntries checks this field, so later changes of the up-downs no longer steer own ship.
    PositionSources[overlay::kDeadReckoningRecord].systemType = overlay::kSystemNone;
    if (!keepOwnShip) {
        OwnShipDataReady = false;
        mainLoop_->ownShip.StopDeadReckoning();
    }
    // Hiding the panel also stops RefreshDeadReckoningPanel, which returns at once for a hidden
    // panel.
    pnDR->hide();
    LayoutPanels();
    loop::RequestFullRedraw();
}

namespace {

// Brings an angle into 0 to below 360. Rounding down with floor handles negative angles as well:
// -30 gives 330, and 370 gives 10.
double CourseInCircle(double degrees) { return degrees - 360.0 * std::floor(degrees / 360.0); }

// From `from` to `to`, -180 to 180 degrees.
double Turn(double from, double to) { return CourseInCircle(to - from + 180.0) - 180.0; }

}  // namespace

// Follows sensors that come and go while the panel is shown. A change of mode converts the entry
// so that the ship's course and speed carry on, apart from rounding; within a mode the offset
// stays and the result moves with the sensor.
void TForm1::RefreshDeadReckoningPanel()
{
    if (pnDR->isHidden()) return;
    constexpr char kEntered = 'X', kOffset = 'D';
    DeadReckoningPanelOfWindow panel(*this);
    deadreckoning::DeadReckoningEntry& entry = DrEntry;
    overlay::PositionSourceRecord& dr = PositionSources[overlay::kDeadReckoningRecord];
    const sentences::OwnShipSensorState& sensors = sentences::OwnShipSensors;
    // The up-downs' handlers take a changed entry in the new mode.
    if (Valid(sentences::kTimeoutHeading1) || Valid(sentences::kTimeoutHeading2)) {
        const double heading = sensors.heading;
        entry.sensorCourseDeg = heading;
        if (entry.courseMode != kOffset) {
            panel.SetCourseLabel("HDT");
            entry.courseMode = dr.courseLetter = kOffset;
            // The offset that keeps the present course: heading 350 and course 10 give +20, not
            // -340.
            panel.ShowCourse(int(std::lround(Turn(heading, entry.courseDeg))));
        }
        // Worked out anew on each refresh, so the course turns with the heading: 350 with an
        // offset of 20 gives 10.
        entry.courseDeg = CourseInCircle(heading + DrCourse);
    } else if (entry.courseMode != kEntered) {
        panel.SetCourseLabel("COG");
        entry.courseMode = dr.courseLetter = kEntered;
        // The last course becomes the entry once no heading is left. The remainder is needed
        // because 359.7 rounds to 360, which has to show as 0.
        panel.ShowCourse(int(std::lround(entry.courseDeg)) % 360);
    }
    if (Valid(sentences::kTimeoutSpeedLog)) {
        const double water = sensors.speedThroughWater;
        entry.sensorSpeedKnots = water;
        if (entry.speedMode != kOffset) {
            panel.SetSpeedLabel("STW");
            entry.speedMode = dr.speedLetter = kOffset;
            // The entry is in tenths of a knot: 12.3 knots with 10.0 through the water gives 23,
            // which is turned back into 12.3 below.
            panel.ShowSpeedTenths(int(std::lround((entry.speedKnots - water) * 10.0)));
        }
        entry.speedKnots = water + DrSpeed * 0.1;
    } else if (entry.speedMode != kEntered) {
        panel.SetSpeedLabel("SOG");
        entry.speedMode = dr.speedLetter = kEntered;
        panel.ShowSpeedTenths(int(std::lround(entry.speedKnots * 10.0)));
    }
    // Needed even without a change of mode, since a new heading or water speed shifts the
    // resulting course and speed.
    SteerByEntries(*this);
}

// Fills both panels and ties the controls to their handlers. Row has to run first for each pair,
// as it creates the up-down that bindUpDown then uses.
void TForm1::CreateDeadReckoningControls()
{
    using Handler = void (TForm1::*)(QObject*, bool&, int, vcl::UpDownDirection);
    const auto bindUpDown = [this](vcl::UpDown* upDown, int min, int max, Handler handler) {
        upDown->SetMin(min);
        upDown->SetMax(max);
        // The up-down is captured by value, because the parameter is gone by the time the handler
        // runs.
        upDown->OnChangingEx = [this, upDown, handler](bool& allow, int value, vcl::UpDownDirection direction) {
            (this->*handler)(upDown, allow, value, direction);
        };
    };
    edDRcrs = Row<QLineEdit>(pnDR, 6, "Course", "edDRcrs", "udDRcrs", udDRcrs);
    edDRspd = Row<QLineEdit>(pnDR, 36, "Speed", "edDRspd", "udDRspd", udDRspd);
    // One range serves both modes, offsets as well as full values. The speed limits are tenths, so
    // they stand for -10.0 to 99.9 knots.
    bindUpDown(udDRcrs, -30, 360, &TForm1::udDRcrsChangingEx);
    bindUpDown(udDRspd, -100, 999, &TForm1::udDRspdChangingEx);
    new form::EventHook(edDRcrs, QEvent::KeyRelease, [this](QEvent*) { edDRcrsKeyUp(edDRcrs); });
    new form::EventHook(edDRspd, QEvent::KeyRelease, [this](QEvent*) { edDRspdKeyUp(edDRspd); });
    ShowDrCourse();
    ShowDrSpeed();

    mePosOffsN = Row<QLineEdit>(OffsetPanel, 6, "Lat", "mePosOffsN", "udLatOffs", udLatOffs);
    mePosOffsE = Row<QLineEdit>(OffsetPanel, 36, "Lon", "mePosOffsE", "udLonOffs", udLonOffs);
    // The offset up-downs only step: their position is not the offset.
    bindUpDown(udLatOffs, -1, 1, &TForm1::udLatOffsChangingEx);
    bindUpDown(udLonOffs, -1, 1, &TForm1::udLonOffsChangingEx);
    for (QLineEdit* field : {mePosOffsN, mePosOffsE}) {
        field->setInputMask(kOffsetMask);
        // textEdited is sent for typing but not for setText, so the start texts below and the
        // texts set by the up-downs do not come back as input. Both fields share one handler,
        // which gets the field as its sender.
        connect(field, &QLineEdit::textEdited, this, [this, field] { mePosOffsNChange(field); });
    }
    mePosOffsN->setText("0.000' N");
    mePosOffsE->setText("0.000' E");
    new form::EventHook(mePosOffsN, QEvent::MouseButtonPress, [this](QEvent*) { mePosOffsNClick(mePosOffsN); });
    new form::EventHook(mePosOffsE, QEvent::MouseButtonPress, [this](QEvent*) { mePosOffsEClick(mePosOffsE); });
}

void TForm1::udDRcrsChangingEx(QObject*, bool& allow, int newValue, vcl::UpDownDirection)
{
    // The entry takes over DrCourse before the change and hands it back after it, so the two agree
    // whether the value was accepted or refused.
    DrEntry.courseEntryDeg = DrCourse;
    const int kept = deadreckoning::ChangeCourse(DrEntry, newValue);
    DrCourse = DrEntry.courseEntryDeg;
    if (kept != newValue) {
        // Refused: the control shows what was kept (its own handler runs for that value).
        allow = false;
        udDRcrs->SetPosition(kept);
        return;
    }
    SteerByEntries(*this);
    // While the user is still typing, the text is left alone; the new course steers own ship all
    // the same.
    if (NumericEditSettled()) edDRcrs->setText(QString::fromStdString(deadreckoning::CourseText(DrEntry, kept)));
}

void TForm1::udDRspdChangingEx(QObject*, bool& allow, int newValue, vcl::UpDownDirection)
{
    // As for the course, a refused value is replaced by the kept one, and own ship is steered only
    // by an accepted one.
    const int kept = deadreckoning::ChangeSpeed(DrEntry, newValue);
    DrSpeed = DrEntry.speedEntryTenths;
    if (kept != newValue) {
        allow = false;
        udDRspd->SetPosition(kept);
        return;
    }
    SteerByEntries(*this);
    if (NumericEditSettled()) edDRspd->setText(QString::fromStdString(deadreckoning::SpeedText(DrEntry, kept)));
}

void TForm1::edDRcrsKeyUp(QObject*)
{
    // Typed in tenths, kept in whole degrees, rounded; two seconds after the typing the field
    // shows the course the entry kept.
    LastNumericEditTime = std::chrono::steady_clock::now();
    // Any key release starts the wait, even when the text is not yet a number and the course stays
    // as it was.
    EditSettleCountdown = kEditSettleSeconds;
    if (const std::optional<int> tenths = form::NumericEditPosition(edDRcrs->text(), kDrCourseTenths)) {
        // Halves round upwards: 1235 tenths become 124 degrees, and -25 tenths become -2.
        DrCourse = int(std::floor(*tenths / 10.0 + 0.5));
        udDRcrs->SetPosition(DrCourse);
    }
}

void TForm1::edDRspdKeyUp(QObject*) { NumericEditKeyUp(edDRspd, udDRspd, kDrSpeedUnit); }

void TForm1::ShowDrCourse() { edDRcrs->setText(QString::fromStdString(deadreckoning::CourseText(DrEntry, DrCourse))); }
void TForm1::ShowDrSpeed() { edDRspd->setText(QString::fromStdString(deadreckoning::SpeedText(DrEntry, DrSpeed))); }

void TForm1::mePosOffsNChange(QObject* sender)
{
    // Only the text is passed on, not which of the two fields it came from. A sender that is not a
    // line edit is ignored.
    if (auto* field = qobject_cast<QLineEdit*>(sender)) deadreckoning::TakeOffsetText(PositionOffsets, field->text().toStdString());
}

// Both fields set the same flag, so a click in either marks the offsets as being edited.
void TForm1::mePosOffsNClick(QObject*) { PositionOffsets.editing = true; }
void TForm1::mePosOffsEClick(QObject*) { PositionOffsets.editing = true; }

void TForm1::udLatOffsChangingEx(QObject*, bool& allow, int, vcl::UpDownDirection direction)
{
    // Refused in every case, even without a direction, so the up-down's position does not move and
    // it can be stepped again either way. The offset itself is changed by StepOffset, which
    // returns the text to show.
    allow = false;
    if (direction == vcl::UpDownDirection::None) return;
    mePosOffsN->setText(QString::fromStdString(
        deadreckoning::StepOffset(PositionOffsets, true, direction == vcl::UpDownDirection::Up)));
}

void TForm1::udLonOffsChangingEx(QObject*, bool& allow, int, vcl::UpDownDirection direction)
{
    allow = false;
    if (direction == vcl::UpDownDirection::None) return;
    // The second argument tells StepOffset which offset to step: false for the longitude here,
    // true for the latitude above.
    mePosOffsE->setText(QString::fromStdString(
        deadreckoning::StepOffset(PositionOffsets, false, direction == vcl::UpDownDirection::Up)));
}

}  // namespace korvan::mainwindow
