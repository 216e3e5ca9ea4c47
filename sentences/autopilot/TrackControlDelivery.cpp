/*
 * Carries out a planned track-control action through the installed links: first the countdown
 * reset, then the sentence, and the prompt last, so that an open prompt cannot hold up the other
 * two.
 */
#include "sentences/autopilot/TrackControlDelivery.h"

#include <memory>

#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/ports/PortTable.h"

namespace korvan::sentences {

void DeliverTrackControl(const TrackControlAction& action, const TrackControlDeliveryLinks& links) {
    if (action.clearTrackModeCountdown && links.clearTrackModeCountdown) links.clearTrackModeCountdown();
    if (!action.sentence.empty()) {
        // A missing queue link or one that returns false leads to the direct write, so the
        // sentence is not lost.
        const bool queued = action.viaAutopilotQueue && links.queueAutopilotSentence &&
                            links.queueAutopilotSentence(action.sentence);
        if (!queued) {
            // A failed write is not retried: the next cycle sends the command's current value.
            WritePort(SensorSlotPortIndex(kSlotAutopilot), action.sentence);
        }
    }
    if (!action.prompt.empty() && links.showPrompt) links.showPrompt(action.prompt);
}

void InstallTrackControlDelivery(TrackControlDeliveryLinks links) {
    // The stored callback is copied for each delivery; the shared pointer lets the copies use one
    // set of links and keeps it alive while a call runs.
    auto shared = std::make_shared<const TrackControlDeliveryLinks>(std::move(links));
    SetTrackControlDelivery([shared](const TrackControlAction& action) { DeliverTrackControl(action, *shared); });
}

}  // namespace korvan::sentences
