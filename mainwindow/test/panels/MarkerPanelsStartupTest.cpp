// The EBL and VRM panels on the started window, driven as the operator drives them: the keypad's
// marker keys and knobs through the 20 ms poll. The lamps, panels, texts and the active marker
// after each press; on the NOAA chart the offset key moves the active marker's origin to the
// chart cursor, where the overlay then draws it, day and night.

#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/settings/SettingsBlock.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/StartupState.h"
#include "mainwindow/navtools/BearingControls.h"
#include "mainwindow/navtools/MarkerPanels.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/keys/KeyCommands.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "overlay/OverlayPainter.h"
#include "overlay/navtools/NavigationToolLayers.h"
#include "platform/vcl/Led.h"
#include "platform/vcl/Panel.h"
#include "sentences/input/KeypadCommands.h"

namespace korvan::mainwindow::test {
namespace {

using keys::KeyCommand;
using overlay::ActiveMarker;
using sentences::KeypadKnob;

// The keypad driver: the commands waiting to be taken, one per poll.
std::deque<int32_t> KeypadQueue;
// Stands in the driver table in place of the real driver's function. A command is one word with
// the key or knob code in the upper half and the turn in the lowest byte; 0 means that nothing
// waits, so a poll with an empty queue does nothing new.
int32_t NextKeypadCommand()
{
    if (KeypadQueue.empty()) return 0;
    const int32_t command = KeypadQueue.front();
    KeypadQueue.pop_front();
    return command;
}

// The keypad connected for the rest of the test.
struct KeypadDriver {
    // Starts from an empty queue and an empty driver table, so that neither a command left by an
    // earlier test nor an entry found at start-up is polled. The presence flag is set last, once
    // the function is in place.
    KeypadDriver()
    {
        KeypadQueue.clear();
        core::DriverEntries.Clear();
        core::DriverEntries.Set("_QELDGetCmd", reinterpret_cast<void*>(NextKeypadCommand));
        core::KeypadPresent = true;
    }
    // Runs at the end of the test body, before the fixture destroys the window, so no later tick
    // can reach the test's queue. The size factor is put back because the tests change it in the
    // global settings block.
    ~KeypadDriver()
    {
        core::KeypadPresent = false;
        core::DriverEntries.Clear();
        core::SettingsBlock.resolution_factor = savedFactor;
    }
    // Initialised before the constructor body, so it holds the factor as it was when the keypad
    // was connected. A test must therefore create the driver before it changes the factor.
    float savedFactor = core::SettingsBlock.resolution_factor;
};

// Takes the code from the program's own key table, so the tests follow a changed key layout. If
// two keys give the same command, the first one counts.
int CodeOf(KeyCommand command)
{
    for (const keys::KeypadKey& key : keys::kKeypadKeys)
        if (key.command == command) return key.code;
    // A missing key fails the test without stopping it; the press then goes out with code 0.
    ADD_FAILURE() << "no keypad key for " << keys::CommandName(command);
    return 0;
}

// One press (or knob turn) taken by the 20 ms poll, then the ticks that end its lock-out and
// repeat window, so that the next press of the same key counts afresh.
void Keypad(TForm1& form, int code, int turn = 0)
{
    // The turn is narrowed to one unsigned byte before it is joined to the code: -2 becomes 0xFE.
    // Without that step its sign bits would fill the upper half and destroy the code. A turn must
    // therefore fit in -128 to 127.
    KeypadQueue.push_back(int32_t(uint32_t(code) << 16 | uint8_t(int8_t(turn))));
    // The timer handler is called directly, so 40 ticks stand for 800 ms of polling without any
    // real waiting. The queued command is taken once; after that the queue answers 0.
    for (int tick = 0; tick < 40; ++tick) form.iThreadTimers1Timer1(nullptr);
}
void Press(TForm1& form, KeyCommand command) { Keypad(form, CodeOf(command)); }
// A knob's enum value is itself the code sent, so it needs no lookup in the key table.
void Turn(TForm1& form, KeypadKnob knob, int turn) { Keypad(form, int(knob), turn); }

MarkerPanels& PanelsOf(TForm1& form)
{
    auto* panels = form.findChild<MarkerPanels*>("MarkerPanels");
    EXPECT_NE(panels, nullptr);
    return *panels;
}

class MarkerPanelsStartupTest : public StartedWindowTest {
protected:
    // The window is a fixture member, not a local, so it outlives the test's keypad driver; it is
    // destroyed here, ahead of the base fixture's own parts.
    ~MarkerPanelsStartupTest() override { form.reset(); }
    std::unique_ptr<TForm1> form;
};

TEST_F(MarkerPanelsStartupTest, KeysOpenSelectAndCloseTheMarkersAndKnobsTurnTheLitOne)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, true);
    KeypadDriver keypad;  // after the start-up, which looks for the driver library
    MarkerPanels& m = PanelsOf(*form);
    BearingControls& bc = *form->findChild<BearingControls*>("BearingControls");
    overlay::BearingRangeMarkers& markers = form->BearingRangeMarkers_;
    const auto text = [](const QLabel* label) { return label->text().trimmed(); };

