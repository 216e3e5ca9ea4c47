#pragma once
// A SENC database opened as a workspace: the properties of its root catalogue, its validation
// and the data sets, features and catalogues of its chart store.

#include <filesystem>

#include "outside/charttoolkit/RootCatalogFile.h"
#include "outside/charttoolkit/Workspace.h"

namespace sdk::gdb {

// The workspace of the database in `folder`, whose root catalogue reads `content`; it keeps
// the factory that opened it.
SDKResult MakeSencWorkspace(IWorkspaceFactory* factory, const std::filesystem::path& folder, RootCatalogContent content,
                            IWorkspace** out);
// The properties of a root catalogue, as workspaces and catalogues give them: kPropertyName,
// kPropertyCompiled, kPropertyNavStick.
SDKResult RootCatalogProperty(const RootCatalogContent& content, int32_t index, SDKAny* out);
// The data producer codes catalogue (kind 0) from GDAL's S-57 agency table (s57agencies.csv
// beside the other S-57 tables); SDK_E_NOT_FOUND without it.
SDKResult MakeProducerCodesCatalog(ICatalog** out);
// The feature class catalogue of S-57 (our chart engine's object and attribute tables).
SDKResult MakeS57ClassCatalog(IClassCatalog** out);

}  // namespace sdk::gdb
