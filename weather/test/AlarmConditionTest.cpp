// Alarm terms, sets and the condition: their texts, the expression, the check against loaded
// data, and [Alarm Conditions] of Weather.ini.
#include <gtest/gtest.h>

#include "platform/win/IniFile.h"
#include "tests/TestSupport.h"
#include "weather/TWAlarmCondition.h"
#include "weather/WeatherIni.h"
#include "weather/WeatherVocabulary.h"

namespace korvan::weather {
namespace {

using namespace ce::weather;
using test::TempProgramFolder;

// Takes the name from the condition's own attribute list and dereferences the result unchecked, so
// class and attribute must be a pair the condition knows. The term keeps the address of c, which
// therefore has to outlive it.
TWAlarmTerm term(TWAlarmCondition& c, int32_t cls, int32_t attribute, int32_t op, double value, int32_t units)
{
    TWAlarmTerm t;
    t.Owner = &c;
    t.Class = cls;
    t.Attribute = attribute;
    t.Name = c.FindAttribute(cls, attribute)->Name;
    t.Operator = op;
    t.Value = value;
    t.Units = units;
    return t;
}

// Leaves Complete at its default; a set built here enters the condition's expression only after a
// check against loaded data.
TWAlarmSet set(TWAlarmCondition& c, std::vector<TWAlarmTerm> terms, bool active = true)
{
    TWAlarmSet s;
    s.Owner = &c;
    s.Terms = std::move(terms);
    s.Active = active;
    return s;
}

// The quantities of the layers of a load: what the file load does after reading.
void loaded(TWAlarmCondition& c, std::vector<int32_t> classes)
{
    // Replaces the earlier load instead of adding to it, and runs no check: the tests call Check
    // or CheckSets themselves afterwards.
    c.LoadedAttributes.clear();
    for (int32_t cls : classes)
        for (const TWAttribute& a : c.AllAttributes)
            if (a.Class == cls) c.LoadedAttributes.push_back(a);
}

TEST(AlarmTexts, TermsAndSetsAsTheOperatorReadsThem)
{
    TWAlarmCondition c;
    // This set stays outside c.Sets, so further down it is checked by its own Check and not
    // through CheckSets.
    TWAlarmSet s = set(c, {term(c, kWind, kAttrSpeed, kOpAbove, 25, kUnitKnots)});
    EXPECT_EQ(s.Terms[0].GetText(), "Wind Speed (MISSING) above 25 kn") << "before data with wind";
    EXPECT_EQ(s.GetText(), "Wind Speed (MISSING) above 25 kn") << "one term, no AND";
    loaded(c, {kWind, kSwellWaves});
    s.Terms.push_back(term(c, kSwellWaves, kAttrWaveHeight, kOpAboveOrEqual, 2.5, kUnitMetres));
    s.Check();
    EXPECT_EQ(s.GetText(), "Wind Speed above 25 kn  AND  Swell Waves Height above/equal to 2.5 m");
    // Pressure is not among the two loaded classes, so the text carries the marker although a load
    // has taken place.
    EXPECT_EQ(term(c, kPressure, kAttrPressure, kOpBelowOrEqual, 990.125, kUnitHectoPascal).GetText(),
              "Pressure (MISSING) below/equal to 990.125 hPa") << "three decimals at most";
    // Without an Owner a term has no attribute list to look in: its text is empty, and it refuses
    // a line that the same parser accepts once an owner is set.
    TWAlarmTerm orphan;
    EXPECT_EQ(orphan.GetText(), "");
    EXPECT_FALSE(orphan.FromIniText("4,15,1,25.000000,32"));
}

TEST(AlarmExpressionOfTheCondition, ActiveCompleteSetsInBaseUnits)
{
    TWAlarmCondition c;
    // A single term gives its expression without any loaded data; completeness matters only at the
    // level of the condition. The threshold is converted to the base unit, 25 kn becoming
    // 12.869748 m/s.
    EXPECT_EQ(term(c, kWind, kAttrSpeed, kOpAbove, 25, kUnitKnots).GetExpression(), "4,15,>,12.869748");
    c.Sets.push_back(set(c, {term(c, kWind, kAttrSpeed, kOpAbove, 25, kUnitKnots),
                             term(c, kPressure, kAttrPressure, kOpBelow, 990, kUnitHectoPascal)}));
    c.Sets.push_back(set(c, {term(c, kTotalWaves, kAttrWaveHeight, kOpAboveOrEqual, 10, kUnitFeet)}));
    // Switched off, so it must be absent from the expression below even though wind is loaded and
    // its quantity is available.
    c.Sets.push_back(set(c, {term(c, kWind, kAttrSpeed, kOpAbove, 6, kUnitBeaufort)}, false));
    EXPECT_EQ(c.GetExpression(), "") << "before any load every set with terms is incomplete";
    loaded(c, {kWind, kPressure, kTotalWaves});
    EXPECT_TRUE(c.CheckSets()) << "every quantity is there";
    // Terms of a set are joined by & and sets by |. The thresholds are in base units: 990 hPa is
    // 99000 Pa and 10 ft is 3.048 m.
    EXPECT_EQ(c.GetExpression(), "4,15,>,12.869748&1,5,<,99000.000000|10,25,>=,3.048000");
}

TEST(AlarmCheck, DataWithoutAQuantitySwitchesItsSetOffOnce)
{
    TWAlarmCondition c;
    c.Sets.push_back(set(c, {term(c, kSwellWaves, kAttrWaveHeight, kOpAbove, 3, kUnitMetres)}));
    c.Sets.push_back(set(c, {term(c, kWind, kAttrSpeed, kOpAbove, 25, kUnitKnots)}));
    // With no attributes loaded the check must not judge the sets; otherwise starting without a
    // forecast would switch off the operator's alarms.
    c.CheckSets();
    EXPECT_TRUE(c.Sets[0].Active) << "nothing loaded yet: stays on";
    EXPECT_TRUE(c.TakeSetsIntact());
    loaded(c, {kWind, kPressure});
    // The load has wind but no swell, so only the first set loses its quantity. The check reports
    // this by returning false and also changes the set, clearing Active.
    EXPECT_FALSE(c.CheckSets());
    EXPECT_FALSE(c.Sets[0].Active);
    EXPECT_TRUE(c.Sets[1].Active && c.Sets[1].Complete);
    EXPECT_EQ(c.GetExpression(), "4,15,>,12.869748");
    // Reading the answer resets it: the first call after the switch-off gives false, the next
    // gives true, so the loss is reported a single time.
    EXPECT_FALSE(c.TakeSetsIntact());
    EXPECT_TRUE(c.TakeSetsIntact()) << "once";
    // Swell data is back, yet the check only switches sets off. Reactivating one here would
    // override a state the operator has already been told about.
    loaded(c, {kSwellWaves, kWind});
    c.CheckSets();
    EXPECT_FALSE(c.Sets[0].Active) << "off until the operator switches it on";
}

TEST(AlarmConditionsFile, SetsRoundTripThroughWeatherIni)
{
    TempProgramFolder home;
    {
        TWAlarmCondition c;
        c.Sets.push_back(set(c, {term(c, kWind, kAttrSpeed, kOpAbove, 25, kUnitKnots),
                                 term(c, kSwellWaves, kAttrWaveHeight, kOpAboveOrEqual, 3, kUnitMetres)}));
        // Its position still counts, so the file gets NumSets=3 with the keys Set0 and Set2 and a
        // gap between them.
        c.Sets.push_back(set(c, {}, true));  // no terms: counted, no key
        c.Sets.push_back(set(c, {term(c, kPressure, kAttrPressure, kOpBelow, 985.5, kUnitHectoPascal)}, false));
        ASSERT_EQ(c.Save(), win::S_OK);
    }
    const std::string bytes = test::readFile(home / "Weather.ini");
    ASSERT_TRUE(bytes.starts_with("\xFF\xFE")) << "UTF-16 with its byte-order mark";
    win::IniFile ini(home / "Weather.ini");
    EXPECT_EQ(ini.ReadString("Alarm Conditions", "NumSets", ""), "3");
    // The leading 1 is the active flag. Each term follows as class, attribute, operator, threshold
    // with six decimals and unit code: 32 is knots (0x20), 1024 is metres (0x400).
    EXPECT_EQ(ini.ReadString("Alarm Conditions", "Set0", ""), "1;4,15,1,25.000000,32;8,25,3,3.000000,1024;");
    EXPECT_FALSE(ini.ValueExists("Alarm Conditions", "Set1"));
    EXPECT_EQ(ini.ReadString("Alarm Conditions", "Set2", ""), "0;1,5,2,985.500000,1;");

    TWAlarmCondition back;
    ASSERT_EQ(back.Load(), win::S_OK);
    // Loading closes the gap: the set stored under Set2 comes back as Sets[1], so an index in
    // memory need not match the key number.
    ASSERT_EQ(back.Sets.size(), 2u) << "the set without terms is not brought back";
    // The name is not stored in the file; it is looked up again from class 8 and attribute 25.
    EXPECT_EQ(back.Sets[0].Terms[1].Name, "Swell Waves Height");
    EXPECT_FALSE(back.Sets[1].Active);
    EXPECT_EQ(back.Sets[1].Terms[0].Value, 985.5);
}

// A set that cannot be read is left out, the sets after it are read, and the file keeps them
// all until the operator changes the sets.
TEST(AlarmConditionsFile, AnUnreadableSetLosesNoOtherSet)
{
    TempProgramFolder home;
    // Set2 has no key at all, which differs from a key that cannot be read. Reading has to go on
    // to Set4 past both kinds.
    const std::string file = "[Alarm Conditions]\r\nNumSets=5\r\n"
                             "Set0=1;4,15,1,25.000000,32;\r\n"
                             "Set1=1;4,15,1,abc,32;\r\n"           // a threshold that is no number
                             "Set3=1;99,1,1,1.000000,32;\r\n"      // no such quantity
                             "Set4=0;10,25,3,2.500000,1024;\r\n";  // after the gap and the bad ones
    home.write("Weather.ini", file);
    {
        TWAlarmCondition c;
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(c.Load(), win::S_OK);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("Set1=1;4,15,1,abc,32; cannot be read; left out"), std::string::npos) << log;
        // The total counts the keys found, not NumSets: Set0, Set1, Set3 and Set4 exist, and two
        // of them fail. The missing Set2 is not counted as a loss.
        EXPECT_NE(log.find("2 of 4 sets left out"), std::string::npos) << log;
        ASSERT_EQ(c.Sets.size(), 2u);
        EXPECT_EQ(c.Sets[1].Terms[0].Value, 2.5);
        EXPECT_EQ(c.Sets[1].Terms[0].GetText(), "Total Waves Height (MISSING) above/equal to 2.5 m");
        // Nothing was changed since loading, so this save must succeed without writing; a rewrite
        // would erase the two lines that could not be read.
        ASSERT_EQ(c.Save(), win::S_OK);
    }
    EXPECT_EQ(test::readFile(home / "Weather.ini"), file) << "unchanged sets: the file keeps what could not be read";
    {
        TWAlarmCondition c;
        ASSERT_EQ(c.Load(), win::S_OK);
        // The field is changed directly, with no call announcing it, so Save has to notice the
        // difference by itself.
        c.Sets[0].Terms[0].Value = 30;  // the operator changes a set
        ASSERT_EQ(c.Save(), win::S_OK);
    }
    EXPECT_EQ(test::readFile(home / "Weather.ini.bak"), file) << "kept before the rewrite";
    win::IniFile ini(home / "Weather.ini");
    // The rewrite holds only the sets in memory and numbers them afresh: the former Set4 is now
    // Set1. The unreadable lines survive in the backup alone.
    EXPECT_EQ(ini.ReadString("Alarm Conditions", "NumSets", ""), "2");
    EXPECT_EQ(ini.ReadString("Alarm Conditions", "Set0", ""), "1;4,15,1,30.000000,32;");
    EXPECT_EQ(ini.ReadString("Alarm Conditions", "Set1", ""), "0;10,25,3,2.500000,1024;");
}

TEST(AlarmConditionsFile, TermTextsThatAreNoTerm)
{
    TWAlarmCondition c;
    struct Case {
        const char* text;
        bool reads;
    };
    // Each refused line differs from a readable one in a single respect, so a failure points at
    // one rule. The line with 25,000000 has six fields instead of five.
    for (const Case& k : std::vector<Case>{{"4,15,1,25.000000,32", true},
                                           {"4,,15,,1,25.5,32", true},  // runs of commas count as one
                                           {"4,15,1,25.000000", false},
                                           {"4,15,x,25.000000,32", false},
                                           {"4,15,1,,32", false},  // an empty threshold
                                           {"4,15,1, ,32", false},
                                           {"4,15,1,25,000000,32", false},  // a comma is no decimal separator here
                                           {"4,15,1,nan,32", false},
                                           {"4,15,9,25.0,32", false},   // no such operator
                                           {"4,15,1,25.0,1024", false}, // metres are no wind speed
                                           {"9,25,1,2.0,1024", false}}) {  // wind waves have no alarm
        TWAlarmTerm t;
        t.Owner = &c;
        EXPECT_EQ(t.FromIniText(k.text), k.reads) << k.text;
    }
    TWAlarmSet s;
    s.Owner = &c;
    // A flag with no terms is a valid set, while an empty text or a flag of -1 is not.
    EXPECT_TRUE(s.FromIniText("0;"));
    EXPECT_TRUE(s.Terms.empty());
    EXPECT_FALSE(s.FromIniText(""));
    EXPECT_FALSE(s.FromIniText("-1;4,15,1,25.0,32;"));
    // Terms are read in order up to the first bad one. A false result can therefore leave a partly
    // filled set, and the caller has to go by the return value, not by whether Terms is empty.
    EXPECT_FALSE(s.FromIniText("1;4,15,1,25.0,32;4,15,1,x,32;"));
    EXPECT_EQ(s.Terms.size(), 1u) << "the terms before the bad one stay";
}

TEST(AlarmConditionsFile, AThousandSetsAndASetWithoutTermsAreRead)
{
    TempProgramFolder home;
    std::string file = "[Alarm Conditions]\r\nNumSets=1001\r\n";
    // Thresholds repeat from 10 to 29, so set 999 has 10 + 999 % 20 = 29, which is checked below
    // to show that the last sets are not cut off or shifted.
    for (int i = 0; i < 1000; ++i) file += "Set" + std::to_string(i) + "=1;4,15,1," + std::to_string(10 + i % 20) + ".000000,32;\r\n";
    file += "Set1000=0;\r\n";
    home.write("Weather.ini", file);
    {
        TWAlarmCondition c;
        ASSERT_EQ(c.Load(), win::S_OK);
        ASSERT_EQ(c.Sets.size(), 1001u);
        EXPECT_EQ(c.Sets[999].Terms[0].Value, 29);
        EXPECT_TRUE(c.Sets[1000].Terms.empty());
        // Set1000 was read because its key exists. Once this change forces a rewrite, the set gets
        // no key, and the next load ends with 1000 sets.
        c.Sets[0].Terms[0].Value = 40;  // changed: the whole list is written again
        ASSERT_EQ(c.Save(), win::S_OK);
    }
    // A set without terms is written without a key: the last one is not read back.
    TWAlarmCondition again;
    ASSERT_EQ(again.Load(), win::S_OK);
    EXPECT_EQ(again.Sets.size(), 1000u);
    EXPECT_EQ(again.Sets[0].Terms[0].Value, 40);
}

TEST(AlarmConditionsFile, WithoutNumSetsTheSetsStay)
{
    TempProgramFolder home;
    TWAlarmCondition c;
    c.Sets.push_back(set(c, {term(c, kWind, kAttrSpeed, kOpAbove, 25, kUnitKnots)}));
    // The file's set is for pressure and the one in memory for wind, so the class checked at the
    // end tells which of them survived. Load still returns S_OK.
    home.write("Weather.ini", "[Alarm Conditions]\r\nSet0=1;1,5,2,990.0,1;\r\n");
    ASSERT_EQ(c.Load(), win::S_OK);
    ASSERT_EQ(c.Sets.size(), 1u);
    EXPECT_EQ(c.Sets[0].Terms[0].Class, kWind);
}

}  // namespace
}  // namespace korvan::weather
