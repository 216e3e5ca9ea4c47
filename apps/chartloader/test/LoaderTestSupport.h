#pragma once
// What the chart loader's tests share: a program folder the chart loader can start in (the
// system folder with the scheme administrator's certificate of one test authority installed and
// trusted, and an import work folder of its own) and windows grabbed for review.

#include <filesystem>

#include "tools/s63gen/ExchangeSet.h"

class QWidget;

namespace korvan::chartloader::test {

// The authority whose administrator certificate PrepareSystemFolder installs (one per process).
const s63gen::TestAuthority& TestAuthority();

void PrepareSystemFolder(const std::filesystem::path& home);

// The window grabbed into $KORVAN_TEST_BINARY_DIR/review/`name`.
void SaveForReview(QWidget& window, const char* name);

}  // namespace korvan::chartloader::test
