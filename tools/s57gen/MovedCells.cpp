// Moved cells: the source's records read once, each cell's share of them written shifted.
#include "tools/s57gen/MovedCells.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "chartimport/iso8211/Iso8211Reader.h"

namespace korvan::s57gen {

namespace reader = chartimport::iso8211;

namespace {

// The RCNM values of S-57 vector records, as found in the first byte of VRID and of a spatial
// pointer.
enum RecordName : int { kIsolatedNode = 110, kConnectedNode = 120, kEdge = 130 };
constexpr int kCoverageClass = 302;   // M_COVR
constexpr int kCoverageCategory = 18;  // CATCOV
constexpr int kScamin = 133;           // SCAMIN
// Fills pointer subfields that do not apply, such as the mask.
constexpr uint8_t kNull = 255;

// Copies rather than casts because `at` need not be aligned. The bytes are taken in the host's
// order, which must be little-endian like the file's, and the caller makes sure that at + 4 lies
// within the string.
uint32_t u32At(const std::string& s, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}

int32_t i32At(const std::string& s, size_t at) { return int32_t(u32At(s, at)); }

void putI32(std::string& s, size_t at, int32_t v) { std::memcpy(s.data() + at, &v, 4); }

// Record ids are unique only together with their record name, so both go into the key: edge 5
// becomes 0x8200000005 and connected node 5 becomes 0x7800000005.
uint64_t keyOf(int rcnm, uint32_t rcid) { return (uint64_t(uint32_t(rcnm)) << 32) | rcid; }

// A spatial pointer's record name (RCNM byte, RCID u32) at `at`.
uint64_t nameAt(const std::string& s, size_t at) { return keyOf(uint8_t(s[at]), u32At(s, at + 1)); }

struct RawField {
    std::string tag;
    std::string data;  // without the field terminator
};
using RawRecord = std::vector<RawField>;

// Gives the first field with the tag, or null. The pointer refers into the record, so it must not
// be used after the record is moved away.
const RawField* fieldOf(const RawRecord& r, const char* tag)
{
    for (const RawField& f : r)
        if (f.tag == tag) return &f;
    return nullptr;
}

// Bounds in the file's integer coordinate units. They are 64 bits wide so that sums and
// differences of 32-bit coordinates cannot overflow.
struct Extent {
    // Starts inverted, west above east, which marks it as empty and lets the first position set
    // all four sides.
    int64_t west = std::numeric_limits<int64_t>::max(), south = west, east = std::numeric_limits<int64_t>::min(),
            north = east;
    bool empty() const { return west > east; }
    void add(int64_t x, int64_t y)
    {
        west = std::min(west, x), east = std::max(east, x), south = std::min(south, y), north = std::max(north, y);
    }
    void add(const Extent& e)
    {
        // An empty extent has to be skipped, or its inverted limits would be taken for positions
        // and blow up the bounds.
        if (!e.empty()) add(e.west, e.south), add(e.east, e.north);
    }
};

// The positions of a coordinate field: repeats of `stride` bytes, latitude then longitude.
size_t strideOf(const std::string& tag) { return tag == "SG3D" ? 12 : 8; }

// A feature's attribute field (repeats of a 16-bit attribute code and a text that ends in the
// unit terminator) with its SCAMIN multiplied by `factor`; a field not laid out so is left as it
// is.
void scaleScamin(std::string& attf, double factor)
{
    // Built apart and swapped in at the end, so that an early return leaves the field untouched.
    std::string out;
    out.reserve(attf.size() + 4);
    for (size_t at = 0; at < attf.size();) {
        // The search starts behind the two code bytes, since one of them may itself have the
        // terminator's value.
        const size_t end = attf.find(reader::kUnitTerminator, at + 2);
        if (at + 2 > attf.size() || end == std::string::npos) return;
        const int code = int(uint8_t(attf[at])) | int(uint8_t(attf[at + 1])) << 8;
        std::string value = attf.substr(at + 2, end - at - 2);
        if (code == kScamin) {
            char* rest = nullptr;
            const long scamin = std::strtol(value.c_str(), &rest, 10);
            // Just a positive whole number is scaled: "45000" with factor 2 becomes "90000", while
            // an empty text or one with trailing characters stays as it is. The limits keep the
            // result from rounding to 0 or outgrowing 32 bits.
            if (scamin > 0 && rest && *rest == '\0')
                value = std::to_string(
                    std::clamp<long long>(std::llround(double(scamin) * factor), 1, std::numeric_limits<int32_t>::max()));
        }
        out.append(attf, at, 2).append(value).push_back(reader::kUnitTerminator);
        at = end + 1;
    }
    attf.swap(out);
}

}  // namespace

// What the constructor keeps of the source cell. write() only reads it, so one CellMover can write
// many cells. Vectors and features refer to their records by index, because the record list still
// grows while they are collected.
struct CellMover::Source {
    std::vector<chartimport::iso8211::writer::FieldDefinition> definitions;
    std::vector<RawRecord> records;
    size_t dataSetRecord = 0, parameterRecord = 0;
    // Byte offsets for patching in place: usageAt, nameAt and nameLength within DSID, scaleAt
    // within DSPM.
    size_t usageAt = 0, nameAt = 0, nameLength = 0, scaleAt = 0;
    bool textRecordIds = false;
    size_t recordIdWidth = 2;
    // Coordinate units per degree, from COMF: with 1e7, 10.5 degrees is stored as 105000000.
    double coordinateFactor = 1e7;
    int32_t compilationScale = 0;

