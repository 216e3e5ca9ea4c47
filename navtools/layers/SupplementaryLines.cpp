#include "navtools/layers/SupplementaryLines.h"

#include <algorithm>

namespace korvan::navtools {

namespace {

// The chart engine's layers that the S-52 presentation leaves off.
constexpr int32_t kLayersOffWithS52[] = {chartmanager::kLayerEngine185, chartmanager::kLayerEngine193,
                                         chartmanager::kLayerPiracy};

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool Enabled(int32_t id, const SupplementaryLineState& state)
{
    if (state.s52Mode && std::find(std::begin(kLayersOffWithS52), std::end(kLayersOffWithS52), id) != std::end(kLayersOffWithS52))
        return false;
    if (id == chartmanager::kLayerAio) return state.overlayLayersAttached;
    if (id == chartmanager::kLayerTide) return state.tideServerPresent;
    return true;
}

}  // namespace

std::string DatabaseOfChartSetLine(std::string_view line)
{
    return std::string(Trimmed(line.substr(0, line.find('['))));
}

std::vector<SupplementaryLine> SupplementaryLines(const std::vector<chartmanager::TMapSupplementaryData>& layers,
                                                  const SupplementaryLineState& state)
{
    std::vector<SupplementaryLine> lines;
    lines.reserve(layers.size());
    // The overlay's line is ticked only while it is drawn: without AIO data attached it is not,
    // whatever its stored choice.
    for (const auto& layer : layers)
        lines.push_back({layer.name, layer.id, layer.state && (layer.id != chartmanager::kLayerAio || state.overlayLayersAttached),
                         Enabled(layer.id, state)});
    return lines;
}

}  // namespace korvan::navtools
