#pragma once
// A data set's coverage on the device of a drawing: its coverage polygons (the property 13
// layout of its record), or its bounding rectangle when it has none. Device pixels of the
// context's painter, cut to the drawn rectangle with a margin of some pixels.

#include <QPainterPath>
#include <QRegion>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/store/Records.h"
#include "outside/chartengine/view/Query.h"

namespace ce {

// As a region of whole pixels (what the data set is clipped to).
QRegion coverageRegion(const DataSetRecord& record, const DrawContext& ctx);
// As an outline with fractions (holes cut out), for drawing its edge.
QPainterPath coveragePath(const DataSetRecord& record, const DrawContext& ctx);

// The data sets the queries choose that a drawing of `screen` (device pixels from 0, 0) shows
// nothing of: their coverage there is empty, or data sets of larger intended usages cover all
// of it (a drawing clips each data set to its coverage less theirs). A data set of piracy
// reports lies over the charts: it is never hidden and hides none. By database and data-set id.
using HiddenDataSets = std::set<std::pair<const Database*, GeoId>>;
// Each data set's coverage on the screen as worked out there, by database and data-set id, with
// the record's coverage words and bounds it comes from: a drawing that goes on to read the data
// sets takes it from here (screenCoverage) instead of working it out again.
struct ScreenCoverage {
    std::vector<int32_t> words;
    GeoRect bounds{};
    QRegion region;
};
using ScreenCoverages = std::map<std::pair<const Database*, GeoId>, ScreenCoverage>;
HiddenDataSets hiddenDataSets(const std::vector<std::shared_ptr<Query>>& queries, const DrawContext& ctx,
                              const QRegion& screen, ScreenCoverages& worked);

// The data set's coverage region cut to `screen`: taken from `worked` where it holds one of the
// same record's coverage, else worked out.
QRegion screenCoverage(const Database* database, const DataSetRecord& record, const DrawContext& ctx, const QRegion& screen,
                       const ScreenCoverages& worked);

}  // namespace ce
