/*
 * Builds the files in two steps: the add functions of S57Cell turn geometry and attributes into
 * ISO 8211 records held in memory, and write() puts the data set records in front, numbers
 * everything and passes it to the writer. Each feature is made after the vector records it points
 * to, and the counts raised on the way fill the structure field of the header. The FeatureRef an
 * add function returns is what S57Update needs to name that feature in an update file. Field
 * contents are packed by hand, in step with the field descriptions given to the writer.
 */
#include "tools/s57gen/S57Cell.h"

#include <algorithm>

#include <cmath>
#include <cstdio>

namespace korvan::s57gen {
namespace {

// Degrees become 32-bit integers: 10.15 is written as 101500000, and 180 degrees still fits, as
// the type reaches about 214.7 degrees. write() puts the same factor into DSPM for readers to
// divide by.
constexpr double kCoordinateFactor = 10000000.0;
constexpr double kSoundingFactor = 10.0;
// The one-byte "no value" of the pointer subfields (orientation, usage, mask) where none applies.
constexpr int kNull = 255;

enum RecordName : int { kDataSetId = 10, kDataSetParameters = 20, kIsolatedNode = 110, kConnectedNode = 120,
                        kEdge = 130, kFeature = 100 };
enum Instruction : int { kInsert = 1, kDelete = 2, kModify = 3 };

// The field descriptions of the records we write.
std::vector<FieldDefinition> fieldDefinitions()
{
    // The formats must agree with the order and width of the FieldBuilder calls below: b11 is u8,
    // b12 is u16, b14 is u32, b24 is i32, B(40) is a five-byte record name and A is text. A
    // subfield added or moved here needs the same change where the field is built, or what follows
    // it is read at the wrong offset. The asterisk starts the group of subfields that repeats to
    // the end of the field.
    return {
        {"0001", "0500;&   ", "ISO/IEC 8211 Record Identifier", "", "(b12)"},
        {"DSID", "1600;&   ", "Data set identification field",
         "RCNM!RCID!EXPP!INTU!DSNM!EDTN!UPDN!UADT!ISDT!STED!PRSP!PSDN!PRED!PROF!AGEN!COMT",
         "(b11,b14,2b11,3A,2A(8),R(4),b11,2A,b11,b12,A)"},
        {"DSSI", "1600;&   ", "Data set structure information field",
         "DSTR!AALL!NALL!NOMR!NOCR!NOGR!NOLR!NOIN!NOCN!NOED!NOFA", "(3b11,8b14)"},
        {"DSPM", "1600;&   ", "Data set parameter field",
         "RCNM!RCID!HDAT!VDAT!SDAT!CSCL!DUNI!HUNI!PUNI!COUN!COMF!SOMF!COMT", "(b11,b14,3b11,b14,4b11,2b14,A)"},
        {"VRID", "1600;&   ", "Vector record identifier field", "RCNM!RCID!RVER!RUIN", "(b11,b14,b12,b11)"},
        {"VRPT", "2600;&   ", "Vector record pointer field", "*NAME!ORNT!USAG!TOPI!MASK", "(B(40),4b11)"},
        {"SG2D", "2500;&   ", "2-D coordinate field", "*YCOO!XCOO", "(2b24)"},
        {"SG3D", "2500;&   ", "3-D coordinate (sounding array) field", "*YCOO!XCOO!VE3D", "(3b24)"},
        {"FRID", "1600;&   ", "Feature record identifier field", "RCNM!RCID!PRIM!GRUP!OBJL!RVER!RUIN",
         "(b11,b14,2b11,2b12,b11)"},
        {"FOID", "1600;&   ", "Feature object identifier field", "AGEN!FIDN!FIDS", "(b12,b14,b12)"},
        {"ATTF", "2600;&-A ", "Feature record attribute field", "*ATTL!ATVL", "(b12,A)"},
        {"FSPT", "2600;&   ", "Feature record to spatial record pointer field", "*NAME!ORNT!USAG!MASK",
         "(B(40),3b11)"},
    };
}

// The first field of each kind of record of a cell.
const WriterLayout kCellLayout{{"DSID", "DSPM", "VRID", "FRID"}};

int32_t coordinate(double deg)
{
    // Rounds to the nearest unit instead of cutting off, so a product that falls just below a
    // whole number because of floating point does not lose a unit. connectedNode() relies on this
    // when it compares positions.
    return int32_t(std::lround(deg * kCoordinateFactor));
}

std::vector<uint8_t> recordName(int rcnm, uint32_t rcid)
{
    return FieldBuilder().u8(uint32_t(rcnm)).u32(rcid).finish();
}

Field recordIdField(size_t sequence)
{
    return {"0001", FieldBuilder().u16(uint32_t(sequence)).finish()};
}

// The record names as the files carry them: five bytes without the field terminator.
std::vector<uint8_t> nameBytes(int rcnm, uint32_t rcid)
{
    std::vector<uint8_t> v = recordName(rcnm, rcid);
    // finish() ends the bytes with a field terminator, which must not stand inside a pointer
    // field: the name there is 40 bits wide, one byte of RCNM and four of RCID.
    v.pop_back();
    return v;
}

// Skin-of-the-earth classes form group 1; every other feature is group 2.
int groupOf(int objectClass)
{
    // Depth areas (42) and land areas (71) give 1, for example, while lights (75) and coverage
    // (302) give 2.
    switch (objectClass) {
    case 42: case 46: case 57: case 65: case 71: case 95: case 119: case 154:
        return 1;
    default:
        return 2;
    }
}

std::string pad3(int n)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}

// Serves both kinds of file: expp is 1 with update number 0 for a base cell and 2 for an update.
// Edition and update number go in as text, the dates and the S-57 edition as fixed widths without
// a terminator, as the DSID format has them.
Field dataSetId(const CellHeader& h, int expp, int updateNumber, const std::string& updateDate, const std::string& extension)
{
    FieldBuilder f;
    f.u8(kDataSetId).u32(1).u8(uint32_t(expp)).u8(uint32_t(h.intendedUsage));
    f.text(h.name + "." + extension).text(std::to_string(h.edition)).text(std::to_string(updateNumber));
    f.fixed(updateDate, 8).fixed(h.issueDate, 8).fixed("03.1", 4);
    f.u8(1).text("").text("2.0").u8(1).u16(uint32_t(h.agency)).text(h.comment);
    return {"DSID", f.finish()};
}

Field dataSetStructure(int metaRecords, int geoRecords, int isolated, int connected, int edges)
{
    FieldBuilder f;
    f.u8(2).u8(1).u8(1);  // chain-node topology, ASCII lexical levels
    // The zeros hold the places of cartographic features, collection features and faces, which are
    // not produced here. The order is that of the DSSI labels, so meta features come before
    // geographic ones and isolated nodes before connected nodes and edges.
    f.u32(uint32_t(metaRecords)).u32(0).u32(uint32_t(geoRecords)).u32(0);
    f.u32(uint32_t(isolated)).u32(uint32_t(connected)).u32(uint32_t(edges)).u32(0);
    return {"DSSI", f.finish()};
}

Field attributeField(const Attributes& attributes)
{
    FieldBuilder f;
    for (const auto& [code, value] : attributes) {
        f.u16(uint32_t(code));
        // An empty value deletes the attribute in an update (the DEL character).
        f.text(value.empty() ? std::string(1, '\x7f') : value);
    }
    return {"ATTF", f.finish()};
}

// The record version is taken from ref as it stands, so a caller writing a change must raise it
// first.
Field featureId(const FeatureRef& ref, int instruction)
{
    FieldBuilder frid;
    frid.u8(kFeature).u32(ref.recordId).u8(uint32_t(ref.primitive)).u8(uint32_t(groupOf(ref.objectClass)));
    frid.u16(uint32_t(ref.objectClass)).u16(uint32_t(ref.recordVersion)).u8(uint32_t(instruction));
    return {"FRID", frid.finish()};
}

Field objectId(const FeatureRef& ref, int agency)
{
    // An update finds its feature by this identifier, so the agency must be the one the cell was
    // written with; FIDS is always 1.
    return {"FOID", FieldBuilder().u16(uint32_t(agency)).u32(ref.fidn).u16(1).finish()};
}

}  // namespace

