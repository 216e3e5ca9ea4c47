/*
 * Builds the list entry of an installed database and reads the name back out of such an entry, and
 * supplies the result caption and the protected-name test.
 */
#include "apps/setup/databases/DatabaseTexts.h"

#include <array>

namespace korvan::setup {

namespace {

constexpr std::array<std::string_view, 4> kProtectedDatabases = {"ENC", "World", "ChartletsBase", "Professional+"};

}  // namespace

std::string_view DatabaseResultCaption(SetupOperation operation, int32_t result)
{
    return chartloading::SetupResultFailed(operation, result) ? "Error Encountered" : "Completed";
}

std::string DatabaseListEntry(const chartloading::TSetupDatabase& database)
{
    return database.name + " (" + std::to_string(database.edition) + (database.current ? ",Default" : "") + ")";
}

std::string DatabaseNameOfEntry(std::string_view entry)
{
    // Searching from the right keeps brackets inside a name: "Coast (North) (12)" gives "Coast
    // (North)". An entry without "(" is taken whole.
    const std::size_t open = entry.rfind('(');
    std::string_view name = entry.substr(0, open == std::string_view::npos ? entry.size() : open);
    const std::size_t first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = name.find_last_not_of(" \t");
    return std::string(name.substr(first, last - first + 1));
}

bool IsProtectedDatabase(std::string_view name)
{
    // The match is exact, including case.
    for (std::string_view p : kProtectedDatabases)
        if (p == name) return true;
    return false;
}

}  // namespace korvan::setup
