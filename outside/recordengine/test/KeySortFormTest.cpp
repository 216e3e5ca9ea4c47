/*
 * Checks that keys turned into sort form compare bytewise in the order their segment types
 * promise. Keys reach that form by two paths, PrepareKeyInPlace on a native key and RecordKey on a
 * whole record, and the tests hold both to the same result. Sorted is the short way through the
 * first path.
 */
#include "outside/recordengine/KeySortForm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvan::rec {
namespace {

// Native (little-endian) bytes of an integer.
template <class T>
std::vector<uint8_t> Native(T v) {
    std::vector<uint8_t> b(sizeof(T));
    std::memcpy(b.data(), &v, sizeof(T));
    return b;
}

Key Sorted(const IndexDef& index, std::vector<uint8_t> native) {
    // Short keys are filled with zeros to the index's full length before they are prepared.
    native.resize(index.keyLength);
    PrepareKeyInPlace(index, native);
    return Key(native.begin(), native.end());
}

struct OrderCase {
    const char* name;
    IndexDef index;
    std::vector<std::vector<uint8_t>> ascending;  // native keys, in the order they must sort
};

TEST(KeySortForm, SortFormsOrderAsTheSegmentTypesSay) {
    // Raw little-endian bytes would fail these cases: 256 is 00 01 00 00 and would sort before 1,
    // which is 01 00 00 00, and -1 is FF FF FF FF and would sort after 0.
    const IndexDef signed32{{{0, 4, kSegSigned}}, false, 4};
    const IndexDef signed16{{{0, 2, kSegSigned}}, false, 2};
    const IndexDef unsigned32{{{0, 4, kSegUnsigned}}, false, 4};
    const IndexDef text4{{{0, 4, kSegText}}, false, 4};
    const IndexDef bytes2{{{0, 2, kSegBytes}}, false, 2};
    const std::vector<OrderCase> cases = {
        {"signed 32", signed32,
         {Native<int32_t>(INT32_MIN), Native<int32_t>(-600000), Native<int32_t>(-1), Native<int32_t>(0),
          Native<int32_t>(1), Native<int32_t>(256), Native<int32_t>(54000000), Native<int32_t>(INT32_MAX)}},
        {"signed 16", signed16, {Native<int16_t>(-32768), Native<int16_t>(-2), Native<int16_t>(0), Native<int16_t>(10)}},
        {"unsigned 32", unsigned32,
         {Native<uint32_t>(0), Native<uint32_t>(255), Native<uint32_t>(256), Native<uint32_t>(0x80000000u),
          Native<uint32_t>(0xFFFFFFFFu)}},
        // Text ignores case (é and É are one letter in Windows-1252) and sorts by byte after that.
        {"text", text4,
         {{'A', 'B', 0, 0}, {'a', 'b', 'c', 0}, {'B', 0, 0, 0}, {'Z', 'Z', 'Z', 'Z'}, {0xC9, 'A', 0, 0},
          {0xE9, 'B', 0, 0}}},
        {"bytes", bytes2, {{0x00, 0xFF}, {0x01, 0x00}, {0xFF, 0x00}}},
    };
    for (const OrderCase& c : cases) {
        // Comparing neighbours is enough, since a strict order carries over from pair to pair.
        for (size_t i = 1; i < c.ascending.size(); ++i)
            EXPECT_LT(Sorted(c.index, c.ascending[i - 1]), Sorted(c.index, c.ascending[i])) << c.name << " #" << i;
    }
}

TEST(KeySortForm, TextCompareIgnoresCaseIncludingWindows1252Letters) {
    const IndexDef text{{{0, 6, kSegText}}, false, 6};
    EXPECT_EQ(Sorted(text, {'n', 'o', 'r', 'd', 0xE5, 0}), Sorted(text, {'N', 'O', 'R', 'D', 0xC5, 0}));
    // These pairs do not differ by the usual 0x20: 0x9A to 0x8A is 0x10 apart and 0xFF to 0x9F is
    // 0x60, so a plain offset would miss them.
    EXPECT_EQ(Sorted(text, {0x9A, 0xFF, 0, 0, 0, 0}), Sorted(text, {0x8A, 0x9F, 0, 0, 0, 0}));
    EXPECT_EQ(UpperCp1252(0xF7), 0xF7);  // the division sign has no capital
    EXPECT_EQ(UpperCp1252('1'), '1');
}

TEST(KeySortForm, SegmentsSortInDefinitionOrder) {
    // (kind i16 at 2, id i32 at 4): the kind decides first, a negative id sorts before 0.
    const IndexDef kindId{{{2, 2, kSegSigned}, {4, 4, kSegSigned}}, false, 6};
    std::vector<uint8_t> rec(8, 0);
    auto record = [&](int16_t kind, int32_t id) {
        std::memcpy(rec.data() + 2, &kind, 2);
        std::memcpy(rec.data() + 4, &id, 4);
        // Position 0 leaves no trace here, because the index allows no duplicates and its key ends
        // after the 6 segment bytes.
        return RecordKey(kindId, rec, 0);
    };
    EXPECT_LT(record(1, 999999), record(2, -5));
    EXPECT_LT(record(2, -5), record(2, 0));
    EXPECT_LT(record(2, 0), record(2, 1000));

    // A key assembled natively and prepared equals the key taken from the record.
    std::vector<uint8_t> native(6);
    const int16_t kind = 2;
    const int32_t id = 1000;
    std::memcpy(native.data(), &kind, 2);
    // In a native key the segments follow one another, so the id sits at 2, though it sits at 4 in
    // the record.
    std::memcpy(native.data() + 2, &id, 4);
    PrepareKeyInPlace(kindId, native);
    EXPECT_EQ(Key(native.begin(), native.end()), record(2, 1000));
}

TEST(KeySortForm, DuplicateKeysEndWithThePositionInAddingOrder) {
    const IndexDef name{{{0, 2, kSegText}}, true, 6};
    const std::vector<uint8_t> rec = {'a', 'b'};
    const Key first = RecordKey(name, rec, 7);
    // 0x0100 against 7 shows the byte order of the position: high byte first gives 00 00 01 00
    // after 00 00 00 07, while low byte first would put 07 00 00 00 last.
    const Key later = RecordKey(name, rec, 0x0100);
    EXPECT_LT(first, later);
    EXPECT_EQ(first.substr(0, 2), "AB");
    EXPECT_EQ(first.substr(2), std::string("\0\0\0\x07", 4));
}

}  // namespace
}  // namespace korvan::rec
