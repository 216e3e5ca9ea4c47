#include "outside/chartengine/import/CellHistory.h"

#include <stdlib.h>

#include <cstdio>
#include <map>
#include <stdexcept>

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

CellWithHistory readS57CellWithHistory(const std::filesystem::path& baseFile, const Dictionary& dictionary)
{
    CellWithHistory out;
    const int updates = countUpdateFiles(baseFile);
    if (updates == 0) {
        out.cell = readS57Cell(baseFile, dictionary);
        return out;
    }
    // Each earlier state is read from a copy of the base with only the updates up to it beside it.
    const TempFolder work;
    const std::filesystem::path copy = work.path() / baseFile.filename();
    std::filesystem::copy_file(baseFile, copy);
    std::vector<CellContent> states;
    for (int k = 0; k < updates; ++k) {
        if (k > 0) std::filesystem::copy_file(updateFile(baseFile, k), updateFile(copy, k));
        states.push_back(readS57Cell(copy, dictionary));
    }
    states.push_back(readS57Cell(baseFile, dictionary));
    out.updates = diffUpdates(states);
    out.cell = std::move(states.back());
    return out;
}

}  // namespace ce::import
