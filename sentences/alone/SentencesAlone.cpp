// Exercises the sentence layer without windows: a sentence with its checksum is passed on by
// the decoder, the same sentence with a damaged checksum is dropped.

#include <string>

#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"

int ExerciseLibrary()
{
    using namespace korvan::sentences;
    ResetDecoder();
    std::string good = WithNmeaChecksum("$GPZDA,120000.00,17,12,2026,00,00");
    DecodeSentences(0, -1, good);
    const DecoderCounters& counters = DecoderCountersOf(0);
    if (counters.badChecksum != 0 || counters.sentences + counters.unidentified != 1) return 10;
    std::string bad = good;
    bad[bad.size() - 3] = bad[bad.size() - 3] == '0' ? '1' : '0';
    DecodeSentences(0, -1, bad);
    return counters.badChecksum == 1 ? 0 : 11;
}
