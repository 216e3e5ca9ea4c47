#pragma once
// What the chart engine database job says of a signature check, an install and an update, and
// the chart loading window of a removal: one text for each result code of the set-up
// (SetupTypes.h).

#include <cstdint>
#include <string_view>

namespace korvan::chartloading {

std::string_view SignatureResultSentence(int32_t result);
std::string_view InstallResultSentence(int32_t result);
std::string_view UpdateResultSentence(int32_t result);
// A removal's text; `failed` tells whether the result is one of the removal's failures.
std::string_view RemoveResultSentence(int32_t result, bool* failed = nullptr);

}  // namespace korvan::chartloading
