#include "sentences/decoder/SentenceCodes.h"

#include <array>

namespace korvan::sentences {

namespace {

constexpr std::array<std::string_view, kTalkerCount> kTalkers = {
    "$GP", "$LC", "$EC", "$EI", "$GL", "$GN", "$IN", "$II", "$SN", "!AI",
    "$HC", "$HE", "$HN", "$RA", "$SD", "$VD", "$VM", "$VW", "$WI", "$TI"};

constexpr std::array<std::string_view, kMainSentenceCount> kSentences = {
    "$??GGA", "$??GLL", "$??VTG", "$??RMC", "$??TTM", "$??HDT", "$??GNS", "$??DPT",
    "$??DBT", "$??MTW", "$??RSD", "$??OSD", "$??VHW", "$??ZDA", "$??MWV", "$??ROT",
    "$??WPL", "$??RTE", "$??VBW", "$??ALR", "$??ABK", "!??VDM", "!??VDO", "$??DTM",
    "$??RSA", "$??BRG", "$??THS", "$??NRX", "$??ACK", "$??VDR", "$??ALF", "$??ACN",
    "$??HBT", "$??ALC", "$??ARC", "!??TTD", "$??TLB", "$??NSR", "$??NRM", "$??VLW"};

}  // namespace

int MainTalkerCodeOf(std::string_view firstThree) {
    for (int i = 0; i < kTalkerCount; ++i)
        if (kTalkers[i] == firstThree) return i + 1;
    return kUnknownTalker;
}

int MainSentenceCodeOf(std::string_view address) {
    if (address.size() != 6) return kNoSentence;
    for (int i = 0; i < kMainSentenceCount; ++i) {
        const std::string_view e = kSentences[i];
        if (e[0] == address[0] && e.substr(3) == address.substr(3)) return i + 1;
    }
    return kNoSentence;
}

std::string_view MainSentenceEntry(int code) {
    return code >= 1 && code <= kMainSentenceCount ? kSentences[code - 1] : std::string_view{};
}

}  // namespace korvan::sentences
