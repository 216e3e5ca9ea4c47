/*
 * Runs the panels of two EBLs and two VRMs: keys open, switch, close and offset a marker, and
 * knobs turn it. Both kinds share the same key logic through a Pair of panels, lamps and marker
 * names. Each pair has its own lit lamp, while the form's marker state holds one active marker
 * across both, so an EBL lamp and a VRM lamp can be lit together. The offset key follows the
 * active marker; each knob follows the lit lamp of its own kind. Values live in the form's marker
 * state, and the labels are rewritten after each change.
 */
#include "mainwindow/navtools/MarkerPanels.h"

#include <QLabel>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "chartview/MapView.h"
#include "mainwindow/navtools/BearingControls.h"
#include "mainwindow/TForm1.h"
#include "platform/vcl/Led.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

namespace {

using overlay::ActiveMarker;

constexpr double kTenthsPerTurn = 3600.0;
const QString kZero = QStringLiteral("0.0");

// Tests the panel's own hide state, so a panel that is open still counts as shown while its parent
// is hidden.
bool Shown(const QWidget* panel) { return !panel->isHidden(); }

// The bearing to the knob's tenth of a degree, wrapped into 0 to below 360.
double WrappedBearing(double degrees)
{
    // Rounding comes before the wrap, so 359.96 becomes 3600 tenths and then 0 instead of reading
    // 360.0. fmod keeps the sign of its input, so -0.1 gives -1 and needs the turn added below to
    // become 359.9.
    double tenths = std::fmod(std::round(degrees * 10.0), kTenthsPerTurn);
    if (tenths < 0.0) tenths += kTenthsPerTurn;
    return tenths / 10.0;
}

// The lit marker of a pair's lamps, the first before the second.
ActiveMarker LitMarker(const std::array<vcl::Led*, 2>& leds, const std::array<ActiveMarker, 2>& markers)
{
    if (leds[0]->Active()) return markers[0];
    if (leds[1]->Active()) return markers[1];
    return ActiveMarker::None;
}

// The origin of the active marker, which the offset key moves.
struct OriginFields {
    // These point into the form's live marker state, so writing through them changes the marker
    // itself.
    bool* offset;
    ce::GeoPoint* geo;
    QPoint* client;
};

// A template because it serves both the EBL and the VRM elements, which share these three field
// names.
template <class Marker>
OriginFields FieldsOf(Marker& marker)
{
    return {&marker.offsetOrigin, &marker.origin, &marker.originClient};
}

std::optional<OriginFields> OriginOf(overlay::BearingRangeMarkers& m)
{
    switch (m.active) {
    case ActiveMarker::Ebl1: return FieldsOf(m.ebl[0]);
    case ActiveMarker::Ebl2: return FieldsOf(m.ebl[1]);
    case ActiveMarker::Vrm1: return FieldsOf(m.vrm[0]);
    case ActiveMarker::Vrm2: return FieldsOf(m.vrm[1]);
    case ActiveMarker::None: break;
    }
    return std::nullopt;
}

}  // namespace

// The form is the QObject parent and deletes this object. Its four marker panels must exist before
// this runs, because the lamps and labels are made on them.
MarkerPanels::MarkerPanels(TForm1& form, BearingControls& bearingControls)
    : QObject(&form), form_(form), bearingControls_(bearingControls)
{
    setObjectName("MarkerPanels");
    MakeControls();
}

