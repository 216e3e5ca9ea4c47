#include "outside/chartengine/draw/Scene.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <numeric>

#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/FrameThreads.h"
#include "platform/threads/PartPool.h"
#include "outside/chartengine/view/ViewingGroupFilter.h"

namespace ce {

namespace {

// The threads that read a frame's data sets at once where none is kept. More cost more processor
// time than they gain: measured with nine cells of a portfolio in view on a busy machine, three
// read them as soon as nine did, for less processor time.
constexpr size_t kDataSetReaders = 3;

}  // namespace

double propertyNumber(const PropertyTable& properties, int32_t id, double fallback)
{
    const auto it = properties.find(id);
    double v = 0;
    if (it == properties.end() || it->second.ToDouble(v) != korvan::win::S_OK || !std::isfinite(v)) return fallback;
    return v;
}

DepthSettings depthSettingsOf(const PropertyTable& properties)
{
    DepthSettings d;
    d.shallowContour = propertyNumber(properties, kPropShallowContour, d.shallowContour);
    d.safetyContour = propertyNumber(properties, kPropSafetyContour, d.safetyContour);
    d.deepContour = propertyNumber(properties, kPropDeepContour, d.deepContour);
    d.safetyDepth = propertyNumber(properties, kPropSafetyDepth, d.safetyDepth);
    return d;
}

size_t Scene::bytes() const
{
    size_t n = sizeof(Scene) + items.capacity() * sizeof(SceneItem) + texts.capacity() * sizeof(SceneText) +
               points.capacity() * sizeof(DevicePoint) + partEnds.capacity() * sizeof(uint32_t) +
               partRows.capacity() * sizeof(PartRows) +
               values.capacity() * sizeof(double) + objects.capacity() * sizeof(objects.front());
    for (const SceneText& t : texts) n += size_t(t.text.capacity()) * sizeof(QChar);
    for (const SceneDataSet& s : dataSets)
        n += sizeof(SceneDataSet) + s.contours.capacity() * sizeof(double) + s.record.coverage.capacity() * sizeof(int32_t) +
             size_t(s.coverage.rectCount()) * sizeof(QRect);
    return n;
}

namespace {

// Appends `from` to `to` with `shift` applied to each element, and leaves `from` empty.
template <class T, class Shift>
void appendShifted(std::vector<T>& to, std::vector<T>& from, Shift shift)
{
    if (to.empty()) {
        to.swap(from);
        for (T& v : to) shift(v);
    } else {
        detail::reserveMore(to, from.size());
        for (T& v : from) {
            shift(v);
            to.push_back(std::move(v));
        }
    }
    std::vector<T>().swap(from);
}

}  // namespace

PartRows Scene::rowsOfPart(uint32_t index) const
{
    PartRows rows{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    // The part's points lie one after the other: four at a time in the lanes of two vectors,
    // their y in the odd lanes, each lane keeping its least and greatest as the loop below does.
    const size_t end = partEnds[index];
    size_t i = index == 0 ? 0 : partEnds[index - 1];
    const DevicePoint* const at = points.data();
    using TwoPoints = float __attribute__((vector_size(2 * sizeof(DevicePoint))));
    if (i + 4 <= end) {
        const TwoPoints top{rows.top, rows.top, rows.top, rows.top}, bottom{rows.bottom, rows.bottom, rows.bottom, rows.bottom};
        TwoPoints low[2] = {top, top}, high[2] = {bottom, bottom};
        for (; i + 4 <= end; i += 4) {
            for (int half = 0; half < 2; ++half) {
                TwoPoints v;
                std::memcpy(&v, at + i + 2 * half, sizeof v);
                low[half] = v < low[half] ? v : low[half];
                high[half] = v > high[half] ? v : high[half];
            }
        }
        for (int half = 0; half < 2; ++half)
            for (int lane = 1; lane < 4; lane += 2) {
                rows.top = std::min(rows.top, low[half][lane]);
                rows.bottom = std::max(rows.bottom, high[half][lane]);
            }
    }
    for (; i < end; ++i) {
        rows.top = std::min(rows.top, at[i].y);
        rows.bottom = std::max(rows.bottom, at[i].y);
    }
    return rows;
}

SceneReach reachOf(const Scene& scene)
{
    return {scene.items.size(), scene.texts.size(), scene.points.size(), scene.partEnds.size(), scene.values.size(),
            scene.objects.size()};
}

void Scene::noteRows()
{
    partRows.reserve(partEnds.size());
    for (size_t i = partRows.size(); i < partEnds.size(); ++i) partRows.push_back(rowsOfPart(uint32_t(i)));
}

void Scene::append(Scene&& part, uint32_t dataSet)
{
    noteRows();
    part.noteRows();
    const uint32_t itemBase = uint32_t(items.size()), partBase = uint32_t(partEnds.size());
    const uint32_t pointBase = uint32_t(points.size()), valueBase = uint32_t(values.size());
    appendShifted(items, part.items, [&](SceneItem& item) {
        item.dataSet = dataSet;
        item.firstPart += partBase;
        item.firstValue += valueBase;
    });
    appendShifted(texts, part.texts, [&](SceneText& text) { text.item += itemBase; });
    appendShifted(points, part.points, [](DevicePoint&) {});
    appendShifted(partEnds, part.partEnds, [&](uint32_t& end) { end += pointBase; });
    appendShifted(partRows, part.partRows, [](PartRows&) {});
    appendShifted(values, part.values, [](double&) {});
    appendShifted(objects, part.objects, [](std::shared_ptr<ChartObject>&) {});
}

void Scene::appendAll(const std::vector<std::pair<Scene*, uint32_t>>& parts)
{
    noteRows();
    // Where each part's lists go.
    std::vector<SceneReach> at(parts.size());
    SceneReach end = reachOf(*this);
    for (size_t k = 0; k < parts.size(); ++k) {
        Scene& part = *parts[k].first;
        part.noteRows();
        at[k] = end;
        end.items += part.items.size();
        end.texts += part.texts.size();
        end.points += part.points.size();
        end.partEnds += part.partEnds.size();
        end.values += part.values.size();
        end.objects += part.objects.size();
    }
    items.resize(end.items);
    texts.resize(end.texts);
    points.resize(end.points);
    partEnds.resize(end.partEnds);
    partRows.resize(end.partEnds);
    values.resize(end.values);
    objects.resize(end.objects);
    const auto copy = [&](size_t k) {
        Scene& part = *parts[k].first;
        const SceneReach& base = at[k];
        for (size_t i = 0; i < part.items.size(); ++i) {
            SceneItem& item = items[base.items + i] = part.items[i];
            item.dataSet = parts[k].second;
            item.firstPart += uint32_t(base.partEnds);
            item.firstValue += uint32_t(base.values);
        }
        for (size_t i = 0; i < part.texts.size(); ++i) {
            SceneText& text = texts[base.texts + i] = std::move(part.texts[i]);
            text.item += uint32_t(base.items);
        }
        std::copy(part.points.begin(), part.points.end(), points.begin() + ptrdiff_t(base.points));
        for (size_t i = 0; i < part.partEnds.size(); ++i) partEnds[base.partEnds + i] = part.partEnds[i] + uint32_t(base.points);
        std::copy(part.partRows.begin(), part.partRows.end(), partRows.begin() + ptrdiff_t(base.partEnds));
        std::copy(part.values.begin(), part.values.end(), values.begin() + ptrdiff_t(base.values));
        std::move(part.objects.begin(), part.objects.end(), objects.begin() + ptrdiff_t(base.objects));
        part = Scene{};
    };
    std::atomic<size_t> next{0};  // the part copied next, taken by whichever thread is free
    korvan::threads::PartPool& pool = store::frameThreads();
    pool.run(std::min(pool.threads(), parts.size()), [&](size_t) {
        for (size_t k = next++; k < parts.size(); k = next++) copy(k);
    });
}

namespace {

// Orders the data sets by intended usage (stable); the items follow their data sets' new places.
void orderByUsage(Scene& scene)
{
    std::vector<size_t> order(scene.dataSets.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return usageOf(scene.dataSets[a].record) < usageOf(scene.dataSets[b].record);
    });
    std::vector<uint32_t> newIndex(order.size());
    std::vector<SceneDataSet> sets;
    sets.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        newIndex[order[i]] = uint32_t(i);
        sets.push_back(std::move(scene.dataSets[order[i]]));
    }
    scene.dataSets = std::move(sets);
    for (SceneItem& item : scene.items) item.dataSet = newIndex[item.dataSet];
}

void cutBack(Scene& scene, const SceneReach& to)
{
    scene.items.resize(to.items);
    scene.texts.resize(to.texts);
    scene.points.resize(to.points);
    scene.partEnds.resize(to.partEnds);
    scene.partRows.resize(std::min(scene.partRows.size(), to.partEnds));
    scene.values.resize(to.values);
    scene.objects.resize(to.objects);
}

}  // namespace

