/*
 * Holds one object's geometry as a node, an edge list or a face list, and turns it into the
 * metrics block and back. SetType makes the container that fits the type, and Save, Load and the
 * walks then work on whichever pointer is set. A First call places a cursor kept in the entry
 * itself and Next goes on from it, so two walks over the same list disturb each other.
 */
#include "manualupdates/model/MetricsEntry.h"

#include "manualupdates/model/MetricsBytes.h"

namespace korvan::manualupdates {

using namespace korvan::win;

CMetricsEntry::CMetricsEntry(int32_t type) { SetType(type); }

void CMetricsEntry::SetType(int32_t type)
{
    Clear();
    type_ = type;
    if (type == kMetricsPoint) node_ = new CNodeEntry();
    else if (type == kMetricsLine) edges_ = new CEdgeEntry::CList();
    else if (type == kMetricsArea) faces_ = new CFaceEntry::CList();
}

void CMetricsEntry::Clear()
{
    delete node_;
    delete edges_;
    delete faces_;
    node_ = nullptr;
    edges_ = nullptr;
    faces_ = nullptr;
    faceCursor_ = nullptr;
    edgeCursor_ = nullptr;
}

HRESULT CMetricsEntry::GetType(int32_t* out)
{
    if (!out) return E_POINTER;
    *out = type_;
    return S_OK;
}

HRESULT CMetricsEntry::GetNode(CNode** out)
{
    if (!out) return E_POINTER;
    if (type_ != kMetricsPoint) return E_NOTIMPL;
    *out = node_;
    return S_OK;
}

namespace {

// Starts (`list`) or goes on with (no list) a walk: the entry at the cursor, S_FALSE at the end.
template <class Entry, class Interface>
HRESULT step(Entry* next, Entry*& cursor, Interface** out)
{
    // At the end the cursor becomes null too, so further Next calls go on answering S_FALSE until
    // a First call starts again.
    cursor = next;
    *out = next;
    return next ? S_OK : S_FALSE;
}

}  // namespace

HRESULT CMetricsEntry::GetFirstFace(CFace** out)
{
    if (!out) return E_POINTER;
    if (type_ != kMetricsArea) return E_NOTIMPL;
    return step(faces_ ? faces_->First() : nullptr, faceCursor_, out);
}

HRESULT CMetricsEntry::GetNextFace(CFace** out)
{
    if (!out) return E_POINTER;
    // There is no type test here: an entry that is not an area has a null cursor and answers
    // S_FALSE, where GetNextEdge answers E_NOTIMPL for a wrong type.
    return step(faceCursor_ ? faceCursor_->next : nullptr, faceCursor_, out);
}

HRESULT CMetricsEntry::GetFirstEdge(CEdge** out)
{
    if (!out) return E_POINTER;
    if (type_ != kMetricsLine) return E_NOTIMPL;
    return step(edges_ ? edges_->First() : nullptr, edgeCursor_, out);
}

HRESULT CMetricsEntry::GetNextEdge(CEdge** out)
{
    if (!out) return E_POINTER;
    if (type_ != kMetricsLine) return E_NOTIMPL;
    return step(edgeCursor_ ? edgeCursor_->next : nullptr, edgeCursor_, out);
}

HRESULT CMetricsEntry::GetPointCount3D(int32_t*) { return E_NOTIMPL; }
HRESULT CMetricsEntry::GetFirstPoint3D(void*) { return E_NOTIMPL; }
HRESULT CMetricsEntry::GetNextPoint3D(void*) { return E_NOTIMPL; }

uint32_t CMetricsEntry::Save(uint8_t* out) const
{
    MetricsOutput w(out);
    w.u32(0);
    w.i32(type_);
    if (node_) w.advance(SaveNode(*node_, w.at()));
    else if (edges_) w.advance(SaveEdgeList(*edges_, w.at()));
    else if (faces_) w.advance(SaveFaceList(*faces_, w.at()));
    return w.written();
}

uint32_t CMetricsEntry::Load(std::span<const uint8_t> bytes)
{
    // Both header words must be there before either is read; a span of 5 bytes gives 0 and leaves
    // the geometry alone.
    if (bytes.size() < 8) return 0;
    MetricsInput in(bytes);
    if (in.u32() != 0) return 0;
    // From here on the old geometry is gone, so a MetricsError thrown by the body readers does not
    // bring it back.
    SetType(in.i32());
    if (node_) in.skip(LoadNode(*node_, in.rest()));
    else if (edges_) in.skip(LoadEdgeList(*edges_, in.rest()));
    else if (faces_) in.skip(LoadFaceList(*faces_, in.rest()));
    return uint32_t(in.consumed());
}

}  // namespace korvan::manualupdates
