#pragma once
// Verdalix's sentence manager: the sentences of one or two VDR junction boxes (captured UDP
// datagrams) or of a VDR distribution feed (text) are cut into lines, checked with Verdalix's
// switches, "$PFEC" sentences rewritten to the older form when asked, and filed into the queue
// of their output: junction box 1 and the feed to output 0, junction box 2 to output 1.
// Nothing is counted or reported: a refused or unfiled sentence is dropped. Main thread only.

#include <array>
#include <cstdint>
#include <memory>

#include "apps/translators/common/OutputQueue.h"
#include "apps/translators/common/OutputServers.h"
#include "sentences/validation/ValidateSentence.h"

namespace korvan::verdalix {

inline constexpr int kOutputs = 2;
inline constexpr int kTextSize = 164;  // one sentence of 160 characters, CR LF and an end mark
// The junction box header ahead of the sentences of a datagram, skipped unread.
inline constexpr int kJunctionBoxHeader = 8;

class nmea_manager : public translators::OutputQueueSource {
public:
    nmea_manager();

    std::array<int32_t, kOutputs> input_ports{};   // junction boxes' destination ports
    std::array<int32_t, kOutputs> output_ports{};  // TCP ports of the outputs
    sentences::ValidationSwitches switches;
    bool convert_pfec_to_old = false;

    // `payload` is writable and followed by a zero byte.
    void ProcessDatagram(int box, int output, char* payload, int length, int lostFrames, bool checksumFailed);
    // A piece of feed text, NUL-terminated and writable, for output 0.
    void ProcessText(char* text);

    bool HasQueuedData(int output) const override;
    bool DrainQueue(int output, char* buffer, int& capacity) override;
    int QueuedCount(int output) const;

private:
    void ParseSentences(int output, char* text);

    std::unique_ptr<std::array<translators::OutputQueue<kTextSize>, kOutputs>> queues;
};

}  // namespace korvan::verdalix
