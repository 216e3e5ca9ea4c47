#pragma once
// What the chart engine database job says of a signature check: one text for each result code
// of the set-up (SetupTypes.h). Its install and update sentences are the set-up's own
// (chartloading/setup/SetupResultTexts.h).

#include <cstdint>
#include <string_view>

namespace korvan::chartloading {

std::string_view SignatureResultSentence(int32_t result);

}  // namespace korvan::chartloading
