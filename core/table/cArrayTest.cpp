/*
 * Exercises the array classes through their public calls and compares the resulting counts,
 * capacities and element values with literals. Two helpers fill an array and read it back as
 * 32-bit values, so a test can check its whole content at once. The first group covers block
 * growth, gaps, removal and search in the base array; the second covers what the typed arrays
 * change, namely element size, comparison and searching through a sort order.
 */
#include "core/table/TypedArrays.h"
#include "core/table/cAssortment.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvan::core {
namespace {

// Reads each element as 32 bits, so it fits only arrays whose element size is 4.
std::vector<std::uint32_t> Values(const cArray& a) {
    std::vector<std::uint32_t> v;
    for (int i = 0; i < static_cast<int>(a.Count()); ++i) v.push_back(*static_cast<const std::uint32_t*>(a.At(i)));
    return v;
}

cArray& AddAll(cArray& a, std::initializer_list<std::uint32_t> values) {
    for (std::uint32_t v : values) a.Add(&v);
    return a;
}

TEST(cArray, GrowsInPowersOfTwo) {
    cArray a;
    EXPECT_EQ(a.Capacity(), 16);
    EXPECT_EQ(a.Count(), 0u);
    AddAll(a, {1, 2, 3, 4});
    // Four elements of 4 bytes fill the 16 bytes exactly; the fifth needs 20 and doubles the
    // block.
    EXPECT_EQ(a.Capacity(), 16);
    const std::uint32_t five = 5;
    EXPECT_EQ(a.Add(&five), 4);
    EXPECT_EQ(a.Capacity(), 32);

    struct Case {
        int start;  // capacity reached first
        int request;
        int expected;
    };
    // Request 64 from 16 passes 32 and 64, as 64 is not below 64, and stops at 128. Request 10
    // from 64 halves twice to 16; 40 is not below half of 64, so nothing shrinks.
    const Case cases[] = {{16, 64, 128}, {64, 10, 16}, {16, 15, 16}, {16, 16, 32}, {64, 40, 64}, {16, 0, 16}};
    for (const Case& c : cases) {
        cArray g;
        // One byte less than a power of two lands on that power: 63 gives 64.
        g.Grow(c.start - 1);
        ASSERT_EQ(g.Capacity(), c.start);
        g.Grow(c.request);
        EXPECT_EQ(g.Capacity(), c.expected) << c.start << " grown for " << c.request;
    }
    a.Grow(4);  // 5 elements in use: the block stays big enough for them
    EXPECT_EQ(a.Capacity(), 32);
    EXPECT_EQ(Values(a), (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
}

TEST(cArray, InsertBeyondTheCountFillsTheGap) {
    cArray a;
    const std::uint32_t v = 77;
    // Indexes 0 to 9 become the gap and the value stands at 10, hence a count of 11.
    EXPECT_EQ(a.InsertAt(&v, 10), 11);
    EXPECT_EQ(Values(a), (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 77}));
    EXPECT_EQ(a.InsertAt(&v, -1), 11);

    // A slot left behind by a removal reads as fill again when a gap reaches it.
    cArray b;
    AddAll(b, {1, 2, 3});
    // The 3 may still lie in the freed slot 2, which the next insertion turns into part of the
    // gap.
    b.RemoveAt(2);
    b.InsertAt(&v, 4);
    EXPECT_EQ(Values(b), (std::vector<std::uint32_t>{1, 2, 0, 0, 77}));
}

TEST(cArray, RemoveSetAndAt) {
    cArray a;
    AddAll(a, {10, 20, 30});
    a.RemoveAt(-1);
    a.RemoveAt(3);
    EXPECT_EQ(Values(a), (std::vector<std::uint32_t>{10, 20, 30}));
    a.RemoveAt(0);
    EXPECT_EQ(Values(a), (std::vector<std::uint32_t>{20, 30}));
    const std::uint32_t v = 99;
    EXPECT_EQ(a.SetAt(&v, 1), 2);
    // Index 3 lies beyond the count of 2, so this inserts and fills index 2.
    EXPECT_EQ(a.SetAt(&v, 3), 4);
    EXPECT_EQ(a.SetAt(&v, -1), 0);
    EXPECT_EQ(Values(a), (std::vector<std::uint32_t>{20, 99, 0, 99}));
    EXPECT_EQ(a.At(4), nullptr);
    EXPECT_EQ(a.At(-1), nullptr);
    const std::uint32_t k = 99;
    EXPECT_EQ(a.FindFrom(&k, 0), 1);
    EXPECT_EQ(a.FindFrom(&k, 2), 3);
    EXPECT_EQ(a.FindFrom(&k, 4), -1);
    a.Reset();
    EXPECT_EQ(a.Count(), 0u);
    EXPECT_EQ(a.Capacity(), 16);
}

TEST(cArray, BinarySearchAndInsertSorted) {
    cArray a;
    AddAll(a, {1, 3, 7});
    const std::uint32_t five = 5, seven = 7;
    EXPECT_EQ(a.BinarySearch(&five), -1);
    bool notFound = false;
    // 5 belongs between 3 and 7, at index 2. The hit on 7 below gives 2 as well, so only the flag
    // tells the two apart.
    EXPECT_EQ(a.BinarySearch(&five, &notFound), 2);
    EXPECT_TRUE(notFound);
    notFound = false;
    EXPECT_EQ(a.BinarySearch(&seven, &notFound), 2);
    EXPECT_FALSE(notFound);

    cArray s;
    for (std::uint32_t v : {5u, 0xFFFFFFFFu, 1u, 5u, 3u}) s.InsertSorted(&v);
    EXPECT_EQ(Values(s), (std::vector<std::uint32_t>{1, 3, 5, 5, 0xFFFFFFFFu}));  // unsigned order
}

TEST(cArray, CopyTakesElementsSizeAndCount) {
    cDoubleArray d;
    for (double v : {2.5, -1.0}) d.Add(&v);
    cArray copy;
    // The copy starts with 4-byte elements and must take over the size 8, or At(1) would point
    // into the first double.
    copy = d;
    EXPECT_EQ(copy.ElementSize(), 8);
    EXPECT_EQ(copy.Count(), 2u);
    EXPECT_EQ(*static_cast<const double*>(copy.At(1)), -1.0);
}

TEST(TypedArrays, ElementSizesTypeCodesAndGetters) {
    cByteArray b;
    cWordArray w;
    cUintArray u;
    cPointArray p;
    cGUIDArray g;
    cDoubleArray d;
    // The three lists run in parallel: entry i of each describes the same array.
    const cArray* all[] = {&b, &w, &u, &p, &g, &d};
    const int sizes[] = {1, 2, 4, 8, 16, 8};
    const std::uint32_t codes[] = {1, 2, 3, 6, 8, 9};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(all[i]->ElementSize(), sizes[i]);
        EXPECT_EQ(all[i]->TypeCode(), codes[i]);
        EXPECT_EQ(all[i]->Fill(), 0);
    }
    const std::uint8_t byte = 200;
    b.Add(&byte);
    EXPECT_EQ(b.GetAt(0), 200);
    // Reading past the end through the typed getter gives a zero value, not an error.
    EXPECT_EQ(b.GetAt(1), 0);
    const cPoint pt{-3, 4};
    p.Add(&pt);
    EXPECT_EQ(p.GetAt(0), pt);
    EXPECT_EQ(p.GetAt(1), cPoint{});
    EXPECT_EQ(d.GetAt(0), 0.0);
    EXPECT_EQ(g.GetAt(3), GUID{});
    EXPECT_EQ(u.GetAt(-1), 0u);
}

TEST(TypedArrays, DoublesSearchNumerically) {
    cDoubleArray d;
    // Negative doubles have the top bit set, so an unsigned or bytewise comparison would place
    // them after the positive ones.
    for (double v : {1.5, -2.0, 0.25, -10.0}) d.InsertSorted(&v);
    EXPECT_EQ(d.GetAt(0), -10.0);
    EXPECT_EQ(d.GetAt(1), -2.0);
    EXPECT_EQ(d.GetAt(3), 1.5);
    const double key = 0.25;
    EXPECT_EQ(d.BinarySearch(&key), 2);
}

TEST(TypedArrays, GuidSearchWholeAndTail) {
    cGUIDArray g;
    GUID a{}, b{}, c{};
    a.data4 = {0, 0, 0, 0, 0, 0, 0, 3};
    b.data1 = 1;
    b.data4 = {0, 0, 0, 0, 0, 0, 0, 1};
    c.data1 = 2;
    c.data4 = {0, 0, 0, 0, 0, 0, 0, 2};
    for (const GUID* x : {&c, &a, &b}) g.InsertSorted(x);  // memcmp order: a, b, c
    EXPECT_EQ(g.BinarySearch(&b), 1);
    // Shares only the last 8 bytes with b: the whole search must miss it and the tail search must
    // find it.
    GUID other = b;
    other.data1 = 99;
    EXPECT_EQ(g.BinarySearch(&other), -1);

    cGUIDArray tail;  // sorted by the last 8 bytes: b, c, a
    for (const GUID* x : {&b, &c, &a}) tail.Add(x);
    EXPECT_EQ(tail.BinarySearchTail(&other), 0);  // only the fourth field counts
    GUID missing{};
    missing.data4 = {0, 0, 0, 0, 0, 0, 0, 9};
    bool notFound = false;
    // 9 is greater than the tails 1, 2 and 3, so the insertion index is the end.
    EXPECT_EQ(tail.BinarySearchTail(&missing, &notFound), 3);
    EXPECT_TRUE(notFound);
}

TEST(TypedArrays, UintOrderSearchAndDecrement) {
    cUintArray u;
    AddAll(u, {7, 5, 5, 9});
    const std::uint32_t five = 5;
    // Without an order the result is a plain row index, and the start is included in the search.
    EXPECT_EQ(u.FindInOrder(&five, 0, -1, nullptr), 1);
    EXPECT_EQ(u.FindInOrder(&five, 2, -1, nullptr), 2);

    cAssortment order;
    order.Build(&u);  // rows by value: 5, 5, 7, 9
    EXPECT_EQ(order.Map(2), 0);
    const std::uint32_t seven = 7;
    // 7 stands in row 0 but at position 2 of the order.
    EXPECT_EQ(u.FindInOrder(&seven, 0, -1, &order), 2);  // a position

    const std::uint32_t limit = 5;
    // Gives the element count 4, not the number changed: 7 and 9 drop by 2, while the fives equal
    // the limit and stay.
    EXPECT_EQ(u.DecrementAbove(&limit, 2), 4);
    EXPECT_EQ(Values(u), (std::vector<std::uint32_t>{5, 5, 5, 7}));
}

}  // namespace
}  // namespace korvan::core
