/*
 * Reads the ISO 8211 records of a base cell into indexes by record id and applies update files to
 * them. Base and update records pass through the same recordOf; the base cell files the result at
 * once, while applyUpdate follows the record's instruction to insert, delete or change what the
 * indexes hold. A change goes through only when the update's version is one above the record's.
 * Updates have to come in number order, as each one leaves behind the edition and number the next
 * is checked against. A base cell that cannot be read throws, whereas trouble in an update ends in
 * warnings, errors or a false result.
 */
#include "outside/chartengine/import/S57Records.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "chartimport/iso8211/Iso8211Reader.h"
#include "outside/chartengine/import/S57FieldValues.h"
#include "outside/chartengine/import/UpdateFile.h"

namespace ce::import::s57 {

namespace iso = korvan::chartimport::iso8211;

namespace {

// The first repeat of a field (an empty one when it has none).
FieldValues firstRepeat(const iso::Field& field)
{
    FieldValues values(field);
    values.next();
    return values;
}

// NAME is one byte of RCNM and four of RCID, low byte first: 82 05 00 00 00 is record 5 of RCNM
// 130.
std::vector<SpatialPointer> spatialPointersOf(const iso::Field& field)
{
    std::vector<SpatialPointer> out;
    FieldValues v(field, true);
    const int name = v.indexOf("NAME"), orientation = v.indexOf("ORNT");
    while (v.next()) {
        SpatialPointer p;
        const std::string_view bytes = v.bytes(name);
        if (bytes.size() >= 5) {
            p.rcnm = uint8_t(bytes[0]);
            p.rcid = int32_t(uint32_t(uint8_t(bytes[1])) | uint32_t(uint8_t(bytes[2])) << 8 |
                             uint32_t(uint8_t(bytes[3])) << 16 | uint32_t(uint8_t(bytes[4])) << 24);
        }
        p.orientation = int(v.integer(orientation));
        // Added even when its name was too short to read, so that the 1-based indexes of later
        // updates still count it.
        out.push_back(p);
    }
    return out;
}

std::vector<AttributeField> attributesOf(const iso::Field& field)
{
    std::vector<AttributeField> out;
    FieldValues v(field);
    // The presence of ATVL is settled once for the field and passed to each attribute as
    // valueRead; this keeps a value that was not there to read apart from one that is empty.
    const int code = v.indexOf("ATTL"), value = v.indexOf("ATVL");
    while (v.next()) out.push_back({int(v.integer(code)), std::string(v.bytes(value)), value >= 0});
    return out;
}

// featurePointersWhole holds only if both subfields exist and every repeat has a full name and
// relation. One short repeat clears it for the record, and its relations are then not used for the
// object; the pointers themselves are still kept.
void readFeaturePointers(const iso::Field& field, FeatureRecord& f)
{
    f.hasFeaturePointers = true;
    FieldValues v(field);
    const int name = v.indexOf("LNAM"), relation = v.indexOf("RIND"), comment = v.indexOf("COMT");
    f.featurePointersWhole = name >= 0 && relation >= 0;
    while (v.next()) {
        FeaturePointer p;
        const std::string_view bytes = v.bytes(name);
        if (bytes.size() < 8 || !v.whole(relation)) f.featurePointersWhole = false;
        // Copies eight bytes at most; a shorter name leaves the remaining bytes of longName as
        // they were.
        std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), 8), p.longName.begin());
        p.relation = int(v.bytes(relation).empty() ? 0 : uint8_t(v.bytes(relation)[0]));
        // Keeps the bytes as read, name, relation and comment in turn, next to the decoded values.
        p.raw = std::string(bytes) + std::string(v.bytes(relation)) + std::string(v.bytes(comment));
        f.featurePointers.push_back(std::move(p));
    }
}

PointerInstruction instructionOf(const iso::Field& field, const char* instruction, const char* index, const char* count)
{
    const FieldValues v = firstRepeat(field);
    // The leading true marks the instruction as present. Without its field an update leaves that
    // list alone, which differs from an instruction with a count of 0.
    return {true, int(v.integer(instruction)), int(v.integer(index)), int(v.integer(count))};
}

