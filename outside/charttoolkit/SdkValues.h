#pragma once
// The toolkit's strings and variants.
//
// A toolkit string holds 16-bit code units; single-byte texts cross by value, each byte one code
// unit (no code-page conversion), and back by the low byte of each unit. A variant holds a 16-bit
// type code and its value; the codes are the toolkit's (see SDKAny).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "outside/charttoolkit/SdkArray.h"
#include "outside/charttoolkit/SdkResult.h"
#include "outside/charttoolkit/SdkTime.h"

namespace sdk {

using SDKString = std::u16string;

SDKString SDKStringCreateA(std::string_view text);
SDKString SDKStringCreateW(std::u16string_view text);
std::string SDKStringToNarrow(std::u16string_view text);
// A string made empty, and one whose text is given back (it is empty afterwards).
void SDKStringInit(SDKString* text);
void SDKStringDelete(SDKString* text);

struct SDKAny {
    // Type codes: 2-5 unsigned integers of 8, 16, 32 and 64 bits, 6-9 signed integers of 8, 16,
    // 32 and 64 bits, 10 a 32-bit and 11 a 64-bit float, 13 an SDKTime.
    static constexpr uint16_t kEmpty = 0, kNull = 1;
    static constexpr uint16_t kUInt8 = 2, kUInt16 = 3, kUInt32 = 4, kUInt64 = 5;
    static constexpr uint16_t kInt8 = 6, kInt16 = 7, kInt32 = 8, kInt64 = 9;
    static constexpr uint16_t kFloat = 10, kDouble = 11, kBool = 12, kTime = 13, kString = 14, kArray = 16;
    uint16_t type = kEmpty;
    std::optional<std::u16string> text;  // a string; none: a string variant without a string
    int64_t number = 0;                  // an integer, a boolean (not 0: true) or a time, in the type's range
    double real = 0;                     // a float or a double
    std::shared_ptr<const SDKArray> array;  // an array (shared by copies; SDKAnyDuplicate copies it)
};

// Whether the code is one of the integer codes (2-9), and of the two floats (10, 11).
constexpr bool SDKAnyIsInteger(uint16_t type) { return type >= SDKAny::kUInt8 && type <= SDKAny::kInt64; }
constexpr bool SDKAnyIsReal(uint16_t type) { return type == SDKAny::kFloat || type == SDKAny::kDouble; }

// An empty variant.
void SDKAnyInit(SDKAny* any);
SDKAny SDKAnyInitString(std::u16string_view text);
// An integer of one of the codes 2-9, kept in that type's range (cut as a cast to it would).
SDKAny SDKAnyInitInteger(uint16_t type, int64_t value);
SDKAny SDKAnyInitInt64(int64_t value);
SDKAny SDKAnyInitBool(bool value);
SDKAny SDKAnyInitReal(uint16_t type, double value);  // type kFloat or kDouble
SDKAny SDKAnyInitTime(SDKTime value);
// An array variant that takes the array over (null: SDK_E_POINTER and `out` unchanged).
SDKResult SDKAnyInitArray(SDKArrayPtr array, SDKAny* out);
void SDKAnyClear(SDKAny& any);
// A deep copy of `from` into `to` (an array is copied, not shared); SDK_E_POINTER for a null `to`.
SDKResult SDKAnyDuplicate(const SDKAny& from, SDKAny* to);
// Converts between the integer, float, boolean and time codes, and from a string of decimal
// digits to them; SDK_E_NOT_CONVERTIBLE otherwise (the variant then stays as it was). A value
// outside the target integer type's range is not convertible either.
SDKResult SDKAnyChangeType(SDKAny& any, uint16_t type);

// The text of a variant: empty for no value, each code unit's low byte for a string.
// Throws std::runtime_error for any other type.
template <typename T>
T GetAnyValue(const SDKAny& value);
template <>
std::string GetAnyValue<std::string>(const SDKAny& value);

}  // namespace sdk
