#include "outside/chartengine/import/S57CellReader.h"

#include <gdal.h>
#include <ogr_api.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/GdalErrors.h"
#include "outside/chartengine/import/TideObjects.h"
#include "outside/chartengine/store/PackedMetrics.h"

namespace ce::import {

namespace {

using korvan::win::Variant;

// How many objects the reader hands on to its sink at a time.
constexpr size_t kSinkChunk = 512;

// GDAL's marker of a numeric attribute that is present but empty (unknown).
constexpr int kEmptyNumberMarker = 2147483641;

// Fields of every feature layer that are not S-57 attributes.
constexpr const char* kRecordFields[] = {"RCID", "PRIM", "GRUP", "OBJL", "RVER", "AGEN", "FIDN", "FIDS",
                                         "LNAM", "LNAM_REFS", "FFPT_RIND"};

struct DatasetCloser {
    void operator()(void* ds) const { GDALClose(ds); }
};

// A field's value by its index (-1: the layer has no such field).
int intAt(OGRFeatureH f, int i, int fallback = 0)
{
    return i >= 0 && OGR_F_IsFieldSetAndNotNull(f, i) ? OGR_F_GetFieldAsInteger(f, i) : fallback;
}

std::string textAt(OGRFeatureH f, int i)
{
    return i >= 0 && OGR_F_IsFieldSetAndNotNull(f, i) ? OGR_F_GetFieldAsString(f, i) : std::string();
}

int fieldInt(OGRFeatureH f, const char* name) { return intAt(f, OGR_F_GetFieldIndex(f, name)); }
std::string fieldText(OGRFeatureH f, const char* name) { return textAt(f, OGR_F_GetFieldIndex(f, name)); }

using Dataset = std::unique_ptr<void, DatasetCloser>;

// Opens the cell, with its update files applied or without them.
Dataset openCell(const std::filesystem::path& file, bool applyUpdates, const GdalErrorCollector& errors)
{
    const char* const options[] = {
        applyUpdates ? "UPDATES=APPLY" : "UPDATES=IGNORE", "SPLIT_MULTIPOINT=OFF", "ADD_SOUNDG_DEPTH=OFF",
        "LNAM_REFS=ON", "RETURN_LINKAGES=OFF", "RETURN_PRIMITIVES=OFF", "PRESERVE_EMPTY_NUMBERS=ON",
        "RECODE_BY_DSSI=ON", "LIST_AS_STRING=ON", nullptr};
    const char* const drivers[] = {"S57", nullptr};
    Dataset ds(GDALOpenEx(file.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, options, nullptr));
    if (!ds) {
        const std::string why = errors.errors().empty() ? "not an S-57 cell" : errors.errors().back();
        throw std::runtime_error("cannot open " + file.string() + ": " + why);
    }
    return ds;
}


GeoChain chainOf(OGRGeometryH g)
{
    const int n = OGR_G_GetPointCount(g);
    std::vector<double> x(size_t(std::max(n, 0))), y(x.size());
    OGR_G_GetPoints(g, x.data(), sizeof(double), y.data(), sizeof(double), nullptr, 0);
    GeoChain chain(x.size());
    for (size_t i = 0; i < x.size(); ++i) chain[i] = geo::toGeoPoint(x[i], y[i]);
    return chain;
}

GeoFace faceOf(OGRGeometryH polygon)
{
    GeoFace face;
    for (int r = 0; r < OGR_G_GetGeometryCount(polygon); ++r) face.push_back(chainOf(OGR_G_GetGeometryRef(polygon, r)));
    return face;
}

// Packs the feature's geometry; false for a feature without geometry.
bool packGeometry(OGRGeometryH g, ObjectRecord& o)
{
    if (!g || OGR_G_IsEmpty(g)) return false;
    std::vector<GeoChain> chains;
    switch (wkbFlatten(OGR_G_GetGeometryType(g))) {
    case wkbPoint: {
        const GeoPoint p = geo::toGeoPoint(OGR_G_GetX(g, 0), OGR_G_GetY(g, 0));
        o.primitive = kGeomPoint;
        o.metrics = packPointMetrics(p);
        chains.push_back({p});
        break;
    }
    case wkbMultiPoint: {
        std::vector<GeoPoint3D> points;
        for (int i = 0; i < OGR_G_GetGeometryCount(g); ++i) {
            OGRGeometryH p = OGR_G_GetGeometryRef(g, i);
            const GeoPoint at = geo::toGeoPoint(OGR_G_GetX(p, 0), OGR_G_GetY(p, 0));
            points.push_back({at.lon, at.lat, OGR_G_GetZ(p, 0)});
            chains.push_back({at});
        }
        o.primitive = kGeomPoints3D;
        o.metrics = packPoints3DMetrics(points);
        break;
    }
    case wkbLineString:
        chains.push_back(chainOf(g));
        o.primitive = kGeomLine;
        o.metrics = packLineMetrics(chains);
        break;
    case wkbMultiLineString:
        for (int i = 0; i < OGR_G_GetGeometryCount(g); ++i) chains.push_back(chainOf(OGR_G_GetGeometryRef(g, i)));
        o.primitive = kGeomLine;
        o.metrics = packLineMetrics(chains);
        break;
    case wkbPolygon:
    case wkbMultiPolygon: {
        std::vector<GeoFace> faces;
        if (wkbFlatten(OGR_G_GetGeometryType(g)) == wkbPolygon)
            faces.push_back(faceOf(g));
        else
            for (int i = 0; i < OGR_G_GetGeometryCount(g); ++i) faces.push_back(faceOf(OGR_G_GetGeometryRef(g, i)));
        for (const GeoFace& f : faces)
            if (!f.empty()) chains.push_back(f.front());  // the outer rings bound the area
        o.primitive = kGeomArea;
        o.metrics = packAreaMetrics(faces);
        break;
    }
    default: return false;
    }
    return boundsOfChains(chains, o.bounds);
}

// A list attribute's text ("17,4", ",3") as its elements in the cell's positions; an empty
// element stays in its place as 0 (no S-57 enumeration uses 0).
std::vector<int32_t> listOf(const char* text)
{
    std::vector<int32_t> list;
    if (!text || !*text) return list;
    for (const char* p = text;; ++p) {
        list.push_back(std::atoi(p));
        p = std::strchr(p, ',');
        if (!p) break;
    }
    return list;
}

// The field's value in the form of the attribute's S-57 type: lists (the driver gives them as
// the cell's text, or as strings or integers) as int32 vectors, enumerations and integers as int32, floats as double,
// texts as text. A number that is present but empty becomes an empty value.
Variant valueOf(OGRFeatureH f, int i, char type)
{
    const OGRFieldType field = OGR_Fld_GetType(OGR_F_GetFieldDefnRef(f, i));
    int count = 0;
    if (type == 'L') {
        std::vector<int32_t> list;
        if (field == OFTIntegerList) {
            const int* v = OGR_F_GetFieldAsIntegerList(f, i, &count);
            list.assign(v, v + count);
        } else if (field == OFTString) {
            list = listOf(OGR_F_GetFieldAsString(f, i));
        } else if (field == OFTStringList) {
            for (char** v = OGR_F_GetFieldAsStringList(f, i); v && *v; ++v) list.push_back(std::atoi(*v));
        } else {
            list.push_back(OGR_F_GetFieldAsInteger(f, i));
        }
        return Variant(std::move(list));
    }
    if (field == OFTInteger || type == 'E' || type == 'I') {
        const int v = OGR_F_GetFieldAsInteger(f, i);
        return v == kEmptyNumberMarker ? Variant() : Variant(int32_t(v));
    }
    if (field == OFTReal || type == 'F') {
        const double v = OGR_F_GetFieldAsDouble(f, i);
        return v == double(kEmptyNumberMarker) ? Variant() : Variant(v);
    }
    return Variant(std::string(OGR_F_GetFieldAsString(f, i)));
}

// An object's long name as 16 hex digits (agency, feature id number, subdivision) to its id.
bool idOfLongName(const char* lnam, const std::string& cell, GeoId& out)
{
    if (!lnam || std::strlen(lnam) != 16) return false;
    const std::string text(lnam);
    if (text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    auto hex = [&](size_t at, size_t n) { return uint32_t(std::stoul(text.substr(at, n), nullptr, 16)); };
    out = makeObjectId(uint16_t(hex(0, 4)), hex(4, 8), uint16_t(hex(12, 4)), cell);
    return true;
}

// The objects a feature points to (LNAM_REFS) with their relationship indicators (FFPT_RIND).
std::vector<ObjectRelation> relationsOf(OGRFeatureH f, int refs, int rinds, const std::string& cell)
{
    std::vector<ObjectRelation> out;
    if (refs < 0 || rinds < 0 || !OGR_F_IsFieldSetAndNotNull(f, refs)) return out;
    char** names = OGR_F_GetFieldAsStringList(f, refs);
    int count = 0;
    const int* indicators = OGR_F_IsFieldSetAndNotNull(f, rinds) ? OGR_F_GetFieldAsIntegerList(f, rinds, &count) : nullptr;
    for (int i = 0; names && names[i]; ++i) {
        GeoId id;
        if (idOfLongName(names[i], cell, id)) out.push_back({id, i < count ? indicators[i] : kRelationPeer});
    }
    return out;
}

bool isRecordField(const char* name)
{
    for (const char* r : kRecordFields)
        if (std::strcmp(r, name) == 0) return true;
    return false;
}

// Where a feature layer keeps its record fields, and the S-57 attribute of each other field.
struct LayerFields {
    LayerFields(OGRLayerH layer, const Dictionary& dictionary)
    {
        OGRFeatureDefnH d = OGR_L_GetLayerDefn(layer);
        auto at = [d](const char* name) { return OGR_FD_GetFieldIndex(d, name); };
        rcid = at("RCID"), objl = at("OBJL"), agen = at("AGEN"), fidn = at("FIDN"), fids = at("FIDS");
        lnam = at("LNAM"), rver = at("RVER"), catcov = at("CATCOV"), refs = at("LNAM_REFS"), rinds = at("FFPT_RIND");
        for (int i = 0; i < OGR_FD_GetFieldCount(d); ++i) {
            const char* name = OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(d, i));
            attributes.push_back(isRecordField(name) ? nullptr : dictionary.attributeByAcronym(name));
        }
    }
    int rcid, objl, agen, fidn, fids, lnam, rver, catcov, refs, rinds;
    std::vector<const AttributeInfo*> attributes;  // per field; null for record fields and unknown ones
};

// Property 13 from the data coverage polygons: 0, polygon count, then per polygon its hole
// count, point count, points, and per hole its point count and points.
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
            w.push_back(0);
            continue;
        }
        for (const GeoChain& c : face) ring(c);
    }
    return w;
}

