/*
 * Reads flags and keys from the variant properties of an object and finds an object by its key. A
 * failed or mistyped read becomes nullopt, so callers can tell it from a real value such as flags
 * of 0.
 */
#include "manualupdates/manager/UpdateObjectReads.h"

#include <string>

#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/GeoId.h"
#include "outside/chartengine/store/ManualUpdate.h"
#include "platform/win/Com.h"

namespace korvan::manualupdates {

std::optional<uint32_t> ReadUpdateFlags(const ce::ChartObject& object)
{
    win::Variant flags;
    int32_t value = 0;
    if (object.property(0, flags) != win::S_OK || flags.ToInt32(value) != win::S_OK) return std::nullopt;
    return static_cast<uint32_t>(value);
}

std::optional<ce::GeoId> ReadConcernedKey(const ce::ChartObject& object)
{
    win::Variant concerned;
    if (object.property(2, concerned) != win::S_OK) return std::nullopt;
    const std::string* text = concerned.Get<std::string>();
    // A property that is not a string, or a string that is no GUID, ends in the same nullopt.
    const std::optional<win::Guid> guid = text != nullptr ? win::GuidFromString(*text) : std::nullopt;
    if (!guid) return std::nullopt;
    return ce::fromGuid(*guid);
}

std::shared_ptr<ce::ChartObject> FindEngineObject(ce::IManualUpdate& layer, ce::Database& database, const ce::GeoId& key)
{
    std::shared_ptr<ce::ChartObject> object;
    // The database is asked first, so a chart object wins over an update with the same key.
    if (database.findObject(key, object) == win::S_OK && object) return object;
    // The data set key: the object's key with its first eight bytes cleared.
    const ce::GeoId dataSet = ce::makeDatasetKey(ce::cellNameOf(key));
    std::shared_ptr<ce::UpdateObjectIterator> updates;
    if (layer.updateObjects(dataSet, updates) != win::S_OK || !updates) return nullptr;
    // Ends at the first match, or when the iterator fails or yields a null object.
    while (updates->next(object) == win::S_OK && object)
        if (object->id() == key) return object;
    return nullptr;
}

}  // namespace korvan::manualupdates
