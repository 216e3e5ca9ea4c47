#pragma once
// The texts of the chart database pages: an installed database's list entry and the name read
// back from it, the protected databases, and the caption of an operation's result box (its
// message is the set-up's sentence, chartloading/setup/SetupResultTexts.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "chartloading/setup/SetupResultTexts.h"
#include "chartloading/setup/SetupTypes.h"

namespace korvan::setup {

using chartloading::SetupOperation;
using chartloading::SetupResultSentence;

// "Error Encountered" for the codes 1 to 7 that the operation returns, else "Completed".
std::string_view DatabaseResultCaption(SetupOperation operation, int32_t result);

// "World (12,Default)" for the default database World of edition 12, "World (12)" otherwise.
std::string DatabaseListEntry(const chartloading::TSetupDatabase& database);
// The database name of a list entry: its text before the last "(", trimmed.
std::string DatabaseNameOfEntry(std::string_view entry);

// Databases that can be removed only with their chart medium at hand.
bool IsProtectedDatabase(std::string_view name);

}  // namespace korvan::setup
