/*
 * Decides whether an object may be edited by hand and tells data set keys from object keys.
 * GetObjectEditState checks the update flags first, then looks for another update that deleted the
 * object, then applies the class rules and the catalogue. The first rule that applies gives the
 * answer, so the order of the tests is part of the result.
 */
#include "manualupdates/manager/ObjectEditState.h"

#include <algorithm>
#include <memory>

#include "manualupdates/catalogue/HtmlParser.h"
#include "manualupdates/manager/UpdateObjectReads.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Dictionary.h"
#include "outside/chartengine/store/ManualUpdate.h"

namespace korvan::manualupdates {

namespace {

constexpr int32_t kFixedClasses[] = {42, 46, 57, 65, 95, 154};
constexpr int32_t kLandArea = 71;

// Unreadable flags count as 0, so such an object is handled as a plain chart object.
uint32_t FlagsOf(const ce::ChartObject& object) { return ReadUpdateFlags(object).value_or(0); }

}  // namespace

bool IsRemovedFromDisplay(const ce::ChartObject& object) { return (FlagsOf(object) & ce::kUpdateRemovedFromDisplay) != 0; }

ce::GeoId DataSetKeyOf(const ce::GeoId& key)
{
    // The key's first eight bytes zero: the cell name stays.
    ce::GeoId dataSet = key;
    std::fill_n(dataSet.bytes.begin(), 8, uint8_t{0});
    return dataSet;
}

bool IsDataSetKey(const ce::GeoId& key)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&key);
    for (int i = 0; i < 8; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

bool HasDeletingUpdate(ce::IManualUpdate& layer, const ce::GeoId& key)
{
    std::shared_ptr<ce::UpdateObjectIterator> updates;
    if (layer.updateObjects(DataSetKeyOf(key), updates) != win::S_OK || !updates) return false;
    std::shared_ptr<ce::ChartObject> update;
    while (updates->next(update) == win::S_OK && update) {
        // A concerned key that can't be read is nullopt, which equals no key, so that update is
        // passed over.
        if (ReadConcernedKey(*update) == key && (FlagsOf(*update) & ce::kUpdateWasDeleted) != 0) return true;
    }
    return false;
}

EditState GetObjectEditState(ce::IManualUpdate& layer, const ce::ChartObject& object, const cHtmlParser& catalogue,
                      const ce::Dictionary* dictionary)
{
    if (dictionary == nullptr) return EditState::Forbidden;
    const uint32_t flags = FlagsOf(object);
    // When both flags are set, Deleted wins over HiddenUpdate.
    if ((flags & ce::kUpdateObject) != 0 && (flags & (ce::kUpdateWasDeleted | ce::kUpdateNotEditable)) != 0)
        return (flags & ce::kUpdateWasDeleted) != 0 ? EditState::Deleted : EditState::HiddenUpdate;
    // A chart object carries no deletion flag of its own, so its data set's updates are searched
    // for one that names it.
    if ((flags & ce::kUpdateObject) == 0 && HasDeletingUpdate(layer, object.id())) return EditState::Deleted;
    for (int32_t fixed : kFixedClasses)
        if (object.classCode() == fixed) return EditState::Forbidden;
    // Land area passes this test only with primitive 1, a point.
    if (object.classCode() == kLandArea && object.primitive() != 1) return EditState::Forbidden;
    const ce::ObjectClassInfo* info = dictionary->objectClass(object.classCode());
    if (info == nullptr) return EditState::Forbidden;
    int32_t row = -1;
    return catalogue.FindByAcronym(info->acronym, &row) != nullptr ? EditState::Editable : EditState::Forbidden;
}

}  // namespace korvan::manualupdates
