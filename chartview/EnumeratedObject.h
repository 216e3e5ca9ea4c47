#pragma once
// Finding a data set among those an identifier enumerator hands out by the last 8 bytes of its
// identifier (the cell name of our identifiers).

#include <array>
#include <cstdint>
#include <memory>

#include "platform/win/Com.h"

namespace ce {
class Database;
class DataSet;
class DataSetIterator;
}

namespace korvan::chartview {

// Reads identifiers from `ids` one at a time until one whose last 8 bytes equal `key`, then asks
// the database for the data set of that identifier in the enumerator's layer and returns its
// answer (out null unless
// S_OK). E_NOINTERFACE when the enumerator ends first. The enumerator keeps its place, so a
// further call finds the next such data set.
korvan::win::HRESULT FindEnumeratedObject(ce::Database& database, ce::DataSetIterator& ids, const std::array<uint8_t, 8>& key,
                                          std::shared_ptr<ce::DataSet>& out);

}  // namespace korvan::chartview
