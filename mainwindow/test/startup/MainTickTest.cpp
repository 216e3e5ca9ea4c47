// The main loop's 100 ms pass: its guard, the request flags and their gates, the shared network
// read budget, the own-ship cadence, the depth text, the chart position link's blink, the
// standby guard; and the pass as the main window runs it.

#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QLineSeries>
#include <QValueAxis>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/helpers/ManagerCallbacks.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/test/StartupFixture.h"
#include "platform/serial/FakeSerialLine.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/vcl/Panel.h"
#include "core/state/GlobalState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/test/ProgramEntry.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ownship/DepthText.h"
#include "mainwindow/loop/MainTick.h"
#include "mainwindow/ownship/OwnShipCadence.h"
#include "mainwindow/loop/StandbyGuard.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/ports/PortTable.h"

namespace korvan::mainwindow::loop {
namespace {

// Records what the pass asks of the window, the chart, the routes and the own ship.
struct Recorder final : WindowForMainTick, ChartDisplayForMainTick, OwnShipForMainTick, RoutesForMainTick,
                        ChartPositionLinkForTick {
    // Calls are kept in order, so a test can compare the whole sequence as well as count one name.
    // Overrides with an empty body leave no entry, which keeps an exact comparison limited to the
    // noted calls.
    std::vector<std::string> calls;
    void Note(const char* what) { calls.emplace_back(what); }
    // Matches whole strings, so a misspelt name counts as 0; a test that expects 0 has to spell
    // the name as the override notes it.
    int Count(const std::string& what) const { return static_cast<int>(std::count(calls.begin(), calls.end(), what)); }

    // window
    void FenceCursor() override {}
    void RefreshAlertDisplay() override { Note("alerts"); }
    void RecolourToolbar() override { Note("recolour"); }
    void RefreshChartSetList() override { Note("chart sets"); }
    // Hands the request over once: exchange returns the old value and clears the flag, so a second
    // pass finds nothing to do.
    bool TakeOverviewResizeRequest() override { return std::exchange(overviewResize, false); }
    void StartAutomaticMovement() override { Note("auto"); }
    void UpdatePositionIndications() override {}
    void ShowDepthText(std::string_view text) override { depthTexts.emplace_back(text); }
    void UpdateChartCursor() override {}
    void RepairDaylightSelector() override {}
    void SwitchRadarOverlayOff() override { Note("radar off"); }
    bool StandbyChecked() const override { return standbyChecked; }
    bool StandbyEnabled() const override { return standbyEnabled; }
    void SetStandbyEnabled(bool on) override { standbyEnabled = on; }
    void LeaveStandby() override { standbyChecked = false; Note("leave standby"); }
    double DaysInStandby() const override { return 0.0; }
    // chart
    void HandleDangerResults() override
    {
        // The note comes before the two follow-up requests are raised, so "danger results" stands
        // first in the list whatever the pass does with them afterwards.
        Note("danger results");
        if (dangerResultsHandedOn) {
            core::AlertUpdatePending = true;  // the alert manager took them in one batch
            RequestMarinerDangerLookAhead();  // its danger-list refresh
        }
    }
    void PollTimeZeroLink() override {}
    void ChartViewChanged() override { Note("view changed"); }
    // The result tells the pass whether the overlay was really drawn. On false a full redraw
    // request must stay pending.
    bool RepaintChartAndOverlay() override
    {
        Note("repaint");
        return overlayDrawn;
    }
    bool DragPreviewActive() const override { return dragging; }
    void RepaintOverview() override { Note("overview"); }
    bool ThirdViewExists() const override { return false; }
    void ProduceScreenImage() override { Note("screen image"); }
    void ResizeOverviewPanel() override { Note("resize overview"); }
    void ClearAlertListMarker() override {}
    void PaintOverlayPartly() override { Note("paint overlay"); }
    // Keeps only the latest state and notes nothing; the blink test samples it after each pass.
    void SetLinkMarker(bool on) override { marker = on; }
    void PlaceLinkMark(double, double) override { Note("link mark"); }
    bool ActiveLightsWanted() const override { return false; }
    void BlinkActiveLights() override {}
    // own ship
    double OwnLatitudeDeg() const override { return latitude; }
    void MarinerDangerLookAhead() override { Note("look-ahead"); }
    void UpdateOwnShip() override { Note("own ship"); }
    double SpeedOverGroundKnots() const override { return sog; }
    // routes
    bool ActiveRouteJustImported() const override { return false; }
    void StartRouteMonitoring() override { Note("monitor"); }
    void UpdateRouteMonitor() override { Note("route pass"); }
    bool ReceivedRoutePending() const override { return receivedRoute; }
    bool RouteMonitoringRuns() const override { return monitoringRuns; }
    bool ActivateButtonEnabled() const override { return activateEnabled; }
    void ForgetReceivedRoute() override { receivedRoute = false; Note("forget route"); }
    void ActivateReceivedRoute() override { Note("activate route"); }
    // chart position link
    bool Loaded() const override { return linkLoaded; }
    bool Active() const override { return linkActive; }
    // Only the latitude can be changed by a test. With markLat at 0 the mark is 0/0, which the
    // pass does not treat as a new mark.
    void Mark(int32_t& lat, int32_t& lon) const override { lat = markLat; lon = 0; }

    std::vector<std::string> depthTexts;
    bool standbyChecked = false, standbyEnabled = true, dragging = false;
    bool receivedRoute = false, monitoringRuns = false, activateEnabled = false;
    bool linkLoaded = false, linkActive = false, marker = false, overviewResize = false;
    bool dangerResultsHandedOn = true;  // false: no alert manager took them
    bool overlayDrawn = true;           // false: the overlay pass had no chart to draw on
    int32_t markLat = 0;
    // Latitude 90 stands for "no position", so by default no own-ship update gets into the
    // recorded calls.
    double latitude = 90.0, sog = 0.0;

    // The same object serves as all five interfaces, so calls to different parts of the program
    // land in one ordered list. The result holds pointers to this recorder, which must outlive it.
    MainTickNeeds Needs() { return {this, this, this, this, this}; }
};

// Each test drives RunMainTick by hand through Pass(), so a test's time is a number of passes and
// no clock is waited for. The recorder is new for each test, but MainLoop, the channel texts and
// the sensor time-outs are program-wide and have to be reset in SetUp.
class MainTick : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears the requests, counters and shared flags that an earlier test left behind;
        // SettingsLoaded is false again after this, which the gate test relies on.
        ResetMainLoopState();
        for (auto& channel : core::NetworkChannelTexts) channel = {};
        sentences::ResetSensorTimeouts();
        needs = rec.Needs();
        // Without this the guard at the start of the pass would stop everything, and the tests
        // that expect no call would pass for the wrong reason.
        inputs.MainLoopEnabled = true;
    }
    // Reads inputs afresh on each call, so a test may change them between two passes.
    void Pass() { RunMainTick(MainLoop, needs, inputs); }

