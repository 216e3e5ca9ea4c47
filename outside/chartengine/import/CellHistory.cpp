#include "outside/chartengine/import/CellHistory.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "outside/chartengine/import/GdalErrors.h"

namespace ce::import {

namespace {

std::filesystem::path updateFile(const std::filesystem::path& base, int n)
{
    char extension[8];
    std::snprintf(extension, sizeof extension, ".%03d", n);
    std::filesystem::path p = base;
    p.replace_extension(extension);
    return p;
}

// A private temporary folder, removed with its contents.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ce-import-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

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

CellHistoryReading::CellHistoryReading(const std::filesystem::path& baseFile, const Dictionary& dictionary,
                                       const ObjectSink& sink)
{
    const int updates = countUpdateFiles(baseFile);
    if (updates > 0) {
        ensureGdalRegistered();
        links_ = std::make_unique<Links>(baseFile, updates);
        const size_t readers = std::min<size_t>(links_->files.size(), kParallelReads);
        for (size_t r = 0; r < readers; ++r)
            earlier_.push_back(std::async(std::launch::async, [this, r, readers, &dictionary] {
                std::vector<CellContent> states;
                for (size_t k = r; k < links_->files.size(); k += readers)
                    states.push_back(readS57Cell(links_->files[k], dictionary));
                return states;
            }));
    }
    cell_ = readS57Cell(baseFile, dictionary, sink);
}

CellHistoryReading::~CellHistoryReading()
{
    for (auto& reads : earlier_)
        if (reads.valid()) reads.wait();
}

std::vector<UpdateStep> CellHistoryReading::history()
{
    if (earlier_.empty()) return {};
    const size_t readers = earlier_.size(), count = links_->files.size();
    std::vector<std::vector<CellContent>> byReader;
    for (auto& reads : earlier_) byReader.push_back(reads.get());
    earlier_.clear();
    std::vector<CellContent> states;
    for (size_t k = 0; k < count; ++k) states.push_back(std::move(byReader[k % readers][k / readers]));
    states.push_back(std::move(cell_));
    std::vector<UpdateStep> steps = diffUpdates(states);
    cell_ = std::move(states.back());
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
