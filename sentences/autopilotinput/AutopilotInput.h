#pragma once
// What the autopilot (sensor slot 29) and a second track-control unit (slot 24) report: the
// steering mode, set course, rate of turn and rudder, and the turn values of the curved EBL.
// The handlers keep the autopilot values below, which the track-control and periodic output
// send on; what they do to the main window, the autopilot window, the curved EBL and the EMRI
// interface goes through the ProgramForAutopilotInput the composition root connects. Alerts go
// through the alert manager connected to the sentence layer. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/AlertType.h"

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
extern float AutopilotSetCourse;        // degrees, -1 none; follows the autopilot while TAPForm is hidden
extern float AutopilotSetRate;          // degrees per minute; likewise
extern AutopilotStatusB_typ AutopilotStatusB;
extern int32_t TrackModeCountdown;      // seconds; 10 while the autopilot reports a track request
extern int32_t trackWarningPending;     // 3: a type-2 autopilot left track mode on its own
extern int32_t AutopilotPanelState;     // the ApPanelColours the 100 ms timer re-applies
// The five mode letters of the autopilot's last $PESSD (types 1 and 4), blanks until one came:
// the EMRI autopilot's track steering orders track mode once the second reads 'R'.
extern std::array<char, 5> AutopilotPessdLetters;

// Alert types and instance keys of track control.
constexpr tagALARM_TYPES kAlertTrackControlStopped = tagALARM_TYPES::AT_TRACK_CONTROL_STOPPED;
constexpr int kAlertTrackControlStoppedKey = 1560;
constexpr tagALARM_TYPES kAlertSwitchToHeading = tagALARM_TYPES::AT_SWITCH_TO_HEADING_CONTROL;
constexpr int kAlertSwitchToHeadingKey = 1562;

// What the autopilot input needs of the program above it: the main window's autopilot panel
// and buttons, the route monitor, the autopilot window, the curved EBL and the EMRI link.
class ProgramForAutopilotInput {
public:
    virtual ~ProgramForAutopilotInput() = default;
    virtual bool StartupFinished() const = 0;
    virtual void SetModePanelText(const std::string& text) = 0;  // pnApMode caption
    virtual void SetModePanelColours(ApPanelColours colours) = 0;  // pnApMode colour pair
    virtual void EnableTrackButton(bool enabled) = 0;  // btnApTrack
    virtual void EnableHeadingButton(bool enabled) = 0;  // btnApHdg
    virtual void PressHeadingButton() = 0;  // TForm1::btnApHdgClick
    virtual int HeadingRequestCountdown() const = 0;
    virtual int TrackRequestCountdown() const = 0;
    virtual bool RouteMonitoringActive() const = 0;
    virtual bool PrimaryRouteActive() const = 0;  // the primary route's state is 1
    virtual bool TurnInProgress() const = 0;
    virtual void AdvanceTrackConfirmation() = 0;  // its counter from 1 to 2
    virtual void UpdateWheelOverDistance(bool trackMode, int distanceMetres) = 0;

    virtual bool ApWindowShowing() const = 0;
    virtual void ShowApWindow(bool show) = 0;
    virtual bool ApCourseChangePending() const = 0;  // a knob change, until half a second after it went out
    virtual void ShowApSetCourse(float course) = 0;  // iSetCourse
    virtual bool ApSliderIdle() const = 0;  // no slider change, interaction countdown < 0
    virtual void MoveApRateSlider(int rate) = 0;  // iSlider1 moved without counting as operator use

    virtual bool CeblOwnShipMode() const = 0;  // enabled, shown and in mode 1
    virtual bool CeblUseActive() const = 0;  // [CEBL] cebl_use_active
    virtual float CeblCourse() const = 0;  // its present course, degrees
    virtual float CeblTurn() const = 0;  // its present turn value
    virtual void CeblUpdateOwnShip(float courseDeg, float turn) = 0;
    virtual void SetCeblCourseTenths(int tenths) = 0;  // udCEBLcrs, only on change
    virtual void SetCeblTurnHundredths(int hundredths) = 0;  // udCEBLturn, only on change

    virtual bool EmriEnabled() const = 0;
    virtual void EmriParsePessa(const std::string& raw) = 0;
    virtual bool EmriParsePessd(const std::string& raw) = 0;  // false: refused
};

// Connects the program's side (the composition root). Until one is connected the autopilot
// sentences are ignored and the missing need is reported.
void ConnectAutopilotInput(ProgramForAutopilotInput* program);
bool AutopilotInputConnected();

// RouteChangeCountdown (the short countdown after a route change) is the output's, in
// sentences/output/OutputRequests.h.

// Resets the values above to their start values.
void ResetAutopilotInput();

// The once-a-second count of the second unit's status echo, down to -1: at 0 the unit is
// silent, its two turn values 0 and its letter 'X'.
void CountDownSecondUnitStatus();

// Registers the handlers of $IICTS, $PADRT, $PANZRSA, $PANZSRR, $PANZSTA, $PESSA and $PESSD,
// and the observed-bearing handler ($POLOP, sentences/autopilotinput/ObservedBearing.h).
void RegisterAutopilotInputHandlers();

}  // namespace korvan::sentences
