#pragma once
// The IEC 61162-1 sentence check: is one received line a well-formed sentence, and which one?
//
// Used for every sentence of every IEC 61162-450 datagram and by the sentence translators. The
// check needs no program state: hosts pass their switches with each call.
//
//   SentenceIdentity id;            // cleared: codes 0, texts empty, headers -1
//   SentenceErrorCounts errors;     // zeroed
//   char work[kSentenceWorkSize];
//   if (ValidateSentence(line, work, sizeof work, id, errors)) { ... id.formatterCode ... }
//   else statistics.nmeaSyntax += errors.nmeaSyntaxErrors, ...;
//
// A rejected line has added 1 to exactly one of the two counts (an internal error rejects it
// without counting). An accepted sentence is left whole in the work buffer, checksum included;
// the buffer is repaired after a rejection too.

#include "sentences/validation/SentenceIdentity.h"

#include <cstddef>
#include <string_view>

namespace korvan::sentences {

// Longest sentence accepted, without CR LF, and with the double-length switch.
inline constexpr int kMaxSentenceLength = 80;
inline constexpr int kMaxDoubleSentenceLength = 160;
// A work buffer of this size holds any line the check can accept.
inline constexpr std::size_t kSentenceWorkSize = kMaxDoubleSentenceLength + 1;

// Host switches; all false for the main program and the 450 receiver.
struct ValidationSwitches {
    bool ignoreTrcTrdSyntax = false;  // TRC and TRD get only the generic count check (no minimum)
    bool ignoreXdrSyntax = false;     // XDR gets only the generic count check (no minimum)
    bool allowDoubleLength = false;   // sentences up to 160 characters
    // Checksum optional and unchecked, an address field of another length (at most 9
    // characters) taken as proprietary, and no field check at all.
    bool skipNmeaValidation = false;
};

// Checks `input` (one line without CR LF, NUL-terminated) on a copy in `work` (capacity
// `workSize`; may be the input's own buffer), fills `identity` as far as the checks get and
// adds 1 to one count of `errors` at the first failed check. True only when the sentence
// passed every check and both counts are 0 (they must be 0 on entry). A line longer than the
// longest sentence accepted, or one that does not fit `work`, is a syntax error.
bool ValidateSentence(const char* input, char* work, std::size_t workSize, SentenceIdentity& identity,
                      SentenceErrorCounts& errors, const ValidationSwitches& switches = {});
// The same for a line whose length the caller knows (it need not be NUL-terminated unless
// `work` is its own buffer, where `input[input.size()]` is overwritten with the end mark).
bool ValidateSentence(std::string_view input, char* work, std::size_t workSize, SentenceIdentity& identity,
                      SentenceErrorCounts& errors, const ValidationSwitches& switches = {});

// Copies `input` to `work` (capacity `workSize`; may be the same buffer). When the copy has
// more than 7 characters, starts with '$' or '!' and ends with the three characters "*hh",
// replaces "hh" with the checksum of the characters between the start character and the '*'
// as two upper-case hexadecimal digits and returns true; otherwise false (`work` holds the
// unchanged copy, cut to its capacity).
bool FillChecksum(const char* input, char* work, std::size_t workSize);

}  // namespace korvan::sentences
