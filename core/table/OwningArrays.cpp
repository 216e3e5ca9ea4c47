/*
 * Manages arrays whose slots hold pointers, and decides what happens to the target when a slot is
 * given up. Removing or overwriting goes through DropAt first and only then to cArray, which
 * handles the slots themselves. The owning array deletes its object there, while the interface
 * array releases its reference. Copying follows from that: owned objects are refused, interfaces
 * gain a reference.
 */
#include "core/table/OwningArrays.h"

#include "core/table/cTable.h"
#include "platform/win/Trace.h"

#include <cstring>

namespace korvan::core {

namespace {

// The argument is the address of a pointer, not the object's address; the byte copy makes no
// demand on the slot's alignment.
void* PointerOf(const void* value) {
    void* p = nullptr;
    if (value) std::memcpy(&p, value, sizeof p);
    return p;
}

}  // namespace

void* cReferenceArray::PointerAt(int index) const {
    void* p = PointerOf(RawAt(index));
    return IsEmptySlot(p) ? nullptr : p;
}

void cReferenceArray::DropAll() {
    for (int i = 0; i < static_cast<int>(Count()); ++i) DropAt(i);
}

int cReferenceArray::FindFrom(const void* key, int start) const {
    if (!key) return -1;
    const void* wanted = PointerOf(key);
    for (int i = start < 0 ? 0 : start; i < static_cast<int>(Count()); ++i)
        if (PointerOf(RawAt(i)) == wanted) return i;
    return -1;
}

void cReferenceArray::RemoveAt(int index) {
    if (index == -1) {
        // The targets must be dropped while the slots can still be read, so this comes before the
        // reset.
        DropAll();
        ResetWithElementSize(sizeof(void*));
        return;
    }
    if (index < 0 || index >= static_cast<int>(Count())) return;
    DropAt(index);
    cArray::RemoveAt(index);
}

int cReferenceArray::SetAt(const void* value, int index) {
    // Checked before the drop, so a refused call leaves the old target in place.
    if (index < 0 || !value) return 0;
    DropAt(index);
    return cArray::SetAt(value, index);
}

// ---- owning arrays ----------------------------------------------------------------------------

void cOwningArray::CopyFrom(const cArray& source) {
    if (this == &source) return;
    korvan::win::LogError("cOwningArray::CopyFrom", "an array that owns its objects is not copied");
    // The refused copy still empties this array, and its own objects are deleted.
    RemoveAt(-1);
}

void cOwningArray::DropAt(int index) {
    cObject* object = ObjectAt(index);
    // The slot is cleared before the delete, so a destructor that looks into this array does not
    // meet the dying object.
    if (void* e = RawAt(index)) std::memset(e, 0, sizeof(void*));
    delete object;
}

int cOwningArray::SetAt(const void* value, int index) {
    if (index < 0 || !value) return 0;
    // Storing the pointer a slot already holds must bypass the base method, which would delete the
    // object and then store its stale address.
    if (PointerOf(value) == PointerAt(index)) return cArray::SetAt(value, index);
    return cReferenceArray::SetAt(value, index);
}

// The cast is unchecked, so only cTable objects may be put into this array.
cTable* cTableArray::GetAt(int index) const { return static_cast<cTable*>(ObjectAt(index)); }

// ---- interface array --------------------------------------------------------------------------

void cIUnknownArray::DropAt(int index) {
    IUnknown* unknown = GetAt(index);
    if (void* e = RawAt(index)) std::memset(e, 0, sizeof(void*));
    if (!unknown) return;
    // An exception from Release is logged and ends here, so DropAll can go on to the remaining
    // slots.
    try {
        unknown->Release();
    } catch (...) {
        korvan::win::LogError("cIUnknownArray::RemoveAt", "Release raised an exception");
    }
}

void cIUnknownArray::CopyFrom(const cArray& source) {
    if (this == &source) return;
    RemoveAt(-1);
    // The array has been emptied by now, so a source of another kind leaves it empty.
    if (!dynamic_cast<const cIUnknownArray*>(&source)) return;
    cArray::CopyFrom(source);
    for (int i = 0; i < static_cast<int>(Count()); ++i) {
        IUnknown* unknown = GetAt(i);
        if (!unknown) continue;
        try {
            // Balances the Release that DropAt makes later for the same slot.
            unknown->AddRef();
        } catch (...) {
            korvan::win::LogError("cIUnknownArray::CopyFrom", "AddRef raised an exception");
        }
    }
}

}  // namespace korvan::core
