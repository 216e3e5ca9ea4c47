/*
 * Stores fixed-size elements back to back in one byte block and leaves their meaning to derived
 * arrays. Insertions go through InsertAt, which asks Grow for room; the searches rely on CompareAt
 * or on a plain byte comparison. A failed allocation is not thrown to the caller but leaves an
 * array without a block and with count 0, so methods test hasBlock_ before touching elements.
 * Capacity is held in bytes, the count in elements.
 */
#include "core/table/cArray.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace korvan::core {

// Doubles until the capacity is strictly above the request and halves while the request is below
// half. From 16, a request of 16 gives 32; from 64, a request of 20 gives 32, while 32 keeps 64.
// Starting from at least 1 lets the doubling make progress.
std::int64_t GrownCapacity(std::int64_t current, std::int64_t request, std::int64_t floor) {
    std::int64_t cap = std::max<std::int64_t>(current, 1);
    request = std::max<std::int64_t>(request, 0);
    while (!(request < cap)) cap *= 2;
    while (request < cap / 2) cap /= 2;
    return std::max(cap, floor);
}

// A virtual call in a constructor reaches this class's Reset, so the element size starts at 4.
// Derived arrays with another size reset again in their own constructors.
cArray::cArray() { Reset(); }

cArray& cArray::operator=(const cArray& source) {
    if (this != &source) CopyFrom(source);
    return *this;
}

// Enters the state without a block; the element size and fill byte are kept, so a later reset can
// start afresh.
void cArray::DropBlock() {
    block_.clear();
    block_.shrink_to_fit();
    hasBlock_ = false;
    capacity_ = 0;
    count_ = 0;
}

void cArray::ResetWithElementSize(int elementSize) {
    elementSize_ = elementSize;
    count_ = 0;
    try {
        // The starting size is 16 bytes, not 16 elements: room for four 4-byte elements or a
        // single GUID.
        block_.assign(16, fill_);
        capacity_ = 16;
        hasBlock_ = true;
    } catch (const std::bad_alloc&) {
        DropBlock();
    }
}

void cArray::Reset() { ResetWithElementSize(4); }

void cArray::CopyFrom(const cArray& source) {
    if (this == &source) return;
    // Must come first, because the reset below fills the new block with this byte.
    fill_ = source.fill_;
    if (!source.hasBlock_) {
        ResetWithElementSize(source.elementSize_);
        return;
    }
    try {
        block_ = source.block_;
        elementSize_ = source.elementSize_;
        capacity_ = source.capacity_;
        count_ = source.count_;
        hasBlock_ = true;
    } catch (const std::bad_alloc&) {
        DropBlock();
    }
}

// InsertAt returns a count even when it refuses, so success is read from whether the count rose.
int cArray::Add(const void* value) {
    const std::uint32_t before = count_;
    InsertAt(value, static_cast<int>(count_));
    return count_ > before ? static_cast<int>(count_) - 1 : -1;
}

// Elements of 1, 2 and 4 bytes compare as unsigned numbers, so a stored -1 sorts last. Other sizes
// compare byte by byte, which is not numeric order for little-endian values.
int cArray::CompareAt(int index, const void* key) const {
    const std::uint8_t* e = Element(index);
    auto cmp = [](auto a, auto b) { return a < b ? -1 : (a > b ? 1 : 0); };
    switch (elementSize_) {
    case 1: return cmp(*e, *static_cast<const std::uint8_t*>(key));
    case 2: {
        std::uint16_t a, b;
        std::memcpy(&a, e, 2);
        std::memcpy(&b, key, 2);
        return cmp(a, b);
    }
    case 4: {
        std::uint32_t a, b;
        std::memcpy(&a, e, 4);
        std::memcpy(&b, key, 4);
        return cmp(a, b);
    }
    default: return std::memcmp(e, key, elementSize_);
    }
}

// Needs elements sorted by CompareAt. On a miss hi is the insertion position; without a key or
// block that is the count. The flag is left alone on a hit, so callers clear it first.
int cArray::BinarySearch(const void* key, bool* notFound) const {
    int lo = 0, hi = static_cast<int>(count_);
    if (hasBlock_ && key) {
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            const int c = CompareAt(mid, key);
            if (c > 0) hi = mid;
            else if (c == 0) return mid;
            else lo = mid + 1;
        }
    }
    if (!notFound) return -1;
    *notFound = true;
    return hi;
}

