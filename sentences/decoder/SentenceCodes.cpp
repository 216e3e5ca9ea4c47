#include "sentences/decoder/SentenceCodes.h"

#include <array>
#include <cstdint>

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

// The characters that identify an entry, packed into one number, so that the lookups below
// compare numbers: the talker's three, and a sentence's start character and three letters.
constexpr uint32_t Pack(char a, char b, char c, char d = 0) {
    return static_cast<uint32_t>(static_cast<unsigned char>(a)) | static_cast<uint32_t>(static_cast<unsigned char>(b)) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(c)) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(d)) << 24;
}
constexpr uint32_t TalkerKey(std::string_view s) { return Pack(s[0], s[1], s[2]); }
constexpr uint32_t SentenceKey(std::string_view s) { return Pack(s[0], s[3], s[4], s[5]); }

template <typename Keyed, std::size_t N>
constexpr std::array<uint32_t, N> KeysOf(const std::array<std::string_view, N>& texts, Keyed key) {
    std::array<uint32_t, N> keys{};
    for (std::size_t i = 0; i < N; ++i) keys[i] = key(texts[i]);
    return keys;
}
constexpr auto kTalkerKeys = KeysOf(kTalkers, TalkerKey);
constexpr auto kSentenceKeys = KeysOf(kSentences, SentenceKey);

// The entries by key in an open-addressed table of 128 places (keys are never 0): every
// received sentence is looked up twice, and a probe or two replaces a walk along the list.
class KeyIndex {
public:
    template <std::size_t N>
    constexpr explicit KeyIndex(const std::array<uint32_t, N>& keys) {
        static_assert(N < kPlaces / 2);
        for (std::size_t i = 0; i < N; ++i) {
            std::size_t at = PlaceOf(keys[i]);
            while (keys_[at] != 0) at = (at + 1) % kPlaces;
            keys_[at] = keys[i];
            numbers_[at] = static_cast<uint8_t>(i + 1);
        }
    }
    // The entry's number from 1, or 0 for a key not listed.
    constexpr int NumberOf(uint32_t key) const {
        for (std::size_t at = PlaceOf(key);; at = (at + 1) % kPlaces) {
            if (keys_[at] == key) return numbers_[at];
            if (keys_[at] == 0) return 0;
        }
    }

private:
    static constexpr std::size_t kPlaces = 128;
    static constexpr std::size_t PlaceOf(uint32_t key) { return (key * 2654435761u) >> 25; }
    std::array<uint32_t, kPlaces> keys_{};
    std::array<uint8_t, kPlaces> numbers_{};
};
constexpr KeyIndex kTalkerIndex(kTalkerKeys);
constexpr KeyIndex kSentenceIndex(kSentenceKeys);

}  // namespace

int MainTalkerCodeOf(std::string_view firstThree) {
    if (firstThree.size() != 3) return kUnknownTalker;
    const int number = kTalkerIndex.NumberOf(TalkerKey(firstThree));
    return number != 0 ? number : kUnknownTalker;
}

int MainSentenceCodeOf(std::string_view address) {
    if (address.size() != 6) return kNoSentence;
    const int number = kSentenceIndex.NumberOf(SentenceKey(address));
    return number != 0 ? number : kNoSentence;
}

std::string_view MainSentenceEntry(int code) {
    return code >= 1 && code <= kMainSentenceCount ? kSentences[code - 1] : std::string_view{};
}

}  // namespace korvan::sentences
