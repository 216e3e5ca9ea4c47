#pragma once
// The two halves of every record reader and writer of the metrics byte format (little-endian,
// no padding): a writer that only counts while its output is null, and a reader that never
// reads past the end of its input (it throws MetricsError E_FAIL there).

#include <cstdint>
#include <cstring>
#include <span>

#include "manualupdates/model/MetricsError.h"

namespace korvan::manualupdates {

class MetricsOutput {
public:
    explicit MetricsOutput(uint8_t* out) : out_(out) {}
    void bytes(const void* data, size_t n)
    {
        if (out_) std::memcpy(out_ + written_, data, n);
        written_ += uint32_t(n);
    }
    void u16(uint16_t v) { le(v, 2); }
    void u32(uint32_t v) { le(v, 4); }
    void i32(int32_t v) { le(uint32_t(v), 4); }
    void u64(uint64_t v) { le(v, 8); }
    // Where the next byte goes (null while measuring).
    uint8_t* at() const { return out_ ? out_ + written_ : nullptr; }
    void advance(uint32_t n) { written_ += n; }
    uint32_t written() const { return written_; }

private:
    void le(uint64_t v, int n)
    {
        if (out_)
            for (int i = 0; i < n; ++i) out_[written_ + uint32_t(i)] = uint8_t(v >> (8 * i));
        written_ += uint32_t(n);
    }
    uint8_t* out_;
    uint32_t written_ = 0;
};

class MetricsInput {
public:
    explicit MetricsInput(std::span<const uint8_t> in) : in_(in) {}
    std::span<const uint8_t> bytes(size_t n)
    {
        need(n);
        const std::span<const uint8_t> part = in_.subspan(at_, n);
        at_ += n;
        return part;
    }
    uint8_t u8() { return uint8_t(le(1)); }
    uint16_t u16() { return uint16_t(le(2)); }
    uint32_t u32() { return uint32_t(le(4)); }
    int32_t i32() { return int32_t(uint32_t(le(4))); }
    uint64_t u64() { return le(8); }
    size_t consumed() const { return at_; }
    size_t left() const { return in_.size() - at_; }
    // The rest, from the next byte on.
    std::span<const uint8_t> rest() const { return in_.subspan(at_); }
    void skip(size_t n) { bytes(n); }

private:
    void need(size_t n) const
    {
        if (n > in_.size() - at_) throw MetricsError(korvan::win::E_FAIL, "the metrics array ends inside a record");
    }
    uint64_t le(int n)
    {
        const std::span<const uint8_t> b = bytes(size_t(n));
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= uint64_t(b[size_t(i)]) << (8 * i);
        return v;
    }
    std::span<const uint8_t> in_;
    size_t at_ = 0;
};

}  // namespace korvan::manualupdates
