#pragma once
// SDL command texts and symbol parameter streams.
//
// A command: SDL(<set>.<symbol>[;<PARAMETER>:<name>="<value>"]...). A parameter stream holds,
// for each parameter, its 16-bit id, the 32-bit count of its value's code units and the units.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "outside/charttoolkit/SdkResources.h"

namespace sdk::vis::sdl {

struct SdlCommand {
    std::u16string set, symbol;
    std::vector<std::pair<std::u16string, std::u16string>> parameters;  // upper-case name, value
};

// ASCII letters in upper case (parameter names compare so).
std::u16string UpperCase(std::u16string_view text);

// None for a text that is no command.
std::optional<SdlCommand> ParseSdlCommand(std::u16string_view text);

using ParameterValues = std::map<uint16_t, std::u16string>;
SDKResult WriteParameters(const ParameterValues& values, base::ISDKStream** out);
// None for a stream that holds no parameters of this form.
std::optional<ParameterValues> ReadParameters(base::ISDKStream& stream);

}  // namespace sdk::vis::sdl
