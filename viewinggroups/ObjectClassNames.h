#pragma once
// The long English names of S-57 object classes ("Wreck", "Buoy, lateral", ...) and of the
// chart engine's own check codes, as the danger lists and alerts show them.

#include <cstdint>
#include <string>

namespace korvan::viewinggroups {

// The class name; "Unknwown (<code>)" for a code without a name.
std::string GetS57ObjectClassName(int32_t classCode);

}  // namespace korvan::viewinggroups
