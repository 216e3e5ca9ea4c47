#pragma once
// Which kind of chart database a database name stands for, by the fixed names under which the
// chart engine opens its product databases. Whole names, case-sensitive. Pure; any thread.

#include <array>
#include <string_view>

namespace korvan::chartsupport {

// "Professional+", "World", "JeppesenPRIMAR", "ENC+", "CAES".
bool IsCMapProductDatabase(std::string_view name);
// The product databases that hold charts: all of the above but "World".
bool IsCMapChartDatabase(std::string_view name);
// The AVCS databases, which carry the Admiralty Information Overlay, in the order their stored
// overlay choice is looked at.
inline constexpr std::array<std::string_view, 2> kAioDatabaseNames{"CAES", "(S63-GB)"};
// One of kAioDatabaseNames.
bool IsS63GbOrCaesDatabase(std::string_view name);

}  // namespace korvan::chartsupport
