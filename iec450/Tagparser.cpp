#include "iec450/Tagparser.h"

#include <array>
#include <cstring>
#include <string_view>

namespace korvan::iec450 {

namespace {

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
int HexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An SFI parameter "s:AB1234": two characters of 0x20..0x7D that are none of the reserved ones,
// then four digits.
// The destination that addresses every station.
constexpr std::string_view kEveryStation = "XXXXXX";

bool IsSfiField(std::string_view field) {
    if (field.size() != 8) return false;
    for (size_t i = 2; i < 4; ++i) {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        if (c < 0x20 || c > 0x7D) return false;
        if (c == '!' || c == '$' || c == '*' || c == '\\' || c == '^' || c == ',') return false;
    }
    for (size_t i = 4; i < 8; ++i)
        if (!IsDigit(field[i])) return false;
    return true;
}

// Digits only, read as a decimal number (leading zeros allowed), value in min..max; an empty
// value reads 0 and fails.
bool ParseBounded(std::string_view digits, int32_t min, int32_t max, int32_t& value) {
    int32_t v = 0;
    for (char c : digits) {
        if (!IsDigit(c)) return false;
        v = v > max ? v : v * 10 + (c - '0');  // stops growing once past max
    }
    if (v < min || v > max) return false;
    value = v;
    return true;
}

void CopySfi(char* target, std::string_view field) {
    std::memcpy(target, field.data() + 2, 6);
    target[6] = 0;
}

// One parameter; false stops the reading of the block.
bool ReadParameter(std::string_view f, tag_data& tag, ErrorCounters& errors, const char* ownSfi) {
    if (f.size() < 2) {
        ++errors.tag_formatting;
        return false;
    }
    if (f[1] != ':') {
        ++errors.tag_syntax;
        return false;
    }
    const std::string_view value = f.substr(2);
    switch (f[0]) {
    case 's':
        if (!IsSfiField(f)) break;
        CopySfi(tag.source, f);
        tag.has_source = true;
        return true;
    case 'd':
        if (!IsSfiField(f) && value != kEveryStation) break;
        CopySfi(tag.destination, f);
        if (value == kEveryStation || (ownSfi != nullptr && std::strncmp(tag.destination, ownSfi, 7) == 0))
            tag.for_us = true;
        else
            tag.for_other = true;
        return true;
    case 'n': {
        if (!ParseBounded(value, 1, 999, tag.line_count)) break;
        return true;
    }
    case 'g': {
        for (char c : value)
            if (!IsDigit(c) && c != '-') goto bad;
        std::string_view parts[3];
        size_t count = 0;
        size_t start = 0;
        while (true) {
            const size_t dash = value.find('-', start);
            const std::string_view part = value.substr(start, dash == std::string_view::npos ? dash : dash - start);
            if (part.size() > 7 || count == 3) goto bad;
            parts[count++] = part;
            if (dash == std::string_view::npos) break;
            start = dash + 1;
        }
        if (count != 3) break;
        if (!ParseBounded(parts[0], 1, 9999999, tag.group_line)) break;
        if (!ParseBounded(parts[1], tag.group_line, 9999999, tag.group_total)) break;
        if (!ParseBounded(parts[2], 1, 99, tag.group_id)) break;
        return true;
    }
    case 't':
        tag.text.assign(value);
        if (value.size() > 73) ++errors.tag_syntax;
        return true;
    default:
        return true;  // other parameters (c: time, ...) are not checked
    }
bad:
    ++errors.tag_syntax;
    return false;
}

// The classes of the characters of a line, for the walk over its framing.
enum CharClass : unsigned char { kPlain, kForbidden, kStart, kBackslash };

constexpr std::array<unsigned char, 256> LineClasses() {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c)
        classes[static_cast<size_t>(c)] = (c < 0x20 || c >= 0x7E) ? kForbidden : kPlain;
    classes['$'] = kStart;
    classes['!'] = kStart;
    classes['\\'] = kBackslash;
    return classes;
}
constexpr std::array<unsigned char, 256> kLineClasses = LineClasses();

// The characters inside a block that need a closer look: ',' (",,"), '*' and '^' (an escape).
constexpr std::array<bool, 256> BlockMarks() {
    std::array<bool, 256> marks{};
    marks[','] = true;
    marks['*'] = true;
    marks['^'] = true;
    return marks;
}
constexpr std::array<bool, 256> kBlockMarks = BlockMarks();

unsigned char ClassOf(char c) { return kLineClasses[static_cast<unsigned char>(c)]; }

// A block is at most 78 characters long, so it holds fewer commas than this.
constexpr size_t kMaxCommas = 40;

// The checks of a block before its parameters, in one walk that also sums the block and finds
// its commas; false when one failed (and was counted).
bool CheckBlockForm(const char* block, size_t length, ErrorCounters& errors, std::array<unsigned char, kMaxCommas>& commas,
                    size_t& commaCount) {
    if (length < 6) {
        ++errors.tag_formatting;
        return false;
    }
    if (length > 78) {
        ++errors.tag_syntax;
        return false;
    }
    if (block[length - 3] != '*') {
        ++errors.tag_checksum;
        return false;
    }
    if (block[0] == ',' || block[length - 4] == ',') {
        ++errors.tag_syntax;
        return false;
    }
    // Up to the '*' (",," cannot reach past it: the '*' is checked above).
    unsigned char sum = 0;
    commaCount = 0;
    for (size_t i = 0; i + 3 < length; ++i) {
        const char c = block[i];
        sum ^= static_cast<unsigned char>(c);
        if (!kBlockMarks[static_cast<unsigned char>(c)]) continue;
        const bool bad = c == '*' || (c == ',' && block[i + 1] == ',') ||
                         (c == '^' && (i + 5 > length || !IsUpperHex(block[i + 1]) || !IsUpperHex(block[i + 2])));
        if (bad) {
            ++errors.tag_syntax;
            return false;
        }
        if (c == ',') commas[commaCount++] = static_cast<unsigned char>(i);
    }
    if (!IsUpperHex(block[length - 2]) || !IsUpperHex(block[length - 1])) {
        ++errors.tag_checksum;
        return false;
    }
    if (sum != HexValue(block[length - 2]) * 16 + HexValue(block[length - 1])) {
        ++errors.tag_checksum;
        return false;
    }
    return true;
}

// One block of `length` characters (without its backslashes): checked, its '*' cut, its
// parameters read. Returns the new tag.valid.
bool ReadBlock(char* block, size_t length, tag_data& tag, ErrorCounters& errors, const char* ownSfi) {
    std::array<unsigned char, kMaxCommas> commas{};
    size_t commaCount = 0;
    if (CheckBlockForm(block, length, errors, commas, commaCount)) {
        block[length - 3] = 0;
        // The form check leaves no empty parameter: no comma first, last or doubled.
        size_t start = 0;
        for (size_t k = 0; k <= commaCount; ++k) {
            const size_t end = k < commaCount ? commas[k] : length - 3;
            if (!ReadParameter(std::string_view(block + start, end - start), tag, errors, ownSfi)) break;
            start = end + 1;
        }
    }
    tag.valid = !errors.AnyLineError();
    return tag.valid;
}

// The walk over the framing of a line: blocks between pairs of backslashes, then at most one
// sentence from its '$' or '!' to the end. Counts the first fault; a line with an odd number of
// backslashes before its sentence is a framing fault whatever else it holds. `sentence` is
// where the sentence starts (`length` when there is none). `line[length]` is the end mark.
bool CheckFraming(const char* line, size_t length, ErrorCounters& errors, size_t& sentence) {
    uint32_t* fault = nullptr;
    bool inTag = false;
    bool started = false;
    int before = 0;  // backslashes before the first '$' or '!'
    size_t i = 0;
    sentence = length;
    while (true) {
        // A run of plain characters; the end mark behind the line ends every run.
        const size_t run = i;
        while (ClassOf(line[i]) == kPlain) ++i;
        if (i > run && !inTag && !started) {
            i = run;
            fault = &errors.tag_formatting;
            break;
        }
        if (i >= length) break;
        const unsigned char kind = ClassOf(line[i]);
        if (kind == kForbidden) {
            fault = started ? &errors.nmea_syntax : &errors.tag_syntax;
            break;
        }
        if (kind == kStart) {
            if (inTag) {
                fault = &errors.tag_syntax;
                break;
            }
            if (started) {
                fault = &errors.nmea_syntax;
                break;
            }
            started = true;
            sentence = i++;
            continue;
        }
        if (started) {  // a backslash in the sentence
            fault = &errors.nmea_syntax;
            break;
        }
        ++before;
        if (!inTag && line[i + 1] == '\\') {
            fault = &errors.tag_syntax;
            break;
        }
        inTag = !inTag;
        ++i;
    }
    // A walk stopped early still owes the count of backslashes up to the first '$' or '!'.
    if (fault != nullptr && !started && ClassOf(line[i]) != kStart) {
        for (++i; i < length && ClassOf(line[i]) != kStart; ++i)
            if (line[i] == '\\') ++before;
    }
    if (before % 2 != 0) {
        ++errors.tag_framing;
        return false;
    }
    if (fault != nullptr) {
        ++*fault;
        return false;
    }
    return true;
}

// A new block forgets the parameters of the blocks before it, unless they are kept, but never
// where the line is addressed: a d: in any block of the line counts.
void StartBlock(tag_data& tag, bool keepAcrossBlocks) {
    if (keepAcrossBlocks) return;
    const bool forUs = tag.for_us, forOther = tag.for_other;
    char destination[sizeof tag.destination];
    std::memcpy(destination, tag.destination, sizeof destination);
    tag.Reset();
    tag.for_us = forUs;
    tag.for_other = forOther;
    std::memcpy(tag.destination, destination, sizeof destination);
}

}  // namespace

