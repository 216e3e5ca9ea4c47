// Autopilot and second track-control unit input: course, rate, rudder, the steering mode
// panel of the $PANZ and $PESSD families, the curved EBL values and the track-control alerts.

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "sentences/autopilot/AutopilotState.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/decoder/test/DecoderFixture.h"
#include "sentences/output/OutputRequests.h"

namespace korvan::sentences::test {
namespace {

// The two units sit on different channels, so a sentence fed on the wrong one shows whether the
// slot check holds.
constexpr int kApChannel = 2;
constexpr int kUnitChannel = 4;
// Published as the expected certification code in SetUp and put into Sta() by default, so a plain
// status passes the type-2 check.
const std::string kCode = "1A2B3C4D";

// The program as these tests play it: each answer a settable function, or when unset the
// value of a program without that part.
struct TestAutopilotProgram final : ProgramForAutopilotInput {
    // Empty functions select the defaults in the overrides below. Assigning a fresh
    // TestAutopilotProgram therefore clears every answer and recorder at once.
    std::function<bool()> startupFinished;
    std::function<void(const std::string&)> setModePanelText;
    std::function<void(ApPanelColours)> setModePanelColours;
    std::function<void(bool)> enableTrackButton;
    std::function<void(bool)> enableHeadingButton;
    std::function<void()> pressHeadingButton;
    std::function<int()> headingRequestCountdown;
    std::function<int()> trackRequestCountdown;
    std::function<bool()> routeMonitoringActive;
    std::function<bool()> primaryRouteActive;
    std::function<bool()> turnInProgress;
    std::function<void()> advanceTrackConfirmation;
    std::function<void(bool, int)> updateWheelOverDistance;
    std::function<bool()> apWindowShowing;
    std::function<void(bool)> showApWindow;
    std::function<bool()> apCourseChangePending;
    std::function<void(float)> showApSetCourse;
    std::function<bool()> apSliderIdle;
    std::function<void(int)> moveApRateSlider;
    std::function<bool()> ceblOwnShipMode;
    std::function<bool()> ceblUseActive;
    std::function<float()> ceblCourse;
    std::function<float()> ceblTurn;
    std::function<void(float, float)> ceblUpdateOwnShip;
    std::function<void(int)> setCeblCourseTenths;
    std::function<void(int)> setCeblTurnHundredths;
    std::function<bool()> emriEnabled;
    std::function<void(const std::string&)> emriParsePessa;
    std::function<bool(const std::string&)> emriParsePessd;

