#pragma once
// "root.cat", the root catalogue of a SENC database: an ini text with the database's name, its
// compilation time, whether it was built from a NavStick and the cells it holds (with edition
// and update). A file without our format line, without a name or longer than an ini file may be
// is no root catalogue.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "outside/charttoolkit/SdkTime.h"

namespace sdk::gdb {

inline constexpr const char* kRootCatalogFile = "root.cat";

struct RootCatalogContent {
    std::string name;
    std::optional<SDKTime> compiled;  // none: not recorded
    bool navStick = false;
    std::vector<std::string> cells;   // cell names, e.g. "US4MD81M"
};

// The catalogue of the database in `folder`; none when it is missing or not ours.
std::optional<RootCatalogContent> ReadRootCatalog(const std::filesystem::path& folder);
// Writes it into `folder`; false when it cannot.
bool WriteRootCatalog(const std::filesystem::path& folder, const RootCatalogContent& content);

}  // namespace sdk::gdb