    Recorder rec;
    MainTickNeeds needs;
    MainTickInputs inputs;
};

uint64_t HandledOn(int channel)
{
    // All four outcomes are added up, so a sentence counts as read whether or not the decoder
    // could use it. The counters run on from test to test, so callers compare the values before
    // and after a pass.
    const sentences::DecoderCounters& c = sentences::DecoderCountersOf(channel);
    return c.sentences + c.unidentified + c.badChecksum + c.abandoned;
}

TEST_F(MainTick, NothingHappensWhileTheMainLoopIsDisabled)
{
    inputs.MainLoopEnabled = false;
    MainLoop.shared.SettingsLoaded = true;
    // Raised while the loop is disabled, these requests must be kept and not lost: they are still
    // set after 30 passes.
    RequestViewChanged();
    RequestAlertDisplayRefresh();
    core::NetworkChannelTexts[0].text = "$HEHDT,10.0,T*2C\r\n";
    for (int n = 0; n < 30; ++n) Pass();
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(MainLoop.requests.viewChanged, 1);
    EXPECT_TRUE(core::AlertUpdatePending) << "the alert display waits for the main loop";
    EXPECT_EQ(core::NetworkChannelTexts[0].text, "$HEHDT,10.0,T*2C\r\n");  // keeps accumulating
    // The countdown still has its start value, so disabled passes do not use up the waiting time
    // before the first own-ship update.
    EXPECT_EQ(MainLoop.counters.ownShipUpdateCountdown, TickCounters::kOwnShipStart);
    EXPECT_FALSE(MainLoop.counters.aliveFlag);
}