    // One row of the operator's session. Each row starts from the state the row before it left, so
    // rows can't be reordered or dropped without working out the later expectations again.
    struct Step {
        const char* legend;
        std::function<void(TForm1&)> press;
        std::array<bool, 4> shown;  // pnEBL1, pnEBL2, pnVRM1, pnVRM2
        std::array<bool, 4> lit;    // iLedEBL1, iLedEBL2, iLedVRM1, iLedVRM2
        ActiveMarker active;
        std::function<bool()> shows;  // may be empty
    };
    // Both helpers capture their arguments by value, because the returned function runs long after
    // the helper has returned.
    const auto key = [](KeyCommand c) { return [c](TForm1& f) { Press(f, c); }; };
    const auto knob = [](KeypadKnob k, int turn) { return [k, turn](TForm1& f) { Turn(f, k, turn); }; };
    // The knob's effect grows with the square of the turn, in tenths of a degree: -2 gives -0.4,
    // so 0 becomes 359.6, and 5 gives 2.5. The bearings are compared exactly, so turning forward
    // again must land on 0.0 itself, with no rounding remainder and no 360.
    const std::vector<Step> steps{
        {"EBL on: EBL 1 opens lit at 0", key(KeyCommand::EblOnNext), {1, 0, 0, 0}, {1, 0, 0, 0}, ActiveMarker::Ebl1,
         [&] { return text(m.txEBL1) == "0.0" && markers.ebl[0].bearingDeg == 0.0; }},
        {"EBL knob back 2 (0.4 degrees) wraps under north", knob(KeypadKnob::Ebl, -2), {1, 0, 0, 0}, {1, 0, 0, 0},
         ActiveMarker::Ebl1, [&] { return text(m.txEBL1) == "359.6" && markers.ebl[0].bearingDeg == 359.6; }},
        {"EBL knob on 2 wraps over north to 0.0, not 360.0", knob(KeypadKnob::Ebl, 2), {1, 0, 0, 0}, {1, 0, 0, 0},
         ActiveMarker::Ebl1, [&] { return text(m.txEBL1) == "0.0" && markers.ebl[0].bearingDeg == 0.0; }},
        {"EBL next: EBL 2 opens and takes the lamp", key(KeyCommand::EblOnNext), {1, 1, 0, 0}, {0, 1, 0, 0},
         ActiveMarker::Ebl2, [&] { return text(m.txEBL2) == "0.0"; }},
        {"EBL knob turns only the lit EBL 2", knob(KeypadKnob::Ebl, 5), {1, 1, 0, 0}, {0, 1, 0, 0}, ActiveMarker::Ebl2,
         [&] { return text(m.txEBL2) == "2.5" && markers.ebl[1].bearingDeg == 2.5 && markers.ebl[0].bearingDeg == 0.0; }},
        {"EBL next with both open passes the lamp back", key(KeyCommand::EblOnNext), {1, 1, 0, 0}, {1, 0, 0, 0},
         ActiveMarker::Ebl1, {}},
        {"VRM on: VRM 1 opens lit at 0", key(KeyCommand::VrmOnNext), {1, 1, 1, 0}, {1, 0, 1, 0}, ActiveMarker::Vrm1,
         [&] { return text(bc.txVRM1) == "0.0" && markers.vrm[0].rangeNm == 0.0; }},
        {"VRM knob back: the range stays 0, shown in metres", knob(KeypadKnob::Vrm, -1), {1, 1, 1, 0}, {1, 0, 1, 0},
         ActiveMarker::Vrm1, [&] { return markers.vrm[0].rangeNm == 0.0 && text(bc.txVRM1) == "0" && bc.btnVRM1->text() == "m"; }},
        {"VRM knob on 2 at size factor 2: 4 NM / 2",
         [&](TForm1& f) {
             // Set inside the step so that it takes effect only when the loop gets here. The range
             // step is the squared turn divided by the factor: 2 x 2 / 2 = 2 NM. The knob step
             // before this one needs no known factor, since it turns back from 0 and the range
             // stops there.
             core::SettingsBlock.resolution_factor = 2.0f;
             Turn(f, KeypadKnob::Vrm, 2);
         },
         {1, 1, 1, 0}, {1, 0, 1, 0}, ActiveMarker::Vrm1,
         [&] { return markers.vrm[0].rangeNm == 2.0 && text(bc.txVRM1) == "2.00" && bc.btnVRM1->text() == "NM"; }},
        {"VRM next: VRM 2 opens and takes the lamp", key(KeyCommand::VrmOnNext), {1, 1, 1, 1}, {1, 0, 0, 1},
         ActiveMarker::Vrm2, [&] { return markers.vrm[0].rangeNm == 2.0 && markers.vrm[1].rangeNm == 0.0; }},
        {"VRM next with both open passes the lamp back", key(KeyCommand::VrmOnNext), {1, 1, 1, 1}, {1, 0, 1, 0},
         ActiveMarker::Vrm1, {}},
        {"EBL selection closes the lit EBL 1; EBL 2 takes the lamp", key(KeyCommand::EblSelection), {0, 1, 1, 1},
         {0, 1, 1, 0}, ActiveMarker::Ebl2, {}},
        {"EBL selection closes EBL 2; with no EBL left the lit VRM is active", key(KeyCommand::EblSelection),
         {0, 0, 1, 1}, {0, 0, 1, 0}, ActiveMarker::Vrm1, {}},
        {"EBL selection with no EBL lit keeps the lit VRM", key(KeyCommand::EblSelection), {0, 0, 1, 1}, {0, 0, 1, 0},
         ActiveMarker::Vrm1, {}},
        {"EBL knob with no EBL shown changes nothing", knob(KeypadKnob::Ebl, 3), {0, 0, 1, 1}, {0, 0, 1, 0},
         ActiveMarker::Vrm1, [&] { return markers.ebl[1].bearingDeg == 2.5 && text(m.txEBL2) == "2.5"; }},
        {"VRM selection closes VRM 1; VRM 2 takes the lamp", key(KeyCommand::VrmSelection), {0, 0, 0, 1}, {0, 0, 0, 1},
         ActiveMarker::Vrm2, {}},
        {"VRM selection closes VRM 2: no marker active", key(KeyCommand::VrmSelection), {0, 0, 0, 0}, {0, 0, 0, 0},
         ActiveMarker::None, {}},
        {"EBL on again: EBL 1 from own ship at 0", key(KeyCommand::EblOnNext), {1, 0, 0, 0}, {1, 0, 0, 0},
         ActiveMarker::Ebl1, [&] { return text(m.txEBL1) == "0.0" && !markers.ebl[0].offsetOrigin; }},
    };
    // Panels and lamps stand in the same order as the flags in each step, since the loop pairs
    // them by index alone.
    const std::array<vcl::Panel*, 4> panels{form->pnEBL1, form->pnEBL2, form->pnVRM1, form->pnVRM2};
    const std::array<vcl::Led*, 4> lamps{m.iLedEBL1, m.iLedEBL2, m.iLedVRM1, m.iLedVRM2};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.legend);
        step.press(*form);
        for (size_t i = 0; i < 4; ++i) {
            // Asks whether the panel itself was hidden, which, unlike isVisible, doesn't depend on
            // its parents being on the screen.
            EXPECT_EQ(!panels[i]->isHidden(), step.shown[i]) << panels[i]->objectName().toStdString();
            EXPECT_EQ(lamps[i]->Active(), step.lit[i]) << lamps[i]->objectName().toStdString();
        }
        // An EBL lamp and a VRM lamp can be lit together, one for each kind, but just one marker
        // is active, so the lamps alone don't settle this value.
        EXPECT_EQ(markers.active, step.active);
        // Calling an empty std::function would throw, so steps without an extra check are passed
        // over.
        if (step.shows) {
            EXPECT_TRUE(step.shows());
        }
    }
}