void MarkerPanels::MakeControls()
{
    // Each panel: its lamp and name in the top row; the EBL's bearing below (the VRM's range
    // text and unit button are the bearing controls').
    for (auto [panel, led, ledName, caption] :
         {std::tuple{form_.pnEBL1, &iLedEBL1, "iLedEBL1", "EBL 1"}, {form_.pnEBL2, &iLedEBL2, "iLedEBL2", "EBL 2"},
          {form_.pnVRM1, &iLedVRM1, "iLedVRM1", "VRM 1"}, {form_.pnVRM2, &iLedVRM2, "iLedVRM2", "VRM 2"}}) {
        *led = new vcl::Led(panel);
        (*led)->setObjectName(QString::fromLatin1(ledName));
        (*led)->setGeometry(6, 6, 16, 16);
        auto* name = new QLabel(QString::fromLatin1(caption), panel);
        name->setGeometry(28, 4, 100, 20);
    }
    for (auto [panel, text, textName] : {std::tuple{form_.pnEBL1, &txEBL1, "txEBL1"}, {form_.pnEBL2, &txEBL2, "txEBL2"}}) {
        *text = new QLabel(kZero, panel);
        (*text)->setObjectName(QString::fromLatin1(textName));
        (*text)->setGeometry(6, 30, 100, 20);
    }
}

// Built anew at each call from the current pointers; index 0 is marker 1 and index 1 is marker 2
// in all three arrays, which the key and knob code relies on.
MarkerPanels::Pair MarkerPanels::Ebls() const
{
    return {{form_.pnEBL1, form_.pnEBL2}, {iLedEBL1, iLedEBL2}, {ActiveMarker::Ebl1, ActiveMarker::Ebl2}};
}

MarkerPanels::Pair MarkerPanels::Vrms() const
{
    return {{form_.pnVRM1, form_.pnVRM2}, {iLedVRM1, iLedVRM2}, {ActiveMarker::Vrm1, ActiveMarker::Vrm2}};
}

// ---- Keypad keys

void MarkerPanels::Selection(const Pair& pair, const Pair& other)
{
    auto [first, second] = pair.panels;
    auto [firstLed, secondLed] = pair.leds;
    ActiveMarker& active = form_.BearingRangeMarkers_.active;
    // Closes the lit marker of the pair and hands the lamp to the other one if its panel is open.
    // With EBL 1 and 2 open and EBL 2 lit, EBL 2 is hidden and EBL 1 becomes lit and active; a
    // second press closes EBL 1 too.
    if (firstLed->Active()) {
        first->hide();
        firstLed->SetActive(false);
        if (Shown(second)) {
            secondLed->SetActive(true);
            active = pair.markers[1];
        }
    } else if (secondLed->Active()) {
        second->hide();
        secondLed->SetActive(false);
        if (Shown(first)) {
            firstLed->SetActive(true);
            active = pair.markers[0];
        }
        // The hidden second panel still has its position, so the first panel can take over its
        // height before the layout runs.
        first->move(first->x(), second->y());
    }
    // A closed marker does not stay active: with neither of the pair lit, the other kind's lit
    // marker is the active one, or none.
    if (!firstLed->Active() && !secondLed->Active()) active = LitMarker(other.leds, other.markers);
    form_.LayoutPanels();
}

// Repeated presses open the first marker, then the second, then switch the lamp between the two.
// Only opening resets a marker; switching keeps both values. If just the second is open, the first
// is opened and takes the lamp.
void MarkerPanels::OnNext(const Pair& pair)
{
    auto [first, second] = pair.panels;
    auto [firstLed, secondLed] = pair.leds;
    if (!Shown(first)) {
        first->show();
        first->raise();
        firstLed->SetActive(true);
        Reset(pair.markers[0]);
    } else if (!Shown(second)) {
        second->show();
        second->raise();
        firstLed->SetActive(false);
        Reset(pair.markers[1]);
    } else {
        firstLed->SetActive(!firstLed->Active());
    }
    // The second lamp is set as the opposite of the first, so one lamp of the pair is lit after
    // each press and the choice of active marker below is unambiguous.
    secondLed->SetActive(!firstLed->Active());
    form_.BearingRangeMarkers_.active = firstLed->Active() ? pair.markers[0] : pair.markers[1];
    form_.LayoutPanels();
}