// Returns the node already at this position or makes one, so that lines and rings meeting at a
// point share it. Positions are compared as the integers the file will hold: two doubles that
// round to the same 10^-7 degree are one node. The search goes through all the nodes so far, so
// its cost grows with their number.
uint32_t S57Cell::connectedNode(Position p)
{
    for (const auto& [q, id] : nodes_)
        if (coordinate(q.lonDeg) == coordinate(p.lonDeg) && coordinate(q.latDeg) == coordinate(p.latDeg)) return id;
    const uint32_t id = nextVectorId_++;
    vectors_.push_back({
        {"VRID", FieldBuilder().u8(kConnectedNode).u32(id).u16(1).u8(kInsert).finish()},
        {"SG2D", FieldBuilder().i32(coordinate(p.latDeg)).i32(coordinate(p.lonDeg)).finish()},
    });
    nodes_.push_back({p, id});
    ++connectedNodes_;
    return id;
}

// Needs at least one position in the chain. The two end nodes are made first and so stand before
// the edge in the file; a closed ring gets the same node at both ends. Each call makes a new edge,
// even along a border another feature already has.
uint32_t S57Cell::edge(const std::vector<Position>& chain)
{
    const uint32_t begin = connectedNode(chain.front());
    const uint32_t end = connectedNode(chain.back());
    const uint32_t id = nextVectorId_++;
    // The fourth byte after each name is the mask and the third tells the ends apart: 1 for the
    // beginning node, 2 for the end node.
    Record r{
        {"VRID", FieldBuilder().u8(kEdge).u32(id).u16(1).u8(kInsert).finish()},
        {"VRPT", FieldBuilder().bytes(nameBytes(kConnectedNode, begin)).u8(kNull).u8(kNull).u8(1).u8(kNull)
                     .bytes(nameBytes(kConnectedNode, end)).u8(kNull).u8(kNull).u8(2).u8(kNull).finish()},
    };
    // Only the points between the ends are stored, as the end nodes carry their own positions. A
    // chain of two points therefore has no SG2D field, and one of three has a single pair in it,
    // latitude first.
    if (chain.size() > 2) {
        FieldBuilder sg;
        for (size_t i = 1; i + 1 < chain.size(); ++i) sg.i32(coordinate(chain[i].latDeg)).i32(coordinate(chain[i].lonDeg));
        r.push_back({"SG2D", sg.finish()});
    }
    vectors_.push_back(std::move(r));
    ++edges_;
    return id;
}

