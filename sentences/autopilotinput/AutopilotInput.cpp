#include "sentences/autopilotinput/AutopilotInput.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/autopilot/AutopilotState.h"
#include "sentences/autopilotinput/ObservedBearing.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/output/OutputRequests.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::sentences {

char AutopilotModeLetter = '-';
AutopilotStatusA_typ AutopilotStatusA{};
float AutopilotSetCourse = 0.0f;
float AutopilotSetRate = 0.0f;
AutopilotStatusB_typ AutopilotStatusB{};
int32_t TrackModeCountdown = 0;
int32_t trackWarningPending = 0;
int32_t AutopilotPanelState = 0;

AutopilotInputHooks& GlobalAutopilotInputHooks() {
    static AutopilotInputHooks hooks;
    return hooks;
}

void ResetAutopilotInput() {
    AutopilotModeLetter = '-';
    AutopilotStatusA = {};
    AutopilotSetCourse = 0.0f;
    AutopilotSetRate = 0.0f;
    AutopilotStatusB = {};
    TrackModeCountdown = 0;
    trackWarningPending = 0;
    AutopilotPanelState = 0;
}

namespace {

constexpr int kStatusSeconds = 20;

AutopilotInputHooks& Hooks() { return GlobalAutopilotInputHooks(); }

template <typename R>
R Ask(const std::function<R()>& f, R absent) {
    return f ? f() : absent;
}
template <typename... A, typename... B>
void Tell(const std::function<void(A...)>& f, B&&... args) {
    if (f) f(std::forward<B>(args)...);
}

int ApType() { return core::SettingsBlock.tc_ap_type; }
bool OnAutopilotPort(const DecodeContext& c) { return TrackControlIsOn() && AcceptedFor(c, kSlotAutopilot); }
bool OnSecondUnit(const DecodeContext& c, std::initializer_list<int> kinds) { return AcceptedFor(c, kSlotTrackControl2, kinds); }

bool Finite(const SentenceFields& f, int i, float& value) { return f.Number(i, value) && std::isfinite(value); }

float Degrees360(float value) {
    value = std::fmod(value, 360.0f);
    if (value < 0.0f) value += 360.0f;
    return value >= 360.0f ? 0.0f : value;
}

void Panel(const std::string& text, ApPanelColours colours) {
    if (!text.empty()) Tell(Hooks().setModePanelText, text);
    Tell(Hooks().setModePanelColours, colours);
    AutopilotPanelState = static_cast<int32_t>(colours);
}
void Colours(ApPanelColours colours) { Panel({}, colours); }

void CeblCourse(float course) { Tell(Hooks().setCeblCourseTenths, static_cast<int>(std::lround(course * 10.0f))); }
void CeblTurn(float turn) { Tell(Hooks().setCeblTurnHundredths, std::min(1000, static_cast<int>(std::lround(turn * 100.0f)))); }

// $IICTS: the autopilot's course to steer.
void OnCts(DecodeContext& c, const SentenceFields& f) {
    float course = 0.0f;
    if (!OnAutopilotPort(c) || !Finite(f, 1, course)) return;
    AutopilotStatusA.courseToSteer = course;
    if (!Ask(Hooks().apWindowShowing, false)) {
        AutopilotSetCourse = course;
    } else if (!Ask(Hooks().apCourseChangePending, false)) {
        Tell(Hooks().showApSetCourse, course);
    }
}

// $PADRT: the autopilot's rate-of-turn setting.
void OnAdrt(DecodeContext& c, const SentenceFields& f) {
    float rate = 0.0f;
    if (!OnAutopilotPort(c) || !Finite(f, 1, rate)) return;
    AutopilotStatusA.setRate = rate;
    if (!Ask(Hooks().apWindowShowing, false)) {
        AutopilotSetRate = rate;
    } else if (Ask(Hooks().apSliderIdle, false)) {
        Tell(Hooks().moveApRateSlider, static_cast<int>(rate));
    }
}

// $PANZRSA: starboard and port rudder angles with their status letters.
void OnRudder(DecodeContext& c, const SentenceFields& f) {
    if (!f.Text(0).ends_with("SA") || !OnAutopilotPort(c)) return;
    float starboard = 0.0f, port = 0.0f;
    if (f.Letter(2) == 'A' && Finite(f, 1, starboard)) OwnShipSensors.rudderStarboard = starboard;
    if (f.Letter(4) == 'A' && Finite(f, 3, port)) OwnShipSensors.rudderPort = port;
}

// $PANZSRR: course and turn values.
void OnSteeringReport(DecodeContext& c, const SentenceFields& f) {
    const bool autopilot = OnAutopilotPort(c);
    if (autopilot) {
        float a = 0.0f, b = 0.0f;
        if (AutopilotModeLetter == 'T') {
            if (Finite(f, 5, a)) AutopilotStatusA.courseToSteer = a;
        } else if (Finite(f, 5, a) && Finite(f, 6, b)) {
            AutopilotStatusA.courseToSteer = Degrees360(a + b);
        }
    }
    if (!autopilot && !OnSecondUnit(c, {kKindPanzFamily})) return;
    AutopilotStatusB_typ& s = AutopilotStatusB;
    if (s.mode == 'T') {
        float course = 0.0f;
        if (Finite(f, 5, course)) s.course = course;
        return;
    }
    float first = 0.0f, second = 0.0f, a = 0.0f, b = 0.0f;
    if (!Finite(f, 1, first) || !Finite(f, 3, second) || !Finite(f, 5, a) || !Finite(f, 6, b)) return;
    const bool firstValid = f.Letter(2) == 'A';
    s.turnValue = firstValid ? first : -1.0f;
    s.secondValue = f.Letter(4) == 'A' ? second : -1.0f;
    s.course = Degrees360(a + b);
    if (!Ask(Hooks().ceblOwnShipMode, false)) return;
    if (firstValid) {
        Tell(Hooks().ceblUpdateOwnShip, s.course, s.turnValue);
        CeblCourse(s.course);
        CeblTurn(s.turnValue);
    } else {
        Tell(Hooks().ceblUpdateOwnShip, s.course, Ask(Hooks().ceblTurn, 0.0f));
        CeblCourse(s.course);
    }
}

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

void AutopilotStatus(const SentenceFields& f, char status, char letter) {
    AutopilotInputHooks& h = Hooks();
    SetSensorTimeout(kTimeoutAutopilotStatus, kStatusSeconds);
    const char before = AutopilotModeLetter;
    if (status == 'A') {
        if (!CertificationMatches(f.Text(8))) {
            if (AutopilotModeLetter != 'X') {
                Tell(h.enableTrackButton, false);
                if (AutopilotModeLetter == 'T') Tell(h.pressHeadingButton);
                AutopilotModeLetter = 'X';
                Panel("AP not IECed2", ApPanelColours::NotCertified);
            }
        } else if (letter != AutopilotModeLetter && Ask(h.startupFinished, true)) {
            AutopilotModeLetter = letter;
            Panel(PanzModeText(letter), letter == 'T' ? ApPanelColours::Track : ApPanelColours::Window);
            if (letter == 'H') {
                Tell(h.enableTrackButton, false);
                Tell(h.enableHeadingButton, false);
            }
            if (letter != 'E') Tell(h.showApWindow, false);
            if (letter != 'C' && letter != 'D' && letter != 'H' && letter != 'E') Tell(h.enableHeadingButton, true);
            if (letter == 'T' || letter == 'D') Tell(h.enableTrackButton, false);
        }
    } else if (AutopilotModeLetter != 'V') {
        AutopilotModeLetter = 'V';
        Panel("Not ready", ApPanelColours::Window);
        Tell(h.enableTrackButton, false);
        Tell(h.enableHeadingButton, false);
        Tell(h.showApWindow, false);
    }
    const char now = AutopilotModeLetter;
    if (ApType() == 2) {
        AlertsForSentences* alerts = AlertsFor("AutopilotStatus");
        if (before == 'T' && now != 'T' && RouteChangeCountdown < 1) {
            if (alerts) alerts->RectifyAlert(kAlertSwitchToHeadingKey, kAlertSwitchToHeading);
            if (now == 'V' || now == 'X') {
                if (alerts) alerts->RaiseAlert(kAlertTrackControlStoppedKey, kAlertTrackControlStopped, std::string{});
            } else if (now != 'H' && now != 'O' && Ask(h.headingRequestCountdown, -1) < 0) {
                trackWarningPending = 3;
            }
        }
        int distance = 0;
        if (!f.Integer(9, distance)) distance = 0;
        Tell(h.updateWheelOverDistance, now == 'T', distance);
        if (now == 'T' && f.Letter(6) == 'A') Tell(h.advanceTrackConfirmation);
    }
    if (now == 'E' && !Ask(h.apWindowShowing, false)) Tell(h.showApWindow, true);
}

// $PANZSTA: the autopilot's status, steering mode and certification code.
void OnStatus(DecodeContext& c, const SentenceFields& f) {
    const char status = f.Letter(1);
    const char letter = f.Letter(2);
    if (TrackControlIsOn() && core::SensorTimeouts[kTimeoutAutopilotStatus] == -1 && letter == 'T') {
        Tell(Hooks().pressHeadingButton);
    }
    if (status != 'A' && status != 'V') return;
    const bool autopilot = OnAutopilotPort(c);
    if (autopilot && ApType() == 2 && std::string_view("HCDTOE").find(letter) == std::string_view::npos) return;
    if (autopilot) {
        AutopilotStatus(f, status, letter);
        return;
    }
    if (!OnSecondUnit(c, {kKindPanzFamily})) return;
    AutopilotStatusB.freshness = 20;
    if (status == 'A') {
        if (!CertificationMatches(f.Text(8))) {
            AutopilotStatusB.mode = 'X';
        } else if (letter != AutopilotStatusB.mode && Ask(Hooks().startupFinished, true)) {
            AutopilotStatusB.mode = letter;
        }
    } else {
        AutopilotStatusB.mode = 'V';
    }
}

void OnPanzS(DecodeContext& c, const SentenceFields& f) {
    const std::string_view address = f.Text(0);
    if (address.ends_with("RR")) OnSteeringReport(c, f);
    else if (address.ends_with("TA")) OnStatus(c, f);
}

// $PESSA: the active or planned course for the curved EBL, and the EMRI interface.
void OnPessa(DecodeContext& c, const SentenceFields& f) {
    if (OnSecondUnit(c, {kKindPessFamilyA, kKindPessFamilyB})) {
        float course = 0.0f;
        if (Finite(f, Ask(Hooks().ceblUseActive, false) ? 2 : 3, course) && Ask(Hooks().ceblOwnShipMode, false)) {
            course = Degrees360(course);
            Tell(Hooks().ceblUpdateOwnShip, course, Ask(Hooks().ceblTurn, 0.0f));
            CeblCourse(course);
        }
    }
    if (TrackControlIsOn() && ApType() == 4 && Ask(Hooks().emriEnabled, false)) {
        Tell(Hooks().emriParsePessa, std::string(c.raw));
    }
}

struct PessdText {
    std::string text;
    char letter = 0;  // 0: unchanged
    ApPanelColours colours = ApPanelColours::Window;
};

const char* RadiusMode(char l3, const char* g, const char* a, const char* r) {
    return l3 == 'G' ? g : l3 == 'A' ? a : l3 == 'R' ? r : nullptr;
}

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
        return {Ask(Hooks().turnInProgress, false) ? "TRACK TURN" : "TRACK HEADING", 'T',
                l5 == 'T' ? ApPanelColours::Track : ApPanelColours::Window};
    }
    return {};
}

