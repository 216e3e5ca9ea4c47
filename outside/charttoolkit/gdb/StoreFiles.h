#pragma once
// The text and picture files of a SENC database, opened by the bare names its features give
// them, from the database's files folder and never from anywhere else.

#include <filesystem>

#include "outside/charttoolkit/Features.h"

namespace sdk::gdb {

// IWorkspace::OpenFileDataset for the database in `databaseFolder`.
SDKResult OpenStoreFile(const std::filesystem::path& databaseFolder, const SDKString& name, IFileDataset** out);

}  // namespace sdk::gdb