// The cell's name is its file's name. A header whose name disagrees (a header that declares a
// field of the wrong width shifts its texts) is reported, and the file's name is kept.
std::string nameOfCell(const std::string& headerName, const std::filesystem::path& file,
                       std::vector<std::string>& warnings)
{
    const std::string fileName = file.stem().string();
    if (headerName == fileName || fileName.empty()) return headerName.empty() ? fileName : headerName;
    warnings.push_back("the data-set name \"" + headerName + "\" in the header of " + file.filename().string() +
                       " differs from the file name; the cell is named " + fileName);
    return fileName;
}

void readDsid(OGRLayerH layer, const std::filesystem::path& file, DataSetRecord& d, std::vector<std::string>& warnings)
{
    OGR_L_ResetReading(layer);
    OGRFeatureH f = OGR_L_GetNextFeature(layer);
    if (!f) throw std::runtime_error("the cell has no data-set identification");
    std::string name = fieldText(f, "DSID_DSNM");
    if (const auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    name = nameOfCell(name, file, warnings);
    d.cellName = name;
    d.intendedUsage = fieldInt(f, "DSID_INTU");
    DatasetInfoRecord& info = d.info;
    info.edition = uint16_t(std::atoi(fieldText(f, "DSID_EDTN").c_str()));
    info.updateNumber = uint16_t(std::atoi(fieldText(f, "DSID_UPDN").c_str()));
    info.updateDate = fileTimeFromOleDate(oleDateOf(fieldText(f, "DSID_UADT")));
    info.issueDate = fileTimeFromOleDate(oleDateOf(fieldText(f, "DSID_ISDT")));
    info.agency = fieldInt(f, "DSID_AGEN");
    info.compilationScale = fieldInt(f, "DSPM_CSCL");
    info.level = levelOf(d.intendedUsage, info.compilationScale);
    info.kind = 0;
    setRecordName(info, name);
    d.id = makeDataSetId(info.updateNumber, name);
    DataSetParameters& p = d.parameters;
    p.horizontalDatum = fieldInt(f, "DSPM_HDAT");
    p.verticalDatum = fieldInt(f, "DSPM_VDAT");
    p.soundingDatum = fieldInt(f, "DSPM_SDAT");
    p.depthUnits = fieldInt(f, "DSPM_DUNI");
    p.heightUnits = fieldInt(f, "DSPM_HUNI");
    p.positionUnits = fieldInt(f, "DSPM_PUNI");
    p.coordinateFactor = fieldInt(f, "DSPM_COMF");
    p.soundingFactor = fieldInt(f, "DSPM_SOMF");
    p.comment = fieldText(f, "DSID_COMT");
    OGR_F_Destroy(f);
}

// One feature of a layer as the store's object: its identity (see featureIdentity), class,
// pointers, packed geometry (`hasGeometry` says whether it has one) and the attributes the
// dictionary knows.
ObjectRecord objectOf(OGRFeatureH f, const LayerFields& fields, const GeoId& dataSet, const std::string& cellName,
                      std::map<GeoId, int>& holders, std::vector<std::string>& warnings, bool& hasGeometry)
{
    ObjectRecord o;
    o.classCode = intAt(f, fields.objl);
    const int record = intAt(f, fields.rcid);
    const uint16_t agency = uint16_t(intAt(f, fields.agen)), subdivision = uint16_t(intAt(f, fields.fids));
    const uint32_t number = uint32_t(intAt(f, fields.fidn));
    o.id = featureIdentity(agency, number, subdivision, record, cellName, holders, warnings);
    o.dataSet = dataSet;
    o.key = textAt(f, fields.lnam);
    o.related = relationsOf(f, fields.refs, fields.rinds, cellName);
    o.recordVersion = intAt(f, fields.rver);
    o.recordId = uint32_t(record);
    hasGeometry = packGeometry(OGR_F_GetGeometryRef(f), o);
    for (int i = 0; i < int(fields.attributes.size()); ++i)
        if (const AttributeInfo* a = fields.attributes[size_t(i)]; a && OGR_F_IsFieldSetAndNotNull(f, i))
            o.attributes.push_back({a->code, valueOf(f, i, a->type)});
    toEngineTideObject(o);
    return o;
}

}  // namespace

