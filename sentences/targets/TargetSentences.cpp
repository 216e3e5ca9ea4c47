/*
 * Handles radar and AIS target sentences: each handler first settles from the input channel and
 * queue whether the sentence is wanted, refreshes the matching sensor timeout and then passes the
 * data on. Radar target sentences go as raw text to their parsers, with the radar and an identity
 * base. AIS parts pass through one shared assembler and are decoded once a message is complete,
 * while their raw text may also be queued for the forwarding client. Results travel back as bits
 * in ctx.resultFlags; the range scale and rotation seen last are kept between calls to detect
 * changes.
 */
#include "sentences/targets/TargetSentences.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/ais/AisAssembler.h"
#include "sentences/ais/AisDecoder.h"
#include "sentences/decoder/CourseSpeedSentences.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceFields.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/RadarTargetParsers.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::sentences {

std::vector<std::string> forwardingList;
// The channel of the first own-station sentence from the AIS port; -1 until one arrives, and later
// ones do not replace it.
int aisChannel = -1;
float radarRangeScale = 0.0f;
char radarRotation = 0;

namespace {

constexpr int kTalkerAI = 10;
constexpr int kRadarDatagram1 = 16;
constexpr int kRadarDatagram2 = 17;

// One assembler serves VDM and VDO and lives across calls, since the parts of a message arrive as
// separate sentences.
AisAssembler& Assembler() {
    static AisAssembler assembler;
    return assembler;
}

// The radar counts from 0 here. The base keeps the target numbers of the inputs apart: number 12
// of radar 1 is 1012 by its port and 2012 by datagram.
struct RadarSource {
    int radar;
    int idBase;
    int timeoutIndex;
};

// Which radar a target sentence belongs to: the first rule that holds. For TTD and TLB a rule
// holds only when its radar's slot selects TTD (sentence kind 50), so a port that radar 1's
// slot shares with another kind still reaches radar 2.
std::optional<RadarSource> SelectRadar(const DecodeContext& ctx, bool needTtdKind) {
    auto kindOk = [&](int slot) { return !needTtdKind || SlotKind(slot) == kKindTTDTLB; };
    struct Rule {
        bool holds;
        int slot;
        RadarSource source;
    };
    // The order decides: port matches come before the datagram channels. A datagram rule still
    // names its radar's slot, so with needTtdKind a TTD on channel 16 is taken only while radar
    // 1's slot selects kind 50.
    const Rule rules[] = {
        {SlotPortIs(kSlotRadarTargets1, ctx.channel, ctx.queue), kSlotRadarTargets1, {0, 1000, kTimeoutRadarTargets1}},
        {SlotPortIs(kSlotRadarTargets2, ctx.channel, ctx.queue), kSlotRadarTargets2, {1, 3000, kTimeoutRadarTargets2}},
        {ctx.channel == kRadarDatagram1, kSlotRadarTargets1, {0, 2000, kTimeoutRadarTargets1}},
        {ctx.channel == kRadarDatagram2, kSlotRadarTargets2, {1, 4000, kTimeoutRadarTargets2}},
    };
    for (const Rule& rule : rules)
        if (rule.holds && kindOk(rule.slot)) return rule.source;
    return std::nullopt;
}

int RadarSlot(int radar) { return radar == 0 ? kSlotRadarTargets1 : kSlotRadarTargets2; }

void Forward(DecodeContext& ctx) {
    // Without a client, or with the list at its limit, the new sentence is dropped; queued ones
    // stay, and the flag is set only for a sentence really added.
    if (!TargetInputs.AisClientConnected || forwardingList.size() >= kForwardingListLimit) return;
    forwardingList.emplace_back(ctx.raw);
    ctx.resultFlags |= kResultForwarding;
}

// Assembles one VDM or VDO part; the complete message, or null.
const AisPayload* Assemble(const DecodeContext& ctx, const SentenceFields& f, bool ownStation) {
    int count = 0, number = 0;
    if (!f.Integer(1, count) || !f.Integer(2, number)) return nullptr;
    // An empty sequence field is allowed and stays -1; one that is present but malformed rejects
    // the part.
    int sequence = -1;
    if (f.Has(3) && !f.Integer(3, sequence)) return nullptr;
    AisPart part;
    // Folds channel and queue into one number, so that parts from different inputs are not joined:
    // queue 0 gives channel + kInputChannels, queue 1 gives channel + 2 * kInputChannels.
    part.inputChannel = ctx.channel + kInputChannels * (ctx.queue + 1);
    part.ownStation = ownStation;
    part.partCount = count;
    part.partNumber = number;
    part.sequenceId = sequence;
    part.radioChannel = f.Letter(4, 0);
    part.payload = f.Text(5);
    return Assembler().AddPart(part);
}

}  // namespace

