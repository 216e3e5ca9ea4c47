/*
 * Turns chart objects found by a safety search into danger records and keeps the identifier lists
 * of the danger set in step. A search result item goes through ClassifyDangerItem, which files the
 * object's identifier, fills a record and names the list it belongs to; a stored identifier is
 * looked up and filled by FillDangerObject instead. AddDangerRecord then decides whether a record
 * enters a list. Route checks collect identifiers alone with CheckLegDangers, and their finished
 * lists are freed of repeats and sorted by OrderRouteCheckResults.
 */
#include "chartview/DangerRecords.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "outside/chartengine/safety/DangerRules.h"
#include "outside/chartengine/safety/SafetyNavigation.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "viewinggroups/ObjectMeeting.h"

namespace korvan::chartview {

using korvan::win::E_FAIL;
using korvan::win::HRESULT;
using korvan::win::S_OK;
using korvan::win::Variant;

namespace {

// S-57 attributes of the record texts.
enum : int32_t {
    DATEND = 85, DATSTA = 86, DRVAL1 = 87, DRVAL2 = 88, PEREND = 118, PERSTA = 119,
    VALDCO = 174, VALSOU = 179, VERCCL = 181, VERCLR = 182, VERCOP = 183, VERCSA = 184
};
// The first clearance present wins, so the safe clearance goes before the others, and the closed
// clearance of an opening bridge goes before its open one.
constexpr std::array<int32_t, 4> kClearanceOrder{VERCSA, VERCCL, VERCLR, VERCOP};

// Information-record fields of a non-ENC data set whose objects the check leaves out.
struct InfoOffsets {
    // Byte offsets into the raw information block; reading the last field needs a block of at
    // least 576 bytes.
    static constexpr size_t scale = 16, flag = 44, field48 = 48, kind = 56, field572 = 572;
};

// Present: the date as an OLE date (nothing when unreadable); absent: not engaged either.
bool present(const ce::ChartObject& o, int32_t code) { Variant v; return o.attribute(code, v) == S_OK; }

std::optional<double> dateOf(const ce::ChartObject& o, int32_t code)
{
    Variant v;
    if (o.attribute(code, v) != S_OK) return std::nullopt;
    if (const std::string* s = v.Get<std::string>()) return ce::safety::s57DateToOle(*s);
    return std::nullopt;
}

std::string g3(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", v);
    return text;
}

// Whether the attribute is present; its value when it reads as a number.
bool lookup(const ce::ChartObject& o, int32_t code, std::optional<double>& value)
{
    // True with an empty value means the attribute is there but is not a number. Callers rely on
    // the difference to stop at the first attribute present.
    Variant v;
    if (o.attribute(code, v) != S_OK) return false;
    double d = 0;
    value = v.ToDouble(d) == S_OK ? std::optional(d) : std::nullopt;
    return true;
}

// The first present attribute decides; a value it does not give leaves the text empty.
std::string valueText(const ce::ChartObject& o)
{
    // A sounding of 4.25 gives its three-digit text, and a depth range of 5 and 10 gives "5 to
    // 10". A clearance of 18 gives "-18"; the leading minus is what DroppedByClearance later looks
    // for. The depth range is read only when neither VALSOU nor VALDCO is present.
    std::optional<double> v, v2;
    if (lookup(o, VALSOU, v) || lookup(o, VALDCO, v)) return v ? g3(*v) : std::string();
    if (lookup(o, DRVAL1, v)) {
        if (!v) return {};
        if (lookup(o, DRVAL2, v2) && v2) return g3(*v) + " to " + g3(*v2);
        return g3(*v);
    }
    for (int32_t code : kClearanceOrder)
        if (lookup(o, code, v)) return v ? "-" + g3(*v) : std::string();
    return {};
}

// The date flag from the first present attribute of the pair; unchanged when unreadable.
void dateFlag(const ce::ChartObject& o, int32_t first, int32_t second, bool after, double now, uint8_t& flag)
{
    // The second attribute is used only when the first is absent, not when the first is
    // unreadable. With now at 45000, a start date of 45010 sets the flag for "after", and an end
    // date of 44990 sets it for "before".
    const int32_t code = present(o, first) ? first : present(o, second) ? second : 0;
    if (code == 0) return;
    if (auto d = dateOf(o, code)) flag = after ? (*d > now) : (*d < now);
}

int32_t readInt(const std::vector<uint8_t>& info, size_t offset)
{
    // A field that does not fit in the block reads as 0. The copy avoids an unaligned read.
    int32_t v = 0;
    if (offset + 4 <= info.size()) std::memcpy(&v, info.data() + offset, 4);
    return v;
}

// Whether a data set of a non-ENC database is one the check leaves out.
bool excludedNonEncDataSet(const std::vector<uint8_t>& info)
{
    // A short or empty block gives 0 for the flag and so is never excluded. Past this test, either
    // kind 189 or one of the two pairs of scale and field is enough.
    if (readInt(info, InfoOffsets::flag) != 1 || readInt(info, InfoOffsets::field48) != 3000) return false;
    const int32_t scale = readInt(info, InfoOffsets::scale), field = readInt(info, InfoOffsets::field572);
    return readInt(info, InfoOffsets::kind) == 189 || (scale == 3000000 && field == 8) || (scale == 20000000 && field == 7);
}

void addIdentifier(ZoneDangerObjects& set, goGUID id, int32_t geometry, bool listed)
{
    // Areas go to the back and all other objects to the front, so points and lines precede areas.
    // Point P1, area A1, then point P2 end up as P2, P1, A1. Code that walks the list meets them
    // in that order.
    std::vector<goGUID>& list = listed ? set.second : set.first;
    if (geometry == kGeometryArea)
        list.push_back(std::move(id));
    else
        list.insert(list.begin(), std::move(id));
}

void takePointIndexes(const ce::safety::SafetyResultItem& item, int32_t geometry, ZoneDangerObjects& set, const ce::GeoId& id)
{
    // Only multi-point objects carry indexes, held in value 1 of the item. A later item for the
    // same object replaces the indexes stored before instead of adding to them.
    if (geometry != kGeometryPoints) return;
    Variant v;
    if (item.value(1, v) != S_OK) return;
    if (const auto* list = v.Get<std::vector<int32_t>>()) {
        std::vector<int32_t>& entry = set.pointIndexes[id];
        entry.assign(list->begin(), list->end());
    }
}

// The marker has no database, so FillDangerObject reports it as not found and the highlight
// drawing skips it.
goGUID marker(uint8_t byte)
{
    goGUID m;
    m.id.bytes.fill(byte);
    return m;
}

// GUID order: the first 32-bit word, two 16-bit words, then eight bytes, all unsigned.
int compareGuid(const ce::GeoId& a, const ce::GeoId& b)
{
    // Comparing whole words differs from comparing bytes in turn. On a little-endian machine, ids
    // starting 01 00 00 00 and 00 00 00 02 have first words 1 and 0x02000000, so the first id
    // sorts lower, although its first byte is higher.
    auto word = [](const ce::GeoId& g, size_t at, size_t n) {
        uint32_t v = 0;
        std::memcpy(&v, g.bytes.data() + at, n);
        return v;
    };
    for (auto [at, n] : {std::pair<size_t, size_t>{0, 4}, {4, 2}, {6, 2}}) {
        const uint32_t x = word(a, at, n), y = word(b, at, n);
        if (x != y) return x < y ? -1 : 1;
    }
    return std::memcmp(a.bytes.data() + 8, b.bytes.data() + 8, 8);
}

}  // namespace

DangerDatabase DangerDatabase::Named(const std::string& name)
{
    // The kind of database is judged by its name alone: a prefix for S-63 and S-57, the full name
    // for the non-ENC ones. Any other name leaves all three flags false.
    DangerDatabase d;
    d.name = name;
    d.s63 = name.size() >= 4 && name.starts_with("(S63");
    d.s57 = name.size() >= 4 && name.starts_with("(S57");
    d.nonEnc = name == "World" || name == "Professional+";
    return d;
}

bool IsListedDangerClass(int32_t classCode)
{
    // This test decides both which identifier list an object joins (`second` when true, `first`
    // otherwise) and which record list, B or A, its record belongs to.
    return ce::safety::isDangerClass(classCode) || ce::safety::isCautionAreaClass(classCode);
}

// OLE dates count days, with the time of day as the fraction, so they compare directly with the
// converted S-57 dates.
double DangerNow() { return korvan::win::OleDateFromTime(std::chrono::system_clock::now()); }

void FillDangerObject(TDangerObject& record, const ce::ChartObject& object, double now)
{
    record.objectId = object.id();
    record.classCode = object.classCode();
    record.isArea = object.primitive() == kGeometryArea;
    record.pointDanger = ce::safety::isDangerClass(object.classCode());
    // One try block covers all three steps, so when the value text throws, both date flags are
    // skipped too and keep what the record held before.
    try {
        record.valueText = valueText(object);
        dateFlag(object, DATSTA, PERSTA, true, now, record.notYetValid);
        dateFlag(object, DATEND, PEREND, false, now, record.expired);
    } catch (const std::exception&) {
        // An attribute that cannot be read leaves its field as it was.
    }
}

bool CellFlagCache::flagged(const ce::ChartObject& object)
{
    const std::shared_ptr<ce::Database> database = object.database();
    // try_emplace makes the data set's entry only once, so the flag is worked out for its first
    // object and reused for the others. The key holds a bare database pointer, so a cache must not
    // be used beyond the life of its databases.
    const auto [at, added] = flags_.try_emplace({database.get(), object.record().dataSet}, false);
    if (added) {
        std::shared_ptr<ce::DataSet> set;
        at->second = object.dataSet(set) == S_OK && viewinggroups::IsObjectFlagged(set.get());
    }
    return at->second;
}

DangerFill FillDangerObject(TDangerObject& record, const goGUID& reference, double now)
{
    // For a single lookup; a caller filling many records should pass one cache to all of them, so
    // that each data set is judged once.
    CellFlagCache cells;
    return FillDangerObject(record, reference, now, cells);
}

DangerFill FillDangerObject(TDangerObject& record, const goGUID& reference, double now, CellFlagCache& cells,
                            const KnownObjects& known)
{
    if (!reference.database) return DangerFill::NotFound;
    // Identifier, database name and kind are filled before the lookup, so a record whose object is
    // not found still says what was looked for.
    record.objectId = reference.id;
    record.databaseName = reference.database->name();
    const DangerDatabase db = DangerDatabase::Named(record.databaseName);
    record.isS63 = db.s63;
    record.isS57 = db.s57;
    std::shared_ptr<ce::ChartObject> object;
    // An object already at hand saves the database search. A known entry without an object counts
    // as not found, and the database is not asked.
    if (const auto it = known.find({reference.database.get(), reference.id}); it != known.end()) object = it->second;
    else if (reference.database->findObject(reference.id, object) != S_OK) return DangerFill::NotFound;
    if (!object) return DangerFill::NotFound;
    if (db.nonEnc) {
        std::shared_ptr<ce::DataSet> dataSet;
        std::vector<uint8_t> info;
        if (object->dataSet(dataSet) == S_OK && dataSet &&
            reference.database->datasetInfo(object->record().dataSet, info) == S_OK && excludedNonEncDataSet(info)) {
            // Marked expired, the record is also turned away by AddDangerRecord should it be
            // passed on as a new one.
            record.expired = 1;
            return DangerFill::OverviewDataSet;
        }
    }
    // A superseded or outdated cell marks its dangers; S-63 cells carry no such marks.
    if (!db.s63) record.dataSetFlagged = cells.flagged(*object);
    FillDangerObject(record, *object, now);
    return DangerFill::Filled;
}

bool DroppedByClearance(const std::string& valueText, int32_t shipHeight)
{
    // This is a text comparison: "-" sorts before "0", so negative values pass, and so does the
    // empty text. Ordinary depths such as "5 to 10" start with a digit and return here.
    if (!(valueText < std::string("0"))) return false;
    int64_t whole = 0;
    const char* end = valueText.data() + valueText.size();
    const auto [ptr, ec] = std::from_chars(valueText.data(), end, whole);
    // Only text that is wholly an integer is compared; anything else, the empty text included,
    // counts as 0 and is kept for any ship height of 0 or more. With a ship height of 10, "-25"
    // gives 25 > 10 and is dropped, while "-8" is kept.
    if (ec != std::errc() || ptr != end) whole = 0;
    return -whole > shipHeight;
}

// Files the object in `set` as a side effect, so it should run once per result item. None means no
// record for either list; it does not mean that the identifier was left out of the set.
DangerListChoice ClassifyDangerItem(const ce::safety::SafetyResultItem& item, const DangerDatabase& db,
                                    ZoneDangerObjects& set, int32_t shipHeight, double now, TDangerObject& record)
{
    record = TDangerObject{};
    record.foundTime = now;
    record.isS63 = db.s63;
    record.isS57 = db.s57;
    const std::shared_ptr<ce::ChartObject> object = item.object();
    if (!object) return DangerListChoice::None;
    std::shared_ptr<ce::Database> database = object->database();
    std::shared_ptr<ce::DataSet> dataSet;
    // An object without a data set skips these tests and is still classified, but its identifier
    // carries no database and its record is not marked as flagged.
    if (object->dataSet(dataSet) == S_OK && dataSet) {
        if (db.nonEnc) {
            std::vector<uint8_t> info;
            if (database->datasetInfo(object->record().dataSet, info) == S_OK && excludedNonEncDataSet(info))
                return DangerListChoice::None;
        }
        if (!database) return DangerListChoice::None;
    }
    const int32_t classCode = object->classCode(), geometry = object->primitive();
    // A caution area that holds the whole zone, its edge nowhere near, is where the ship sails,
    // not a danger ahead of it.
    if (geometry == kGeometryArea && ce::safety::isCautionAreaClass(classCode) && !ce::safety::isDangerClass(classCode) &&
        !viewinggroups::ObjectMeetsZone(set.checkGeometry, object.get()))
        return DangerListChoice::None;
    // The exclusions above return before this point, so what they leave out is missing from the
    // identifiers as well as from the records.
    const bool listed = IsListedDangerClass(classCode);
    // The identifier holds the database of the object's data set: none when that is not at hand.
    addIdentifier(set, goGUID{dataSet ? database : nullptr, object->id()}, geometry, listed);
    takePointIndexes(item, geometry, set, object->id());

    record.databaseName = db.name;
    FillDangerObject(record, *object, now);
    // A superseded or outdated cell marks its dangers; S-63 cells carry no such marks.
    if (dataSet && !db.s63) record.dataSetFlagged = viewinggroups::IsObjectFlagged(dataSet.get());
    if (listed) return DangerListChoice::B;
    record.pointDanger = 0;
    record.safetyContourObject = 1;
    // The identifier has been filed by now: a bridge high enough for the ship loses its record but
    // stays among the set's other identifiers.
    if (DroppedByClearance(record.valueText, shipHeight)) return DangerListChoice::None;
    return DangerListChoice::A;
}

void AddDangerRecord(DangerList& list, TDangerObject record, int32_t keepTime, bool listA, double now)
{
    // With a keep time, records outlive a pass, so an object found again must not be listed twice:
    // in list A its found time is renewed, in list B the old record stays as it is. With keep time
    // 0 no repeat is looked for and the record is appended.
    if (!list.empty() && keepTime != 0) {
        auto same = std::find_if(list.begin(), list.end(), [&](const TDangerObject& r) { return r.objectId == record.objectId; });
        if (same != list.end()) {
            if (listA) same->foundTime = now;
            return;
        }
    }
    // Objects whose dates put them out of force now are not listed.
    if (record.expired || record.notYetValid) return;
    list.push_back(std::move(record));
}

std::shared_ptr<ce::safety::SafetyResults> WithoutHoldingCautionAreas(ce::safety::SafetyResults& results,
                                                                       std::span<const ce::GeoPoint> outline)
{
    std::vector<std::shared_ptr<ce::safety::SafetyResultItem>> kept;
    kept.reserve(results.size());
    // The results are read through a cursor, so it is reset first to see all items, and again
    // afterwards so that the caller can read the original results from the start. The new results
    // share the kept items.
    results.rewind();
    for (std::shared_ptr<ce::safety::SafetyResultItem> item; results.next(item) == S_OK;) {
        const std::shared_ptr<ce::ChartObject> object = item->object();
        // An item without an object is kept; only a caution area whose edge does not meet the
        // outline is left out.
        if (object && object->primitive() == kGeometryArea && ce::safety::isCautionAreaClass(object->classCode()) &&
            !viewinggroups::ObjectMeetsZone(outline, object.get()))
            continue;
        kept.push_back(std::move(item));
    }
    results.rewind();
    return std::make_shared<ce::safety::SafetyResults>(std::move(kept));
}

// Reads from the cursor's current position and does not rewind, so the caller must hand over
// results that stand at their start. It collects identifiers and point indexes only and makes no
// records.
HRESULT CheckLegDangers(ce::safety::SafetyResults& results, ZoneDangerObjects& set)
{
    try {
        for (std::shared_ptr<ce::safety::SafetyResultItem> item; results.next(item) == S_OK;) {
            const std::shared_ptr<ce::ChartObject> object = item->object();
            if (!object) continue;
            const int32_t geometry = object->primitive();
            const int32_t classCode = object->classCode();
            addIdentifier(set, goGUID{object->database(), object->id()}, geometry, IsListedDangerClass(classCode));
            takePointIndexes(*item, geometry, set, object->id());
            // Going over the limit empties the set instead of cutting it short, so a partial
            // result cannot pass for a full one; tooManyObjects tells this failure from an
            // exception, which also returns E_FAIL.
            if (set.objectCount() > kMaxLegObjects) {
                set.first.clear();
                set.second.clear();
                set.pointIndexes.clear();
                set.tooManyObjects = true;
                return E_FAIL;
            }
        }
        return S_OK;
    } catch (const std::exception&) {
        return E_FAIL;
    }
}

goGUID FailureMarker() { return marker(0x09); }
goGUID TooManyMarker() { return marker(0x08); }

bool RouteCheckIdentityOrder(const TDangerObject& a, const TDangerObject& b)
{
    // Groups the findings of one object, then orders them by leg and part. This order serves the
    // removal of repeats, not the display.
    if (const int c = compareGuid(a.objectId, b.objectId); c != 0) return c < 0;
    if (a.legIndex != b.legIndex) return a.legIndex < b.legIndex;
    return a.partIndex < b.partIndex;
}

bool SameRouteCheckFinding(const TDangerObject& a, const TDangerObject& b)
{
    return a.legIndex == b.legIndex && a.partIndex == b.partIndex && a.isTurn == b.isTurn && a.objectId == b.objectId;
}

bool RouteCheckDisplayOrder(const TDangerObject& a, const TDangerObject& b)
{
    // Leg and part come first. Within a part, safety contour objects precede the others and areas
    // precede points and lines; the identifier settles ties, so the order does not depend on how
    // the records arrived.
    if (a.legIndex != b.legIndex) return a.legIndex < b.legIndex;
    if (a.partIndex != b.partIndex) return a.partIndex < b.partIndex;
    if (a.safetyContourObject != b.safetyContourObject) return a.safetyContourObject > b.safetyContourObject;
    if (a.isArea != b.isArea) return a.isArea > b.isArea;
    return compareGuid(a.objectId, b.objectId) < 0;
}

void OrderRouteCheckResults(DangerList& a, DangerList& b)
{
    std::sort(a.begin(), a.end(), RouteCheckIdentityOrder);
    std::sort(b.begin(), b.end(), RouteCheckIdentityOrder);
    // std::unique compares neighbours only, so the identity sort has to come before it and the
    // display sort after it. Lists A and B are treated separately: a finding present in both stays
    // in both.
    for (DangerList* list : {&b, &a}) list->erase(std::unique(list->begin(), list->end(), SameRouteCheckFinding), list->end());
    std::sort(a.begin(), a.end(), RouteCheckDisplayOrder);
    std::sort(b.begin(), b.end(), RouteCheckDisplayOrder);
}

}  // namespace korvan::chartview
