#include "outside/chartengine/import/CellHistory.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "outside/chartengine/import/GdalErrors.h"
#include "outside/chartengine/import/TempFolder.h"
#include "outside/chartengine/import/UpdateFile.h"

namespace ce::import {

namespace {

using ObjectIndex = std::map<GeoId, const ObjectRecord*>;

// How many threads read the earlier states of a cell (beside the one reading it as it stands).
constexpr size_t kParallelReads = 3;

ObjectIndex indexOf(const CellContent& c)
{
    ObjectIndex index;
    for (const ObjectRecord& o : c.objects) index[o.id] = &o;
    return index;
}

double updateDateOf(const CellContent& c) { return oleDateFromFileTime(c.dataSet.info.updateDate); }

}  // namespace

std::filesystem::path updateFile(const std::filesystem::path& base, int n)
{
    char extension[16];  // room for any int, though update numbers stop at 999
    std::snprintf(extension, sizeof extension, ".%03d", n);
    std::filesystem::path p = base;
    p.replace_extension(extension);
    return p;
}

int countUpdateFiles(const std::filesystem::path& baseFile)
{
    int n = 0;
    while (n < 999 && std::filesystem::exists(updateFile(baseFile, n + 1))) ++n;
    return n;
}

std::vector<UpdateStep> diffUpdates(std::vector<CellContent>& states)
{
    std::vector<UpdateStep> steps;
    std::map<GeoId, std::pair<size_t, size_t>> lastChange;  // object -> (step, index in its changes)
    for (size_t k = 1; k < states.size(); ++k) {
        UpdateStep step;
        step.updateNumber = states[k].dataSet.info.updateNumber;
        step.updateDate = updateDateOf(states[k]);
        const ObjectIndex before = indexOf(states[k - 1]), after = indexOf(states[k]);
        auto change = [&](const ObjectRecord& o, uint32_t flags) {
            // The previous change of the same object learns that this update changed it again.
            if (const auto it = lastChange.find(o.id); it != lastChange.end())
                steps[it->second.first].changes[it->second.second].laterUpdate = step.updateNumber;
            lastChange[o.id] = {steps.size(), step.changes.size()};
            step.changes.push_back(o);
            step.changes.back().flags |= flags;
            step.changes.back().dataSet = makeDataSetId(step.updateNumber, states[k].dataSet.cellName);
        };
        for (const auto& [id, o] : after) {
            const auto was = before.find(id);
            if (was == before.end()) {
                change(*o, kUpdateInserted);
            } else if (was->second->recordVersion != o->recordVersion) {
                change(*o, kUpdateModified);
                step.replaced.push_back(*was->second);
            }
        }
        for (const auto& [id, o] : before) {
            if (after.count(id)) continue;
            change(*o, kUpdateDeleted);
            step.replaced.push_back(*o);
        }
        steps.push_back(std::move(step));
    }
    if (states.size() > 1) {
        // What the updates together changed or added, for the update list.
        CellContent& last = states.back();
        const ObjectIndex base = indexOf(states.front());
        last.dataSet.updatedObjects.clear();
        for (const ObjectRecord& o : last.objects) {
            const auto it = base.find(o.id);
            if (it == base.end() || it->second->recordVersion != o.recordVersion) last.dataSet.updatedObjects.push_back(o.id);
        }
    }
    return steps;
}

// Folders each holding links to the base and to the updates up to one earlier state.
class CellHistoryReading::Links {
public:
    Links(const std::filesystem::path& baseFile, int updates)
    {
        const std::filesystem::path source = std::filesystem::absolute(baseFile);
        for (int k = 0; k < updates; ++k) {
            // Not named by a bare number: GDAL also looks for update n in a sibling folder named n.
            const std::filesystem::path folder = work_.path() / ("state" + std::to_string(k));
            std::filesystem::create_directory(folder);
            files.push_back(folder / baseFile.filename());
            std::filesystem::create_symlink(source, files.back());
            for (int u = 1; u <= k; ++u) std::filesystem::create_symlink(updateFile(source, u), updateFile(files.back(), u));
        }
    }
    std::vector<std::filesystem::path> files;  // the base file of each earlier state

private:
    TempFolder work_;
};

namespace {

// The history from the base edition, the cell as it stands and what each update file says it
// did to which feature record; nothing when they disagree (a record inserted that the cell lacks,
// one changed or deleted that the base lacks). Each record is touched by one update at most.
std::optional<std::vector<UpdateStep>> stepsOfUpdateFiles(const CellContent& base, CellContent& cell,
                                                          const std::vector<UpdateFileContent>& files)
{
    std::map<uint32_t, const ObjectRecord*> before, after;
    for (const ObjectRecord& o : base.objects) before[o.recordId] = &o;
    for (const ObjectRecord& o : cell.objects) after[o.recordId] = &o;
    std::vector<UpdateStep> steps;
    std::set<GeoId> updated;
    for (const UpdateFileContent& file : files) {
        UpdateStep step;
        step.updateNumber = file.updateNumber;
        step.updateDate = file.updateDate;
        std::map<GeoId, ObjectRecord> changed, deleted;  // in id order, as the state comparison gives them
        std::map<GeoId, const ObjectRecord*> replaced;
        std::set<uint32_t> seen;
        for (const FeatureUpdate& f : file.features) {
            if (!seen.insert(f.recordId).second) continue;
            const auto was = before.find(f.recordId), is = after.find(f.recordId);
            const bool inserted = f.instruction == kInstructionInsert;
            const bool removed = f.instruction == kInstructionDelete;
            if ((inserted || !removed) && is == after.end()) return std::nullopt;
            if (!inserted && was == before.end()) return std::nullopt;
            ObjectRecord o = removed ? *was->second : *is->second;
            o.flags |= inserted ? kUpdateInserted : removed ? kUpdateDeleted : kUpdateModified;
            o.dataSet = makeDataSetId(step.updateNumber, cell.dataSet.cellName);
            if (!inserted) replaced[was->second->id] = was->second;
            if (!removed) updated.insert(o.id);
            (removed ? deleted : changed)[o.id] = std::move(o);
        }
        for (auto& [id, o] : changed) step.changes.push_back(std::move(o));
        for (auto& [id, o] : deleted) step.changes.push_back(std::move(o));
        for (const auto& [id, o] : replaced) step.replaced.push_back(*o);
        steps.push_back(std::move(step));
    }
    cell.dataSet.updatedObjects.assign(updated.begin(), updated.end());
    return steps;
}

// The update files of a cell; nothing when one cannot be read (the cell reader reads them with
// their states and says what is wrong).
std::optional<std::vector<UpdateFileContent>> readUpdateFiles(const std::filesystem::path& baseFile, int updates)
{
    std::vector<UpdateFileContent> files;
    try {
        for (int k = 1; k <= updates; ++k) files.push_back(readUpdateFile(updateFile(baseFile, k)));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return files;
}

// Whether no feature record is touched by two of the updates, so that the base edition and the
// cell as it stands tell every state.
bool eachRecordOnce(const std::vector<UpdateFileContent>& files)
{
    std::map<uint32_t, size_t> touchedBy;
    for (size_t k = 0; k < files.size(); ++k)
        for (const FeatureUpdate& f : files[k].features)
            if (touchedBy.emplace(f.recordId, k).first->second != k) return false;
    return true;
}

}  // namespace

CellHistoryReading::CellHistoryReading(const std::filesystem::path& baseFile, const Dictionary& dictionary,
                                       const ObjectSink& sink)
    : baseFile_(baseFile), dictionary_(dictionary)
{
    const int updates = countUpdateFiles(baseFile);
    if (updates > 0) {
        ensureGdalRegistered();
        // Where the update files touch each record once, the base edition is the only earlier
        // state to read; otherwise every earlier state is read.
        updateFiles_ = readUpdateFiles(baseFile, updates);
        oneTouch_ = updateFiles_ && eachRecordOnce(*updateFiles_);
        if (oneTouch_) {
            baseEdition_ = std::async(std::launch::async, [this] {
                return std::make_unique<S57EditionRecords>(baseFile_, dictionary_);
            });
        } else {
            links_ = std::make_unique<Links>(baseFile, updates);
            readEarlierStates();
        }
    }
    cell_ = readS57Cell(baseFile, dictionary, sink);
}

void CellHistoryReading::readEarlierStates()
{
    const size_t readers = std::min<size_t>(links_->files.size(), kParallelReads);
    for (size_t r = 0; r < readers; ++r)
        earlier_.push_back(std::async(std::launch::async, [this, r, readers] {
            std::vector<CellContent> states;
            for (size_t k = r; k < links_->files.size(); k += readers)
                states.push_back(readS57Cell(links_->files[k], dictionary_));
            return states;
        }));
}

CellHistoryReading::~CellHistoryReading()
{
    if (baseEdition_.valid()) baseEdition_.wait();
    for (auto& reads : earlier_)
        if (reads.valid()) reads.wait();
}

std::vector<CellContent> CellHistoryReading::earlierStates()
{
    const size_t readers = earlier_.size(), count = links_->files.size();
    std::vector<std::vector<CellContent>> byReader;
    for (auto& reads : earlier_) byReader.push_back(reads.get());
    earlier_.clear();
    std::vector<CellContent> states;
    for (size_t k = 0; k < count; ++k) states.push_back(std::move(byReader[k % readers][k / readers]));
    return states;
}

std::optional<std::vector<UpdateStep>> CellHistoryReading::stepsFromBaseEdition()
{
    const std::unique_ptr<S57EditionRecords> edition = baseEdition_.get();
    const std::string& cellName = cell_.dataSet.cellName;
    // The base edition's records are those of the cell less the ones the updates inserted, with
    // the ones they deleted; the replaced ones are those changed or deleted.
    std::set<uint32_t> records, replaced;
    std::set<GeoId> kept;  // the identities of the records no update touched
    for (const ObjectRecord& o : cell_.objects) {
        // A record stored under its record id (no identity, or one an earlier record holds)
        // depends on the order the base edition is read in: read it in full.
        if (o.id == makeRecordObjectId(o.recordId, cellName)) return std::nullopt;
        records.insert(o.recordId);
    }
    std::set<uint32_t> touched;
    for (const UpdateFileContent& file : *updateFiles_)
        for (const FeatureUpdate& f : file.features) {
            touched.insert(f.recordId);
            if (f.instruction == kInstructionInsert) records.erase(f.recordId);
            else replaced.insert(f.recordId), records.insert(f.recordId);
        }
    for (const ObjectRecord& o : cell_.objects)
        if (!touched.count(o.recordId)) kept.insert(o.id);
    const std::vector<uint32_t> ids(records.begin(), records.end()), wanted(replaced.begin(), replaced.end());
    std::optional<std::vector<ObjectRecord>> read = edition->records(ids, wanted);
    if (!read) return std::nullopt;
    // Read in full, a replaced record whose identity another record of the edition holds would
    // be stored under its record id.
    for (const ObjectRecord& o : *read)
        if (o.id != makeRecordObjectId(o.recordId, cellName) && !kept.insert(o.id).second) return std::nullopt;
    CellContent base;
    base.dataSet = edition->dataSet();
    base.objects = std::move(*read);
    return stepsOfUpdateFiles(base, cell_, *updateFiles_);
}

std::vector<UpdateStep> CellHistoryReading::history()
{
    if (oneTouch_) {
        if (auto steps = stepsFromBaseEdition()) return std::move(*steps);
        // The update files and the base edition disagree: every state is read after all.
        links_ = std::make_unique<Links>(baseFile_, int(updateFiles_->size()));
        oneTouch_ = false;
        readEarlierStates();
    }
    if (earlier_.empty()) return {};
    std::vector<CellContent> states = earlierStates();
    states.push_back(std::move(cell_));
    std::vector<UpdateStep> steps = diffUpdates(states);
    cell_ = std::move(states.back());
    // The cell reader dates every state by the base's application date where the updates leave
    // theirs blank; each update's own date is in its file.
    if (updateFiles_ && updateFiles_->size() == steps.size())
        for (size_t k = 0; k < steps.size(); ++k)
            if ((*updateFiles_)[k].updateDate != 0) steps[k].updateDate = (*updateFiles_)[k].updateDate;
    return steps;
}

CellWithHistory readS57CellWithHistory(const std::filesystem::path& baseFile, const Dictionary& dictionary)
{
    CellHistoryReading reading(baseFile, dictionary);
    CellWithHistory out;
    out.updates = reading.history();
    out.cell = std::move(reading.cell());
    return out;
}

}  // namespace ce::import