    // True by default, because the handlers take no new $PANZSTA letter before startup has
    // finished.
    bool StartupFinished() const override { return startupFinished ? startupFinished() : true; }
    void SetModePanelText(const std::string& text) override { if (setModePanelText) setModePanelText(text); }
    void SetModePanelColours(ApPanelColours colours) override { if (setModePanelColours) setModePanelColours(colours); }
    void EnableTrackButton(bool enabled) override { if (enableTrackButton) enableTrackButton(enabled); }
    void EnableHeadingButton(bool enabled) override { if (enableHeadingButton) enableHeadingButton(enabled); }
    void PressHeadingButton() override { if (pressHeadingButton) pressHeadingButton(); }
    // -1 means no heading request is running, which the pending track warning needs; a default of
    // 0 would suppress it.
    int HeadingRequestCountdown() const override { return headingRequestCountdown ? headingRequestCountdown() : -1; }
    int TrackRequestCountdown() const override { return trackRequestCountdown ? trackRequestCountdown() : 0; }
    bool RouteMonitoringActive() const override { return routeMonitoringActive ? routeMonitoringActive() : false; }
    bool PrimaryRouteActive() const override { return primaryRouteActive ? primaryRouteActive() : false; }
    bool TurnInProgress() const override { return turnInProgress ? turnInProgress() : false; }
    void AdvanceTrackConfirmation() override { if (advanceTrackConfirmation) advanceTrackConfirmation(); }
    void UpdateWheelOverDistance(bool trackMode, int distanceMetres) override { if (updateWheelOverDistance) updateWheelOverDistance(trackMode, distanceMetres); }
    bool ApWindowShowing() const override { return apWindowShowing ? apWindowShowing() : false; }
    void ShowApWindow(bool show) override { if (showApWindow) showApWindow(show); }
    bool ApCourseChangePending() const override { return apCourseChangePending ? apCourseChangePending() : false; }
    void ShowApSetCourse(float course) override { if (showApSetCourse) showApSetCourse(course); }
    // Not idle by default, so a test of the rate slider has to supply its own answer.
    bool ApSliderIdle() const override { return apSliderIdle ? apSliderIdle() : false; }
    void MoveApRateSlider(int rate) override { if (moveApRateSlider) moveApRateSlider(rate); }
    bool CeblOwnShipMode() const override { return ceblOwnShipMode ? ceblOwnShipMode() : false; }
    bool CeblUseActive() const override { return ceblUseActive ? ceblUseActive() : false; }
    float CeblCourse() const override { return ceblCourse ? ceblCourse() : 0.0f; }
    float CeblTurn() const override { return ceblTurn ? ceblTurn() : 0.0f; }
    void CeblUpdateOwnShip(float courseDeg, float turn) override { if (ceblUpdateOwnShip) ceblUpdateOwnShip(courseDeg, turn); }
    void SetCeblCourseTenths(int tenths) override { if (setCeblCourseTenths) setCeblCourseTenths(tenths); }
    void SetCeblTurnHundredths(int hundredths) override { if (setCeblTurnHundredths) setCeblTurnHundredths(hundredths); }
    bool EmriEnabled() const override { return emriEnabled ? emriEnabled() : false; }
    void EmriParsePessa(const std::string& raw) override { if (emriParsePessa) emriParsePessa(raw); }
    // Accepts by default. With EMRI enabled and no function set, a $PESSD still goes on to the
    // check of its letters.
    bool EmriParsePessd(const std::string& raw) override { return emriParsePessd ? emriParsePessd(raw) : true; }
};

// One object for all tests, since the input keeps its address. SetUp and TearDown replace its
// contents so that nothing carries over.
TestAutopilotProgram& TestAutopilot() {
    static TestAutopilotProgram program;
    return program;
}

// Feeds real sentences through the decoder and records what the input asks of the program and the
// alert manager. Tests compare the recorded calls in order, together with the shared values the
// handlers leave behind.
class AutopilotInput : public DecoderFixture {
protected:
    // Buttons, window, curved EBL and alerts write into one list, so a comparison also checks
    // their order across these parts. Panel text and colours are not recorded here.
    std::vector<std::string> calls;
    std::string panelText;
    // Read through a lambda at each call, so a test can open the window between two sentences.
    bool windowShowing = false;
    // Shown by default, so steering reports reach the curved EBL in tests that do not set anything
    // up for it.
    bool ceblShown = true;

