#pragma once
// What the overlay needs of the chart views and their manager above it: the main chart view's
// presentation library and colours, and the chart manager's colour scheme and presentation
// value. The program connects it once, before the first chart view is made; tests pass their own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace navtor {

class ChartForAio {
public:
    virtual ~ChartForAio() = default;
    // The name of the main chart view's presentation library ("S52" or another); none while
    // there is no main chart view.
    virtual std::optional<std::string> MainViewPresentationLibrary() const = 0;
    // The RGB value (red in the low byte) of a colour-table index in a colour scheme (0..4, -1
    // the view's current one) of the main chart view; none while there is no main chart view.
    virtual std::optional<uint32_t> MainViewColor(int32_t index, int32_t scheme) const = 0;
    // The chart manager's colour scheme (0..4) and its first presentation value (dots per
    // metre); none while there is no chart manager.
    virtual std::optional<int32_t> ColourScheme() const = 0;
    virtual std::optional<int32_t> PresentationValue() const = 0;
};

struct AioNeeds {
    const ChartForAio* chart = nullptr;
    std::vector<std::string_view> Missing() const;
};

// From the composition root (or a test) only.
void Connect(const AioNeeds& needs);
// What was connected. The composition root checks Missing(); until the chart is connected the
// overlay sees no main chart view and no chart manager.
const AioNeeds& ConnectedNeeds();

}  // namespace navtor
