// The rows of the AIS target list over a target table: which slots are listed, their names, the
// order under each column, the cell texts and the refresh that keeps the order.

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "navtools/aislist/AisListRows.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::navtools {
namespace {

using sentences::Arpa_typ;
using sentences::TargetTable;

// The target table is global, so the constructor sets it up and the destructor clears it, and no
// test sees targets left by another. Put fills slots of the table, Row makes rows that need no
// table, and Slots and Names reduce a result to the part a test compares.
class AisListRowsTest : public ::testing::Test {
protected:
    AisListRowsTest() { sentences::InitTargetTable(); }
    ~AisListRowsTest() override { sentences::ClearTargetTable(); }

    // Returns the record itself, so a test can change one more field in the same statement, as in
    // Put(2, ...).Dynamic.Heading = 4095.
    static Arpa_typ& Put(int slot, int8_t kind, int32_t number, uint32_t mmsi, const char* name = "")
    {
        Arpa_typ& t = TargetTable[size_t(slot)];
        t.Number = number;
        t.Kind = kind;
        t.Dynamic.Mmsi = mmsi;
        // A heading that is present lets a radar target with MMSI 0 count as carrying AIS data: in
        // the first test slot 3 keeps the 900 and is listed, slot 2 gets 4095 and is not.
        t.Dynamic.Heading = 900;
        sentences::CopyFixedText(t.Name, sizeof t.Name, name);
        t.Distance = 1.0f;
        t.Cpa = sentences::kNotAvailable;
        t.Tcpa = sentences::kNotAvailable;
        t.LostState = 0;
        return t;
    }
    static AisListFilter AllShown()
    {
        return {.aisShown = true, .radar1Shown = true, .radar2Shown = true, .displayed = [](int32_t) { return true; }};
    }
    // A set leaves the order of the rows out of the comparison; order is checked through Names.
    static std::set<int32_t> Slots(const std::vector<AisListRow>& rows)
    {
        std::set<int32_t> slots;
        for (const AisListRow& r : rows) slots.insert(r.slot);
        return slots;
    }
    // Slot and kind keep their defaults: sorting and cell texts work from the values in the row
    // alone.
    static AisListRow Row(const char* name, float dist, float cpa, float tcpa)
    {
        AisListRow r;
        r.name = name;
        r.distanceNm = dist;
        r.cpaNm = cpa;
        r.tcpaMin = tcpa;
        return r;
    }
    static std::vector<std::string> Names(const std::vector<AisListRow>& rows)
    {
        std::vector<std::string> names;
        for (const AisListRow& r : rows) names.push_back(r.name);
        return names;
    }
};

// With everything switched on, slots 1, 5 and 7 still drop out by their kind and slot 2 for its
// missing AIS data. The number tells the radars apart: 1006 goes with radar 1, 3001 with radar 2,
// and neither depends on the AIS switch.
TEST_F(AisListRowsTest, ListsClassATargetsAndAisCarryingRadarTargetsThatTheChartShows)
{
    Put(0, sentences::kKindAisVessel, 1, 244000001, "ALPHA");
    Put(1, sentences::kKindAisStation, 2, 244000002, "CLASS B OR STATION");
    Put(2, sentences::kKindRadar, 1005, 0).Dynamic.Heading = 4095;  // no AIS data
    Put(3, sentences::kKindRadar, 1006, 0);
    Put(4, sentences::kKindRadar, 3001, 0);  // radar 2
    Put(5, sentences::kKindSimulated, 7, 0);
    Put(6, sentences::kKindAisVessel, 8, 244000008, "FILTERED");
    Put(7, sentences::kKindOwnShip, 9, 244000009);
    AisListFilter filter = AllShown();
    // The callback is given the slot, not the target number: the target it rejects has slot 6 and
    // number 8.
    filter.displayed = [](int32_t slot) { return slot != 6; };

    struct Case {
        const char* what;
        bool ais, radar1, radar2;
        std::set<int32_t> slots;
    } cases[] = {
        {"everything shown", true, true, true, {0, 3, 4}},
        {"AIS off", false, true, true, {3, 4}},
        {"radar 2 off", true, true, false, {0, 3}},
        {"radar 1 off", true, false, true, {0, 4}},
        {"all displays off: the header alone", false, false, false, {}},
    };
    for (const Case& c : cases) {
        filter.aisShown = c.ais;
        filter.radar1Shown = c.radar1;
        filter.radar2Shown = c.radar2;
        EXPECT_EQ(Slots(CollectAisListRows(filter)), c.slots) << c.what;
    }
}

// The name comes first, then a non-zero MMSI, then the target number; a radar target with an MMSI
// is therefore shown by MMSI, not as 1006. The last name has 33 characters and loses its final 6.
TEST_F(AisListRowsTest, UnnamedTargetsAreNamedByMmsiOrNumberAndNamesAreCutTo32)
{
    struct Case {
        int8_t kind;
        int32_t number;
        uint32_t mmsi;
        const char* name;
        const char* shown;
    } cases[] = {
        {sentences::kKindAisVessel, 1, 244123456, "", "(MMSI: 244123456)"},
        {sentences::kKindRadar, 1005, 0, "", "1005"},
        {sentences::kKindRadar, 1006, 211000111, "", "(MMSI: 211000111)"},
        {sentences::kKindAisVessel, 2, 1, "NORDIC", "NORDIC"},
        {sentences::kKindAisVessel, 3, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
    };
    for (const Case& c : cases) EXPECT_EQ(AisListDisplayName(Put(0, c.kind, c.number, c.mmsi, c.name)), c.shown);
}

// The same vector is sorted again and again, so each order must follow from the column's rule and
// not from the starting order. Under both CPA columns bravo comes last because its TCPA is 0,
// although its CPA of 0.2 is the second smallest. Under Dist the lost Alpha comes first, as -1 is
// the lowest value.
TEST_F(AisListRowsTest, EachColumnSortsByItsRule)
{
    std::vector<AisListRow> rows = {
        Row("(MMSI: 1)", 3.0f, 0.5f, -10.0f),  Row("bravo", 2.0f, 0.2f, 0.0f),
        Row("Alpha", -1.0f, 0.9f, 30.0f),      Row("charlie", 5.0f, 1023.0f, 1023.0f),
        Row("delta", 4.0f, 0.1f, 12.0f),       Row("(MMSI: 2)", 1.0f, 0.3f, -2.0f),
    };
    struct Case {
        AisListColumn column;
        std::vector<std::string> order;
    } cases[] = {
        {AisListColumn::Dist, {"Alpha", "(MMSI: 2)", "bravo", "(MMSI: 1)", "delta", "charlie"}},
        // approaching by CPA (not available last among them), passed by CPA, TCPA 0 last
        {AisListColumn::CpaDist, {"delta", "Alpha", "charlie", "(MMSI: 2)", "(MMSI: 1)", "bravo"}},
        // approaching soonest first, passed most recent first, TCPA 0 last
        {AisListColumn::CpaTime, {"delta", "Alpha", "charlie", "(MMSI: 2)", "(MMSI: 1)", "bravo"}},
    };
    for (const Case& c : cases) {
        SortAisListRows(rows, c.column);
        EXPECT_EQ(Names(rows), c.order) << int(c.column);
    }
    SortAisListRows(rows, AisListColumn::Name);
    const std::vector<std::string> all = Names(rows);
    // The two MMSI names compare as equal, so which of them comes first is left open: the four
    // named rows are checked in full, the last two by their bracket alone.
    const std::vector<std::string> named(all.begin(), all.begin() + 4);
    EXPECT_EQ(named, (std::vector<std::string>{"Alpha", "bravo", "charlie", "delta"})) << "case does not matter";
    EXPECT_EQ(rows[4].name.front(), '(') << "names by MMSI after the named";
    EXPECT_EQ(rows[5].name.front(), '(');
    EXPECT_FALSE(CompareAisListRows(rows[4], rows[5], AisListColumn::Name)) << "all MMSI names are equal";
    EXPECT_FALSE(CompareAisListRows(rows[5], rows[4], AisListColumn::Name));
}

// The unit changes at 100 minutes in either direction: 99.9 stays in minutes, 100 / 60 shows as
// 1.7 hr and -150 / 60 as -2.5 hr. If either CPA or TCPA is 1023, both cells are empty. A negative
// distance reads as lost but leaves the other cells alone.
TEST_F(AisListRowsTest, CellTexts)
{
    struct Case {
        AisListRow row;
        std::array<std::string, 4> texts;
    } cases[] = {
        {Row("A", 1.234f, 0.456f, 99.9f), {"A", "1.23 Nm", "0.46 Nm", "99.9 min"}},
        {Row("A", 1.0f, 0.5f, 100.0f), {"A", "1.00 Nm", "0.50 Nm", "1.7 hr"}},
        {Row("A", 1.0f, 0.5f, -150.0f), {"A", "1.00 Nm", "0.50 Nm", "-2.5 hr"}},
        {Row("A", 1.0f, 0.5f, -120.0f), {"A", "1.00 Nm", "0.50 Nm", "-2.0 hr"}},
        {Row("A", -1.0f, 0.5f, 0.0f), {"A", "(lost)", "0.50 Nm", "0.0 min"}},
        {Row("A", 2.0f, 1023.0f, 12.0f), {"A", "2.00 Nm", "", ""}},
        {Row("A", 2.0f, 0.3f, 1023.0f), {"A", "2.00 Nm", "", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(AisListCellTexts(c.row), c.texts) << c.row.tcpaMin;
}

// The refresh looks the rows up in the table again by MMSI. It neither adds, removes nor sorts
// rows; a row whose target is gone stays and is marked lost.
TEST_F(AisListRowsTest, RefreshInPlaceKeepsTheOrderTakesNewValuesAndMarksVanishedTargetsLost)
{
    Put(10, sentences::kKindAisVessel, 1, 111, "FIRST").Distance = 4.0f;
    Put(20, sentences::kKindAisVessel, 2, 222, "SECOND").Distance = 2.0f;
    Put(30, sentences::kKindRadar, 1007, 333).Distance = 3.0f;  // a radar target with AIS data
    Arpa_typ& third = Put(31, sentences::kKindAisVessel, 3, 333, "");
    third.Distance = 3.5f;
    third.Number = -1;  // slot 31 not yet there at the rebuild: the radar target is listed alone
    std::vector<AisListRow> rows = CollectAisListRows(AllShown());
    SortAisListRows(rows, AisListColumn::Dist);
    ASSERT_EQ(Names(rows), (std::vector<std::string>{"SECOND", "(MMSI: 333)", "FIRST"}));
    // From here two live slots carry MMSI 333, the radar target in 30 and the AIS target in 31.
    third.Number = 3;

    // Values change, one target goes, a second slot with the MMSI of another comes.
    TargetTable[10].Distance = 0.5f;
    // These values arrive just before the target goes; the lost row must show TCPA 0 and not the 9
    // left in the slot.
    TargetTable[20].Cpa = 0.7f;
    TargetTable[20].Tcpa = 9.0f;
    TargetTable[20].Number = -1;
    Put(40, sentences::kKindAisVessel, 4, 111, "FIRST AGAIN").Distance = 0.6f;
    RefreshAisListRowsInPlace(rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "SECOND") << "the order stays";
    EXPECT_EQ(rows[0].distanceNm, -1.0f) << "lost";
    EXPECT_EQ(rows[0].tcpaMin, 0.0f);
    EXPECT_EQ(rows[1].slot, 31) << "the radar row matched by its MMSI to the AIS target";
    EXPECT_EQ(rows[1].kind, sentences::kKindAisVessel);
    EXPECT_EQ(rows[1].name, "(MMSI: 333)");
    // Slot 10 is still live with 0.5 and the same MMSI, so 0.6 proves the match with slot 40. It
    // also shows that nothing was sorted: by distance this row would stand before the one above
    // it, which is now at 3.5.
    EXPECT_EQ(rows[2].slot, 40) << "the higher slot of the MMSI wins";
    EXPECT_EQ(rows[2].name, "FIRST AGAIN");
    EXPECT_FLOAT_EQ(rows[2].distanceNm, 0.6f);
}

}  // namespace
}  // namespace korvan::navtools
