// The reading of S-57 cells through GDAL's S-57 driver, as the import read them before it had
// a reader of its own: the reference its results are compared with. Single-threaded; GDAL's
// reports are kept without their "(GDAL error n)" suffix.
#include "outside/chartengine/import/test/GdalReference.h"

#include <gdal.h>
#include <ogr_api.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/S57Values.h"
#include "outside/chartengine/import/TideObjects.h"
#include "outside/chartengine/import/test/GdalErrors.h"
#include "outside/chartengine/store/PackedMetrics.h"

namespace ce::import {

namespace {

using korvan::win::Variant;

// Fields of every feature layer that are not S-57 attributes.
constexpr const char* kRecordFields[] = {"RCID", "PRIM", "GRUP", "OBJL", "RVER", "AGEN", "FIDN", "FIDS",
                                         "LNAM", "LNAM_REFS", "FFPT_RIND"};

// Lets a unique_ptr own GDAL's untyped dataset handle, so the cell is closed on each way out,
// exceptions included.
struct DatasetCloser {
    void operator()(void* ds) const { GDALClose(ds); }
};

// A field's value by its index (-1: the layer has no such field).
int intAt(OGRFeatureH f, int i, int fallback = 0)
{
    // The index is tested before GDAL sees it, since -1 names no field; unset and null fields take
    // the fallback too.
    return i >= 0 && OGR_F_IsFieldSetAndNotNull(f, i) ? OGR_F_GetFieldAsInteger(f, i) : fallback;
}

std::string textAt(OGRFeatureH f, int i)
{
    return i >= 0 && OGR_F_IsFieldSetAndNotNull(f, i) ? OGR_F_GetFieldAsString(f, i) : std::string();
}

// Looking up by name on each call suits the single DSID feature; the layers with many features go
// through the indexes LayerFields finds once.
int fieldInt(OGRFeatureH f, const char* name) { return intAt(f, OGR_F_GetFieldIndex(f, name)); }
std::string fieldText(OGRFeatureH f, const char* name) { return textAt(f, OGR_F_GetFieldIndex(f, name)); }

using Dataset = std::unique_ptr<void, DatasetCloser>;

// Opens the cell, with its update files applied or without them.
Dataset openCell(const std::filesystem::path& file, bool applyUpdates, const GdalErrorCollector& errors)
{
    // Several options shape what the code below expects. SPLIT_MULTIPOINT=OFF keeps a group of
    // soundings as one multipoint, LNAM_REFS=ON supplies the fields relationsOf reads, and
    // PRESERVE_EMPTY_NUMBERS=ON makes an empty number arrive as a marker that valueOf can tell
    // from a missing one. LIST_AS_STRING=ON delivers lists as text. GDAL finds the end of the
    // array by its null.
    const char* const options[] = {
        applyUpdates ? "UPDATES=APPLY" : "UPDATES=IGNORE", "SPLIT_MULTIPOINT=OFF", "ADD_SOUNDG_DEPTH=OFF",
        "LNAM_REFS=ON", "RETURN_LINKAGES=OFF", "RETURN_PRIMITIVES=OFF", "PRESERVE_EMPTY_NUMBERS=ON",
        "RECODE_BY_DSSI=ON", "LIST_AS_STRING=ON", nullptr};
    // Restricts the open to this driver, so a file in another format fails here even if other
    // drivers are registered.
    const char* const drivers[] = {"S57", nullptr};
    Dataset ds(GDALOpenEx(file.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, options, nullptr));
    // The reason comes from the last error collected, so the caller's collector must be in place
    // before the open.
    if (!ds) {
        const std::string why = errors.errors().empty() ? "not an S-57 cell" : errors.errors().back();
        throw std::runtime_error("cannot open " + file.string() + ": " + why);
    }
    return ds;
}


// Copies the points into separate x and y arrays, each with a stride of one double; the null z
// array leaves depths out. A negative count is clamped to 0, as the cast to size_t would turn it
// into a huge size.
GeoChain chainOf(OGRGeometryH g)
{
    const int n = OGR_G_GetPointCount(g);
    std::vector<double> x(size_t(std::max(n, 0))), y(x.size());
    OGR_G_GetPoints(g, x.data(), sizeof(double), y.data(), sizeof(double), nullptr, 0);
    GeoChain chain(x.size());
    for (size_t i = 0; i < x.size(); ++i) chain[i] = geo::toGeoPoint(x[i], y[i]);
    return chain;
}

// Ring 0 of a GDAL polygon is its outer ring and the others are holes. The order is kept, because
// packGeometry takes front() as the outer ring.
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
    // Gathers positions for the bounds computed at the end; for points and areas the metrics are
    // packed from their own structures.
    std::vector<GeoChain> chains;
    switch (wkbFlatten(OGR_G_GetGeometryType(g))) {
    case wkbPoint: {
        const GeoPoint p = geo::toGeoPoint(OGR_G_GetX(g, 0), OGR_G_GetY(g, 0));
        o.primitive = kGeomPoint;
        o.metrics = packPointMetrics(p);
        chains.push_back({p});
        break;
    }
    // Depth goes into the metrics only. For the bounds each sounding is a chain of one point, so
    // three soundings give three chains.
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
    // A single line is packed as a list of one chain, which gives it the same form as a
    // multi-line.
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
        // A polygon without rings has no front(), so it is passed over here although it stays in
        // the packed faces.
        for (const GeoFace& f : faces)
            if (!f.empty()) chains.push_back(f.front());  // the outer rings bound the area
        o.primitive = kGeomArea;
        o.metrics = packAreaMetrics(faces);
        break;
    }
    default: return false;
    }
    // The bounds decide the result as well: if none can be formed, the feature counts as having no
    // geometry even though its metrics were set above.
    return boundsOfChains(chains, o.bounds);
}

