/*
 * Turns slots of the shared target table into list rows and orders and formats them. Collecting
 * filters the table and copies the accepted slots by value, so sorting and formatting work on the
 * copies and a row keeps its values until it is collected or refreshed again. The in-place refresh
 * skips filter and sorting and finds each row's target by MMSI, since a target may have moved to
 * another slot.
 */
#include "navtools/aislist/AisListRows.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "sentences/targets/ArpaRecord.h"

namespace korvan::navtools {

namespace {

using sentences::Arpa_typ;
using sentences::TargetTable;

constexpr uint16_t kNoHeading = 4095;
constexpr float kHourForm = 100.0f;  // minutes of TCPA magnitude from which hours are shown

std::string Printed(const char* format, double value)
{
    // snprintf cuts a longer text to the buffer and still terminates it. The format must take
    // exactly one double.
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Number -1 marks a free slot. A kind other than the two tested stays hidden, and so does every
// target while no displayed function is set, which also avoids calling an empty function. Radar
// number 2999 follows radar 1, 3000 radar 2.
bool Listed(const Arpa_typ& t, int32_t slot, const AisListFilter& filter)
{
    if (t.Number == -1) return false;
    bool kindShown = false;
    if (t.Kind == sentences::kKindAisVessel) kindShown = filter.aisShown;
    else if (t.Kind == sentences::kKindRadar && t.Dynamic.Heading != kNoHeading)
        kindShown = t.Number < kRadar2FirstNumber ? filter.radar1Shown : filter.radar2Shown;
    return kindShown && filter.displayed && filter.displayed(slot);
}

// The order of the TCPA groups: approaching, passed, then TCPA 0.
int TcpaGroup(float tcpa) { return tcpa > 0.0f ? 0 : tcpa < 0.0f ? 1 : 2; }

// The first character decides, so a radar target shown by its plain number sorts among the real
// names.
bool FallbackName(const std::string& name) { return !name.empty() && name.front() == '('; }

}  // namespace

std::string AisListDisplayName(const Arpa_typ& t)
{
    // A name that fills the whole array has no terminating zero; strnlen stops at the array's end.
    std::string name(t.Name, strnlen(t.Name, sizeof t.Name));
    if (name.empty()) {
        char text[40];
        if (t.Kind == sentences::kKindRadar && t.Dynamic.Mmsi == 0)
            std::snprintf(text, sizeof text, "%d", int(t.Number));
        else
            std::snprintf(text, sizeof text, "(MMSI: %u)", unsigned(t.Dynamic.Mmsi));
        name = text;
    }
    if (name.size() > size_t(kAisListNameChars)) name.resize(size_t(kAisListNameChars));
    return name;
}

AisListRow AisListRowOf(const Arpa_typ& t, int32_t slot)
{
    AisListRow row;
    row.slot = slot;
    row.number = t.Number;
    row.kind = t.Kind;
    row.mmsi = t.Dynamic.Mmsi;
    row.name = AisListDisplayName(t);
    row.pos = {t.Pos.lon, t.Pos.lat};  // the record is packed: read field by field
    row.distanceNm = t.Distance;
    row.tcpaMin = t.Tcpa;
    row.cpaNm = t.Cpa;
    row.alarmState = t.LostState;
    return row;
}

std::vector<AisListRow> CollectAisListRows(const AisListFilter& filter)
{
    std::vector<AisListRow> rows;
    for (int32_t slot = 0; slot < sentences::kTargetSlots; ++slot) {
        const Arpa_typ& t = TargetTable[size_t(slot)];
        if (Listed(t, slot, filter)) rows.push_back(AisListRowOf(t, slot));
    }
    return rows;
}

// Must be a strict order for std::sort, so equal rows give false both ways; two fallback names
// count as equal.
bool CompareAisListRows(const AisListRow& a, const AisListRow& b, AisListColumn column)
{
    switch (column) {
    case AisListColumn::Name: {
        const bool aFallback = FallbackName(a.name);
        const bool bFallback = FallbackName(b.name);
        if (aFallback || bFallback) return !aFallback && bFallback;
        return QString::localeAwareCompare(QString::fromLatin1(a.name.c_str()).toUpper(),
                                           QString::fromLatin1(b.name.c_str()).toUpper()) < 0;
    }
    case AisListColumn::Dist:
        return a.distanceNm < b.distanceNm;
    case AisListColumn::CpaDist: {
        const int ga = TcpaGroup(a.tcpaMin);
        const int gb = TcpaGroup(b.tcpaMin);
        if (ga != gb) return ga < gb;
        return a.cpaNm < b.cpaNm;
    }
    case AisListColumn::CpaTime: {
        const int ga = TcpaGroup(a.tcpaMin);
        const int gb = TcpaGroup(b.tcpaMin);
        if (ga != gb) return ga < gb;
        // TCPAs of 20, -10, 0, 5 and -2 come out as 5, 20, -2, -10, 0.
        return ga == 0 ? a.tcpaMin < b.tcpaMin : a.tcpaMin > b.tcpaMin;
    }
    }
    return false;
}

void SortAisListRows(std::vector<AisListRow>& rows, AisListColumn column)
{
    // std::sort does not keep the order of equal rows, so ties may change places between rebuilds.
    std::sort(rows.begin(), rows.end(),
              [column](const AisListRow& a, const AisListRow& b) { return CompareAisListRows(a, b, column); });
}

std::array<std::string, kAisListColumns> AisListCellTexts(const AisListRow& row)
{
    std::array<std::string, kAisListColumns> texts;
    texts[0] = row.name;
    texts[1] = row.distanceNm < 0.0f ? std::string("(lost)") : Printed("%.2f Nm", row.distanceNm);
    if (row.cpaNm != sentences::kNotAvailable && row.tcpaMin != sentences::kNotAvailable) {
        texts[2] = Printed("%.2f Nm", row.cpaNm);
        // The magnitude decides: 99.5 stays "99.5 min", 150 becomes "2.5 hr" and -150 "-2.5 hr".
        texts[3] = std::fabs(row.tcpaMin) >= kHourForm ? Printed("%.1f hr", row.tcpaMin / 60.0)
                                                      : Printed("%.1f min", row.tcpaMin);
    }
    return texts;
}

void RefreshAisListRowsInPlace(std::vector<AisListRow>& rows)
{
    std::map<uint32_t, int32_t> slotOfMmsi;
    for (int32_t slot = 0; slot < sentences::kTargetSlots; ++slot) {
        const Arpa_typ& t = TargetTable[size_t(slot)];
        // Slots are visited upwards and a later one overwrites the entry, so the highest slot
        // wins.
        if (t.Number != -1 && t.Kind == sentences::kKindAisVessel) slotOfMmsi[uint32_t{t.Dynamic.Mmsi}] = slot;  // read by value
    }
    for (AisListRow& row : rows) {
        const auto found = slotOfMmsi.find(row.mmsi);
        if (found == slotOfMmsi.end()) {
            // The negative distance makes the cell read "(lost)". Slot and number stay as they
            // were.
            row.tcpaMin = 0.0f;
            row.distanceNm = -1.0f;
            continue;
        }
        // Replaces the whole row, slot included, so a later press acts on the slot the target has
        // now.
        row = AisListRowOf(TargetTable[size_t(found->second)], found->second);
    }
}

}  // namespace korvan::navtools
