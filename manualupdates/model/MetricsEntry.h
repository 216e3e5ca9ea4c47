#pragma once
// The geometry of an edited object and its metrics block:
//   u32 reserved (0) | u32 type (1 point, 2 line, 3 area; any other: no body) | body
// with a node record, an edge list (u32 count, edges) or a face list (u32 count, faces).
// Saved in two passes: Save(nullptr) measures, then Save(buffer) writes that many bytes.

#include <cstdint>
#include <span>

#include "manualupdates/model/GeometryEntries.h"
#include "manualupdates/model/MetricsError.h"

namespace korvan::manualupdates {

class CMetricsEntry : public CMetrics {
public:
    explicit CMetricsEntry(int32_t type = kMetricsNone);
    CMetricsEntry(const CMetricsEntry&) = delete;
    CMetricsEntry& operator=(const CMetricsEntry&) = delete;
    virtual ~CMetricsEntry() { Clear(); }

    HRESULT GetType(int32_t* out) override;
    HRESULT GetNode(CNode** out) override;
    HRESULT GetFirstFace(CFace** out) override;
    HRESULT GetNextFace(CFace** out) override;
    HRESULT GetFirstEdge(CEdge** out) override;
    HRESULT GetNextEdge(CEdge** out) override;
    HRESULT GetPointCount3D(int32_t* out) override;
    HRESULT GetFirstPoint3D(void* out) override;
    HRESULT GetNextPoint3D(void* out) override;

    // Clear, then the empty geometry of the type.
    void SetType(int32_t type);
    // Destroys the geometry; the type stays.
    void Clear();
    // The bytes of the metrics block, written to `out` unless it is null.
    uint32_t Save(uint8_t* out) const;
    // Reads a metrics block: 0, and nothing changed, when its reserved word is not 0 (or `in`
    // is shorter than it); otherwise the bytes consumed. Throws MetricsError on malformed
    // content, an array shorter than the counts it declares among it.
    uint32_t Load(std::span<const uint8_t> in);

    int32_t Type() const { return type_; }
    CNodeEntry* Node() const { return node_; }
    CEdgeEntry::CList* Edges() const { return edges_; }
    CFaceEntry::CList* Faces() const { return faces_; }

private:
    int32_t type_ = kMetricsNone;
    // One of them, by the type (owned); all null for another type or after Clear.
    CNodeEntry* node_ = nullptr;
    CEdgeEntry::CList* edges_ = nullptr;
    CFaceEntry::CList* faces_ = nullptr;
    CFaceEntry* faceCursor_ = nullptr;
    CEdgeEntry* edgeCursor_ = nullptr;
};

}  // namespace korvan::manualupdates
