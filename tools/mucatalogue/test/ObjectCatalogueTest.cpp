// The object catalogue written from GDAL's S-57 tables, read back by the manual update screens'
// parser.
#include <gtest/gtest.h>

#include "manualupdates/catalogue/HtmlParser.h"
#include "manualupdates/model/FeatureEntry.h"
#include "tests/TestSupport.h"
#include "tools/mucatalogue/ObjectCatalogue.h"

namespace korvan::mucatalogue {
namespace {

using korvan::win::Variant;

TEST(ObjectCatalogue, EveryGeographicClassIsAnEntryTheParserFinds)
{
    const std::shared_ptr<const ce::Dictionary> dictionary = ce::Dictionary::standard();
    ASSERT_TRUE(dictionary);
    korvan::test::TempProgramFolder home;
    const std::filesystem::path file = home / "CM93v3" / kObjectCatalogueFile;
    ASSERT_TRUE(WriteObjectCatalogueFile(*dictionary, file));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
    manualupdates::cHtmlParser parser;
    ASSERT_TRUE(parser.LoadFile(file));
    int geographic = 0;
    for (const ce::ObjectClassInfo& c : dictionary->classes()) {
        if (c.acronym.empty() || c.acronym.starts_with("M_") || c.acronym.starts_with("C_") || c.acronym.starts_with("$") || c.code >= 300) continue;
        ++geographic;
        int32_t row = -1;
        EXPECT_NE(parser.FindByAcronym(c.acronym, &row), nullptr) << c.acronym;
    }
    EXPECT_GT(geographic, 150);
    int32_t row = -1;
    EXPECT_EQ(parser.FindByAcronym("M_COVR", &row), nullptr);
    // Each entry names the geometry of its group: a lateral buoy is drawn as a point.
    manualupdates::cTable* points = parser.FindByAcronym("BOYLAT", &row);
    ASSERT_NE(points, nullptr);
    manualupdates::cRow entry(points);
    ASSERT_TRUE(entry.Go(row));
    manualupdates::cRow first(entry.GetTable(entry.ColumnIndex("table")));
    ASSERT_TRUE(first.First());
    EXPECT_EQ(first.GetText(first.ColumnIndex("Value3")).Str(), "P");

    // An obstruction of category "snag / stump" chooses its entry; its category lists the values.
    manualupdates::CFeatureEntry obstruction;
    obstruction.classCode = dictionary->objectClassByAcronym("OBSTRN")->code;
    const int32_t catobs = dictionary->attributeByAcronym("CATOBS")->code;
    SetAttribute(obstruction.attributes, catobs, Variant(int32_t(1)));
    std::string name;
    ASSERT_NE(parser.ChooseEntry(&name, obstruction, *dictionary), nullptr);
    EXPECT_EQ(name, dictionary->objectClassByAcronym("OBSTRN")->name);
    EXPECT_EQ(parser.bestCount(), 1);
    manualupdates::CFeatureEntry made;
    ASSERT_TRUE(parser.AddDefaultAttributes(name, "", &made, dictionary.get()));
    EXPECT_EQ(made.classCode, obstruction.classCode);
    EXPECT_NE(manualupdates::FindAttribute(made.attributes, catobs), nullptr);

    // A structure lists the equipment that may stand on it as its part types: a light on a
    // lateral beacon chooses the beacon's "Light" and takes the light's attributes.
    const std::string beacon = dictionary->objectClassByAcronym("BCNLAT")->name;
    const std::string light = dictionary->objectClassByAcronym("LIGHTS")->name;
    manualupdates::CFeatureEntry part;
    part.classCode = dictionary->objectClassByAcronym("LIGHTS")->code;
    std::string partName;
    ASSERT_NE(parser.ChooseEntryInGroup(&partName, beacon, part, *dictionary), nullptr);
    EXPECT_EQ(partName, light);
    manualupdates::CFeatureEntry listed;
    ASSERT_TRUE(parser.SetEmptyAttributes(beacon, light, &listed, dictionary.get()));
    EXPECT_EQ(listed.classCode, part.classCode);
    EXPECT_NE(manualupdates::FindAttribute(listed.attributes, dictionary->attributeByAcronym("LITCHR")->code), nullptr);
    // An obstruction is no structure: it has no parts.
    EXPECT_EQ(parser.ChooseEntryInGroup(&partName, dictionary->objectClassByAcronym("OBSTRN")->name, part, *dictionary), nullptr);

    // Unwritable (under a file): refused.
    EXPECT_FALSE(WriteObjectCatalogueFile(*dictionary, file / "below" / kObjectCatalogueFile));
}

}  // namespace
}  // namespace korvan::mucatalogue
