/*
 * Formats the published output state and the own-ship values as conning sentences and sends them
 * to the TCP clients and the serial port. ConningOutputStep first checks that someone is
 * listening, then has BuildConningSentences fill both outputs in one pass, so the two carry the
 * same conning sentences. One helper per sentence picks the values, with -1 standing for a value
 * that does not apply. Free text and single letters pass through the field helpers, so that their
 * content cannot split a sentence or shift its fields.
 */
#include "sentences/conning/ConningOutput.h"

#include <cmath>
#include <exception>
#include <mutex>
#include <optional>

#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"
#include "sentences/autopilot/AutopilotRoute.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/output/OutputLinks.h"
#include "sentences/ownship/OwnShipSnapshot.h"
#include "sentences/ports/PortTable.h"

namespace korvan::sentences {
namespace {

// The parameter is unsigned on purpose: as a signed char, a byte such as 0xE9 would be negative,
// pass the test for less than 0x20 and count as a control character.
bool Delimiter(unsigned char c) {
    static constexpr std::string_view kReserved = "\r\n!$*,\\^~";
    return c < 0x20 || c == 0x7F || kReserved.find(char(c)) != std::string_view::npos;
}

// A one-character field: empty for NUL and for what is not a plain field character.
std::string CharacterField(char letter) {
    // Stricter than SentenceTextField, which keeps Windows-1252 letters above 0x7F; here they give
    // an empty field.
    const auto c = static_cast<unsigned char>(letter);
    return Delimiter(c) || c > 0x7E ? std::string() : std::string(1, letter);
}

// ecdis_id as the last field of the three sentences.
std::string StationIdField(const std::string& letter) {
    // Text of any other length gives an empty field; its comma is still written, so the field
    // count stays the same.
    return letter.size() == 1 ? CharacterField(letter[0]) : std::string();
}

// Planned speed of the active leg, knots; -1 while no route is monitored.
float PlannedSpeedKnots(const OutputRoute& r) {
    if (!r.monitoringActive) return -1.0f;
    // The active leg's data sit in the slot where the leg starts, current - 1. Speeds are stored
    // in tenths of a knot and 0 means the route default: 125 gives 12.5.
    const int speed = RouteSlot(r, r.current - 1).legSpeed;
    return float(speed != 0 ? speed : r.defaultSpeed) * 0.1f;
}

// Turn radius in use, NM: of the waypoint being turned at, else of the to-waypoint; -1 while no
// route is monitored.
float TurnRadiusNm(const OutputRoute& r) {
    if (!r.monitoringActive) return -1.0f;
    // During a turn current already points past the waypoint being turned at, hence the step back.
    return float(RouteTurnRadiusNm(r, r.turnInProgress ? r.current - 1 : r.current));
}

// Depth and draught fields belong together: the remainder taken off the depth makes depth field
// minus whole metres equal depth minus draught. With 20.0 m and 85 dm the fields are 20.5 and 9, a
// difference of 11.5.
std::string PzrvcSentence(const OutputState& state, const OwnShipSensorState& own, const std::string& id) {
    const OutputConning& c = state.conning;
    const DraughtSplit draught = SplitDraught(state.settings.draughtDm);
    std::string text;
    AppendSentence(text, "$PZRVC,%d,%d,%.1f,%.1f,%d,%.1f,%.1f,%.1f,%d,%.1f,%.1f,%.1f,%.1f,%.1f,%.1f,%s",
                   c.displayColourMode, c.conningStatusWord, double(own.speedThroughWater),
                   double(own.depth - draught.remainderMetres), state.settings.installationNumber,
                   double(own.trueWindDirection), double(own.trueWindSpeed), double(own.rateOfTurn),
                   draught.wholeMetres, double(own.relativeWindAngle), double(own.relativeWindSpeed),
                   double(own.transverseGroundSpeed), double(own.sternTransverseGroundSpeed),
                   double(own.longitudinalGroundSpeed), double(own.rudderStarboard), id.c_str());
    return text;
}

std::string PzrvwSentence(const OutputState& state, const std::string& id) {
    const OutputRoute& r = state.route;
    const ConningRouteValues& v = state.conning.routeValues;
    double nextLegNm = -1.0;
    // In a turn, the next leg is the one being turned onto, which starts at current - 1. Otherwise
    // it starts at the to-waypoint, and at the last waypoint there is none, so -1 stays.
    if (r.turnInProgress) nextLegNm = RouteSlot(r, r.current - 1).legDistance;
    else if (r.current != r.count - 1) nextLegNm = RouteSlot(r, r.current).legDistance;
    // Counts from 1. Approaching slot 2, current is 2 and the field 3; in the turn there, current
    // is 3 and the field still 3.
    const int turnWaypoint = r.turnInProgress ? r.current : r.current + 1;
    std::string text;
    AppendSentence(text, "$PZRVW,%.1f,%.1f,%.2f,%.6f,%.3f,N,%.2f,%.1f,%.1f,%.1f,%d,%s", double(v.routeCourseDeg),
                   double(v.nextCourseDeg), double(v.waypointDistanceNm), v.timeToGoHours,
                   double(v.crossTrackErrorNm), double(v.xtdLimitNm), double(v.courseDeviationDeg), nextLegNm,
                   double(v.distanceToRouteEndNm), turnWaypoint, id.c_str());
    return text;
}

// $PZRVX from the autopilot on the autopilot port while track control is in use, else from
// the second track-control unit on slot 24 while its status is fresh; none otherwise.
std::optional<std::string> PzrvxSentence(const OutputState& state, const std::string& id) {
    const OutputSettings& s = state.settings;
    const OutputConning& c = state.conning;
    // Left unset here: each branch below must assign all four or return.
    float course, rate, radius;
    char mode;
    if (s.trackControlEnabled) {
        course = c.autopilotStatusA.courseToSteer;
        rate = c.autopilotStatusA.setRate;
        radius = TurnRadiusNm(state.route);
        mode = state.route.autopilotModeLetter;
    } else if (s.sensorId24 == kKindPanzFamily && c.autopilotStatusB.freshness > 0) {
        course = c.autopilotStatusB.course;
        rate = c.autopilotStatusB.secondValue;
        radius = c.autopilotStatusB.turnValue;
        mode = c.autopilotStatusB.mode;
    } else {
        return std::nullopt;
    }
    const std::string modeField = CharacterField(mode);  // none yet: an empty field
    std::string text;
    // The planned speed comes from the monitored route in both cases, so it can be -1 beside live
    // values of the second unit. The temporary text from SentenceTextField lives until the call
    // ends, which keeps its c_str() valid.
    AppendSentence(text, "$PZRVX,1,%.1f,%.1f,%.1f,%.2f,%s,%d,%d,%s,%s", double(course), double(rate),
                   double(PlannedSpeedKnots(state.route)), double(radius), modeField.c_str(), c.alertIndicatorState,
                   c.topAlertTextSize, SentenceTextField(c.topAlertText).c_str(), id.c_str());
    return text;
}

}  // namespace

DraughtSplit SplitDraught(int32_t draughtDm) {
    const float d = float(draughtDm) * 0.1f;
    DraughtSplit split;
    split.wholeMetres = int(std::floor(d));
    // Rounding up makes the remainder negative: 85 dm is 8.5 m, giving 9 and -0.5, while 80 dm
    // gives 8 and 0.
    if (d - float(split.wholeMetres) > 0.1f) ++split.wholeMetres;
    split.remainderMetres = d - float(split.wholeMetres);
    return split;
}

std::string HeadingSentence(float headingDeg) {
    std::string text;
    // Width 5 with zero padding keeps three digits before the point: 7.5 becomes 007.5.
    AppendSentence(text, "$EIHDT,%05.1f,T", double(headingDeg));
    return text;
}

std::string SentenceTextField(std::string_view utf8) {
    // Converting first lets the loop judge one byte per character; blanks replace rather than
    // remove, so the length stays that of the converted text.
    std::string text = win::Utf8ToCp1252(utf8);
    for (char& c : text)
        if (Delimiter(static_cast<unsigned char>(c))) c = ' ';
    return text;
}

ConningSentences BuildConningSentences(const OutputState& state, const OwnShipSensorState& own, std::string_view rmc) {
    ConningSentences out;
    const std::string id = StationIdField(state.settings.StationIdLetter);
    out.clients.emplace_back(rmc);
    if (state.settings.serialPzrvAll) {
        out.serial += rmc;
        // The heading joins only the serial text, and only while its age counter is above 0;
        // clients get theirs from SendHeadingToClients.
        if (own.headingAge > 0) out.serial += HeadingSentence(own.heading);
    }
    auto add = [&out](std::string sentence) {
        // Append before the move: afterwards the string's content is no longer defined.
        out.serial += sentence;
        out.clients.push_back(std::move(sentence));
    };
    add(PzrvcSentence(state, own, id));
    if (state.route.monitoringActive) add(PzrvwSentence(state, id));
    if (auto x = PzrvxSentence(state, id)) add(std::move(*x));
    return out;
}

void ConningOutputStep(CycleContext& cycle) {
    const OutputState& state = cycle.state;
    const bool clients = state.conning.outputClientConnected;
    const int port = state.settings.serialPzrvPort;
    // A port number outside the table switches the serial output off.
    const bool serial = port >= 0 && port < kComPorts;
    if (!clients && !serial) return;
    const auto own = CurrentOwnShipSnapshot();
    const ConningSentences sentences = BuildConningSentences(state, own->sensors, cycle.OutputText);
    if (clients) {
        try {
            // The lock sits inside the try block, so it is released before the error is logged. A
            // throw ends the remaining client sends of this cycle, but the serial port below is
            // still written.
            std::lock_guard lock(NetworkOutputLock);
            if (OutputLinks* links = OutputLinksFor("ConningOutputStep"))
                for (const std::string& sentence : sentences.clients) links->SendToOutputClients(sentence);
        } catch (const std::exception& e) {
            win::LogError("ConningOutputStep", e.what());
        }
    }
    if (serial) SendToPort(port, sentences.serial);
}

}  // namespace korvan::sentences
