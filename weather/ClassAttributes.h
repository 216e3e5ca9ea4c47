#pragma once
// The attributes the weather layer answers for each class, in the order they are asked for.

#include <cstdint>
#include <vector>

namespace korvan::weather {

std::vector<int32_t> PointAttributes(int32_t weatherClass);

}  // namespace korvan::weather