// Whether a coordinate field has the layout S-57 gives it: YCOO, XCOO (and VE3D), each a
// signed 32-bit binary number.
bool standardCoordinates(const iso::FieldDefinition* d, bool deep)
{
    static constexpr const char* kNames[] = {"YCOO", "XCOO", "VE3D"};
    if (!d || !d->complete || !d->repeating || d->subfields.size() != (deep ? 3u : 2u)) return false;
    // Names are compared place by place, so the order is checked too: the quick path reads by
    // offset, and a field with XCOO first must not take it.
    for (size_t i = 0; i < d->subfields.size(); ++i) {
        const iso::SubfieldFormat& f = d->subfields[i].format;
        if (d->subfields[i].name != kNames[i] || f.code != 'b' || f.binaryForm != 2 || f.width != 4) return false;
    }
    return true;
}

// Put together byte by byte, so neither alignment nor the machine's byte order matters; FE FF FF
// FF gives -2. The caller sees to it that four bytes are there.
int32_t int32At(const char* p)
{
    return int32_t(uint32_t(uint8_t(p[0])) | uint32_t(uint8_t(p[1])) << 8 | uint32_t(uint8_t(p[2])) << 16 |
                   uint32_t(uint8_t(p[3])) << 24);
}

// Appends to the record's coordinates and does not clear them, so several SG2D fields run on into
// one list.
void readCoordinates(const iso::Field& field, bool deep, VectorRecord& r)
{
    if (standardCoordinates(field.definition(), deep)) {
        // Whole repeats only, as the field's values give them.
        const std::string_view data = field.data();
        // The division drops an incomplete tail: 20 bytes of SG2D make two pairs and leave four
        // bytes unread.
        const size_t stride = deep ? 12 : 8, count = data.size() / stride;
        r.coordinates.reserve(r.coordinates.size() + count);
        for (size_t i = 0; i < count; ++i) {
            const char* p = data.data() + i * stride;
            r.coordinates.push_back({int32At(p), int32At(p + 4), deep ? int32At(p + 8) : 0});
        }
        return;
    }
    // Any other layout is read by subfield name, whatever the order and width; this is slower but
    // gives the same kind of list.
    FieldValues v(field);
    const int y = v.indexOf("YCOO"), x = v.indexOf("XCOO"), z = v.indexOf("VE3D");
    while (v.next()) r.coordinates.push_back({int32_t(v.integer(y)), int32_t(v.integer(x)), deep ? int32_t(v.integer(z)) : 0});
}

// A field tag of four characters as a number, for quick comparison; 0 for another tag.
constexpr uint32_t tagCode(std::string_view tag)
{
    return tag.size() == 4 ? uint32_t(uint8_t(tag[0])) | uint32_t(uint8_t(tag[1])) << 8 | uint32_t(uint8_t(tag[2])) << 16 |
                                 uint32_t(uint8_t(tag[3])) << 24
                           : 0;
}

