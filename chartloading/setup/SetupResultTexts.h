#pragma once
// What the chart database set-up says of an operation's result code (SetupTypes.h): one
// sentence for each code that the operation returns, and its success sentence for any other.

#include <cstdint>
#include <string_view>

namespace korvan::chartloading {

enum class SetupOperation { Install, Update, SetDefault, Remove };

std::string_view SetupResultSentence(SetupOperation operation, int32_t result);
// Whether `result` is one of the failures that `operation` returns.
bool SetupResultFailed(SetupOperation operation, int32_t result);

}  // namespace korvan::chartloading
