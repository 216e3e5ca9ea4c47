#pragma once
// The rows of the AIS target list: which targets of the target table it lists (AIS class A
// targets, and radar targets that carry AIS data, that the chart shows), their display names,
// their order under each sort column, the texts of their cells, and the refresh that keeps the
// order and only takes the values anew. The list never writes the target table. Main thread
// only (the table is read without a lock).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::sentences {
struct Arpa_typ;
}

namespace korvan::navtools {

// The sort columns, numbered as the grid's columns.
enum class AisListColumn : int32_t { Name = 0, Dist = 1, CpaDist = 2, CpaTime = 3 };
inline constexpr int kAisListColumns = 4;

// One row: the values the list shows, sorts and acts on, copied from a target table slot at
// the last rebuild or refresh.
struct AisListRow {
    int32_t slot = -1;        // the target table slot 0..1999 the row was copied from
    int32_t number = -1;      // target number; radar targets from 3000 up belong to radar 2
    int8_t kind = 0;          // sentences::TargetKind
    uint32_t mmsi = 0;
    std::string name;         // display name, at most 32 characters
    ce::GeoPoint pos{};       // the target's position: where a row press centres the chart
    float distanceNm = 0.0f;  // from own ship; negative: lost
    float tcpaMin = 0.0f;     // negative after the closest point; 1023.0 not available
    float cpaNm = 0.0f;       // 1023.0 not available
    int8_t alarmState = 0;    // 1 CPA alarm raised, 5 acknowledged
};

// What decides which slots become rows: the chart's target displays and its display filters.
struct AisListFilter {
    bool aisShown = false;     // AIS targets shown (AisBtn)
    bool radar1Shown = false;  // radar 1 targets shown (Arpa1Btn)
    bool radar2Shown = false;  // radar 2 targets shown (Arpa2Btn)
    std::function<bool(int32_t slot)> displayed;  // the chart shows the target
};

// The target number from which radar targets belong to radar 2.
inline constexpr int32_t kRadar2FirstNumber = 3000;
inline constexpr int kAisListNameChars = 32;

// The target's name; when empty "(MMSI: %d)" for an AIS target and a radar target with an
// MMSI, the target number for a radar target without one. At most 32 characters.
std::string AisListDisplayName(const sentences::Arpa_typ& target);

// A row copied from a slot.
AisListRow AisListRowOf(const sentences::Arpa_typ& target, int32_t slot);

// The rows of slots 0..1999 in slot order: class A AIS targets while AIS is shown, radar
// targets with a heading while their radar's targets are shown; only targets the chart shows.
std::vector<AisListRow> CollectAisListRows(const AisListFilter& filter);

// True when row a comes before row b under the column. Names: the MMSI fallback names (starting
// with "(") after every other name, the others upper-cased in the user's collation. Dist:
// ascending. CPA Dist: approaching (TCPA above 0, not available counts so), passed (below 0),
// then TCPA 0, each by CPA. CPA Time: the same groups, approaching soonest first, passed most
// recent first.
bool CompareAisListRows(const AisListRow& a, const AisListRow& b, AisListColumn column);
void SortAisListRows(std::vector<AisListRow>& rows, AisListColumn column);

// The four cell texts of a row: name, "%.2f Nm" or "(lost)", and the CPA "%.2f Nm" and TCPA
// "%.1f min" (from a magnitude of 100 minutes "%.1f hr"), both empty when either is not
// available.
std::array<std::string, kAisListColumns> AisListCellTexts(const AisListRow& row);

// The refresh that keeps the rows and their order: each row takes the values of the AIS class A
// slot with its MMSI (the highest slot when several carry it); a row whose MMSI is gone is
// marked lost (distance -1, TCPA 0) and keeps its last CPA.
void RefreshAisListRowsInPlace(std::vector<AisListRow>& rows);

}  // namespace korvan::navtools