void HandleTtm(DecodeContext& ctx, const SentenceFields&) {
    const auto source = SelectRadar(ctx, false);
    if (!source) return;
    // Only a slot that selects TTM keeps the radar alive by TTM.
    if (SlotKind(RadarSlot(source->radar)) == kKindTTM) SetSensorTimeout(source->timeoutIndex, 10);
    ctx.resultFlags |= ParseTtm(source->radar, source->idBase, ctx.raw);
}

void HandleTtd(DecodeContext& ctx, const SentenceFields&) {
    const auto source = SelectRadar(ctx, true);
    if (!source) return;
    // Refreshed before the position check, so the radar counts as delivering even while its
    // targets are held back for want of an own-ship position.
    SetSensorTimeout(source->timeoutIndex, 10);
    if (TargetInputs.sensorPositionValid) ctx.resultFlags |= ParseTtd(source->radar, source->idBase, ctx.raw);
}

void HandleTlb(DecodeContext& ctx, const SentenceFields&) {
    const auto source = SelectRadar(ctx, true);
    if (!source) return;
    ctx.resultFlags |= ParseTlb(source->radar, source->idBase, ctx.raw);
}

void HandleOsd(DecodeContext& ctx, const SentenceFields& f) {
    if (const auto source = SelectRadar(ctx, false)) {
        SetSensorTimeout(source->timeoutIndex, 10);
        ParseOsd(source->radar, ctx.raw);
    }
    // Runs whether or not a radar was found, because the same sentence can also serve as an
    // own-ship sensor.
    HandleOwnShipOSD(ctx, f);
}

void HandleRsd(DecodeContext& ctx, const SentenceFields& f) {
    // Counts from 1 here, with 0 for no radar, unlike RadarSource.
    int radar = 0;
    if (SlotPortIs(kSlotRadarCursor1, ctx.channel, ctx.queue) || ctx.channel == kRadarDatagram1) radar = 1;
    else if (SlotPortIs(kSlotRadarCursor2, ctx.channel, ctx.queue) || ctx.channel == kRadarDatagram2) radar = 2;
    if (radar == 0) return;
    SetSensorTimeout(radar == 1 ? kTimeoutRadarCursor1 : kTimeoutRadarCursor2, 10);
    // The numbers are read in order as a scan would read them: an empty field counts as 0, as
    // the radar leaves unused values out, and a malformed one ends the scan, so that it and
    // the values after it keep their reset values (0).
    float value[14] = {};
    bool complete = true;
    for (int i = 1; i <= 11 && complete; ++i) {
        float number = 0.0f;
        if (!f.Has(i)) continue;
        complete = f.Number(i, number);
        if (complete) value[i] = number;
    }
    const char rotation = complete ? f.Letter(13, 0) : 0;

    // The setting picks whose cursor is shown: zero means radar 1, any other value radar 2.
    const bool cursorRadar = (core::SettingsBlock.radar_cursor2 != 0) == (radar == 2);
    if (cursorRadar) {
        float range = value[9], bearing = value[10];
        // Fields 9 and 10 come first; when both are 0, fields 3 and 4 stand in.
        if (range == 0.0f && bearing == 0.0f) {
            range = value[3];
            bearing = value[4];
        }
        // Kept in hundredths: a range of 2.5 becomes 250.
        OwnShipSensors.cursorRange = ClampedInt(range * 100.0, INT32_MIN, INT32_MAX);
        OwnShipSensors.cursorBearing = bearing;
        if ((radar == 1 && !TargetInputs.arpa1Shown) || (radar == 2 && !TargetInputs.arpa2Shown))
            OwnShipSensors.cursorRange = 0;
        // Turns a bearing relative to the bow into a true one: heading 350 and bearing 20 give
        // 370, folded to about 10. The small addend makes a sum of exactly 360 fold to just above
        // 0.
        if (core::IniGlobals.force_rsd_relative_cursor || (!core::SettingsBlock.true_radar && rotation == 'H')) {
            float b = bearing + OwnShipSensors.headingForCalculations + 0.0001f;
            if (b > 360.0f) b -= 360.0f;
            OwnShipSensors.cursorBearing = b;
        }
        OwnShipSensors.cursorAge = 20;
    }
    // The followed radar is chosen apart from the cursor radar, so a sentence may serve either
    // purpose, both or none.
    const int followed = TargetInputs.radarDisplayFromRadar2 ? 2 : 1;
    if (radar != followed) return;
    bool changed = false;
    if (value[11] != radarRangeScale) {
        radarRangeScale = value[11];
        changed = true;
    }
    if (rotation != radarRotation) {
        radarRotation = rotation;
        // Taken once, when the rotation turns to 'C'; repeated 'C' sentences leave the stored
        // heading alone.
        if (rotation == 'C') OwnShipSensors.courseUpHeading = OwnShipSensors.headingForCalculations;
        changed = true;
    }
    if (changed) {
        TargetInputs.radarDisplayChanged = true;
        if (TargetInputs.followRadar) TargetInputs.chartUpdateRequested = true;
    }
}

