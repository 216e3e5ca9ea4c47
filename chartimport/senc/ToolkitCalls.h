#pragma once
// The program's small helpers for calling the chart toolkit: texts to and from the toolkit's
// wide texts (byte for code unit, no code-page conversion), components by class name, text
// variants, and the counted base of every object the program hands to the toolkit.

#include <string>
#include <string_view>

#include "outside/charttoolkit/SdkComponent.h"
#include "outside/charttoolkit/SdkValues.h"

namespace sorna {

using WideString = sdk::SDKString;

WideString NarrowToWide(std::string_view text);
std::string WideToNarrow(std::u16string_view text);

// Creates the toolkit component `classId` and asks it for interface I into `out`: 0x80000004
// for a null `out`, else the first failing toolkit result or 0.
sdk::SDKResult CreateToolkitComponent(std::string_view classId, std::string_view interfaceName, void** out);
template <class I>
sdk::SDKResult CreateToolkitComponent(std::string_view classId, sdk::SDKRefPtr<I>& out)
{
    return CreateToolkitComponent(classId, I::kInterfaceName, out.putVoid());
}

// A variant's text: false for an empty variant or one that is no text.
bool ReadAnyText(const sdk::SDKAny& value, std::string& out);

namespace util {
// Counted, answering for I's name and "ISDKComponent"; see sdk::ComponentImpl.
template <class I>
using SDKComponentImpl = sdk::ComponentImpl<I>;
}  // namespace util

}  // namespace sorna