    void SetUp() override {
        DecoderFixture::SetUp();
        ResetAutopilotInput();
        ResetOutputRequests();
        AutopilotState state;
        state.certificationCode = kCode;
        // The type-2 check compares field 8 of $PANZSTA with this published state.
        PublishAutopilotState(state);
        Configure(kSlotAutopilot, kApChannel);
        TestAutopilotProgram& h = TestAutopilot();
        // Drops functions left from an earlier test before the new ones are set, so an answer not
        // set below falls back to its default.
        h = TestAutopilotProgram{};
        ConnectAutopilotInput(&h);
        h.setModePanelText = [this](const std::string& t) { panelText = t; };
        h.enableTrackButton = [this](bool on) { calls.push_back(on ? "track+" : "track-"); };
        h.enableHeadingButton = [this](bool on) { calls.push_back(on ? "hdg+" : "hdg-"); };
        h.pressHeadingButton = [this] { calls.push_back("pressHdg"); };
        h.apWindowShowing = [this] { return windowShowing; };
        h.showApWindow = [this](bool show) { calls.push_back(show ? "showAp" : "hideAp"); };
        h.ceblOwnShipMode = [this] { return ceblShown; };
        // Values that no fed sentence contains: 770 or 30 in a recorded call proves that the
        // present course or turn was handed back.
        h.ceblCourse = [] { return 77.0f; };
        h.ceblTurn = [] { return 0.3f; };
        // Tenths of a degree and hundredths of the turn, the same scale as the two setters below.
        // The added half rounds the turn, which plain truncation could leave one hundredth short.
        h.ceblUpdateOwnShip = [this](float c, float t) { calls.push_back("cebl " + std::to_string(int(c * 10)) + " " + std::to_string(int(t * 100 + 0.5f))); };
        h.setCeblCourseTenths = [this](int v) { calls.push_back("crs " + std::to_string(v)); };
        h.setCeblTurnHundredths = [this](int v) { calls.push_back("turn " + std::to_string(v)); };
        TestHooks().raiseAlert = [this](int key, int type, const std::string&) {
            // Recorded as type/key, so the stopped alert reads 560/1560 and the switch-to-heading
            // alert 562/1562.
            calls.push_back("raise " + std::to_string(type) + "/" + std::to_string(key));
        };
        TestHooks().rectifyAlert = [this](int key, int type) {
            calls.push_back("rectify " + std::to_string(type) + "/" + std::to_string(key));
        };
        RegisterAutopilotInputHandlers();
    }
    void TearDown() override {
        // Clears the codes that RegisterAutopilotInputHandlers fills, $POLOP among them, so that
        // no handler stays registered for the next test.
        for (int code : {kIICTS, kPADRT, kPANZR, kPANZS, kPESSA, kPESSD, kPOLOP}) RegisterSentenceHandler(code, nullptr);
        // The functions hold the fixture's address, which ends with the test, so they must go
        // before another test can call them.
        TestAutopilot() = TestAutopilotProgram{};
        ConnectAutopilotInput(nullptr);
        PublishAutopilotState(AutopilotState{});
        ResetAutopilotInput();
        ResetOutputRequests();
        DecoderFixture::TearDown();
    }
    // Clears the record first, so calls afterwards holds this one sentence's effects. Feed alone
    // keeps older entries.
    void Ap(const std::string& s) {
        calls.clear();
        Feed(s, kApChannel);
    }
    static std::string Sta(char status, char mode, const std::string& code = kCode, char third = 'A') {
        // The fields the handler reads are 1 status, 2 mode, 6 the letter for the track
        // confirmation, 8 the code and 9 the distance, here 500.
        return std::string("$PANZSTA,") + status + "," + mode + ",x,x,x," + third + ",x," + code + ",500";
    }
};

TEST_F(AutopilotInput, CourseRateAndRudder) {
    TrackControl(2);
    Ap("$IICTS,123.5");
    EXPECT_FLOAT_EQ(AutopilotStatusA.courseToSteer, 123.5f);
    // The autopilot window is hidden at this point, so the set course follows the reported one.
    EXPECT_FLOAT_EQ(AutopilotSetCourse, 123.5f);
    Ap("$PADRT,42.7");
    EXPECT_FLOAT_EQ(AutopilotSetRate, 42.7f);

    // With the autopilot window showing the set values stay the window's; the slider moves.
    int slider = -1;
    windowShowing = true;
    TestAutopilot().apSliderIdle = [] { return true; };
    TestAutopilot().moveApRateSlider = [&](int v) { slider = v; };
    Ap("$PADRT,17.9");
    // The fraction is cut off, not rounded: 17.9 moves the slider to 17.
    EXPECT_EQ(slider, 17);
    EXPECT_FLOAT_EQ(AutopilotSetRate, 42.7f);
    EXPECT_FLOAT_EQ(AutopilotStatusA.setRate, 17.9f);

    // Zeroed first, so the 10 expected below can only come from this sentence.
    OwnShipSensors.rudderAge = 0;
    // The port angle has status V, so -3.0 is not taken and the port value stays 0.
    Ap("$PANZRSA,5.5,A,-3.0,V,0,0");
    EXPECT_FLOAT_EQ(OwnShipSensors.rudderStarboard, 5.5f);
    EXPECT_FLOAT_EQ(OwnShipSensors.rudderPort, 0.0f);
    EXPECT_EQ(OwnShipSensors.rudderAge, 10) << "fresh, as from RSA";

    // Malformed or from elsewhere: nothing changes.
    Ap("$IICTS,abc");
    // A well-formed course on a channel that no slot was given here, so the port check refuses it
    // rather than the parser.
    Feed("$IICTS,99", kUnitChannel);
    EXPECT_FLOAT_EQ(AutopilotStatusA.courseToSteer, 123.5f);
}

TEST_F(AutopilotInput, SteeringReportSumsCourseAndFeedsTheCurvedEbl) {
    TrackControl(2);
    // 350 plus 20 wraps to 10. The second value has status V and is stored as -1, while the first
    // is valid and sets the turn of the curved EBL.
    Ap("$PANZSRR,0.4,A,2.0,V,350,20");
    EXPECT_FLOAT_EQ(AutopilotStatusA.courseToSteer, 10.0f);
    EXPECT_FLOAT_EQ(AutopilotStatusB.course, 10.0f);
    EXPECT_FLOAT_EQ(AutopilotStatusB.turnValue, 0.4f);
    EXPECT_FLOAT_EQ(AutopilotStatusB.secondValue, -1.0f);
    // Course 10.0 in tenths and turn 0.4 in hundredths; the update of the curved EBL comes before
    // its two input fields are set.
    EXPECT_EQ(calls, (std::vector<std::string>{"cebl 100 40", "crs 100", "turn 40"}));

    Ap("$PANZSRR,0.4,V,2.0,A,100,5");
    // The first value is invalid, so the present turn of 0.3 is passed back and no "turn" call
    // follows.
    EXPECT_EQ(calls, (std::vector<std::string>{"cebl 1050 30", "crs 1050"}));

    AutopilotModeLetter = 'T';
    Ap("$PANZSRR,0.4,A,2.0,A,200,5");
    // Track mode takes field 5 alone; the sum would be 205.
    EXPECT_FLOAT_EQ(AutopilotStatusA.courseToSteer, 200.0f);

    // The second unit in track mode: its course is the track's, and the curved EBL follows it
    // with its present turn.
    AutopilotStatusB.mode = 'T';
    Ap("$PANZSRR,0.6,A,2.0,A,210,5");
    EXPECT_FLOAT_EQ(AutopilotStatusB.course, 210.0f);
    EXPECT_FLOAT_EQ(AutopilotStatusB.turnValue, 0.4f) << "the last turn value outside track mode stays";
    EXPECT_EQ(calls, (std::vector<std::string>{"cebl 2100 30", "crs 2100"}));
}

TEST_F(AutopilotInput, StatusModesOfAType2Autopilot) {
    TrackControl(2);
    Ap(Sta('A', 'T'));
    EXPECT_EQ(AutopilotModeLetter, 'T');
    EXPECT_EQ(panelText, "Track control");
    EXPECT_EQ(AutopilotPanelState, 1);
    // Accepting the status sets the timeout to its full 20 seconds.
    EXPECT_EQ(core::SensorTimeouts[kTimeoutAutopilotStatus], 20);

    // Rate-of-turn control is no mode of a type-2 autopilot.
    Ap(Sta('A', 'R'));
    EXPECT_EQ(AutopilotModeLetter, 'T');
    // The sentence is dropped before any button, window or alert is touched.
    EXPECT_TRUE(calls.empty());

    // Leaving track mode on its own: rectify 562, warn.
    Ap(Sta('A', 'C'));
    EXPECT_EQ(panelText, "Heading ctrl");
    EXPECT_EQ(AutopilotPanelState, 0);
    // Mode C after T with no heading request running sets 3; with V or X the stopped alert would
    // be raised instead.
    EXPECT_EQ(trackWarningPending, 3);
    // The window is hidden while the new letter is taken, before the alerts are looked at.
    EXPECT_EQ(calls.front(), "hideAp");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "rectify 562/1562"), calls.end());

