#pragma once
// A piracy data set in a chart database: a data set of the piracy kind, one incident object per
// incident, a point where it has a position, and the note object when there is a note
// (outside/chartengine/store/PiracyCodes.h). Written through the chart engine's cell writer inside one batch, so that the store's
// indexes stay consistent; a data set of the same cell name is replaced.

#include <string>

#include "outside/chartengine/store/Database.h"
#include "tools/piracydata/PiracyDataText.h"

namespace korvan::piracydata {

// False, with the reason, when the store refuses.
bool WritePiracyDataSet(ce::Database& db, const PiracyData& data, std::string& error);

}  // namespace korvan::piracydata
