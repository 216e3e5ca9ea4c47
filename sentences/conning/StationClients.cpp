/*
 * Sends the heading and the queued forwarding texts to network clients, and hooks the conning step
 * into the output cycle. Both senders hold NetworkOutputLock while sending and log exceptions
 * instead of passing them on.
 */
#include "sentences/conning/StationClients.h"

#include <exception>
#include <mutex>
#include <string>

#include "core/settings/IniGlobals.h"
#include "platform/win/Trace.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/conning/ConningOutput.h"
#include "sentences/output/OutputLinks.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/ports/PortTable.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TargetSentences.h"

namespace korvan::sentences {

void SendHeadingToClients() {
    const std::string sentence = HeadingSentence(OwnShipSensors.heading);
    try {
        std::lock_guard lock(NetworkOutputLock);
        if (OutputLinks* links = OutputLinksFor("SendHeadingToClients")) links->SendToOutputClients(sentence);
    } catch (const std::exception& e) {
        win::LogError("SendHeadingToClients", e.what());
    }
}

void ForwardSentencesToClients() {
    std::vector<std::string> texts;
    // Swapping empties the shared list before anything is sent, so texts that fail, or find no
    // links, are dropped and not repeated on the next call.
    texts.swap(forwardingList);
    try {
        std::lock_guard lock(NetworkOutputLock);
        OutputLinks* links = OutputLinksFor("ForwardSentencesToClients");
        for (std::string& text : texts) {
            // Queued texts arrive without a checksum; it is added in place just before sending.
            AppendNmeaChecksum(text);
            if (links) links->SendToAisClients(text);
        }
    } catch (const std::exception& e) {
        win::LogError("ForwardSentencesToClients", e.what());
    }
}

void RegisterConningOutput() {
    // Until this has run, the cycle does not call ConningOutputStep through this hook.
    SetOutputCycleHook(CycleHook::ConningOutput, ConningOutputStep);
}

}  // namespace korvan::sentences
