#pragma once
// A view's numbered properties: values with their ids, in the order they were added. The
// drawing hands them to the chart engine as its property table.

#include <cstdint>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"
#include "platform/win/Com.h"

namespace korvan::chartview {

using korvan::win::HRESULT;
using korvan::win::Variant;

struct PropertyTable {
    std::vector<Variant> values;
    std::vector<int32_t> ids;
};

void ClearPropertyTable(PropertyTable& t);
// 1 for an empty table, else 0.
HRESULT FreePropertyTable(PropertyTable& t);
const Variant* FindProperty(const PropertyTable& t, int32_t id);
// E_INVALIDARG without a destination; 1 when the id is absent.
HRESULT GetPropertyValue(const PropertyTable& t, int32_t id, Variant* out);
// Adds the id when absent (empty value), then stores the value when one is given.
void AddPropertyValue(PropertyTable& t, int32_t id, const Variant* value);
// E_INVALIDARG without a value; 1 when the id is absent.
HRESULT ReplacePropertyValue(PropertyTable& t, int32_t id, const Variant* value);
HRESULT CopyPropertyTable(PropertyTable* dest, const PropertyTable* source);
// The first table's entries, then the second's (a copy of whichever is not empty).
HRESULT MergePropertyTables(PropertyTable* dest, const PropertyTable& first, const PropertyTable& second);

// The table as the engine takes it (a later entry of an id wins).
ce::PropertyTable toEngineTable(const PropertyTable& t);

}  // namespace korvan::chartview