bool ParseTagParameters(char* block, tag_data& tag, ErrorCounters& errors, const char* ownSfi) {
    return ReadBlock(block, std::strlen(block), tag, errors, ownSfi);
}

bool ParseTagBlocks(const char* line, char* out, tag_data& tag, ErrorCounters& errors, const char* ownSfi,
                    bool keepAcrossBlocks) {
    const size_t length = std::strlen(line);
    if (out != line) std::memmove(out, line, length + 1);
    size_t sentenceLength = 0;
    return ParseTagBlocksInPlace(out, length, tag, errors, ownSfi, keepAcrossBlocks, sentenceLength);
}

bool ParseTagBlocksInPlace(char* out, size_t length, tag_data& tag, ErrorCounters& errors, const char* ownSfi,
                           bool keepAcrossBlocks, size_t& bareLength) {
    tag.Reset();
    errors.Clear();
    bareLength = 0;
    if (length < 2 || out[0] != '\\') {
        ++errors.tag_framing;
        return false;
    }
    size_t sentence = length;
    if (!CheckFraming(out, length, errors, sentence)) return false;

    // The framing is sound: blocks follow each other from the start up to the sentence, each
    // closed by the next backslash.
    const size_t sentenceLength = length - sentence;
    const bool bareSentence = sentenceLength > 0 && (out[sentence] == '$' || sentenceLength >= 6);
    bool read = true;
    for (size_t open = 0; read && open < sentence;) {
        char* block = out + open + 1;
        const char* close = static_cast<const char*>(std::memchr(block, '\\', sentence - open - 1));
        const size_t blockLength = static_cast<size_t>(close - block);
        StartBlock(tag, keepAcrossBlocks);
        read = ReadBlock(block, blockLength, tag, errors, ownSfi);
        if (!read) block[blockLength] = 0;  // a failed line keeps the cut behind its last block
        open += blockLength + 2;
    }
    if (read && sentenceLength > 0 && !bareSentence) {
        // a short "!..." behind the blocks is read as one more block
        StartBlock(tag, keepAcrossBlocks);
        ReadBlock(out + sentence, sentenceLength, tag, errors, ownSfi);
    }
    if (!tag.valid) return false;
    if (bareSentence) std::memmove(out, out + sentence, sentenceLength + 1);
    if (out[0] == 0) {
        ++errors.nmea_syntax;
        return false;
    }
    // A short "!..." read as a block was cut at its '*'.
    bareLength = bareSentence ? sentenceLength : std::strlen(out);
    return true;
}

}  // namespace korvan::iec450
