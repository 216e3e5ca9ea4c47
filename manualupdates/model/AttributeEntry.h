#pragma once
// One attribute of an edited object, node or edge: its code and value, with its text dump and
// its check against the object catalogue; and its record in the metrics byte format:
//   i32 code | u16 VARIANT type (0: no value) | value
// Values by type: 1 byte (16, 17), 2 (2, 11, 18), 4 (3, 4, 19, 22), 8 (5, 7); text (8): u32
// character count n > 0, then 2n bytes of UTF-16; array (0x2000 | element type): u32 element
// count n > 0, then the elements. A record without value is 6 bytes.

#include <cstdint>
#include <span>
#include <string>

#include <ostream>

#include "manualupdates/model/ErrorListEntry.h"
#include "manualupdates/model/GeoLists.h"
#include "platform/win/Com.h"

namespace ce {
class ChartObject;
}

namespace korvan::manualupdates {

using korvan::win::Variant;

class CAttributeEntry : public TGDLink<CAttributeEntry> {
public:
    using CList = TGDList<CAttributeEntry>;

    CAttributeEntry() = default;
    CAttributeEntry(int32_t code, Variant value) : code(code), value(std::move(value)) {}
    virtual ~CAttributeEntry() = default;

    // Writes the attribute as text lines ended with "\r\n" (one line, or a header line and a
    // line per element of a list) to the stream; `written` (may be null) gets the bytes
    // written. E_POINTER without a stream.
    virtual korvan::win::HRESULT Dump(std::ostream* stream, uint32_t* written) const;
    // 0 when the value has a type and form the chart engine accepts, 1 when not; the faults
    // (an empty text is one, though accepted) are pushed at the front of `errors` when given,
    // naming the object when one is given.
    virtual int Validate(const ce::ChartObject* object, CErrorList* errors) const;

    int32_t code = -1;  // -1 while unset
    Variant value;
};

// The first entry with that code; null when none.
CAttributeEntry* FindAttribute(const CAttributeEntry::CList& list, int32_t code);
// Replaces the value of the entry with that code when its value has the same type (another
// type leaves the entry as it is), or appends a new entry.
void SetAttribute(CAttributeEntry::CList& list, int32_t code, const Variant& value);
void ClearAttributeList(CAttributeEntry::CList& list);

// Writers: with a null output only measure; return the bytes written (or to be written).
uint32_t SaveAttribute(const CAttributeEntry& entry, uint8_t* out);
uint32_t SaveAttributeList(const CAttributeEntry::CList& list, uint8_t* out);
// Readers: replace the target's content and return the bytes consumed; throw MetricsError
// (E_FAIL) when the record runs past the end of `in`.
uint32_t LoadAttribute(CAttributeEntry& entry, std::span<const uint8_t> in);
uint32_t LoadAttributeList(CAttributeEntry::CList& list, std::span<const uint8_t> in);

}  // namespace korvan::manualupdates
