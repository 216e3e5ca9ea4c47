#pragma once
// The data sets and features of a SENC workspace over its chart store.

#include <memory>
#include <vector>

#include "outside/charttoolkit/Workspace.h"
#include "outside/charttoolkit/gdb/StoreContent.h"

namespace sdk::gdb {

// The data set of cell `index` of the store; it keeps the workspace.
SDKResult MakeDataset(IWorkspace* workspace, std::shared_ptr<StoreContent> content, uint32_t index, IFeatureDataset** out);
// An enumeration of the data sets of those cells.
SDKResult MakeDatasetList(IWorkspace* workspace, std::shared_ptr<StoreContent> content, std::vector<uint32_t> cells,
                          IEnumDataset** out);
// The feature of the workspace with that identity; SDK_E_NOT_FOUND when there is none.
SDKResult FindFeature(IWorkspace* workspace, std::shared_ptr<StoreContent> content, ObjectID id, IFeature** out);

}  // namespace sdk::gdb
