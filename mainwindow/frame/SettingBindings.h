#pragma once
// External ini keys bound to a value that a window or manager holds for the program's life.

#include <cstdint>
#include <variant>

#include "core/settings/ProgramForSettings.h"

namespace korvan::mainwindow {

inline core::ExternalSetting FlagSetting(bool& flag)
{
    return {[&flag] { return core::IniValue{int64_t(flag ? 1 : 0)}; },
            [&flag](const core::IniValue& v) {
                if (const auto* i = std::get_if<int64_t>(&v)) flag = *i != 0;
            }};
}

inline core::ExternalSetting IntSetting(int32_t& value)
{
    return {[&value] { return core::IniValue{int64_t(value)}; },
            [&value](const core::IniValue& v) {
                if (const auto* i = std::get_if<int64_t>(&v)) value = int32_t(*i);
            }};
}

}  // namespace korvan::mainwindow