int cArray::FindFrom(const void* key, int start) const {
    if (!hasBlock_ || !key) return -1;
    for (int i = std::max(start, 0); i < static_cast<int>(count_); ++i)
        if (std::memcmp(Element(i), key, elementSize_) == 0) return i;
    return -1;
}

int cArray::FindInOrder(const void*, int, int, const cAssortment*) const { return -1; }
int cArray::FindWordInOrder(const void*, int, int, char, const cAssortment*) const { return -1; }
int cArray::DecrementAbove(const void*, std::uint32_t) { return static_cast<int>(count_); }

void cArray::Grow(int requestedBytes) {
    if (!hasBlock_) return;
    // Shrinking never cuts the elements in use (an owning array would lose its objects).
    const std::int64_t inUse = static_cast<std::int64_t>(count_) * elementSize_;
    const std::int64_t wanted = GrownCapacity(capacity_, std::max<std::int64_t>(requestedBytes, inUse), 16);
    if (wanted == capacity_) return;
    if (wanted > std::numeric_limits<int>::max()) return;  // InsertAt sees the room is missing
    try {
        // Bytes added by growth get the fill value, so unused slots read as empty.
        block_.resize(static_cast<std::size_t>(wanted), fill_);
        capacity_ = static_cast<int>(wanted);
    } catch (const std::bad_alloc&) {
        DropBlock();
    }
}

int cArray::InsertAt(const void* value, int index) {
    if (index < 0 || !hasBlock_ || !value) return static_cast<int>(count_);
    const std::int64_t count = count_;
    // Inserting past the end also creates the slots between: with count 2 and index 4, three slots
    // are added and the count becomes 5.
    const std::int64_t added = index < count ? 1 : index - count + 1;
    const std::int64_t roomElements = capacity_ / elementSize_;
    if (count + added > roomElements) {
        // The request is in bytes. A full 16-byte block of four 4-byte elements asks for 20 to
        // take one more and gets 32.
        const std::int64_t request = capacity_ + added * elementSize_;
        if (request > std::numeric_limits<int>::max()) return static_cast<int>(count_);
        Grow(static_cast<int>(request));
        // Grow reports nothing back: it may have kept the old size or dropped the block, so the
        // room is checked again before writing.
        if (!hasBlock_ || count + added > capacity_ / elementSize_) return static_cast<int>(count_);
    }
    if (index < count) {
        std::memmove(Element(index + 1), Element(index), static_cast<std::size_t>(count - index) * elementSize_);
    } else if (index > count) {
        // The gap reads as fill bytes, whatever an earlier removal left there.
        std::memset(Element(static_cast<int>(count)), fill_, static_cast<std::size_t>(index - count) * elementSize_);
    }
    std::memcpy(Element(index), value, elementSize_);
    count_ = static_cast<std::uint32_t>(count + added);
    return static_cast<int>(count_);
}

void cArray::RemoveAt(int index) {
    if (!hasBlock_ || index < 0 || index >= static_cast<int>(count_)) return;
    const int last = static_cast<int>(count_) - 1;
    if (index < last)
        std::memmove(Element(index), Element(index + 1), static_cast<std::size_t>(last - index) * elementSize_);
    // The vacated last slot returns to fill bytes, and the count drops only after the move that
    // depends on it.
    std::memset(Element(last), fill_, elementSize_);
    --count_;
}

// Overwrites in place within the count and lets InsertAt extend the array beyond it. Refused input
// gives 0, where InsertAt would give the count.
int cArray::SetAt(const void* value, int index) {
    if (index < 0 || !hasBlock_ || !value) return 0;
    if (index < static_cast<int>(count_)) {
        std::memcpy(Element(index), value, elementSize_);
        return static_cast<int>(count_);
    }
    return InsertAt(value, index);
}

// Gives the stored bytes themselves, for derived arrays whose At returns something else.
std::uint8_t* cArray::RawAt(int index) const {
    if (index < 0 || !hasBlock_ || index >= static_cast<int>(count_)) return nullptr;
    return const_cast<std::uint8_t*>(Element(index));
}

void* cArray::At(int index) { return RawAt(index); }

// Duplicates are kept: an equal element found by the search is pushed one place back by the new
// one.
int cArray::InsertSorted(const void* value) {
    bool notFound = false;
    int index = BinarySearch(value, &notFound);
    if (index < 0) return -1;
    const std::uint32_t before = count_;
    InsertAt(value, index);
    return count_ > before ? index : -1;
}

}  // namespace korvan::core
