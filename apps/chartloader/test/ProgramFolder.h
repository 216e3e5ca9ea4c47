#pragma once
// A program folder the chart loader can start in: the system folder with the scheme
// administrator's certificate of one test authority installed and trusted, and an import work
// folder of its own.

#include <filesystem>

#include "tools/s63gen/ExchangeSet.h"

namespace korvan::chartloader::test {

// The authority whose administrator certificate PrepareSystemFolder installs (one per process).
const s63gen::TestAuthority& TestAuthority();

void PrepareSystemFolder(const std::filesystem::path& home);

}  // namespace korvan::chartloader::test