// Red and blue are equal here, so the value is magenta whichever of the two comes first in the
// colour word.
constexpr overlay::Colour kProbeColour = 0x00FF00FF;  // magenta: no chart colour

class MarkerOffsetStartupTest : public NoaaChartStartupTest {};

TEST_F(MarkerOffsetStartupTest, OffsetKeyMovesTheActiveMarkerToTheChartCursorAndBack)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "KORVAN_SHARED_DATA with the NOAA cell is missing";
    KeypadDriver keypad;
    // With factor 1 a VRM turn of 1 is exactly 1 NM, which makes the ring's radius equal to the
    // view's pixels per nautical mile.
    core::SettingsBlock.resolution_factor = 1.0f;
    overlay::BearingRangeMarkers& markers = form->BearingRangeMarkers_;
    const QPoint centre = form->MapBox->rect().center();

    // EBL 1 at 67.6 degrees (a knob turn of 26: 26 x 26 x 0.1), offset to a point left of and
    // below the centre; VRM 1 of 1 NM offset to a point right of and above it.
    Press(*form, KeyCommand::EblOnNext);
    Turn(*form, KeypadKnob::Ebl, 26);
    const QPoint eblOrigin = centre + QPoint(-200, 150);
    // The cursor must be in place before the key is pressed, because the press takes the origin
    // from where the cursor stands.
    MoveTo(eblOrigin);
    Press(*form, KeyCommand::MarkerOffsetOrCentre);
    ASSERT_TRUE(markers.ebl[0].offsetOrigin);
    // The distance is the sum of the x and y differences, so the origin may be off by two pixels
    // in all.
    EXPECT_LE((markers.ebl[0].originClient - eblOrigin).manhattanLength(), 2);
    QPoint back;
    ASSERT_TRUE(harness->view.GeoToScreen(markers.ebl[0].origin, back));
    EXPECT_LE((back - eblOrigin).manhattanLength(), 2) << "the geographic origin lies under the cursor";

    // Opening the VRM also makes it the active marker, so the next offset press moves the VRM and
    // leaves the EBL where it is.
    Press(*form, KeyCommand::VrmOnNext);
    Turn(*form, KeypadKnob::Vrm, 1);
    ASSERT_EQ(markers.vrm[0].rangeNm, 1.0);
    const QPoint vrmOrigin = centre + QPoint(150, -100);
    MoveTo(vrmOrigin);
    Press(*form, KeyCommand::MarkerOffsetOrCentre);
    ASSERT_TRUE(markers.vrm[0].offsetOrigin);
    EXPECT_LE((markers.vrm[0].originClient - vrmOrigin).manhattanLength(), 2);
    EXPECT_TRUE(markers.ebl[0].offsetOrigin) << "only the active marker moves";

    form->PaintOverlay(false);  // a first pass measures the view's pixels per nautical mile
    for (const int32_t scheme : {ce::kDayBright, ce::kNight}) {
        SCOPED_TRACE(scheme);
        // The first pass draws the chart in the scheme it already has; only the night pass has to
        // switch.
        if (scheme == ce::kNight) {
            ASSERT_TRUE(ShowChartInScheme(scheme));
        }
        form->RepaintChart();
        overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
        // The markers are drawn in this palette entry. With the probe colour in it, a matching
        // pixel comes from the overlay's drawing and can't be mistaken for a chart colour.
        frame.palette.NINFO = kProbeColour;
        form->PaintOverlay(false);
        const QImage overlay = form->OverlayPainter_->OverlayImage();
        EXPECT_TRUE(ProbeNear(overlay, eblOrigin, 2, kProbeColour)) << "the EBL's origin dot";
        // Samples the line at 60, 80 and so on to 280 pixels, 12 points in all, starting well
        // clear of the origin dot. Ten hits are enough, which leaves room for two misses.
        int lineHits = 0;
        for (int d = 60; d < 300; d += 20)
            lineHits += ProbeNear(overlay, overlay::DirectionLineEnd(eblOrigin, d, 67.6), 3, kProbeColour);
        EXPECT_GE(lineHits, 10) << "the EBL from its offset origin";
        EXPECT_TRUE(ProbeNear(overlay, vrmOrigin, 2, kProbeColour)) << "the VRM's origin dot";
        // The VRM is 1 NM, so this is the ring's radius in pixels, cut to a whole number; the
        // probe's reach of 3 covers the lost fraction. A radius above 50 keeps the ring's points
        // apart from the origin dot.
        const int r = int(frame.pixelsPerNm);
        ASSERT_GT(r, 50);
        EXPECT_TRUE(ProbeNear(overlay, vrmOrigin + QPoint(-r, 0), 3, kProbeColour)) << "the ring, west of its origin";
        // Screen y grows downwards, so south is +r. The origin lies right of and above the centre,
        // so the west and south points fall towards the middle of the view.
        EXPECT_TRUE(ProbeNear(overlay, vrmOrigin + QPoint(0, r), 3, kProbeColour)) << "the ring, south of its origin";

        // The scheme's own palette goes back in before the picture is saved, so that it shows the
        // real colours and not the probe's.
        frame.palette = overlay::PaletteOfScheme(scheme);
        form->PaintOverlay(false);
        SaveReview(scheme == ce::kDayBright ? "chart-box-ebl-vrm-offset-day.png" : "chart-box-ebl-vrm-offset-night.png");
    }
    ASSERT_TRUE(ShowChartInScheme(ce::kDayBright));
    KeepDayAndNight(*form->pnEBL1, "ebl1-panel");
    KeepDayAndNight(*form->pnVRM1, "vrm1-panel");

    // A second press takes VRM 1 back to own ship: no dot where it was.
    Press(*form, KeyCommand::MarkerOffsetOrCentre);
    EXPECT_FALSE(markers.vrm[0].offsetOrigin);
    EXPECT_TRUE(markers.ebl[0].offsetOrigin);
    form->RepaintChart();
    // The loop ended with the scheme's palette in the frame, so the probe colour has to be set
    // again before this paint.
    form->OverlayPainter_->Frame().palette.NINFO = kProbeColour;
    form->PaintOverlay(false);
    EXPECT_FALSE(ProbeNear(form->OverlayPainter_->OverlayImage(), vrmOrigin, 2, kProbeColour));
    // The EBL's dot is the control: finding it shows that the overlay was painted in the probe
    // colour, so the missing VRM dot means that the marker has moved.
    EXPECT_TRUE(ProbeNear(form->OverlayPainter_->OverlayImage(), eblOrigin, 2, kProbeColour));
}

}  // namespace
}  // namespace korvan::mainwindow::test
