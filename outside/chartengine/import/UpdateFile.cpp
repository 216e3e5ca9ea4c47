/*
 * Reduces an update file to its number, date and feature changes. readUpdateFile refuses a file
 * whose records end early, while updateFileContentOf takes the records as given and does not look
 * at their damage text.
 */
#include "outside/chartengine/import/UpdateFile.h"

#include <cstdlib>
#include <stdexcept>

#include "outside/chartengine/import/S57CellReader.h"
#include "outside/chartengine/import/S57Records.h"

namespace ce::import {

UpdateFileContent readUpdateFile(const std::filesystem::path& file)
{
    const std::optional<s57::UpdateFileRecords> records = s57::readUpdateRecords(file);
    if (!records) throw std::runtime_error("cannot read " + file.string());
    if (!records->damage.empty()) throw std::runtime_error(file.string() + ": " + records->damage);
    return updateFileContentOf(*records);
}

UpdateFileContent updateFileContentOf(const s57::UpdateFileRecords& records)
{
    UpdateFileContent out;
    // Base 10 keeps leading zeros from meaning octal: "010" is 10. Blank text gives 0.
    out.updateNumber = uint32_t(std::strtoul(records.updateNumber.c_str(), nullptr, 10));
    // UADT, or where an update leaves it blank (as updates do), ISDT: the update's issue.
    out.updateDate = oleDateOf(records.applicationDate);
    if (out.updateDate == 0) out.updateDate = oleDateOf(records.issueDate);
    // Vector records are passed over; the feature records keep their file order.
    for (const s57::UpdateRecord& r : records.records)
        if (r.isFeature) out.features.push_back({uint32_t(r.feature.rcid), r.instruction});
    return out;
}

}  // namespace ce::import