// "YYYYMMDD" as an OLE date; 0 when it is not a date.
double oleDateOf(const std::string& text)
{
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    korvan::win::DateTimeParts parts;
    parts.year = std::atoi(text.substr(0, 4).c_str());
    parts.month = std::atoi(text.substr(4, 2).c_str());
    parts.day = std::atoi(text.substr(6, 2).c_str());
    return korvan::win::EncodeOleDate(parts).value_or(0);
}

GeoId featureIdentity(uint16_t agency, uint32_t number, uint16_t subdivision, int record, const std::string& cellName,
                      std::map<GeoId, int>& holders, std::vector<std::string>& warnings)
{
    if (agency == 0 && number == 0 && subdivision == 0) {
        warnings.push_back(cellName + ": feature record " + std::to_string(record) +
                           " has no identity; it is kept as an object");
        return makeRecordObjectId(uint32_t(record), cellName);
    }
    const GeoId id = makeObjectId(agency, number, subdivision, cellName);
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
    if (intendedUsage >= 1 && intendedUsage <= 6) return intendedUsage + 1;
    // The lower scale limits of levels 0 .. 6; level 7 below them.
    constexpr int32_t kFrom[] = {5000000, 1500000, 500000, 150000, 50000, 15000, 5000};
    for (int32_t level = 0; level < 7; ++level)
        if (compilationScale >= kFrom[level]) return level;
    return 7;
}

