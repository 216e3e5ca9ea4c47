#include "sentences/decoder/DecodeSentences.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceFields.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/decoder/TextBlock.h"
#include "sentences/input/SensorTimeouts.h"

namespace korvan::sentences {

namespace {

constexpr int kLineCapacity = 1025;
constexpr int kRawCapacity = 161;
constexpr int kRawLimit = 159;

struct ChannelAssembly {
    char line[kLineCapacity] = {};
    bool inSentence = false;
    bool identifiedEarly = false;
    int32_t lineLength = 0;
    int32_t checksumPos = -1;
    int32_t rawChecksumPos = -1;  // where the '*' stands in rawText
    uint8_t runningChecksum = 0;
    int32_t sentenceCode = 0;
    int32_t talkerCode = 0;
    char talkerSecondLetter = 0;
    char rawText[kRawCapacity + TextBlock::kBytes] = {};  // room for a block written whole
    int32_t rawLength = 0;
    char previousByte = 0;
    // The last '!' address taken whole whose codes came from the main tables, which read its
    // text alone (kNoSentence: none yet).
    char knownAddress[6] = {};
    int32_t knownTalkerCode = 0;
    int32_t knownSentenceCode = kNoSentence;
};

std::array<ChannelAssembly, kInputChannels> Assemblies;
std::array<DecoderCounters, kInputChannels> Counters;

// Bytes of a sentence's body: the bulk step below copies plain ones as they stand.
enum BodyByte : uint8_t { kPlain, kSpecial };
constexpr std::array<BodyByte, 256> kBodyByte = [] {
    std::array<BodyByte, 256> table{};
    for (const char c : {',', '*', '\r', ' '}) table[static_cast<unsigned char>(c)] = kSpecial;
    return table;
}();

int AutopilotType() { return core::SettingsBlock.tc_ap_type; }

bool RouteControllerIsType4() {
    const EquipmentForSentences* equipment = EquipmentFor("DecodeSentences");
    return equipment && equipment->RouteControllerIsType4();
}

bool SecureSyncEnabled() {
    const EquipmentForSentences* equipment = EquipmentFor("DecodeSentences");
    return equipment && equipment->SecureSyncEnabled();
}

bool ReplayActive() {
    const MainWindowForSentences* window = MainWindowFor("DecodeSentences");
    return window && window->ReplayActive();
}

// Addresses of five characters, recognised on any channel (and $PBRV on the route
// controller's).
int IdentifyFive(const ChannelAssembly& a, int channel, int queue) {
    if (a.line[0] != '$') return kNoSentence;  // every address below starts with '$'
    const std::string_view line(a.line, 5);
    if (line == "$PRHO") return kPRHO;
    if (line == "$DNCN" || line == "$DNPS" || line == "$DNPE") return kDNxx;
    if (line == "$PBRV" && SlotPortIs(kSlotRouteController, channel, queue) &&
        RouteControllerIsType4())
        return kPBRV;
    return kNoSentence;
}

struct Proprietary {
    std::string_view address;
    int code;
};

int Lookup(std::string_view line, std::initializer_list<Proprietary> table) {
    for (const Proprietary& p : table)
        if (p.address == line) return p.code;
    return kNoSentence;
}

// Proprietary addresses of six characters; the sources decide which are recognised. Returns
// -1 when the sentence must end at once.
int IdentifyProprietarySix(std::string_view line, int channel, int queue) {
    const bool trackOn = TrackControlIsOn();
    const int apType = AutopilotType();
    const bool a29 = trackOn && SlotPortIs(kSlotAutopilot, channel, queue);
    const bool a24 = SlotPortIs(kSlotTrackControl2, channel, queue);
    const int kind24 = SlotKind(kSlotTrackControl2);
    if (a29 || (a24 && kind24 == kKindPanzFamily)) {
        if ((trackOn && (apType == 0 || apType == 2)) || (a24 && kind24 == kKindPanzFamily)) {
            int code = Lookup(line, {{"$PANZS", kPANZS}, {"$PADRT", kPADRT}, {"$IICTS", kIICTS}});
            if (code == kNoSentence && a29 && line == "$PANZR") code = kPANZR;
            return code;
        }
        if (apType == 1 || apType == 4) {
            if (line == "$PESSD") return kPESSD;
            if (apType == 4 && line == "$PESSA") return kPESSA;
        }
        return kNoSentence;
    }
    if (!(a24 && (kind24 == kKindPessFamilyA || kind24 == kKindPessFamilyB))) {
        int code = Lookup(line, {{"$PRTNS", kPRTNS}, {"$POBLN", kPOBLN}, {"$POLOP", kPOLOP},
                                 {"$PZRVP", kPZRVRoute}, {"$PZRVS", kPZRVRoute}, {"$PZRVC", kPZRVC}});
        if (code == kNoSentence && line == "$PGIST" && SecureSyncEnabled())
            code = kPGIST;
        return code;
    }
    const int code = Lookup(line, {{"$PESSD", kPESSD}, {"$PESSA", kPESSA}});
    return code == kNoSentence ? -1 : code;
}

void Identify(ChannelAssembly& a, int channel, int queue) {
    const int L = a.lineLength;
    if (L == 3) {
        a.talkerCode = MainTalkerCodeOf(std::string_view(a.line, 3));
    } else if (L == 5) {
        a.sentenceCode = IdentifyFive(a, channel, queue);
        a.identifiedEarly = a.sentenceCode != kNoSentence;
    } else if (L == 6 && !a.identifiedEarly) {
        const std::string_view line(a.line, 6);
        a.talkerSecondLetter = a.line[2];
        a.sentenceCode = MainSentenceCodeOf(line);
        if (a.sentenceCode != kNoSentence) return;
        const int code = IdentifyProprietarySix(line, channel, queue);
        if (code < 0) {
            a.inSentence = false;
            a.sentenceCode = kNoSentence;
        } else {
            a.sentenceCode = code;
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A sentence without its "*hh" is decoded only while track control is off, and for the few
// sources that never send one.
bool AcceptedWithoutChecksum(int code) {
    if (!TrackControlIsOn()) return true;
    if (code == kPRTNS || code == kDNxx) return true;
    return (code == kIICTS || code == kPADRT) && AutopilotType() == 0;
}

// Where the sentence's commas were found on the way, `commas` holds their bits over the raw
// text (else it is null and the fields are split here).
void EndOfSentence(ChannelAssembly& a, DecoderCounters& counters, int channel, int queue, int& flags,
                   const SentenceFields::CommaBits* commas = nullptr) {
    a.inSentence = false;
    int code = a.sentenceCode;
    // The raw text runs to the last data character: the '*' or the CR ends it.
    int rawEnd = a.rawLength;
    if (a.checksumPos > 0) {
        rawEnd = a.rawChecksumPos < rawEnd ? a.rawChecksumPos : rawEnd;
    } else if (rawEnd > 0 && a.rawText[rawEnd - 1] == '\r') {
        --rawEnd;
    }
    a.rawText[rawEnd] = 0;

    if (a.checksumPos > 0) {
        const int hi = HexDigit(a.line[a.checksumPos + 1]);
        int value = -1;
        if (hi >= 0) {
            const int lo = a.checksumPos + 2 < a.lineLength ? HexDigit(a.line[a.checksumPos + 2]) : -1;
            value = lo >= 0 ? hi * 16 + lo : hi;
        }
        if (value != a.runningChecksum) {
            ++counters.badChecksum;
            return;
        }
        a.line[a.checksumPos] = 0;
        a.lineLength = a.checksumPos;
    } else if (!AcceptedWithoutChecksum(code)) {
        ++counters.noChecksum;
        return;
    }
    if (ReplayActive()) {
        ++counters.replay;
        return;
    }
    const SentenceHandler handler = code != kNoSentence ? SentenceHandlerOf(code) : nullptr;
    if (!handler) {
        ++counters.unidentified;
        return;
    }
    DecodeContext ctx;
    ctx.channel = channel;
    ctx.queue = queue;
    ctx.line = std::string_view(a.line, static_cast<size_t>(a.lineLength));
    ctx.raw = std::string_view(a.rawText, static_cast<size_t>(rawEnd));
    ctx.talkerCode = a.talkerCode;
    ctx.talkerSecondLetter = a.talkerSecondLetter;
    ctx.sentenceCode = code;
    const SentenceFields fields = commas ? SentenceFields(ctx.raw, *commas) : SentenceFields(ctx.raw);
    ++counters.sentences;
    handler(ctx, fields);
    flags |= ctx.resultFlags;
}

// Writes the `n` characters at `text` to `out` with every comma as a blank, sixteen at a time:
// up to fifteen bytes after each end are read and written too.
void StoreLineText(const char* text, int n, char* out) {
    for (int at = 0; at < n; at += TextBlock::kBytes) TextBlock(text + at).StoreReplacing(out + at, ',', ' ');
}

// The common sentence, taken in one pass sixteen bytes at a time: it starts at chunk[i] and ends
// within the chunk (or is left open at its end), its address is six characters without comma,
// its body runs to "*hh" or to the CR without blank, and its line stays within 159 characters.
// The result is the same as byte by byte: the same address steps, checksum, raw text, line,
// fields and end. Returns the index after the sentence (after the address when the source may
// not send it; `count` when the sentence is left open), or -1 when it must go byte by byte. The
// 32 bytes after chunk[count - 1] must be readable.
int TakeWholeSentence(ChannelAssembly& a, DecoderCounters& counters, const char* chunk, int i, int count, int channel,
                      int queue, int& flags) {
    constexpr int kAddress = 6;  // the start character and five letters
    if (count - i < kAddress + 2) return -1;
    {
        const TextBlock address(chunk + i);
        const uint32_t special = address.EqualAny(',', '*', '\r') | address.Equal(' ');
        if (special & (BelowBit(kAddress) & ~1u)) return -1;  // among the five letters
    }
    // The sentence a block at a time from its start character, until the '*', CR or blank that
    // ends it: the blocks go to the raw text and, commas as blanks, to the line as they stand;
    // their commas' bits and their bytes are gathered for the fields and the checksum. The
    // chunk is followed by zero bytes (none of them an end or a comma), so a block loads from
    // anywhere before `count`; an end found at or past `bound` ends no line of 159 characters.
    char* const line = a.line;
    const int bound = std::min(count, i + kMaxLineLength + 1);
    static_assert(kMaxLineLength < SentenceFields::kMaxCommaBits);
    SentenceFields::CommaBits commas{};
    TextBlock blockSums;  // the blocks' bytes gathered, folded into the checksum once at the end
    int end = -1;         // where the '*', CR or blank stands
    for (int at = 0; i + at < bound; at += TextBlock::kBytes) {
        const TextBlock block(chunk + i + at);
        block.Store(a.rawText + at);
        block.StoreReplacing(line + at, ',', ' ');
        commas[static_cast<size_t>(at / 64)] |= uint64_t{block.Equal(',')} << (at % 64);
        const uint32_t special = block.EqualAny('*', '\r', ' ');
        if (special) {
            blockSums ^= block.FirstBytes(FirstSet(special));
            end = i + at + FirstSet(special);
            break;
        }
        blockSums ^= block;
    }
    // A sentence still open at the chunk's end is taken as far as it goes, once a character
    // follows its address: the byte steps of the next chunk go on with it.
    const bool open = end < 0 && bound == count;
    if (open) end = count;
    if (end < i + kAddress + 1 || (!open && (end >= bound || chunk[end] == ' '))) return -1;
    const int rawEnd = end - i;
    // The words of the commas' bits that reach the end; no bit from the end on stays set.
    const auto words = static_cast<size_t>((rawEnd + 63) / 64);
    if (rawEnd % 64 != 0) commas[words - 1] &= (uint64_t{1} << (rawEnd % 64)) - 1;
    for (size_t w = words; w < commas.size(); ++w) commas[w] = 0;
    const uint8_t sum = static_cast<uint8_t>(blockSums.XorOfBytes() ^ static_cast<uint8_t>(chunk[i]));
    // A comma after a comma takes a "0" before it (an empty field): from the first such comma on
    // the line goes out again in pieces between them, each one place further on.
    int inserted = 0;
    int from = 0;  // where the piece that follows the last such comma starts
    uint64_t carry = 0;
    for (size_t w = 0; w < words; ++w) {
        uint64_t pairs = commas[w] & ((commas[w] << 1) | carry);
        carry = commas[w] >> 63;
        for (; pairs != 0; pairs &= pairs - 1) {
            const int pair = static_cast<int>(w) * 64 + std::countr_zero(pairs);
            if (inserted > 0) StoreLineText(chunk + i + from, pair - from, line + from + inserted);
            line[pair + inserted++] = '0';
            from = pair;
        }
    }
    if (inserted > 0) StoreLineText(chunk + i + from, rawEnd - from, line + from + inserted);
    const bool checksummed = !open && chunk[end] == '*';
    const int length = rawEnd + inserted;
    if (checksummed && (end + 3 >= count || HexDigit(chunk[end + 1]) < 0 || HexDigit(chunk[end + 2]) < 0 ||
                        length + 3 > kMaxLineLength))
        return -1;
    if (length > kMaxLineLength) return -1;

    // The address steps as the characters arrive: the talker after three, the addresses of five
    // characters, then those of six, which may end the sentence at once.
    a.inSentence = true;
    a.identifiedEarly = false;
    a.sentenceCode = 0;
    a.talkerCode = 0;
    a.talkerSecondLetter = 0;
    static_assert(sizeof a.knownAddress == kAddress);
    if (chunk[i] == '!' && a.knownSentenceCode != kNoSentence && std::memcmp(a.knownAddress, chunk + i, kAddress) == 0) {
        // The steps below would find the same: no '!' address has five characters, and the
        // main tables read the text alone.
        a.talkerCode = a.knownTalkerCode;
        a.sentenceCode = a.knownSentenceCode;
        a.talkerSecondLetter = chunk[i + 2];
    } else {
        for (const int characters : {3, 5, kAddress}) {
            a.lineLength = characters;
            Identify(a, channel, queue);
        }
        if (!a.inSentence) return i + kAddress + 1;
        if (chunk[i] == '!' && a.sentenceCode >= 1 && a.sentenceCode <= kMainSentenceCount) {
            std::memcpy(a.knownAddress, chunk + i, kAddress);
            a.knownTalkerCode = a.talkerCode;
            a.knownSentenceCode = a.sentenceCode;
        }
    }

    a.rawLength = end - i;  // the blocks wrote the raw text
    a.lineLength = length;
    a.runningChecksum = sum;
    a.checksumPos = -1;
    a.rawChecksumPos = -1;
    if (open) {
        a.previousByte = chunk[count - 1];
        line[length] = 0;
        return count;
    }
    auto append = [&](char c) {
        a.rawText[a.rawLength] = c;
        if (a.rawLength < kRawLimit) ++a.rawLength;
        if (c != '\r') line[a.lineLength++] = c;
        a.previousByte = c;
    };
    if (checksummed) {
        a.checksumPos = a.lineLength;
        a.rawChecksumPos = a.rawLength;
        if (a.rawLength + 4 <= kRawLimit) {
            // "*hh" and the CR all fit the raw text: the same as the four appends below.
            std::memcpy(a.rawText + a.rawLength, chunk + end, 3);
            a.rawText[a.rawLength + 3] = '\r';
            a.rawLength += 4;
            std::memcpy(line + a.lineLength, chunk + end, 3);
            a.lineLength += 3;
            a.previousByte = '\r';
        } else {
            for (int c = 0; c < 3; ++c) append(chunk[end + c]);
            append('\r');
        }
    } else {
        a.runningChecksum ^= static_cast<uint8_t>('\r');
        append('\r');
    }
    line[a.lineLength] = 0;
    EndOfSentence(a, counters, channel, queue, flags, &commas);
    if (!checksummed) return end + 1;
    // The line feed after the CR belongs to no sentence, and the byte steps would pass it by
    // without a trace (the checksum of a checksummed sentence is closed).
    return end + 4 < count && chunk[end + 4] == '\n' ? end + 5 : end + 4;
}

}  // namespace

int DecodeSentences(int channel, int queue, std::string_view input) {
    if (channel < 0 || channel >= kInputChannels) return 0;
    ChannelAssembly& a = Assemblies[channel];
    DecoderCounters& counters = Counters[channel];
    int flags = 0;
    const bool monitorPort = SlotChannelIs(kSlotDisplayMonitor, channel);

    // The readers hand over at most 1024 bytes; a longer chunk is taken in such pieces.
    // Room past the chunk for a block read from anywhere within it and a piece read from a
    // block's end (zero bytes after each piece).
    char chunk[kChunkCapacity + 2 * TextBlock::kBytes];
    bool first = true;
    while (!input.empty()) {
        const int count = static_cast<int>(input.size() < kChunkCapacity ? input.size() : kChunkCapacity);
        std::memcpy(chunk, input.data(), static_cast<size_t>(count));
        std::memset(chunk + count, 0, 2 * TextBlock::kBytes);
        input.remove_prefix(static_cast<size_t>(count));
        // A chunk that begins with a sentence start abandons a half-assembled sentence.
        if (first && (chunk[0] == '$' || (count > 1 && chunk[0] == '!' && (chunk[1] == 'A' || chunk[1] == 'B')))) {
            if (a.inSentence) ++counters.abandoned;
            a.inSentence = false;
        }
        first = false;
        for (int i = 0; i < count; ++i) {
            if (!a.inSentence && !monitorPort && (chunk[i] == '$' || chunk[i] == '!')) {
                const int next = TakeWholeSentence(a, counters, chunk, i, count, channel, queue, flags);
                if (next >= 0) {
                    i = next - 1;
                    continue;
                }
            }
            // The body of a sentence, in bulk: a run of data characters and commas (no '*', CR
            // or blank, which the steps below treat apart) adds to the checksum, the raw text
            // and the line, a comma as a blank and an empty field as "0". Monitor ports take
            // every byte through the steps below.
            if (a.inSentence && a.checksumPos == -1 && a.lineLength >= 7 && !monitorPort) {
                // The line first, character by character; then the checksum and the raw text of
                // the characters it took.
                int length = a.lineLength;
                char previous = a.previousByte;
                char* const line = a.line;
                const int from = i;
                // Within the line's room the bound on the input and on the line is one (drawn in
                // again where an empty field takes a character more).
                int end = std::min(count, i + (kMaxLineLength - length));
                for (; i < end; ++i) {
                    const char c = chunk[i];
                    if (kBodyByte[static_cast<unsigned char>(c)] == kPlain) {
                        line[length++] = c;
                        previous = c;
                        continue;
                    }
                    if (c != ',') break;  // '*', CR or blank
                    if (previous == ',') {
                        if (length + 2 > kMaxLineLength) break;  // the steps below end it
                        line[length++] = '0';
                        line[length++] = ' ';
                        end = std::min(count, i + 1 + (kMaxLineLength - length));
                    } else {
                        line[length++] = ' ';
                    }
                    previous = c;
                }
                line[length] = 0;
                a.lineLength = length;
                a.previousByte = previous;
                uint8_t sum = a.runningChecksum;
                for (int k = from; k < i; ++k) sum ^= static_cast<uint8_t>(chunk[k]);
                a.runningChecksum = sum;
                // The raw text keeps its first kRawLimit characters; past them the last one
                // taken stands in its final place.
                const int taken = i - from, room = kRawLimit - a.rawLength;
                if (taken > 0) {
                    const int copied = taken < room ? taken : room;
                    std::memcpy(a.rawText + a.rawLength, chunk + from, static_cast<size_t>(copied));
                    a.rawLength += copied;
                    if (taken > copied) a.rawText[kRawLimit] = chunk[i - 1];
                }
                if (i == count) break;
            }
            const char b = chunk[i];
            const int L = a.lineLength;
            if (a.inSentence && b == '*') {
                a.checksumPos = L;
                a.rawChecksumPos = a.rawLength;
                // The sentence ends after two checksum characters, whatever follows.
                if (i + 3 < count) chunk[i + 3] = '\r';
            }
            if (!a.inSentence && (b == '$' || b == '!')) {
                a.inSentence = true;
                a.identifiedEarly = false;
                a.lineLength = 0;
                a.sentenceCode = 0;
                a.talkerCode = 0;
                a.talkerSecondLetter = 0;
                a.runningChecksum = 0;
                a.checksumPos = -1;
                a.rawChecksumPos = -1;
                a.rawLength = 0;
            } else if (a.checksumPos == -1) {
                a.runningChecksum ^= static_cast<uint8_t>(b);
            }
            if (monitorPort) SetSensorTimeout(kTimeoutDisplayMonitor, 30);
            if (!a.inSentence) {
                if (b != '\r' && b != '\n') ++counters.ignoredBytes;
                continue;
            }
            if (L == 3 || L == 5 || L == 6) {
                Identify(a, channel, queue);
                if (!a.inSentence) continue;  // an address the source may not send
            }
            a.rawText[a.rawLength] = b;
            if (a.rawLength < kRawLimit) ++a.rawLength;

            char converted = b;
            if (b == ' ' && a.sentenceCode != kROT) converted = '_';
            if (b == ',') {
                converted = ' ';
                if (a.previousByte == ',') {
                    a.line[a.lineLength++] = '0';
                    a.line[a.lineLength] = 0;
                }
            }
            a.previousByte = b;
            if (b == '\r') {
                EndOfSentence(a, counters, channel, queue, flags);
                continue;
            }
            a.line[a.lineLength++] = converted;
            a.line[a.lineLength] = 0;
            if (a.lineLength > kMaxLineLength) {
                a.inSentence = false;
                a.lineLength = 0;
                ++counters.overLong;
            }
        }
    }
    return flags;
}

const DecoderCounters& DecoderCountersOf(int channel) {
    static const DecoderCounters none{};
    return channel >= 0 && channel < kInputChannels ? Counters[channel] : none;
}

void ResetDecoder() {
    Assemblies = {};
    Counters = {};
}

}  // namespace korvan::sentences
