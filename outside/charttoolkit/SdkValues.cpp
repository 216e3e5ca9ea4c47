#include "outside/charttoolkit/SdkValues.h"

#include <charconv>
#include <stdexcept>

namespace sdk {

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

SDKAny SDKAnyInitString(std::u16string_view text) { return SDKAny{SDKAny::kString, std::u16string(text), 0}; }
SDKAny SDKAnyInitInt64(int64_t value) { return SDKAny{SDKAny::kInt64, std::nullopt, value}; }
SDKAny SDKAnyInitBool(bool value) { return SDKAny{SDKAny::kBool, std::nullopt, value ? 1 : 0}; }
void SDKAnyClear(SDKAny& any) { any = SDKAny{}; }

SDKResult SDKAnyChangeType(SDKAny& any, uint16_t type)
{
    const auto integral = [](uint16_t t) { return t == SDKAny::kInt32 || t == SDKAny::kInt64 || t == SDKAny::kBool; };
    if (!integral(type)) return SDK_E_NOT_CONVERTIBLE;
    int64_t value = 0;
    if (integral(any.type)) {
        value = any.number;
    } else if (any.type == SDKAny::kString && any.text) {
        const std::string digits = SDKStringToNarrow(*any.text);
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc() || end != digits.data() + digits.size()) return SDK_E_NOT_CONVERTIBLE;
    } else {
        return SDK_E_NOT_CONVERTIBLE;
    }
    if (type == SDKAny::kBool) value = value != 0;
    if (type == SDKAny::kInt32) value = static_cast<int32_t>(value);
    any = SDKAny{type, std::nullopt, value};
    return SDK_OK;
}

std::string GetAnyValueString(const SDKAny& value)
{
    switch (value.type) {
    case SDKAny::kEmpty:
    case SDKAny::kNull: return {};
    case SDKAny::kString: return value.text ? SDKStringToNarrow(*value.text) : std::string();
    default: throw std::runtime_error("Unsupported any type in GetAnyValue<std::string>()");
    }
}

}  // namespace sdk
