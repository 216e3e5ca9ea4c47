#pragma once
// Little-endian byte output for the store's packed records.

#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <vector>

namespace ce::store {

class ByteWriter {
public:
    void u8(uint8_t v) { out_.push_back(v); }
    void u16(uint16_t v) { le(v, 2); }
    void u32(uint32_t v) { le(v, 4); }
    void i32(int32_t v) { le(uint32_t(v), 4); }
    void f64(double v)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, 8);
        le(bits, 8);
    }
    void zeros(size_t n) { out_.insert(out_.end(), n, 0); }
    void bytes(std::span<const uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
    size_t size() const { return out_.size(); }
    // Room for n more bytes, so that a long run of values is written without growing.
    void reserve(size_t n) { out_.reserve(out_.size() + n); }
    // The next n bytes, to be written through the pointer before any other call: a long run of
    // values goes in without a check of the size for each of its bytes.
    uint8_t* extend(size_t n)
    {
        const size_t at = out_.size();
        out_.resize(at + n);
        return out_.data() + at;
    }
    // Stores v little-endian in the n bytes at `to`; returns the byte after them.
    static uint8_t* put(uint8_t* to, uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i) *to++ = uint8_t(v >> (8 * i));
        return to;
    }
    // Writes v at an earlier position.
    void patchU32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i) out_[at + size_t(i)] = uint8_t(v >> (8 * i));
    }
    std::vector<uint8_t> take() { return std::move(out_); }

private:
    void le(uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i) out_.push_back(uint8_t(v >> (8 * i)));
    }
    std::vector<uint8_t> out_;
};

// Little-endian reads with a bounds check; a read past the end throws std::out_of_range.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}
    uint8_t u8() { return uint8_t(le(1)); }
    uint16_t u16() { return uint16_t(le(2)); }
    uint32_t u32() { return uint32_t(le(4)); }
    int32_t i32() { return int32_t(uint32_t(le(4))); }
    double f64()
    {
        const uint64_t bits = le(8);
        double v = 0;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    std::span<const uint8_t> bytes(size_t n)
    {
        need(n);
        auto s = data_.subspan(pos_, n);
        pos_ += n;
        return s;
    }
    void skip(size_t n) { bytes(n); }
    bool atEnd() const { return pos_ == data_.size(); }
    size_t left() const { return data_.size() - pos_; }
    size_t position() const { return pos_; }

private:
    void need(size_t n) const
    {
        if (data_.size() - pos_ < n) throw std::out_of_range("packed record ends early");
    }
    uint64_t le(int n)
    {
        need(size_t(n));
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= uint64_t(data_[pos_ + size_t(i)]) << (8 * i);
        pos_ += size_t(n);
        return v;
    }
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};

}  // namespace ce::store
