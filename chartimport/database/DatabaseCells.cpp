// The cells a chart database holds, as the chart engine reports them: each data set's edition,
// update and dates from its information record, the update number of its property 2.
#include <cstdio>
#include <cstring>
#include <exception>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/text/TextFields.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

constexpr int32_t kProgressStep = 10;

// The record's source text: the data set's file name, or its cell name alone. The extension is
// then that of the last file applied: the update number in three digits.
void NameAndExtension(const ce::DatasetInfoRecord& info, S57_VerifyData& cell)
{
    const std::string source(info.name, strnlen(info.name, sizeof info.name));
    const size_t dot = source.rfind('.');
    if (dot == std::string::npos) {
        char number[8];
        std::snprintf(number, sizeof number, "%03u", static_cast<unsigned>(info.updateNumber % 1000));
        cell.cellName = source;
        cell.extension = number;
        return;
    }
    const std::string extension = source.substr(dot);
    cell.cellName = ReplaceAll(source, extension, "");
    cell.extension = ReplaceAll(extension, ".", "");
}

}  // namespace

int32_t S63Manager::ReadDatabaseCells(const std::string& database, DatabaseStateMap& cells,
                                      const std::function<void(int32_t done, int32_t total)>& progress) const
{
    try {
        if (!ce::EngineInstall::isRegistered()) return kGeoDatabaseInitError;
        std::shared_ptr<ce::Database> db;
        if (ce::EngineInstall().open(database, db) != win::S_OK) return kSuccess;
        cells.clear();
        std::shared_ptr<ce::DataSetIterator> it;
        if (win::FAILED(db->dataSets(it)) || !it) return kSuccess;
        int32_t total = 0;
        ce::GeoId id;
        for (uint32_t got = 0; it->nextIds(1, &id, &got) == win::S_OK && got == 1;) ++total;
        if (win::FAILED(it->reset())) return kSuccess;
        int32_t done = 0;
        std::shared_ptr<ce::DataSet> set;
        for (uint32_t got = 0; it->next(1, &set, &got) == win::S_OK && got == 1;) {
            ++done;
            if (progress && done % kProgressStep == 0) progress(done, total);
            std::vector<uint8_t> bytes;
            if (win::FAILED(set->info(bytes)) || bytes.size() < sizeof(ce::DatasetInfoRecord)) continue;
            ce::DatasetInfoRecord info;
            std::memcpy(&info, bytes.data(), sizeof info);
            S57_VerifyData cell;
            NameAndExtension(info, cell);
            if (cell.cellName.empty()) continue;
            cell.edition = cell.baseEdition = info.edition;
            cell.update = cell.baseUpdate = info.updateNumber;
            ce::Variant update;
            if (set->property(ce::kPropUpdateNumber, update) == win::S_OK)
                if (const int32_t* number = update.Get<int32_t>(); number != nullptr && *number >= 0) cell.update = *number;
            // A blank date (an update's UADT) is kept as not set.
            cell.issueDate = info.issueDate == 0 ? kDateNotSet : ce::oleDateFromFileTime(info.issueDate);
            cell.updateDate = info.updateDate == 0 ? kDateNotSet : ce::oleDateFromFileTime(info.updateDate);
            cell.producingAgency = info.agency;
            cells[cell.cellName] = std::move(cell);
        }
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::ReadDatabaseCells", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
