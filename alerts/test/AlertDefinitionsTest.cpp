/*
 * Checks the table of alert definitions and how a record is filled from it. The first two tests
 * call BuildDefinitionRows directly and look at row counts, texts and rules. The FillAlertRecord
 * cases go through a manager made with given mode settings and check the priority, number,
 * instance and identifier that each type receives. Settings are changed before Make, and one test
 * remakes the manager several times for that reason.
 */
#include "alerts/AlertDefinitions.h"

#include <set>

#include <gtest/gtest.h>

#include "alerts/test/AlertTestSupport.h"

namespace korvan::alerts::test {
namespace {

// Gives a pointer into the caller's vector, or null when no row has the type. The vector must
// outlive the pointer, so the tests keep the built rows in a local variable.
const TAlarmBoxMsg* Row(const std::vector<TAlarmBoxMsg>& rows, int32_t type) {
    for (const TAlarmBoxMsg& r : rows)
        if (r.Type == type) return &r;
    return nullptr;
}

TEST(AlertDefinitions, EachBuildHoldsOneFormOfTheTrackControlRowsAndNoTypeTwice) {
    for (bool trackForm : {false, true}) {
        SCOPED_TRACE(trackForm);
        const auto rows = BuildDefinitionRows(trackForm, 5);
        // The raw data holds more rows than one build uses: of 93 rows each form leaves out three
        // and keeps 90.
        EXPECT_EQ(rows.size(), DefinitionRowData().size() - 3);
        std::set<int32_t> types;
        for (const TAlarmBoxMsg& r : rows) {
            // Insert reports false for a type already seen, so a row of the other form that
            // slipped in beside its twin would fail here.
            EXPECT_TRUE(types.insert(r.Type).second) << r.Type;
            EXPECT_EQ(r.Identifier, 0);
        }
    }
    EXPECT_EQ(DefinitionRowData().size(), 93u);
    const auto changeCourse = BuildDefinitionRows(false, 5);
    EXPECT_EQ(Row(changeCourse, 540)->Text, "Change Course\nearly warning");
    EXPECT_EQ(Row(changeCourse, 567)->Text, "Approaching final\nwaypoint");
    EXPECT_EQ(Row(changeCourse, 286)->Text, "WOP IN 5\nMINUTES OR LESS");
    const auto track = BuildDefinitionRows(true, 5);
    // Types 540 and 567 exist in both forms under the same code, with different texts, which is
    // why a build may hold only one of them.
    EXPECT_EQ(Row(track, 540)->Text, "WOP IN 5\nMINUTES OR LESS");
    EXPECT_EQ(Row(track, 541)->Text, "WOP IN 30\nSECONDS OR LESS");
    EXPECT_EQ(Row(track, 567)->Text, "TRACK END 5 MINS");
    EXPECT_EQ(Row(track, 289)->Text, "TRACK END 5 MINS");
}

TEST(AlertDefinitions, RowsKeepTheirCategoryFontAndAcknowledgeRule) {
    const auto rows = BuildDefinitionRows(false, 3);
    struct Expect {
        int32_t type;
        uint8_t stays;
        char category;
        int32_t font;
        const char* text;
    };
    const Expect expects[] = {
        {0, 0, 'B', 32, "ALARM"},
        {257, 1, 'A', 15, "Crossing\nSafety Contour"},
        {262, 0, 'A', 15, "New WP\nChange Course"},
        {268, 1, 'B', 15, "Heading difference\nlimit exeeded"},
        {539, 1, 'B', 15, "Lost backup link\nto other KORVAN"},
        {542, 1, 'A', 32, "Ship CPA"},
        {572, 0, 'B', 15, "Switch to\nManual Control"},
        {1027, 1, 'B', 15, "Refer to paper charts or S52"},
        {1038, 1, 'B', 15, "Lost INS sensor\nIntegrity info"},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.type);
        const TAlarmBoxMsg* r = Row(rows, e.type);
        // Must stop the test on a missing row, since the checks below read through the pointer.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->StaysUntilRectified, e.stays);
        EXPECT_EQ(r->Category, e.category);
        EXPECT_EQ(r->FontSize, e.font);
        EXPECT_EQ(r->Text, e.text);
    }
    // Codes without a definition give no row at all, not an empty one.
    EXPECT_EQ(Row(rows, 1031), nullptr);
    EXPECT_EQ(Row(rows, 1279), nullptr);
}

// One call of FillAlertRecord: the mode settings and arguments first, then the fields expected in
// the record. An empty description means that the text comes from the definition row.
struct FillRow {
    const char* legend;
    bool legacy, legacy2, stdIds;
    int32_t key;
    tagALARM_TYPES type;
    const char* description;
    int32_t priority;
    bool acknowledged;
    int32_t number;
    int32_t instance;
    const char* mnemonic;
    int32_t identifier;
    const char* expectedDescription;
};

class FillAlertRecord : public AlertFixture {};

TEST_F(FillAlertRecord, RecordsTakeTheirRowAndTheRulesOfTheirType) {
    // A code up to 999 is its own number; 1030 becomes 1030 - 1024 = 6. The identifier is 10000
    // plus the code, unless standard identifiers are on, when the mnemonic is empty and the
    // instance can tell sensors apart. The key serves as the instance for route points (7 gives
    // 7), while a single key such as 1529 gives 0. Commas in a description become dots, because a
    // comma separates the fields of a sentence.
    const FillRow rows[] = {
        {"caution number", true, true, false, 2030, AT_LOST_TARGET_ALERT_DISABLED, "", 1, true, 6, 0, "SRN", 11030, "AIS lost target alert disabled"},
        {"own identifier", true, true, false, 1538, AT_NAV_HAZARD_WARNING, "", 2, false, 538, 0, "SRN", 10538, "Navigational Hazard"},
        {"265 warning without legacy", false, false, false, 1265, AT_INVALID_DATUM_1, "", 2, false, 265, 0, "SRN", 10265, "Invalid datum Position 1"},
        {"265 alarm with legacy", true, true, false, 1265, AT_INVALID_DATUM_1, "", 3, false, 265, 0, "SRN", 10265, "Invalid datum Position 1"},
        {"536 caution without legacy", false, false, false, 1536, AT_LOST_WIND, "", 1, true, 536, 0, "SRN", 10536, "Lost Sensor Wind"},
        {"key is the instance", true, true, false, 7, AT_CRITICAL_ROUTE_POINT, "", 3, false, 260, 7, "SRN", 10260, "Critical Route Point"},
        {"single key gives instance 0", true, true, false, 1529, AT_LOST_WATER_SPEED_WARNING, "", 2, false, 529, 0, "SRN", 10529, "Lost Sensor Water Speed"},
        {"commas become dots", true, true, false, 1261, AT_OFF_TRACK, "1,5 NM", 3, false, 261, 0, "SRN", 10261, "1.5 NM"},
        {"standard ids, first set", true, true, true, 1265, AT_INVALID_DATUM_1, "", 3, false, 265, 1, "", 175, "Invalid datum Position 1"},
        {"standard ids, second set", false, false, true, 1534, AT_LOST_AIS_SENSOR, "", 2, false, 534, 6, "", 3015, "Lost Sensor AIS"},
        {"standard id without instance", false, false, true, 4, AT_CRITICAL_ROUTE_POINT, "", 2, false, 260, 4, "", 3038, "Critical Route Point"},
        {"268 off track mode", false, false, true, 1268, AT_HEADING_DIFFERENCE, "", 1, true, 268, 1, "", 3013, "Heading difference limit exeeded"},
    };
    for (const FillRow& r : rows) {
        SCOPED_TRACE(r.legend);
        // Set before Make, and set for each row, so that no row inherits the choice of the one
        // before.
        settings.alarm_std_alf_ids = r.stdIds;
        Make(2, r.legacy, r.legacy2);
        TAlarm a = TAlarm::Fresh(kNoon, 0);
        ASSERT_TRUE(manager->FillAlertRecord(a, r.key, r.type, r.description));
        EXPECT_EQ(a.Priority, r.priority);
        EXPECT_EQ(a.Acknowledged, r.acknowledged);
        EXPECT_EQ(a.Number, r.number);
        EXPECT_EQ(a.Instance, r.instance);
        EXPECT_EQ(a.Mnemonic, r.mnemonic);
        EXPECT_EQ(a.Identifier, r.identifier);
        EXPECT_EQ(a.Description, r.expectedDescription);
    }
}

TEST_F(FillAlertRecord, SpecialAreasCountTheirInstanceAndEscalationFollowsTheAutopilot) {
    Make(2, false, false);
    TAlarm a = TAlarm::Fresh(kNoon, 0), b = a, c = a;
    // The two special area types draw on one running instance, so the caution gets 2 and the
    // warning after it 3.
    manager->FillAlertRecord(a, 2033, tagALARM_TYPES::AT_SPECIAL_AREA_CAUTION, "");
    manager->FillAlertRecord(b, 1524, tagALARM_TYPES::AT_SPECIAL_AREA_WARNING, "");
    EXPECT_EQ(a.Instance, 2);  // second mode setting off: starts at 2
    EXPECT_EQ(b.Instance, 3);
    // A warning that may turn into an alarm, but only while its condition is active, with a delay
    // of 4.
    manager->FillAlertRecord(c, 1551, tagALARM_TYPES::AT_ANCHOR_WATCH_WARNING, "");
    EXPECT_TRUE(c.EscalatesToAlarm);
    EXPECT_TRUE(c.EscalateOnlyWhileActive);
    EXPECT_EQ(c.EscalationDelay, 4);

    settings.tc_ap_type = 3;
    Make(2);
    TAlarm w = TAlarm::Fresh(kNoon, 0);
    manager->FillAlertRecord(w, 540, tagALARM_TYPES::AT_CHANGE_COURSE_EARLY, "");
    EXPECT_TRUE(w.EscalatesToAlarm);
    EXPECT_TRUE(w.BackupEscalation);
    EXPECT_TRUE(w.EndsOnAck);

    // With this setting off, numbers are handed out in order of filling, 1 and then 2, instead of
    // following the type codes 263 and 264.
    settings.alarm_set_number_to_type = false;
    Make(2);
    TAlarm n1 = TAlarm::Fresh(kNoon, 0), n2 = n1;
    manager->FillAlertRecord(n1, 1263, tagALARM_TYPES::AT_LOST_POSITION_1, "");
    manager->FillAlertRecord(n2, 1264, tagALARM_TYPES::AT_LOST_POSITION_2, "");
    EXPECT_EQ(n1.Number, 1);
    EXPECT_EQ(n2.Number, 2);
    // Without a definition row the call reports false.
    EXPECT_FALSE(manager->FillAlertRecord(n2, 1031, AlertTypeOfCode(1031), ""));

    settings.alarm_set_number_to_type = true;
    Make(2);
    // These are the edges of the number rule: 999 stays, 1000 and 1024 are held at 999, and 1025
    // starts again at 1.
    for (const auto& [type, number] : {std::pair{1000, 999}, {1024, 999}, {1025, 1}, {999, 999}}) {
        TAlarm r = TAlarm::Fresh(kNoon, 0);
        manager->FillAlertRecord(r, type + 1000, AlertTypeOfCode(type), "");  // no row: the number is set all the same
        EXPECT_EQ(r.Number, number) << type;
    }
}

TEST_F(FillAlertRecord, RunningNumbersWrapAfter999) {
    Make(0);
    int32_t last = 0;
    // The first number is 1, so the 999th call returns 999, and the next one goes back to 1
    // without passing through 0.
    for (int i = 0; i < 999; ++i) last = manager->NextAlarmNumber();
    EXPECT_EQ(last, 999);
    EXPECT_EQ(manager->NextAlarmNumber(), 1);
}

TEST_F(FillAlertRecord, TrackControlAutopilotFourBuildsTheWopTexts) {
    // Autopilot type 4 selects the track form of the rows, so type 540 carries the WOP text.
    settings.tc_ap_type = 4;
    settings.tc_warning = 2;
    Make(2, false, false);
    ASSERT_NE(manager->FindDefinition(tagALARM_TYPES::AT_CHANGE_COURSE_EARLY), nullptr);
    EXPECT_EQ(manager->FindDefinition(tagALARM_TYPES::AT_CHANGE_COURSE_EARLY)->Text, "WOP IN 5\nMINUTES OR LESS");
    // The search includes the line break, so it finds the early warning text of the other form but
    // not "New WP\nChange Course", where the words end the text.
    for (const TAlarmBoxMsg& r : manager->Definitions())
        EXPECT_EQ(r.Text.find("Change Course\n"), std::string::npos);
}

}  // namespace
}  // namespace korvan::alerts::test
