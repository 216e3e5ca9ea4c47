/*
 * Keeps attributes in a linked list, at most one per code when they are set through SetAttribute,
 * and turns them into metrics bytes and back. A record is a code, a type and then the value; a
 * list is a count followed by its records. Saving and loading both return the number of bytes they
 * passed, and the list functions use it to step from one record to the next. The reader accepts
 * more number types than the writer produces and folds them into the few that a value can hold.
 */
#include "manualupdates/model/AttributeEntry.h"

#include <QString>

#include <bit>
#include <string>
#include <vector>

#include "manualupdates/model/MetricsBytes.h"

namespace korvan::manualupdates {

using korvan::win::OleDate;

namespace {

// VARIANT types of the records.
enum : uint16_t {
    kVtEmpty = 0, kVtI2 = 2, kVtI4 = 3, kVtR4 = 4, kVtR8 = 5, kVtDate = 7, kVtBstr = 8, kVtBool = 11,
    kVtI1 = 16, kVtUi1 = 17, kVtUi2 = 18, kVtUi4 = 19, kVtInt = 22, kVtArray = 0x2000,
};

// The size of an element of an array record; 0 for a type an array does not hold.
uint32_t elementSize(uint16_t type)
{
    // Texts and dates give 0 here, so an array of them is treated as a record without a value.
    switch (type) {
    case kVtI1: case kVtUi1: return 1;
    case kVtI2: case kVtBool: case kVtUi2: return 2;
    case kVtI4: case kVtR4: case kVtUi4: case kVtInt: return 4;
    case kVtR8: return 8;
    default: return 0;
    }
}

std::u16string utf16(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toStdU16String();
}

// The record's value; the type written is 0 for a value the format does not carry.
void writeValue(const Variant& value, MetricsOutput& out)
{
    if (const int32_t* v = value.Get<int32_t>()) {
        out.u16(kVtI4);
        out.i32(*v);
    } else if (const double* v = value.Get<double>()) {
        out.u16(kVtR8);
        out.u64(std::bit_cast<uint64_t>(*v));
    } else if (const bool* v = value.Get<bool>()) {
        out.u16(kVtBool);
        // True is written with all 16 bits set, but the reader takes any number other than 0 as
        // true.
        out.u16(*v ? 0xFFFF : 0);
    } else if (const OleDate* v = value.Get<OleDate>()) {
        out.u16(kVtDate);
        out.u64(std::bit_cast<uint64_t>(v->days));
    } else if (const std::string* v = value.Get<std::string>(); v && !v->empty()) {
        // Only a text with content gets here; an empty text or list is written as an empty value
        // and so loses its type when loaded again.
        const std::u16string text = utf16(*v);
        out.u16(kVtBstr);
        // The count is in UTF-16 units and no terminator follows: "Buoy" is written as the type,
        // the count 4 and 8 bytes of text.
        out.u32(uint32_t(text.size()));
        for (char16_t c : text) out.u16(uint16_t(c));
    } else if (const std::vector<int32_t>* v = value.Get<std::vector<int32_t>>(); v && !v->empty()) {
        out.u16(kVtArray | kVtI4);
        out.u32(uint32_t(v->size()));
        for (int32_t e : *v) out.i32(e);
    } else {
        out.u16(kVtEmpty);
    }
}

// One value of a scalar type from the input; empty for a type the reader does not know.
Variant readScalar(uint16_t type, MetricsInput& in)
{
    switch (type) {
    // The cast to a signed byte keeps the sign: 0xFF becomes -1 here but 255 for the unsigned type
    // below.
    case kVtI1: return Variant(int32_t(int8_t(in.u8())));
    case kVtUi1: return Variant(int32_t(in.u8()));
    case kVtI2: return Variant(int32_t(int16_t(in.u16())));
    case kVtUi2: return Variant(int32_t(in.u16()));
    case kVtBool: return Variant(in.u16() != 0);
    case kVtI4: case kVtUi4: case kVtInt: return Variant(in.i32());
    case kVtR4: return Variant(double(std::bit_cast<float>(in.u32())));
    case kVtR8: return Variant(std::bit_cast<double>(in.u64()));
    case kVtDate: return Variant(OleDate{std::bit_cast<double>(in.u64())});
    default: return Variant();
    }
}

}  // namespace

CAttributeEntry* FindAttribute(const CAttributeEntry::CList& list, int32_t code)
{
    for (CAttributeEntry* e = list.First(); e; e = e->next)
        if (e->code == code) return e;
    return nullptr;
}

void SetAttribute(CAttributeEntry::CList& list, int32_t code, const Variant& value)
{
    if (CAttributeEntry* e = FindAttribute(list, code)) {
        // An existing entry keeps its type: a new value is taken only if it is of the same kind,
        // so setting a real on a whole number leaves the entry unchanged.
        if (e->value.value().index() == value.value().index()) e->value = value;
        return;
    }
    list.Append(new CAttributeEntry(code, value));
}

void ClearAttributeList(CAttributeEntry::CList& list) { list.Clear(); }

uint32_t SaveAttribute(const CAttributeEntry& entry, uint8_t* out)
{
    // Only a pointer is passed, so the caller must provide room for the whole record; a whole
    // number takes 10 bytes: 4 for the code, 2 for the type and 4 for the value.
    MetricsOutput w(out);
    w.i32(entry.code);
    writeValue(entry.value, w);
    return w.written();
}

uint32_t SaveAttributeList(const CAttributeEntry::CList& list, uint8_t* out)
{
    MetricsOutput w(out);
    w.u32(list.Count());
    // Each record is written at the current position by a writer of its own, so this one must be
    // advanced by the size returned or the next record would overwrite it.
    for (const CAttributeEntry* e = list.First(); e; e = e->next) w.advance(SaveAttribute(*e, w.at()));
    return w.written();
}

uint32_t LoadAttribute(CAttributeEntry& entry, std::span<const uint8_t> bytes)
{
    MetricsInput in(bytes);
    entry.code = in.i32();
    entry.value = Variant();
    const uint16_t type = in.u16();
    // A record without a code, or of a type the format does not know, carries no value: what
    // follows its type is the next record.
    if (entry.code <= 0 || type == kVtEmpty) return uint32_t(in.consumed());
    if (type == kVtBstr) {
        const uint32_t n = in.u32();
        if (n == 0) return uint32_t(in.consumed());
        // Dividing what is left avoids an overflow: a count of 0x80000000 doubled in 32 bits would
        // be 0 and pass. The check also comes before the text is allocated.
        if (n > in.left() / 2) throw MetricsError(korvan::win::E_FAIL, "a text attribute runs past the metrics array");
        std::u16string text(n, u'\0');
        for (char16_t& c : text) c = char16_t(in.u16());
        entry.value = Variant(QString::fromStdU16String(text).toStdString());
        return uint32_t(in.consumed());
    }
    if (type & kVtArray) {
        // Removes the array flag and leaves the element type: 0x2003 becomes 3, a 32-bit whole
        // number.
        const uint16_t element = type & ~kVtArray;
        const uint32_t size = elementSize(element);
        if (size == 0) return uint32_t(in.consumed());
        const uint32_t n = in.u32();
        if (n == 0) return uint32_t(in.consumed());
        if (n > in.left() / size) throw MetricsError(korvan::win::E_FAIL, "an array attribute runs past the metrics array");
        std::vector<int32_t> values;
        values.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            // Reals are read too, although they are dropped below, because the input must move
            // past them to reach the next record.
            const Variant v = readScalar(element, in);
            int32_t number = 0;
            if (v.ToInt32(number) == korvan::win::S_OK) values.push_back(number);
        }
        // Lists hold whole numbers; an array of reals has no value here.
        if (element != kVtR4 && element != kVtR8) entry.value = Variant(std::move(values));
        return uint32_t(in.consumed());
    }
    entry.value = readScalar(type, in);
    return uint32_t(in.consumed());
}

uint32_t LoadAttributeList(CAttributeEntry::CList& list, std::span<const uint8_t> bytes)
{
    // The old entries go first, so if loading throws, the list holds just the records read up to
    // then.
    list.Clear();
    MetricsInput in(bytes);
    const uint32_t n = in.u32();
    for (uint32_t i = 0; i < n; ++i) {
        // Owned here until Append takes it, so an exception from LoadAttribute does not leak the
        // entry.
        auto entry = std::make_unique<CAttributeEntry>();
        // LoadAttribute reads through its own input over the remaining bytes; skipping what it
        // consumed brings this one to the start of the next record.
        in.skip(LoadAttribute(*entry, in.rest()));
        list.Append(entry.release());
    }
    return uint32_t(in.consumed());
}

}  // namespace korvan::manualupdates
