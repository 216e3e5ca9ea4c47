#pragma once
// Arrays of references: one pointer per element, fill byte 0. A null pointer and the value -1
// both mark an empty slot.
//
// cTableArray, cArrayArray and cMultitudeArray own their objects: removing or replacing an
// element deletes the object it held, and destroying the array deletes them all. Copying one
// would make two arrays own the same objects, so a copy is refused (the target is emptied and
// the refusal logged). cIUnknownArray holds one reference per element and releases each
// exactly once; a pointer added or set brings its reference with it (storing the pointer a slot
// already holds releases the reference held before: the caller's new one takes its place).

#include "core/table/cArray.h"

#include <cstdint>

namespace korvan::core {

class cTable;

// What an interface array holds: an object counted by AddRef and Release.
class IUnknown {
public:
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

// One heap block and its count. No operation of the program makes one; multitude columns
// hold only empty slots.
class cMultitude : public cObject {
public:
    cMultitude() = default;
    ~cMultitude() override = default;
    std::vector<std::uint8_t>& Block() { return block_; }
    std::uint32_t Count() const { return static_cast<std::uint32_t>(block_.size()); }

private:
    std::vector<std::uint8_t> block_;
};

// True for the two empty-slot markers.
inline bool IsEmptySlot(const void* p) {
    return p == nullptr || reinterpret_cast<std::uintptr_t>(p) == ~std::uintptr_t(0);
}

// Base of the reference arrays. Values are pointers to the pointer.
class cReferenceArray : public cArray {
public:
    cReferenceArray() { ResetWithElementSize(sizeof(void*)); }
    cReferenceArray(const cReferenceArray&) = delete;
    // CopyFrom (refused by the owning arrays).
    cReferenceArray& operator=(const cReferenceArray& source) {
        if (this != &source) CopyFrom(source);
        return *this;
    }

    // RemoveAt(-1).
    void Reset() override { RemoveAt(-1); }
    // First index at or after start holding the same pointer.
    int FindFrom(const void* key, int start) const override;
    // Drops (deletes or releases) the object held at index, then removes the element; -1 drops
    // every element and empties the array.
    void RemoveAt(int index) override;
    // Drops the object held at index, then stores.
    int SetAt(const void* value, int index) override;

protected:
    // The pointer at index, null for an empty slot or out of range.
    void* PointerAt(int index) const;
    // Empties the slot and deletes or releases what it held.
    virtual void DropAt(int index) = 0;
    void DropAll();
};

class cOwningArray : public cReferenceArray {
public:
    ~cOwningArray() override { DropAll(); }
    // Refused: empties this array and logs.
    void CopyFrom(const cArray& source) override;
    // Deletes the object held at index, then stores. Storing the object the slot already holds
    // deletes nothing: deleting it would leave the slot holding a deleted object.
    int SetAt(const void* value, int index) override;
    cObject* ObjectAt(int index) const { return static_cast<cObject*>(PointerAt(index)); }

protected:
    void DropAt(int index) override;
};

class cTableArray : public cOwningArray {
public:
    std::uint32_t TypeCode() const override { return kTypeTable; }
    cTable* GetAt(int index) const;
};

class cArrayArray : public cOwningArray {
public:
    std::uint32_t TypeCode() const override { return kArrayOfArraysTypeCode; }
    cArray* GetAt(int index) const { return static_cast<cArray*>(ObjectAt(index)); }
};

class cMultitudeArray : public cOwningArray {
public:
    std::uint32_t TypeCode() const override { return kTypeMultitude; }
    cMultitude* GetAt(int index) const { return static_cast<cMultitude*>(ObjectAt(index)); }
};

class cIUnknownArray : public cReferenceArray {
public:
    ~cIUnknownArray() override { DropAll(); }
    // Releases the own references, copies the elements and adds a reference to each.
    void CopyFrom(const cArray& source) override;
    std::uint32_t TypeCode() const override { return kTypeUnknown; }
    // The pointer, null for an empty slot or an index out of range.
    IUnknown* GetAt(int index) const { return static_cast<IUnknown*>(PointerAt(index)); }

protected:
    // Releases the reference; an exception raised by Release is logged and swallowed.
    void DropAt(int index) override;
};

}  // namespace korvan::core