// A feature or vector record's fields (those of the key field included), as the update
// records also have them.
UpdateRecord recordOf(const iso::Record& record)
{
    // The callers have checked that there are at least two fields; the second one is the key field
    // that tells feature from vector.
    UpdateRecord u;
    u.isFeature = record.fields[1].tag() == "FRID";
    FeatureRecord& f = u.feature;
    VectorRecord& r = u.vector;
    // These two flags decide which coordinates the record ends up with, whichever of SG2D and SG3D
    // comes first.
    bool flatSeen = false, deepSeen = false;
    for (const iso::Field& field : record.fields) {
        const uint32_t tag = tagCode(field.tag());
        if (tag == tagCode("FRID")) {
            const FieldValues v = firstRepeat(field);
            f.rcid = int32_t(v.integer("RCID"));
            f.primitive = int(v.integer("PRIM"));
            f.group = int(v.integer("GRUP"));
            f.objectClass = int(v.integer("OBJL"));
            f.version = int(v.integer("RVER"));
            u.instruction = int(v.integer("RUIN"));
        } else if (tag == tagCode("FOID")) {
            const FieldValues v = firstRepeat(field);
            f.agency = int(v.integer("AGEN"));
            f.number = int32_t(v.integer("FIDN"));
            f.subdivision = int(v.integer("FIDS"));
        } else if (tag == tagCode("ATTF") && !f.hasAttributes) {
            // Only the first ATTF counts; a second one matches no branch and is passed over. NATF,
            // FFPT and SG3D are treated alike.
            f.hasAttributes = true;
            f.attributes = attributesOf(field);
        } else if (tag == tagCode("NATF") && !f.hasNational) {
            f.hasNational = true;
            f.national = attributesOf(field);
        } else if (tag == tagCode("FFPT") && !f.hasFeaturePointers) {
            readFeaturePointers(field, f);
        } else if (tag == tagCode("FSPT")) {
            // One list per field, not one joined list, because an update's pointer instruction
            // works on the first field alone.
            f.spatial.push_back(spatialPointersOf(field));
        } else if (tag == tagCode("FSPC")) {
            u.spatialPointers = instructionOf(field, "FSUI", "FSIX", "NSPT");
        } else if (tag == tagCode("FFPC")) {
            u.featurePointers = instructionOf(field, "FFUI", "FFIX", "NFPT");
        } else if (tag == tagCode("VRID")) {
            const FieldValues v = firstRepeat(field);
            r.rcnm = int(v.integer("RCNM"));
            r.rcid = int32_t(v.integer("RCID"));
            r.version = int(v.integer("RVER"));
            u.instruction = int(v.integer("RUIN"));
        } else if (tag == tagCode("VRPT")) {
            r.pointers.push_back(spatialPointersOf(field));
        } else if (tag == tagCode("VRPC")) {
            u.vectorPointers = instructionOf(field, "VPUI", "VPIX", "NVPT");
        } else if (tag == tagCode("SGCC")) {
            u.coordinates = instructionOf(field, "CCUI", "CCIX", "CCNC");
        } else if (tag == tagCode("SG2D")) {
            // Every SG2D field of the record in order; the SG3D field only without them.
            if (deepSeen && !flatSeen) r.coordinates.clear();
            // With SG3D before SG2D, the soundings are read, cleared by the first SG2D and
            // replaced; a second SG2D adds to the first.
            r.hasFlat = flatSeen = true;
            readCoordinates(field, false, r);
        } else if (tag == tagCode("SG3D") && !deepSeen) {
            // Noted even when the coordinates are not read, so hasDeep tells that the field was
            // there, not that the list holds depths.
            r.hasDeep = deepSeen = true;
            if (!flatSeen) readCoordinates(field, true, r);
        }
    }
    return u;
}

std::string textOf(const FieldValues& v, const char* name) { return std::string(v.bytes(name)); }

void readDataSetIdentification(const iso::Record& record, DataSetFields& d)
{
    for (const iso::Field& field : record.fields) {
        const FieldValues v = firstRepeat(field);
        if (field.tag() == "DSID") {
            // Lets readUpdateRecords tell a file that names its edition and number from one that
            // does not; applyUpdate checks these only for the former.
            d.present = true;
            d.intendedUsage = int(v.integer("INTU"));
            d.name = textOf(v, "DSNM");
            d.edition = textOf(v, "EDTN");
            d.updateNumber = textOf(v, "UPDN");
            d.updateDate = textOf(v, "UADT");
            d.issueDate = textOf(v, "ISDT");
            d.agency = int(v.integer("AGEN"));
            d.comment = textOf(v, "COMT");
        } else if (field.tag() == "DSSI") {
            d.nationalLexicalLevel = int(v.integer("NALL"));
        }
    }
}

// Stores the numbers as read. The constructor derives the factors in use from them.
void readDataSetParameters(const iso::Field& field, DataSetFields& d)
{
    const FieldValues v = firstRepeat(field);
    d.parametersPresent = true;
    d.horizontalDatum = int(v.integer("HDAT"));
    d.verticalDatum = int(v.integer("VDAT"));
    d.soundingDatum = int(v.integer("SDAT"));
    d.compilationScale = int(v.integer("CSCL"));
    d.depthUnits = int(v.integer("DUNI"));
    d.heightUnits = int(v.integer("HUNI"));
    d.positionUnits = int(v.integer("PUNI"));
    d.coordinateFactor = int(v.integer("COMF"));
    d.soundingFactor = int(v.integer("SOMF"));
}

std::string recordName(int rcnm, int32_t rcid) { return "RCNM=" + std::to_string(rcnm) + ",RCID=" + std::to_string(rcid); }

