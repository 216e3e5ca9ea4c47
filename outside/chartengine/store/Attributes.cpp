/*
 * Turns a list of attribute values into one byte blob and back. The blob is a count, then for each
 * value its code, a one-byte tag and a payload whose layout the tag decides. Writer and readValue
 * are the two halves of that layout, so a change to one needs the same change in the other.
 */
#include "outside/chartengine/store/Attributes.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "outside/chartengine/store/ByteWriter.h"

namespace ce {

namespace {

using korvan::win::OleDate;
using korvan::win::Variant;

// These numbers are stored in the blobs, so renumbering them would make blobs already written read
// back wrongly.
enum Tag : uint8_t { kEmpty = 0, kInt = 1, kReal = 2, kText = 3, kList = 4, kBool = 5, kDate = 6 };

struct Writer {
    store::ByteWriter& w;
    void operator()(std::monostate) { w.u8(kEmpty); }
    void operator()(int32_t v)
    {
        w.u8(kInt);
        w.i32(v);
    }
    void operator()(double v)
    {
        w.u8(kReal);
        w.f64(v);
    }
    void operator()(bool v)
    {
        w.u8(kBool);
        w.u8(v ? 1 : 0);
    }
    void operator()(const std::string& v)
    {
        // The length counts bytes, not characters: "abc" becomes the tag 3, the length 3 in four
        // bytes, then three bytes, eight in all.
        w.u8(kText);
        w.u32(uint32_t(v.size()));
        w.bytes({reinterpret_cast<const uint8_t*>(v.data()), v.size()});
    }
    void operator()(const std::vector<int32_t>& v)
    {
        w.u8(kList);
        w.u32(uint32_t(v.size()));
        for (int32_t x : v) w.i32(x);
    }
    void operator()(const OleDate& v)
    {
        w.u8(kDate);
        w.f64(v.days);
    }
};

Variant readValue(store::ByteReader& r)
{
    switch (r.u8()) {
    case kEmpty: return Variant();
    case kInt: return Variant(r.i32());
    case kReal: return Variant(r.f64());
    case kBool: return Variant(r.u8() != 0);
    case kDate: return Variant(OleDate{r.f64()});
    case kText: {
        // A view into the blob, copied into the string so that the value outlives it.
        const auto bytes = r.bytes(r.u32());
        return Variant(std::string(bytes.begin(), bytes.end()));
    }
    case kList: {
        std::vector<int32_t> list(r.u32());
        for (int32_t& x : list) x = r.i32();
        return Variant(std::move(list));
    }
    default: throw std::invalid_argument("unknown attribute value type");
    }
}

}  // namespace

std::vector<uint8_t> packAttributes(std::span<const AttributeValue> values)
{
    store::ByteWriter w;
    w.u32(uint32_t(values.size()));
    for (const AttributeValue& a : values) {
        w.i32(a.code);
        std::visit(Writer{w}, a.value.value());
    }
    return w.take();
}

std::vector<AttributeValue> unpackAttributes(std::span<const uint8_t> blob)
{
    std::vector<AttributeValue> out;
    // No bytes at all reads as no attributes, as does the four-byte zero count that packAttributes
    // writes for an empty list.
    if (blob.empty()) return out;
    store::ByteReader r(blob);
    const uint32_t count = r.u32();
    // Each value takes at least its code and tag: a damaged count reserves no more than the blob holds.
    constexpr size_t kLeastValueBytes = 5;
    // A 24-byte blob that claims 1000 values reserves 4.
    out.reserve(std::min<size_t>(count, blob.size() / kLeastValueBytes));
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t code = r.i32();
        out.push_back({code, readValue(r)});
    }
    return out;
}

}  // namespace ce
