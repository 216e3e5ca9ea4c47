#pragma once
// The fixed-size typed arrays of the table library. Each is a cArray whose element size (and
// type code) is its own; the fill byte stays 0.

#include "core/table/cArray.h"
#include "platform/win/Com.h"

#include <cstdint>
#include <type_traits>

namespace korvan::core {

using GUID = korvan::win::Guid;
static_assert(sizeof(GUID) == 16 && std::is_trivially_copyable_v<GUID>);

// A point of a point column: x then y.
struct cPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const cPoint&, const cPoint&) = default;
};
static_assert(sizeof(cPoint) == 8);

class cByteArray : public cArray {
public:
    cByteArray() { Reset(); }
    void Reset() override { ResetWithElementSize(1); }
    std::uint32_t TypeCode() const override { return kTypeByte; }
    // The value, 0 when out of range.
    std::uint8_t GetAt(int index) const;
};

class cWordArray : public cArray {
public:
    cWordArray() { Reset(); }
    void Reset() override { ResetWithElementSize(2); }
    std::uint32_t TypeCode() const override { return kTypeWord; }
};

class cUintArray : public cArray {
public:
    cUintArray() = default;
    // First position at or after start whose element (read through the order's Map when one is
    // given) equals the unsigned key; without an order it is FindFrom. `length` is not used.
    int FindInOrder(const void* key, int start, int length, const cAssortment* order) const override;
    int FindWordInOrder(const void*, int, int, char, const cAssortment*) const override { return -1; }
    // Subtracts amount from every element greater than the limit; gives the count.
    int DecrementAbove(const void* limit, std::uint32_t amount) override;
    // The value, 0 when out of range.
    std::uint32_t GetAt(int index) const;
};

class cPointArray : public cArray {
public:
    cPointArray() { Reset(); }
    void Reset() override { ResetWithElementSize(8); }
    std::uint32_t TypeCode() const override { return kTypePoint; }
    // The point, (0, 0) when out of range.
    cPoint GetAt(int index) const;

protected:
    // Ordered by x, then y.
    int CompareAt(int index, const void* key) const override;
};

class cGUIDArray : public cArray {
public:
    cGUIDArray() { Reset(); }
    void Reset() override { ResetWithElementSize(16); }
    std::uint32_t TypeCode() const override { return kTypeGuid; }
    // BinarySearch comparing only the last 8 bytes (the fourth GUID field), memcmp order.
    int BinarySearchTail(const void* key, bool* notFound = nullptr) const;
    // The GUID, all zeros when out of range.
    GUID GetAt(int index) const;
    // (BinarySearch compares all 16 bytes in memcmp order: the base rule for 16-byte elements.)
};

class cDoubleArray : public cArray {
public:
    cDoubleArray() { Reset(); }
    void Reset() override { ResetWithElementSize(8); }
    std::uint32_t TypeCode() const override { return kTypeDouble; }
    // The value, 0.0 when out of range.
    double GetAt(int index) const;

protected:
    int CompareAt(int index, const void* key) const override;
};

}  // namespace korvan::core
