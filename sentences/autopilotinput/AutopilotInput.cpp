/*
 * Turns the sentences of an autopilot and of a second track-control unit into the shared steering
 * values, and passes their effects on to the connected program. Registration ties sentence codes
 * to handlers; a handler filters by sensor slot, parses its fields, stores the values and then
 * drives the mode panel, the buttons, the autopilot window or the curved EBL. The mode letter
 * links the sentences: the $PANZSTA and $PESSD handlers set it, and the steering report reads it
 * to choose how a course is formed. Handlers that reach the program must pass the connection check
 * before they call Ap(), so the program has to be connected before such sentences have any effect.
 */
#include "sentences/autopilotinput/AutopilotInput.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <string_view>

#include "core/MissingNeed.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/autopilot/AutopilotState.h"
#include "sentences/autopilotinput/ObservedBearing.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceFields.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/output/OutputRequests.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::sentences {

char AutopilotModeLetter = '-';
AutopilotStatusA_typ AutopilotStatusA{};
float AutopilotSetCourse = -1.0f;
float AutopilotSetRate = 0.0f;
AutopilotStatusB_typ AutopilotStatusB{};
int32_t TrackModeCountdown = 0;
int32_t trackWarningPending = 0;
int32_t AutopilotPanelState = 0;
std::array<char, 5> AutopilotPessdLetters{' ', ' ', ' ', ' ', ' '};

// The program connection is not part of this state and survives a reset. The second unit's
// freshness returns to 0, so the next one-second count takes it to -1 without writing 'X' into its
// mode, which stays 0.
void ResetAutopilotInput() {
    AutopilotModeLetter = '-';
    AutopilotStatusA = {};
    AutopilotSetCourse = -1.0f;
    AutopilotSetRate = 0.0f;
    AutopilotStatusB = {};
    TrackModeCountdown = 0;
    trackWarningPending = 0;
    AutopilotPanelState = 0;
    AutopilotPessdLetters.fill(' ');
}

void CountDownSecondUnitStatus() {
    AutopilotStatusB_typ& s = AutopilotStatusB;
    if (s.freshness < 0) return;
    // The clearing happens once, on the step from 1 to 0. A further call moves 0 to -1, where the
    // check above stops the count, so values written later are not wiped every second.
    if (--s.freshness != 0) return;
    s.secondValue = 0.0f;
    s.turnValue = 0.0f;
    s.mode = 'X';
}

