#pragma once
// Makes the SENC workspace factory (component "SencGdbWorkspaceFactoryCID") and the validation
// of one database folder.

#include <filesystem>
#include <vector>

#include "outside/charttoolkit/Workspace.h"

namespace sdk::gdb {

SDKResult CreateSencWorkspaceFactory(ISDKComponent** out);
// The validation of the database in `folder` (see IValidation).
SDKResult CreateValidation(const std::filesystem::path& folder, IValidation** out);
// An enumeration of the problems a validation found.
SDKResult MakeProblemList(std::vector<SDKAny> problems, IEnumSDKAny** out);

}  // namespace sdk::gdb
