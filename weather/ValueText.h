#pragma once
// The value texts of one weather value record: the names of its class and the value in the
// record's unit, gathered over the attributes of one class at one position (speed, direction and
// period collect in one record).

#include "platform/win/Com.h"
#include "weather/TWValue.h"

namespace korvan::weather {

// Writes the names and, for a value of type double, the texts and numbers of the attribute into
// the record (whose Type and Units are set). Classes 2 and 15..17, and classes outside 1..14,
// leave the record as it is. S_OK; E_INVALIDARG for attribute 0 or no record.
win::HRESULT FillValueText(int32_t attribute, const win::Variant& value, TWValue* record);

}  // namespace korvan::weather