// The instructions for a list of pointers or coordinates, as the records' fields take them:
// an insertion before the 1-based index (or at the end), deletions and replacements of those
// that are there. False when the update lacks what the instruction needs.
template <class T>
bool applyInstruction(std::vector<T>& target, const std::vector<T>& source, const PointerInstruction& p)
{
    // From 1-based to 0-based: an index of 0 becomes -1, which the branches below handle as a
    // place outside the list.
    const long at = long(p.index) - 1;
    const long size = long(target.size());
    if (p.instruction == kInstructionInsert) {
        // The count comes from the file, so it is checked against what the update brought before
        // the iterators are formed.
        if (p.count < 0 || long(source.size()) < p.count) return false;
        // In a list of three, index 4 gives 3 and appends; index 5 lies beyond the end, changes
        // nothing and still counts as success.
        if (at < 0 || at > size) return true;  // nowhere to insert: nothing changes
        target.insert(target.begin() + at, source.begin(), source.begin() + p.count);
    } else if (p.instruction == kInstructionDelete) {
        // Goes from the last to the first, so that an erasure does not shift those still to go:
        // index 2 and count 2 on a, b, c, d remove c, then b, leaving a, d. Places outside the
        // list are skipped.
        for (long i = long(p.count) - 1; i >= 0; --i)
            if (const long k = i + at; k >= 0 && k < long(target.size())) target.erase(target.begin() + k);
    } else if (p.instruction == kInstructionModify) {
        if (p.count < 0 || long(source.size()) < p.count) return false;
        // The size is read anew each time, so a replacement can run over the end and lengthen the
        // list: index 2 and count 2 on a, b replace b and append one more.
        for (long i = 0; i < p.count; ++i) {
            const long k = i + at;
            if (k >= 0 && k < long(target.size())) target[size_t(k)] = source[size_t(i)];
            else if (k == long(target.size())) target.push_back(source[size_t(i)]);
        }
    }
    // Also reached with an instruction that is none of the three, which leaves the list as it was.
    return true;
}

// A pointer instruction for the first pointer field of a record (FSPT, VRPT), which the record
// must have, from the update's first one (which a deletion may lack).
bool applyToFirstField(std::vector<std::vector<SpatialPointer>>& target,
                       const std::vector<std::vector<SpatialPointer>>& source, const PointerInstruction& p)
{
    if (!p.present) return true;
    // Fails before anything is touched, so front() is called only on lists that have one.
    if ((source.empty() && p.instruction != kInstructionDelete) || target.empty()) return false;
    static const std::vector<SpatialPointer> kNone;
    // A deletion reads just the index and count, so the empty list can stand in for a missing
    // source.
    return applyInstruction(target.front(), source.empty() ? kNone : source.front(), p);
}

// Attribute changes: a value replaces the record's last value of its attribute (or is added);
// a value that starts with 0x7f deletes it.
void applyAttributes(std::vector<AttributeField>& target, const std::vector<AttributeField>& changes)
{
    constexpr char kDeleteMarker = 0x7f;
    for (const AttributeField& a : changes) {
        // The size of the list stands for "not found". The search runs from the back, so that of
        // several entries with one code the last is met first.
        size_t at = target.size();
        for (size_t i = target.size(); i-- > 0;)
            if (target[i].code == a.code) {
                at = i;
                break;
            }
        if (!a.value.empty() && a.value.front() == kDeleteMarker) {
            // Removes that one entry; earlier ones with the same code stay. Deleting an attribute
            // the record lacks does nothing.
            if (at < target.size()) target.erase(target.begin() + long(at));
        } else if (at < target.size()) {
            // The whole entry is replaced in its place, valueRead included, so the order of the
            // attributes holds.
            target[at] = a;
        } else {
            target.push_back(a);
        }
    }
}

// Compares without regard to letter case. The cast to uint8_t is needed because tolower is
// undefined for a negative char.
bool equalText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y)); });
}

// The record version after an update: the stored byte is counted on.
int nextVersion(int version) { return (version & ~0xff) | ((version + 1) & 0xff); }

}  // namespace