TEST_F(MainTick, TheNetworkReadBudgetOf128RepeatsIsSharedByAllChannels)
{
    // One whole sentence is the unit of the count: characters read divided by its length give the
    // sentences expected.
    const std::string one = sentences::WithNmeaChecksum("$HEHDT,10.0,T");
    std::string flood;
    while (flood.size() < 200000) flood += one;
    std::string three;
    while (three.size() < 3000) three += one;
    // Channel 0 holds at least 200000 characters, more than the 129 x 1024 = 132096 that one pass
    // may read. Channel 1 holds at least 3000, enough for more than two reads, so a single read
    // there shows that the repeats are spent.
    core::NetworkChannelTexts[0].text = flood;
    core::NetworkChannelTexts[1].text = three;
    // Network channels 0 and 1 are counted by the decoder as channels 12 and 13.
    const uint64_t before0 = HandledOn(12);
    const uint64_t before1 = HandledOn(13);
    Pass();
    // 129 reads of 1024 characters on the flooded channel, then one read on the next.
    EXPECT_NEAR(static_cast<double>(HandledOn(12) - before0), 129.0 * 1024 / one.size(), 2.0);
    // The first read of a channel costs no repeat: the flooded channel gets 1 + 128 reads, and the
    // next one still gets its first read but no second. The tolerance allows for a sentence cut
    // off at the end of the last read.
    EXPECT_NEAR(static_cast<double>(HandledOn(13) - before1), 1024.0 / one.size(), 1.0);
    for (int n : {0, 1}) {
        // Text beyond the budget is not carried over to the next pass. The read position goes back
        // to 0 with it, or the next text would be read from the middle.
        EXPECT_TRUE(core::NetworkChannelTexts[n].text.empty()) << n;  // the rest is dropped
        EXPECT_EQ(core::NetworkChannelTexts[n].readPosition, 0) << n;
    }
}

TEST_F(MainTick, SettingsLoadedGatesTheViewAndRepaintRequests)
{
    // SettingsLoaded is still false here. The view and overview requests must survive the pass,
    // while the third view's image request is used up without the gate.
    RequestViewChanged();
    RequestOverlayRepaint();
    RequestOverviewRepaint();
    RequestThirdViewImage();
    Pass();
    EXPECT_EQ(rec.Count("view changed") + rec.Count("repaint") + rec.Count("overview"), 0);
    EXPECT_EQ(MainLoop.requests.viewChanged, 1);
    EXPECT_EQ(MainLoop.requests.overviewRepaint, 1);
    EXPECT_EQ(MainLoop.requests.thirdViewImage, 0);  // cleared in any case

    MainLoop.shared.SettingsLoaded = true;
    // The drag holds back only the overview: the view change and the repaint are served in this
    // pass, and the overview request stays at 1 for later.
    rec.dragging = true;  // a drag with live preview holds the overview back
    Pass();
    EXPECT_EQ(rec.Count("view changed"), 1);
    EXPECT_EQ(rec.Count("repaint"), 1);
    EXPECT_EQ(rec.Count("overview"), 0);
    EXPECT_EQ(MainLoop.requests.overviewRepaint, 1);
    rec.dragging = false;
    // Two passes after the drag, yet one overview repaint: serving the request clears it.
    Pass();
    Pass();
    EXPECT_EQ(rec.Count("view changed"), 1);
    EXPECT_EQ(rec.Count("overview"), 1);
}

TEST_F(MainTick, ARemotePictureRequestLeavesTheOperatorsViewChangesServed)
{
    // The third view draws a client's picture in the client's scheme alone: nothing of the
    // operator's chart is held back meanwhile.
    MainLoop.shared.SettingsLoaded = true;
    // Raised before the view change, so that the picture request is already pending when the pass
    // comes to the view change.
    RequestScreenImage();
    RequestViewChanged();
    Pass();
    EXPECT_EQ(rec.Count("view changed"), 1);
    EXPECT_EQ(MainLoop.requests.viewChanged, 0);
}

