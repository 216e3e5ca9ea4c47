#include "outside/charttoolkit/SdkValues.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace sdk {

namespace {

// The range of each integer code.
struct IntegerRange {
    long double low, high;
};
IntegerRange RangeOf(uint16_t type)
{
    switch (type) {
    case SDKAny::kUInt8: return {0, 255};
    case SDKAny::kUInt16: return {0, 65535};
    case SDKAny::kUInt32: return {0, 4294967295.0L};
    case SDKAny::kUInt64: return {0, 18446744073709551615.0L};
    case SDKAny::kInt8: return {-128, 127};
    case SDKAny::kInt16: return {-32768, 32767};
    case SDKAny::kInt32: return {-2147483648.0L, 2147483647.0L};
    default: return {-9223372036854775808.0L, 9223372036854775807.0L};
    }
}

// The value cut to the type's width, as a cast to it.
int64_t CutTo(uint16_t type, int64_t value)
{
    switch (type) {
    case SDKAny::kUInt8: return static_cast<uint8_t>(value);
    case SDKAny::kUInt16: return static_cast<uint16_t>(value);
    case SDKAny::kUInt32: return static_cast<uint32_t>(value);
    case SDKAny::kInt8: return static_cast<int8_t>(value);
    case SDKAny::kInt16: return static_cast<int16_t>(value);
    case SDKAny::kInt32: return static_cast<int32_t>(value);
    default: return value;  // 64-bit: an unsigned one is kept in its bits
    }
}

constexpr bool Numeric(uint16_t type)
{
    return SDKAnyIsInteger(type) || SDKAnyIsReal(type) || type == SDKAny::kBool || type == SDKAny::kTime;
}

// The value of a numeric variant as a wide real (an unsigned 64-bit one read as unsigned).
long double ValueOf(const SDKAny& any)
{
    if (SDKAnyIsReal(any.type)) return any.real;
    if (any.type == SDKAny::kUInt64) return static_cast<long double>(static_cast<uint64_t>(any.number));
    return static_cast<long double>(any.number);
}

}  // namespace

SDKString SDKStringCreateA(std::string_view text)
{
    SDKString out;
    out.reserve(text.size());
    for (char c : text) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return out;
}

SDKString SDKStringCreateW(std::u16string_view text) { return SDKString(text); }

std::string SDKStringToNarrow(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char16_t unit : text) out.push_back(static_cast<char>(unit & 0xFF));
    return out;
}

void SDKStringInit(SDKString* text)
{
    if (text) text->clear();
}

void SDKStringDelete(SDKString* text)
{
    if (text) SDKString().swap(*text);
}

void SDKAnyInit(SDKAny* any)
{
    if (any) *any = SDKAny{};
}

SDKAny SDKAnyInitString(std::u16string_view text)
{
    SDKAny any;
    any.type = SDKAny::kString;
    any.text = std::u16string(text);
    return any;
}

SDKAny SDKAnyInitInteger(uint16_t type, int64_t value)
{
    if (!SDKAnyIsInteger(type)) throw std::invalid_argument("SDKAnyInitInteger: not an integer type");
    SDKAny any;
    any.type = type;
    any.number = CutTo(type, value);
    return any;
}

SDKAny SDKAnyInitInt64(int64_t value) { return SDKAnyInitInteger(SDKAny::kInt64, value); }

SDKAny SDKAnyInitBool(bool value)
{
    SDKAny any;
    any.type = SDKAny::kBool;
    any.number = value ? 1 : 0;
    return any;
}

SDKAny SDKAnyInitReal(uint16_t type, double value)
{
    if (!SDKAnyIsReal(type)) throw std::invalid_argument("SDKAnyInitReal: not a float type");
    SDKAny any;
    any.type = type;
    any.real = type == SDKAny::kFloat ? static_cast<double>(static_cast<float>(value)) : value;
    return any;
}

SDKAny SDKAnyInitTime(SDKTime value)
{
    SDKAny any;
    any.type = SDKAny::kTime;
    any.number = value;
    return any;
}

SDKResult SDKAnyInitArray(SDKArrayPtr array, SDKAny* out)
{
    if (!array || !out) return SDK_E_POINTER;
    SDKAny any;
    any.type = SDKAny::kArray;
    any.array = std::shared_ptr<const SDKArray>(array.release(), SDKArrayDeleter());
    *out = std::move(any);
    return SDK_OK;
}

void SDKAnyClear(SDKAny& any) { any = SDKAny{}; }

SDKResult SDKAnyDuplicate(const SDKAny& from, SDKAny* to)
{
    if (!to) return SDK_E_POINTER;
    SDKAny copy = from;
    if (from.array) copy.array = std::make_shared<const SDKArray>(*from.array);
    *to = std::move(copy);
    return SDK_OK;
}

SDKResult SDKAnyChangeType(SDKAny& any, uint16_t type)
{
    if (!Numeric(type)) return SDK_E_NOT_CONVERTIBLE;
    SDKAny from = any;
    if (from.type == SDKAny::kString && from.text) {
        const std::string digits = SDKStringToNarrow(*from.text);
        int64_t value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc() || end != digits.data() + digits.size()) return SDK_E_NOT_CONVERTIBLE;
        from = SDKAnyInitInt64(value);
    }
    if (!Numeric(from.type)) return SDK_E_NOT_CONVERTIBLE;

    const long double value = ValueOf(from);
    if (std::isnan(value)) return SDK_E_NOT_CONVERTIBLE;
    SDKAny to;
    to.type = type;
    if (SDKAnyIsReal(type)) {
        to.real = type == SDKAny::kFloat ? static_cast<double>(static_cast<float>(value)) : static_cast<double>(value);
    } else if (type == SDKAny::kBool) {
        to.number = value != 0;
    } else {
        const long double whole = std::trunc(value);
        const IntegerRange range = RangeOf(type == SDKAny::kTime ? SDKAny::kInt64 : type);
        if (whole < range.low || whole > range.high) return SDK_E_NOT_CONVERTIBLE;
        to.number = type == SDKAny::kUInt64 && whole > 9223372036854775807.0L
                        ? static_cast<int64_t>(static_cast<uint64_t>(whole))
                        : static_cast<int64_t>(whole);
    }
    any = std::move(to);
    return SDK_OK;
}

template <>
std::string GetAnyValue<std::string>(const SDKAny& value)
{
    switch (value.type) {
    case SDKAny::kEmpty:
    case SDKAny::kNull: return {};
    case SDKAny::kString: return value.text ? SDKStringToNarrow(*value.text) : std::string();
    default: throw std::runtime_error("Unsupported any type in GetAnyValue<std::string>()");
    }
}

}  // namespace sdk