void HandleVdm(DecodeContext& ctx, const SentenceFields& f) {
    // With ais_multiport_input on, VDM is taken from every port, and each such sentence also
    // refreshes the AIS timeout.
    if (!SlotPortIs(kSlotAis, ctx.channel, ctx.queue) && !core::IniGlobals.ais_multiport_input) return;
    SetSensorTimeout(kTimeoutAis, 180);
    if (const AisPayload* message = Assemble(ctx, f, false))
        ctx.resultFlags |= DecodeAisMessage(kAisVdm, f.Letter(4, 0), *message);
    // Forwards the raw part even when the message is incomplete or could not be assembled, so the
    // client can do its own assembling.
    Forward(ctx);
}

void HandleVdo(DecodeContext& ctx, const SentenceFields& f) {
    if (ctx.talkerCode != kTalkerAI) return;
    const bool fromAisPort = SlotPortIs(kSlotAis, ctx.channel, ctx.queue);
    // These four are kept because they later decide which timeouts to refresh; the heading slots
    // merely help to accept the sentence.
    const bool pos1 = AcceptedFor(ctx, kSlotPosition1, {kKindPosVDO});
    const bool pos2 = AcceptedFor(ctx, kSlotPosition2, {kKindPosVDO});
    const bool cog1 = AcceptedFor(ctx, kSlotCogSog1, {kKindCogVDO});
    const bool cog2 = AcceptedFor(ctx, kSlotCogSog2, {kKindCogVDO});
    const bool accepted = fromAisPort || pos1 || pos2 || cog1 || cog2 ||
                          AcceptedFor(ctx, kSlotHeading1, {kKindHdgVDO}) ||
                          AcceptedFor(ctx, kSlotHeading2, {kKindHdgVDO});
    if (!accepted) return;
    if (fromAisPort) {
        SetSensorTimeout(kTimeoutAis, 180);
        if (aisChannel == -1) aisChannel = ctx.channel;
    }
    AisDataSeen = true;  // the mark the lost-AIS-sensor alert waits for, decoded or not
    const AisPayload* message = Assemble(ctx, f, true);
    if (message && fromAisPort) {
        const int32_t result = DecodeAisMessage(kAisVdo, f.Letter(4, 0), *message);
        // A sensor timeout is refreshed only after a decode with a positive result, so undecoded
        // own-station sentences do not keep position or course alive.
        if (result > 0) {
            if (pos1) SetSensorTimeout(kTimeoutPosition1, 10);
            else if (pos2) SetSensorTimeout(kTimeoutPosition2, 10);
            // Tests that course and speed are given, not that the ship moves: 0 knots passes,
            // while 360 degrees and 102.3 knots are the AIS marks for not available.
            auto moving = [](const PositionSensor& s) { return s.courseOverGround < 360.0f && s.speedOverGround < 102.3f; };
            if (cog1 && moving(PositionSensors[0])) SetSensorTimeout(kTimeoutCogSog1, 10);
            else if (cog2 && moving(PositionSensors[1])) SetSensorTimeout(kTimeoutCogSog2, 10);
        }
        ctx.resultFlags |= result;
    }
    Forward(ctx);
}

void HandleAbk(DecodeContext& ctx, const SentenceFields& f) {
    if (!SlotPortIs(kSlotAis, ctx.channel, ctx.queue)) return;
    SetSensorTimeout(kTimeoutAis, 180);
    if (!core::IniGlobals.ais_alarm_watch) return;
    int mmsi = 0, type = 0;
    if (!f.Integer(1, mmsi) || !f.Integer(5, type)) return;
    // Other acknowledgement types, 0 among them, end here without a message.
    if (type != 1 && type != 2) return;
    // Room enough: 8 characters, at most 11 for the number, 13 more and the terminator make 33.
    char text[64];
    std::snprintf(text, sizeof text, "to MMSI %d unsuccessful", mmsi);
    ConnectedTargetLinks().ShowAisSendFailure(text, "Send AIS message");
}

// Registers by sentence code alone; each handler checks for itself where a sentence came from.
void RegisterTargetSentenceHandlers() {
    RegisterSentenceHandler(kTTM, HandleTtm);
    RegisterSentenceHandler(kTTD, HandleTtd);
    RegisterSentenceHandler(kTLB, HandleTlb);
    RegisterSentenceHandler(kOSD, HandleOsd);
    RegisterSentenceHandler(kRSD, HandleRsd);
    RegisterSentenceHandler(kVDM, HandleVdm);
    RegisterSentenceHandler(kVDO, HandleVdo);
    RegisterSentenceHandler(kABK, HandleAbk);
}

// Also empties the assembler and both TTD collectors, so that a part received before the reset
// cannot join one received after it. RadarOwnShips is not touched; ResetRadarOwnShips does that.
void ResetTargetSentenceState() {
    forwardingList.clear();
    aisChannel = -1;
    radarRangeScale = 0.0f;
    radarRotation = 0;
    AisDataSeen = false;
    Assembler().Clear();
    TtdCollectors[0].Clear();
    TtdCollectors[1].Clear();
}

}  // namespace korvan::sentences
