#pragma once
// The store's manual-update layer (IManualUpdate): the updates applied to each data set wait
// here until finish() writes them in one transaction through ManualUpdateTables.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "outside/chartengine/store/ManualUpdate.h"
#include "outside/chartengine/store/manual/ManualUpdateTables.h"

namespace ce::store {

class ManualUpdateLayer : public IManualUpdate, public std::enable_shared_from_this<ManualUpdateLayer> {
public:
    uint32_t options() const override;
    HRESULT setOptions(uint32_t options) override;
    HRESULT attach(std::shared_ptr<Database> database) override;
    std::shared_ptr<Database> database() const override;
    std::shared_ptr<const Dictionary> dictionary() const override;
    HRESULT updatedDataSets(std::shared_ptr<DataSetKeyIterator>& out) override;
    HRESULT updateObjects(const GeoId& dataSetKey, std::shared_ptr<UpdateObjectIterator>& out) override;
    HRESULT apply(const GeoId* dataSetKey, const GeoId& objectKey, UpdateOperation operation, int32_t classCode,
                  const AttributeArrays* attributes, uint32_t geometryKind, std::span<const uint8_t> geometry,
                  GeoId* newKey) override;
    HRESULT relate(const GeoId& dataSetKey, const GeoId& parentKey, const GeoId& partKey) override;
    HRESULT finish(const GeoId& dataSetKey) override;
    HRESULT reject(RejectMode mode, const GeoId& dataSetKey, const GeoId* updateKey) override;

private:
    struct Waiting {
        std::vector<ManualUpdateRow> updates;
        std::vector<ManualRelation> relations;
    };
    // The object as the updates applied so far leave it; false when there is none.
    bool stateOf(const GeoId& object, ObjectRecord& out);
    // The cell of the most detailed data set whose rectangle holds the rectangle; empty for none.
    std::string cellHolding(const GeoRect& bounds);
    // Runs a write in one immediate transaction and tells the database's readers of it.
    HRESULT transact(const char* where, const std::function<HRESULT()>& body);

    mutable std::mutex lock_;
    uint32_t options_ = 0;
    std::shared_ptr<Database> db_;
    std::map<std::string, Waiting> waiting_;  // by cell
};

}  // namespace ce::store
