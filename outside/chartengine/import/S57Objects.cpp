/*
 * Turns feature records into stored objects one at a time: identity and pointers first, then
 * geometry assembled from the vector records and packed, then attributes sorted into the places of
 * the class's own list. The class and attribute lookups, the edge vertices, the warnings and the
 * two "reported" flags last as long as the ObjectAssembly, so a later record reuses what an
 * earlier one looked up and does not repeat its attribute warning. order() only lists the records;
 * objectOf takes whichever record it is handed, and the caller's IdentityHolders carry identities
 * from call to call.
 */
#include "outside/chartengine/import/S57Objects.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <optional>
#include <utility>

#include "outside/chartengine/import/S57CellReader.h"
#include "outside/chartengine/import/S57Values.h"
#include "outside/chartengine/import/TideObjects.h"
#include "outside/chartengine/store/PackedMetrics.h"

namespace ce::import::s57 {

namespace {

using korvan::win::Variant;

// The lexical level (DSSI NALL) of national texts in UCS-2.
constexpr int kLexicalLevelUcs2 = 2;

// One to three bytes are enough for every 16-bit value, and the two callers pass nothing wider.
// For example 0xE9 gives 0xC3 0xA9.
void appendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xc0 | (c >> 6));
        out += char(0x80 | (c & 0x3f));
    } else {
        out += char(0xe0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    }
}

// An empty value of these types becomes an empty Variant in objectOf, while an empty 'L', 'A' or
// 'S' value still goes through attributeValueOf.
bool isNumeric(char type) { return type != 'L' && type != 'A' && type != 'S'; }

// Hexadecimal of fixed widths, padded with zeros: agency 550, number 1234, subdivision 1 give
// 0226000004D20001. The number passes through uint32_t so that a negative one keeps its eight
// digits.
std::string longNameOf(const FeatureRecord& f)
{
    char text[24];
    std::snprintf(text, sizeof text, "%04X%08X%04X", unsigned(f.agency), unsigned(uint32_t(f.number)), unsigned(f.subdivision));
    return text;
}

std::vector<ObjectRelation> relationsOf(const FeatureRecord& f, const std::string& cellName)
{
    std::vector<ObjectRelation> out;
    // All or nothing: a single incomplete pointer leaves the object without relations.
    if (!f.hasFeaturePointers || !f.featurePointersWhole) return out;
    for (const FeaturePointer& p : f.featurePointers) {
        const auto& b = p.longName;
        // The eight bytes are little-endian: 26 02 D2 04 00 00 01 00 reads as agency 550, number
        // 1234, subdivision 1. The id is made with this cell's name, and whether such a record
        // exists here is not checked.
        const uint16_t agency = uint16_t(b[0] | b[1] << 8);
        const uint32_t number = uint32_t(b[2]) | uint32_t(b[3]) << 8 | uint32_t(b[4]) << 16 | uint32_t(b[5]) << 24;
        const uint16_t subdivision = uint16_t(b[6] | b[7] << 8);
        out.push_back({makeObjectId(agency, number, subdivision, cellName), p.relation});
    }
    return out;
}

// Packs the geometry into the object; false for an object without geometry.
bool pack(const FeatureGeometry& g, ObjectRecord& o)
{
    auto chainOf = [](const std::vector<Vertex>& part) {
        GeoChain chain(part.size());
        for (size_t i = 0; i < part.size(); ++i) chain[i] = part[i].at;
        return chain;
    };
    // Filled beside the metrics, only to compute the bounds at the end.
    std::vector<GeoChain> chains;
    switch (g.kind) {
    case FeatureGeometry::Kind::None: return false;
    case FeatureGeometry::Kind::Point: {
        // Relies on the assembler giving a point exactly one part with one vertex.
        const GeoPoint p = g.parts[0][0].at;
        o.primitive = kGeomPoint;
        o.metrics = packPointMetrics(p);
        chains.push_back({p});
        break;
    }
    case FeatureGeometry::Kind::Soundings: {
        std::vector<GeoPoint3D> points;
        for (size_t i = 0; i < g.parts[0].size(); ++i) {
            const GeoPoint at = g.parts[0][i].at;
            points.push_back({at.lon, at.lat, g.depths[i]});
            // Each sounding is a chain of its own, so the bounds take in all of them without
            // joining them.
            chains.push_back({at});
        }
        o.primitive = kGeomPoints3D;
        o.metrics = packPoints3DMetrics(points);
        break;
    }
    case FeatureGeometry::Kind::Lines:
        for (const std::vector<Vertex>& part : g.parts) chains.push_back(chainOf(part));
        o.primitive = kGeomLine;
        o.metrics = packLineMetrics(chains);
        break;
    case FeatureGeometry::Kind::Area: {
        GeoFace face;
        for (const std::vector<Vertex>& ring : g.parts) face.push_back(chainOf(ring));
        // Copied before the face is moved into the array below; the area must have at least one
        // ring, the outer one first.
        chains.push_back(face.front());  // the outer ring bounds the area
        const GeoFace faces[] = {std::move(face)};
        o.primitive = kGeomArea;
        o.metrics = packAreaMetrics(faces);
        break;
    }
    }
    // The result tells whether there are bounds; primitive and metrics are set by now either way.
    return boundsOfChains(chains, o.bounds);
}

}  // namespace

