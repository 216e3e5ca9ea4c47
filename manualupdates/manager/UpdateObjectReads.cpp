#include "manualupdates/manager/UpdateObjectReads.h"

#include <string>

#include "outside/chartengine/store/DataSet.h"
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
    const std::optional<win::Guid> guid = text != nullptr ? win::GuidFromString(*text) : std::nullopt;
    if (!guid) return std::nullopt;
    return ce::fromGuid(*guid);
}

}  // namespace korvan::manualupdates
