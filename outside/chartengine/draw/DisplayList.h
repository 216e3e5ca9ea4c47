#pragma once
// The display list of one scene: the databases and data sets the last drawing showed, each
// data set's screen region (device pixels of the scene), the safety contour it displayed and
// whether data sets of different scales overlapped.

#include <QPoint>
#include <QRegion>
#include <memory>
#include <mutex>
#include <vector>

#include "outside/chartengine/store/DataSet.h"

namespace ce {

struct DrawnDataSet {
    std::shared_ptr<Database> database;
    GeoId id;
    int32_t usage = 0;               // intended usage 1..6
    QRegion region;                  // where it was drawn, device pixels
    QRegion drawnRegion;             // the region as drawn (setRegion replaces `region` only)
    double safetyContour = 0;        // the displayed safety contour; NaN when none
    bool regionReplaced = false;     // `region` is one setRegion gave
};

inline constexpr int32_t kDrawStateOverlapping = 1;

class DisplayList {
public:
    void clear();
    void add(DrawnDataSet drawn);
    // Adds a drawn data set, or widens the regions of the one already listed (a scene drawn in
    // pieces).
    void unite(DrawnDataSet drawn);
    // What the list holds, in drawing order.
    std::vector<DrawnDataSet> entries() const;
    void setLastDrawState(int32_t state);

    std::vector<std::shared_ptr<Database>> databases() const;
    std::vector<GeoId> dataSets(const Database& db) const;
    // Value 1: the displayed safety contour (VT_R8); E_INVALIDARG for another value or an
    // unknown data set; S_FALSE (empty) when the data set displayed none.
    HRESULT dataSetValue(const Database& db, const GeoId& id, int32_t n, korvan::win::Variant& out) const;
    // The coverage of a drawn data set as rectangles (y-x banded, as QRegion keeps them).
    HRESULT coverage(const Database& db, const GeoId& id, std::vector<QRect>& out) const;
    HRESULT region(const Database& db, const GeoId& id, QRegion& out) const;
    // Replaces a drawn data set's region (a highlight clipped to it); null gives back the region
    // the drawing recorded. E_INVALIDARG for a data set the scene did not draw.
    HRESULT setRegion(const Database& db, const GeoId& id, const QRegion* region);
    // The region setRegion gave a drawn data set: S_OK with it; S_FALSE while the data set has
    // the region its drawing recorded; E_INVALIDARG for a data set the scene did not draw.
    // Drawing a single object (Draw::drawObject) clips it to this region.
    HRESULT replacedRegion(const Database& db, const GeoId& id, QRegion& out) const;
    int32_t lastDrawState() const;
    // The data set drawn at a device pixel (the largest scale one); S_FALSE when none.
    HRESULT dataSetAt(const Database& db, QPoint pixel, GeoId& out) const;

private:
    const DrawnDataSet* find(const Database& db, const GeoId& id) const;
    mutable std::mutex lock_;
    std::vector<DrawnDataSet> drawn_;
    int32_t lastDrawState_ = 0;
};

}  // namespace ce
