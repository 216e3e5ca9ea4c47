/*
 * Keeps properties in two parallel vectors, where an id and its value share an index. Lookups scan
 * from the front and stop at the end of the shorter vector, so the first entry of an id is the one
 * read or replaced. Adding never creates a second entry for an id, but merging can.
 */
#include "chartview/PropertyTable.h"

namespace korvan::chartview {

using korvan::win::E_INVALIDARG;
using korvan::win::S_FALSE;
using korvan::win::S_OK;

void ClearPropertyTable(PropertyTable& t)
{
    t.values.clear();
    t.ids.clear();
}

HRESULT FreePropertyTable(PropertyTable& t)
{
    const bool empty = t.values.empty() && t.ids.empty();
    ClearPropertyTable(t);
    return empty ? S_FALSE : S_OK;
}

// The pointer refers into the table's values, so adding to or clearing the table can invalidate
// it.
const Variant* FindProperty(const PropertyTable& t, int32_t id)
{
    for (size_t i = 0; i < t.ids.size() && i < t.values.size(); ++i)
        if (t.ids[i] == id) return &t.values[i];
    return nullptr;
}

HRESULT GetPropertyValue(const PropertyTable& t, int32_t id, Variant* out)
{
    if (!out) return E_INVALIDARG;
    const Variant* v = FindProperty(t, id);
    if (!v) return S_FALSE;
    *out = *v;
    return S_OK;
}

void AddPropertyValue(PropertyTable& t, int32_t id, const Variant* value)
{
    if (!FindProperty(t, id)) {
        t.values.emplace_back();
        t.ids.push_back(id);
    }
    // A null value leaves a new entry empty and an existing one as it was.
    if (value) ReplacePropertyValue(t, id, value);
}

HRESULT ReplacePropertyValue(PropertyTable& t, int32_t id, const Variant* value)
{
    if (!value) return E_INVALIDARG;
    for (size_t i = 0; i < t.ids.size() && i < t.values.size(); ++i)
        if (t.ids[i] == id) {
            t.values[i] = *value;
            return S_OK;
        }
    return S_FALSE;
}

HRESULT CopyPropertyTable(PropertyTable* dest, const PropertyTable* source)
{
    if (!dest || !source) return E_INVALIDARG;
    *dest = *source;
    return S_OK;
}

HRESULT MergePropertyTables(PropertyTable* dest, const PropertyTable& first, const PropertyTable& second)
{
    if (!dest) return E_INVALIDARG;
    // Merging into a local table lets dest be one of the two sources. Ids {1, 2} and {2} give {1,
    // 2, 2}: FindProperty then returns the first table's value for 2, toEngineTable passes on the
    // second's.
    PropertyTable merged = first;
    merged.values.insert(merged.values.end(), second.values.begin(), second.values.end());
    merged.ids.insert(merged.ids.end(), second.ids.begin(), second.ids.end());
    *dest = std::move(merged);
    return S_OK;
}

ce::PropertyTable toEngineTable(const PropertyTable& t)
{
    ce::PropertyTable out;
    for (size_t i = 0; i < t.ids.size() && i < t.values.size(); ++i) out[t.ids[i]] = t.values[i];
    return out;
}

}  // namespace korvan::chartview
