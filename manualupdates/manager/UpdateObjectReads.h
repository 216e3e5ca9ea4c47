#pragma once
// What the manager reads of an update object or a chart object of the manual-update layer.

#include <cstdint>
#include <optional>

#include "outside/chartengine/store/GeoId.h"

namespace ce {
class ChartObject;
}

namespace korvan::manualupdates {

// The UpdateFlags (property 0); nullopt when they cannot be read.
std::optional<uint32_t> ReadUpdateFlags(const ce::ChartObject& object);
// The key of the object an update concerns (property 2, registry text); nullopt when it is
// not such a text.
std::optional<ce::GeoId> ReadConcernedKey(const ce::ChartObject& object);

}  // namespace korvan::manualupdates
