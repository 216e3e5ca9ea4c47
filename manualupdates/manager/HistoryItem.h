#pragma once
// One entry of the update history: a data set, an object updated in it, or one update of that
// object, with the tree node that shows it.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "outside/chartengine/store/GeoId.h"

class QTreeWidgetItem;

namespace korvan::manualupdates {

// The images of the history nodes.
enum HistoryImage : int {
    kImageDataSet = 0,
    kImagePoint = 2,
    kImageLine = 3,
    kImageArea = 4,
    kImageAdded = 8,
    kImageDeleted = 9,
    kImageModified = 10,
    kImageMoved = 11,
};

inline constexpr double kNoUpdateDate = std::numeric_limits<double>::max();

struct TMUHistoryItem {
    ce::GeoId key{};
    std::vector<std::unique_ptr<TMUHistoryItem>> children;
    QTreeWidgetItem* node = nullptr;  // not owned
    uint32_t flags = 0;               // UpdateFlags of an update entry
    double date = 0;                  // OLE date of an update entry; kNoUpdateDate without
};

using HistoryList = std::vector<std::unique_ptr<TMUHistoryItem>>;

}  // namespace korvan::manualupdates
