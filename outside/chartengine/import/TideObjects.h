#pragma once
// S-57's harmonic tide and tidal stream predictions become the engine's own tide objects on
// import: T_HMON a tide port (53362), TS_PRH a harmonic stream (53361), each with its T_VAHC
// text as the engine's harmonic attribute and the text's time zone as its time-zone attribute
// (0 without one). A cell that holds nothing but such objects and meta objects is a tide port
// data set (kind 183), where the chart manager finds the ports.

#include <span>

#include "outside/chartengine/store/Records.h"

namespace ce::import {

inline constexpr int32_t kTidePortDataSetKind = 183;

// True when the object was one of them (and is now the engine's).
bool toEngineTideObject(ObjectRecord& object);
// The data set kind of a cell with these objects: kTidePortDataSetKind or 0.
int32_t dataSetKindOf(std::span<const ObjectRecord> objects);

}  // namespace ce::import