// Either the whole file is read or the constructor throws; there is no half-read cell. The check
// for DSID turns away ISO 8211 files of another kind before any record is read.
CellRecords::CellRecords(const std::filesystem::path& baseFile)
{
    iso::Module module;
    if (!module.Open(baseFile)) throw std::runtime_error("cannot open " + baseFile.string() + ": " + module.error());
    if (!module.FindFieldDefinition("DSID"))
        throw std::runtime_error("cannot open " + baseFile.string() + ": an ISO 8211 file, but not an S-57 data file");
    iso::Record record;
    while (module.ReadRecord(record)) {
        if (record.fields.size() < 2) throw std::runtime_error(baseFile.string() + ": a record without its key field");
        const std::string& key = record.fields[1].tag();
        if (key == "VRID" || key == "FRID") {
            UpdateRecord r = recordOf(record);
            if (r.isFeature) {
                // The first record with an id stays; a later one with the same id is dropped. The
                // vector index does the same.
                features_.emplace(r.feature.rcid, std::move(r.feature));
            } else if (auto* index = vectorsOf(r.vector.rcnm)) {
                index->insert(std::move(r.vector));
            } else {
                // A vector record of an unknown kind is noted and left out, and the reading goes
                // on.
                errors_.push_back("Unhandled value for RCNM ; " + std::to_string(r.vector.rcnm));
            }
        } else if (key == "DSID") {
            readDataSetIdentification(record, dataSet_);
        } else if (key == "DSPM") {
            readDataSetParameters(record.fields[1], dataSet_);
            // A factor of 0 or below becomes 1, while dataSet_ keeps the number as it was read.
            coordinateFactor_ = std::max(1, dataSet_.coordinateFactor);
            soundingFactor_ = std::max(1, dataSet_.soundingFactor);
        }
    }
    // ReadRecord returns false at the end of the file and on damage alike; only the error text
    // tells them apart.
    if (!module.error().empty()) throw std::runtime_error(baseFile.string() + ": " + module.error());
}

// Gives nullopt only if the file cannot be opened. Damage further on is returned together with the
// records read before it, so that applyUpdate can still apply those.
std::optional<UpdateFileRecords> readUpdateRecords(const std::filesystem::path& updateFile)
{
    iso::Module module;
    if (!module.Open(updateFile)) return std::nullopt;
    UpdateFileRecords out;
    iso::Record record;
    while (module.ReadRecord(record)) {
        if (record.fields.size() < 2) {
            out.damage = "a record without its key field";
            return out;
        }
        const std::string& key = record.fields[1].tag();
        if (key == "VRID" || key == "FRID") {
            // Kept in file order, which is the order they are applied in: a later record may
            // change one that an earlier record inserted.
            out.records.push_back(recordOf(record));
        } else if (key == "DSID") {
            DataSetFields d;
            readDataSetIdentification(record, d);
            out.identified = d.present;
            out.edition = d.edition;
            out.updateNumber = d.updateNumber;
            out.applicationDate = d.updateDate;
            out.issueDate = d.issueDate;
        }
    }
    out.damage = module.error();
    return out;
}

// Null for an unknown RCNM, which the callers have to test for.
CellRecords::VectorIndex* CellRecords::vectorsOf(int rcnm)
{
    switch (rcnm) {
    case kIsolatedNode: return &isolated_;
    case kConnectedNode: return &connected_;
    case kEdge: return &edges_;
    case kFace: return &faces_;
    default: return nullptr;
    }
}

const FeatureRecord* CellRecords::feature(int32_t rcid) const
{
    const auto it = features_.find(rcid);
    return it == features_.end() ? nullptr : &it->second;
}

const VectorRecord* CellRecords::vector(int rcnm, int32_t rcid) const
{
    // Casts const away to share the one switch; nothing is changed, and the record goes out as
    // const again.
    auto* index = const_cast<CellRecords*>(this)->vectorsOf(rcnm);
    return index ? index->find(rcid) : nullptr;
}

// Ids from 0 up to kDense are found through a table from id to place in records_, with -1 for
// none; all others, negative ones included, go through the hash map.
VectorRecord* CellRecords::VectorIndex::find(int32_t rcid)
{
    int32_t at = -1;
    if (rcid >= 0 && rcid < kDense) {
        if (size_t(rcid) < placeOf_.size()) at = placeOf_[size_t(rcid)];
    } else if (const auto it = sparse_.find(rcid); it != sparse_.end()) {
        at = it->second;
    }
    return at < 0 ? nullptr : &records_[size_t(at)];
}