namespace {

// Turns the features the cell's reader takes from GDAL into the store's objects on a thread of
// its own, in the order they were read, so that GDAL's reading and their conversion overlap. It
// gathers the cell's objects, its data coverage and the objects' rectangles, and hands the
// objects on to the sink a chunk at a time.
class FeatureConversion {
public:
    FeatureConversion(CellContent& cell, std::vector<std::string>& warnings, const ObjectSink& sink)
        : cell_(cell), warnings_(warnings), sink_(sink), thread_([this] { run(); })
    {
    }
    ~FeatureConversion()
    {
        close();
        for (const std::vector<Pending>* left : {&batch_, &queue_})
            for (const Pending& p : *left) OGR_F_Destroy(p.feature);
    }

    // Takes the feature of a layer whose fields outlive the conversion; false once the
    // conversion has failed (the feature is destroyed).
    bool add(OGRFeatureH feature, const LayerFields& fields)
    {
        batch_.push_back({feature, &fields});
        if (batch_.size() < kBatch) return true;
        return handOver();
    }

    // Waits for every feature; rethrows what the conversion failed with.
    void finish()
    {
        handOver();
        close();
        if (failure_) std::rethrow_exception(failure_);
    }

    std::vector<GeoFace> coverage;
    geo::GeoCover covered;
    std::vector<GeoRect> objectBounds;
    std::vector<std::string> gdalWarnings;  // what GDAL reported while the features were converted

private:
    struct Pending {
        OGRFeatureH feature;
        const LayerFields* fields;
    };
    static constexpr size_t kBatch = 64;  // features handed over at a time