// The field's value in the form of the attribute's S-57 type: lists (the driver gives them as
// the cell's text, or as strings or integers) as int32 vectors, enumerations and integers as int32, floats as double,
// texts as text. A number that is present but empty becomes an empty value.
Variant valueOf(OGRFeatureH f, int i, char type)
{
    // The driver's field type and the dictionary's type letter can disagree, so both are looked
    // at. Lists are tested first, because a list may arrive in a text or integer field that the
    // later branches would take as a single value.
    const OGRFieldType field = OGR_Fld_GetType(OGR_F_GetFieldDefnRef(f, i));
    int count = 0;
    if (type == 'L') {
        std::vector<int32_t> list;
        if (field == OFTIntegerList) {
            const int* v = OGR_F_GetFieldAsIntegerList(f, i, &count);
            list.assign(v, v + count);
        } else if (field == OFTString) {
            list = listOfText(OGR_F_GetFieldAsString(f, i));
        } else if (field == OFTStringList) {
            // The string list ends with a null pointer rather than a count; an entry that is not a
            // number becomes 0 through atoi.
            for (char** v = OGR_F_GetFieldAsStringList(f, i); v && *v; ++v) list.push_back(std::atoi(*v));
        } else {
            list.push_back(OGR_F_GetFieldAsInteger(f, i));
        }
        return Variant(std::move(list));
    }
    // An integer field stays int32 whatever the letter says: a 5 in such a field under type F
    // gives the integer 5, not 5.0.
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
    // Length and digits are checked first because stoul throws on text without digits and would
    // accept a sign or leading blanks. For example, 0712000000320001 splits into 0712, 00000032
    // and 0001: agency 1810, number 50, subdivision 1.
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
    // Names and indicators are matched by position. With three names and two indicators the third
    // becomes a kRelationPeer, and a malformed name is skipped without shifting the indicators of
    // those after it.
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
    // Resolves the names once per layer, since layers differ in their fields. A missing field gets
    // -1, which intAt, textAt and relationsOf accept.
    LayerFields(OGRLayerH layer, const Dictionary& dictionary)
    {
        OGRFeatureDefnH d = OGR_L_GetLayerDefn(layer);
        auto at = [d](const char* name) { return OGR_FD_GetFieldIndex(d, name); };
        rcid = at("RCID"), objl = at("OBJL"), agen = at("AGEN"), fidn = at("FIDN"), fids = at("FIDS");
        lnam = at("LNAM"), rver = at("RVER"), catcov = at("CATCOV"), refs = at("LNAM_REFS"), rinds = at("FFPT_RIND");
        for (int i = 0; i < OGR_FD_GetFieldCount(d); ++i) {
            const char* name = OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(d, i));
            // A null is pushed for skipped fields too, so that position i here remains field i of
            // the layer; objectOf relies on this. CATCOV is not a record field, so it is kept as
            // an attribute besides having its own index.
            attributes.push_back(isRecordField(name) ? nullptr : dictionary.attributeByAcronym(name));
        }
    }
    int rcid, objl, agen, fidn, fids, lnam, rver, catcov, refs, rinds;
    std::vector<const AttributeInfo*> attributes;  // per field; null for record fields and unknown ones
};

