#pragma once
// The toolkit's result codes: 32-bit signed, failing when the top bit is set; 0 is plain
// success and the small positive codes are further successes.

#include <cstdint>

namespace sdk {

using SDKResult = int32_t;

inline constexpr SDKResult SDK_OK = 0;
inline constexpr SDKResult SDK_S_FALSE = 1;  // success: nothing more (the end of an enumeration)
inline constexpr SDKResult SDK_S_FALSE_RESULT = 2;  // success with a false answer (nothing to do)
inline constexpr SDKResult SDK_E_NOT_CONVERTIBLE = static_cast<int32_t>(0x80000001u);
inline constexpr SDKResult SDK_E_GENERAL = static_cast<int32_t>(0x80000002u);  // also: a key is missing
inline constexpr SDKResult SDK_E_INTERNAL = static_cast<int32_t>(0x80000003u);
inline constexpr SDKResult SDK_E_ARGUMENT = static_cast<int32_t>(0x80000004u);
inline constexpr SDKResult SDK_E_POINTER = static_cast<int32_t>(0x80000005u);
inline constexpr SDKResult SDK_E_NOT_INITIALISED = static_cast<int32_t>(0x80000007u);
inline constexpr SDKResult SDK_E_NOT_IMPLEMENTED = static_cast<int32_t>(0x80000009u);
inline constexpr SDKResult SDK_E_CANNOT_PERFORM = static_cast<int32_t>(0x80000010u);
inline constexpr SDKResult SDK_E_NOT_FOUND = static_cast<int32_t>(0x80000011u);
inline constexpr SDKResult SDK_E_EMPTY = static_cast<int32_t>(0x80000012u);
inline constexpr SDKResult SDK_E_CANCELLED = static_cast<int32_t>(0x80000013u);
inline constexpr SDKResult SDK_E_SOURCE = static_cast<int32_t>(0x80000014u);    // the source cannot be read
inline constexpr SDKResult SDK_E_DATABASE = static_cast<int32_t>(0x80000015u);  // a SENC database is damaged

constexpr bool SDKFailed(SDKResult result) { return result < 0; }

}  // namespace sdk
