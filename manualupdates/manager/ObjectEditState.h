#pragma once
// Whether an object may be changed by hand: its state among the manual updates, its class,
// and whether the object catalogue names that class.

#include <cstdint>

#include "outside/chartengine/store/GeoId.h"

namespace ce {
class ChartObject;
class Dictionary;
class IManualUpdate;
}  // namespace ce

namespace korvan::manualupdates {

class cHtmlParser;

// What an operation on no object says.
inline constexpr const char* kNoSelection =
    "There is no selected object! \n\rTo select an object please select an update object on the history tree.";

enum class EditState : int { Forbidden = 0, Editable = 1, HiddenUpdate = 2, Deleted = 3 };

// The data set key of an object key (its first 8 bytes zero), and whether a key is one.
ce::GeoId DataSetKeyOf(const ce::GeoId& key);
bool IsDataSetKey(const ce::GeoId& key);

// The object is an update that took it off the display (hidden).
bool IsRemovedFromDisplay(const ce::ChartObject& object);

// An update of the object's data set names the object and deleted it.
bool HasDeletingUpdate(ce::IManualUpdate& layer, const ce::GeoId& key);

// Deleted or hidden updates by their flags; then the classes never changed by hand (depth
// areas, dredged areas, floating docks, hulks, pontoons, unsurveyed areas; land areas but as
// points); then editable only when the catalogue holds the class's acronym.
EditState GetObjectEditState(ce::IManualUpdate& layer, const ce::ChartObject& object, const cHtmlParser& catalogue,
                      const ce::Dictionary* dictionary);

}  // namespace korvan::manualupdates
