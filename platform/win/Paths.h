#pragma once
// Where the program's files are, and how the system's mixed-case file names are found.

#include <filesystem>
#include <optional>
#include <string_view>

namespace korvan::win {

// The program folder: the folder named by KORVAN_HOME when set, else the running executable's
// folder. Read on every call (tests change KORVAN_HOME between cases).
std::filesystem::path ProgramFolder();

// A path below the program folder given with either separator ("Data\\RTZTemp" or
// "Data/RTZTemp"); components are matched to existing entries without regard to case, and the
// part that does not exist yet is taken as written.
std::filesystem::path ProgramPath(std::string_view relative);

// Joins a base folder and a relative path written with "\\" or "/" separators, matching each
// existing component without regard to case (the names in the settings differ in case from
// place to place). Components that do not exist are appended as written.
std::filesystem::path ResolveNoCase(const std::filesystem::path& base, std::string_view relative);

// The existing entry of `folder` whose name equals `name` without regard to ASCII case.
std::optional<std::filesystem::path> FindNoCase(const std::filesystem::path& folder,
                                                std::string_view name);

}  // namespace korvan::win
