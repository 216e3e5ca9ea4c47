#pragma once
// What the chart engine database job says of a signature check: one text for each result code
// of the set-up (SetupTypes.h). Its install and update sentences are the set-up's own
// (chartloading/setup/SetupResultTexts.h).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvan::chartloading {

std::string_view SignatureResultSentence(int32_t result);

// Why no signature can be checked, in plain words: the engine's key `keyFile` is missing, or
// cannot be read.
std::string SignatureKeySentence(const std::filesystem::path& keyFile);

}  // namespace korvan::chartloading
