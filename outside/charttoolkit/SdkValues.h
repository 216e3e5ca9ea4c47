#pragma once
// The toolkit's strings and variants.
//
// A toolkit string holds 16-bit code units; single-byte texts cross by value, each byte one code
// unit (no code-page conversion), and back by the low byte of each unit. A variant holds a type
// code and its value: empty, null, a 32-bit or 64-bit integer, a boolean or a string.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "outside/charttoolkit/SdkResult.h"

namespace sdk {

using SDKString = std::u16string;

SDKString SDKStringCreateA(std::string_view text);
SDKString SDKStringCreateW(std::u16string_view text);
std::string SDKStringToNarrow(std::u16string_view text);

struct SDKAny {
    static constexpr uint16_t kEmpty = 0, kNull = 1, kInt32 = 3, kBool = 12, kString = 14, kInt64 = 20;
    uint16_t type = kEmpty;
    std::optional<std::u16string> text;  // a string; none: a string variant without a string
    int64_t number = 0;                  // an integer or a boolean (not 0: true)
};

SDKAny SDKAnyInitString(std::u16string_view text);
SDKAny SDKAnyInitInt64(int64_t value);
SDKAny SDKAnyInitBool(bool value);
void SDKAnyClear(SDKAny& any);
// Converts between the integer and boolean types, and from a string of digits to them;
// SDK_E_NOT_CONVERTIBLE otherwise (the variant then stays as it was).
SDKResult SDKAnyChangeType(SDKAny& any, uint16_t type);

// The text of a variant: empty for no value, each code unit's low byte for a string.
// Throws std::runtime_error for any other type.
std::string GetAnyValueString(const SDKAny& value);

}  // namespace sdk
