#pragma once
// Which kind of chart database a database name stands for, by the fixed names under which the
// chart engine opens its product databases. Whole names, case-sensitive. Pure; any thread.

#include <string_view>

namespace korvan::chartsupport {

// "Professional+", "World", "JeppesenPRIMAR", "ENC+", "CAES".
bool IsCMapProductDatabase(std::string_view name);
// The product databases that hold charts: all of the above but "World".
bool IsCMapChartDatabase(std::string_view name);
// "(S63-GB)" and "CAES".
bool IsS63GbOrCaesDatabase(std::string_view name);

}  // namespace korvan::chartsupport