    // A wrong certification code: "AP not IECed2" once, heading pressed from track mode.
    Ap(Sta('A', 'T'));
    Ap(Sta('A', 'T', "DEADBEEF"));
    EXPECT_EQ(AutopilotModeLetter, 'X');
    EXPECT_EQ(panelText, "AP not IECed2");
    EXPECT_EQ(AutopilotPanelState, 2);
    // Button effects come first, then the alerts, because the letter is settled before the type-2
    // part compares old and new.
    EXPECT_EQ(calls, (std::vector<std::string>{"track-", "pressHdg", "rectify 562/1562", "raise 560/1560"}));
    Ap(Sta('A', 'T', "DEADBEEF"));
    // The letter is already X, so a repeated bad code causes nothing.
    EXPECT_TRUE(calls.empty());

    Ap(Sta('V', 'C'));
    EXPECT_EQ(AutopilotModeLetter, 'V');
    EXPECT_EQ(panelText, "Not ready");
    // No alerts here: the letter before was X, not T.
    EXPECT_EQ(calls, (std::vector<std::string>{"track-", "hdg-", "hideAp"}));

    // A status other than A or V is ignored, so the mode from the sentence before stays.
    Ap(Sta('Q', 'C'));
    EXPECT_EQ(AutopilotModeLetter, 'V');
}

