#include "iec450/Tagparser.h"

#include <cstring>
#include <string_view>

#include "sentences/validation/StrTok.h"

namespace korvan::iec450 {

namespace {

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
int HexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An SFI parameter "s:AB1234": two characters of 0x20..0x7D that are none of the reserved ones,
// then four digits.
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

// Digits only, value in min..max (an empty or over-long value fails).
bool ParseBounded(std::string_view digits, int32_t min, int32_t max, int32_t& value) {
    if (digits.empty() || digits.size() > 7) return false;
    int32_t v = 0;
    for (char c : digits) {
        if (!IsDigit(c)) return false;
        v = v * 10 + (c - '0');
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
        if (!IsSfiField(f)) break;
        CopySfi(tag.destination, f);
        if (ownSfi != nullptr && std::strncmp(tag.destination, ownSfi, 7) == 0)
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

// The checks of a block before its parameters; false when one failed (and was counted).
bool CheckBlockForm(const char* block, size_t length, ErrorCounters& errors) {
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
    // One walk up to the '*' (",," cannot reach past it: the '*' is checked above).
    for (size_t i = 0; i + 4 <= length; ++i) {
        const char c = block[i];
        if (c == ',' && block[i + 1] == ',') {
            ++errors.tag_syntax;
            return false;
        }
        if (c == '*') {
            ++errors.tag_syntax;
            return false;
        }
        if (c == '^' && (i + 5 > length || !IsUpperHex(block[i + 1]) || !IsUpperHex(block[i + 2]))) {
            ++errors.tag_syntax;
            return false;
        }
    }
    if (!IsUpperHex(block[length - 2]) || !IsUpperHex(block[length - 1])) {
        ++errors.tag_checksum;
        return false;
    }
    unsigned char sum = 0;
    for (size_t i = 0; i + 3 < length; ++i) sum ^= static_cast<unsigned char>(block[i]);
    if (sum != HexValue(block[length - 2]) * 16 + HexValue(block[length - 1])) {
        ++errors.tag_checksum;
        return false;
    }
    return true;
}

}  // namespace

bool ParseTagParameters(char* block, tag_data& tag, ErrorCounters& errors, const char* ownSfi) {
    const size_t length = std::strlen(block);
    if (CheckBlockForm(block, length, errors)) {
        block[length - 3] = 0;
        sentences::CStrTok tok;
        char* field = tok.FirstToken(block, ",");
        if (field == nullptr) ++errors.tag_formatting;
        for (; field != nullptr; field = tok.NextToken(",")) {
            if (!ReadParameter(field, tag, errors, ownSfi)) break;
        }
        tok.Reset();
    }
    tag.valid = !errors.AnyLineError();
    return tag.valid;
}

bool ParseTagBlocks(const char* line, char* out, tag_data& tag, ErrorCounters& errors, const char* ownSfi,
                    bool keepAcrossBlocks) {
    tag.Reset();
    errors.Clear();
    const size_t length = std::strlen(line);
    if (out != line) std::memmove(out, line, length + 1);
    if (length < 2 || out[0] != '\\') {
        ++errors.tag_framing;
        return false;
    }
    int before = 0;
    for (size_t i = 0; i < length && out[i] != '$' && out[i] != '!'; ++i)
        if (out[i] == '\\') ++before;
    if (before % 2 != 0) {
        ++errors.tag_framing;
        return false;
    }

    bool inTag = false;
    bool started = false;
    int backslashes = 0;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (c < 0x20 || c >= 0x7E) {
            ++(started ? errors.nmea_syntax : errors.tag_syntax);
            break;
        }
        if (c == '$' || c == '!') {
            if (inTag) {
                ++errors.tag_syntax;
                break;
            }
            if (started) {
                ++errors.nmea_syntax;
                break;
            }
            started = true;
        } else if (c == '\\') {
            if (started) {
                ++errors.nmea_syntax;
                break;
            }
            ++backslashes;
            if (!inTag && out[i + 1] == '\\') {
                ++errors.tag_syntax;
                break;
            }
            inTag = !inTag;
        } else if (!inTag && !started) {
            ++errors.tag_formatting;
            break;
        }
    }
    if (errors.AnyLineError()) return false;
    if (backslashes % 2 != 0) {
        ++errors.tag_framing;
        return false;
    }

    sentences::CStrTok tok;
    char* piece = tok.FirstToken(out, "\\");
    if (piece == nullptr) {
        ++errors.tag_framing;
        return false;
    }
    for (; piece != nullptr; piece = tok.NextToken("\\")) {
        if (piece[0] == 0) {
            ++errors.tag_formatting;
            break;
        }
        if (piece[0] == '$' || (piece[0] == '!' && tok.TokenLength() >= 6)) {
            // The sentence is the last piece (no backslash may follow it), so nothing is cut
            // behind it and the tokenizer is not called again.
            std::memmove(out, piece, tok.TokenLength() + 1);
            tok = sentences::CStrTok();
            break;
        }
        if ((piece[0] == '\r' && piece[1] == 0) || (piece[0] == '\r' && piece[1] == '\n')) {
            ++errors.nmea_syntax;
            break;
        }
        if (!keepAcrossBlocks) tag.Reset();
        if (!ParseTagParameters(piece, tag, errors, ownSfi)) break;
    }
    if (!tag.valid) return false;
    if (out[0] == 0) {
        ++errors.nmea_syntax;
        return false;
    }
    return true;
}

}  // namespace korvan::iec450
