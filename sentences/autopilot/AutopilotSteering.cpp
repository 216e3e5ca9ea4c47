/*
 * Turns one cycle's steering inputs into the list of sentences for the connected autopilot.
 * AutopilotSteeringSentences picks a builder by autopilot type and serves the followed route,
 * while Fap3000IdleSentences covers the FAP-3000 without one. The two share EmriSteeringMemory:
 * the track branch of SteerFap3000 writes course, radius and turn flag, and the hold sentences of
 * both paths read course and radius back. Sentences are collected in Out in sending order, and
 * nothing is written to a port here.
 */
#include "sentences/autopilot/AutopilotSteering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "sentences/NmeaChecksum.h"
#include "sentences/autopilot/AutopilotRoute.h"

namespace korvan::sentences {
namespace {

constexpr const char* kPessa = "$PESSA,,%05.1f,,,,,,,,,";
constexpr const char* kPessx = "$PESSX,%s,%05.1f,";
// Track $PESSD, with and without SOG: radius, [SOG], first letter, mode letter, turn digit.
constexpr const char* kPessdTrack2000Sog = "$PESSD,,,%.2f,N,,,%.2f,N,,R,%c,I,%c,2000,,%c000";
constexpr const char* kPessdTrack2000 = "$PESSD,,,%.2f,N,,,,,,R,%c,I,%c,2000,,%c000";
constexpr const char* kPessdTrack4000Sog = "$PESSD,,,%.2f,N,,,%.2f,N,,R,%c,I,%c,4000,,%c000";
constexpr const char* kPessdTrack4000 = "$PESSD,,,%.2f,N,,,,,,R,%c,I,%c,4000,,%c000";
// Heading hold: radius, [SOG].
constexpr const char* kPessdHoldSog = "$PESSD,,,%.2f,N,,,%.2f,N,A,R,R,I,H,,,";
constexpr const char* kPessdHold = "$PESSD,,,%.2f,N,,,,,A,R,R,I,H,,,";
// Echo of the autopilot's five mode letters: [SOG], letters.
constexpr const char* kPessdEchoSog = "$PESSD,,,,,,,%.2f,N,%c,%c,%c,%c,%c,,,";
constexpr const char* kPessdEcho = "$PESSD,,,,,,,,,%c,%c,%c,%c,%c,,,";

// The formatted sentence with its checksum.
template <typename... Args>
std::string Sentence(const char* format, Args... args) {
    return WithNmeaChecksum(FormatText(format, args...));
}

// Builds one cycle's list.
struct Out {
    std::vector<AutopilotSentence> list;
    void Port(std::string text) { list.push_back({std::move(text), false, false}); }
    // Keeps only the sentence of the planned action. That is enough for the callers here, the
    // NP2025 and NP5500 steps, because the plan sets no prompt or countdown reset for those types.
    void Command(const TrackControlContext& context, int command, char letter, float value) {
        TrackControlContext c = context;
        c.autopilotPortUsable = true;  // the step has checked the port
        TrackControlAction action = PlanTrackControl(c, command, letter, value);
        if (!action.sentence.empty()) list.push_back({std::move(action.sentence), true, action.viaAutopilotQueue});
    }
};

// "%.1f,L|R" in metres.
std::string CrossTrackMetreText(const OutputRoute& route) {
    char text[40];
    // 1 NM is 1852 m, so -0.05 NM becomes "92.6,L"; the sign goes only into the letter.
    std::snprintf(text, sizeof text, "%.1f,%s", std::fabs(route.crossTrackErrorNm) * 1852.0,
                  route.crossTrackErrorNm < 0 ? "L" : "R");
    return text;
}

// Without a GPS fix the SOG field stays empty even when the setting asks for it.
bool SendsSog(const SteeringInputs& in) { return in.emriSendPessdSog && in.GpsQuality != 0; }

bool ReportsFresh(const EmriReport& r) { return r.headingFreshness >= 0 && r.statusFreshness >= 0; }

// Judged from the letters of the last $PESSD. While this holds, the FAP-3000 gets its own heading
// and letters back instead of a steering order.
bool AutopilotEchoes(const EmriReport& r) { return r.modeLetters[0] == 'H' || r.modeLetters[1] == 'L'; }

std::string EchoPessd(const SteeringInputs& in) {
    const auto& m = in.emri.modeLetters;
    return SendsSog(in) ? Sentence(kPessdEchoSog, in.sogKnots, m[0], m[1], m[2], m[3], m[4])
                        : Sentence(kPessdEcho, m[0], m[1], m[2], m[3], m[4]);
}

std::string HoldPessd(const SteeringInputs& in, double radiusNm) {
    return SendsSog(in) ? Sentence(kPessdHoldSog, radiusNm, in.sogKnots) : Sentence(kPessdHold, radiusNm);
}

// Format and arguments must change together: the SOG formats take one more double, between the
// radius and the first letter. The EMRI step uses the 2000 formats, the FAP-3000 the 4000 ones.
std::string TrackPessd(const SteeringInputs& in, bool turn4000, double radiusNm, char first, char mode,
                       char turnDigit) {
    if (SendsSog(in))
        return Sentence(turn4000 ? kPessdTrack4000Sog : kPessdTrack2000Sog, radiusNm, in.sogKnots, first, mode,
                        turnDigit);
    return Sentence(turn4000 ? kPessdTrack4000 : kPessdTrack2000, radiusNm, first, mode, turnDigit);
}

// Heading hold course: the stored track course, or the ship's heading just after the heading
// button (not stored).
double HoldCourse(const SteeringInputs& in, const EmriSteeringMemory& memory) {
    return in.headingRequestCountdown > 0 ? in.headingForCalculationsDeg : memory.courseDeg;
}

void SteerNP2025(const SteeringInputs& in, std::string_view apb, const TrackControlContext& commands,
                 const TurnInUse& turn, Out& out) {
    // Not null here: AutopilotSteeringSentences returns before it picks a builder when there is no
    // route.
    const OutputRoute& route = *in.route;
    out.Port(std::string(apb));
    out.Port(WithNmeaChecksum("$PANZXTD," + std::string(1, in.dataStatus) + "," + CrossTrackNmText(route) + ",N"));
    if (route.turnInProgress) out.Command(commands, 4, 0, turn.RateOfTurnInUse);
    if (in.TrackSensorLossSeconds < 2 && in.GpsQuality > 0) {
        char text[200];
        std::snprintf(text, sizeof text, "$EIGGA,%02d%02d%02d,%s,%d,%d", in.utcHour, in.utcMinute, in.utcSecond,
                      in.primaryPositionText.c_str(), in.GpsQuality, in.SatellitesInUse);
        out.Port(WithNmeaChecksum(text));
    }
}

void SteerEmri(const SteeringInputs& in, const TurnInUse& turn, Out& out) {
    // Outside track mode this type gets nothing; it has no hold sentences as the FAP-3000 has.
    if (in.trackModeCountdown <= 0) return;
    const OutputRoute& route = *in.route;
    out.Port(Sentence(kPessa, in.courseToSteerDeg));
    // 'T' needs both an 'R' as the autopilot's second reported letter and no track request still
    // counting down.
    const char mode = in.emri.modeLetters[1] == 'R' && in.trackRequestCountdown == 0 ? 'T' : 'C';
    const char turnDigit = route.turnInProgress ? '4' : '0';
    out.Port(TrackPessd(in, false, turn.TurnRadiusInUse, 'G', mode, turnDigit));
    // In a turn the course sent is that of slot current - 1, otherwise that of slot current: with
    // current 3, slot 2 or slot 3.
    const int legSlot = route.turnInProgress ? route.current - 1 : route.current;
    out.Port(Sentence(kPessx, CrossTrackMetreText(route).c_str(), RouteLegCourseDeg(route, legSlot)));
}

void SteerFap3000(const SteeringInputs& in, TurnInUse turn, EmriSteeringMemory& memory, Out& out) {
    const OutputRoute& route = *in.route;
    // Stale reports silence the whole step, the echo included. So does a lost position once a turn
    // was ordered, because trackSent stays set until a later track cycle clears it.
    if ((in.TrackControlStop[0] && memory.trackSent) || !ReportsFresh(in.emri)) return;
    const std::string metres = CrossTrackMetreText(route);
    const double activeLegCourse = RouteLegCourseDeg(route, route.current - 1);

    if (AutopilotEchoes(in.emri)) {
        out.Port(Sentence(kPessa, in.emri.lastHeading));
        out.Port(EchoPessd(in));
        out.Port(Sentence(kPessx, metres.c_str(), activeLegCourse));
        return;
    }

    if (!in.TrackControlStop[0] && !in.TrackControlStop[1] && in.trackModeCountdown > 0) {
        // wolDist is in hundredths of a NM, so 20 gives 0.2; a negative setting counts as 0.
        const double wol = std::max(0.0, in.wolDist * 0.01);
        // The turn passed in belongs to slot current - 1 and applies only while turning; before
        // the turn the radius comes from slot current.
        if (!route.turnInProgress) turn = TurnInUseOf(route, route.current, in.sogKnots);
        memory.radiusNm = turn.TurnRadiusInUse;
        // The turn order can end before turnInProgress does: once the new leg's side is reached
        // and the distance is no more than wol, the leg course is sent. With wol 0.2, a distance
        // of 0.3 still counts as turning and 0.2 does not.
        const bool turning = route.turnInProgress && (!in.TurnLegReached || in.distanceToTurnNm > wol);
        out.Port(Sentence(kPessa, turning ? in.courseToSteerDeg : activeLegCourse));
        memory.trackSent = turning;
        out.Port(TrackPessd(in, true, turn.TurnRadiusInUse, 'G', 'T', turning ? '4' : '0'));
        out.Port(Sentence(kPessx, metres.c_str(), activeLegCourse));
        // Kept, like the radius above, for the hold sentences, which go on with these values when
        // track mode ends.
        memory.courseDeg = activeLegCourse;
        return;
    }

    // Reached when track mode has run out or a stop flag is set. $PESSA and $PESSX then carry the
    // same course, and the memory stays unchanged.
    const double course = HoldCourse(in, memory);
    out.Port(Sentence(kPessa, course));
    out.Port(HoldPessd(in, memory.radiusNm));
    out.Port(Sentence(kPessx, metres.c_str(), course));
}

}  // namespace

TurnInUse TurnInUseOf(const OutputRoute& route, int slot, double sogKnots) {
    TurnInUse turn;
    turn.TurnRadiusInUse = static_cast<float>(RouteTurnRadiusNm(route, slot));
    // The test avoids a division by zero and leaves the rate at 0. Example: 10 knots on a radius
    // of 0.5 NM gives 10 × 57.296 / 0.5 / 60, about 19.1 degrees per minute.
    if (turn.TurnRadiusInUse > 0.0f)
        turn.RateOfTurnInUse = static_cast<float>(sogKnots * (180.0 / std::numbers::pi) / turn.TurnRadiusInUse / 60.0);
    return turn;
}

std::vector<AutopilotSentence> AutopilotSteeringSentences(const SteeringInputs& in, std::string_view apbText,
                                                          const TrackControlContext& commands,
                                                          EmriSteeringMemory& memory) {
    Out out;
    if (!in.trackControlEnabled || !in.autopilotPortUsable || !in.route) return out.list;
    const TurnInUse turn = TurnInUseOf(*in.route, in.route->current - 1, in.sogKnots);
    switch (in.tcApType) {
    case kAutopilotNP2025: SteerNP2025(in, apbText, commands, turn, out); break;
    case kAutopilotNP5500:
        // The certification sentence goes ahead of the cross-track error. Without a valid code
        // command 6 gives an empty text, which Out drops, and command 7 still goes out.
        out.Command(commands, 6, ' ', 0.0f);
        out.Command(commands, 7, 'A', static_cast<float>(in.route->crossTrackErrorNm));
        break;
    case kAutopilotEmri: SteerEmri(in, turn, out); break;
    case kAutopilotFap3000: SteerFap3000(in, turn, memory, out); break;
    default: break;
    }
    return out.list;
}

std::vector<AutopilotSentence> Fap3000IdleSentences(const SteeringInputs& in, const EmriSteeringMemory& memory,
                                                    std::atomic<int32_t>& routeChangeCountdown) {
    Out out;
    if (in.tcApType != kAutopilotFap3000 || !in.autopilotPortUsable || !ReportsFresh(in.emri)) return out.list;
    if (AutopilotEchoes(in.emri)) {
        out.Port(Sentence(kPessa, in.emri.lastHeading));
        out.Port(EchoPessd(in));
        out.Port(WithNmeaChecksum("$PESSX,R,0.0,"));
        return out.list;
    }
    // Just after the heading button this is the ship's heading, while $PESSX below still carries
    // the stored course.
    out.Port(Sentence(kPessa, HoldCourse(in, memory)));
    // Chosen before the countdown is decreased, so a cycle that finds 1 still sends the turn order
    // and leaves 0 behind.
    const std::string pessd = routeChangeCountdown.load() > 0 && memory.trackSent
                                  ? TrackPessd(in, true, memory.radiusNm, 'R', 'T', '4')
                                  : HoldPessd(in, memory.radiusNm);
    // Another thread may change the counter meanwhile. A failed exchange reloads it and the range
    // is tested again, so a new value of, say, 30 is not overwritten by an old one.
    int32_t countdown = routeChangeCountdown.load();
    while ((countdown == 1 || countdown == 2) &&
           !routeChangeCountdown.compare_exchange_weak(countdown, countdown - 1)) {
    }
    out.Port(pessd);
    out.Port(Sentence("$PESSX,R,0.0,%05.1f,", memory.courseDeg));
    return out.list;
}

}  // namespace korvan::sentences
