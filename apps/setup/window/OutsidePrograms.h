#pragma once
// Starting the programs outside the system that Setup offers: the chart engine's database
// tools and the two display monitor programs. None of them is installed with this system.

#include <filesystem>
#include <string>
#include <vector>

namespace korvan::setup {

// The result of RunAndWait for an empty command.
inline constexpr int kRunEmptyCommand = -9997;

// Starts `program` with `arguments` and waits for its end without a time limit: its exit code,
// 0 when it cannot be started or its code cannot be read, kRunEmptyCommand for no program. A
// bare program name is looked for in `programFolder` first, then on the search path.
int RunAndWait(const std::filesystem::path& programFolder, const std::string& program,
               const std::vector<std::string>& arguments);

// Starts `program` in `workingFolder` without waiting; false when it does not exist or cannot
// be started.
bool StartDetached(const std::filesystem::path& program, const std::filesystem::path& workingFolder);

}  // namespace korvan::setup