// Must run before the features are read, because their objects take the data set's id and cell
// name from here.
void readDsid(OGRLayerH layer, const std::filesystem::path& file, DataSetRecord& d, std::vector<std::string>& warnings)
{
    OGR_L_ResetReading(layer);
    OGRFeatureH f = OGR_L_GetNextFeature(layer);
    if (!f) throw std::runtime_error("the cell has no data-set identification");
    std::string name = fieldText(f, "DSID_DSNM");
    // Cuts at the first dot, so AA500006.000 becomes AA500006 before nameOfCell settles the name.
    if (const auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    name = nameOfCell(name, file, warnings);
    d.cellName = name;
    d.intendedUsage = fieldInt(f, "DSID_INTU");
    DatasetInfoRecord& info = d.info;
    // atoi gives 0 for empty text, so a missing edition or update number reads as 0.
    info.edition = uint16_t(std::atoi(fieldText(f, "DSID_EDTN").c_str()));
    info.updateNumber = uint16_t(std::atoi(fieldText(f, "DSID_UPDN").c_str()));
    info.updateDate = fileTimeFromOleDate(oleDateOf(fieldText(f, "DSID_UADT")));
    info.issueDate = fileTimeFromOleDate(oleDateOf(fieldText(f, "DSID_ISDT")));
    info.agency = fieldInt(f, "DSID_AGEN");
    info.compilationScale = fieldInt(f, "DSPM_CSCL");
    info.level = levelOf(d.intendedUsage, info.compilationScale);
    info.kind = 0;
    setRecordName(info, name);
    // Built from the update number and the settled name, so both have to be known by now.
    d.id = makeDataSetId(info.updateNumber, name);
    // A parameter the cell leaves out reads as 0, the same as one stored as 0.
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
                      IdentityHolders& holders, std::vector<std::string>& warnings, bool& hasGeometry)
{
    ObjectRecord o;
    o.classCode = intAt(f, fields.objl);
    const int record = intAt(f, fields.rcid);
    const uint16_t agency = uint16_t(intAt(f, fields.agen)), subdivision = uint16_t(intAt(f, fields.fids));
    // The driver's integers are signed; the cast wraps modulo 2^32, so -937329965 becomes
    // 3357637331.
    const uint32_t number = uint32_t(intAt(f, fields.fidn));
    // The same holders object is passed for every feature of the cell, across layers, so what
    // featureIdentity keeps in it carries over from one to the next.
    o.id = featureIdentity(agency, number, subdivision, record, cellName, holders, warnings);
    o.dataSet = dataSet;
    o.key = textAt(f, fields.lnam);
    o.related = relationsOf(f, fields.refs, fields.rinds, cellName);
    o.recordVersion = intAt(f, fields.rver);
    o.recordId = uint32_t(record);
    // The geometry still belongs to the feature and is only borrowed, so it is packed while the
    // feature exists.
    hasGeometry = packGeometry(OGR_F_GetGeometryRef(f), o);
    for (int i = 0; i < int(fields.attributes.size()); ++i)
        if (const AttributeInfo* a = fields.attributes[size_t(i)]; a && OGR_F_IsFieldSetAndNotNull(f, i))
            o.attributes.push_back({a->code, valueOf(f, i, a->type)});
    // Comes last, when class, geometry and attributes are filled in.
    toEngineTideObject(o);
    return o;
}


// Cuts each line at the earlier of the two tails: "Bad ring (GDAL error 1)" becomes "Bad ring".
// The first tail must match the text GdalErrorSink::handle appends.
std::vector<std::string> withoutSuffix(std::vector<std::string> lines)
{
    for (std::string& l : lines)
        for (const char* tail : {" (GDAL error ", " To avoid accepting it, set the OGR_GEOMETRY_ACCEPT_UNCLOSED_RING"})
            if (const auto at = l.find(tail); at != std::string::npos) l.resize(at);
    return lines;
}

}  // namespace

