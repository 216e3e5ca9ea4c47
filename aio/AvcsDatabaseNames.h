#pragma once
// The chart databases whose cells are AVCS cells, the cells the overlay's notices name: exactly
// "CAES" and "(S63-GB)" (case-sensitive, whole name).

#include <string_view>

namespace navtor {

inline constexpr std::string_view kAvcsDatabaseNames[] = {"CAES", "(S63-GB)"};

constexpr bool IsAvcsDatabase(std::string_view name)
{
    for (std::string_view avcs : kAvcsDatabaseNames)
        if (name == avcs) return true;
    return false;
}

}  // namespace navtor