HRESULT collectScene(const std::vector<std::shared_ptr<Query>>& queries, Scene& scene, const ItemReaderFor& readerFor,
                     const DataSetPassOver& passOver, uint32_t drawnAtScale, ScenePartKeeper* keeper)
{
    const DepthSettings defaults;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // What a run of a data set's objects brought, appended to the scene when the data set is read.
    struct Run {
        Scene part;
        ItemReader read;
        std::vector<double> contours;
        bool any = false;  // an object came (its data set is drawn, even with no item)
    };
    std::vector<Run> runs(Database::kMaxObjectRuns);
    // A data set's runs go into the scene in their order as they are read, each appended by the
    // thread that reads the run completing that order, so that little is left to append once the
    // last is read; the data set itself comes when all are read (its index is known before).
    std::mutex appendLock;
    std::vector<char> read(runs.size());  // under appendLock, as are the two that follow
    size_t appended = 0;                  // the runs before it are in the scene
    uint32_t setIndex = 0;                // the index the data set read will have
    SceneReach before;                    // the scene before the data set's runs
    const auto appendReadRuns = [&] {
        for (; appended < runs.size() && read[appended]; ++appended) scene.append(std::move(runs[appended].part), setIndex);
    };
    const auto clearRuns = [&] {
        for (Run& run : runs) {
            run.part = Scene{};
            run.contours.clear();
            run.any = false;
        }
        std::fill(read.begin(), read.end(), 0);
        appended = 0;
        setIndex = uint32_t(scene.dataSets.size());
        before = reachOf(scene);
    };
    // An object read into a run, as an item where it shows anything.
    const auto readWith = [&](const ItemReaderFor& readers, Run& run, const std::shared_ptr<ChartObject>& object) {
        if (!run.read) run.read = readers(run.part);
        run.any = true;
        SceneItem item;
        item.traits = traitsOf(*object);
        if (double v = 0; contourValueOf(item.traits, v)) run.contours.push_back(v);
        if (presentationOf(item.traits, defaults, nan).style == Style::None) return;
        if (run.read(object, item)) run.part.items.push_back(item);
    };
    const auto readInto = [&](Run& run, const std::shared_ptr<ChartObject>& object) { readWith(readerFor, run, object); };
    clearRuns();
    HRESULT result = korvan::win::S_OK;
    for (const auto& query : queries) {
        if (!query) continue;
        std::map<GeoId, size_t> taken;  // data sets of this database that an earlier query brought
        for (size_t i = 0; i < scene.dataSets.size(); ++i)
            if (scene.dataSets[i].database == query->database()) taken.emplace(scene.dataSets[i].record.id, i);
        const auto visit = [&](size_t r, const std::shared_ptr<ChartObject>& object, const DataSetRecord& set) {
            if (!taken.count(set.id)) readInto(runs[r], object);
        };
        const auto done = [&](const DataSetRecord& set) {
            const bool any = std::any_of(runs.begin(), runs.end(), [](const Run& run) { return run.any; });
            if (any && !taken.count(set.id)) {
                SceneDataSet s{query->database(), set, query->viewingGroups()};
                s.safetyContour = s.contourLinesFor = nan;
                for (const Run& run : runs) s.contours.insert(s.contours.end(), run.contours.begin(), run.contours.end());
                scene.dataSets.push_back(std::move(s));
                std::fill(read.begin(), read.end(), 1);  // the runs of a walk on the calling thread too
                appendReadRuns();
                if (keeper) keeper->offer(*query, scene, before, false);
            }
            clearRuns();
        };
        // A run's reader goes with its scratch space once the run is read, on the run's thread.
        const auto finished = [&](size_t r) {
            runs[r].read = nullptr;
            runs[r].part.noteRows();  // here, beside the other runs, rather than when appended
            std::lock_guard g(appendLock);
            read[r] = 1;
            appendReadRuns();
        };
        // Where the filter callback allows it, the data sets are read at once, on up to
        // kDataSetReaders threads (as many as the frame has where parts are kept, whose takes and
        // reads are short), and go into the scene in their order as a walk one after another
        // would put them. A data set the keeper keeps is taken from it; one read is offered to it
        // in a scene of its own.
        if (!query->filter() || query->filter()->callableOnAnyThread()) {
            std::vector<DataSetRecord> sets;
            if (HRESULT hr = query->dataSets(sets); hr < 0) {
                if (result >= 0) result = hr;
                continue;
            }
            std::erase_if(sets, [&](const DataSetRecord& set) { return taken.count(set.id) || (passOver && passOver(*query, set)); });
            if (sets.size() >= 2 || (keeper && !sets.empty())) {
                struct SetRead {
                    std::vector<Run> runs{Database::kMaxObjectRuns};
                    Scene own;           // the data set alone (as data set 0), where the keeper took or was offered it
                    bool inOwn = false;
                    HRESULT hr = korvan::win::S_OK;
                };
                std::vector<SetRead> reads(sets.size());
                const auto readSet = [&](size_t k) {
                    SetRead& into = reads[k];
                    if (keeper && keeper->take(*query, sets[k], into.own)) {
                        into.inOwn = true;
                        return;
                    }
                    geo::GeoCover cover;
                    ItemReaderFor wholeReaders;
                    const bool whole = keeper && keeper->readsWhole(*query, sets[k], cover, wholeReaders);
                    const ItemReaderFor& readers = whole ? wholeReaders : readerFor;
                    const GeoId id = sets[k].id;
                    into.hr = query->forEachObjectInRuns(
                        [&](size_t r, const std::shared_ptr<ChartObject>& object, const DataSetRecord&) { readWith(readers, into.runs[r], object); },
                        [&](size_t r) {
                            into.runs[r].read = nullptr;
                            into.runs[r].part.noteRows();
                        },
                        [](const DataSetRecord&) {}, [&](const DataSetRecord& set) { return set.id != id; }, drawnAtScale,
                        whole ? &cover : nullptr);
                    const bool any = std::any_of(into.runs.begin(), into.runs.end(), [](const Run& run) { return run.any; });
                    if (!keeper || into.hr != korvan::win::S_OK || !any) {
                        // What was read whole lies on the keeper's device, not the drawing's: left out.
                        if (whole && into.hr == korvan::win::S_FALSE) into.runs = std::vector<Run>(Database::kMaxObjectRuns);
                        return;
                    }
                    SceneDataSet s{query->database(), sets[k], query->viewingGroups()};
                    s.safetyContour = s.contourLinesFor = nan;
                    into.own.dataSets.push_back(std::move(s));
                    for (Run& run : into.runs) {
                        into.own.dataSets[0].contours.insert(into.own.dataSets[0].contours.end(), run.contours.begin(), run.contours.end());
                        into.own.append(std::move(run.part), 0);
                    }
                    keeper->offer(*query, into.own, SceneReach{}, whole);
                    into.own.noteRows();
                    into.inOwn = true;
                };
                if (sets.size() == 1) {
                    readSet(0);  // its runs on the frame threads
                } else {
                    std::atomic<size_t> next{0};  // the data set to be read next, taken by whichever thread is free
                    korvan::threads::PartPool& pool = store::frameThreads();
                    pool.run(std::min(sets.size(), keeper ? pool.threads() : kDataSetReaders), [&](size_t) {
                        for (size_t k = next++; k < sets.size(); k = next++) readSet(k);
                    });
                }
                std::vector<std::pair<Scene*, uint32_t>> parts;  // appended at once, in their order
                for (size_t k = 0; k < sets.size(); ++k) {
                    SetRead& read = reads[k];
                    if (read.hr < 0) {  // a failed walk's data set is left out, and the walk ends there
                        if (result >= 0) result = read.hr;
                        break;
                    }
                    const uint32_t index = uint32_t(scene.dataSets.size());
                    if (read.inOwn) {
                        parts.emplace_back(&read.own, index);
                        scene.dataSets.push_back(std::move(read.own.dataSets[0]));
                    } else if (std::any_of(read.runs.begin(), read.runs.end(), [](const Run& run) { return run.any; })) {
                        SceneDataSet s{query->database(), sets[k], query->viewingGroups()};
                        s.safetyContour = s.contourLinesFor = nan;
                        for (Run& run : read.runs) {
                            s.contours.insert(s.contours.end(), run.contours.begin(), run.contours.end());
                            parts.emplace_back(&run.part, index);
                        }
                        scene.dataSets.push_back(std::move(s));
                    }
                    if (read.hr == korvan::win::S_FALSE) {  // the filter ended the walk in this data set
                        if (result == korvan::win::S_OK) result = read.hr;
                        break;
                    }
                }
                scene.appendAll(parts);
                clearRuns();
                continue;
            }
        }
        Query::DataSetTest passOverHere;
        if (passOver || keeper)
            passOverHere = [&](const DataSetRecord& set) {
                if (passOver && passOver(*query, set)) return true;
                if (!keeper || taken.count(set.id) || !keeper->take(*query, set, scene)) return false;
                clearRuns();  // the next data set's runs go after the part taken
                return true;
            };
        const HRESULT hr = query->forEachObjectInRuns(visit, finished, done, passOverHere, drawnAtScale);
        if (hr < 0) cutBack(scene, before);  // a failed walk's runs, without their data set
        clearRuns();  // what a failed walk left
        if (hr < 0 && result >= 0) result = hr;
        if (hr == korvan::win::S_FALSE && result == korvan::win::S_OK) result = hr;
    }
    for (SceneDataSet& s : scene.dataSets) {
        std::sort(s.contours.begin(), s.contours.end());
        s.contours.erase(std::unique(s.contours.begin(), s.contours.end()), s.contours.end());
        s.contours.shrink_to_fit();
    }
    orderByUsage(scene);
    return result;
}

double displayedSafetyContour(const std::vector<double>& contours, const DepthSettings& depths)
{
    const auto it = std::lower_bound(contours.begin(), contours.end(), depths.safetyContour);
    return it == contours.end() ? std::numeric_limits<double>::quiet_NaN() : *it;
}

Presentation shownAs(const ObjectTraits& traits, const DepthSettings& depths, double displayedContour, const ViewingGroupFilter* groups)
{
    Presentation p = presentationOf(traits, depths, displayedContour);
    if (groups && !groups->visible(p.group)) p.style = Style::None;
    return p;
}

std::vector<Presentation> resolveScene(Scene& scene, const DepthSettings& depths)
{
    for (SceneDataSet& s : scene.dataSets) s.safetyContour = displayedSafetyContour(s.contours, depths);
    std::vector<Presentation> shown;
    shown.reserve(scene.items.size());
    for (const SceneItem& item : scene.items) {
        const SceneDataSet& s = scene.dataSets[item.dataSet];
        shown.push_back(shownAs(item.traits, depths, s.safetyContour, s.groups));
    }
    return shown;
}

}  // namespace ce
