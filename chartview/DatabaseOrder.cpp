#include "chartview/DatabaseOrder.h"

#include <algorithm>
#include <array>

#include "outside/chartengine/view/ScaleBands.h"

namespace korvan::chartview {

namespace {
// The product databases, in the order they keep at the end of the list.
constexpr std::array<const char*, 5> kProducts = {"World", "Professional+", "JeppesenPRIMAR", "ENC+", "CAES"};
constexpr uint32_t kWideBandLimit = 1000000;
}  // namespace

size_t databaseInsertIndex(const std::string& name, const std::vector<std::string>& present)
{
    const auto product = std::find(kProducts.begin(), kProducts.end(), name);
    if (product == kProducts.end()) return 0;
    size_t after = 0;  // products present that stand behind this one
    for (auto p = product + 1; p != kProducts.end(); ++p)
        if (std::find(present.begin(), present.end(), *p) != present.end()) ++after;
    return present.size() - after;
}

BandForm bandFormOf(uint32_t limit)
{
    const int32_t b = ce::scaleBandOf(limit);
    return {b, limit <= kWideBandLimit && b > 1 ? b - 1 : b, b};
}

}  // namespace korvan::chartview