TEST_F(AutopilotInput, StatusOfOtherTypesAndTheSecondUnit) {
    TrackControl(0);
    // A type other than 2 accepts any code and takes R as a mode.
    Ap(Sta('A', 'R', "anything"));
    EXPECT_EQ(panelText, "ROT control");
    Ap(Sta('A', 'E', "anything"));
    // Mode E neither hides the window nor touches the buttons, so opening the window is the single
    // effect.
    EXPECT_EQ(calls, (std::vector<std::string>{"showAp"}));

    Configure(kSlotTrackControl2, kUnitChannel, kKindPanzFamily);
    Feed(Sta('A', 'D', "anything"), kUnitChannel);
    EXPECT_EQ(AutopilotStatusB.mode, 'D');
    EXPECT_EQ(AutopilotStatusB.freshness, 20);
    Feed(Sta('V', 'D', "anything"), kUnitChannel);
    EXPECT_EQ(AutopilotStatusB.mode, 'V');
    // The second unit's statuses change its own mode and leave the autopilot's letter from the E
    // status above.
    EXPECT_EQ(AutopilotModeLetter, 'E');

    // Silent for 20 seconds: its echo is cleared once, then the count rests at -1.
    AutopilotStatusB.secondValue = 4.0f;
    AutopilotStatusB.turnValue = 0.5f;
    // Nineteen steps take 20 down to 1, one short of the clearing.
    for (int second = 0; second < 19; ++second) CountDownSecondUnitStatus();
    EXPECT_EQ(AutopilotStatusB.mode, 'V');
    EXPECT_EQ(AutopilotStatusB.secondValue, 4.0f);
    CountDownSecondUnitStatus();
    EXPECT_EQ(AutopilotStatusB.freshness, 0);
    EXPECT_EQ(AutopilotStatusB.mode, 'X');
    EXPECT_EQ(AutopilotStatusB.secondValue, 0.0f);
    EXPECT_EQ(AutopilotStatusB.turnValue, 0.0f);
    // The first call moves 0 to -1 and the second must leave it there.
    CountDownSecondUnitStatus();
    CountDownSecondUnitStatus();
    EXPECT_EQ(AutopilotStatusB.freshness, -1);
}

TEST_F(AutopilotInput, SecondUnitTurnRadius) {
    Configure(kSlotTrackControl2, kUnitChannel, kKindPessFamilyA);
    calls.clear();
    // Above the upper limit of 9.99, so the radius is refused and the curved EBL is not touched.
    Feed("$PESSD,1,x,12.0", kUnitChannel);
    EXPECT_TRUE(calls.empty());
    Feed("$PESSD,1,x,0.5", kUnitChannel);
    // The course 77.0 is the present one handed back; only the turn comes from the sentence.
    EXPECT_EQ(calls, (std::vector<std::string>{"cebl 770 50", "turn 50"}));
    calls.clear();
    Feed("$PESSA,1,370.5,20", kUnitChannel);
    // cebl_use_active is unset and so false, which selects field 3: the course is 20, not the
    // 370.5 in field 2.
    EXPECT_EQ(calls, (std::vector<std::string>{"cebl 200 30", "crs 200"}));
}

