/*
 * Connect copies the needs into one process-wide value without taking a lock; the chart stays a
 * borrowed pointer that must outlive its readers.
 */
#include "aio/AioNeeds.h"

namespace navtor {

namespace {
AioNeeds connected;
}

std::vector<std::string_view> AioNeeds::Missing() const
{
    std::vector<std::string_view> missing;
    if (!chart) missing.push_back("AIO: chart views and their manager");
    return missing;
}

void Connect(const AioNeeds& needs) { connected = needs; }

const AioNeeds& ConnectedNeeds() { return connected; }

}  // namespace navtor