TEST_F(MainTick, DangerResultsRunTheAlertDisplayAndTheLookAheadInTheSamePass)
{
    RequestDangerResults();
    Pass();
    // The order is the point here. Handling the results raises the alert refresh and the
    // look-ahead, and both are served further on in the same pass; if the pass looked at them
    // first, they would come one pass (100 ms) later. SettingsLoaded is false, so none of the
    // three waits for it.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"danger results", "alerts", "look-ahead"}));
    // Nothing is left over: the look-ahead count stays at 1 in a pass without new results.
    Pass();
    EXPECT_EQ(rec.Count("look-ahead"), 1);

    // Without an alert manager the results go nowhere, and nothing asks for the look-ahead.
    rec.dangerResultsHandedOn = false;
    RequestDangerResults();
    Pass();
    EXPECT_EQ(rec.Count("danger results"), 2);
    EXPECT_EQ(rec.Count("look-ahead"), 1);
}

TEST_F(MainTick, TheOverviewPanelIsFittedOncePerRequest)
{
    rec.overviewResize = true;
    Pass();
    Pass();
    EXPECT_EQ(rec.Count("resize overview"), 1);
}

TEST_F(MainTick, AFullRedrawRecordsReason90AndIsTakenOnceItsOverlayIsDrawn)
{
    // No chart yet: the overlay pass draws nothing and the request stays.
    rec.overlayDrawn = false;
    // SettingsLoaded is not set in this test, and the repaint runs all the same: a full redraw
    // does not wait for the settings as a plain overlay repaint request does.
    RequestFullRedraw();
    Pass();
    EXPECT_EQ(rec.Count("repaint"), 1);
    EXPECT_EQ(MainLoop.counters.redrawReason, RedrawReason::Unrecorded);
    // The overlay returned false, so the wish stays set and the next pass tries again.
    EXPECT_TRUE(MainLoop.shared.OverlayRepaintWanted);
    // Drawn once, then no more full redraws until the next request.
    rec.overlayDrawn = true;
    Pass();
    Pass();
    // One failed attempt and one successful one make 2. The second of the two passes adds nothing,
    // because a drawn overlay clears the wish.
    EXPECT_EQ(rec.Count("repaint"), 2);
    EXPECT_FALSE(MainLoop.shared.OverlayRepaintWanted);
}

TEST_F(MainTick, AReceivedRouteWaitsForTheActivateButtonAndIsForgottenWhileMonitoringRuns)
{
    rec.receivedRoute = true;
    // The request is a latch: it stays at 1 through passes in which the button is not enabled, and
    // is served in the first pass that finds it enabled.
    RequestRouteActivation();
    Pass();
    EXPECT_EQ(MainLoop.requests.routeActivation, 1);  // the button is not enabled yet
    rec.activateEnabled = true;
    Pass();
    EXPECT_EQ(rec.Count("activate route"), 1);

    // The recorder still has receivedRoute set, since its ActivateReceivedRoute only notes the
    // call. The new request therefore finds a pending route, and running monitoring wins over the
    // enabled button: the route is forgotten and the request cleared.
    rec.monitoringRuns = true;
    RequestRouteActivation();
    Pass();
    EXPECT_EQ(rec.Count("forget route"), 1);
    EXPECT_EQ(rec.Count("activate route"), 1);
    EXPECT_EQ(MainLoop.requests.routeActivation, 0);
}

// Passes (1-based) in which the own-ship update ran over `passes` passes.
std::vector<int> UpdatePasses(double latitude, int passes, int dataEvery)
{
    // Fresh counters for each run, so pass 1 is the first pass after start-up and the start
    // countdown is part of the result.
    TickCounters counters;
    std::vector<int> ran;
    for (int pass = 1; pass <= passes; ++pass) {
        // The flag is set before the check, as data arriving ahead of the pass would do. dataEvery
        // 0 means no data at all, and the first condition also keeps the modulo from dividing by
        // zero.
        if (dataEvery > 0 && pass % dataEvery == 0) counters.newPositionData = true;
        if (OwnShipUpdateDue(counters, latitude)) ran.push_back(pass);
    }
    return ran;
}

