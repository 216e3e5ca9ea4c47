/*
 * Reads typed values out of cArray's byte block and supplies the comparisons that the base rules
 * do not fit. Values are copied with memcpy in both directions, so neither the block nor a key
 * needs the alignment of the type. The CompareAt overrides set the order that the inherited
 * BinarySearch follows.
 */
#include "core/table/TypedArrays.h"

#include "core/table/cAssortment.h"

#include <algorithm>
#include <cstring>

namespace korvan::core {

namespace {
// The value-initialized result is what callers get when At returns null, hence zeros for an index
// out of range.
template <typename T> T ReadAt(const cArray& a, int index) {
    T value{};
    if (const void* p = a.At(index)) std::memcpy(&value, p, sizeof(T));
    return value;
}
}  // namespace

std::uint8_t cByteArray::GetAt(int index) const { return ReadAt<std::uint8_t>(*this, index); }
std::uint32_t cUintArray::GetAt(int index) const { return ReadAt<std::uint32_t>(*this, index); }
cPoint cPointArray::GetAt(int index) const { return ReadAt<cPoint>(*this, index); }
GUID cGUIDArray::GetAt(int index) const { return ReadAt<GUID>(*this, index); }
double cDoubleArray::GetAt(int index) const { return ReadAt<double>(*this, index); }

int cUintArray::FindInOrder(const void* key, int start, int, const cAssortment* order) const {
    if (!order) return FindFrom(key, start);
    if (!key) return -1;
    std::uint32_t wanted;
    std::memcpy(&wanted, key, 4);
    for (int p = std::max(start, 0); p < static_cast<int>(Count()); ++p) {
        const void* e = At(order->Map(p));
        if (!e) continue;
        std::uint32_t v;
        std::memcpy(&v, e, 4);
        // Gives the position in the order, not the index of the element.
        if (v == wanted) return p;
    }
    return -1;
}

int cUintArray::DecrementAbove(const void* limit, std::uint32_t amount) {
    if (!limit) return static_cast<int>(Count());
    std::uint32_t bound;
    std::memcpy(&bound, limit, 4);
    for (int i = 0; i < static_cast<int>(Count()); ++i) {
        std::uint32_t v;
        std::memcpy(&v, Element(i), 4);
        // An element equal to the limit stays. With limit 4 and amount 1, the elements 2, 4, 9
        // become 2, 4, 8.
        if (v > bound) {
            v -= amount;
            std::memcpy(Element(i), &v, 4);
        }
    }
    return static_cast<int>(Count());
}

// Compares the coordinates as signed numbers; the base rule for 8-byte elements compares raw
// bytes, which would misplace negative values.
int cPointArray::CompareAt(int index, const void* key) const {
    cPoint a, b;
    std::memcpy(&a, Element(index), sizeof a);
    std::memcpy(&b, key, sizeof b);
    if (a.x != b.x) return a.x < b.x ? -1 : 1;
    if (a.y != b.y) return a.y < b.y ? -1 : 1;
    return 0;
}

int cDoubleArray::CompareAt(int index, const void* key) const {
    double a, b;
    std::memcpy(&a, Element(index), sizeof a);
    std::memcpy(&b, key, sizeof b);
    // A NaN on either side compares as equal, so a search for NaN reports the first element it
    // probes.
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The array must be sorted by these last 8 bytes, an order that generally differs from the one
// BinarySearch needs.
int cGUIDArray::BinarySearchTail(const void* key, bool* notFound) const {
    int lo = 0, hi = static_cast<int>(Count());
    if (HasBlock() && key) {
        const auto* k = static_cast<const std::uint8_t*>(key) + 8;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            const int c = std::memcmp(Element(mid) + 8, k, 8);
            if (c > 0) hi = mid;
            else if (c == 0) return mid;
            else lo = mid + 1;
        }
    }
    if (!notFound) return -1;
    *notFound = true;
    return hi;
}

}  // namespace korvan::core