void CellRecords::VectorIndex::insert(VectorRecord record)
{
    // An id already held keeps its record and the new one is dropped.
    if (find(record.rcid)) return;
    const int32_t rcid = record.rcid, at = int32_t(records_.size());
    records_.push_back(std::move(record));
    if (rcid >= 0 && rcid < kDense) {
        // At least doubles, so that rising ids do not resize the table every time: with 100
        // places, id 100 makes 200 and id 500 makes 501. New places start at -1, meaning no
        // record.
        if (size_t(rcid) >= placeOf_.size()) placeOf_.resize(std::max(size_t(rcid) + 1, placeOf_.size() * 2), -1);
        placeOf_[size_t(rcid)] = at;
    } else {
        sparse_.emplace(rcid, at);
    }
}

// Only the way to the record is removed; the record itself stays in records_, since taking it out
// would shift the places of those after it. The id can be inserted again and then gets a new
// place.
void CellRecords::VectorIndex::erase(int32_t rcid)
{
    if (rcid >= 0 && rcid < kDense) {
        if (size_t(rcid) < placeOf_.size()) placeOf_[size_t(rcid)] = -1;
    } else {
        sparse_.erase(rcid);
    }
}

bool CellRecords::changeRecord(FeatureRecord& target, const UpdateRecord& update)
{
    const FeatureRecord& source = update.feature;
    // The one test made before anything changes: a record of version 2 takes only an update of
    // version 3.
    if (target.version + 1 != source.version) return false;
    // Moves on before the changes are tried. If a later step fails, the new version and the
    // changes made so far remain, and applyUpdate, which compares versions, still lists the
    // feature as modified.
    target.version = nextVersion(target.version);
    if (!applyToFirstField(target.spatial, source.spatial, update.spatialPointers)) return false;
    if (update.featurePointers.present) {
        const PointerInstruction& p = update.featurePointers;
        // A deletion needs no pointers in the update, and an insertion needs none in the record;
        // every other case needs both.
        if ((!source.hasFeaturePointers && p.instruction != kInstructionDelete) ||
            (!target.hasFeaturePointers && p.instruction != kInstructionInsert))
            return false;
        target.hasFeaturePointers = true;
        if (!applyInstruction(target.featurePointers, source.featurePointers, p)) return false;
        // Once a list is not whole it stays so, because this can only clear the flag: the damaged
        // pointer may still be in the list.
        target.featurePointersWhole = target.featurePointersWhole && source.featurePointersWhole;
    }
    // Attribute changes apply to records without attributes as well: they gain them.
    if (source.hasAttributes) {
        target.hasAttributes = true;
        applyAttributes(target.attributes, source.attributes);
    }
    if (source.hasNational) {
        target.hasNational = true;
        applyAttributes(target.national, source.national);
    }
    return true;
}

// The same sequence as for a feature: the version first, then pointers, then coordinates, with a
// false return leaving the earlier steps in place.
bool CellRecords::changeRecord(VectorRecord& target, const UpdateRecord& update)
{
    const VectorRecord& source = update.vector;
    if (target.version + 1 != source.version) return false;
    target.version = nextVersion(target.version);
    if (!applyToFirstField(target.pointers, source.pointers, update.vectorPointers)) return false;
    if (update.coordinates.present) {
        const PointerInstruction& p = update.coordinates;
        // The coordinates change in the target's kind: SG2D, else SG3D (a record without either
        // gains SG2D coordinates by an insertion).
        const bool deep = !target.hasFlat && target.hasDeep;
        // The update is judged by the target's kind: a sounding record needs SG3D from it, and
        // SG2D alone does not serve, except for a deletion.
        const bool sourceHas = deep ? source.hasDeep : source.hasFlat;
        const bool targetHas = target.hasFlat || target.hasDeep;
        if ((!sourceHas && p.instruction != kInstructionDelete) || (!targetHas && p.instruction != kInstructionInsert))
            return false;
        if (!targetHas) target.hasFlat = true;
        // Stays empty when the update has no coordinates of that kind, which is enough for a
        // deletion.
        std::vector<Coordinate> given;
        if (sourceHas && (deep || !source.hasDeep || source.hasFlat)) given = source.coordinates;
        if (!applyInstruction(target.coordinates, given, p)) return false;
    }
    return true;
}

