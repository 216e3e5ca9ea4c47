/*
 * Sorts database names by exact comparison with fixed lists. The product test is the chart list
 * plus "World", so a name added to kChartDatabases becomes a product too.
 */
#include "chartsupport/ChartDatabaseNames.h"

#include <algorithm>
#include <array>

namespace korvan::chartsupport {
namespace {

template <size_t N>
bool OneOf(std::string_view name, const std::array<std::string_view, N>& names)
{
    // Length and bytes must both agree, so "World " does not match.
    return std::ranges::find(names, name) != names.end();
}

constexpr std::array<std::string_view, 4> kChartDatabases{"Professional+", "JeppesenPRIMAR", "ENC+", "CAES"};

}  // namespace

bool IsCMapProductDatabase(std::string_view name) { return name == "World" || OneOf(name, kChartDatabases); }

bool IsCMapChartDatabase(std::string_view name) { return OneOf(name, kChartDatabases); }

bool IsS63GbOrCaesDatabase(std::string_view name)
{
    return OneOf(name, kAioDatabaseNames);
}

}  // namespace korvan::chartsupport
