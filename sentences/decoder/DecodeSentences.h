#pragma once
// The sentence decoder: turns the raw bytes of the 19 input channels into sentences and hands
// each finished sentence to the handler of its sentence code.
//
// Per channel it assembles the bytes from '$' or '!' to CR (a sentence may arrive over several
// chunks), keeps the exclusive-or of the bytes for the "*hh" check, identifies talker and
// formatter while the address arrives, and drops what fails: a wrong or unreadable checksum, a
// missing checksum while track control is on, an unknown address, a line of more than 159
// characters, anything during replay. Bytes outside a sentence are ignored. Main thread only;
// not re-entrant.

#include <array>
#include <cstdint>
#include <string_view>

namespace korvan::sentences {

constexpr int kInputChannels = 19;       // 0..11 serial, 12..15 network, 16..17 radar, 18 the 450 receiver
constexpr int kIec450Channel = 18;
constexpr int kFirstNetworkChannel = 12;
constexpr int kChunkCapacity = 1024;     // bytes handed over per call at most by the readers
constexpr int kMaxLineLength = 159;      // characters before the CR

// What the decoder dropped or passed on, per channel since the start (or the last reset).
struct DecoderCounters {
    uint64_t sentences = 0;        // handed to a handler
    uint64_t badChecksum = 0;      // wrong or unreadable "*hh"
    uint64_t noChecksum = 0;       // refused for lack of "*hh" (track control on)
    uint64_t unidentified = 0;     // address not known, or no handler for it
    uint64_t overLong = 0;         // more than 159 characters before the CR
    uint64_t abandoned = 0;        // cut off by a chunk that began with a new sentence
    uint64_t replay = 0;           // ignored while replay was on
    uint64_t ignoredBytes = 0;     // bytes outside any sentence (CR and LF not counted)
};

// Decodes one chunk of channel `channel` (0..18); `queue` is the 450 queue index on channel
// 18, else -1. Returns the decoder result flags of the handlers that ran (DecoderResult). A
// channel outside 0..18 returns 0 and changes nothing.
int DecodeSentences(int channel, int queue, std::string_view chunk);

const DecoderCounters& DecoderCountersOf(int channel);

// Forgets every half-assembled sentence and zeroes the counters (start-up and tests).
void ResetDecoder();

}  // namespace korvan::sentences
