#pragma once
// What the manager reads of an update object or a chart object of the manual-update layer.

#include <cstdint>
#include <memory>
#include <optional>

#include "outside/chartengine/store/GeoId.h"

namespace ce {
class ChartObject;
class Database;
class IManualUpdate;
}  // namespace ce

namespace korvan::manualupdates {

// The UpdateFlags (property 0); nullopt when they cannot be read.
std::optional<uint32_t> ReadUpdateFlags(const ce::ChartObject& object);
// The key of the object an update concerns (property 2, registry text); nullopt when it is
// not such a text.
std::optional<ce::GeoId> ReadConcernedKey(const ce::ChartObject& object);

// The chart object of the key in the database, or else the update object of that key among
// its data set's updates; null when neither holds it.
std::shared_ptr<ce::ChartObject> FindEngineObject(ce::IManualUpdate& layer, ce::Database& database, const ce::GeoId& key);

}  // namespace korvan::manualupdates