CellContent readThroughGdal(const std::filesystem::path& cellFile, const Dictionary& dictionary, bool applyUpdates)
{
    ensureGdalRegistered();
    CellContent cell;
    // Declared before the dataset and so destroyed after it, which means reports made while
    // closing still reach the collector.
    GdalErrorCollector errors;
    const Dataset ds = openCell(cellFile, applyUpdates, errors);
    OGRLayerH dsid = GDALDatasetGetLayerByName(ds.get(), "DSID");
    if (!dsid) throw std::runtime_error(cellFile.string() + " has no data-set identification");
    std::vector<std::string> warnings;
    readDsid(dsid, cellFile, cell.dataSet, warnings);
    IdentityHolders holders;
    std::vector<GeoFace> coverage;
    geo::GeoCover covered;
    std::vector<GeoRect> objectBounds;
    for (int l = 0; l < GDALDatasetGetLayerCount(ds.get()); ++l) {
        OGRLayerH layer = GDALDatasetGetLayer(ds.get(), l);
        // Already read by readDsid; its record describes the cell and is not an object.
        if (std::strcmp(OGR_L_GetName(layer), "DSID") == 0) continue;
        OGR_L_ResetReading(layer);
        const LayerFields fields(layer, dictionary);
        while (OGRFeatureH f = OGR_L_GetNextFeature(layer)) {
            bool hasGeometry = false;
            ObjectRecord o = objectOf(f, fields, cell.dataSet.id, cell.dataSet.cellName, holders, warnings, hasGeometry);
            // Objects without geometry have no usable bounds and must not influence the cell's
            // extent.
            if (hasGeometry) objectBounds.push_back(o.bounds);
            // Such an area counts twice: its rings go into the coverage faces and its bounds into
            // the cover. The rings are taken from the feature again, since the object holds them
            // only in packed form.
            if (o.classCode == kClassCoverage && o.primitive == kGeomArea && intAt(f, fields.catcov) == 1) {
                OGRGeometryH g = OGR_F_GetGeometryRef(f);
                if (wkbFlatten(OGR_G_GetGeometryType(g)) == wkbPolygon) coverage.push_back(faceOf(g));
                else
                    for (int i = 0; i < OGR_G_GetGeometryCount(g); ++i) coverage.push_back(faceOf(OGR_G_GetGeometryRef(g, i)));
                covered.add(o.bounds);
            }
            cell.objects.push_back(std::move(o));
            // Features from OGR_L_GetNextFeature belong to the caller, and destroying one ends its
            // geometry, so this follows the last use of both.
            OGR_F_Destroy(f);
        }
    }
    // Needs the bounds and coverage of the whole cell, hence after the last layer.
    finishDataSet(cell, covered, objectBounds, coverage);
    cell.errors = withoutSuffix(errors.errors());
    cell.warnings = withoutSuffix(errors.warnings());
    // GDAL's warnings come first, then those of the import's own helpers, which carry no suffix to
    // cut.
    cell.warnings.insert(cell.warnings.end(), warnings.begin(), warnings.end());
    return cell;
}

}  // namespace ce::import
