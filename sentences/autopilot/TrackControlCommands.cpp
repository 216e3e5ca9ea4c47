/*
 * Handles track-control commands in two steps. PlanTrackControl decides by autopilot type what a
 * command leads to: a sentence, a prompt or a countdown reset. DeliverTrackControlAction then
 * passes a non-empty result to the installed callback. Planning changes no shared state, so a
 * caller can also use the planned sentence itself, while TrackControlOutput plans and delivers in
 * one call. The callback is the only shared state, and a mutex guards it.
 */
#include "sentences/autopilot/TrackControlCommands.h"

#include <cmath>
#include <cstdio>
#include <mutex>

#include "core/settings/CertificationCode.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/autopilot/AutopilotRoute.h"
#include "sentences/decoder/SentenceFields.h"
#include "sentences/output/RouteSentences.h"

namespace korvan::sentences {
namespace {

// "ddmm.mmm,H,dddmm.mmm,H" of a position, hemisphere by the sign of the degrees.
std::string PositionFields(ce::GeoPoint p) {
    const double lat = ce::geo::nrm2deg(p.lat);
    const double lon = ce::geo::nrm2deg(p.lon);
    return DegMinFields(lat, false) + (lat < 0 ? ",S," : ",N,") + DegMinFields(lon, true) + (lon < 0 ? ",W" : ",E");
}

std::mutex deliveryMutex;
std::function<void(const TrackControlAction&)> delivery;

}  // namespace

// What value means depends on the command: a heading, a rate, a distance, or for command 11 a
// waypoint slot. Refused commands return before the checksum is added, so that callers can test
// for an empty text.
std::string TrackControlSentence(const TrackControlContext& context, int command, char letter, float value) {
    const OutputRoute* route = context.route;
    std::string text;
    switch (command) {
    case 1: text = FormatText("$PANZCRQ,%c,,,", letter); break;
    case 2: text = FormatText("$IIHSC,%05.1f,T", double(value)); break;
    case 3: text = FormatText("$IIHTR,%.1f", double(value)); break;
    case 4: text = FormatText("$PANZPSR,0.0,V,%.1f,A", double(value)); break;
    case 5: {
        if (!route) return {};
        // With current 0 the slot is -1, and the route's default limit is sent.
        const float xtd = static_cast<float>(RouteXtdNm(*route, route->current - 1));
        text = FormatText("$EIHTD,,,,,,,,,,,%.2f,,,,,,", double(xtd));
        break;
    }
    case 6:
        if (context.tcApType == kAutopilotNP5500) {
            if (!core::IsCertificationCode(context.certificationCode)) return {};
            text = "$PANZEST,A," + context.certificationCode + ",,";
        } else {
            text = "$PANZEST,A,,,";
        }
        break;
    case 7:
        // The sign goes only into the side letter: -0.123 gives "0.123,L". The letter argument
        // fills the status field.
        text = FormatText("$PANZXTD,%c,%.3f,%c,N", letter, std::fabs(double(value)), value > 0 ? 'R' : 'L');
        break;
    case 8: text = FormatText("$PANZSAR,%.1f,N", double(value)); break;
    case 9: text = FormatText("$PANZSAE,%09.2f,,N", double(value)); break;
    case 10: text = "$INGGA,," + PositionFields(context.ownPosition) + ",2,,,,,,,,"; break;
    case 11: {
        if (!route) return {};
        // The bounds lie one step outside the valid slots, so a value out of range ends at -1 or
        // count and is refused by the next check.
        const int slot = ClampedInt(value, -1, route->count);
        if (slot < 0 || slot >= route->count || slot >= int(route->waypoints.size())) return {};
        // The letter 'D' marks a waypoint as last even inside the route. With 5 waypoints, slot 4
        // gives 'L' and slot 2 gives 'S', but slot 2 with 'D' gives 'L'.
        const bool last = slot == route->count - 1 || letter == 'D';
        const float radius = static_cast<float>(RouteTurnRadiusNm(*route, slot));
        text = "$PANZWPT," + PositionFields(route->waypoints[std::size_t(slot)].position) +
               FormatText(",%c,%c,L,%.2f,N,S", last ? 'L' : 'S', letter, double(radius));
        break;
    }
    default: return {};
    }
    return WithNmeaChecksum(text);
}

TrackControlAction PlanTrackControl(const TrackControlContext& context, int command, char letter, float value) {
    TrackControlAction action;
    if (!context.autopilotPortUsable) return action;
    switch (context.tcApType) {
    case kAutopilotNP2025:
    case kAutopilotNP5500:
        action.sentence = TrackControlSentence(context, command, letter, value);
        // The sentence may be empty, and the queue flag is set by type alone, so callers must test
        // the sentence and not the flag.
        action.viaAutopilotQueue = context.tcApType == kAutopilotNP5500;
        break;
    case kAutopilotEmri:
        // For the EMRI only mode requests matter, and they become a prompt to the operator; other
        // commands leave the action empty.
        if (command != 1) break;
        if (letter == 'T') action.prompt = kPressGoToTrack;
        if (letter == 'C') {
            action.prompt = kPressHeadingControl;
            action.clearTrackModeCountdown = true;
        }
        break;
    case kAutopilotFap3000:
        action.clearTrackModeCountdown = command == 1 && letter == 'C';
        break;
    default: break;
    }
    return action;
}

void SetTrackControlDelivery(std::function<void(const TrackControlAction&)> deliver) {
    std::lock_guard lock(deliveryMutex);
    delivery = std::move(deliver);
}

void TrackControlOutput(const TrackControlContext& context, int command, char letter, float value) {
    DeliverTrackControlAction(PlanTrackControl(context, command, letter, value));
}

void DeliverTrackControlAction(const TrackControlAction& action) {
    if (action.sentence.empty() && action.prompt.empty() && !action.clearTrackModeCountdown) return;
    std::function<void(const TrackControlAction&)> deliver;
    {
        std::lock_guard lock(deliveryMutex);
        // Copied under the lock and called outside it, so the callback may itself issue a command
        // or install another delivery without a deadlock.
        deliver = delivery;
    }
    if (deliver) deliver(action);
}

}  // namespace korvan::sentences
