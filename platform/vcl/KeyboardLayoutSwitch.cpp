/*
 * Checks the form of a layout name and then stores it as the process's choice; activation changes
 * only a string held in memory.
 */
#include "platform/vcl/KeyboardLayoutSwitch.h"

#include <algorithm>
#include <cctype>

namespace korvan::vcl {

namespace {
constexpr size_t kLayoutNameLength = 8;
}  // namespace

bool IsLayoutName(std::string_view name)
{
    // The cast keeps isxdigit defined for negative char values.
    return name.size() == kLayoutNameLength &&
           std::ranges::all_of(name, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

bool ProcessKeyboardLayout::ActivateLayout(std::string_view name)
{
    if (!name.empty() && !IsLayoutName(name)) return false;
    active_ = std::string(name);
    return true;
}

}  // namespace korvan::vcl