    struct Vector {
        size_t record;
        int rcnm;
        // For an edge this leaves out its end nodes, which are records of their own; whoever needs
        // the full bounds adds them through `nodes`.
        Extent extent;                // its own positions
        std::vector<uint64_t> nodes;  // an edge's nodes
    };
    std::vector<Vector> vectors;
    std::unordered_map<uint64_t, size_t> vectorAt;

    struct Feature {
        size_t record;
        int objectClass;
        // The first 8 bytes of FOID, in the same form as the names in FFPT, so the two can be
        // compared directly.
        uint64_t longName;
        std::vector<uint64_t> spatials;
        std::vector<uint64_t> pointsTo;  // the features of its FFPT
        // Meaningful only when `located` is true; a feature without any resolved position keeps 0,
        // 0.
        int64_t middleX = 0, middleY = 0;
        bool located = false;
    };
    std::vector<Feature> features;
    // The generated coverage takes ids above these, so it cannot clash with copied records.
    uint32_t highestVector = 0, highestFeature = 0;
    Extent all;
};

namespace {

// The byte offset and length of each subfield of the first repeat of a field.
struct SubfieldSpan {
    std::string name;
    size_t at, length;
};

// Offsets are measured on the data itself, because a variable-length text such as the cell name
// shifts whatever follows it. The extracted values are discarded; what counts is how many bytes
// were consumed.
std::vector<SubfieldSpan> spansOf(const reader::FieldDefinition& d, std::string_view data)
{
    std::vector<SubfieldSpan> out;
    size_t at = 0;
    for (const reader::SubfieldDefinition& s : d.subfields) {
        size_t consumed = 0;
        s.Extract(data.substr(at), consumed);
        out.push_back({s.name, at, consumed});
        at += consumed;
    }
    return out;
}

// The reference points into `spans`, so the caller has to keep that vector in a variable while
// using it.
const SubfieldSpan& spanNamed(const std::vector<SubfieldSpan>& spans, const char* name)
{
    for (const SubfieldSpan& s : spans)
        if (s.name == name) return s;
    throw std::runtime_error(std::string("the cell's fields have no subfield ") + name);
}

// Guards the fixed byte offsets used for these fields from here on. A field that the cell does not
// define passes, as there is then nothing to misread.
void expectFormat(const reader::Module& m, const char* tag, const char* format)
{
    const reader::FieldDefinition* d = m.FindFieldDefinition(tag);
    if (d != nullptr && d->formatControls != format)
        throw std::runtime_error(std::string("the cell's field ") + tag + " is not laid out as " + format);
}

}  // namespace

CellMover::CellMover(const std::filesystem::path& sourceCell) : source_(std::make_unique<Source>())
{
    Source& s = *source_;
    reader::Module m;
    if (!m.Open(sourceCell)) throw std::runtime_error("cannot read " + sourceCell.string() + ": " + m.error());
    for (const char* tag : {"SG2D", "SG3D"}) expectFormat(m, tag, tag[2] == '2' ? "(2b24)" : "(3b24)");
    expectFormat(m, "VRID", "(b11,b14,b12,b11)");
    expectFormat(m, "VRPT", "(B(40),4b11)");
    expectFormat(m, "FRID", "(b11,b14,2b11,2b12,b11)");
    expectFormat(m, "FOID", "(b12,b14,b12)");
    expectFormat(m, "FSPT", "(B(40),3b11)");
    expectFormat(m, "DSSI", "(3b11,8b14)");
    for (const reader::FieldDefinition& d : m.definitions()) {
        if (d.tag == "0000") continue;
        s.definitions.push_back({d.tag, d.controls, d.name, d.arrayDescriptor, d.formatControls});
        if (d.tag == "0001") {
            s.textRecordIds = d.formatControls.rfind("(I(", 0) == 0;
            // For "(I(5))" the digits start at offset 3 and give a width of 5.
            if (s.textRecordIds) s.recordIdWidth = size_t(std::atoi(d.formatControls.c_str() + 3));
        }
    }
    bool haveDataSet = false, haveParameters = false;
    reader::Record record;
    while (m.ReadRecord(record)) {
        RawRecord raw;
        // The bytes are copied, as `record` is reused for the next read.
        for (const reader::Field& f : record.fields) raw.push_back({f.tag(), std::string(f.data())});
        // The place `raw` will take when it is pushed at the end of the loop body.
        const size_t index = s.records.size();
        for (const reader::Field& f : record.fields) {
            if (f.tag() == "DSID" && f.definition()) {
                const auto spans = spansOf(*f.definition(), f.data());
                s.usageAt = spanNamed(spans, "INTU").at;
                const SubfieldSpan& name = spanNamed(spans, "DSNM");
                s.nameAt = name.at, s.nameLength = name.length;
                s.dataSetRecord = index, haveDataSet = true;
            } else if (f.tag() == "DSPM" && f.definition()) {
                const auto spans = spansOf(*f.definition(), f.data());
                s.scaleAt = spanNamed(spans, "CSCL").at;
                s.compilationScale = i32At(std::string(f.data()), s.scaleAt);
                const SubfieldSpan& comf = spanNamed(spans, "COMF");
                s.coordinateFactor = double(u32At(std::string(f.data()), comf.at));
                s.parameterRecord = index, haveParameters = true;
            }
        }
        if (const RawField* vrid = fieldOf(raw, "VRID")) {
            Source::Vector v{index, uint8_t(vrid->data[0]), {}, {}};
            const uint32_t rcid = u32At(vrid->data, 1);
            s.highestVector = std::max(s.highestVector, rcid);
            for (const RawField& f : raw) {
                if (f.tag == "SG2D" || f.tag == "SG3D") {
                    // Latitude comes first in the file, so x is read at offset 4 and y at 0. An
                    // incomplete last repeat is ignored.
                    for (size_t at = 0; at + strideOf(f.tag) <= f.data.size(); at += strideOf(f.tag))
                        v.extent.add(i32At(f.data, at + 4), i32At(f.data, at));
                } else if (f.tag == "VRPT") {
                    // A VRPT pointer has 9 bytes: the 5-byte name and four one-byte subfields.
                    for (size_t at = 0; at + 9 <= f.data.size(); at += 9) v.nodes.push_back(nameAt(f.data, at));
                }
            }
            s.all.add(v.extent);
            // Set before the push, while size() is still the index of the new entry.
            s.vectorAt[keyOf(v.rcnm, rcid)] = s.vectors.size();
            s.vectors.push_back(std::move(v));
        } else if (const RawField* frid = fieldOf(raw, "FRID")) {
            // The object class follows RCNM (1 byte), RCID (4), PRIM (1) and GRUP (1), hence
            // offset 7, low byte first: 0x2E, 0x01 is 46 + 256 = 302.
            Source::Feature f{index, int(uint8_t(frid->data[7])) | int(uint8_t(frid->data[8])) << 8, 0, {}, {}};
            s.highestFeature = std::max(s.highestFeature, u32At(frid->data, 1));
            if (const RawField* foid = fieldOf(raw, "FOID"); foid && foid->data.size() >= 8)
                std::memcpy(&f.longName, foid->data.data(), 8);
            for (const RawField& field : raw) {
                if (field.tag == "FSPT") {
                    // An FSPT pointer has 8 bytes: the 5-byte name and three one-byte subfields.
                    for (size_t at = 0; at + 8 <= field.data.size(); at += 8) f.spatials.push_back(nameAt(field.data, at));
                } else if (field.tag == "FFPT") {
                    // FFPT repeats vary in length: 8 bytes of name, 1 byte of relation and a
                    // comment ending in the unit terminator. Without a terminator the rest of the
                    // field counts as the comment and the loop ends.
                    for (size_t at = 0; at + 9 <= field.data.size();) {
                        uint64_t name = 0;
                        std::memcpy(&name, field.data.data() + at, 8);
                        f.pointsTo.push_back(name);
                        const size_t end = field.data.find(reader::kUnitTerminator, at + 9);
                        at = end == std::string::npos ? field.data.size() : end + 1;
                    }
                }
            }
            s.features.push_back(std::move(f));
        }
        s.records.push_back(std::move(raw));
    }
    // Reading stops at the end of the file as well as on an error, so the two are told apart here.
    if (!m.error().empty()) throw std::runtime_error("cannot read " + sourceCell.string() + ": " + m.error());
    if (!haveDataSet || !haveParameters || s.all.empty())
        throw std::runtime_error(sourceCell.string() + " is not a base cell with positions");
    // Where each feature lies: the middle of the bounds of all its positions, an edge's nodes
    // included.
    for (Source::Feature& f : s.features) {
        // Done after the reading loop, when vectorAt is complete and pointers resolve whatever the
        // order of the records. Pointers to absent records are skipped.
        Extent e;
        for (const uint64_t key : f.spatials) {
            const auto it = s.vectorAt.find(key);
            if (it == s.vectorAt.end()) continue;
            const Source::Vector& v = s.vectors[it->second];
            e.add(v.extent);
            for (const uint64_t node : v.nodes)
                if (const auto n = s.vectorAt.find(node); n != s.vectorAt.end()) e.add(s.vectors[n->second].extent);
        }
        if (e.empty()) continue;
        f.middleX = (e.west + e.east) / 2, f.middleY = (e.south + e.north) / 2;
        f.located = true;
    }
}

CellMover::~CellMover() = default;

int32_t CellMover::compilationScale() const { return source_->compilationScale; }

Tile CellMover::bounds() const
{
    const double k = source_->coordinateFactor;
    const Extent& e = source_->all;
    return {double(e.west) / k, double(e.south) / k, double(e.east) / k, double(e.north) / k};
}

std::filesystem::path CellMover::write(const MovedCell& cell, const std::filesystem::path& folder) const
{
    using chartimport::iso8211::writer::Field;
    using chartimport::iso8211::writer::FieldBuilder;
    using chartimport::iso8211::writer::Record;
    const Source& s = *source_;
    // Checked before anything is written, so a bad name leaves no file behind.
    if (cell.name.size() != 8) throw std::runtime_error("a cell name has 8 characters: " + cell.name);
    const double k = s.coordinateFactor;
    // Rounds to the nearest coordinate unit, so that a limit such as 10.1 degrees does not drop by
    // a unit through truncation.
    const int64_t west = std::llround(cell.from.west * k), east = std::llround(cell.from.east * k);
    const int64_t south = std::llround(cell.from.south * k), north = std::llround(cell.from.north * k);
    const int64_t toX = std::llround(cell.to.lonDeg * k), toY = std::llround(cell.to.latDeg * k);
    // A source position's place in the cell.
    const auto movedX = [&](int64_t x) { return int32_t(toX + std::llround(double(x - west) * cell.spread)); };
    // The tile's south-west corner goes to `to`, and distances from it are multiplied by spread:
    // with spread 2, a point 1000 units north of the corner lands 2000 units north of `to`.
    const auto movedY = [&](int64_t y) { return int32_t(toY + std::llround(double(y - south) * cell.spread)); };

    // The features that stay, and the vector records they use.
    std::vector<const Source::Feature*> kept;
    std::unordered_set<uint64_t> keptNames;
    std::vector<bool> vectorKept(s.vectors.size(), false);
    for (const Source::Feature& f : s.features) {
        // The source's coverage areas are dropped because one that fits the moved tile is added at
        // the end.
        if (!f.located || f.objectClass == kCoverageClass) continue;
        // West and south belong to the tile, east and north do not, so a middle on the border of
        // two adjoining tiles goes to one of them. The feature is kept whole, even where it
        // reaches beyond the tile.
        if (f.middleX < west || f.middleX >= east || f.middleY < south || f.middleY >= north) continue;
        kept.push_back(&f);
        keptNames.insert(f.longName);
        for (const uint64_t key : f.spatials) {
            const auto it = s.vectorAt.find(key);
            if (it == s.vectorAt.end()) continue;
            vectorKept[it->second] = true;
            // A kept edge needs its end nodes too, or its VRPT would point at records that are not
            // written.
            for (const uint64_t node : s.vectors[it->second].nodes)
                if (const auto n = s.vectorAt.find(node); n != s.vectorAt.end()) vectorKept[n->second] = true;
        }
    }

    std::vector<Record> records;
    // Numbers a record by its place in the output, starting at 1. It must therefore be called for
    // one record at a time, with that record pushed before the next call.
    auto recordId = [&] {
        const size_t n = records.size() + 1;
        if (!s.textRecordIds) return Field{"0001", FieldBuilder().u16(uint32_t(n)).finish()};
        std::string digits = std::to_string(n);
        // Pads with leading zeros: record 12 at width 5 becomes "00012".
        digits.insert(0, s.recordIdWidth > digits.size() ? s.recordIdWidth - digits.size() : 0, '0');
        return Field{"0001", FieldBuilder().fixed(digits, s.recordIdWidth).finish()};
    };
    auto fieldOfBytes = [](const std::string& tag, const std::string& data) {
        std::vector<uint8_t> bytes(data.begin(), data.end());
        bytes.push_back(uint8_t(chartimport::iso8211::writer::kFieldTerminator));
        return Field{tag, std::move(bytes)};
    };
    // Copies a source record under a new record id. `change` may edit the copied bytes of a field
    // in place, and returning false leaves the field out; the source stays as read, ready for the
    // next cell.
    auto copied = [&](const RawRecord& raw, auto&& change) {
        Record r{recordId()};
        for (const RawField& f : raw) {
            if (f.tag == "0001") continue;
            std::string data = f.data;
            if (!change(f.tag, data)) continue;
            r.push_back(fieldOfBytes(f.tag, data));
        }
        records.push_back(std::move(r));
    };

    // meta starts at 1 for the coverage feature, which is not among the kept ones.
    int isolated = 0, connected = 0, edges = 0, meta = 1, cartographic = 0, geo = 0;
    for (size_t i = 0; i < s.vectors.size(); ++i) {
        if (!vectorKept[i]) continue;
        const int rcnm = s.vectors[i].rcnm;
        isolated += rcnm == kIsolatedNode, connected += rcnm == kConnectedNode, edges += rcnm == kEdge;
    }
    for (const Source::Feature* f : kept) {
        if (f->objectClass >= 300 && f->objectClass < 400) ++meta;
        else if (f->objectClass >= 500) ++cartographic;
        else ++geo;
    }
    const std::string fileName = cell.name + ".000";
    copied(s.records[s.dataSetRecord], [&](const std::string& tag, std::string& data) {
        if (tag == "DSID") {
            // Patched before the name, because replacing the name may change the length of the
            // field and shift what comes after it.
            data[s.usageAt] = char(cell.intendedUsage);
            data.replace(s.nameAt, s.nameLength, fileName + reader::kUnitTerminator);
        } else if (tag == "DSSI" && data.size() >= 35) {
            const uint32_t counts[] = {uint32_t(meta), uint32_t(cartographic), uint32_t(geo), 0,
                                       uint32_t(isolated + 2), uint32_t(connected + 2), uint32_t(edges + 2), 0};
            // The eight 32-bit counts follow three one-byte subfields: 3 + 32 = 35 bytes, the size
            // tested above.
            std::memcpy(data.data() + 3, counts, sizeof counts);
        }
        return true;
    });
    copied(s.records[s.parameterRecord], [&](const std::string& tag, std::string& data) {
        if (tag == "DSPM") putI32(data, s.scaleAt, cell.compilationScale);
        return true;
    });
    // Vector records keep their own ids, so the pointers in copied edges and features stay valid
    // without rewriting.
    for (size_t i = 0; i < s.vectors.size(); ++i) {
        if (!vectorKept[i]) continue;
        copied(s.records[s.vectors[i].record], [&](const std::string& tag, std::string& data) {
            if (tag == "SG2D" || tag == "SG3D")
                for (size_t at = 0; at + strideOf(tag) <= data.size(); at += strideOf(tag)) {
                    putI32(data, at, movedY(i32At(data, at)));
                    // In SG3D the third value, the depth, is left alone; only the horizontal
                    // position moves.
                    putI32(data, at + 4, movedX(i32At(data, at + 4)));
                }
            return true;
        });
    }

    // The coverage: the moved tile, a ring of two edges between its south-west and north-east
    // corners, clockwise.
    const int32_t w = movedX(west), e = movedX(east), so = movedY(south), no = movedY(north);
    // highestVector spans nodes and edges alike, so four consecutive ids are free under either
    // record name.
    const uint32_t nodeA = s.highestVector + 1, nodeB = nodeA + 1, edge1 = nodeA + 2, edge2 = nodeA + 3;
    auto vectorId = [](int rcnm, uint32_t rcid) {
        return Field{"VRID", FieldBuilder().u8(uint32_t(rcnm)).u32(rcid).u16(1).u8(1).finish()};
    };
    auto point = [](int32_t x, int32_t y) { return FieldBuilder().i32(y).i32(x); };
    records.push_back({recordId(), vectorId(kConnectedNode, nodeA), {"SG2D", point(w, so).finish()}});
    records.push_back({recordId(), vectorId(kConnectedNode, nodeB), {"SG2D", point(e, no).finish()}});
    // An edge from node to node with one position of its own between them. The 1 and 2 in the
    // pointers mark the beginning and the end node.
    auto edge = [&](uint32_t id, uint32_t from, uint32_t to, int32_t x, int32_t y) {
        FieldBuilder vrpt;
        vrpt.u8(kConnectedNode).u32(from).u8(kNull).u8(kNull).u8(1).u8(kNull);
        vrpt.u8(kConnectedNode).u32(to).u8(kNull).u8(kNull).u8(2).u8(kNull);
        records.push_back({recordId(), vectorId(kEdge, id), {"VRPT", vrpt.finish()}, {"SG2D", point(x, y).finish()}});
    };
    // The first edge runs from the south-west by the north-west corner to the north-east, the
    // second back by the south-east.
    edge(edge1, nodeA, nodeB, w, no);
    edge(edge2, nodeB, nodeA, e, so);

    for (const Source::Feature* f : kept) {
        // One missing target is enough to drop the whole FFPT field, so no pointer to a feature
        // left out of this cell remains.
        const bool pointersStay = std::all_of(f->pointsTo.begin(), f->pointsTo.end(),
                                              [&](uint64_t name) { return keptNames.count(name) != 0; });
        copied(s.records[f->record], [&](const std::string& tag, std::string& data) {
            // Spreading the positions thins out the chart, so SCAMIN grows by the same factor; at
            // spread 1 the bytes are copied unchanged.
            if (tag == "ATTF" && cell.spread != 1.0) scaleScamin(data, cell.spread);
            return tag != "FFPT" || pointersStay;
        });
    }
    FieldBuilder frid, attf, fspt;
    frid.u8(100).u32(s.highestFeature + 1).u8(3).u8(2).u16(kCoverageClass).u16(1).u8(1);
    attf.u16(kCoverageCategory).text("1");
    // Both edges are used forward and as exterior boundary, in the order in which they join into
    // the ring.
    fspt.u8(kEdge).u32(edge1).u8(1).u8(1).u8(kNull).u8(kEdge).u32(edge2).u8(1).u8(1).u8(kNull);
    records.push_back({recordId(), {"FRID", frid.finish()},
                       {"FOID", FieldBuilder().u16(550).u32(0x7fff0001u).u16(1).finish()},
                       {"ATTF", attf.finish()}, {"FSPT", fspt.finish()}});

    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / fileName;
    // The source's own field definitions are written again, so the copied bytes are still
    // described by the layout they were read with.
    chartimport::iso8211::writer::Iso8211Writer(s.definitions, {{"DSID", "DSPM", "VRID", "FRID"}}).write(file, records);
    return file;
}

}  // namespace korvan::s57gen