    bool handOver()
    {
        std::lock_guard g(lock_);
        queue_.insert(queue_.end(), batch_.begin(), batch_.end());
        batch_.clear();
        changed_.notify_one();
        return !failure_;
    }

    void close()
    {
        {
            std::lock_guard g(lock_);
            closing_ = true;
        }
        changed_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

    void run()
    {
        GdalErrorCollector errors;  // GDAL reports per thread
        std::vector<Pending> work;
        for (;;) {
            {
                std::unique_lock g(lock_);
                changed_.wait(g, [this] { return closing_ || !queue_.empty(); });
                if (queue_.empty()) break;
                work.swap(queue_);
            }
            try {
                for (Pending& p : work) {
                    convert(p.feature, *p.fields);
                    OGR_F_Destroy(std::exchange(p.feature, nullptr));
                }
            } catch (...) {
                std::lock_guard g(lock_);
                failure_ = std::current_exception();
                for (const Pending& p : work)
                    if (p.feature) OGR_F_Destroy(p.feature);
                work.clear();
                break;
            }
            work.clear();
        }
        if (sink_ && !failure_ && handedOn_ < cell_.objects.size())
            sink_(cell_.dataSet, std::span(cell_.objects).subspan(handedOn_));
        gdalWarnings = errors.warnings();
        cell_.errors.insert(cell_.errors.end(), errors.errors().begin(), errors.errors().end());
    }

    void convert(OGRFeatureH f, const LayerFields& fields)
    {
        bool hasGeometry = false;
        ObjectRecord o = objectOf(f, fields, cell_.dataSet.id, cell_.dataSet.cellName, holders_, warnings_, hasGeometry);
        if (hasGeometry) objectBounds.push_back(o.bounds);
        if (o.classCode == kClassCoverage && o.primitive == kGeomArea && intAt(f, fields.catcov) == 1) {
            OGRGeometryH g = OGR_F_GetGeometryRef(f);
            if (wkbFlatten(OGR_G_GetGeometryType(g)) == wkbPolygon) coverage.push_back(faceOf(g));
            else
                for (int i = 0; i < OGR_G_GetGeometryCount(g); ++i) coverage.push_back(faceOf(OGR_G_GetGeometryRef(g, i)));
            covered.add(o.bounds);
        }
        cell_.objects.push_back(std::move(o));
        if (sink_ && cell_.objects.size() - handedOn_ >= kSinkChunk) {
            sink_(cell_.dataSet, std::span(cell_.objects).subspan(handedOn_));
            handedOn_ = cell_.objects.size();
        }
    }

    CellContent& cell_;
    std::vector<std::string>& warnings_;
    const ObjectSink& sink_;
    // The record that first holds each identity; a later record with the same identity (or one
    // without an identity) is an object of its own, named by its record id.
    std::map<GeoId, int> holders_;
    size_t handedOn_ = 0;  // objects given to the sink so far
    std::vector<Pending> batch_;  // the reader's, not yet handed over
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Pending> queue_;
    bool closing_ = false;
    std::exception_ptr failure_;
    std::thread thread_;  // last: it starts on the members above
};

}  // namespace

CellContent readS57Cell(const std::filesystem::path& cellFile, const Dictionary& dictionary, const ObjectSink& sink)
{
    ensureGdalRegistered();
    CellContent cell;
    GdalErrorCollector errors;
    const Dataset ds = openCell(cellFile, true, errors);
    OGRLayerH dsid = GDALDatasetGetLayerByName(ds.get(), "DSID");
    if (!dsid) throw std::runtime_error(cellFile.string() + " has no data-set identification");
    std::vector<std::string> warnings;
    readDsid(dsid, cellFile, cell.dataSet, warnings);

    std::vector<std::unique_ptr<LayerFields>> layers;  // outlive the conversion
    FeatureConversion conversion(cell, warnings, sink);
    bool converting = true;
    for (int l = 0; converting && l < GDALDatasetGetLayerCount(ds.get()); ++l) {
        OGRLayerH layer = GDALDatasetGetLayer(ds.get(), l);
        if (std::strcmp(OGR_L_GetName(layer), "DSID") == 0) continue;
        OGR_L_ResetReading(layer);
        layers.push_back(std::make_unique<LayerFields>(layer, dictionary));
        while (converting)
            if (OGRFeatureH f = OGR_L_GetNextFeature(layer)) converting = conversion.add(f, *layers.back());
            else break;
    }
    conversion.finish();
    // The data set's rectangle is that of its data coverage, else that of its objects.
    GeoRect bounds{};
    geo::GeoCover& covered = conversion.covered;
    if (covered.empty())
        for (const GeoRect& r : conversion.objectBounds) covered.add(r);
    covered.calc(bounds);
    cell.dataSet.info.bounds = bounds;
    cell.dataSet.info.kind = dataSetKindOf(cell.objects);
    cell.dataSet.coverage = coverageWords(conversion.coverage);
    std::vector<std::string> readerErrors = errors.errors();
    cell.errors.insert(cell.errors.begin(), readerErrors.begin(), readerErrors.end());
    cell.warnings = errors.warnings();
    cell.warnings.insert(cell.warnings.end(), conversion.gdalWarnings.begin(), conversion.gdalWarnings.end());
    cell.warnings.insert(cell.warnings.end(), warnings.begin(), warnings.end());
    return cell;
}

}  // namespace ce::import

