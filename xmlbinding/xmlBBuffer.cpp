#include "xmlbinding/xmlBBuffer.h"

#include <charconv>
#include <stdexcept>

namespace korvan::xmlb {

void xmlBBuffer::NewLine() { PutChar('\n'); }

void xmlBStringBuffer::Reserve(int32_t needed)
{
    if (needed < capacity_) return;
    int64_t capacity = capacity_;
    while (capacity < needed) capacity = capacity < 2048 ? capacity + 2048 : capacity * 2;
    if (capacity > INT32_MAX - 1) throw std::length_error("xmlBStringBuffer: text too long");
    capacity_ = static_cast<int32_t>(capacity);
    data_.reserve(static_cast<size_t>(capacity_) + 1);
}

void xmlBStringBuffer::PutChar(char c)
{
    Reserve(Length() + 1);
    data_.push_back(c);
}

void xmlBStringBuffer::PutString(std::string_view text)
{
    if (text.size() > static_cast<size_t>(INT32_MAX - Length()))
        throw std::length_error("xmlBStringBuffer: text too long");
    Reserve(Length() + static_cast<int32_t>(text.size()));
    data_.append(text);
}

std::string xmlBStringBuffer::TakeText()
{
    std::string out = std::move(data_);
    data_.clear();
    capacity_ = 0;
    return out;
}

void xmlBPrintDouble(xmlBBuffer& buffer, double value)
{
    // Twenty decimals, then trailing zeros dropped down to one after the point.
    char text[400];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 20);
    if (ec != std::errc()) {
        buffer.PutString("0.0");
        return;
    }
    std::string_view s(text, static_cast<size_t>(end - text));
    if (s.find('.') != std::string_view::npos) {
        while (s.size() >= 2 && s.back() == '0' && s[s.size() - 2] != '.') s.remove_suffix(1);
    }
    buffer.PutString(s);
}

}  // namespace korvan::xmlb