namespace {

// Renewed by $PANZSTA and by a complete $PESSD. The second unit's freshness is set from its own
// literal in OnStatus and does not follow this constant.
constexpr int kStatusSeconds = 20;

// Not owned: the connected object must outlive its connection, and storing null disconnects it.
std::atomic<ProgramForAutopilotInput*> connected{nullptr};

// Every handler starts with this check; what they call below it uses Ap().
bool ProgramConnected(std::string_view handler) {
    return core::Checked(connected.load(), handler, "the autopilot input's program side", "the sentence layer") != nullptr;
}
// Loads the pointer again on each use and dereferences it unchecked, so the program must stay
// connected from a handler's check to its last call here.
ProgramForAutopilotInput& Ap() { return *connected.load(); }

// Type 2 checks the certification code and the allowed letters, types 1 and 4 take their mode from
// $PESSD, and type 4 may also use the EMRI interface.
int ApType() { return core::SettingsBlock.tc_ap_type; }
bool OnAutopilotPort(const DecodeContext& c) { return TrackControlIsOn() && AcceptedFor(c, kSlotAutopilot); }
// Unlike the autopilot's port, this one does not depend on track control being on, so the curved
// EBL can follow the second unit without it.
bool OnSecondUnit(const DecodeContext& c, std::initializer_list<int> kinds) { return AcceptedFor(c, kSlotTrackControl2, kinds); }

// Keeps NaN and infinity out of the stored values and the integer conversions. Use the value only
// when this returns true.
bool Finite(const SentenceFields& f, int i, float& value) { return f.Number(i, value) && std::isfinite(value); }

float Degrees360(float value) {
    value = std::fmod(value, 360.0f);
    if (value < 0.0f) value += 360.0f;
    // fmod keeps the sign, so -10 becomes 350 by the addition above. A tiny negative value plus
    // 360 can round to exactly 360 in float; this turns it into 0 and keeps the result below 360.
    return value >= 360.0f ? 0.0f : value;
}

// An empty text leaves the caption as it is and changes the colours alone. The pair is also
// stored, because the timer re-applies it from AutopilotPanelState.
void Panel(const std::string& text, ApPanelColours colours) {
    if (!text.empty()) Ap().SetModePanelText(text);
    Ap().SetModePanelColours(colours);
    AutopilotPanelState = static_cast<int32_t>(colours);
}
void Colours(ApPanelColours colours) { Panel({}, colours); }

void CeblCourse(float course) { Ap().SetCeblCourseTenths(ClampedInt(std::round(course * 10.0), INT_MIN, INT_MAX)); }
// The upper limit of 1000 stands for a turn of 10.00: 12.5 would be 1250 and is set as 1000. It
// matters for $PANZSRR, whose turn has no range check; $PESSD radii stop at 9.99.
void CeblTurn(float turn) { Ap().SetCeblTurnHundredths(ClampedInt(std::round(turn * 100.0), INT_MIN, 1000)); }

// $IICTS: the autopilot's course to steer.
void OnCts(DecodeContext& c, const SentenceFields& f) {
    if (!ProgramConnected("OnCts")) return;
    float course = 0.0f;
    if (!OnAutopilotPort(c) || !Finite(f, 1, course)) return;
    AutopilotStatusA.courseToSteer = course;
    // The autopilot's own report is stored above in either case. The set course follows it while
    // the window is hidden; with the window open only its display moves, and not during a pending
    // operator change, which an older report would otherwise overwrite.
    if (!Ap().ApWindowShowing()) {
        AutopilotSetCourse = course;
    } else if (!Ap().ApCourseChangePending()) {
        Ap().ShowApSetCourse(course);
    }
}

// $PADRT: the autopilot's rate-of-turn setting.
void OnAdrt(DecodeContext& c, const SentenceFields& f) {
    if (!ProgramConnected("OnAdrt")) return;
    float rate = 0.0f;
    if (!OnAutopilotPort(c) || !Finite(f, 1, rate)) return;
    AutopilotStatusA.setRate = rate;
    if (!Ap().ApWindowShowing()) {
        AutopilotSetRate = rate;
    } else if (Ap().ApSliderIdle()) {
        // The slider takes whole numbers, so 17.9 moves it to 17 while setRate above keeps the
        // fraction.
        Ap().MoveApRateSlider(ClampedInt(rate, INT_MIN, INT_MAX));
    }
}

// $PANZRSA: starboard and port rudder angles with their status letters.
void OnRudder(DecodeContext& c, const SentenceFields& f) {
    // The address ending selects $PANZRSA from the sentences under this code. No program check is
    // needed, since only the own-ship sensor values are written.
    if (!f.Text(0).ends_with("SA") || !OnAutopilotPort(c)) return;
    float starboard = 0.0f, port = 0.0f;
    if (f.Letter(2) == 'A' && Finite(f, 1, starboard)) {
        OwnShipSensors.rudderStarboard = starboard;
        OwnShipSensors.rudderAge = 10;
    }
    // Each side is judged by its own status letter, and an invalid one keeps its last angle. A
    // valid port angle does not renew the age, which follows the starboard side.
    if (f.Letter(4) == 'A' && Finite(f, 3, port)) OwnShipSensors.rudderPort = port;
}

// $PANZSRR: course and turn values.
void OnSteeringReport(DecodeContext& c, const SentenceFields& f) {
    if (!ProgramConnected("OnSteeringReport")) return;
    const bool autopilot = OnAutopilotPort(c);
    if (autopilot) {
        float a = 0.0f, b = 0.0f;
        // In track mode field 5 alone is the course. Otherwise fields 5 and 6 are added and
        // wrapped: 350 and 20 give 370, stored as 10.
        if (AutopilotModeLetter == 'T') {
            if (Finite(f, 5, a)) AutopilotStatusA.courseToSteer = a;
        } else if (Finite(f, 5, a) && Finite(f, 6, b)) {
            AutopilotStatusA.courseToSteer = Degrees360(a + b);
        }
    }
    // A report from the autopilot's port goes on as well, so it fills AutopilotStatusB and moves
    // the curved EBL just as the second unit's does.
    if (!autopilot && !OnSecondUnit(c, {kKindPanzFamily})) return;
    AutopilotStatusB_typ& s = AutopilotStatusB;
    // In track mode the unit's course is the track's; its turn values are not taken, and the
    // curved EBL keeps its present turn.
    bool firstValid = false;
    // This is the mode held in AutopilotStatusB, set by the second unit's $PANZSTA, and it can
    // differ from AutopilotModeLetter tested above.
    if (s.mode == 'T') {
        float course = 0.0f;
        if (!Finite(f, 5, course)) return;
        s.course = course;
    } else {
        float first = 0.0f, second = 0.0f, a = 0.0f, b = 0.0f;
        // All four numbers must parse, even one whose status letter is not 'A'; otherwise the
        // unit's values and the curved EBL stay as they were. The autopilot's course may already
        // have been updated above.
        if (!Finite(f, 1, first) || !Finite(f, 3, second) || !Finite(f, 5, a) || !Finite(f, 6, b)) return;
        firstValid = f.Letter(2) == 'A';
        s.turnValue = firstValid ? first : -1.0f;
        s.secondValue = f.Letter(4) == 'A' ? second : -1.0f;
        s.course = Degrees360(a + b);
    }
    if (!Ap().CeblOwnShipMode()) return;
    // False in track mode and when the first value's status is not 'A'. The present turn is then
    // passed back, so the -1 marker does not reach the curved EBL.
    if (firstValid) {
        Ap().CeblUpdateOwnShip(s.course, s.turnValue);
        CeblCourse(s.course);
        CeblTurn(s.turnValue);
    } else {
        Ap().CeblUpdateOwnShip(s.course, Ap().CeblTurn());
        CeblCourse(s.course);
    }
}

// An unknown letter gives an empty text, which Panel takes as "keep the caption", although the
// mode letter itself still changes.
const char* PanzModeText(char letter) {
    switch (letter) {
    case 'C': return "Heading ctrl";
    case 'D': return "Course ctrl";
    case 'E': return "External";
    case 'H': return "Manual";
    case 'O': return "Override";
    case 'R': return "ROT control";
    case 'T': return "Track control";
    default: return "";
    }
}

bool CertificationMatches(std::string_view code) {
    return ApType() != 2 || code == CurrentAutopilotState()->certificationCode;
}

// Acts on changes of the mode letter, so a repeated status does not press buttons or rewrite the
// panel again. The letter is settled first; the type-2 alerts then compare the letter before with
// the letter after.
void AutopilotStatus(const SentenceFields& f, char status, char letter) {
    SetSensorTimeout(kTimeoutAutopilotStatus, kStatusSeconds);
    const char before = AutopilotModeLetter;
    if (status == 'A') {
        if (!CertificationMatches(f.Text(8))) {
            // Acts on entry into 'X' alone. The test for 'T' has to come before the letter is
            // overwritten, or the heading button would not be pressed on losing certification in
            // track mode.
            if (AutopilotModeLetter != 'X') {
                Ap().EnableTrackButton(false);
                if (AutopilotModeLetter == 'T') Ap().PressHeadingButton();
                AutopilotModeLetter = 'X';
                Panel("AP not IECed2", ApPanelColours::NotCertified);
            }
        } else if (letter != AutopilotModeLetter && Ap().StartupFinished()) {
            AutopilotModeLetter = letter;
            Panel(PanzModeText(letter), letter == 'T' ? ApPanelColours::Track : ApPanelColours::Window);
            if (letter == 'H') {
                Ap().EnableTrackButton(false);
                Ap().EnableHeadingButton(false);
            }
            if (letter != 'E') Ap().ShowApWindow(false);
            // This leaves T, O and R, from which the operator can go back to heading control. With
            // C neither button is touched here.
            if (letter != 'C' && letter != 'D' && letter != 'H' && letter != 'E') Ap().EnableHeadingButton(true);
            if (letter == 'T' || letter == 'D') Ap().EnableTrackButton(false);
        }
    } else if (AutopilotModeLetter != 'V') {
        AutopilotModeLetter = 'V';
        Panel("Not ready", ApPanelColours::Window);
        Ap().EnableTrackButton(false);
        Ap().EnableHeadingButton(false);
        Ap().ShowApWindow(false);
    }
    const char now = AutopilotModeLetter;
    if (ApType() == 2) {
        AlertsForSentences* alerts = AlertsFor("AutopilotStatus");
        // A change made during the countdown after a route change raises nothing. Otherwise the
        // switch-to-heading alert is rectified; V or X then raises the stopped alert, while C, D
        // or E without a running heading request sets the pending warning to 3.
        if (before == 'T' && now != 'T' && RouteChangeCountdown < 1) {
            if (alerts) alerts->RectifyAlert(kAlertSwitchToHeadingKey, kAlertSwitchToHeading);
            if (now == 'V' || now == 'X') {
                if (alerts) alerts->RaiseAlert(kAlertTrackControlStoppedKey, kAlertTrackControlStopped, std::string{});
            } else if (now != 'H' && now != 'O' && Ap().HeadingRequestCountdown() < 0) {
                trackWarningPending = 3;
            }
        }
        int distance = 0;
        // A missing or unreadable distance is passed on as 0, so the update below still runs with
        // each type-2 status.
        if (!f.Integer(9, distance)) distance = 0;
        Ap().UpdateWheelOverDistance(now == 'T', distance);
        if (now == 'T' && f.Letter(6) == 'A') Ap().AdvanceTrackConfirmation();
    }
    // Tested on each status, not just on a change, so a window closed while the mode is external
    // opens again with the next one.
    if (now == 'E' && !Ap().ApWindowShowing()) Ap().ShowApWindow(true);
}

// $PANZSTA: the autopilot's status, steering mode and certification code.
void OnStatus(DecodeContext& c, const SentenceFields& f) {
    if (!ProgramConnected("OnStatus")) return;
    const char status = f.Letter(1);
    const char letter = f.Letter(2);
    // Has to run before AutopilotStatus, which sets the timeout back to 20 and so removes the -1
    // tested here.
    if (TrackControlIsOn() && core::SensorTimeouts[kTimeoutAutopilotStatus] == -1 && letter == 'T') {
        Ap().PressHeadingButton();
    }
    if (status != 'A' && status != 'V') return;
    const bool autopilot = OnAutopilotPort(c);
    // For type 2 a letter outside this set, such as R, drops the sentence before the timeout is
    // renewed.
    if (autopilot && ApType() == 2 && std::string_view("HCDTOE").find(letter) == std::string_view::npos) return;
    if (autopilot) {
        AutopilotStatus(f, status, letter);
        return;
    }
    if (!OnSecondUnit(c, {kKindPanzFamily})) return;
    // Any A or V counts as a sign of life, so the unit stays fresh even when its certification
    // code does not match.
    AutopilotStatusB.freshness = 20;
    if (status == 'A') {
        if (!CertificationMatches(f.Text(8))) {
            AutopilotStatusB.mode = 'X';
        } else if (letter != AutopilotStatusB.mode && Ap().StartupFinished()) {
            AutopilotStatusB.mode = letter;
        }
    } else {
        AutopilotStatusB.mode = 'V';
    }
}

// Two sentences share this code and are told apart by the last letters of the address; other
// endings are ignored.
void OnPanzS(DecodeContext& c, const SentenceFields& f) {
    const std::string_view address = f.Text(0);
    if (address.ends_with("RR")) OnSteeringReport(c, f);
    else if (address.ends_with("TA")) OnStatus(c, f);
}

// $PESSA: the active or planned course for the curved EBL, and the EMRI interface.
void OnPessa(DecodeContext& c, const SentenceFields& f) {
    if (!ProgramConnected("OnPessa")) return;
    if (OnSecondUnit(c, {kKindPessFamilyA, kKindPessFamilyB})) {
        float course = 0.0f;
        // The setting picks the field: 2 when the active course is to be used, 3 otherwise. The
        // present turn is handed back unchanged, since this sentence gives a course only.
        if (Finite(f, Ap().CeblUseActive() ? 2 : 3, course) && Ap().CeblOwnShipMode()) {
            course = Degrees360(course);
            Ap().CeblUpdateOwnShip(course, Ap().CeblTurn());
            CeblCourse(course);
        }
    }
    // Independent of the part above, so one sentence can move the curved EBL and also reach the
    // EMRI interface.
    if (TrackControlIsOn() && ApType() == 4 && Ap().EmriEnabled()) {
        Ap().EmriParsePessa(std::string(c.raw));
    }
}

// A result with letter 0 carries no text either; ShowPessdMode then sets the colours and leaves
// mode and caption alone.
struct PessdText {
    std::string text;
    char letter = 0;  // 0: unchanged
};

// The panel's colours follow the remote letters alone, whatever the text: the track pair while
// the autopilot steers the track, a type-4 request's pair while it is asked for, else the window's.
ApPanelColours PessdColours(int type, char l2, char l5) {
    if (l2 == 'R' && l5 == 'T') return ApPanelColours::Track;
    if (type == 4 && l2 == 'R') return ApPanelColours::Request;
    return ApPanelColours::Window;
}

// Null marks a third letter other than G, A or R. Callers rely on it to tell an unknown mode from
// a known one, so the texts passed in must not be null.
const char* RadiusMode(char l3, const char* g, const char* a, const char* r) {
    return l3 == 'G' ? g : l3 == 'A' ? a : l3 == 'R' ? r : nullptr;
}

// Hand steering is tested first and outranks the remote letters. ALRIC goes to the 'L' branch and
// gives "RADIUS" with 'C'; an unknown third letter shows the raw letters with 'V'. A second letter
// other than L or R leaves the mode unchanged.
PessdText Type1Text(const std::string& L) {
    const char l1 = L[0], l2 = L[1], l3 = L[2], l5 = L[4];
    if (l1 == 'H') return {"HAND", 'H'};
    if (l2 == 'L') {
        if (TrackModeCountdown != 0) return {"'GO TO TRACK'", 'C'};
        if (const char* t = RadiusMode(l3, "HEADING", "RATE", "RADIUS")) return {t, 'C'};
        return {L, 'V'};
    }
    if (l2 == 'R') {
        if (l5 == 'C') return {"Mode change", 'C'};
        return {Ap().TurnInProgress() ? "TRACK TURN" : "TRACK HEADING", 'T'};
    }
    return {};
}

PessdText Type4Text(const std::string& L) {
    const char l1 = L[0], l2 = L[1], l3 = L[2], l5 = L[4];
    if (l1 == 'H') return {"Manual", 'H'};
    if (l2 == 'L') {
        // An unknown third letter falls through both lookups to the error text below, so ALXIC
        // shows "Error (ALXIC)" and sets 'V'.
        if (l5 == 'H')
            if (const char* t = RadiusMode(l3, "Heading ctrl", "Heading Rate", "Heading Radius")) return {t, 'C'};
        if (l5 == 'C')
            if (const char* t = RadiusMode(l3, "Course ctrl", "Course Rate", "Course Radius")) return {t, 'D'};
        if (l5 == 'T') return {"Track control", 'T'};
        return {"Error (" + L + ")", 'V'};
    }
    if (l2 == 'R') {
        if (l5 == 'T') return {"Track control", 'T'};
        // The empty strings are not shown. They are non-null pointers, so the call serves as a
        // plain test that the third letter is G, A or R.
        if ((l5 == 'H' || l5 == 'C') && RadiusMode(l3, "", "", "")) return {"Track request", l5 == 'H' ? 'C' : 'D'};
        if (l5 == 'H' || l5 == 'C') return {L, 'V'};
    }
    return {};
}

void ShowPessdMode(const PessdText& t, ApPanelColours colours) {
    if (t.letter) {
        AutopilotModeLetter = t.letter;
        Panel(t.text, colours);
    } else {
        Colours(colours);
    }
}

// $PESSD: the turn radius for the curved EBL and the steering mode letters.
void OnPessd(DecodeContext& c, const SentenceFields& f) {
    if (!ProgramConnected("OnPessd")) return;
    if (OnSecondUnit(c, {kKindPessFamilyA, kKindPessFamilyB})) {
        float radius = 0.0f;
        if (Finite(f, 3, radius) && radius >= 0.1f && radius <= 9.99f && Ap().CeblOwnShipMode()) {
            // The course of the curved EBL stays as it is.
            Ap().CeblUpdateOwnShip(Ap().CeblCourse(), radius);
            CeblTurn(radius);
        }
        // Past this point a second unit's sentence is read for mode letters too, just as the
        // autopilot's is, but only with track control on and type 1 or 4.
        if (!(TrackControlIsOn() && (ApType() == 1 || ApType() == 4))) return;
    } else if (!OnAutopilotPort(c)) {
        return;
    }
    const int type = ApType();
    // The EMRI interface sees the sentence first, and a refusal drops it before the mode, the
    // timeout or the stored letters change.
    if (type == 4 && Ap().EmriEnabled() && !Ap().EmriParsePessd(std::string(c.raw))) return;
    std::string L;
    for (int i = 9; i <= 13; ++i) {
        // Needs exactly one character in each of fields 9 to 13. L therefore has five characters,
        // which the indexing below and the copy into the five-element array depend on, and an
        // incomplete sentence does not renew the timeout.
        if (f.Text(i).size() != 1) return;
        L += f.Text(i)[0];
    }
    SetSensorTimeout(kTimeoutAutopilotStatus, kStatusSeconds);
    std::copy(L.begin(), L.end(), AutopilotPessdLetters.begin());
    const char l1 = L[0], l2 = L[1], l5 = L[4];
    if (type == 1) {
        const PessdText t = Type1Text(L);
        // Holds a running countdown at 10 while the second letter is R. A countdown at 0 is not
        // started here.
        if (l2 == 'R' && TrackModeCountdown != 0) TrackModeCountdown = 10;
        ShowPessdMode(t, PessdColours(type, l2, l5));
        const bool trackReady = (L == "ALGIC" || L == "ALRIC") && Ap().RouteMonitoringActive() &&
                                Ap().PrimaryRouteActive() && RouteChangeCountdown == 0 && TrackModeCountdown == 0;
        Ap().EnableTrackButton(trackReady);
        Ap().EnableHeadingButton(l1 == 'A' && l2 == 'R' && l5 == 'T' && Ap().TrackRequestCountdown() == 0);
    } else if (type == 4) {
        // The autopilot fell back to hand or local steering while a track request was counting.
        // This comes before the renewal below, so with HR letters the countdown is already 0 and
        // is not set to 10 again.
        if ((l1 == 'H' || l2 == 'L') && TrackModeCountdown > 0) {
            TrackModeCountdown = 0;
            RouteChangeCountdown = 1;
            if (AlertsForSentences* alerts = AlertsFor("AutopilotStatus")) {
                alerts->RectifyAlert(kAlertSwitchToHeadingKey, kAlertSwitchToHeading);
                alerts->RaiseAlert(kAlertTrackControlStoppedKey, kAlertTrackControlStopped, std::string{});
            }
        }
        if (l2 == 'R' && TrackModeCountdown > 0) TrackModeCountdown = 10;
        const PessdText t = Type4Text(L);
        ShowPessdMode(t, PessdColours(type, l2, l5));
        // Hand steering is tested before 'R', so HRGIT disables both buttons although its remote
        // letters report track steering.
        if (l1 == 'H' || l2 == 'L') {
            Ap().EnableTrackButton(false);
            Ap().EnableHeadingButton(false);
        } else if (l2 == 'R') {
            Ap().EnableTrackButton(l5 != 'T' && Ap().RouteMonitoringActive() && RouteChangeCountdown <= 0 &&
                                          !Ap().TurnInProgress());
            Ap().EnableHeadingButton(l5 == 'T');
        }
    }
}

}  // namespace

// $PANZRSA arrives through kPANZR, and $PANZSRR and $PANZSTA through kPANZS; their handlers sort
// them by address ending.
void RegisterAutopilotInputHandlers() {
    RegisterSentenceHandler(kIICTS, &OnCts);
    RegisterSentenceHandler(kPADRT, &OnAdrt);
    RegisterSentenceHandler(kPANZR, &OnRudder);
    RegisterSentenceHandler(kPANZS, &OnPanzS);
    RegisterSentenceHandler(kPESSA, &OnPessa);
    RegisterSentenceHandler(kPESSD, &OnPessd);
    RegisterObservedBearingHandler();
}

void ConnectAutopilotInput(ProgramForAutopilotInput* program) { connected = program; }

bool AutopilotInputConnected() { return connected.load() != nullptr; }

}  // namespace korvan::sentences
