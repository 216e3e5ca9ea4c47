#pragma once
// The lines of the supplementary data window: the database name a chart set line stands for,
// and the check list's line of each layer (checked as the layer is on, enabled as its id and
// the program's state allow).

#include <string>
#include <string_view>
#include <vector>

#include "chartmanager/SupplementaryLayers.h"

namespace korvan::navtools {

// The text before the first "[" with surrounding blanks removed; a line without "[" whole
// (trimmed).
std::string DatabaseOfChartSetLine(std::string_view line);

struct SupplementaryLine {
    std::string name;
    int32_t id = 0;
    bool checked = false;
    bool enabled = true;
    friend bool operator==(const SupplementaryLine&, const SupplementaryLine&) = default;
};

struct SupplementaryLineState {
    bool s52Mode = false;              // S-52 symbols: the engine's layers 185, 193, 229 disabled
    bool overlayLayersAttached = false;  // layer 80 enabled only then
    bool tideServerPresent = false;      // layer 81 enabled only then
};

std::vector<SupplementaryLine> SupplementaryLines(const std::vector<chartmanager::TMapSupplementaryData>& layers,
                                                  const SupplementaryLineState& state);

}  // namespace korvan::navtools
