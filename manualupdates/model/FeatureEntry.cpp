/*
 * Fills an edited object's attribute list and metrics from a chart engine object or a byte array,
 * and hands them out again as flat arrays. Each load empties its own part before refilling it, so
 * a failed load doesn't leave earlier content behind. S_FALSE marks partial or absent data and
 * passes a FAILED test.
 */
#include "manualupdates/model/FeatureEntry.h"

#include "outside/chartengine/store/DataSet.h"

namespace korvan::manualupdates {

using namespace korvan::win;

void CFeatureEntry::Clear()
{
    metrics.Clear();
    attributes.Clear();
    classCode = -1;
    identifier = ce::GeoId{};
}

HRESULT CFeatureEntry::LoadFromObject(const ce::ChartObject* object)
{
    // Cleared before the null check, so even E_POINTER leaves the entry empty.
    Clear();
    if (!object) return E_POINTER;
    identifier = object->id();
    classCode = object->classCode();
    const HRESULT hr = LoadAttributes(object);
    if (FAILED(hr)) return hr;
    const HRESULT geometry = LoadMetrics(object);
    // An S_FALSE from the geometry is not passed on: attributes S_OK without geometry gives S_OK,
    // and S_FALSE here means only that an attribute was left out.
    return FAILED(geometry) ? geometry : hr;
}

HRESULT CFeatureEntry::LoadAttributes(const ce::ChartObject* object)
{
    attributes.Clear();
    if (!object) return E_POINTER;
    HRESULT hr = S_OK;
    for (const int32_t code : object->attributeCodes()) {
        Variant value;
        if (object->attribute(code, value) != S_OK) {
            hr = S_FALSE;  // left out
            continue;
        }
        SetAttribute(attributes, code, value);
    }
    return hr;
}

HRESULT CFeatureEntry::LoadMetrics(const ce::ChartObject* object)
{
    metrics.Clear();
    if (!object) return E_POINTER;
    std::vector<uint8_t> bytes;
    const HRESULT hr = object->metrics(bytes);
    if (hr != S_OK || bytes.empty()) return hr;
    return LoadMetricsFromArray(bytes);
}

HRESULT CFeatureEntry::LoadMetricsFromArray(std::span<const uint8_t> bytes)
{
    metrics.Clear();
    if (bytes.empty()) return S_FALSE;
    metrics.Load(bytes);
    return S_OK;
}

HRESULT CFeatureEntry::SaveMetricsToArray(std::vector<uint8_t>* out) const
{
    if (!out) return E_POINTER;
    // Measured, then written into exactly that many bytes.
    out->assign(metrics.Save(nullptr), 0);
    // Both passes must see the same metrics, as the second one is not told the size of the array.
    metrics.Save(out->data());
    return S_OK;
}

HRESULT CFeatureEntry::GetAttributeArrays(ce::AttributeArrays* out) const
{
    if (!out) return E_POINTER;
    *out = {};
    if (attributes.Empty()) return S_FALSE;
    out->codes.reserve(attributes.Count());
    out->values.reserve(attributes.Count());
    for (const CAttributeEntry* e = attributes.First(); e; e = e->next) {
        out->codes.push_back(e->code);
        out->values.push_back(e->value);
    }
    return S_OK;
}

void ClearFeatureList(CGeoFeature::CList& list) { list.Clear(); }

}  // namespace korvan::manualupdates
