/*
 * Prepares the list of stored routes for display. CollectStoredRoutes reads headers, texts and
 * points into entries and may repair headers on the way, SortRouteList orders the entries, and
 * RouteListRows turns those that match the search into rows. Rows and entries refer to each other
 * by index, so the rows must be built again after each sort or change of the list.
 */
#include "objects/list/RouteList.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/list/ObjectTexts.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/TextCodec.h"
#include "routefiles/tags/TextTags.h"

namespace korvan::objects {

namespace {

// Two bytes in UTF-8, so sizeof is 3 with the terminating zero; Caption relies on this when it
// cuts the mark off.
constexpr char kUnnamedMark[] = "\xC3\xA5";  // 0xE5 of the stored name, in UTF-8
constexpr int kRouteLengthInWholeNm = 30;     // header type: `length` counts whole NM

bool Unnamed(const Rselect_typ& e) { return e.name.empty() || e.name.starts_with(kUnnamedMark); }

ce::GeoPoint PositionOf(const PointRecord& p)
{
    return ce::geo::toGeoPoint(p.lon / 600000.0, p.lat / 600000.0);
}

double DistanceNm(const ce::GeoPoint& a, const ce::GeoPoint& b)
{
    double d = 0;
    // Gives 0 when the computation fails, so a caller cannot tell that from two equal positions.
    return ce::geo::InvPosComputation(a, b, &d, nullptr) == 0 ? d : 0.0;
}

constexpr double kShortestRouteNm = 0.1;
// The header keeps the length in 16 bits, at most 65535. In tenths 6500 NM is 65000 and still
// fits, while 6600 NM would be 66000 and overflow.
constexpr double kLongestTenthsNm = 6500;   // longer routes count whole NM
constexpr uint8_t kGreatCircleLeg = 1;

// The leg from `from` to `to`: along the great circle when the leg starting at `from` is one,
// else along the rhumb line.
double LegNm(const PointRecord& from, const PointRecord& to)
{
    double d = 0;
    // The leg kind sits in the low byte of the starting point's windDirection; the higher bits are
    // masked off.
    if ((from.windDirection & 0xFF) == kGreatCircleLeg) ce::geo::InvPosComputation(PositionOf(from), PositionOf(to), &d, nullptr);
    else ce::geo::RL_InvPosComputation(PositionOf(from), PositionOf(to), &d, nullptr);
    return d;
}

// A header written without its count or length (an import, a copy) gets them from its points,
// as the drawing of stored routes keeps them.
void KeepHeaderUpToDate(rec::RecordEngine& engine, IdRecord header, int points, double lengthNm, Rselect_typ& e)
{
    header.count = static_cast<int16_t>(points);
    // 7000.4 NM is stored as 7000 with the whole-mile type, 123.46 NM as 1234 tenths. Both cut the
    // rest off without rounding.
    if (lengthNm > kLongestTenthsNm) {
        header.length = static_cast<uint16_t>(lengthNm);
        header.type = kRouteLengthInWholeNm;
    } else {
        header.length = static_cast<uint16_t>(lengthNm * 10);
    }
    IdRecord current;
    // The record is looked up first, so a header that is no longer in the store is not written.
    if (engine.ReadEqual(KindIdIndex, StoreKey::KindId(engine, header.kind, header.id), rec::Bytes(current)) ==
        rec::kNoError)
        engine.UpdateRecord(kIdFile, rec::Bytes(header));
    // The entry takes its figures from the header, not from the measured length, so the list shows
    // the same cut value that a later reading of the store gives.
    e.wpCount = header.count;
    e.lengthNm = header.type == kRouteLengthInWholeNm ? header.length : header.length * 0.1;
}

std::string Caption(const Rselect_typ& e)
{
    // "å" and the padded number 42 are shown as "#" and the same padded number.
    if (e.name.starts_with(kUnnamedMark)) return "#" + e.name.substr(sizeof kUnnamedMark - 1);
    return e.name;
}

std::string ShortDate(double date)
{
    // Dates are day numbers counted from 30 December 1899, so 25569 is 1 January 1970. Any
    // fraction of a day is dropped.
    const QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(date));
    return QLocale().toString(d, QLocale::ShortFormat).toStdString();
}

std::string Printf(const char* format, double value)
{
    // The format must contain exactly one conversion for a double; longer output is cut to 47
    // characters.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

// Gives whole days, the time of day being lost, so routes stored on the same local day count as
// equally old when sorted.
double LocalDateOf(uint32_t seconds)
{
    const std::time_t t = seconds;
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    const QDate date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
}

std::string UnnamedRouteName(int32_t id)
{
    char digits[16];
    // The number is right-aligned in nine places: 42 gets seven blanks before it.
    std::snprintf(digits, sizeof digits, "%9d", id);
    return std::string(kUnnamedMark) + digits;
}

std::vector<Rselect_typ> CollectStoredRoutes(TDbObj& store, const ce::GeoPoint& centre)
{
    rec::RecordEngine& engine = store.Engine();
    // All headers are read before the loop below, because that loop reads other records and may
    // rewrite a header, which must not affect the walk through the routes.
    std::vector<IdRecord> headers;
    IdRecord h;
    for (rec::Status s = engine.ReadAtLeast(KindIdIndex, StoreKey::KindId(engine, kKindRoute, 0), rec::Bytes(h));
         s == rec::kNoError && h.kind == kKindRoute; s = engine.ReadNext(KindIdIndex, rec::Bytes(h)))
        headers.push_back(h);

    std::vector<Rselect_typ> list;
    for (const IdRecord& header : headers) {
        Rselect_typ e;
        const std::string text(header.text, strnlen(header.text, sizeof header.text));
        e.name = text.empty() ? UnnamedRouteName(header.id) : win::Cp1252ToUtf8(text);
        ObjectTexts texts;
        // A route without a readable text still gets its entry, with these fields left empty.
        if (ReadObjectTexts(store, header.id, texts)) {
            e.fromText = win::Cp1252ToUtf8(texts.from);
            e.toText = win::Cp1252ToUtf8(texts.to);
            e.ownerText = win::Cp1252ToUtf8(texts.owner);
            e.tagsText = win::Cp1252ToUtf8(texts.tags);
            e.passwordText = win::Cp1252ToUtf8(texts.password);
            e.routingName = win::Cp1252ToUtf8(texts.routingName);
        }
        e.storedDate = LocalDateOf(header.time);
        e.lengthNm = header.type == kRouteLengthInWholeNm ? header.length : header.length * 0.1;
        e.wpCount = header.count;
        e.routeId = header.id;
        // Larger than any distance on earth in NM, so the first waypoint replaces it; a route
        // without points keeps it and sorts last by passing distance.
        e.distPassing = 99999;
        PointRecord p;
        PointRecord previous;
        int points = 0;
        double measuredNm = 0;
        for (rec::Status s = engine.ReadAtLeast(PointIndex, StoreKey::Point(engine, header.id, 0), rec::Bytes(p));
             s == rec::kNoError && p.id == header.id; s = engine.ReadNext(PointIndex, rec::Bytes(p))) {
            // Points come in rising number order, so everything after the first critical point is
            // one too and the loop can stop.
            if (p.number >= core::kRouteExtraFirstSlot) break;  // critical points are no waypoints
            const double d = DistanceNm(centre, PositionOf(p));
            if (points == 0) e.distFrom = d;
            else measuredNm += LegNm(previous, p);
            // Overwritten at each waypoint, so the last one's distance remains. With a single
            // waypoint distFrom and distTo are equal.
            e.distTo = d;
            // The nearest waypoint counts, not the nearest place on a leg between two of them.
            e.distPassing = std::min(e.distPassing, d);
            previous = p;
            ++points;
        }
        // Only a header that lacks its count or length is repaired, and only from at least two
        // points more than 0.1 NM long in all; otherwise the stored figures stand.
        if ((header.count == 0 || header.length == 0) && points > 1 && measuredNm > kShortestRouteNm)
            KeepHeaderUpToDate(engine, header, points, measuredNm, e);
        list.push_back(std::move(e));
    }
    return list;
}

void SortRouteList(std::vector<Rselect_typ>& list, int sortMode)
{
    // The stable sort keeps entries that compare equal in the order they had, so an earlier sort
    // still shows among them.
    auto by = [&](auto less) { std::stable_sort(list.begin(), list.end(), less); };
    switch (sortMode) {
    case kSortName:
        by([](const Rselect_typ& a, const Rselect_typ& b) {
            // When just one is unnamed, a goes first if b is the unnamed one, which puts all
            // unnamed routes after the named ones.
            if (Unnamed(a) != Unnamed(b)) return Unnamed(b);
            return QString::fromStdString(a.name).toUpper().localeAwareCompare(
                       QString::fromStdString(b.name).toUpper()) < 0;
        });
        break;
    case kSortFrom: by([](const Rselect_typ& a, const Rselect_typ& b) { return a.distFrom < b.distFrom; }); break;
    case kSortTo: by([](const Rselect_typ& a, const Rselect_typ& b) { return a.distTo < b.distTo; }); break;
    case kSortPassing:
        by([](const Rselect_typ& a, const Rselect_typ& b) { return a.distPassing < b.distPassing; });
        break;
    // The comparison is reversed, so the newest routes come first.
    case kSortAge: by([](const Rselect_typ& a, const Rselect_typ& b) { return a.storedDate > b.storedDate; }); break;
    // Any other mode sorts by id.
    default: by([](const Rselect_typ& a, const Rselect_typ& b) { return a.routeId < b.routeId; }); break;
    }
}

int RouteListColumns(const RouteSearch& search)
{
    // Four columns are the caption with length, waypoint count and date; two are the caption with
    // the text searched in. This has to agree with the subItems that RouteListRows fills.
    return !search.on || search.field == kSearchName ? 4 : 2;
}

std::vector<RouteListRow> RouteListRows(std::vector<Rselect_typ>& list, const RouteSearch& search)
{
    // Parsed just for a tag search; other searches leave the set empty and do not use it.
    const routefiles::TextTags wanted(search.field == kSearchTag ? search.text : std::string());
    // Compared as the store keeps the texts, letters folded to upper case.
    const std::string needle = win::Utf8ToCp1252(search.text);
    // An empty search text is found at position 0, so a name search without text shows every route
    // that has a name.
    auto contains = [&](const std::string& haystack) { return FindTextNoCase(win::Utf8ToCp1252(haystack), needle) >= 0; };
    std::vector<RouteListRow> rows;
    for (size_t i = 0; i < list.size(); ++i) {
        Rselect_typ& e = list[i];
        // Cleared for every entry first, so one that the search hides does not keep its row from
        // an earlier call.
        e.listIndex = -1;
        RouteListRow row{Caption(e), {}, static_cast<int>(i)};
        const std::vector<std::string> full{Printf("%7.1fNM", e.lengthNm), Printf("%3.0fwp", e.wpCount),
                                            ShortDate(e.storedDate)};
        bool shown = true;
        if (!search.on) {
            row.subItems = full;
        } else if (search.field == kSearchName) {
            // Searches the name and not the caption: "42" finds the unnamed route 42, but its "#"
            // is no part of the name.
            shown = !e.name.empty() && contains(e.name);
            row.subItems = full;
        } else if (search.field == kSearchTag) {
            shown = routefiles::TextTags(e.tagsText).MatchesAll(wanted, true);
            row.subItems = {e.tagsText};
        } else {
            const std::string& value = search.field == kSearchFrom ? e.fromText
                                       : search.field == kSearchTo ? e.toText
                                                                   : e.ownerText;
            shown = search.text.empty() || contains(value);
            row.subItems = {value};
        }
        if (!shown) continue;
        // Taken before the row is added, so the size is the index that the row is about to get.
        e.listIndex = static_cast<int>(rows.size());
        rows.push_back(std::move(row));
    }
    return rows;
}

ObjectListSize ComputeListSize(int rowCount, bool bigList, bool tagSearchWithRecentTags, bool tabs)
{
    constexpr int kRowHeight = kListRowHeight;
    ObjectListSize size;
    size.tagPanel = tagSearchWithRecentTags;
    // The limit is 35 rows with the tag panel, 38 without it and 5 in the small list.
    int rows = bigList ? (size.tagPanel ? 35 : 38) : 5;
    // 100 routes in the small list give 5 rows and 3 routes give 3, while an empty list keeps the
    // height of one row.
    rows = std::max(1, std::min(rows, rowCount));
    size.rows = rows;
    size.listTop = size.tagPanel ? 111 : 45;
    size.listHeight = rows * kRowHeight + 8;
    size.windowHeight = rows * kRowHeight + size.listTop + (tabs ? 76 : 47);
    return size;
}

}  // namespace korvan::objects
