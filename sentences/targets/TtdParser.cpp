/*
 * Turns the text of a TTD sentence into stored radar targets. ParseTtd checks the fields and
 * either decodes a one-sentence payload at once or gathers the parts in the radar's collector
 * until they are complete. DecodeTtdPayload then cuts the payload into track and CPA records,
 * which go through CurrentTargetSentence to StoreTargetSentence. The record order matters: the
 * decoder reads no target number from a CPA record, so its values go to the targetId already in
 * CurrentTargetSentence.
 */
#include <algorithm>

#include "sentences/ais/AisPayload.h"
#include "sentences/targets/RadarTargetParsers.h"
#include "sentences/targets/SentenceFieldList.h"
#include "sentences/targets/TargetConnector.h"
#include "sentences/targets/TargetSentence.h"
#include "sentences/targets/TargetStore.h"
#include "sentences/validation/FieldValidators.h"

namespace korvan::sentences {

encaps_collector TtdCollectors[2];

namespace {

constexpr int kTrackRecordChars = 15;
constexpr int kCpaRecordChars = 7;
constexpr uint32_t kTenBitsNone = 4095;

// Accepts exactly two hexadecimal digits with a value of 1 to 255; "1A" gives 26.
bool HexCount(const SentenceFieldList& f, int i, int32_t& value) {
    if (f.Length(i) != 2 || IsBadHexField(f.Data(i), 0, 2)) return false;
    value = FieldIntValue(f.Data(i), 0, 2, 16);
    return value >= 1 && value <= 255;
}

}  // namespace

// One message is collected at a time: a part with another sequential identifier or total discards
// what was gathered before. Repeated parts are kept here and removed in IsComplete.
void encaps_collector::AddPart(const std::string& payload, int32_t fillBits, int32_t total, int32_t sentenceNumber,
                               int32_t sequentialId) {
    if (sequentialId != sequenceId || total != partCount) {
        parts.clear();
        sequenceId = sequentialId;
        partCount = total;
    }
    parts.push_back({payload, fillBits, total, sentenceNumber, sequentialId});
}

// Sorts by sentence number and drops repeats, so parts may arrive in any order. The sort is
// stable, so of two parts with one number the first received stays. As ParseTtd refuses numbers
// outside 1 to total, partCount distinct numbers mean that none is absent.
bool encaps_collector::IsComplete() {
    if (static_cast<int32_t>(parts.size()) < partCount) return false;
    std::stable_sort(parts.begin(), parts.end(),
                     [](const encaps_data& a, const encaps_data& b) { return a.sentenceNumber < b.sentenceNumber; });
    parts.erase(std::unique(parts.begin(), parts.end(),
                            [](const encaps_data& a, const encaps_data& b) { return a.sentenceNumber == b.sentenceNumber; }),
                parts.end());
    return static_cast<int32_t>(parts.size()) >= partCount;
}

// Joins in stored order, so IsComplete must have sorted the parts first.
std::string encaps_collector::Payload() const {
    std::string joined;
    for (const encaps_data& part : parts) joined += part.payload;
    return joined;
}

int32_t encaps_collector::LastFillBits() const { return parts.empty() ? 0 : parts.back().fillBits; }

void encaps_collector::Clear() {
    sequenceId = -1;
    partCount = -1;
    parts.clear();
}

// The range checks come before the first write, so a refused record returns 0 and leaves
// CurrentTargetSentence unchanged.
int32_t DecodeTtdTrackRecord(int32_t idBase, std::string_view record) {
    const AisPayload p(record);
    const uint32_t number = p.ReadPayloadBits(2, 10);
    const uint32_t bearing = p.ReadPayloadBits(12, 12);
    const uint32_t speed = p.ReadPayloadBits(24, 12);
    const uint32_t course = p.ReadPayloadBits(36, 12);
    const uint32_t heading = p.ReadPayloadBits(48, 12);
    const uint32_t status = p.ReadPayloadBits(60, 3);
    const uint32_t distance = p.ReadPayloadBits(64, 14);
    if (number == 0) return 0;
    if (bearing > 3599 && bearing != kTenBitsNone) return 0;
    if (course > 3599 && course != kTenBitsNone) return 0;
    if (heading > 3599 && heading != 4094 && heading != kTenBitsNone) return 0;
    if (status == 3 || status == 5) return 0;
    // Status 2 becomes 'L' below and may come without a position; the other statuses need both
    // distance and bearing.
    if (status != 2 && (distance >= 16383 || bearing == kTenBitsNone)) return 0;

    TargetSentence& t = CurrentTargetSentence;
    t.targetId = idBase + static_cast<int32_t>(number);
    t.distance = distance == 16383 ? kNotAvailable : static_cast<float>(distance * 0.01);
    t.bearing = bearing == kTenBitsNone ? kNotAvailable : static_cast<float>(bearing * 0.1);
    t.bearingReference = 'T';
    t.speed = speed == kTenBitsNone ? kNotAvailable : static_cast<float>(speed * 0.1);
    t.course = course == kTenBitsNone ? kNotAvailable : static_cast<float>(course * 0.1);
    t.motionReference = p.ReadPayloadBits(78, 1) ? 'R' : 'T';
    t.name.clear();
    t.status = 'T';
    t.cpaAlarm = 0;
    t.acquiring = false;
    if (status == 0 || status == 2) t.status = 'L';
    // Status 1 without a heading becomes 'Q'; with one it stays 'T' and is marked as acquiring.
    if (status == 1) {
        if (heading == kTenBitsNone) t.status = 'Q';
        else t.acquiring = true;
    }
    if (status == 6) t.cpaAlarm = 1;
    if (status == 7) t.cpaAlarm = 2;
    t.fromTtd = true;
    t.cpaOnly = false;
    t.operationMode = p.ReadPayloadBits(63, 1) != 0;
    t.stabilisationMode = p.ReadPayloadBits(79, 1) != 0;
    t.correlationNumber = static_cast<uint8_t>(p.ReadPayloadBits(82, 8));
    t.ttdHeading = static_cast<uint16_t>(heading);
    return StoreTargetSentence(kStoreRadar, t);
}

int32_t DecodeTtdCpaRecord(std::string_view record) {
    const AisPayload p(record);
    const uint32_t cpa = p.ReadPayloadBits(12, 14);
    const uint32_t tcpa = p.ReadPayloadBits(26, 14);
    TargetSentence& t = CurrentTargetSentence;
    t.cpa = cpa >= 16382 ? kNotAvailable : static_cast<float>(cpa * 0.01);
    // Raw values above 8193 are negative times counted from 16383: 16283 gives (16283 - 16383) /
    // 100 = -1.0, while 8190 gives 81.9.
    if (tcpa <= 8190) t.tcpa = static_cast<float>(tcpa / 100.0);
    else if (tcpa <= 8193) t.tcpa = kNotAvailable;
    else t.tcpa = static_cast<float>((tcpa - 16383.0) / 100.0);  // 16383 is 0, not -0
    t.cpaOnly = true;
    return StoreTargetSentence(kStoreRadar, t);
}

int32_t DecodeTtdPayload(int32_t /*radar*/, int32_t idBase, std::string_view payload, int32_t /*fillBits*/) {
    CurrentTargetSentence.cpaOnly = false;
    int32_t result = 0;
    while (!payload.empty()) {
        // The top two bits of the first character give the type. Types 2 and 3 get size 0 and end
        // the loop, as does a record that is cut short.
        const uint32_t type = SixBitValue(payload[0]) >> 4;
        const size_t size = type == 0 ? kTrackRecordChars : type == 1 ? kCpaRecordChars : 0;
        if (size == 0 || payload.size() < size) break;
        const std::string_view record = payload.substr(0, size);
        payload.remove_prefix(size);
        result |= type == 0 ? DecodeTtdTrackRecord(idBase, record) : DecodeTtdCpaRecord(record);
    }
    return result;
}

int32_t ParseTtd(int32_t radar, int32_t idBase, std::string_view text) {
    if (!TargetConnector().LabelMode || (radar != 0 && radar != 1)) return 0;
    SentenceFieldList f;
    if (!f.Split(text, 17) || f.DataFieldCount() < 5) return 0;
    int32_t total = 0, number = 0;
    if (!HexCount(f, 1, total) || !HexCount(f, 2, number) || number > total) return 0;
    int32_t sequence = -1;
    // Only a one-sentence message may leave the identifier empty; parts could not be matched
    // without it.
    if (f.Empty(3)) {
        if (total != 1) return 0;
    } else {
        if (f.Length(3) != 1 || f.Data(3)[0] < '0' || f.Data(3)[0] > '9') return 0;
        sequence = f.Data(3)[0] - '0';
    }
    const int dataLength = f.Length(4);
    if (dataLength < 1 || dataLength > 60 || IsBadSixBitField(f.Data(4), dataLength)) return 0;
    if (f.Length(5) != 1 || f.Data(5)[0] < '0' || f.Data(5)[0] > '5') return 0;
    const int32_t fillBits = f.Data(5)[0] - '0';

    // Restarted as soon as the fields are valid, even while other parts are still awaited.
    RadarOwnShips[static_cast<size_t>(radar)].ttdCountdown = 10;
    if (total == 1) return DecodeTtdPayload(radar, idBase, f.Field(4), fillBits);
    encaps_collector& collector = TtdCollectors[radar];
    collector.AddPart(std::string(f.Field(4)), fillBits, total, number, sequence);
    // The parts stay in the collector after decoding, so a repeated part decodes the message
    // again.
    if (!collector.IsComplete()) return 0;
    return DecodeTtdPayload(radar, idBase, collector.Payload(), collector.LastFillBits());
}

}  // namespace korvan::sentences
