/*
 * Decides by input channel, queue and slot kind whether a sentence belongs to a sensor slot, and
 * whether INS integrity bars it from use.
 */
#include "sentences/decoder/SensorAcceptance.h"

#include <algorithm>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/ins/InsSentences.h"

namespace korvan::sentences {

bool AcceptedFor(const DecodeContext& ctx, int slot, std::initializer_list<int> kinds) {
    if (!SlotPortIs(slot, ctx.channel, ctx.queue)) return false;
    return std::find(kinds.begin(), kinds.end(), SlotKind(slot)) != kinds.end();
}

bool AcceptedFor(const DecodeContext& ctx, int slot) { return SlotPortIs(slot, ctx.channel, ctx.queue); }

bool TrackControlIsOn() { return core::IniGlobals.TrackControlEnabled && core::SettingsBlock.tc_ap_type != 3; }

bool InsIntegrityVeto(const DecodeContext& ctx, InsQuantity quantity) {
    if (!TrackControlIsOn() || core::SettingsBlock.tc_ap_type < 2) return false;
    const char letter = InsIntegrityLetter(quantity);
    if (letter != 'F' && letter != 'D') return false;
    // Without a configured INS port, the port of position slot 1 stands in. Ports count from 1 and
    // channels from 0, so port 3 is channel 2; port 0 means none and gives no veto.
    const int insPort = core::IniGlobals.ins_port > 0 ? core::IniGlobals.ins_port : SlotPort(kSlotPosition1);
    return insPort != 0 && insPort == ctx.channel + 1;
}

}  // namespace korvan::sentences
