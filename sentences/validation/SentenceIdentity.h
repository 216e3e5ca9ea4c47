#pragma once
// What the sentence check learns of one received sentence, and its two error counts.

#include <cstdint>

namespace korvan::sentences {

struct SentenceIdentity {
    // Position in the formatter table (1..117), 0 when not there, 777 query, 888 proprietary.
    std::uint32_t formatterCode = 0;
    // Position in the talker table (1..65), 0 when not there, 888 proprietary.
    std::int32_t talkerCode = 0;
    // The two talker characters and an end mark; "P" for a proprietary sentence.
    char talker[3] = {};
    // The three formatter characters and an end mark; for a proprietary sentence the whole
    // address field without its start character (at most 8 characters).
    char formatter[9] = {};
    // Header values of multi-sentence formatters; -1 when the sentence carries none.
    std::int32_t sentenceNumber = -1;
    std::int32_t totalSentences = -1;
    std::int32_t sequenceId = -1;

    // Back to the state callers set before each sentence: codes 0, texts empty, -1 headers.
    void Clear() { *this = SentenceIdentity{}; }
};

// The two error counts the sentence check touches; the caller zeroes them before each line
// (the check reads them to decide) and adds them into its own statistics afterwards.
struct SentenceErrorCounts {
    std::int32_t nmeaSyntaxErrors = 0;
    std::int32_t nmeaChecksumErrors = 0;
};

}  // namespace korvan::sentences
