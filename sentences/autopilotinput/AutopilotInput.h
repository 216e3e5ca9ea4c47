#pragma once
// What the autopilot (sensor slot 29) and a second track-control unit (slot 24) report: the
// steering mode, set course, rate of turn and rudder, and the turn values of the curved EBL.
// The handlers keep the autopilot values below, which the track-control and periodic output
// send on; what they do to the main window, the autopilot window, the curved EBL and the EMRI
// interface goes through AutopilotInputHooks, where an unset hook drops its part. Alerts go
// through the alert manager connected to the sentence layer. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

namespace korvan::sentences {

// The autopilot's last reported steering values.
struct AutopilotStatusA_typ {
    float courseToSteer = 0.0f;  // degrees ($IICTS, $PANZSRR)
    float setRate = 0.0f;        // degrees per minute ($PADRT)
};

// The second track-control unit's status.
struct AutopilotStatusB_typ {
    float course = 0.0f;         // degrees
    float secondValue = -1.0f;   // -1 when its status is not 'A'
    float turnValue = -1.0f;     // -1 when its status is not 'A'
    char mode = 0;
    int32_t freshness = 0;       // 20 after each status, counted down by the one-second timer
};

// Colour pair of the autopilot mode panel.
enum class ApPanelColours : int32_t { Window = 0, Track = 1, NotCertified = 2, Request = 3 };

// H manual, C heading control, D course control, T track, E external, O override,
// R rate-of-turn control, V not ready, X not certified, '-' status timed out.
extern char AutopilotModeLetter;
extern AutopilotStatusA_typ AutopilotStatusA;
extern float AutopilotSetCourse;        // degrees; follows the autopilot while TAPForm is hidden
extern float AutopilotSetRate;          // degrees per minute; likewise
extern AutopilotStatusB_typ AutopilotStatusB;
extern int32_t TrackModeCountdown;      // seconds; 10 while the autopilot reports a track request
extern int32_t trackWarningPending;     // 3: a type-2 autopilot left track mode on its own
extern int32_t AutopilotPanelState;     // the ApPanelColours the 100 ms timer re-applies

// Alert types and instance keys of track control.
constexpr int kAlertTrackControlStopped = 560;
constexpr int kAlertTrackControlStoppedKey = 1560;
constexpr int kAlertSwitchToHeading = 562;
constexpr int kAlertSwitchToHeadingKey = 1562;

struct AutopilotInputHooks {
    // --- main window ---
    std::function<bool()> startupFinished;                       // unset: true
    std::function<void(const std::string&)> setModePanelText;    // pnApMode caption
    std::function<void(ApPanelColours)> setModePanelColours;     // pnApMode colour pair
    std::function<void(bool)> enableTrackButton;                 // btnApTrack
    std::function<void(bool)> enableHeadingButton;              // btnApHdg
    std::function<void()> pressHeadingButton;                    // TForm1::btnApHdgClick
    std::function<int()> headingRequestCountdown;                // unset: -1
    std::function<int()> trackRequestCountdown;                  // unset: 0
    std::function<bool()> routeMonitoringActive;
    std::function<bool()> primaryRouteActive;                    // the primary route's state is 1
    std::function<bool()> turnInProgress;
    std::function<void()> advanceTrackConfirmation;              // its counter from 1 to 2
    // A type-2 autopilot's status: the main window brings [MenuSetup] wol_dist up to date from
    // the distance to the wheel-over point (whole metres) in track mode, else from udWheelover.
    std::function<void(bool trackMode, int distanceMetres)> updateWheelOverDistance;

    // --- autopilot window (TAPForm) ---
    std::function<bool()> apWindowShowing;
    std::function<void(bool)> showApWindow;
    std::function<bool()> apCourseChangePending;    // a knob change not yet sent
    std::function<void(float)> showApSetCourse;      // iSetCourse
    std::function<bool()> apSliderIdle;              // no slider change, interaction countdown < 0
    std::function<void(int)> moveApRateSlider;       // iSlider1 moved without counting as operator use

    // --- curved EBL ---
    std::function<bool()> ceblOwnShipMode;           // enabled, shown and in mode 1
    std::function<bool()> ceblUseActive;             // [CEBL] cebl_use_active
    std::function<float()> ceblCourse;               // its present course, degrees
    std::function<float()> ceblTurn;                 // its present turn value
    // CEBLManager::UpdateOwnShip with course and turn, its distance unchanged.
    std::function<void(float courseDeg, float turn)> ceblUpdateOwnShip;
    std::function<void(int)> setCeblCourseTenths;    // udCEBLcrs, only on change
    std::function<void(int)> setCeblTurnHundredths;  // udCEBLturn, only on change

    // --- EMRI interface ---
    std::function<bool()> emriEnabled;
    std::function<void(const std::string& raw)> emriParsePessa;
    std::function<bool(const std::string& raw)> emriParsePessd;  // false: refused
};
AutopilotInputHooks& GlobalAutopilotInputHooks();

// RouteChangeCountdown (the short countdown after a route change) is the output's, in
// sentences/output/OutputRequests.h.

// Resets the values above to their start values.
void ResetAutopilotInput();

// Registers the handlers of $IICTS, $PADRT, $PANZRSA, $PANZSRR, $PANZSTA, $PESSA and $PESSD,
// and the observed-bearing handler ($POLOP, sentences/autopilotinput/ObservedBearing.h).
void RegisterAutopilotInputHandlers();

}  // namespace korvan::sentences