// The vector records named in spatial must exist already. Record ids count from 1 and the FIDN is
// 1000 more, so the eighth feature of a cell has record id 8 and FIDN 1008.
FeatureRef S57Cell::addFeature(int objectClass, int primitive, const Attributes& attributes, std::vector<Spatial> spatial)
{
    FeatureRef ref;
    ref.recordId = nextFeatureId_++;
    ref.objectClass = objectClass;
    ref.primitive = primitive;
    ref.fidn = 1000 + ref.recordId;
    Record r{featureId(ref, kInsert), objectId(ref, header_.agency)};
    if (!attributes.empty()) r.push_back(attributeField(attributes));
    FieldBuilder fspt;
    for (const Spatial& s : spatial)
        fspt.bytes(nameBytes(s.rcnm, s.rcid)).u8(uint32_t(s.orientation)).u8(uint32_t(s.usage)).u8(kNull);
    r.push_back({"FSPT", fspt.finish()});
    features_.push_back(std::move(r));
    // Classes 300 to 399 are the meta objects, such as M_COVR (302); write() gets the geographic
    // count by subtracting these from all features.
    if (objectClass >= 300 && objectClass < 400) ++metaFeatures_;
    return ref;
}

// Each point has an isolated node of its own, even where another feature stands at the same
// position.
FeatureRef S57Cell::addPoint(int objectClass, const Attributes& attributes, Position p)
{
    const uint32_t id = nextVectorId_++;
    vectors_.push_back({
        {"VRID", FieldBuilder().u8(kIsolatedNode).u32(id).u16(1).u8(kInsert).finish()},
        {"SG2D", FieldBuilder().i32(coordinate(p.latDeg)).i32(coordinate(p.lonDeg)).finish()},
    });
    ++isolatedNodes_;
    return addFeature(objectClass, 1, attributes, {{kIsolatedNode, id, kNull, kNull}});
}

// All the soundings go into one node and one feature (class 129). A depth of 4.2 m is stored as
// 42.
FeatureRef S57Cell::addSoundings(const Attributes& attributes, const std::vector<Sounding>& soundings)
{
    const uint32_t id = nextVectorId_++;
    FieldBuilder sg;
    for (const Sounding& s : soundings)
        sg.i32(coordinate(s.latDeg)).i32(coordinate(s.lonDeg)).i32(int32_t(std::lround(s.depthMetres * kSoundingFactor)));
    vectors_.push_back({
        {"VRID", FieldBuilder().u8(kIsolatedNode).u32(id).u16(1).u8(kInsert).finish()},
        {"SG3D", sg.finish()},
    });
    ++isolatedNodes_;
    return addFeature(129, 1, attributes, {{kIsolatedNode, id, kNull, kNull}});
}

FeatureRef S57Cell::addWithoutGeometry(int objectClass, const Attributes& attributes)
{
    return addFeature(objectClass, 255, attributes, {});
}