TEST(OwnShipCadence, AboutOnceASecondAndNeverWithoutAPosition)
{
    // A latitude of 90 or more counts as no position, and new data in every pass does not change
    // that.
    EXPECT_TRUE(UpdatePasses(90.0, 200, 1).empty());
    EXPECT_TRUE(UpdatePasses(95.0, 200, 0).empty());
    // With data in every pass the first update comes in pass 20 and then every 8 passes, 0.8 s
    // apart at 100 ms a pass.
    EXPECT_EQ(UpdatePasses(59.0, 44, 1), (std::vector<int>{20, 28, 36, 44}));
    // Without new data the update still runs, but later: first in pass 23, then every 11 passes,
    // or 1.1 s.
    EXPECT_EQ(UpdatePasses(59.0, 45, 0), (std::vector<int>{23, 34, 45}));
    // Data every 10 passes falls between the two limits of 8 and 11, so the updates follow the
    // data. The update has to use up the flag: one left over from pass 20 would bring the next
    // update in pass 28 instead of 30.
    EXPECT_EQ(UpdatePasses(59.0, 50, 10), (std::vector<int>{20, 30, 40, 50}));
}

TEST(DepthText, InvalidWholeMetresAndTenths)
{
    // One buffer serves all four calls, so each text is compared before the next call writes.
    DepthTextBuffer buffer;
    EXPECT_EQ(FormatDepthText(buffer, 12.34f, false), "---");
    EXPECT_EQ(FormatDepthText(buffer, 12.34f, true), "12.3");
    // Just below 100 m there is still one decimal; 123.6 is rounded to a whole 124. An invalid
    // depth gives dashes whatever its value.
    EXPECT_EQ(FormatDepthText(buffer, 99.94f, true), "99.9");
    EXPECT_EQ(FormatDepthText(buffer, 123.6f, true), "124");
}

TEST_F(MainTick, TheDepthTextChangesOnlyWithTheDepth)
{
    core::SensorTimeouts[sentences::kTimeoutDepth] = 30;
    sentences::OwnShipSensors.depth = 12.3f;
    Pass();
    Pass();
    core::SensorTimeouts[sentences::kTimeoutDepth] = -1;  // lost, same value: the text stays
    Pass();
    // The time-out is still -1, so the new value is not shown as "150" but as dashes. The change
    // of value is what makes the pass format the text again; the loss alone did not.
    sentences::OwnShipSensors.depth = 150.0f;
    Pass();
    EXPECT_EQ(rec.depthTexts, (std::vector<std::string>{"12.3", "---"}));
    // The sensor record is program-wide, so the depth is put back for the tests that follow.
    sentences::OwnShipSensors.depth = 0.0f;
}

TEST_F(MainTick, TheChartPositionMarkBlinksSevenPassesOnAndFourOff)
{
    rec.linkLoaded = rec.linkActive = true;
    std::string pattern;
    for (int n = 0; n < 22; ++n) {
        Pass();
        pattern += rec.marker ? '#' : '.';
    }
    // One character for each pass: 10 off, 7 on, 4 off, then on again in pass 22. The full cycle
    // is 11 passes, 1.1 s.
    EXPECT_EQ(pattern, "..........#######....#");
    rec.markLat = 600000;  // a new mark: placed, and the marker comes on at the next pass
    Pass();
    // The count of 1 also shows that the 22 passes before placed no mark, as the position had not
    // changed.
    EXPECT_EQ(rec.Count("link mark"), 1);
    EXPECT_EQ(MainLoop.counters.linkBlinkCounter, 9);
    EXPECT_TRUE(MainLoop.counters.aliveFlag);
}

TEST_F(MainTick, AcknowledgeHoldOffCountsDownToZero)
{
    HoldOffAcknowledgeKey();
    // Twelve passes, 1.2 s, are enough for the hold-off to run out.
    for (int n = 0; n < 12; ++n) Pass();
    EXPECT_EQ(MainLoop.counters.acknowledgeHoldOff, 0);
}

