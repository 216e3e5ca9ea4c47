#pragma once
// Steering of the connected autopilot along the primary route, once per output cycle right
// after APB: the sentences of each autopilot type for the autopilot port, and, for the Furuno
// FAP-3000, the heading-hold or echo sentences that replace them when no route is followed.
//
// The producers read only their inputs (filled from the published output state and the
// autopilot's last reports) and the steering memory that the output thread alone keeps.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sentences/autopilot/TrackControlCommands.h"
#include "sentences/output/OutputState.h"

namespace korvan::sentences {

// The EMRI / Furuno autopilot's last reports, written by the main thread as its $PESSA and
// $PESSD arrive and published with the tick.
struct EmriReport {
    int headingFreshness = -1;   // 21 on each valid $PESSA, counted down once a second; < 0 stale
    double lastHeading = 0.0;
    int statusFreshness = -1;    // as headingFreshness, for $PESSD
    std::array<char, 5> modeLetters{' ', ' ', ' ', ' ', ' '};
};

// What the steering step itself carries from cycle to cycle (output thread only).
struct EmriSteeringMemory {
    double courseDeg = 0.0;   // last track course sent in $PESSX
    double radiusNm = 1.0;    // last turn radius sent
    bool trackSent = false;   // the last $PESSD asked for the turn ('4')
};

// The values of one tick that the main thread publishes for the steering (route monitoring,
// the main window's countdowns, the alert manager's stop flags, the autopilot's reports).
struct AutopilotTickValues {
    bool emriSendPessdSog = false;     // [Setup] emri_send_pessd_sog
    int wolDist = 0;                   // [MenuSetup] wol_dist, 0.01 NM
    bool TurnLegReached = false;       // in the turn, abeam of its start point: on the new leg's side
    double courseToSteerDeg = 0.0;
    double distanceToTurnNm = 0.0;
    int trackModeCountdown = 0;
    int headingRequestCountdown = 0;
    // Minutes counted by the once-a-minute track-mode sensor check: in track mode with a
    // position, heading, log or monitor sensor lost (0 otherwise).
    int TrackSensorLossSeconds = 0;
    std::array<bool, 2> TrackControlStop{};  // position lost, both headings lost
    int utcHour = 0, utcMinute = 0, utcSecond = 0;
    EmriReport emri;
};

struct SteeringInputs : AutopilotTickValues {
    int tcApType = kAutopilotNP2025;
    bool trackControlEnabled = false;
    bool autopilotPortUsable = false;    // port of sensor slot 29 is 0..11, polled and open
    const OutputRoute* route = nullptr;  // the primary route and its monitoring
    char dataStatus = 'V';               // of the cycle: 'A' with a GPS fix
    int trackRequestCountdown = 0;
    int GpsQuality = 0;
    int SatellitesInUse = 0;
    std::string primaryPositionText = ",,,";
    double sogKnots = 0.0;
    double headingForCalculationsDeg = 0.0;
};

// One sentence for the autopilot, in sending order. A track-control command goes out the way
// TrackControlOutput delivers it (the NP5500's through the autopilot-port queue when the
// alert manager exists); any other is written to the autopilot port.
struct AutopilotSentence {
    std::string text;                 // with checksum and CR LF
    bool trackControlCommand = false;
    bool viaAutopilotQueue = false;
    friend bool operator==(const AutopilotSentence&, const AutopilotSentence&) = default;
};

// Turn radius (NM) and rate of turn (degrees per minute) in use: rate = SOG × 180/π / radius /
// 60, and 0 for a radius of 0.
struct TurnInUse {
    float TurnRadiusInUse = 0.0f;  // NM
    float RateOfTurnInUse = 0.0f;  // degrees per minute
};
TurnInUse TurnInUseOf(const OutputRoute& route, int slot, double sogKnots);

// The steering step while the primary route is followed; `apbText` is the cycle's finished
// APB. Nothing unless track control is on and the autopilot port is usable.
std::vector<AutopilotSentence> AutopilotSteeringSentences(const SteeringInputs& in, std::string_view apbText,
                                                          const TrackControlContext& commands,
                                                          EmriSteeringMemory& memory);

// The FAP-3000's sentences when no route is followed (type 4, both reports fresh, port
// usable; else nothing). `routeChangeCountdown` is decreased when it is 1 or 2.
std::vector<AutopilotSentence> Fap3000IdleSentences(const SteeringInputs& in, const EmriSteeringMemory& memory,
                                                    std::atomic<int32_t>& routeChangeCountdown);

}  // namespace korvan::sentences
