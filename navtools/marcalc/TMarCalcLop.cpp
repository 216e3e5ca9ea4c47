// The "  LOP" page's lines of position: placing a slot by two chart clicks with the "*" buttons
// (twice in a row with "Auto 2xLOP"), slots from observed bearings and from the radar's EBL/VRM
// point, moving slots on the chart, their ages and "Clear". The slots themselves live in
// LopTable, which the main loop ages and the overlay draws.

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <cmath>
#include <cstdlib>

#include "core/helpers/Formatting.h"
#include "core/helpers/Geometry.h"
#include "navtools/marcalc/LopGeometry.h"
#include "navtools/marcalc/LopTable.h"
#include "navtools/marcalc/MarCalcWindow.h"
#include "navtools/marcalc/TMarCalc.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"

namespace korvan::navtools {

namespace {

// Both groups are taken to have the same number of rows: loops over the distance group also run
// for kLopBearingSlots rows from this index.
constexpr int kFirstRangeSlot = kLopBearingSlots;
constexpr double kSecondsPerDay = 86400.0;
// Added before rounding down, so that a product such as 59.9999999 seconds, left by the day
// fraction, counts as 60 and not 59.
constexpr double kWholeSecondSlack = 1e-6;  // a day fraction of whole seconds stays whole
constexpr int kMovingMarkRadius = 4;
constexpr int kMovingDirtyMargin = 20;
constexpr int kMovingPenWidth = 2;
// The width of five includes the point and the decimal, so 7.5 is written as 007.5. The two
// escaped bytes are the degree sign in UTF-8, which QString::fromStdString expects.
const char* const kDegreeValue = " %05.1f \xC2\xB0";
const char* const kDistanceValue = " %.1f NM";

int GroupStart(int slot) { return slot < kLopBearingSlots ? 0 : kFirstRangeSlot; }

int SecondOfDay(const std::tm& t) { return t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec; }

// `b` moved by the offset from `from` to `to` (longitudes wrap).
ce::GeoPoint Shifted(const ce::GeoPoint& b, const ce::GeoPoint& from, const ce::GeoPoint& to)
{
    // Unsigned arithmetic wraps without undefined behaviour where the signed difference could
    // overflow. From 2147483647 to -2147483648 the difference comes out as 1, a small step across
    // the wrap and not a turn the other way round.
    const uint32_t dLon = uint32_t(to.lon) - uint32_t(from.lon);
    return {int32_t(uint32_t(b.lon) + dLon), b.lat + (to.lat - from.lat)};
}

// The infinite line through a and b cut to `area`; a-b itself when it misses the area.
std::pair<QPointF, QPointF> LineAcross(QPointF a, QPointF b, const QRectF& area)
{
    const QLineF line(a, b);
    // Two equal points give no direction to extend, so they are returned as they are.
    if (line.length() == 0) return {a, b};
    std::vector<QPointF> cuts;
    const QLineF edges[] = {{area.topLeft(), area.topRight()}, {area.topRight(), area.bottomRight()},
                            {area.bottomRight(), area.bottomLeft()}, {area.bottomLeft(), area.topLeft()}};
    for (const QLineF& edge : edges) {
        QPointF p;
        // QLineF::intersects also gives a point when the crossing lies beyond the end of either
        // segment. That is what extends a-b in both directions, and it is why the next test must
        // drop points off the rectangle. With an area of 0..100 both ways and a line through
        // (20,50) and (40,50), the top and bottom edges are parallel and give nothing, while the
        // right and left edges give (100,50) and (0,50).
        if (line.intersects(edge, &p) == QLineF::NoIntersection) continue;
        if (p.x() < area.left() - 0.5 || p.x() > area.right() + 0.5 || p.y() < area.top() - 0.5 || p.y() > area.bottom() + 0.5)
            continue;
        cuts.push_back(p);
    }
    if (cuts.size() < 2) return {a, b};
    return {cuts.front(), cuts.back()};
}

}  // namespace

// ---- Buttons of the rows ----

void TMarCalc::PressStar(int slot)
{
    // Leaves exactly one star of the group down. setChecked does not emit clicked, so no placement
    // starts here: program code that calls this must call btnLop1Click itself afterwards.
    const int first = GroupStart(slot);
    for (int s = first; s < first + kLopBearingSlots; ++s) btnLop[size_t(s)]->setChecked(s == slot);
    if (first == 0) {
        btnReAnchor->setChecked(false);
        btnReAnchor2->setChecked(false);
    }
}

// A slot is emptied here by zeroing the latitude of its anchor; the far point and the label text
// stay. Clearing a time field that held text emits textChanged, so the slot's age is also worked
// out again, from an empty text.
void TMarCalc::EmptyLopRow(int slot)
{
    const size_t s = size_t(slot);
    LopTable.Anchor[s].lat = 0;
    btnLop[s]->setChecked(false);
    ckLop[s]->setChecked(false);
    pnVal[s]->SetCaption({});
    edTime[s]->clear();
    pnAge[s]->SetCaption({});
}

// Call only while LopPickMode awaits a second click, because the slot is used as an index without
// a check. The slot number comes from the mode, so it is read first and the mode is reset only at
// the end.
void TMarCalc::CancelAwaitedPlacement()
{
    const int slot = LopSlotOfMode(LopPickMode);
    window_.ReleaseBearingTool();
    LopTable.Manual[size_t(slot)] = 0;
    window_.CloseBearingEntry(true);
    // A placement broken off leaves no half-placed slot behind.
    EmptyLopRow(slot);
    LopPickMode = 0;
    window_.RequestChartRepaint();
}

// Derives the placing state from the stars alone: the first one down gives the mode, so index 2
// gives 3, and none down gives -1 + 1 = 0, no placement. The star must therefore be set or
// released before this is called.
void TMarCalc::btnLop1Click(QObject* sender)
{
    int pressed = -1;
    for (int s = 0; s < kLopBearingSlots && pressed < 0; ++s)
        if (btnLop[size_t(s)]->isChecked()) pressed = s;
    // Covers both ways of leaving a half-placed slot: its own star released (pressed is -1) and
    // another star pressed. Cancelling releases the star of the old slot only, so the newly
    // pressed one stays down.
    if (LopAwaitsSecondClick(LopPickMode) && LopSlotOfMode(LopPickMode) != pressed) CancelAwaitedPlacement();
    LopPickMode = uint8_t(pressed + 1);
    for (int s = kFirstRangeSlot; s < kLopSlotCount; ++s) btnLop[size_t(s)]->setChecked(false);
    // A press by the operator ends the automatic pair of placements. The automatic steps pass null
    // so that they do not switch themselves off.
    if (sender != nullptr) SetAutoLop(false);
}

// The counterpart for the distance rows: indexes 3 to 5 give modes 4 to 6, and a released star
// gives 0. Releasing the bearing stars keeps one placement at a time across both groups.
void TMarCalc::btnLop4Click(QObject*)
{
    int pressed = -1;
    for (int s = kFirstRangeSlot; s < kLopSlotCount && pressed < 0; ++s)
        if (btnLop[size_t(s)]->isChecked()) pressed = s;
    if (LopAwaitsSecondClick(LopPickMode) && LopSlotOfMode(LopPickMode) != pressed) CancelAwaitedPlacement();
    LopPickMode = uint8_t(pressed + 1);
    for (int s = 0; s < kLopBearingSlots; ++s) btnLop[size_t(s)]->setChecked(false);
}

void TMarCalc::ckLop1Click() { window_.RequestChartRepaint(); }
void TMarCalc::ckExtendLopClick() { window_.RequestChartRepaint(); }

// Runs on every change of the text, including those made by program code, so writing the time
// field also overwrites the slot's age.
void TMarCalc::edTimeChange(int slot) { SetLopAgeFromTime(slot, edTime[size_t(slot)]->text()); }

void TMarCalc::SetLopAgeFromTime(int slot, const QString& text)
{
    const std::tm clock = window_.ProgramClock();
    LopTable.Age[size_t(slot)] = marcalc::LopAgeFromTime(text.toStdString(), clock.tm_hour, clock.tm_min, clock.tm_sec);
}

void TMarCalc::SetLopValue(int slot, const std::string& text) { pnVal[size_t(slot)]->SetCaption(QString::fromStdString(text)); }
void TMarCalc::SetLopTime(int slot, const std::string& text) { edTime[size_t(slot)]->setText(QString::fromStdString(text)); }

bool TMarCalc::AutoLopDown() const { return btnAutoLop->isChecked() || btnAutoLop2->isChecked(); }

// Keeps the two buttons in step, and lets the operator change the automatic dead reckoning box
// only while the pair of placements is on.
void TMarCalc::SetAutoLop(bool down)
{
    btnAutoLop->setChecked(down);
    btnAutoLop2->setChecked(down);
    ckAutoDr->setEnabled(down);
}

void TMarCalc::btnAutoLopClick(QObject* sender)
{
    const auto* button = qobject_cast<const QToolButton*>(sender);
    // A click has toggled only the button that was clicked, so its state decides and is copied to
    // the other. Asking whether either is down would make it impossible to switch off, as the
    // other would still be down.
    SetAutoLop(button != nullptr ? button->isChecked() : AutoLopDown());
    if (!AutoLopDown()) return;
    PressStar(0);
    btnLop1Click(nullptr);
}

// ---- Completing a slot ----

void TMarCalc::LopLandmarkClick(const ce::GeoPoint& at)
{
    const int slot = LopSlotOfMode(LopPickMode);
    // Ignores a click when no slot is being placed and when the landmark is already set; the
    // second click belongs to LopSecondClick.
    if (slot < 0 || LopAwaitsSecondClick(LopPickMode)) return;
    LopTable.Age[size_t(slot)] = 0;
    LopTable.Anchor[size_t(slot)] = at;
    // Until the second click both ends lie on the landmark, so no far point of an earlier line
    // remains in the slot.
    LopTable.FarPoint[size_t(slot)] = at;
    // The slot stays the same while the state moves on to awaiting the second click, for example
    // from 1 to 7.
    LopPickMode = uint8_t(LopPickMode + kLopSecondClick);
}

void TMarCalc::LopSecondClick(const ce::GeoPoint& at)
{
    if (!LopAwaitsSecondClick(LopPickMode)) return;
    // The slot is taken before FinishLopPlacement, which resets the mode or already starts the
    // next placement.
    const size_t slot = size_t(LopSlotOfMode(LopPickMode));
    LopTable.FarPoint[slot] = at;
    window_.ReleaseBearingTool();
    LopTable.Manual[slot] = 1;
    FinishLopPlacement(0);
    window_.CloseBearingEntry(true);
    window_.RequestChartRepaint();
}

// Shared last step for chart clicks and for data. The ends must be in the table and LopPickMode
// must still await this slot; otherwise nothing happens.
void TMarCalc::FinishLopPlacement(double ageDays)
{
    const int slot = LopSlotOfMode(LopPickMode);
    if (!LopAwaitsSecondClick(LopPickMode)) return;
    const size_t s = size_t(slot);
    const std::tm clock = window_.ProgramClock();
    // The time of observation is the clock less the age, brought back into one day. At 00:10:00
    // with an age of 1800 seconds, 600 - 1800 = -1200 becomes 85200, which is shown as 23:40.
    // Adding a day before the second remainder is needed because the remainder of a negative
    // number is negative in C++.
    const int observed = int(std::lround(SecondOfDay(clock) - (ageDays > 0 ? ageDays * kSecondsPerDay : 0.0)));
    const int second = ((observed % 86400) + 86400) % 86400;
    SetLopTime(slot, marcalc::LopTimeText(second / 3600, second / 60 % 60));
    // The age to the second (the time field holds whole minutes), and the copy drawn at once.
    LopTable.Age[s] = int32_t(std::floor(ageDays * kSecondsPerDay + kWholeSecondSlack));
    marcalc::CarryLopForward(LopTable, slot, window_.OwnShipCog(), window_.OwnShipSog());

    btnLop[s]->setChecked(false);
    pnAge[s]->SetCaption("0");
    ckLop[s]->setChecked(true);
    // Index 1 is the second line of the automatic pair. Its row has been checked above, so the fix
    // includes it, and the null sender makes btnAutoDRClick project this line afresh. The buttons
    // are released only afterwards, since the condition reads them, and before the test below,
    // which would otherwise start the same slot again.
    if (slot == 1) {
        if (AutoLopDown() && ckAutoDr->isChecked()) btnAutoDRClick(nullptr);
        SetAutoLop(false);
    }
    LopPickMode = 0;
    // Still down only if the finished slot was not the second one, so the second placement starts
    // at once. The mode is already 0, so btnLop1Click finds nothing to cancel.
    if (AutoLopDown()) {
        PressStar(1);
        btnLop1Click(nullptr);
    }
}

// Serves both groups, whatever its name says: firstSlot selects the group. With all three rows of
// a group checked, the first row's line is dropped, the other two move up, and the last row is
// returned, still checked, for the caller to fill.
int TMarCalc::TakeBearingSlot(int firstSlot)
{
    for (int s = firstSlot; s < firstSlot + kLopBearingSlots; ++s) {
        if (ckLop[size_t(s)]->isChecked()) continue;
        ckLop[size_t(s)]->setChecked(true);
        return s;
    }
    ShiftLopRowsUp(firstSlot);
    return firstSlot + kLopBearingSlots - 1;
}

void TMarCalc::ShiftLopRowsUp(int firstSlot)
{
    // The order matters: copying the third row first would overwrite the second before it had
    // moved up. The third row keeps its old ends and texts until the caller replaces them.
    CopyLopRow(firstSlot + 1, firstSlot);
    CopyLopRow(firstSlot + 2, firstSlot + 1);
    pnAge[size_t(firstSlot + 2)]->SetCaption("0");
}

void TMarCalc::CopyLopRow(int from, int to)
{
    const size_t f = size_t(from), t = size_t(to);
    // Moves the ends as placed and also the copy carried forward, so that the copy read for the
    // fix belongs to the same line as its row.
    for (size_t copy : {size_t(0), size_t(kLopCopyOffset)}) {
        LopTable.Anchor[t + copy] = LopTable.Anchor[f + copy];
        LopTable.FarPoint[t + copy] = LopTable.FarPoint[f + copy];
    }
    LopTable.Manual[t] = LopTable.Manual[f];
    LopTable.Bearing[t] = LopTable.Bearing[f];
    // Still needed beside the time field: if both rows show the same text, setText emits no change
    // and this copied age stands.
    LopTable.Age[t] = LopTable.Age[f];
    edTime[t]->setText(edTime[f]->text());  // sets the age again from the time
    pnAge[t]->SetCaption(pnAge[f]->Caption());
    pnVal[t]->SetCaption(pnVal[f]->Caption());
    edText[t]->setText(edText[f]->text());
}

// A slot from data: a placement the operator has under way ends first.
void TMarCalc::EndPlacementForData()
{
    // Only a placement past its landmark click has a slot to empty. For one still waiting for the
    // landmark, releasing the stars and resetting the mode is enough.
    if (LopAwaitsSecondClick(LopPickMode)) CancelAwaitedPlacement();
    for (QToolButton* star : btnLop) star->setChecked(false);
    LopPickMode = 0;
}

void TMarCalc::AddRadarLop(int number, const std::string&, double observedDay, float bearingDeg)
{
    EndPlacementForData();
    // With the clock at 12:00:00 (0.5) and an observation at 0.499, the age is 0.001 days, or 86
    // whole seconds in the table. A time of day later than the clock counts as observed now.
    const double ageDays = std::max(0.0, SecondOfDay(window_.ProgramClock()) / kSecondsPerDay - observedDay);
    const marcalc::LopEnds ends = marcalc::ObservedBearingLop(window_.OwnShipPosition(), window_.OwnShipCourse(),
                                                              window_.OwnShipSog(), ageDays, bearingDeg,
                                                              window_.HalfScreenHeightNm());
    PutDataLop(0, QString::fromStdString(core::FormatText("OBD %02d", number)),
               core::FormatText(kDegreeValue, double(bearingDeg)), ends);
    // PutDataLop chose the slot and left it in LopPickMode, so the bearing, stored in radians,
    // must be written before FinishLopPlacement resets that mode.
    LopTable.Bearing[size_t(LopSlotOfMode(LopPickMode))] = float(ce::geo::deg2rad(bearingDeg));
    FinishLopPlacement(ageDays);
    window_.CloseBearingEntry(false);
    window_.RequestChartRepaint();
}

// Puts the slot into the same state as one awaiting its second click, so that FinishLopPlacement
// can complete it. Index 2 gives mode 2 + 1 + 6 = 9. The caller must finish it before putting in
// another, because the mode holds one slot only.
void TMarCalc::PutDataLop(int firstSlot, const QString& text, const std::string& value, const marcalc::LopEnds& ends)
{
    const int slot = TakeBearingSlot(firstSlot);
    const size_t s = size_t(slot);
    edText[s]->setText(text);
    SetLopValue(slot, value);
    LopTable.Anchor[s] = ends.anchor;
    LopTable.FarPoint[s] = ends.farPoint;
    window_.ReleaseBearingTool();
    LopTable.Manual[s] = 0;
    LopPickMode = uint8_t(slot + 1 + kLopSecondClick);
}

void TMarCalc::AddLopFromEblVrm()
{
    const MarCalcWindow::RadarPoint radar = window_.SelectedRadar();
    // Tested before anything is changed, so without a range a placement under way continues
    // undisturbed.
    if (radar.RadarVrmRange <= 0) return;
    EndPlacementForData();
    const marcalc::EblVrmLops lops = marcalc::LopsFromEblVrm(radar.RadarAntennaPosition, radar.RadarEblBearing,
                                                             radar.RadarVrmRange * 0.01, window_.OwnShipPosition());
    const QString name = QString::fromStdString(radar.name);
    PutDataLop(0, name, core::FormatText(kDegreeValue, lops.bearingDeg), lops.bearing);
    LopTable.Bearing[size_t(LopSlotOfMode(LopPickMode))] = float(ce::geo::deg2rad(lops.bearingDeg));
    FinishLopPlacement(0);
    PutDataLop(kFirstRangeSlot, name, core::FormatText(kDistanceValue, lops.distanceNm), lops.range);
    FinishLopPlacement(0);
    window_.CloseBearingEntry(false);
    window_.RequestChartRepaint();
}

// ---- Moving ----

void TMarCalc::btnMoveClick(QToolButton* button)
{
    const int t = button != nullptr ? button->property("Tag").toInt() : -1;
    if (t < 0 || t >= kLopSlotCount) return;
    // An unchecked row cannot be moved: its button springs back, and the next test then clears the
    // selection.
    if (button->isChecked() && !ckLop[size_t(t)]->isChecked()) button->setChecked(false);
    if (!button->isChecked()) {
        SelectedLop = -1;
        return;
    }
    SelectedLop = t;
    // PickOrMoveLop measures the shift of the far point from these saved ends, so they are taken
    // together with the selection.
    pickedAnchor_ = LopTable.Anchor[size_t(t)];
    pickedFarPoint_ = LopTable.FarPoint[size_t(t)];
}

void TMarCalc::btnReAnchorClick(QObject* sender)
{
    const auto* button = qobject_cast<const QToolButton*>(sender);
    // The clicked button's own state wins and is copied to its twin; without a sender, either one
    // down counts.
    const bool down = button != nullptr ? button->isChecked() : btnReAnchor->isChecked() || btnReAnchor2->isChecked();
    btnReAnchor->setChecked(down);
    btnReAnchor2->setChecked(down);
    if (down) {
        // "ReAnchor" belongs to the bearing "*" buttons' group: a bearing placement ends.
        bool starDown = false;
        for (int s = 0; s < kLopBearingSlots; ++s) {
            starDown = starDown || btnLop[size_t(s)]->isChecked();
            btnLop[size_t(s)]->setChecked(false);
        }
        // With the bearing stars now up, btnLop1Click cancels the half-placed slot and resets the
        // mode. It is skipped when no bearing star was down, because it would also end a placement
        // in the distance rows.
        if (starDown) btnLop1Click(nullptr);
    }
    ReleaseMoveButtons(true);
    SelectedLop = -1;
}

bool TMarCalc::IsPlacingLop() const
{
    if (btnReAnchor->isChecked() || btnReAnchor2->isChecked()) return true;
    for (const QToolButton* move : btnMove)
        if (move->isChecked()) return true;
    return false;
}

// Drops the selection as well, so the next click cannot move a line whose button is no longer
// down. Passing true leaves "ReAnchor" down, ready for the next pick.
void TMarCalc::ReleaseMoveButtons(bool keepReAnchor)
{
    if (!keepReAnchor) {
        btnReAnchor->setChecked(false);
        btnReAnchor2->setChecked(false);
    }
    for (QToolButton* move : btnMove) move->setChecked(false);
    SelectedLop = -1;
}

bool TMarCalc::IsNearLopLine(QPoint farPoint, QPoint anchor) const
{
    return marcalc::IsNearLopLine(window_.ChartCursorPoint(), farPoint, anchor);
}

// Works in two clicks: without a selection the click only picks a line and changes nothing in the
// table, and the next click moves it. A "Move" button has already made the selection, so its first
// click moves.
void TMarCalc::PickOrMoveLop(QPoint at, const ce::GeoPoint& atGeo)
{
    if (SelectedLop < 0) {
        for (int s = 0; s < kLopSlotCount; ++s) {
            const std::optional<QPoint> a = window_.GeoToScreen(LopTable.Anchor[size_t(s)]);
            const std::optional<QPoint> f = window_.GeoToScreen(LopTable.FarPoint[size_t(s)]);
            // An end that cannot be projected to the screen rules the slot out for picking.
            if (!a || !f) continue;
            const bool onAnchor = std::abs(at.x() - a->x()) <= marcalc::kLopPickPixels &&
                                  std::abs(at.y() - a->y()) <= marcalc::kLopPickPixels;
            // Near the anchor any slot can be picked; along the rest of the line only while lines
            // are extended. The lowest slot number wins where several match.
            if (!onAnchor && !(ExtendLops() && IsNearLopLine(*f, *a))) continue;
            SelectedLop = s;
            pickedAnchor_ = LopTable.Anchor[size_t(s)];
            pickedFarPoint_ = LopTable.FarPoint[size_t(s)];
            return;
        }
        return;
    }
    const int s = SelectedLop;
    LopTable.Anchor[size_t(s)] = atGeo;
    // Both ends move by the same difference, which keeps the line's direction and length in chart
    // coordinates. With latitudes 100 and 160 for anchor and far point, a click at 130 puts the
    // far point at 190.
    LopTable.FarPoint[size_t(s)] = Shifted(pickedFarPoint_, pickedAnchor_, atGeo);
    LopTable.Manual[size_t(s)] = 1;
    // Renews the carried-forward copy at once instead of leaving it at the old place until the
    // next ageing pass.
    marcalc::CarryLopForward(LopTable, s, window_.OwnShipCog(), window_.OwnShipSog());
    int next = -1;
    // Only a move begun with a "Move" button goes on to a later checked row; "ReAnchor" moves one
    // line per pick. With indexes 0, 2 and 4 checked, 0 is followed by 2 and then 4, and after 4
    // the sequence ends.
    if (btnMove[size_t(s)]->isChecked())
        for (int later = s + 1; later < kLopSlotCount && next < 0; ++later)
            if (ckLop[size_t(later)]->isChecked()) next = later;
    if (next >= 0) {
        // The operator moves the checked LOPs one after the other.
        btnMove[size_t(s)]->setChecked(false);
        const int first = GroupStart(next);
        for (int m = first; m < first + kLopBearingSlots; ++m) btnMove[size_t(m)]->setChecked(m == next);
        // Called directly since setChecked emits no clicked; it selects the next slot and saves
        // its ends.
        btnMoveClick(btnMove[size_t(next)]);
    } else {
        SelectedLop = -1;
        ReleaseMoveButtons(true);
    }
    window_.RequestChartRepaint();
}

std::vector<QRect> TMarCalc::DrawMovingLop(QPainter& canvas, QPoint offset, const QColor& colour) const
{
    if (SelectedLop < 0) return {};
    const size_t s = size_t(SelectedLop);
    const std::optional<QPoint> anchor = window_.GeoToScreen(LopTable.Anchor[s]);
    const std::optional<QPoint> far = window_.GeoToScreen(LopTable.FarPoint[s]);
    if (!anchor || !far) return {};
    const QPoint cursor = window_.ChartCursorPoint() + offset;
    // The cursor already contains the offset, so the sum comes to the far point plus the cursor's
    // distance from the anchor. With no offset, anchor (100,100), far point (150,100) and cursor
    // (120,130) give (170,130).
    const QPoint movedFar = *far + offset + (cursor - (*anchor + offset));

    canvas.save();
    QPen pen(colour, kMovingPenWidth, Qt::DotLine);
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawEllipse(cursor, kMovingMarkRadius, kMovingMarkRadius);
    std::vector<QRect> dirty;
    if (SelectedLop < kLopBearingSlots) {
        std::pair<QPointF, QPointF> line{cursor, movedFar};
        // The area is shifted by the same offset as the points, so the line is cut at the edges of
        // the chart as drawn on this canvas.
        if (ExtendLops()) line = LineAcross(cursor, movedFar, QRectF(QPointF(offset), QSizeF(window_.ChartAreaSize())));
        canvas.drawLine(line.first, line.second);
        for (const QPointF& end : {line.first, line.second})
            dirty.emplace_back(end.toPoint() - QPoint(kMovingDirtyMargin, kMovingDirtyMargin),
                               QSize(2 * kMovingDirtyMargin, 2 * kMovingDirtyMargin));
    } else {
        // A distance line is a circle around its landmark, with the screen distance between the
        // two ends as radius: a difference of (30,40) gives 50 pixels.
        const QPoint v = *far - *anchor;
        const int r = int(std::hypot(double(v.x()), double(v.y())));
        canvas.drawEllipse(cursor, r, r);
        dirty.emplace_back(cursor - QPoint(r, r), QSize(2 * r, 2 * r));
    }
    canvas.restore();
    return dirty;
}

// ---- Clear, ageing, read-out ----

void TMarCalc::ResetEmptyLopRows()
{
    for (int s = 0; s < kLopSlotCount; ++s) {
        if (!LopTable.Empty(s)) continue;
        EmptyLopRow(s);
        edText[size_t(s)]->setText(kLopDefaultTexts[size_t(s)]);
    }
}

void TMarCalc::btnClearLopClick(QObject* sender)
{
    if (sender != nullptr)
        for (size_t i = 0; i < LopTable.Anchor.size(); ++i) {
            LopTable.Anchor[i].lat = 0;
            LopTable.FarPoint[i].lat = 0;
        }
    ResetEmptyLopRows();
    window_.CloseBearingEntry(false);
    window_.ReleaseBearingTool();
    SetAutoLop(false);
    LopPickMode = 0;
    if (sender != nullptr) window_.RequestChartRepaint();
}

void TMarCalc::AgeLops()
{
    const double cog = window_.OwnShipCog(), sog = window_.OwnShipSog();
    bool emptied = false;
    for (int s = 0; s < kLopSlotCount; ++s) {
        // The slot awaiting its second click has no real far point yet, so it neither ages nor is
        // carried forward.
        if (LopAwaitsSecondClick(LopPickMode) && LopSlotOfMode(LopPickMode) == s) continue;
        switch (marcalc::AgeLop(LopTable, s, cog, sog)) {
        case marcalc::LopAgeing::Skipped: break;
        case marcalc::LopAgeing::Aged:
            pnAge[size_t(s)]->SetCaption(QString::fromStdString(marcalc::LopAgeText(LopTable.Age[size_t(s)])));
            break;
        case marcalc::LopAgeing::Emptied: emptied = true; break;
        }
    }
    // A slot gone with age leaves no checked row behind: the fix and the log read checked rows.
    if (emptied) {
        // Done once after the loop, so several slots emptied in one pass cause a single reset and
        // repaint.
        ResetEmptyLopRows();
        window_.RequestChartRepaint();
    }
}

void TMarCalc::ShowRangeBearingReadout(const ce::GeoPoint& cursor)
{
    if (!LopAwaitsSecondClick(LopPickMode) || !isVisible()) return;
    const int slot = LopSlotOfMode(LopPickMode);
    double distanceNm = 0, bearingDeg = 0;
    // The order of the two positions fixes the direction: a rhumb line's bearing the other way
    // differs by 180 degrees.
    core::RhumbLineDistBrg(distanceNm, bearingDeg, cursor, LopTable.Anchor[size_t(slot)]);
    SetLopValue(slot, slot < kLopBearingSlots ? core::FormatText(kDegreeValue, bearingDeg)
                                              : core::FormatText(kDistanceValue, distanceNm));
}

void TMarCalc::ShowAwaitedValue(int pickMode, const QString& text)
{
    // Goes by the state passed in, not by LopPickMode, and the check also keeps a state without an
    // awaited slot from being used as an index.
    if (LopAwaitsSecondClick(pickMode)) pnVal[size_t(LopSlotOfMode(pickMode))]->SetCaption(text);
}

bool TMarCalc::LopShown(int slot) const { return ckLop[size_t(slot)]->isChecked(); }
QString TMarCalc::LopLabel(int slot) const { return edText[size_t(slot)]->text(); }
QString TMarCalc::LopTime(int slot) const { return edTime[size_t(slot)]->text(); }
bool TMarCalc::ExtendLops() const { return ckExtendLop->isChecked(); }

// Rows come in slot order, with the anchor as placed, not carried forward, and with the value and
// age exactly as the page shows them.
std::vector<marcalc::DrLogLop> TMarCalc::CheckedLops() const
{
    std::vector<marcalc::DrLogLop> lops;
    for (int s = 0; s < kLopSlotCount; ++s)
        if (ckLop[size_t(s)]->isChecked())
            lops.push_back({.slot = s,
                            .anchor = LopTable.Anchor[size_t(s)],
                            .valueText = pnVal[size_t(s)]->Caption().toStdString(),
                            .ageText = pnAge[size_t(s)]->Caption().toStdString()});
    return lops;
}

// ---- Events ----

void TMarCalc::BindLopEvents()
{
    for (int s = 0; s < kLopSlotCount; ++s) {
        QToolButton* star = btnLop[size_t(s)];
        // clicked is emitted for the operator's presses but not for setChecked, so releasing other
        // stars starts no further handlers. On a press the group is made exclusive first, because
        // the handler takes the first star it finds down. On a release it finds none and cancels.
        connect(star, &QToolButton::clicked, this, [this, s, star](bool down) {
            if (down) PressStar(s);
            if (s < kLopBearingSlots) btnLop1Click(star);
            else btnLop4Click(star);
        });
        connect(ckLop[size_t(s)], &QCheckBox::clicked, this, [this] { ckLop1Click(); });
        connect(edTime[size_t(s)], &QLineEdit::textChanged, this, [this, s] { edTimeChange(s); });
        QToolButton* move = btnMove[size_t(s)];
        connect(move, &QToolButton::clicked, this, [this, s, move](bool down) {
            const int first = GroupStart(s);
            // "Move" buttons exclude each other within their own group only: pressing index 4
            // releases 3 and 5 and leaves 0 to 2 alone.
            if (down)
                for (int m = first; m < first + kLopBearingSlots; ++m)
                    if (m != s) btnMove[size_t(m)]->setChecked(false);
            btnMoveClick(move);
        });
    }
    connect(ckExtendLop, &QCheckBox::clicked, this, [this] { ckExtendLopClick(); });
    for (QToolButton* b : {btnAutoLop, btnAutoLop2})
        connect(b, &QToolButton::clicked, this, [this, b] { btnAutoLopClick(b); });
    for (QToolButton* b : {btnReAnchor, btnReAnchor2})
        connect(b, &QToolButton::clicked, this, [this, b] { btnReAnchorClick(b); });
    // The button is passed as sender because btnClearLopClick empties the slots only for a sender
    // that is not null.
    for (QPushButton* b : {btnClearLop, btnClearLop2})
        connect(b, &QPushButton::clicked, this, [this, b] { btnClearLopClick(b); });
    for (QPushButton* b : {btnAutoDR, btnAutoDR2})
        connect(b, &QPushButton::clicked, this, [this, b] { btnAutoDRClick(b); });
}

}  // namespace korvan::navtools