// A marker opened afresh: at 0 from own ship.
void MarkerPanels::Reset(ActiveMarker marker)
{
    overlay::BearingRangeMarkers& m = form_.BearingRangeMarkers_;
    switch (marker) {
    case ActiveMarker::Ebl1:
    case ActiveMarker::Ebl2: {
        const size_t i = marker == ActiveMarker::Ebl1 ? 0 : 1;
        m.ebl[i].bearingDeg = 0.0;
        m.ebl[i].offsetOrigin = false;
        (i == 0 ? txEBL1 : txEBL2)->setText(kZero);
        return;
    }
    case ActiveMarker::Vrm1:
    case ActiveMarker::Vrm2: {
        const size_t i = marker == ActiveMarker::Vrm1 ? 0 : 1;
        m.vrm[i].rangeNm = 0.0;
        // Clearing the flag is enough to drop the offset; the stored origin is left as it was and
        // is overwritten at the next offset.
        m.vrm[i].offsetOrigin = false;
        (i == 0 ? bearingControls_.txVRM1 : bearingControls_.txVRM2)->setText(kZero);
        return;
    }
    case ActiveMarker::None: return;
    }
}

// The first pair is the one being closed; the second only supplies the active marker when the
// first has no lamp lit.
void MarkerPanels::EblSelection() { Selection(Ebls(), Vrms()); }
void MarkerPanels::VrmSelection() { Selection(Vrms(), Ebls()); }
void MarkerPanels::EblOnNext() { OnNext(Ebls()); }
void MarkerPanels::VrmOnNext() { OnNext(Vrms()); }

// Toggles the active marker between own ship and the chart position under the cursor. False means
// that no marker is active; true means the key was handled, even when no position was found and
// the offset was dropped again.
bool MarkerPanels::OffsetActiveMarker()
{
    const std::optional<OriginFields> origin = OriginOf(form_.BearingRangeMarkers_);
    if (!origin) return false;
    bool& offset = *origin->offset;
    offset = !offset;
    if (!offset) return true;
    // Without a chart position under the cursor the marker stays at own ship.
    const chartview::MapView* view = form_.MapBoxView;
    ce::GeoPoint at{};
    if (view == nullptr || !view->ScreenToGeo(form_.LastChartMouse, at)) {
        offset = false;
        return true;
    }
    *origin->geo = at;
    // The pixel origin is derived from the stored chart position, so the two origins describe the
    // same point in the present view.
    view->GeoToScreen(at, *origin->client);
    return true;
}

// ---- Knobs

int MarkerPanels::TurnedMarker(const Pair& pair)
{
    for (int i = 0; i < 2; ++i)
        if (Shown(pair.panels[size_t(i)]) && pair.leds[size_t(i)]->Active()) return i;
    // No open, lit marker of this kind: the knob callers check for -1 before indexing the marker
    // arrays.
    return -1;
}

void MarkerPanels::TurnEbl(double stepDeg)
{
    const int i = TurnedMarker(Ebls());
    if (i < 0) return;
    double& bearing = form_.BearingRangeMarkers_.ebl[size_t(i)].bearingDeg;
    // The stored value is rounded at each turn, so steps under 0.05 degrees do not add up. From
    // 359.9 a step of 0.2 gives 0.1.
    bearing = WrappedBearing(bearing + stepDeg);
    (i == 0 ? txEBL1 : txEBL2)->setText(QString::asprintf("%.1f", bearing));
    form_.PaintOverlay(false);
}

void MarkerPanels::TurnVrm(double stepNm)
{
    const int i = TurnedMarker(Vrms());
    if (i < 0) return;
    double& range = form_.BearingRangeMarkers_.vrm[size_t(i)].rangeNm;
    // The range stops at 0 instead of going negative: 0.3 NM turned by -0.5 gives 0.
    range = std::max(0.0, range + stepNm);
    // Only the ring's index is passed, so the new range has to be stored before this call for the
    // text to show it.
    bearingControls_.ShowRingRange(i);
    form_.PaintOverlay(false);
}

}  // namespace korvan::mainwindow
