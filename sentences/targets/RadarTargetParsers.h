#pragma once
// Field parsers of the sentences a tracking radar sends: OSD (own ship data), TTM (tracked
// target), TLB (target labels) and TTD (tracked target data in 6-bit records). Each checks
// every field and changes nothing unless the whole sentence is valid. `text` is the sentence
// from its start character up to, not including, the '*' of the checksum; at most 77
// characters. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::sentences {

// Refreshes RadarOwnShips[radar]; true when the sentence was valid.
bool ParseOsd(int32_t radar, std::string_view text);

// Fills CurrentTargetSentence and stores the target: the store's result (2 when a target was
// stored or updated), 0 when the sentence was invalid, not accepted or not linked.
int32_t ParseTtm(int32_t radar, int32_t idBase, std::string_view text);

// Updates target links and labels; always 0.
int32_t ParseTlb(int32_t radar, int32_t idBase, std::string_view text);

// TTD: checks, collects the parts per radar, decodes and stores; the OR of the store results.
int32_t ParseTtd(int32_t radar, int32_t idBase, std::string_view text);

// One part of a TTD message.
struct encaps_data {
    std::string payload;       // 1..60 characters
    int32_t fillBits = 0;      // 0..5
    int32_t total = 0;
    int32_t sentenceNumber = 0;
    int32_t sequenceId = 0;    // 0..9
};

// Collector of the parts of one multi-sentence TTD message (one per radar).
class encaps_collector {
public:
    int32_t sequenceId = -1;
    int32_t partCount = -1;
    std::vector<encaps_data> parts;

    // A part of another message (identifier or total) drops every collected part first.
    void AddPart(const std::string& payload, int32_t fillBits, int32_t total, int32_t sentenceNumber,
                 int32_t sequentialId);
    // Sorts the parts by number and removes repeats; true when the message is complete.
    bool IsComplete();
    std::string Payload() const;
    int32_t LastFillBits() const;
    void Clear();
};

extern encaps_collector TtdCollectors[2];

// Decodes the records of a whole TTD message; the OR of the record results.
int32_t DecodeTtdPayload(int32_t radar, int32_t idBase, std::string_view payload, int32_t fillBits);
// One tracked-target record (15 characters); the store's result, 0 when rejected.
int32_t DecodeTtdTrackRecord(int32_t idBase, std::string_view record);
// One CPA record (7 characters); the store's result.
int32_t DecodeTtdCpaRecord(std::string_view record);

}  // namespace korvan::sentences
