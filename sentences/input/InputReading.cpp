/*
 * Hands what waits on the serial ports, the network channels and the 450 queues to DecodeSentences
 * in bounded chunks, and turns the flags it returns into window updates, heading output and
 * forwarding through HandleDecoderResult. ReadComPort chooses by port index whether serial bytes
 * go there at all, since the contact-mode alarm port and the monitor ports take other paths. The
 * operator activity counter is a separate matter: RegisterOperatorActivity sets it,
 * TickOperatorActivity counts it up to idle, and the latch remembers that the next activity period
 * is still to be announced.
 */
#include "sentences/input/InputReading.h"

#include <algorithm>
#include <string_view>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/conning/StationClients.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/input/NmeaQueueSource.h"
#include "sentences/monitor/MonitorCommands.h"
#include "sentences/output/OutputRequests.h"
#include "sentences/ports/PortTable.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TargetSentences.h"

namespace korvan::sentences {

bool InputReceived = false;
int OperatorActivityCounter = 0;
bool ActivityPeriodLatch = true;

void HandleDecoderResult(int flags, bool fromIec450) {
    if (flags & (kResultPrimaryPosition | kResultTargetsChanged)) {
        if (MainWindowForSentences* window = MainWindowFor("HandleDecoderResult")) {
            if (flags & kResultPrimaryPosition) window->PositionUpdated();
            if (flags & kResultTargetsChanged) window->TargetsChanged();
        }
    }
    if ((flags & kResultHeading) && core::StartupComplete && TargetInputs.OutputClientConnected) SendHeadingToClients();
    // For 450 input neither branch runs, so the list is neither sent nor cleared here.
    if ((flags & kResultForwarding) && !fromIec450) {
        if (core::StartupComplete && TargetInputs.AisClientConnected) ForwardSentencesToClients();
        else forwardingList.clear();  // nobody to forward to: nothing waits for a later client
    }
}

void ReadComPort(int index) {
    if (index < 0 || index >= kComPorts) return;
    PortEntry& port = PortTable[index];
    if (!port.handle || !port.lock) return;
    const serial::LineErrors errors = port.handle->TakeLineErrors();
    const int waitingBytes = port.handle->BytesWaiting();
    // A negative count means that the port no longer answers; it is closed, and the other ports
    // are still read in this pass.
    if (waitingBytes < 0) {
        CloseVanishedPort(index);
        return;
    }
    const int waiting = std::min(waitingBytes, kChunkCapacity);

    // Line errors count as input here even without a byte. The purge discards what waits, so the
    // next pass does not count the same input again, and the return keeps it from the decoder.
    if (index == AlarmPortIndex() && AlarmPortIsContact()) {
        if (errors.Any() || waiting > 0) {
            if (AlertsForSentences* alerts = AlertsFor("ReadComPort")) {
                if (core::SettingsBlock.remote_silence) alerts->SilenceAllAlarms();
                else alerts->RemoteAcknowledge();
            }
            port.handle->Purge();
        }
        return;
    }
    if (errors.Any()) port.lineErrors += errors.frame + errors.overrun + errors.parity + errors.breaks;
    if (waiting <= 0) return;

    char chunk[kChunkCapacity];
    int count = 0;
    {
        // The read lock covers only the read itself; decoding runs after its release.
        std::lock_guard lock(port.lock->read);
        count = port.handle->Read(chunk, waiting);
    }
    if (count < 0) CloseVanishedPort(index);
    if (count <= 0) return;
    InputReceived = true;
    const auto* bytes = reinterpret_cast<const uint8_t*>(chunk);
    // The forwarding port is tested first, so a port that holds both roles counts as forwarding.
    if (index == MonitorForwardPortIndex()) {
        ReceiveMonitorData(index, true, bytes, count);
    } else if (index == SensorSlotPortIndex(kSlotDisplayMonitor)) {
        ReceiveMonitorData(index, false, bytes, count);
    } else {
        HandleDecoderResult(DecodeSentences(index, -1, std::string_view(chunk, static_cast<size_t>(count))), false);
    }
}

bool ReadNetworkInput(int n) {
    if (n < 0 || n >= kNetworkChannels) return false;
    core::NetworkChannelText& channel = core::NetworkChannelTexts[n];
    const int length = static_cast<int>(channel.text.size());
    const int position = channel.readPosition;
    // A position equal to the length passes this test and gives an empty chunk, which does not set
    // InputReceived. A text of 2500 characters goes out as 1024, 1024 and 452, and the third call
    // returns false.
    if (length == 0 || length < position || position < 0) return false;
    const int count = std::min(length - position, kChunkCapacity);
    channel.readPosition = position + count;
    if (count > 0) InputReceived = true;
    const std::string_view chunk(channel.text.data() + position, static_cast<size_t>(count));
    HandleDecoderResult(DecodeSentences(kFirstNetworkChannel + n, -1, chunk), false);
    return channel.readPosition < length;
}

bool Read450Queues() {
    NmeaQueueSource* source = Iec450Source();
    if (!source || !source->Active()) return false;
    char buffer[kIec450Capacity + 1];
    const int queues = source->QueueCount();
    for (int q = 0; q < queues; ++q) {
        if (!source->HasData(q)) continue;
        const int count = source->QueueDrainAll(q, buffer, kIec450Capacity);
        if (count <= 0) continue;
        InputReceived = true;
        // The queue index goes along, where serial and network input pass -1.
        const int flags = DecodeSentences(kIec450Channel, q, std::string_view(buffer, static_cast<size_t>(std::min(count, kIec450Capacity - 1))));
        HandleDecoderResult(flags, true);
    }
    return false;
}

void ReadAllInputs() {
    for (int index = 0; index < kComPorts; ++index)
        if (PortTable[index].polled) ReadComPort(index);
    // The allowance is shared: a long text on the first channel can use up all 128 extra calls,
    // but each later channel still gets its one regular call.
    int extraCalls = 0;
    for (int n = 0; n < kNetworkChannels; ++n) {
        bool more = ReadNetworkInput(n);
        while (more && extraCalls < kExtraNetworkCalls) {
            ++extraCalls;
            more = ReadNetworkInput(n);
        }
        // Text that did not fit this pass is dropped.
        core::NetworkChannelTexts[n].text.clear();
        // The position must go back together with the text, or a shorter new text would fail the
        // length check in ReadNetworkInput.
        core::NetworkChannelTexts[n].readPosition = 0;
    }
    Read450Queues();
}

void RegisterOperatorActivity(int value) {
    // The watch alarm hears of activity again once the last one is ten seconds old (or the
    // counter has gone idle): a second call within those ten seconds sets no new flag.
    const auto inSpan = [](int n) { return n >= 0 && n <= 9; };
    // A counter of 12 or -1 followed by 0 sets the flag; a counter of 4 followed by 0 does not.
    if (!inSpan(OperatorActivityCounter) && inSpan(value)) BnwasOutputPending = true;
    OperatorActivityCounter = value;
}

ActivityPeriodEdges TickOperatorActivity() {
    ActivityPeriodEdges edges;
    if (OperatorActivityCounter < 0) return edges;
    // The latch is reported before it is cleared, so only the first tick of a period has `began`
    // set.
    edges.began = ActivityPeriodLatch;
    ActivityPeriodLatch = false;
    // Counting from 0, the thirtieth tick gets here. At -1 later ticks return early and leave the
    // latch set until activity is registered.
    if (++OperatorActivityCounter >= 30) {
        OperatorActivityCounter = -1;
        ActivityPeriodLatch = true;
        edges.ended = true;
    }
    return edges;
}

}  // namespace korvan::sentences
