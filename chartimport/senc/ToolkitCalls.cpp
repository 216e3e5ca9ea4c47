/*
 * Thin wrappers over the toolkit's text, component and variant functions. Component creation
 * passes on toolkit result codes, and reading a variant as text turns a failed conversion into
 * false.
 */
#include "chartimport/senc/ToolkitCalls.h"

#include <stdexcept>

#include "outside/charttoolkit/builder/Components.h"

namespace sorna {

WideString NarrowToWide(std::string_view text) { return sdk::SDKStringCreateA(text); }
std::string WideToNarrow(std::u16string_view text) { return sdk::SDKStringToNarrow(text); }

sdk::SDKResult CreateToolkitComponent(std::string_view classId, std::string_view interfaceName, void** out)
{
    if (!out) return sdk::SDK_E_ARGUMENT;
    *out = nullptr;
    sdk::SDKRefPtr<sdk::ISDKComponent> component;
    if (const sdk::SDKResult created = sdk::SDKCreateComponentInstance(0, classId, component.put()); created != sdk::SDK_OK)
        return created;
    // `component` gives up its reference on return, so the caller relies on the one QueryInterface
    // handed out.
    return component->QueryInterface(sdk::MakeInterfaceId(interfaceName), out);
}

bool ReadAnyText(const sdk::SDKAny& value, std::string& out)
{
    if (value.type == sdk::SDKAny::kEmpty) return false;
    try {
        out = sdk::GetAnyValue<std::string>(value);
    } catch (const std::runtime_error&) {
        // `out` keeps its earlier value here, because the throw comes before the assignment.
        return false;
    }
    return true;
}

}  // namespace sorna
