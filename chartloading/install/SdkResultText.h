#pragma once
// The chart toolkit's texts of its result codes, as its installs and validations report them.

#include <cstdint>
#include <string>

namespace korvan::chartloading {

// The text of a toolkit result code; "SDKResult do not have case in sdk_result_output.h" for a
// code without one.
std::string GetSdkResultText(uint32_t code);

// The toolkit counts these builder results as warnings, every other as an error.
bool IsSdkWarning(uint32_t code);

// Bit 31 set: the code reports a failure.
constexpr bool IsSdkFailure(uint32_t code) { return (code & 0x80000000u) != 0; }

}  // namespace korvan::chartloading