std::string Pessd(const std::string& letters) {
    // Eight filler fields put the first letter in field 9, where the handler starts reading its
    // five letters.
    std::string s = "$PESSD,1,x,1,x,1,x,1,x";
    for (char l : letters) s += std::string(",") + l;
    return s + ",0,0,0";
}

TEST_F(AutopilotInput, PessdModeTables) {
    struct Case {
        int type;
        // TrackModeCountdown before the sentence; a non-zero value turns the type-1 local text
        // into "'GO TO TRACK'".
        int countdown;
        const char* letters;
        const char* text;
        char letter;
        int panelState;
    };
    // The same letters can differ by type: ALRIC gives "RADIUS" and C for type 1, but "Course
    // Radius" and D for type 4, which also reads the fifth letter.
    const Case cases[] = {
        {1, 0, "HLGIC", "HAND", 'H', 0},
        {1, 5, "ALGIC", "'GO TO TRACK'", 'C', 0},
        {1, 0, "ALRIC", "RADIUS", 'C', 0},
        {1, 0, "ALXIC", "ALXIC", 'V', 0},
        {1, 0, "ARGIC", "Mode change", 'C', 0},
        {1, 0, "ARGIT", "TRACK HEADING", 'T', 1},
        // The colours follow the remote letters, also under hand steering.
        {1, 0, "HRGIT", "HAND", 'H', 1},
        {4, 0, "HLGIH", "Manual", 'H', 0},
        {4, 0, "ALAIH", "Heading Rate", 'C', 0},
        {4, 0, "ALRIC", "Course Radius", 'D', 0},
        {4, 0, "ALGIT", "Track control", 'T', 0},
        {4, 0, "ALXIC", "Error (ALXIC)", 'V', 0},
        {4, 0, "ARGIC", "Track request", 'D', 3},
        {4, 0, "ARGIT", "Track control", 'T', 1},
        {4, 0, "ARXIH", "ARXIH", 'V', 3},
        {4, 0, "HRGIT", "Manual", 'H', 1},
        {4, 0, "HRGIC", "Manual", 'H', 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.letters) + " type " + std::to_string(c.type));
        TrackControl(c.type);
        // Run for each row, so a result left by the row before cannot pass for this one. The
        // countdown is set afterwards because the reset puts it to 0.
        ResetAutopilotInput();
        panelText.clear();
        TrackModeCountdown = c.countdown;
        Ap(Pessd(c.letters));
        EXPECT_EQ(panelText, c.text);
        EXPECT_EQ(AutopilotModeLetter, c.letter);
        EXPECT_EQ(AutopilotPanelState, c.panelState);
        EXPECT_EQ(core::SensorTimeouts[kTimeoutAutopilotStatus], 20);
    }
}

TEST_F(AutopilotInput, Type4DroppingOutOfATrackRequest) {
    TrackControl(4);
    // Any value above 0 stands for a track request still counting, which the hand-steering letters
    // then end.
    TrackModeCountdown = 6;
    Ap(Pessd("HLGIH"));
    EXPECT_EQ(TrackModeCountdown, 0);
    // Set to 1 by the handler when the request is dropped.
    EXPECT_EQ(RouteChangeCountdown.load(), 1);
    // The alerts come before the buttons, since the dropped request is dealt with before the new
    // mode is shown.
    EXPECT_EQ(calls, (std::vector<std::string>{"rectify 562/1562", "raise 560/1560", "track-", "hdg-"}));

    // EMRI refuses: nothing further.
    TestAutopilot().emriEnabled = [] { return true; };
    TestAutopilot().emriParsePessd = [](const std::string&) { return false; };
    Ap(Pessd("ARGIT"));
    // ARGIT would have set T; the H from the sentence before shows that the refusal came first.
    EXPECT_EQ(AutopilotModeLetter, 'H');
    // Letters missing: dropped.
    TestAutopilot().emriParsePessd = nullptr;
    Ap("$PESSD,1,x,1,x,1,x,1,x,A,R");
    EXPECT_EQ(AutopilotModeLetter, 'H');
}

}  // namespace
}  // namespace korvan::sentences::test