// Changes are made in place and not undone: a false result leaves everything applied up to then.
// Callers learn from `applied` which features changed; changes to vector records are not listed
// there.
bool CellRecords::applyUpdate(const UpdateFileRecords& update, AppliedUpdate& applied)
{
    // An update without its identification skips both checks and leaves the data set's edition and
    // number alone.
    if (update.identified) {
        // An update of the cell's edition (or one that cancels it), and the next one.
        if (!dataSet_.edition.empty() && update.edition != "0" && !equalText(update.edition, dataSet_.edition)) {
            warnings_.push_back("update " + update.updateNumber + " is of edition " + update.edition + ", not of edition " +
                                dataSet_.edition + ": it and the updates after it are not applied");
            return false;
        }
        // Taken over before the number check; for an update of edition "0" the cell's edition
        // reads "0" from here on.
        dataSet_.edition = update.edition;
        // Compared as numbers, so "003" is followed by "4". A cell without an update number
        // accepts any.
        if (!dataSet_.updateNumber.empty() &&
            std::atoi(dataSet_.updateNumber.c_str()) + 1 != std::atoi(update.updateNumber.c_str())) {
            warnings_.push_back("update " + update.updateNumber + " does not follow update " + dataSet_.updateNumber +
                                ": it and the updates after it are not applied");
            return false;
        }
        dataSet_.updateNumber = update.updateNumber;
        dataSet_.issueDate = update.issueDate;
    }
    for (const UpdateRecord& u : update.records) {
        // Features have no RCNM of their own in the record structure; 100 is the S-57 code for
        // them and serves the warnings here.
        const int rcnm = u.isFeature ? 100 : u.vector.rcnm;
        const int32_t rcid = u.isFeature ? u.feature.rcid : u.vector.rcid;
        const int version = u.isFeature ? u.feature.version : u.vector.version;
        // An unknown kind of vector record ends the update, as there is no index for it. This also
        // makes the later uses of vectorsOf(rcnm) valid without a test.
        if (!u.isFeature && !vectorsOf(rcnm)) return false;
        if (u.instruction == kInstructionInsert) {
            if (u.isFeature) features_.emplace(rcid, u.feature);
            else vectorsOf(rcnm)->insert(u.vector);
            if (u.isFeature) applied.features.push_back({rcid, kInstructionInsert});
        } else if (u.instruction == kInstructionDelete) {
            // A missing record reads as version -1, which the next test turns into a "can't find"
            // warning.
            const int targetVersion = u.isFeature ? (feature(rcid) ? feature(rcid)->version : -1)
                                                  : (vector(rcnm, rcid) ? vector(rcnm, rcid)->version : -1);
            if (targetVersion < 0) {
                warnings_.push_back("Can't find " + recordName(rcnm, rcid) + " for delete.\n");
            } else if (targetVersion != version - 1) {
                // A deletion carries the version after the record's: version 2 is deleted by an
                // update of version 3. A mismatch only warns, and the next record follows.
                warnings_.push_back("Mismatched RVER value on " + recordName(rcnm, rcid) + ".\n");
            } else if (u.isFeature) {
                features_.erase(features_.find(rcid));
                applied.features.push_back({rcid, kInstructionDelete});
            } else {
                vectorsOf(rcnm)->erase(rcid);
            }
        } else if (u.instruction == kInstructionModify) {
            // Three separate outcomes: found and changed choose the warning, while versioned
            // decides whether the feature is listed, which can be so even when the change failed.
            bool found = false, changed = false, versioned = false;
            if (u.isFeature) {
                if (auto it = features_.find(rcid); it != features_.end()) {
                    found = true;
                    const int before = it->second.version;
                    changed = changeRecord(it->second, u);
                    // Stays false when the version check refused the update, as the record is then
                    // untouched.
                    versioned = it->second.version != before;
                }
            } else if (VectorRecord* target = vectorsOf(rcnm)->find(rcid)) {
                found = true;
                changed = changeRecord(*target, u);
            }
            if (!found) warnings_.push_back("Can't find " + recordName(rcnm, rcid) + " for update.\n");
            else if (!changed) warnings_.push_back("An update to " + recordName(rcnm, rcid) + " failed.\n");
            if (versioned) applied.features.push_back({rcid, kInstructionModify});
        }
    }
    // Looked at last, so the records read before the damage are already applied; the false result
    // then tells the caller that the update is incomplete.
    if (!update.damage.empty()) {
        errors_.push_back(update.damage);
        return false;
    }
    return true;
}

}  // namespace ce::import::s57
