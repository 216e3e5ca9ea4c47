#pragma once
// The order in which the data sets of a view's chart queries reach the drawing. All data sets
// the queries cover are ordered by one rule across all databases (class band, official data,
// compilation scale with a 20 % tolerance, level, class, edition, update); where that order
// interleaves the databases, the queries are replaced by one new query per run of consecutive
// data sets of one database, restricted to that run.

#include <cstdint>
#include <memory>
#include <vector>

#include "outside/chartengine/store/GeoId.h"
#include "platform/win/Com.h"

namespace ce {
class Query;
}

namespace korvan::chartview {

// One data set of a source query, as the ordering reads it.
struct CM93v3_QueriesShuffle_dataset {
    uint32_t queryIndex = 0;
    uint32_t level = 0;
    uint32_t compilationScale = 0;
    int32_t infoFlag = 0;     // 0 for official data
    int32_t dataType = 0;     // 0xFFFF and -1: not official
    uint8_t classByte = 0;
    int32_t edition = 0;
    int32_t updateNumber = 0;
    ce::GeoId id{};
    bool official() const { return infoFlag == 0 && dataType != 0xFFFF && dataType != -1; }
};

// A goes before B. threshold: a compilation-scale denominator; mixed: the view mixes official
// and non-official databases.
bool QueriesShuffleBefore(const CM93v3_QueriesShuffle_dataset& a, const CM93v3_QueriesShuffle_dataset& b,
                          uint32_t threshold, bool mixed);

// Orders the queries: S_FALSE with `result` the sources (no split needed, or a single query),
// S_OK with the new queries in priority order, E_FAIL when no query covers a chart data set,
// E_POINTER without sources; a failing engine call's result, with `result` empty.
korvan::win::HRESULT CM93v3_QueriesShuffle(const std::vector<std::shared_ptr<ce::Query>>* sources,
                                           std::vector<std::shared_ptr<ce::Query>>* result, uint32_t threshold,
                                           bool mixed);

}  // namespace korvan::chartview
