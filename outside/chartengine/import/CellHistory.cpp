#include "outside/chartengine/import/CellHistory.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "outside/chartengine/import/UpdateFile.h"

namespace ce::import {

namespace {

using ObjectIndex = std::map<GeoId, const ObjectRecord*>;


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

// The update files of a reading; nothing when one of them is damaged (the cell reader says what
// is wrong).
std::optional<std::vector<UpdateFileContent>> updateFilesOf(const S57CellReading& reading)
{
    std::vector<UpdateFileContent> files;
    for (const s57::UpdateFileRecords& u : reading.updates()) {
        if (!u.damage.empty()) return std::nullopt;
        files.push_back(updateFileContentOf(u));
    }
    return files;
}

// The records the updates delete or change, in record id order.
std::vector<uint32_t> replacedRecords(const std::vector<UpdateFileContent>& files)
{
    std::set<uint32_t> replaced;
    for (const UpdateFileContent& file : files)
        for (const FeatureUpdate& f : file.features)
            if (f.instruction != kInstructionInsert) replaced.insert(f.recordId);
    return {replaced.begin(), replaced.end()};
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
    S57CellReading reading(baseFile, dictionary);
    if (!reading.updates().empty()) {
        // Where the update files touch each record once, the base edition's state of the
        // records they replace is kept; otherwise every earlier state.
        updateFiles_ = updateFilesOf(reading);
        oneTouch_ = updateFiles_ && eachRecordOnce(*updateFiles_);
        if (oneTouch_) {
            std::vector<std::string> ignored;
            baseDataSet_ = reading.dataSet(ignored);
            baseRecordIds_ = reading.recordIds();
            baseReplaced_ = reading.recordsAlone(replacedRecords(*updateFiles_));
        } else {
            keepEarlierStates(reading);
        }
    }
    while (reading.applyNext()) {
    }
    cell_ = reading.content(sink);
}

void CellHistoryReading::keepEarlierStates(S57CellReading& reading)
{
    for (size_t k = 0; k < reading.updates().size(); ++k) {
        earlier_.push_back(reading.content());
        reading.applyNext();
    }
}

CellHistoryReading::~CellHistoryReading() = default;

std::optional<std::vector<UpdateStep>> CellHistoryReading::stepsFromBaseEdition()
{
    if (!baseReplaced_) return std::nullopt;
    const std::string& cellName = cell_.dataSet.cellName;
    // The base edition's records are those of the cell less the ones the updates inserted, with
    // the ones they deleted (for a record several updates touched, the last one decides); the
    // replaced ones are those changed or deleted.
    std::unordered_map<uint32_t, bool> lastInserted;  // by the record ids the updates touched
    std::vector<uint32_t> wanted;
    for (const UpdateFileContent& file : *updateFiles_)
        for (const FeatureUpdate& f : file.features) {
            const bool inserted = f.instruction == kInstructionInsert;
            lastInserted[f.recordId] = inserted;
            if (!inserted) wanted.push_back(f.recordId);
        }
    std::vector<uint32_t> ids;
    ids.reserve(cell_.objects.size() + lastInserted.size());
    std::vector<GeoId> kept;  // the identities of the records no update touched
    kept.reserve(cell_.objects.size());
    for (const ObjectRecord& o : cell_.objects) {
        // A record stored under its record id (no identity, or one an earlier record holds)
        // depends on the order the base edition is read in: read it in full.
        if (o.id == makeRecordObjectId(o.recordId, cellName)) return std::nullopt;
        if (lastInserted.contains(o.recordId)) continue;
        kept.push_back(o.id);
        ids.push_back(o.recordId);
    }
    for (const auto& [recordId, inserted] : lastInserted)
        if (!inserted) ids.push_back(recordId);
    for (std::vector<uint32_t>* v : {&ids, &wanted}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    // Each replaced record is where the base edition's records in record id order have it.
    for (const uint32_t w : wanted) {
        const size_t at = size_t(std::lower_bound(ids.begin(), ids.end(), w) - ids.begin());
        if (at >= baseRecordIds_.size() || baseRecordIds_[at] != w) return std::nullopt;
    }
    std::optional<std::vector<ObjectRecord>>& read = baseReplaced_;
    // Read in full, a replaced record whose identity another record of the edition holds would
    // be stored under its record id.
    std::sort(kept.begin(), kept.end());
    std::vector<GeoId> replacedIds;
    for (const ObjectRecord& o : *read)
        if (o.id != makeRecordObjectId(o.recordId, cellName)) replacedIds.push_back(o.id);
    std::sort(replacedIds.begin(), replacedIds.end());
    if (std::adjacent_find(replacedIds.begin(), replacedIds.end()) != replacedIds.end()) return std::nullopt;
    for (const GeoId& id : replacedIds)
        if (std::binary_search(kept.begin(), kept.end(), id)) return std::nullopt;
    CellContent base;
    base.dataSet = baseDataSet_;
    base.objects = std::move(*read);
    return stepsOfUpdateFiles(base, cell_, *updateFiles_);
}

std::vector<UpdateStep> CellHistoryReading::history()
{
    if (oneTouch_) {
        if (auto steps = stepsFromBaseEdition()) return std::move(*steps);
        // The update files and the base edition disagree: the cell is read again for its states.
        oneTouch_ = false;
        S57CellReading reading(baseFile_, dictionary_);
        keepEarlierStates(reading);
    }
    if (earlier_.empty()) return {};
    std::vector<CellContent> states = std::move(earlier_);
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
