/*
 * Checks the text arrays and the reference arrays through their public calls. The text tests
 * follow both contents and PoolUsed, because a wrong offset or a pool that is not compacted shows
 * up there. The ownership tests put counting objects into the arrays and compare the counters
 * after a removal, a replacement, a refused copy and the end of a scope. Counters and counted
 * objects are declared before the arrays that use them, so they are still alive when the arrays
 * are destroyed.
 */
#include "core/table/OwningArrays.h"
#include "core/table/TextArrays.h"
#include "core/table/cAssortment.h"
#include "core/table/cTable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace korvan::core {
namespace {

std::vector<std::string> Texts(const cTextArray& a) {
    std::vector<std::string> v;
    for (int i = 0; i < static_cast<int>(a.Count()); ++i) v.push_back(a.Text(i) ? a.Text(i) : "<none>");
    return v;
}

TEST(cTextArray, NewArrayAndGaps) {
    cTextArray a;
    EXPECT_EQ(a.TypeCode(), 0u);
    EXPECT_EQ(a.Fill(), 0xFF);
    EXPECT_EQ(a.PoolCapacity(), 256);
    // Storing at index 3 of an empty array creates slots 0 to 2 as a gap without text, hence the
    // count of 4.
    EXPECT_EQ(a.SetAt("d", 3), 4);
    EXPECT_EQ(a.At(0), nullptr);
    EXPECT_EQ(a.At(2), nullptr);
    EXPECT_STREQ(a.Text(3), "d");
    EXPECT_EQ(a.InsertAt("x", -1), 0);
    EXPECT_EQ(a.SetAt("x", -1), 4) << "a negative index stores nothing and gives the count";
    // Only "d" and its NUL are in the pool; the two refused calls took no space.
    EXPECT_EQ(a.PoolUsed(), 2);
    a.Add(nullptr);  // stored as an empty text
    EXPECT_STREQ(a.Text(4), "");
}

TEST(cTextArray, RemoveCompactsThePool) {
    cTextArray a;
    for (const char* t : {"alpha", "beta", "gamma"}) a.Add(t);
    a.RemoveAt(0);
    EXPECT_EQ(Texts(a), (std::vector<std::string>{"beta", "gamma"}));
    // "beta" takes 5 bytes and "gamma" 6, each with its NUL.
    EXPECT_EQ(a.PoolUsed(), 11);
    a.RemoveAt(1);
    a.Add("delta");
    EXPECT_EQ(Texts(a), (std::vector<std::string>{"beta", "delta"}));
    // Dropping "gamma" brings the pool back to 5 bytes, and "delta" adds 6 in the same place.
    EXPECT_EQ(a.PoolUsed(), 11);
    // Removing "beta" slides "delta" to the front of the pool, so the pointer passed in no longer
    // points at its start. SetAt must have copied the text before that.
    a.SetAt(a.Text(1), 0);  // a text taken from the array's own pool
    EXPECT_EQ(Texts(a), (std::vector<std::string>{"delta", "delta"}));
}

TEST(cTextArray, Searches) {
    cTextArray a;
    for (const char* t : {"alpha", "beta", "be ta", "gamma"}) a.Add(t);
    EXPECT_EQ(a.FindFrom("BETA", 0), 1);
    EXPECT_EQ(a.FindFrom("BETA", 2), -1);
    EXPECT_EQ(a.FindInOrder("BE", 0, -1, nullptr), 1);
    EXPECT_EQ(a.FindInOrder("BE", 2, -1, nullptr), 2);
    EXPECT_EQ(a.FindInOrder("BEX", 0, 2, nullptr), 1);   // only the first two characters count
    // "beta" at index 1 has the prefix too, but goes on with a letter and is passed over.
    EXPECT_EQ(a.FindWordInOrder("BE", 0, -1, 0, nullptr), 2);  // "be ta": a blank follows
    cTextArray b;
    b.Add("beta");
    EXPECT_EQ(b.FindWordInOrder("BE", 0, -1, 0, nullptr), -1);
    // A word that reaches the end of the text matches with terminator 0.
    EXPECT_EQ(b.FindWordInOrder("BETA", 0, -1, 0, nullptr), 0);
    EXPECT_EQ(b.FindWordInOrder("B", 0, -1, 'e', nullptr), 0);  // the terminator follows
}

// Ordering by character code would put "Banana" before "apple", since capitals come first; the
// folded comparison puts it between the other two.
TEST(cTextArray, InsertSortedFoldsCase) {
    cTextArray a;
    for (const char* t : {"pear", "apple", "Banana"}) a.InsertSorted(t);
    EXPECT_EQ(Texts(a), (std::vector<std::string>{"apple", "Banana", "pear"}));
    EXPECT_EQ(a.BinarySearch("BANANA"), 1);
}

TEST(cTextArray, PoolGrowsAndCopies) {
    cTextArray a;
    const std::string longText(300, 'x');
    for (int i = 0; i < 40; ++i) a.Add((longText + std::to_string(i)).c_str());
    // With their NULs ten texts take 302 bytes and thirty take 303, in all 12110. The capacity
    // doubles from 256, and 8192 is too small.
    EXPECT_EQ(a.PoolCapacity(), 16384);  // smallest power of two above 40 * 302 bytes
    EXPECT_EQ(a.Text(39), longText + "39");
    cTextArray copy;
    copy = a;
    // The copy has its own pool, so compacting this one must leave the copy's texts alone.
    a.RemoveAt(0);
    EXPECT_EQ(copy.Count(), 40u);
    EXPECT_EQ(copy.Text(0), longText + "0");
}

TEST(cWTextArray, WideTextsSortAndRemove) {
    cWTextArray w;
    EXPECT_EQ(w.TypeCode(), 7u);
    for (const char16_t* t : {u"pear", u"apple", u"Banana"}) w.InsertSorted(t);
    EXPECT_EQ(std::u16string(w.Text(0)), u"apple");
    EXPECT_EQ(std::u16string(w.Text(1)), u"Banana");
    EXPECT_EQ(w.PoolUsed(), 2 * (6 + 7 + 5));
    // The texts were pooled as "pear", "apple", "Banana" at bytes 0, 10 and 22. Removing "apple"
    // moves "Banana" to 10, while "pear" lies before the hole and keeps its offset.
    w.RemoveAt(0);
    EXPECT_EQ(std::u16string(w.Text(1)), u"pear");
    EXPECT_EQ(w.FindFrom(u"PEAR", 0), 1);
}

// A table that counts its deletions.
struct CountedTable : cTable {
    explicit CountedTable(int& deleted) : deleted(deleted) {}
    ~CountedTable() override { ++deleted; }
    int& deleted;
};

TEST(OwningArrays, RemovingReplacingAndDestroyingDeleteTheObjects) {
    int deleted = 0;
    {
        cTableArray tables;
        EXPECT_EQ(tables.TypeCode(), 4u);
        EXPECT_EQ(cArrayArray().TypeCode(), 12u);
        EXPECT_EQ(cMultitudeArray().TypeCode(), 5u);
        for (int i = 0; i < 3; ++i) {
            cTable* t = new CountedTable(deleted);
            // The array takes the address of the pointer, not the pointer itself, and owns the
            // table from here on.
            tables.Add(&t);
        }
        tables.RemoveAt(1);
        EXPECT_EQ(deleted, 1);
        cTable* replacement = new CountedTable(deleted);
        tables.SetAt(&replacement, 0);
        EXPECT_EQ(deleted, 2);
        tables.SetAt(&replacement, 0);  // the same table again stays alive
        EXPECT_EQ(deleted, 2);
        EXPECT_EQ(tables.GetAt(0), replacement);
        EXPECT_EQ(tables.FindFrom(&replacement, 0), 0);
        tables.RemoveAt(-1);
        // The replacement and the third table were still held, which adds two deletions.
        EXPECT_EQ(deleted, 4);
        EXPECT_EQ(tables.Count(), 0u);
        cTable* last = new CountedTable(deleted);
        tables.SetAt(&last, 2);  // the gap slots stay empty
        EXPECT_EQ(tables.GetAt(0), nullptr);
    }
    // Leaving the scope destroys the array and with it the one table stored last.
    EXPECT_EQ(deleted, 5);
}

TEST(OwningArrays, CopyIsRefused) {
    int deleted = 0;
    cTableArray a;
    cTable* t = new CountedTable(deleted);
    a.Add(&t);
    cTableArray b;
    cTable* u = new CountedTable(deleted);
    b.Add(&u);
    b = a;
    EXPECT_EQ(b.Count(), 0u);
    EXPECT_EQ(deleted, 1);  // b's own table went, a's stays with a
    EXPECT_EQ(a.GetAt(0), t);
}

// The count starts at 1 for the reference that is handed to the array. Release only counts and
// deletes nothing, so the objects can live on the stack and be read after the arrays are gone.
struct CountedUnknown : IUnknown {
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override {
        if (throws) throw std::runtime_error("release");
        return --refs;
    }
    std::uint32_t refs = 1;
    bool throws = false;
};

TEST(cIUnknownArray, EachReferenceIsReleasedOnce) {
    CountedUnknown first, second, third;
    {
        cIUnknownArray a;
        EXPECT_EQ(a.TypeCode(), 10u);
        IUnknown* p = &first;
        a.SetAt(&p, 0);
        first.AddRef();  // the caller's new reference passes to the array
        a.SetAt(&p, 0);  // the same pointer again: the reference held before is released
        EXPECT_EQ(first.refs, 1u);
        p = &second;
        a.SetAt(&p, 0);
        EXPECT_EQ(first.refs, 0u);  // replaced: one Release
        EXPECT_EQ(a.GetAt(0), &second);
        EXPECT_EQ(a.GetAt(1), nullptr);

        cIUnknownArray copy;
        copy = a;
        // The copy takes a reference of its own beside the one held by the first array.
        EXPECT_EQ(second.refs, 2u);
        p = &third;
        third.throws = true;
        copy.Add(&p);
        copy.RemoveAt(1);  // an exception from Release is swallowed
        // The element goes even though its Release threw.
        EXPECT_EQ(copy.Count(), 1u);
    }
    // Both arrays held this object, and each destructor gave back one reference.
    EXPECT_EQ(second.refs, 0u);
    EXPECT_EQ(first.refs, 0u);
}

}  // namespace
}  // namespace korvan::core
