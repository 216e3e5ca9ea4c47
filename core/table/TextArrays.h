#pragma once
// Arrays of texts kept in one character pool per array: each element is a signed 32-bit byte
// offset into the pool, -1 for no text. Texts compare without regard to case through
// CaseFoldTable. cTextArray holds 8-bit texts, cWTextArray 16-bit texts (a text occupies
// twice its length plus 2 bytes of the pool). Both kinds search and sort by their texts: the
// plain array's search would compare pool offsets with the key.
//
// The element block's fill byte is 0xFF, so that every slot never written reads as no text.
// The pool grows by the rule of cArray::Grow with a floor of 256 bytes.

#include "core/table/cArray.h"

#include <vector>

namespace korvan::core {

template <typename Ch> class cTextArrayOf : public cArray {
public:
    cTextArrayOf() { Reset(); }
    cTextArrayOf(const cTextArrayOf&) = delete;
    cTextArrayOf& operator=(const cTextArrayOf& source) {
        if (this != &source) CopyFrom(source);
        return *this;
    }

    // Pool used 0, pool capacity 256, fill 0xFF, then the base Reset.
    void Reset() override;
    // Texts: takes a copy of the source's elements and pool (a source of another kind
    // empties this array).
    void CopyFrom(const cArray& source) override;
    // Key: the text itself (null counts as the empty text).
    int BinarySearch(const void* key, bool* notFound = nullptr) const override;
    // First index at or after start whose text equals the key; slots without text are passed.
    int FindFrom(const void* key, int start) const override;
    // First position at or after start whose text begins with the first `length` characters of
    // the key (-1: the whole key), mapped through the order when one is given.
    int FindInOrder(const void* key, int start, int length, const cAssortment* order) const override;
    // As FindInOrder; the text must then go on with a blank or the terminator.
    int FindWordInOrder(const void* key, int start, int length, char terminator,
                        const cAssortment* order) const override;
    // Value: the text itself; null stores an empty text. A negative index gives 0.
    int InsertAt(const void* value, int index) override;
    void RemoveAt(int index) override;
    // RemoveAt(index), then InsertAt(text, index); gives the count.
    int SetAt(const void* value, int index) override;
    // The text in the pool; null when out of range or the slot holds no text.
    void* At(int index) override;
    using cArray::At;
    std::uint32_t TypeCode() const override;
    int InsertSorted(const void* value) override;

    // The text, null when none.
    const Ch* Text(int index) const { return static_cast<const Ch*>(At(index)); }
    int PoolUsed() const { return poolUsed_; }
    int PoolCapacity() const { return static_cast<int>(pool_.size() * sizeof(Ch)); }

private:
    std::int32_t OffsetAt(int index) const;
    const Ch* TextAtOffset(std::int32_t offset) const;
    // Text of element i as seen by the comparisons (empty when none).
    const Ch* Compared(int index) const;
    template <typename Match> int FindMatching(int start, const cAssortment* order, Match match) const;

    std::vector<Ch> pool_;
    int poolUsed_ = 0;
};

using cTextArray = cTextArrayOf<char>;
using cWTextArray = cTextArrayOf<char16_t>;

extern template class cTextArrayOf<char>;
extern template class cTextArrayOf<char16_t>;

}  // namespace korvan::core