FeatureRef S57Cell::addLine(int objectClass, const Attributes& attributes, const std::vector<Position>& chain)
{
    return addFeature(objectClass, 2, attributes, {{kEdge, edge(chain), 1, kNull}});
}

FeatureRef S57Cell::addArea(int objectClass, const Attributes& attributes, const std::vector<std::vector<Position>>& rings)
{
    std::vector<Spatial> spatial;
    for (size_t i = 0; i < rings.size(); ++i) {
        std::vector<Position> ring = rings[i];
        // The test is for exactly equal doubles, so an already closed ring gets no second closing
        // point. Each ring needs at least one position.
        if (ring.front().lonDeg != ring.back().lonDeg || ring.front().latDeg != ring.back().latDeg) ring.push_back(ring.front());
        // A long ring takes several edges: an ISO 8211 field holds less than 100,000 bytes.
        constexpr size_t kMostEdgePoints = 8000;
        // Consecutive edges overlap by one point, so that one ends at the connected node where the
        // next begins. A closed ring of 10000 points gives points 0 to 7999 and then 7999 to 9999.
        // The condition stops the loop when only that shared point is left, as after a ring of
        // exactly 8000.
        for (size_t from = 0; from + 1 < ring.size(); from += kMostEdgePoints - 1) {
            const size_t to = std::min(ring.size(), from + kMostEdgePoints);
            spatial.push_back({kEdge, edge({ring.begin() + long(from), ring.begin() + long(to)}), 1, i == 0 ? 1 : 2});
        }
    }
    return addFeature(objectClass, 3, attributes, std::move(spatial));
}

std::filesystem::path S57Cell::write(const std::filesystem::path& folder) const
{
    std::vector<Record> records;
    records.push_back({recordIdField(1), dataSetId(header_, 1, 0, header_.issueDate, "000"),
                       dataSetStructure(metaFeatures_, int(features_.size()) - metaFeatures_, isolatedNodes_,
                                        connectedNodes_, edges_)});
    FieldBuilder dspm;
    dspm.u8(kDataSetParameters).u32(1).u8(2).u8(17).u8(23).u32(uint32_t(header_.compilationScale));
    // The two factors are the constants the coordinates and depths were multiplied by, so a change
    // to either constant reaches the header too.
    dspm.u8(1).u8(1).u8(1).u8(1).u32(uint32_t(kCoordinateFactor)).u32(uint32_t(kSoundingFactor)).text("");
    records.push_back({recordIdField(2), {"DSPM", dspm.finish()}});
    for (const Record& r : vectors_) {
        // The number is taken before the record is added: the data set records are 1 and 2, so the
        // first vector record is 3.
        records.push_back({recordIdField(records.size() + 1)});
        records.back().insert(records.back().end(), r.begin(), r.end());
    }
    for (const Record& r : features_) {
        records.push_back({recordIdField(records.size() + 1)});
        records.back().insert(records.back().end(), r.begin(), r.end());
    }
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (header_.name + ".000");
    Iso8211Writer(fieldDefinitions(), kCellLayout).write(file, records);
    return file;
}

void S57Update::modify(FeatureRef& feature, const Attributes& attributes)
{
    // Raised before the record is built, so the first change to a new feature carries version 2.
    // The caller's ref keeps the new version, and a later update made with it goes on from there.
    // Only the given attributes are written, with no spatial pointers.
    ++feature.recordVersion;
    records_.push_back({featureId(feature, kModify), objectId(feature, header_.agency),
                        attributeField(attributes)});
}

void S57Update::remove(FeatureRef& feature)
{
    ++feature.recordVersion;
    // The identifiers are enough for a deletion, so no attributes or pointers follow.
    records_.push_back({featureId(feature, kDelete), objectId(feature, header_.agency)});
}

std::filesystem::path S57Update::write(const std::filesystem::path& folder) const
{
    const std::string extension = pad3(updateNumber_);
    std::vector<Record> records;
    // An update here has no DSPM and changes no geometry, so its structure counts are all zero.
    records.push_back({recordIdField(1), dataSetId(header_, 2, updateNumber_, updateDate_, extension),
                       dataSetStructure(0, 0, 0, 0, 0)});
    for (const Record& r : records_) {
        records.push_back({recordIdField(records.size() + 1)});
        records.back().insert(records.back().end(), r.begin(), r.end());
    }
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (header_.name + "." + extension);
    Iso8211Writer(fieldDefinitions(), kCellLayout).write(file, records);
    return file;
}

}  // namespace korvan::s57gen
