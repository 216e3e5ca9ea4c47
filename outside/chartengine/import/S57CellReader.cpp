/*
 * Turns the records of an S-57 cell into objects and a data-set header. S57CellReading loads the
 * base file and its update files when it is made; each applyNext() brings the records one update
 * further, and content() builds the objects from the state reached so far. readS57Cell applies the
 * updates first and then builds once. While the objects are made, content() can pass them on to a
 * sink in chunks, and it gathers the coverage and bounds that finishDataSet puts into the header.
 * Odd names and identities become warnings and do not stop the reading.
 */
#include "outside/chartengine/import/S57CellReader.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <utility>

#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/import/S57Objects.h"
#include "outside/chartengine/import/TideObjects.h"
#include "outside/chartengine/store/PackedMetrics.h"

namespace ce::import {

namespace {

// How many objects the reader hands on to its sink at a time.
constexpr size_t kSinkChunk = 512;

// The update file `n` of a base file: beside it, else in the sibling folder named n (as media
// keep a cell's updates: ".../0/CELL.000", ".../1/CELL.001").
std::filesystem::path updateFileOf(const std::filesystem::path& base, int n)
{
    char extension[16];
    std::snprintf(extension, sizeof extension, ".%03d", n);
    std::filesystem::path beside = base;
    beside.replace_extension(extension);
    std::error_code ignored;
    if (std::filesystem::exists(beside, ignored)) return beside;
    // Not tested for existence: the constructor's loop ends when readUpdateRecords returns nothing
    // for the path.
    return base.parent_path().parent_path() / std::to_string(n) / beside.filename();
}

}  // namespace

// The layout is 0, the number of polygons, then for each polygon the number of rings after its
// first, and each ring as its point count followed by lon, lat pairs. A single ring of 4 points
// gives 0, 1, 0, 4 and eight coordinates, 12 words in all.
std::vector<int32_t> coverageWords(const std::vector<GeoFace>& polygons)
{
    std::vector<int32_t> w{0, int32_t(polygons.size())};
    auto ring = [&w](const GeoChain& c) {
        w.push_back(int32_t(c.size()));
        for (const GeoPoint& p : c) {
            w.push_back(p.lon);
            w.push_back(p.lat);
        }
    };
    for (const GeoFace& face : polygons) {
        w.push_back(face.empty() ? 0 : int32_t(face.size() - 1));
        if (face.empty()) {
            // An empty polygon still gets a first ring, of no points, so that the layout is the
            // same for every polygon and the count in the second word stays right.
            w.push_back(0);
            continue;
        }
        for (const GeoChain& c : face) ring(c);
    }
    return w;
}

void finishDataSet(CellContent& cell, geo::GeoCover& covered, std::span<const GeoRect> objectBounds,
                   const std::vector<GeoFace>& coverage)
{
    GeoRect bounds{};
    // The objects' bounds serve only where no coverage area was found; otherwise objects reaching
    // beyond the coverage do not widen the cell.
    if (covered.empty())
        for (const GeoRect& r : objectBounds) covered.add(r);
    covered.calc(bounds);
    cell.dataSet.info.bounds = bounds;
    cell.dataSet.info.kind = dataSetKindOf(cell.objects);
    cell.dataSet.coverage = coverageWords(coverage);
}

std::string nameOfCell(const std::string& headerName, const std::filesystem::path& file,
                       std::vector<std::string>& warnings)
{
    const std::string fileName = file.stem().string();
    // The file name wins wherever the two differ, also over an empty header name, and a warning
    // tells of it. The header name counts alone only when the file has no stem.
    if (headerName == fileName || fileName.empty()) return headerName.empty() ? fileName : headerName;
    warnings.push_back("the data-set name \"" + headerName + "\" in the header of " + file.filename().string() +
                       " differs from the file name; the cell is named " + fileName);
    return fileName;
}

namespace {

// A text field read as C reads a number from it.
int leadingNumber(const std::string& text) { return std::atoi(text.c_str()); }

GeoFace faceOf(const s57::FeatureGeometry& g)
{
    GeoFace face;
    for (const auto& ring : g.parts) {
        GeoChain chain(ring.size());
        for (size_t i = 0; i < ring.size(); ++i) chain[i] = ring[i].at;
        face.push_back(std::move(chain));
    }
    return face;
}

}  // namespace

// "YYYYMMDD" as an OLE date; 0 when it is not a date.
double oleDateOf(const std::string& text)
{
    // The digit check is needed because atoi would accept signs and blanks. Eight digits that
    // EncodeOleDate refuses give 0 as well.
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    korvan::win::DateTimeParts parts;
    parts.year = std::atoi(text.substr(0, 4).c_str());
    parts.month = std::atoi(text.substr(4, 2).c_str());
    parts.day = std::atoi(text.substr(6, 2).c_str());
    return korvan::win::EncodeOleDate(parts).value_or(0);
}

GeoId featureIdentity(uint16_t agency, uint32_t number, uint16_t subdivision, int record, const std::string& cellName,
                      IdentityHolders& holders, std::vector<std::string>& warnings)
{
    // Handled before the identities are compared, as all records without an identity would
    // otherwise count as duplicates of the first one.
    if (agency == 0 && number == 0 && subdivision == 0) {
        warnings.push_back(cellName + ": feature record " + std::to_string(record) +
                           " has no identity; it is kept as an object");
        return makeRecordObjectId(uint32_t(record), cellName);
    }
    const GeoId id = makeObjectId(agency, number, subdivision, cellName);
    // The first record to come keeps the identity, so the result depends on the order of the calls
    // that share `holders`. If records 5 and 9 carry the same identity, 5 gets the ordinary id and
    // 9 one made from its record number. emplace leaves the entry as it is, so a third such record
    // is also reported against 5.
    if (const auto [held, first] = holders.emplace(id, record); !first) {
        warnings.push_back(cellName + ": feature records " + std::to_string(held->second) + " and " +
                           std::to_string(record) + " share the identity " + std::to_string(agency) + "/" +
                           std::to_string(number) + "/" + std::to_string(subdivision) + "; both are kept as objects");
        return makeRecordObjectId(uint32_t(record), cellName);
    }
    return id;
}

int32_t levelOf(int32_t intendedUsage, int32_t compilationScale)
{
    // A valid usage decides alone: usage 5 gives level 6 whatever the scale.
    if (intendedUsage >= 1 && intendedUsage <= 6) return intendedUsage + 1;
    // The lower scale limits of levels 0 .. 6; level 7 below them.
    constexpr int32_t kFrom[] = {5000000, 1500000, 500000, 150000, 50000, 15000, 5000};
    // The limits fall, so the first one reached is the right one: 22000 is below 50000 but not
    // below 15000, which gives level 5. A scale of 0 reaches none and gives 7.
    for (int32_t level = 0; level < 7; ++level)
        if (compilationScale >= kFrom[level]) return level;
    return 7;
}

S57CellReading::S57CellReading(const std::filesystem::path& baseFile, const Dictionary& dictionary)
    : baseFile_(baseFile), dictionary_(dictionary), records_(std::make_unique<s57::CellRecords>(baseFile))
{
    const s57::DataSetFields& d = records_->dataSet();
    if (!d.present && !d.parametersPresent) throw std::runtime_error("the cell has no data-set identification");
    // Updates apply to a base file (.000) only.
    if (baseFile.extension() != ".000") return;
    // Updates build on one another, so reading stops at the first missing number. A damaged file
    // is still kept as the last one, and those after it are not read.
    for (int n = 1; n <= 999; ++n) {
        std::optional<s57::UpdateFileRecords> update = s57::readUpdateRecords(updateFileOf(baseFile, n));
        if (!update) break;
        const bool damaged = !update->damage.empty();
        updates_.push_back(std::move(*update));
        if (damaged) break;
    }
}

S57CellReading::~S57CellReading() = default;

// False means either that no update is left or that this one failed. After a failure `ended_`
// keeps later updates from being applied to records that lack this one.
bool S57CellReading::applyNext()
{
    if (ended_ || applied_ >= updates_.size()) return false;
    s57::AppliedUpdate applied;
    if (!records_->applyUpdate(updates_[applied_], applied)) ended_ = true;
    ++applied_;
    return !ended_;
}

DataSetRecord S57CellReading::dataSet(std::vector<std::string>& warnings) const
{
    const s57::DataSetFields& f = records_->dataSet();
    DataSetRecord d;
    std::string name = f.name;
    // The header may carry a file name with its extension; without the cut, AB123456.000 would
    // differ from the stem AB123456 and cause a warning.
    if (const auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    name = nameOfCell(name, baseFile_, warnings);
    d.cellName = name;
    d.intendedUsage = f.intendedUsage;
    DatasetInfoRecord& info = d.info;
    info.edition = uint16_t(leadingNumber(f.edition));
    info.updateNumber = uint16_t(leadingNumber(f.updateNumber));
    info.updateDate = fileTimeFromOleDate(oleDateOf(f.updateDate));
    info.issueDate = fileTimeFromOleDate(oleDateOf(f.issueDate));
    info.agency = f.agency;
    info.compilationScale = f.compilationScale;
    info.level = levelOf(d.intendedUsage, info.compilationScale);
    info.kind = 0;
    setRecordName(info, name);
    // Made from the update number the records hold now, so it belongs to the state reached by the
    // updates applied so far.
    d.id = makeDataSetId(info.updateNumber, name);
    DataSetParameters& p = d.parameters;
    p.horizontalDatum = f.horizontalDatum;
    p.verticalDatum = f.verticalDatum;
    p.soundingDatum = f.soundingDatum;
    p.depthUnits = f.depthUnits;
    p.heightUnits = f.heightUnits;
    p.positionUnits = f.positionUnits;
    p.coordinateFactor = f.coordinateFactor;
    p.soundingFactor = f.soundingFactor;
    p.comment = f.comment;
    return d;
}

CellContent S57CellReading::content(const ObjectSink& sink) const
{
    CellContent cell;
    std::vector<std::string> warnings;
    cell.dataSet = dataSet(warnings);
    s57::ObjectAssembly assembly(*records_, dictionary_, cell.dataSet.cellName, cell.dataSet.id);
    const AttributeInfo* coverageCategory = dictionary_.attributeByAcronym("CATCOV");
    IdentityHolders holders;
    std::vector<GeoFace> coverage;
    geo::GeoCover covered;
    std::vector<GeoRect> objectBounds;
    size_t handedOn = 0;
    const std::vector<const s57::FeatureRecord*> order = assembly.order();
    // Room for every object at once: those handed on stay where they are. The sink is settled
    // before the reading ends, also where it fails and the objects go.
    cell.objects.reserve(order.size());
    // Declared after `cell` and so destroyed before it: when an exception leaves this method, the
    // sink is settled while the objects it was given still exist.
    struct Settled {
        const ObjectSink& sink;
        ~Settled()
        {
            if (sink.settle) sink.settle();
        }
    } settled{sink};
    for (const s57::FeatureRecord* f : order) {
        s57::FeatureGeometry geometry;
        bool hasGeometry = false;
        ObjectRecord o = assembly.objectOf(*f, holders, geometry, hasGeometry);
        if (hasGeometry) objectBounds.push_back(o.bounds);
        // Only coverage areas of category 1, data available, count; in S-57 category 2 marks an
        // area without data. If the dictionary does not know CATCOV, no coverage is collected and
        // the bounds come from the objects.
        if (o.classCode == kClassCoverage && o.primitive == kGeomArea && coverageCategory) {
            const auto it = std::find_if(o.attributes.begin(), o.attributes.end(),
                                         [&](const AttributeValue& a) { return a.code == coverageCategory->code; });
            const int32_t* category = it == o.attributes.end() ? nullptr : it->value.Get<int32_t>();
            if (category && *category == 1) {
                coverage.push_back(faceOf(geometry));
                covered.add(o.bounds);
            }
        }
        cell.objects.push_back(std::move(o));
        // Tested after each object, so a chunk here is exactly kSinkChunk long. Of 1300 objects,
        // two chunks of 512 go out in the loop and the remaining 276 after it.
        if (sink && cell.objects.size() - handedOn >= kSinkChunk) {
            sink.take(cell.dataSet, std::span(cell.objects).subspan(handedOn));
            handedOn = cell.objects.size();
        }
    }
    if (sink && handedOn < cell.objects.size()) sink.take(cell.dataSet, std::span(cell.objects).subspan(handedOn));
    // Needs the complete list of objects, so the data set passed along with the chunks does not
    // have its bounds, kind and coverage yet.
    finishDataSet(cell, covered, objectBounds, coverage);
    cell.errors = records_->errors();
    cell.warnings = records_->warnings();
    cell.warnings.insert(cell.warnings.end(), assembly.warnings().begin(), assembly.warnings().end());
    cell.warnings.insert(cell.warnings.end(), warnings.begin(), warnings.end());
    cell.warnings.insert(cell.warnings.end(), assembly.identityWarnings().begin(), assembly.identityWarnings().end());
    return cell;
}

std::vector<uint32_t> S57CellReading::recordIds() const
{
    std::vector<uint32_t> ids;
    ids.reserve(records_->features().size());
    for (const auto& [rcid, f] : records_->features()) ids.push_back(uint32_t(rcid));
    return ids;
}

std::optional<std::vector<ObjectRecord>> S57CellReading::recordsAlone(std::span<const uint32_t> recordIds) const
{
    std::vector<std::string> warnings;
    const DataSetRecord d = dataSet(warnings);
    s57::ObjectAssembly assembly(*records_, dictionary_, d.cellName, d.id);
    std::vector<ObjectRecord> out;
    for (const uint32_t rcid : recordIds) {
        const s57::FeatureRecord* f = records_->feature(int32_t(rcid));
        // One id that is not there voids the whole result, so a caller never gets a list shorter
        // than the ids it asked for.
        if (!f) return std::nullopt;
        // New for each record, so shared identities go unnoticed here: a record that content()
        // would give an id made from its record number gets its ordinary one.
        IdentityHolders holders;
        s57::FeatureGeometry geometry;
        bool hasGeometry = false;
        out.push_back(assembly.objectOf(*f, holders, geometry, hasGeometry));
    }
    return out;
}

CellContent readS57Cell(const std::filesystem::path& cellFile, const Dictionary& dictionary, const ObjectSink& sink)
{
    S57CellReading reading(cellFile, dictionary);
    // The call in the condition does the work. The loop also ends at an update that fails, and
    // content() then builds from the records as they stand.
    while (reading.applyNext()) {
    }
    return reading.content(sink);
}

}  // namespace ce::import