std::string latin1ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) appendUtf8(out, uint8_t(c));
    return out;
}

// A byte order mark is skipped and not written out. Without one, 41 00 is "A"; after FE FF it is
// 00 41 that gives "A".
std::string ucs2ToUtf8(std::string_view text)
{
    std::string out;
    size_t i = 0;
    bool little = true;
    if (text.size() >= 2 && uint8_t(text[0]) == 0xff && uint8_t(text[1]) == 0xfe) {
        i = 2;
    } else if (text.size() >= 2 && uint8_t(text[0]) == 0xfe && uint8_t(text[1]) == 0xff) {
        little = false;
        i = 2;
    }
    // Stops short of an odd last byte, which makes no unit.
    for (; i + 1 < text.size(); i += 2) {
        const uint8_t a = uint8_t(text[i]), b = uint8_t(text[i + 1]);
        if ((a == 0x1f && b == 0) || (a == 0 && b == 0)) break;
        appendUtf8(out, little ? uint32_t(a | b << 8) : uint32_t(b | a << 8));
    }
    return out;
}

// The map points into the dictionary's own attributes, which is why the dictionary has to outlive
// the assembly.
ObjectAssembly::ObjectAssembly(const CellRecords& records, const Dictionary& dictionary, std::string cellName, GeoId dataSet)
    : records_(records), dictionary_(dictionary), cellName_(std::move(cellName)), dataSet_(dataSet), edges_(records)
{
    for (const AttributeInfo& a : dictionary.attributes()) attributes_.emplace(a.code, &a);
}

const ObjectAssembly::ClassFields& ObjectAssembly::classOf(int objectClass)
{
    // A class the dictionary lacks is remembered too, with a null info, so it is looked up once as
    // well.
    const auto [it, added] = classes_.try_emplace(objectClass);
    if (added) {
        it->second.info = dictionary_.objectClass(objectClass);
        if (it->second.info)
            for (size_t i = 0; i < it->second.info->attributes.size(); ++i)
                it->second.placeOf.emplace(it->second.info->attributes[i], i);
    }
    return it->second;
}

std::vector<const FeatureRecord*> ObjectAssembly::order() const
{
    std::vector<const FeatureRecord*> out;
    out.reserve(records_.features().size());
    for (const auto& [rcid, f] : records_.features()) out.push_back(&f);
    auto rank = [this](const FeatureRecord* f) {
        // False sorts before true, so known classes come first by code and the others follow.
        return std::pair(dictionary_.objectClass(f->objectClass) == nullptr, f->objectClass);
    };
    // Ranked once per class, to spare the sort a dictionary lookup in every comparison.
    std::unordered_map<int, std::pair<bool, int>> ranks;
    for (const FeatureRecord* f : out) ranks.try_emplace(f->objectClass, rank(f));
    // Must be stable: records that compare equal keep the order of features(). With classes 42 and
    // 30 known and 900 and 800 not, the result is 30, 42, then the records of 900 and 800 mixed as
    // they stood.
    std::stable_sort(out.begin(), out.end(), [&](const FeatureRecord* a, const FeatureRecord* b) {
        const auto& ra = ranks.at(a->objectClass);
        const auto& rb = ranks.at(b->objectClass);
        // Every class the dictionary lacks reads as one, in record order.
        if (ra.first && rb.first) return false;
        return ra < rb;
    });
    return out;
}