TEST(StandbyGuard, SpeedAndTimeLimits)
{
    const struct {
        const char* what;
        // The members are, in order, speed limit in knots, time limit in minutes, speed over
        // ground, two flags for the box, and the time in standby in days. Hence 61.0 / 1440.0 is
        // 61 minutes, one more than the limit of 60.
        StandbyInputs in;
        bool leave;
        // Three answers: true enables the box, false disables it, and no value leaves it as it is.
        std::optional<bool> enable;
    } cases[] = {
        {"faster than the limit leaves and disables", {5.0, 0.0, 5.1, true, true, 0.0}, true, false},
        {"stays disabled while fast", {5.0, 0.0, 6.0, false, false, 0.0}, false, std::nullopt},
        {"enabled again at the limit", {5.0, 0.0, 5.0, false, false, 0.0}, false, true},
        {"no speed limit: the box is left alone", {0.0, 0.0, 20.0, false, false, 0.0}, false, std::nullopt},
        {"time limit passed", {5.0, 60.0, 1.0, true, true, 61.0 / 1440.0}, true, std::nullopt},
        {"time limit not passed", {5.0, 60.0, 1.0, true, true, 59.0 / 1440.0}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        // The speed comparison is strict: 5.1 over a limit of 5.0 leaves standby, while exactly
        // 5.0 already allows it again. Passing the time limit ends standby without disabling the
        // box, so the operator can choose it again.
        const StandbyActions actions = EvaluateStandbyGuard(c.in);
        EXPECT_EQ(actions.leave, c.leave) << c.what;
        EXPECT_EQ(actions.enable, c.enable) << c.what;
    }
}

TEST_F(MainTick, TheStandbyGuardRunsOnlyWhereStandbyIsAvailable)
{
    inputs.standbySpeedLimitKnots = 3.0;
    rec.sog = 4.0;
    rec.standbyChecked = true;
    // The speed of 4 is above the limit of 3 from the start, so availability is the only thing
    // that differs between the two passes.
    inputs.standbyAvailable = false;
    Pass();
    EXPECT_TRUE(rec.standbyChecked);
    inputs.standbyAvailable = true;
    Pass();
    EXPECT_FALSE(rec.standbyChecked);
    EXPECT_FALSE(rec.standbyEnabled);
}

// The main window's pass: nothing before start-up is complete; then every input is read and
// the standby guard works on the window's own check box.
class MainWindowTick : public core::test::StartupTest {};

TEST_F(MainWindowTick, ReadsInputsOnlyOnceStartUpIsCompleteAndGuardsTheStandbyBox)
{
    ResetMainLoopState();
    sentences::PositionSensors = {};
    TForm1 form;
    auto* standby = new QCheckBox("Standby Mode", &form);
    // The window finds the box by this object name, so it must match exactly. The form is the
    // box's parent and deletes it.
    standby->setObjectName("ckNoAlarm");
    standby->setChecked(true);
    QLabel* depth = form.txDpt;  // the window's own depth text
    ASSERT_NE(depth, nullptr);
    core::SettingsBlock.alarm_lane = 1;
    core::IniGlobals.harbour_mode_max_speed = 3.0;
    core::NetworkChannelTexts[2].text = sentences::WithNmeaChecksum("$HEHDT,10.0,T");

    // Start-up is not complete yet, so the sentence must stay unread. The same call after
    // StartupComplete is set empties the channel.
    form.iTimers1Timer1(nullptr);
    EXPECT_FALSE(core::NetworkChannelTexts[2].text.empty());

    core::StartupComplete = true;
    form.iTimers1Timer1(nullptr);
    EXPECT_TRUE(core::NetworkChannelTexts[2].text.empty());
    EXPECT_EQ(depth->text(), "---");
    EXPECT_TRUE(standby->isChecked());  // at rest

    // 4 knots is above the harbour limit of 3.0 set earlier, so the guard has to act once the own
    // ship has taken this speed over.
    sentences::PositionSensors[0].speedOverGround = 4.0f;
    // Position and COG/SOG have separate time-outs; both must be running for the sensor to supply
    // the position as well as the speed.
    core::SensorTimeouts[sentences::kTimeoutPosition1] = 10;
    core::SensorTimeouts[sentences::kTimeoutCogSog1] = 10;
    // Angles are binary fractions of a circle: 0x20000000 is one eighth of 2^32, and 360 / 8 = 45
    // degrees. The longitude comes first.
    sentences::PositionSensors[0].position = {0, 0x20000000};  // 45 N
    // 25 passes cover the longest wait for a first own-ship update, 23 passes without new data.
    for (int n = 0; n < 25; ++n) form.iTimers1Timer1(nullptr);
    EXPECT_FALSE(standby->isChecked());
    EXPECT_FALSE(standby->isEnabled());
    EXPECT_NEAR(form.MainLoopWork().ownShip.State().latitudeDeg, 45.0, 1e-6);
    // The own-ship update fills the window's own panel.
    const auto text = [&form](const char* name) { return form.findChild<QLabel*>(name)->text(); };
    EXPECT_EQ(text("txSOG"), "4.0");
    EXPECT_EQ(text("txCOG"), QString::fromUtf8("000.0 \xC2\xB0"));
    // The space after \xB0 matters: a digit directly behind it would be read as part of the hex
    // escape.
    EXPECT_EQ(text("txLat"), QString::fromUtf8(" 45\xC2\xB0 00.000' N"));
    EXPECT_EQ(text("txSTW"), "---");
    // StartupComplete and the sensor records outlive the form, so they are put back here.
    core::StartupComplete = false;
    sentences::PositionSensors[0] = {};
}

// The position and COG/SOG sources of the own-ship update by the source mode: under dead
// reckoning a sensor whose time-out has run down to 0 (not yet lost) is still the second source;
// the sensor modes take only sensors of 1 or more.
TEST_F(MainWindowTick, UnderDeadReckoningASensorJustRunOutIsStillTheSecondSource)
{
    ResetMainLoopState();
    TForm1 form;
    const struct {
        // Mode 0 prefers the first sensor, mode 1 the second, and mode 2 is dead reckoning.
        int mode;
        int32_t timeout1, timeout2;
        // 0 and 1 name the two sensors, 2 dead reckoning and -1 no source. In row {0, 0, 5, 1, -1}
        // the preferred sensor has run out, so the other one is used. In {0, 0, 0, 2, -1} neither
        // is at 1 or more, so dead reckoning takes over, without a second source because it was
        // not the chosen mode.
        int inUse, second;
    } rows[] = {
        {2, 0, -1, 2, 0}, {2, -1, 0, 2, 1}, {2, -1, -1, 2, -1}, {2, 5, 0, 2, 0},
        {0, 0, 5, 1, -1}, {1, 5, 0, 0, -1}, {0, 0, 0, 2, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.mode << " " << row.timeout1 << " " << row.timeout2);
        core::PrimaryPositionSource = row.mode;
        // Both time-outs of a sensor get the same value, so its position and its COG/SOG are
        // present or missing together.
        for (int slot : {sentences::kTimeoutPosition1, sentences::kTimeoutCogSog1})
            core::SensorTimeouts[size_t(slot)] = row.timeout1;
        for (int slot : {sentences::kTimeoutPosition2, sentences::kTimeoutCogSog2})
            core::SensorTimeouts[size_t(slot)] = row.timeout2;
        // Called directly, past the cadence, so each row is worked out at once.
        form.MainLoopWork().ownShip.UpdateOwnShip();
        EXPECT_EQ(core::PositionSourceInUse, row.inUse);
        EXPECT_EQ(core::SecondPositionSource, row.second);
    }
    core::PrimaryPositionSource = 0;
    sentences::ResetSensorTimeouts();
}

int32_t BrightnessUpOnce()
{
    // Static, because a plain function pointer carries no state. Only the first call in the
    // process returns a command; the zeros after it keep the slider at one step however often it
    // is polled.
    static int calls = 0;
    return calls++ == 0 ? static_cast<int32_t>((41 << 16) | 1) : 0;
}

TEST_F(MainWindowTick, TheStartUpSwitchesOnTheLoopTimersAndTheKeypadTurnsTheBrightness)
{
    ResetMainLoopState();
    core::DriverEntries.Clear();
    // The entry is stored as an untyped address, so the compiler cannot check the signature: it
    // has to stay a function without parameters that returns int32_t.
    core::DriverEntries.Set("_QELDGetCmd", reinterpret_cast<void*>(BrightnessUpOnce));
    test::EnterAsTheProgram();  // as the program entry does before any window
    TForm1 form;
    QSlider* brightness = form.sBrillVal;  // the window's own brilliance slider
    ASSERT_NE(brightness, nullptr);
    core::Connect(static_cast<core::ProgramForStartup*>(&startup));
    core::WindowsCreated = true;
    form.iTimers1Timer3(nullptr);  // InitApplication, the managers and the settings stage
    // The cast picks the overload for a null pointer. The start-up has run by now, so the
    // fixture's object is disconnected again.
    core::Connect(static_cast<core::ProgramForStartup*>(nullptr));
    ASSERT_TRUE(core::StartupComplete);
    for (int timer : {1, 2, 4, 5}) EXPECT_TRUE(form.iTimers1->Enabled(timer)) << timer;
    EXPECT_EQ(form.iThreadTimers1->Interval(1), 20);

    // The knob opens the hidden brilliance panel of a monitor whose brilliance is set over its
    // port, then steps it.
    core::IniGlobals.MonitorBrillianceControl = true;
    // Slots and ports are both numbered from 1, the arrays from 0: port 2 is PortTable[1].
    core::SettingsBlock.sensor_port[sentences::kSlotDisplayMonitor - 1] = 2;
    sentences::PortTable[1].handle = std::make_unique<serial::FakeSerialLine>();
    form.pnBrill->hide();
    // Hidden panel and a known value of 4: a single timer call must show the panel and move the
    // slider to 5.
    brightness->setValue(4);
    core::KeypadPresent = true;
    form.iThreadTimers1Timer1(nullptr);
    EXPECT_EQ(brightness->value(), 5);
    EXPECT_FALSE(form.pnBrill->isHidden());
    // The fake line, the settings and the driver entry are program-wide and are all taken back, so
    // no later test polls them.
    sentences::PortTable[1].handle.reset();
    core::SettingsBlock.sensor_port[sentences::kSlotDisplayMonitor - 1] = 0;
    core::IniGlobals.MonitorBrillianceControl = false;
    core::KeypadPresent = false;
    core::DriverEntries.Clear();
    core::StartupComplete = false;
}

TEST_F(MainWindowTick, TheDepthSamplesOfTheLedTickBecomeTheDepthTrend)
{
    ResetMainLoopState();
    TForm1 form;
    QAreaSeries* series = form.Series3;  // the enlarged depth panel's trend
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->name(), "SeriesDepth");
    core::StartupComplete = true;
    sentences::OwnShipSensors.depth = 20.0f;
    form.iTimers1Timer2(nullptr);
    sentences::OwnShipSensors.depth = 30.0f;
    form.iTimers1Timer2(nullptr);
    form.iTimers1Timer5(nullptr);
    // 73 points mark 72 steps over six minutes, so one step is 5 seconds.
    ASSERT_EQ(series->upperSeries()->count(), 73);
    // The two samples of the interval are averaged: (20 + 30) / 2 = 25. The newest value stands at
    // x = 0.
    EXPECT_EQ(series->upperSeries()->at(0), QPointF(0.0, 25.0));
    EXPECT_DOUBLE_EQ(series->upperSeries()->at(72).x(), 6.0);  // six minutes back
    // The depth axis reaches from the surface to a little below the deepest value.
    auto* depthAxis = qobject_cast<QValueAxis*>(series->attachedAxes().value(1));
    ASSERT_NE(depthAxis, nullptr);
    EXPECT_EQ(depthAxis->orientation(), Qt::Vertical);
    EXPECT_EQ(depthAxis->min(), 0.0);
    // The deepest value is 25, and the axis ends at 30.
    EXPECT_EQ(depthAxis->max(), 30.0);
    form.iTimers1Timer5(nullptr);  // no samples since: unchanged
    EXPECT_EQ(series->upperSeries()->at(0), QPointF(0.0, 25.0));
    // Had the trend moved on without samples, the 25 would now stand at point 1 as well or
    // instead.
    EXPECT_EQ(series->upperSeries()->at(1).y(), 0.0);
    core::StartupComplete = false;
    sentences::OwnShipSensors.depth = 0.0f;
}

}  // namespace
}  // namespace korvan::mainwindow::loop
