#pragma once
// The displayed safety contour of a data set as lines in geographic space: the edges that a
// safe depth area (its shallowest depth at least the displayed contour) shares with unsafe
// water (a shallower depth area) or with land or unsurveyed area of the same data set. The
// rings of an S-57 cell's areas are built from shared edges, so two areas meet where their rings
// run through the same vertices; the contour shows even where a cell carries no depth contour
// line at that depth.
//
// The lines are worked out once per data set and displayed contour from all the data set's areas
// (not only those in view), and kept until the database announces an import. The areas are read
// one at a time, twice (the unsafe ones, then the safe ones), so that only the unsafe areas'
// edges are held, never the areas themselves.

#include <memory>
#include <mutex>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/PackedMetrics.h"

namespace ce {

using ContourLines = std::vector<GeoChain>;

// An area ring set of one object and whether it is safe water.
struct ContourArea {
    std::vector<GeoFace> faces;
    bool safe = false;
};

// The shared edges of safe and unsafe areas, joined into chains where they run on: every unsafe
// area is added first, then the safe ones.
class SafetyContourBuilder {
public:
    void addUnsafe(const std::vector<GeoFace>& faces);
    void addSafe(const std::vector<GeoFace>& faces);
    ContourLines take() { return std::move(lines_); }

    // An undirected edge between two vertices.
    struct Segment {
        uint64_t a, b;
        auto operator<=>(const Segment&) const = default;
    };

private:
    std::vector<Segment> unsafe_;  // sorted once the first safe area comes
    bool sorted_ = false;
    ContourLines lines_;
};

ContourLines safetyContourLines(const std::vector<ContourArea>& areas);

class SafetyContourCache {
public:
    static SafetyContourCache& instance();
    SafetyContourCache();
    ~SafetyContourCache();

    // The lines of a data set at a displayed contour (metres); empty when the data set has no
    // safe area beside an unsafe one. A storage failure gives no lines (and is not kept).
    std::shared_ptr<const ContourLines> lines(Database& db, const DataSetRecord& set, double displayedContour);

private:
    using Key = std::tuple<std::string, GeoId, double>;  // database identity, data set, contour
    void forget(const std::string& database);

    std::mutex lock_;
    std::map<Key, std::shared_ptr<const ContourLines>> lines_;
    std::map<std::string, int> subscriptions_;  // database identity -> notifier token
};

}  // namespace ce
