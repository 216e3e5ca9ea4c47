// The piracy data tool: its text form read (good files, and lines that do not read, named by
// number), and the data set written into a chart store and read back as the chart manager reads
// it, replacing an older one of the same cell name.

#include <gtest/gtest.h>

#include <sstream>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "outside/chartengine/store/PiracyCodes.h"
#include "tests/TestSupport.h"
#include "tools/piracydata/PiracyDataSet.h"

namespace korvan::piracydata {
namespace {

PiracyData Read(const std::string& text)
{
    std::istringstream in(text);
    return ReadPiracyData(in);
}

TEST(PiracyDataText, ReadsTheDataSetItsNoteAndEachIncident)
{
    const PiracyData data = Read(
        "# demo\ncell=DEMO_P1\nname=Demo piracy data\nnote=Line one|Line two\n"
        "incident\nlat=12.5\nlon=45.25\ndate=2026-12-01 14:30\ntype=3\nvessel=Dhow &amp; Sons\nflag=Oman\n"
        "reference=IMB 123\ndescription=Boarded at anchor.\n"
        "incident\ntype=11\n");
    EXPECT_EQ(data.cell, "DEMO_P1");
    EXPECT_EQ(data.name, "Demo piracy data");
    EXPECT_EQ(data.note, "Line one|Line two");
    ASSERT_EQ(data.incidents.size(), 2u);
    const PiracyIncident& first = data.incidents[0];
    EXPECT_DOUBLE_EQ(*first.latDeg, 12.5);
    EXPECT_DOUBLE_EQ(*first.lonDeg, 45.25);
    EXPECT_DOUBLE_EQ(*first.date, *win::EncodeOleDate({2026, 12, 1, 14, 30}));
    EXPECT_EQ(first.type, 3);
    EXPECT_EQ(first.vesselName, "Dhow &amp; Sons") << "texts are kept as written";
    EXPECT_EQ(first.reference, "IMB 123");
    const PiracyIncident& second = data.incidents[1];
    EXPECT_FALSE(second.latDeg.has_value()) << "no position";
    EXPECT_FALSE(second.date.has_value()) << "no date";
    EXPECT_EQ(second.type, 11) << "an unknown type is kept for the reader to judge";
}

TEST(PiracyDataText, NamesTheLineThatDoesNotRead)
{
    const struct {
        const char* legend;
        const char* text;
        const char* message;
    } rows[] = {
        {"key before any incident", "lat=1\n", "line 1"},
        {"latitude beyond the pole", "incident\nlat=91\nlon=0\n", "line 2"},
        {"longitude not a number", "incident\nlat=1\nlon=east\n", "line 3"},
        {"day outside the calendar", "incident\ndate=2026-02-30\n", "line 2"},
        {"date in another form", "incident\ndate=01.12.2026\n", "line 2"},
        {"type not whole", "incident\ntype=2.5\n", "line 2"},
        {"unknown key", "incident\ncolour=red\n", "line 2"},
        {"neither key nor incident", "cell PIRACY\n", "line 1"},
        {"cell name too long", "cell=PIRACY123\n", "line 1"},
        {"cell name with a path", "cell=../x\n", "line 1"},
        {"latitude without longitude", "incident\nlat=1\n", "incident 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.legend);
        try {
            Read(row.text);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
        }
    }
}

std::vector<std::shared_ptr<ce::ChartObject>> ObjectsOf(ce::Database& db, const std::string& cell, std::vector<int32_t> classes)
{
    std::vector<std::shared_ptr<ce::ChartObject>> objects;
    EXPECT_GE(db.objectsOfClasses(ce::makeDataSetId(0, cell), classes, objects), 0);  // S_FALSE: none
    return objects;
}

TEST(PiracyDataSet, WritesAKind229DataSetThatReplacesTheOlderOne)
{
    test::TempProgramFolder home;
    auto db = ce::Database::open(home / "charts" / "Demo", true, "Demo");
    PiracyData data = Read("cell=PIRACY01\nnote=Keep watch|Report\nincident\nlat=-5\nlon=40\ndate=2026-11-30\ntype=1\n"
                           "vessel=Demo One\nincident\ntype=2\n");
    std::string error;
    ASSERT_TRUE(WritePiracyDataSet(*db, data, error)) << error;

    ce::DataSetRecord set;
    ASSERT_TRUE(db->loadDataSet(ce::makeDataSetId(0, "PIRACY01"), set));
    EXPECT_EQ(set.info.kind, ce::kDataSetKindPiracy);
    const auto incidents = ObjectsOf(*db, "PIRACY01", {ce::kClassPiracyIncident});
    ASSERT_EQ(incidents.size(), 2u);
    std::vector<uint8_t> metrics;
    ce::ObjectGeometry point;
    ASSERT_EQ(incidents[0]->metrics(metrics), win::S_OK);
    ASSERT_TRUE(ce::readGeometry(metrics, point));
    EXPECT_EQ(point.kind, ce::kGeomPoint);
    EXPECT_EQ(point.point.lat, ce::geo::latDeg2nrm(-5));
    win::Variant v;
    ASSERT_EQ(incidents[0]->attribute(58600, v), win::S_OK);
    EXPECT_EQ(*v.Get<std::string>(), "Demo One");
    ASSERT_EQ(incidents[0]->attribute(86, v), win::S_OK);
    EXPECT_DOUBLE_EQ(*v.Get<double>(), *win::EncodeOleDate({2026, 11, 30}));
    EXPECT_NE(incidents[1]->attribute(86, v), win::S_OK) << "no date, no date attribute";
    const auto notes = ObjectsOf(*db, "PIRACY01", {ce::kClassPiracyNote});
    ASSERT_EQ(notes.size(), 1u);
    ASSERT_EQ(notes[0]->attribute(102, v), win::S_OK);
    EXPECT_EQ(*v.Get<std::string>(), "Keep watch|Report");

    // Written again with one incident and no note: the older data set is gone.
    data.incidents.pop_back();
    data.note.clear();
    ASSERT_TRUE(WritePiracyDataSet(*db, data, error)) << error;
    EXPECT_EQ(ObjectsOf(*db, "PIRACY01", {ce::kClassPiracyIncident}).size(), 1u);
    EXPECT_TRUE(ObjectsOf(*db, "PIRACY01", {ce::kClassPiracyNote}).empty());
}

}  // namespace
}  // namespace korvan::piracydata
