#pragma once
// The chart library's model: loads the open databases into the window's database box and the
// data-set tree of the chosen one (on its list loader thread), writes the information and
// currency status of the chosen data set into the memo, finds a data set by the start of its
// line, centres the main chart on a data set and sets the chart boundaries from the level boxes.
// It lives on the window's thread; the loader hands its list over through the window's event
// queue and is stopped and joined before the model goes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chartlibrary/CCInitThread.h"
#include "chartlibrary/DatasetList.h"

class QStandardItem;

namespace korvan::chartlibrary {

class ProgramForChartLibrary;
class TFormCC;

// Item data of the tree's nodes.
inline constexpr int kNodeIndexRole = 0x0100;  // Qt::UserRole: the line's index, -1 for a group
inline constexpr int kNodeKeyRole = 0x0101;    // the data set's key (16 bytes), empty for a group

class ChartCatalog {
public:
    ChartCatalog(TFormCC& window, ProgramForChartLibrary& program);
    ~ChartCatalog();  // the loader stopped and joined
    ChartCatalog(const ChartCatalog&) = delete;
    ChartCatalog& operator=(const ChartCatalog&) = delete;

    // A new list load (database box, then the chosen database's tree); dropped while one runs.
    void StartLoad();
    // Sets the chart boundaries from the level boxes; false when the database or the overlay is
    // missing.
    bool ApplyLevelFilter();
    // The boundaries emptied and the level boxes cleared.
    void ClearOverlay();
    // The tree's current node changed.
    void OnSelectionChange();
    // The memo for the data set named by a tree line's second word.
    void ShowInfoForLine(const std::string& line);
    void ShowDatasetInfo(const ce::GeoId& key);
    // Centres the main chart on the data set of a tree node (nothing for a group node).
    void ShowDatasetOnChart(const QStandardItem* node);
    // Focuses and selects the first data set whose line begins with the text (any case).
    void FindDataset(const std::string& text);

    bool Busy() const { return busy_; }
    bool RemoveAllowed() const { return removeAllowed_; }
    int32_t DatasetCount() const { return datasetCount_; }
    const DatasetList& List() const { return list_; }
    const std::vector<QStandardItem*>& DatasetNodes() const { return nodes_; }

private:
    void FillDatabaseList();
    void ApplyList(DatasetList list);
    void FillDatasetTree();
    void EndLoad();
    std::string DatabaseName() const;
    // The stored id of the data set a rebuilt key names (the key itself when none is listed).
    ce::GeoId ListedKey(const ce::GeoId& key) const;

    TFormCC& window_;
    ProgramForChartLibrary& program_;
    bool busy_ = false;
    bool removeAllowed_ = false;
    int32_t datasetCount_ = 0;
    DatasetList list_;
    std::vector<QStandardItem*> nodes_;  // index-aligned with list_.lines; owned by the tree's model
    CCInitThread CatalogLoaderThread;  // last: stopped before the rest goes
};

}  // namespace korvan::chartlibrary
