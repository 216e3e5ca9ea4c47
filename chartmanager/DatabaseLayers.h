#pragma once
// The supplementary layers of one chart database: the kinds of its data sets other than charts
// (tide ports, piracy reports and the other additional information), each shown or hidden.
// All layers start shown.

#include <map>
#include <memory>

#include "chartmanager/SupplementaryLayers.h"

namespace ce {
class Database;
}

namespace korvan::chartmanager {

class DatabaseLayers : public EngineSupplementaryLayers {
public:
    explicit DatabaseLayers(std::shared_ptr<ce::Database> database);

    bool ListLayers(std::vector<int32_t>& ids, int32_t capacity) override;
    bool LayerName(int32_t id, std::string& out) override;
    bool LayerDescription(int32_t id, std::string& out) override;
    bool SetLayerState(int32_t id, bool on) override;
    bool LayerStateFlags(int32_t id, uint32_t& flags) override;

private:
    std::map<int32_t, bool> shown_;  // layer id -> shown, in id order
};

}  // namespace korvan::chartmanager