PessdText Type4Text(const std::string& L) {
    const char l1 = L[0], l2 = L[1], l3 = L[2], l5 = L[4];
    if (l1 == 'H') return {"Manual", 'H'};
    if (l2 == 'L') {
        if (l5 == 'H')
            if (const char* t = RadiusMode(l3, "Heading ctrl", "Heading Rate", "Heading Radius")) return {t, 'C'};
        if (l5 == 'C')
            if (const char* t = RadiusMode(l3, "Course ctrl", "Course Rate", "Course Radius")) return {t, 'D'};
        if (l5 == 'T') return {"Track control", 'T'};
        return {"Error (" + L + ")", 'V'};
    }
    if (l2 == 'R') {
        if (l5 == 'T') return {"Track control", 'T', ApPanelColours::Track};
        if ((l5 == 'H' || l5 == 'C') && RadiusMode(l3, "", "", ""))
            return {"Track request", l5 == 'H' ? 'C' : 'D', ApPanelColours::Request};
        if (l5 == 'H' || l5 == 'C') return {L, 'V', ApPanelColours::Request};
        return {{}, 0, ApPanelColours::Request};
    }
    return {};
}

// $PESSD: the turn radius for the curved EBL and the steering mode letters.
void OnPessd(DecodeContext& c, const SentenceFields& f) {
    AutopilotInputHooks& h = Hooks();
    if (OnSecondUnit(c, {kKindPessFamilyA, kKindPessFamilyB})) {
        float radius = 0.0f;
        if (Finite(f, 3, radius) && radius >= 0.1f && radius <= 9.99f && Ask(h.ceblOwnShipMode, false)) {
            // The course of the curved EBL stays as it is.
            Tell(h.ceblUpdateOwnShip, Ask(h.ceblCourse, 0.0f), radius);
            CeblTurn(radius);
        }
        if (!(TrackControlIsOn() && (ApType() == 1 || ApType() == 4))) return;
    } else if (!OnAutopilotPort(c)) {
        return;
    }
    const int type = ApType();
    if (type == 4 && Ask(h.emriEnabled, false) && h.emriParsePessd && !h.emriParsePessd(std::string(c.raw))) return;
    std::string L;
    for (int i = 9; i <= 13; ++i) {
        if (f.Text(i).size() != 1) return;
        L += f.Text(i)[0];
    }
    SetSensorTimeout(kTimeoutAutopilotStatus, kStatusSeconds);
    const char l1 = L[0], l2 = L[1], l5 = L[4];
    if (type == 1) {
        const PessdText t = Type1Text(L);
        if (l2 == 'R' && TrackModeCountdown != 0) TrackModeCountdown = 10;
        if (t.letter) {
            AutopilotModeLetter = t.letter;
            Panel(t.text, t.colours);
        } else {
            Colours(t.colours);
        }
        const bool trackReady = (L == "ALGIC" || L == "ALRIC") && Ask(h.routeMonitoringActive, false) &&
                                Ask(h.primaryRouteActive, false) && RouteChangeCountdown == 0 && TrackModeCountdown == 0;
        Tell(h.enableTrackButton, trackReady);
        Tell(h.enableHeadingButton, l1 == 'A' && l2 == 'R' && l5 == 'T' && Ask(h.trackRequestCountdown, 0) == 0);
    } else if (type == 4) {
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
        if (t.letter) {
            AutopilotModeLetter = t.letter;
            Panel(t.text, t.colours);
        } else {
            Colours(t.colours);
        }
        if (l1 == 'H' || l2 == 'L') {
            Tell(h.enableTrackButton, false);
            Tell(h.enableHeadingButton, false);
        } else if (l2 == 'R') {
            Tell(h.enableTrackButton, l5 != 'T' && Ask(h.routeMonitoringActive, false) && RouteChangeCountdown <= 0 &&
                                          !Ask(h.turnInProgress, false));
            Tell(h.enableHeadingButton, l5 == 'T');
        }
    }
}

}  // namespace

void RegisterAutopilotInputHandlers() {
    RegisterSentenceHandler(kIICTS, &OnCts);
    RegisterSentenceHandler(kPADRT, &OnAdrt);
    RegisterSentenceHandler(kPANZR, &OnRudder);
    RegisterSentenceHandler(kPANZS, &OnPanzS);
    RegisterSentenceHandler(kPESSA, &OnPessa);
    RegisterSentenceHandler(kPESSD, &OnPessd);
    RegisterObservedBearingHandler();
}

}  // namespace korvan::sentences
