/*
 * Ranks the chart data sets behind a view's queries and, where the ranking breaks the given query
 * order, builds new queries that follow it. Each source query is expanded into entries, one
 * comparison chain sorts them, and the sorted list is cut wherever the source query changes. An
 * entry carries its query's index through the sort, which is how a run finds its database again.
 */
#include "chartview/QueriesShuffle.h"

#include <algorithm>

#include "chartsupport/DataSetInfo.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/view/Query.h"

namespace korvan::chartview {

namespace {

using korvan::win::HRESULT;
using Entry = CM93v3_QueriesShuffle_dataset;

constexpr int32_t kChartKinds[] = {0, 1, 2, 189};
constexpr uint8_t kClassOther = 189;  // ranks with the low band
constexpr uint8_t kHighBandClass = 100;
constexpr double kScaleTolerance = 0.8;
enum : int32_t { kPropertyUpdateNumber = 2, kPropertyClass = 4 };

bool highBand(const Entry& e)
{
    // Class 189 counts as 0 here: 99 and 189 are in the low band, 100 and 150 in the high one.
    return (e.classByte == kClassOther ? 0 : e.classByte) >= kHighBandClass;
}

// -1: a first, 1: b first, 0: tie.
int scaleTolerance(uint32_t a, uint32_t b)
{
    // These are scale denominators, so the smaller value goes first, but only beyond the
    // tolerance. With a = 9000 and b = 12000 the bound is 9600 and a wins; with a = 10000 the
    // answer is 0 and the next criterion decides.
    if (a < uint32_t(kScaleTolerance * b)) return -1;
    if (b < uint32_t(kScaleTolerance * a)) return 1;
    return 0;
}

int compare(bool aFirst, bool bFirst)
{
    return aFirst ? -1 : bFirst ? 1 : 0;
}

int order(const Entry& a, const Entry& b, uint32_t threshold, bool mixed)
{
    if (int c = compare(!highBand(a) && highBand(b), highBand(a) && !highBand(b))) return c;
    const bool ao = a.official(), bo = b.official();
    const auto byScaleOrLevel = [&] {
        return mixed ? scaleTolerance(a.compilationScale, b.compilationScale) : compare(a.level > b.level, b.level > a.level);
    };
    int c = 0;
    if (ao && bo) {
        if ((c = scaleTolerance(a.compilationScale, b.compilationScale))) return c;
        if ((c = compare(a.classByte < b.classByte, b.classByte < a.classByte))) return c;
    } else if (ao != bo) {
        const Entry& other = ao ? b : a;
        // Official data wins outright when the other denominator reaches the threshold. Below it,
        // the other data set can still come first by scale, level or class.
        if (other.compilationScale >= threshold) return ao ? -1 : 1;
        if ((c = byScaleOrLevel())) return c;
        if ((c = compare(a.classByte < b.classByte, b.classByte < a.classByte))) return c;
        return ao ? -1 : 1;
    } else {
        if ((c = byScaleOrLevel())) return c;
        if ((c = compare(a.classByte < b.classByte, b.classByte < a.classByte))) return c;
        if ((c = compare(a.compilationScale < b.compilationScale, b.compilationScale < a.compilationScale))) return c;
    }
    // Reached only by two official or two non-official entries that tied so far; the mixed branch
    // has returned by now.
    if ((c = compare(a.edition > b.edition, b.edition > a.edition))) return c;
    if ((c = compare(a.updateNumber > b.updateNumber, b.updateNumber > a.updateNumber))) return c;
    return compare(a.queryIndex < b.queryIndex, b.queryIndex < a.queryIndex);
}

uint8_t classByteOf(const ce::DataSetRecord& r)
{
    korvan::win::Variant v;
    int32_t value = 0;
    if (ce::dataSetRecordProperty(r, kPropertyClass, v) < 0 || v.IsEmpty() || v.ToInt32(value) < 0) return 0;
    // A value outside 0..255 does not convert to a byte: it reads as 0, not as its low byte.
    if (value < 0 || value > 255) return 0;
    return uint8_t(value);
}

// Property 2 only when it reads as the engine's integer (its unsigned 32-bit value); a value of
// any other type is not converted: the info record's update number stands.
int32_t updateNumberOf(const ce::DataSetRecord& r)
{
    korvan::win::Variant v;
    if (ce::dataSetRecordProperty(r, kPropertyUpdateNumber, v) == korvan::win::S_OK)
        if (const int32_t* value = v.Get<int32_t>()) return *value;
    return r.info.updateNumber;
}

}  // namespace

bool QueriesShuffleBefore(const Entry& a, const Entry& b, uint32_t threshold, bool mixed)
{
    return order(a, b, threshold, mixed) < 0;
}

HRESULT CM93v3_QueriesShuffle(const std::vector<std::shared_ptr<ce::Query>>* sources,
                              std::vector<std::shared_ptr<ce::Query>>* result, uint32_t threshold, bool mixed)
{
    if (sources && sources->empty()) return korvan::win::S_FALSE;
    if (!sources || !result) return korvan::win::E_POINTER;
    // result must be another vector than sources, since clearing it would empty the input too.
    result->clear();
    if (sources->size() == 1) {
        *result = *sources;
        return korvan::win::S_FALSE;
    }

    std::vector<Entry> entries;
    for (uint32_t q = 0; q < sources->size(); ++q) {
        std::vector<ce::DataSetRecord> sets;
        // A null or failing query just drops out of the ranking. It is still in result when the
        // sources are kept, but not when new queries are built.
        if (!(*sources)[q] || (*sources)[q]->dataSets(sets) < 0) continue;
        for (const ce::DataSetRecord& r : sets) {
            if (std::find(std::begin(kChartKinds), std::end(kChartKinds), r.info.kind) == std::end(kChartKinds)) continue;
            entries.push_back({q, uint32_t(r.info.level), uint32_t(r.info.compilationScale), r.info.marker, r.info.agency,
                               classByteOf(r), int32_t(r.info.edition), updateNumberOf(r), r.id});
        }
    }
    if (entries.empty()) return korvan::win::E_FAIL;

    // The query index is the last criterion, so only entries of one query can tie, and the stable
    // sort keeps those as the engine listed them.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry& a, const Entry& b) { return QueriesShuffleBefore(a, b, threshold, mixed); });
    // Query indices 0, 0, 1, 1 let the sources stand; 0, 1, 0 gives three new queries, two of them
    // on the database of source 0.
    const bool inOrder = std::is_sorted(entries.begin(), entries.end(),
                                        [](const Entry& a, const Entry& b) { return a.queryIndex < b.queryIndex; });
    if (inOrder) {
        *result = *sources;
        return korvan::win::S_FALSE;
    }

    for (size_t i = 0; i < entries.size();) {
        const uint32_t q = entries[i].queryIndex;
        std::vector<std::string> run;
        for (; i < entries.size() && entries[i].queryIndex == q; ++i) run.push_back(chartsupport::GuidToText(entries[i].id));
        std::shared_ptr<ce::Query> query;
        HRESULT hr = ce::Query::create((*sources)[q]->database(), query);
        if (hr >= 0 && query) hr = query->restrictTo(run);
        if (hr < 0 || !query) {
            result->clear();
            return hr < 0 ? hr : korvan::win::E_OUTOFMEMORY;
        }
        result->push_back(std::move(query));
    }
    return korvan::win::S_OK;
}

}  // namespace korvan::chartview
