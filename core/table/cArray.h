#pragma once
// Growable array of fixed-size elements, the storage of the table library's columns.
//
// Elements are packed in one block: element i at byte i * ElementSize(). The block's size
// (the capacity, in bytes) runs through powers of two of at least 16: it grows to the smallest
// power of two strictly greater than the request and shrinks again (see Grow). Newly allocated
// bytes hold the fill byte. Every array tells its element kind by a type code that equals the
// column type code of cTable.
//
// Values are passed by pointer (a pointer to the element, or for text arrays the text itself),
// as the table's columns pass them. No operation throws: an array whose block could not be had
// answers At with null, searches with their not-found values and insertions with no change.

#include "core/table/cObject.h"

#include <cstdint>
#include <vector>

namespace korvan::core {

class cAssortment;

// Column and array type codes.
enum ColumnTypeCode : std::uint32_t {
    kTypeText = 0,
    kTypeByte = 1,
    kTypeWord = 2,
    kTypeUint = 3,
    kTypeTable = 4,
    kTypeMultitude = 5,
    kTypePoint = 6,
    kTypeWideText = 7,
    kTypeGuid = 8,
    kTypeDouble = 9,
    kTypeUnknown = 10,
    kTypeArray = 11,
};

// The array of arrays tells its own kind as 12, although the column that holds one has the
// column type kTypeArray (11).
inline constexpr std::uint32_t kArrayOfArraysTypeCode = 12;

// The block size that Grow picks: from `current`, doubled while the request is not below it,
// halved while the request is below half of it, and at least `floor`.
std::int64_t GrownCapacity(std::int64_t current, std::int64_t request, std::int64_t floor);

class cArray : public cObject {
public:
    cArray();
    ~cArray() override = default;
    cArray(const cArray&) = delete;
    // CopyFrom of the source.
    cArray& operator=(const cArray& source);

    // Takes the source's element size, fill, block and count.
    virtual void CopyFrom(const cArray& source);
    // Capacity 16, count 0, element size 4, a fresh block of fill bytes.
    virtual void Reset();
    // InsertAt at the end; the new index, -1 when nothing was added.
    virtual int Add(const void* value);
    // Ascending order assumed. The index of an equal element; when none, -1 without a flag, or
    // with a flag: sets it and gives the index where the key would be inserted.
    virtual int BinarySearch(const void* key, bool* notFound = nullptr) const;
    // First index at or after start whose element equals the key byte for byte; -1 when none.
    virtual int FindFrom(const void* key, int start) const;
    // Search through a sort order; -1 in the base.
    virtual int FindInOrder(const void* key, int start, int length, const cAssortment* order) const;
    virtual int FindWordInOrder(const void* key, int start, int length, char terminator,
                                const cAssortment* order) const;
    // Subtracts amount from every element greater than the limit (unsigned arrays); gives the
    // count. Nothing in the base.
    virtual int DecrementAbove(const void* limit, std::uint32_t amount);
    // Inserts at index, moving the later elements up; an index beyond the count adds the gap
    // as elements of fill bytes. Gives the new count (unchanged on failure or index < 0).
    virtual int InsertAt(const void* value, int index);
    // Removes the element; an index outside 0..count-1 does nothing.
    virtual void RemoveAt(int index);
    // Overwrites the element when index < count, else InsertAt. Gives the count; 0 for a
    // negative index or no block.
    virtual int SetAt(const void* value, int index);
    // The element (for text arrays the text); null when out of range or absent.
    virtual void* At(int index);
    const void* At(int index) const { return const_cast<cArray*>(this)->At(index); }
    virtual std::uint32_t TypeCode() const { return kTypeUint; }
    // BinarySearch with a flag, then InsertAt there; gives that index.
    virtual int InsertSorted(const void* value);
    // Resizes the block by the rule of GrownCapacity (floor 16); it also shrinks, but never
    // below the elements in use. An array without block ignores it.
    virtual void Grow(int requestedBytes);

    std::uint32_t Count() const { return count_; }
    int Capacity() const { return capacity_; }
    int ElementSize() const { return elementSize_; }
    std::uint8_t Fill() const { return fill_; }
    bool HasBlock() const { return hasBlock_; }

protected:
    // Compares element i with the key: <0, 0, >0. The base reads unsigned values of the
    // element's width (1, 2 or 4 bytes), else bytes in memcmp order.
    virtual int CompareAt(int index, const void* key) const;
    // Sets the element size and gives the array a fresh block (as Reset, with that size).
    void ResetWithElementSize(int elementSize);
    void SetFill(std::uint8_t fill) { fill_ = fill; }
    std::uint8_t* Element(int index) { return block_.data() + static_cast<std::size_t>(index) * elementSize_; }
    const std::uint8_t* Element(int index) const {
        return block_.data() + static_cast<std::size_t>(index) * elementSize_;
    }
    // The element's bytes, null when out of range or without block (never dispatched).
    std::uint8_t* RawAt(int index) const;
    // Frees the block (after a failed allocation).
    void DropBlock();

private:
    std::vector<std::uint8_t> block_;
    std::uint32_t count_ = 0;
    int capacity_ = 0;
    int elementSize_ = 4;
    std::uint8_t fill_ = 0;
    bool hasBlock_ = false;
};

}  // namespace korvan::core
