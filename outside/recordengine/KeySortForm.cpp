/*
 * Turns integers and text into bytes that compare correctly with memcmp, either in a key the
 * caller assembled or straight from a record. Both ways share one conversion per segment, so
 * search keys and stored keys agree.
 */
#include "outside/recordengine/KeySortForm.h"

#include <algorithm>
#include <cstring>

namespace korvan::rec {

uint8_t UpperCp1252(uint8_t c) {
    if (c >= 'a' && c <= 'z') return uint8_t(c - 32);
    if (c == 0x9A || c == 0x9C || c == 0x9E) return uint8_t(c - 0x10);  // š œ ž
    // Must come before the range test below, which would turn 0xFF into 0xDF, the letter ß.
    if (c == 0xFF) return 0x9F;                                          // ÿ
    if (c >= 0xE0 && c != 0xF7) return uint8_t(c - 32);                  // à..þ except ÷
    return c;
}

namespace {

// One segment from record byte order into sort form; `in` and `out` may be the same bytes.
void SegmentSortForm(const KeySegment& seg, const uint8_t* in, uint8_t* out) {
    switch (seg.mode) {
    case kSegUnsigned:
    case kSegSigned: {
        uint8_t tmp[8];
        // Goes through tmp because in and out may overlap. A two-byte -2 is stored as FE FF, turns
        // into FF FE and, with the sign bit flipped, 7F FE; 1 becomes 80 01 and sorts after it.
        std::reverse_copy(in, in + seg.length, tmp);  // little-endian to big-endian
        if (seg.mode == kSegSigned) tmp[0] ^= 0x80;
        std::memcpy(out, tmp, seg.length);
        break;
    }
    case kSegText:
        for (size_t i = 0; i < seg.length; ++i) out[i] = UpperCp1252(in[i]);
        break;
    default:
        std::memmove(out, in, seg.length);
        break;
    }
}

}  // namespace

void PrepareKeyInPlace(const IndexDef& index, std::span<uint8_t> key) {
    size_t at = 0;
    for (const KeySegment& seg : index.segments) {
        if (at + seg.length > key.size()) return;
        SegmentSortForm(seg, key.data() + at, key.data() + at);
        at += seg.length;
    }
}

Key RecordKey(const IndexDef& index, std::span<const uint8_t> record, uint32_t position) {
    Key key(index.keyLength, '\0');
    auto* out = reinterpret_cast<uint8_t*>(key.data());
    size_t at = 0;
    for (const KeySegment& seg : index.segments) {
        // A segment past the record's end stays zero but still takes up its length, so later
        // segments keep their places.
        if (size_t(seg.offset) + seg.length <= record.size()) SegmentSortForm(seg, record.data() + seg.offset, out + at);
        at += seg.length;
    }
    if (index.duplicates) {
        out[at] = uint8_t(position >> 24);
        out[at + 1] = uint8_t(position >> 16);
        out[at + 2] = uint8_t(position >> 8);
        out[at + 3] = uint8_t(position);
    }
    return key;
}

}  // namespace korvan::rec
