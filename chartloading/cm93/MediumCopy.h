#pragma once
// The chart engine database job's copy of a medium into the chart copy folder: the folder
// emptied (or made), then the medium's tree copied into it. Each failure is reported by one
// sentence that names the copy folder.

#include <functional>
#include <string>

namespace korvan::chartloading {

// `path` is the folder `folder` or lies below it (compared by whole path components, after
// "." and ".." are resolved in the text; an empty folder holds nothing).
bool LiesInsideFolder(const std::string& path, const std::string& folder);

// False after a failure, which `report` was told.
bool CopyMediumToFolder(const std::string& mediumPath, const std::string& copyPath, const std::function<void(const std::string&)>& report);

}  // namespace korvan::chartloading