ObjectRecord ObjectAssembly::objectOf(const FeatureRecord& f, IdentityHolders& holders, FeatureGeometry& geometry,
                                      bool& hasGeometry)
{
    ObjectRecord o;
    o.classCode = f.objectClass;
    o.id = featureIdentity(uint16_t(f.agency), uint32_t(f.number), uint16_t(f.subdivision), f.rcid, cellName_, holders,
                           identityWarnings_);
    o.dataSet = dataSet_;
    o.key = longNameOf(f);
    o.related = relationsOf(f, cellName_);
    o.recordVersion = f.version;
    o.recordId = uint32_t(f.rcid);

    const ClassFields& fields = classOf(f.objectClass);
    geometry = assembleGeometry(f, records_, edges_, {fields.info ? fields.info->acronym : std::string("Generic")}, warnings_);
    hasGeometry = pack(geometry, o);

    // A class the dictionary lacks has no places, so its object keeps its geometry but gets no
    // attributes here.
    const size_t n = fields.info ? fields.info->attributes.size() : 0;
    // An unset place means the record lacks the attribute and nothing is stored; a set but empty
    // Variant means it is present without a value.
    std::vector<std::optional<Variant>> values(n);
    auto warnUnknown = [&](const char* field, size_t i, int code, const char* tail) {
        // One flag serves ATTF and NATF, so only the first unknown code of either is reported.
        if (unknownAttributeReported_) return;
        unknownAttributeReported_ = true;
        warnings_.push_back(std::string("Illegal feature attribute id (") + field + ":ATTL[" + std::to_string(i) + "]) of " +
                            std::to_string(code) + "\non feature FIDN=" + std::to_string(f.number) +
                            ", FIDS=" + std::to_string(f.subdivision) + ".\n" + tail);
    };
    bool complete = true;
    for (size_t i = 0; i < f.attributes.size(); ++i) {
        const AttributeField& a = f.attributes[i];
        const auto info = attributes_.find(a.code);
        if (info == attributes_.end()) {
            warnUnknown("ATTF", i, a.code, "Skipping attribute. No more warnings will be issued.");
            continue;
        }
        if (!a.valueRead) {
            // A value that could not be read ends the attributes: those already placed are kept,
            // the rest and all national ones are left out.
            complete = false;
            break;
        }
        const auto place = fields.placeOf.find(a.code);
        if (place == fields.placeOf.end()) {
            if (!unexpectedAttributeReported_) {
                unexpectedAttributeReported_ = true;
                warnings_.push_back("Attributes " + info->second->acronym +
                                    " ignored, not in expected schema.\nNo more warnings will be issued for this dataset.");
            }
            continue;
        }
        const char type = info->second->type;
        // A repeated attribute overwrites its place, so its last value counts.
        values[place->second] = a.value.empty() && isNumeric(type) ? Variant() : attributeValueOf(latin1ToUtf8(a.value), type);
    }
    const bool ucs2 = records_.dataSet().nationalLexicalLevel == kLexicalLevelUcs2;
    for (size_t i = 0; complete && i < f.national.size(); ++i) {
        const AttributeField& a = f.national[i];
        const auto info = attributes_.find(a.code);
        if (info == attributes_.end()) {
            warnUnknown("NATF", i, a.code, "Skipping attribute, no more warnings will be issued.");
            continue;
        }
        const auto place = fields.placeOf.find(a.code);
        if (!a.valueRead || place == fields.placeOf.end()) continue;
        // Runs after the ATTF loop, so a national text replaces the plain value of the same
        // attribute.
        values[place->second] = attributeValueOf(ucs2 ? ucs2ToUtf8(a.value) : latin1ToUtf8(a.value), info->second->type);
    }
    // Walks the class's list, not the record's: with a list of 10, 20, 30, a record giving 30 and
    // then 10 yields 10, 30.
    for (size_t i = 0; i < n; ++i)
        if (values[i]) o.attributes.push_back({fields.info->attributes[i], std::move(*values[i])});
    // Comes last because it works on the object with its class, geometry and attributes filled in.
    toEngineTideObject(o);
    return o;
}

}  // namespace ce::import::s57
