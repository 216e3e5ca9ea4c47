#pragma once
// An edited object: its key, class, attributes and geometry (CFeatureEntry); with its related
// objects as children (CGeoFeature); the tree the manager keeps (CGeoTree).

#include <cstdint>
#include <memory>
#include <vector>

#include "manualupdates/model/AttributeEntry.h"
#include "manualupdates/model/GeoLists.h"
#include "manualupdates/model/MetricsEntry.h"
#include "outside/chartengine/store/ManualUpdate.h"

namespace ce {
class ChartObject;
}

namespace korvan::manualupdates {

class CFeatureEntry {
public:
    CFeatureEntry() = default;
    CFeatureEntry(const CFeatureEntry&) = delete;
    CFeatureEntry& operator=(const CFeatureEntry&) = delete;
    virtual ~CFeatureEntry() { Clear(); }

    // Clears the geometry and attributes, class code -1, key zero.
    void Clear();
    // Key, class, attributes and geometry of a chart engine object; E_POINTER for none; the
    // first failure ends the load. Throws MetricsError for malformed geometry.
    HRESULT LoadFromObject(const ce::ChartObject* object);
    // S_FALSE when an attribute's value could not be read (it is left out).
    HRESULT LoadAttributes(const ce::ChartObject* object);
    // S_FALSE for an object without geometry.
    HRESULT LoadMetrics(const ce::ChartObject* object);
    // S_FALSE for an empty array; throws MetricsError for a malformed one.
    HRESULT LoadMetricsFromArray(std::span<const uint8_t> bytes);
    // The metrics block, measured and then written into an array of exactly its size.
    HRESULT SaveMetricsToArray(std::vector<uint8_t>* out) const;
    // The attributes in list order; S_FALSE (empty arrays) when there are none.
    HRESULT GetAttributeArrays(ce::AttributeArrays* out) const;

    ce::GeoId identifier{};  // zero when unset
    int32_t classCode = -1;  // -1 when unset
    CAttributeEntry::CList attributes;
    CMetricsEntry metrics;
};

class CGeoFeature : public CFeatureEntry, public TGDLink<CGeoFeature> {
public:
    using CList = TGDList<CGeoFeature>;
    ~CGeoFeature() override { children.Clear(); }

    CList children;  // the related objects, owned
};

void ClearFeatureList(CGeoFeature::CList& list);

// What the manager keeps of the object being edited.
struct CGeoTree {
    int32_t value = 0;
    CGeoFeature root;
};

}  // namespace korvan::manualupdates