namespace ce::import {

struct S57EditionRecords::Open {
    Dataset ds;
    std::vector<std::pair<OGRLayerH, LayerFields>> layers;  // the feature layers
};

S57EditionRecords::S57EditionRecords(const std::filesystem::path& cellFile, const Dictionary& dictionary)
    : dictionary_(dictionary)
{
    ensureGdalRegistered();
    GdalErrorCollector errors;
    open_ = std::make_unique<Open>(Open{openCell(cellFile, false, errors), {}});
    OGRLayerH dsid = GDALDatasetGetLayerByName(open_->ds.get(), "DSID");
    if (!dsid) throw std::runtime_error(cellFile.string() + " has no data-set identification");
    std::vector<std::string> warnings;
    readDsid(dsid, cellFile, dataSet_, warnings);  // also makes the driver read and index the file
    for (int l = 0; l < GDALDatasetGetLayerCount(open_->ds.get()); ++l) {
        OGRLayerH layer = GDALDatasetGetLayer(open_->ds.get(), l);
        if (std::strcmp(OGR_L_GetName(layer), "DSID") != 0) open_->layers.emplace_back(layer, LayerFields(layer, dictionary));
    }
}

S57EditionRecords::~S57EditionRecords() = default;

std::optional<std::vector<ObjectRecord>> S57EditionRecords::records(std::span<const uint32_t> recordIds,
                                                                    std::span<const uint32_t> wanted) const
{
    GdalErrorCollector errors;
    std::vector<ObjectRecord> out;
    std::map<GeoId, int> holders;
    std::vector<std::string> warnings;
    for (const uint32_t record : wanted) {
        // The driver numbers an edition's feature records by their place in record id order.
        const auto at = std::lower_bound(recordIds.begin(), recordIds.end(), record);
        if (at == recordIds.end() || *at != record) return std::nullopt;
        const GIntBig index = at - recordIds.begin();
        bool found = false;
        for (const auto& [layer, fields] : open_->layers) {
            OGRFeatureH f = OGR_L_GetFeature(layer, index);  // none when the record is of another layer
            if (!f) continue;
            found = uint32_t(intAt(f, fields.rcid)) == record;
            if (found) {
                holders.clear();
                bool hasGeometry = false;
                out.push_back(objectOf(f, fields, dataSet_.id, dataSet_.cellName, holders, warnings, hasGeometry));
            }
            OGR_F_Destroy(f);
            break;
        }
        if (!found) return std::nullopt;
    }
    return out;
}

}  // namespace ce::import
