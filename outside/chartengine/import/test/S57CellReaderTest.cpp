#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <stdexcept>

#include "outside/chartengine/geo/GeoCross.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/S57CellReader.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/TestCells.h"

namespace ce::import {
namespace {

using korvan::win::Variant;

const Dictionary& dictionary()
{
    static const auto d = Dictionary::standard();
    return *d;
}

const ObjectRecord* firstOf(const CellContent& cell, int32_t classCode)
{
    const auto it = std::find_if(cell.objects.begin(), cell.objects.end(),
                                 [&](const ObjectRecord& o) { return o.classCode == classCode; });
    return it == cell.objects.end() ? nullptr : &*it;
}

const Variant* attributeOf(const ObjectRecord& o, int32_t code)
{
    for (const AttributeValue& a : o.attributes)
        if (a.code == code) return &a.value;
    return nullptr;
}

TEST(S57CellReader, DataSetIdentificationAndUpdates)
{
    KORVAN_SHARED_DATA_OR_SKIP(file, "s57/AA500006/ENC_ROOT/AA500006.000");
    const CellContent cell = readS57Cell(file, dictionary());
    const DataSetRecord& d = cell.dataSet;
    EXPECT_EQ(d.cellName, "AA500006");
    EXPECT_EQ(d.info.updateNumber, 2);  // both update files applied
    EXPECT_EQ(d.id, makeDataSetId(2, "AA500006"));
    EXPECT_EQ(d.info.edition, 1);
    EXPECT_EQ(d.info.compilationScale, 22000);
    EXPECT_EQ(d.intendedUsage, 5);
    EXPECT_EQ(d.info.level, 6);
    EXPECT_STREQ(d.info.name, "AA500006");
    EXPECT_NEAR(oleDateFromFileTime(d.info.issueDate), *korvan::win::EncodeOleDate({2018, 4, 23}), 1e-6);
    EXPECT_GE(d.coverage.size(), 2u);
    EXPECT_GE(d.coverage[1], 1);  // at least one coverage polygon

    // Soundings stay one group of 3-D points; depth areas are areas with their depth range.
    const ObjectRecord* soundings = firstOf(cell, 129);
    ASSERT_TRUE(soundings);
    EXPECT_EQ(soundings->primitive, kGeomPoints3D);
    const ObjectRecord* depare = firstOf(cell, 42);
    ASSERT_TRUE(depare);
    EXPECT_EQ(depare->primitive, kGeomArea);
    ASSERT_TRUE(attributeOf(*depare, 87));  // DRVAL1
    EXPECT_TRUE(attributeOf(*depare, 87)->Is<double>() || attributeOf(*depare, 87)->IsEmpty());
    for (const ObjectRecord& o : cell.objects) {
        EXPECT_EQ(cellNameOf(o.id), "AA500006");
        if (o.primitive != 0) {
            EXPECT_FALSE(o.metrics.empty());
            EXPECT_TRUE(geo::cross(o.bounds, d.info.bounds)) << "object outside its cell";
        }
    }
}

TEST(S57CellReader, CellAcross180)
{
    KORVAN_SHARED_DATA_OR_SKIP(file, "s57/AA3MSPAN/ENC_ROOT/AA3MSPAN.000");
    const CellContent cell = readS57Cell(file, dictionary());
    const GeoRect& b = cell.dataSet.info.bounds;
    // The coverage runs from 177 E over 180 to 177 W, not round the world the other way.
    EXPECT_TRUE(geo::crosses180(b));
    EXPECT_NEAR(geo::nrm2deg(b.west), 177.0, 1e-6);
    EXPECT_NEAR(geo::nrm2deg(b.east), -177.0, 1e-6);
    EXPECT_TRUE(geo::cross(GeoPoint{std::numeric_limits<int32_t>::min(), 0}, b));
    EXPECT_EQ(cell.dataSet.parameters.comment, "spans meridian");
    EXPECT_EQ(cell.dataSet.parameters.horizontalDatum, 2);  // WGS 84
    EXPECT_EQ(cell.dataSet.parameters.coordinateFactor, 10000000);
    EXPECT_FALSE(geo::cross(geo::toGeoPoint(0, 0), b));
}

TEST(S57CellReader, RealChartWithListsAndTexts)
{
    KORVAN_SHARED_DATA_OR_SKIP(file, "enc-noaa/US4MD81M/US4MD81M.000");
    const CellContent cell = readS57Cell(file, dictionary());
    EXPECT_EQ(cell.dataSet.info.updateNumber, 3);
    EXPECT_EQ(cell.dataSet.info.edition, 31);
    EXPECT_EQ(cell.dataSet.info.compilationScale, 80000);
    EXPECT_GT(cell.objects.size(), 1000u);
    // Colours of a buoy or light are a list; object names are texts.
    bool sawList = false, sawName = false;
    for (const ObjectRecord& o : cell.objects) {
        if (const Variant* colour = attributeOf(o, 75)) sawList = sawList || colour->Is<std::vector<int32_t>>();
        if (const Variant* name = attributeOf(o, 116)) sawName = sawName || (name->Is<std::string>() && !name->Get<std::string>()->empty());
    }
    EXPECT_TRUE(sawList);
    EXPECT_TRUE(sawName);

    // Every light that a structure points to as its slave names an object of the same cell.
    size_t lightsOnStructures = 0;
    for (const ObjectRecord& o : cell.objects) {
        for (const ObjectRelation& r : o.related) {
            const auto target = std::find_if(cell.objects.begin(), cell.objects.end(),
                                             [&](const ObjectRecord& t) { return t.id == r.object; });
            ASSERT_NE(target, cell.objects.end()) << o.key << " points nowhere";
            if (r.indicator == kRelationSlave && target->classCode == 75) ++lightsOnStructures;
        }
    }
    EXPECT_GT(lightsOnStructures, 0u);
}

// The sink reads the chunks where the reader keeps them, so the reading settles it before it
// ends: once it has returned the content (whose objects are the chunks, in place and in order),
// and also where the reading fails after chunks were handed on.
TEST(S57CellReader, TheSinkReadsTheObjectsInPlaceAndIsSettledBeforeTheReadingEnds)
{
    KORVAN_SHARED_DATA_OR_SKIP(file, "enc-noaa/US4MD81M/US4MD81M.000");
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "the sink fails at its second chunk" : "the reading ends well");
        std::vector<std::span<const ObjectRecord>> chunks;
        int settles = 0;
        size_t takenWhenSettled = 0;
        const ObjectSink sink{[&](const DataSetRecord&, std::span<const ObjectRecord> chunk) {
                                  if (failing && chunks.size() == 1) throw std::runtime_error("no room");
                                  chunks.push_back(chunk);
                              },
                              [&] {
                                  ++settles;
                                  takenWhenSettled = chunks.size();
                              }};
        if (failing) {
            EXPECT_THROW(readS57Cell(file, dictionary(), sink), std::runtime_error);
            EXPECT_EQ(settles, 1);
            EXPECT_EQ(chunks.size(), 1u);
            continue;
        }
        const CellContent cell = readS57Cell(file, dictionary(), sink);
        EXPECT_EQ(settles, 1);
        ASSERT_GT(chunks.size(), 1u);
        EXPECT_EQ(takenWhenSettled, chunks.size());
        const ObjectRecord* next = cell.objects.data();
        for (const std::span<const ObjectRecord>& chunk : chunks) {
            EXPECT_EQ(chunk.data(), next);
            next += chunk.size();
        }
        EXPECT_EQ(next, cell.objects.data() + cell.objects.size());
    }
}

// AA500003's header declares a one-byte field as two bytes, shifting the data-set name; two
// pairs of its records share identities; a seabed's qualifier list starts with an empty element.
TEST(S57CellReader, FaultyHeaderSharedIdentitiesAndListPositions)
{
    KORVAN_SHARED_DATA_OR_SKIP(file, "s57/AA500003/ENC_ROOT/AA500003.000");
    const CellContent cell = readS57Cell(file, dictionary());
    EXPECT_EQ(cell.dataSet.cellName, "AA500003");
    EXPECT_STREQ(cell.dataSet.info.name, "AA500003");
    auto warned = [&](const std::string& text) {
        return std::any_of(cell.warnings.begin(), cell.warnings.end(),
                           [&](const std::string& w) { return w.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(warned("\"A500003\""));
    EXPECT_TRUE(warned("feature records 14 and 22 share the identity 1810/365234185/12345"));
    EXPECT_TRUE(warned("feature records 74 and 75 share the identity 1810/1214732/1"));
    std::set<GeoId> ids;
    for (const ObjectRecord& o : cell.objects) EXPECT_TRUE(ids.insert(o.id).second) << o.key;

    // NATSUR 17,4 with NATQUA ,3: the qualifier belongs to the second bottom type.
    const auto seabed = std::find_if(cell.objects.begin(), cell.objects.end(), [](const ObjectRecord& o) {
        return o.id == makeObjectId(1810, 1214778, 1, "AA500003");
    });
    ASSERT_NE(seabed, cell.objects.end());
    ASSERT_TRUE(attributeOf(*seabed, 113) && attributeOf(*seabed, 114));
    EXPECT_EQ(*attributeOf(*seabed, 113)->Get<std::vector<int32_t>>(), (std::vector<int32_t>{17, 4}));
    EXPECT_EQ(*attributeOf(*seabed, 114)->Get<std::vector<int32_t>>(), (std::vector<int32_t>{0, 3}));
}

// Each feature record is stored under an identity of its own; a record without one (an update
// may insert such a record) or with one an earlier record holds is named in the cell's report.
TEST(S57CellReader, RecordsWithoutOrWithATakenIdentityAreReported)
{
    IdentityHolders holders;
    std::vector<std::string> warnings;
    const struct {
        uint16_t agency;
        uint32_t number;
        uint16_t subdivision;
        int record;
        GeoId id;
        const char* warning;  // null: none
    } cases[] = {
        {550, 1001, 1, 10, makeObjectId(550, 1001, 1, "AA500006"), nullptr},
        {550, 1002, 1, 11, makeObjectId(550, 1002, 1, "AA500006"), nullptr},
        {0, 0, 0, 12, makeRecordObjectId(12, "AA500006"), "AA500006: feature record 12 has no identity; it is kept as an object"},
        {550, 1001, 1, 13, makeRecordObjectId(13, "AA500006"),
         "AA500006: feature records 10 and 13 share the identity 550/1001/1; both are kept as objects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const size_t before = warnings.size();
        EXPECT_EQ(featureIdentity(c.agency, c.number, c.subdivision, c.record, "AA500006", holders, warnings), c.id);
        if (c.warning == nullptr) {
            EXPECT_EQ(warnings.size(), before);
        } else {
            ASSERT_EQ(warnings.size(), before + 1);
            EXPECT_EQ(warnings.back(), c.warning);
        }
    }
}

TEST(S57CellReader, RejectsWhatIsNotACell)
{
    korvan::test::TempProgramFolder home;
    const auto junk = home.write("JUNK0001.000", "not an ISO 8211 file");
    EXPECT_THROW(readS57Cell(junk, dictionary()), std::runtime_error);
    EXPECT_THROW(readS57Cell(home / "MISSING1.000", dictionary()), std::runtime_error);
}

std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A damaged cell file is refused with an error: a record cut short, a record or a field area
// that says it runs past the file, a field placed outside its record. A damaged update leaves
// the cell as its earlier files make it, with an error.
TEST(S57CellReader, DamagedFilesAreRefused)
{
    korvan::test::TempProgramFolder home;
    korvan::s57gen::writeTestCells(home.path());
    const std::string cell = bytesOf(home / "KV500001.000");
    const size_t record = size_t(std::stoul(cell.substr(0, 5)));  // the first data record, after the descriptions
    // Its first directory entry's position: after the tag and the length.
    const size_t position = record + 24 + size_t(cell[record + 23] - '0') + size_t(cell[record + 20] - '0');
    const size_t positionSize = size_t(cell[record + 21] - '0');
    auto damaged = [&](size_t at, const std::string& with) {
        std::string b = cell;
        b.replace(at, with.size(), with);
        return b;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut inside a record", cell.substr(0, record + 30)},
        {"a record longer than the file", damaged(record, "99999")},
        {"a field area past its record", damaged(record + 12, "99990")},
        {"a field outside its record", damaged(position, std::string(positionSize, '9'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = home.write(std::string("broken/KV500001.000"), c.bytes);
        EXPECT_THROW(readS57Cell(file, dictionary()), std::runtime_error);
    }

    const std::string update = bytesOf(home / "KV500001.001");
    home.write("cut/KV500001.000", cell);
    home.write("cut/KV500001.001", update.substr(0, update.size() - 20));
    const CellContent read = readS57Cell(home / "cut" / "KV500001.000", dictionary());
    EXPECT_FALSE(read.errors.empty());
    EXPECT_EQ(read.objects.size(), readS57Cell(home / "KV500001.000", dictionary()).objects.size() + 1)
        << "the base edition's objects, the object the update deletes among them";
}

// Whatever a file's bytes say, reading it ends with a cell or an error: every cut of a cell
// and every byte of it changed in turn (the sanitizer's builds watch each read).
TEST(S57CellReader, AnyDamageEndsInACellOrAnError)
{
    korvan::test::TempProgramFolder home;
    korvan::s57gen::writeTestCells(home.path());
    const std::string cell = bytesOf(home / "KV500002.000");
    const auto file = home / "damaged" / "KV500002.000";
    size_t refused = 0, tried = 0;
    auto attempt = [&](const std::string& bytes) {
        home.write("damaged/KV500002.000", bytes);
        ++tried;
        try {
            readS57Cell(file, dictionary());
        } catch (const std::runtime_error&) {
            ++refused;
        }
    };
    for (size_t cut = 0; cut < cell.size(); cut += 7) attempt(cell.substr(0, cut));
    for (size_t at = 0; at < cell.size(); at += 3) {
        std::string b = cell;
        b[at] = char(uint8_t(b[at]) ^ 0xa5);
        attempt(b);
    }
    EXPECT_GT(refused, 0u);
    EXPECT_LT(refused, tried);
}

// An update that gives attributes to a feature that had none gives them: the feature record
// gains its attribute field (GDAL's driver refused such an update and lost its attributes).
TEST(S57CellReader, AnUpdateGivesAttributesToAFeatureWithout)
{
    korvan::test::TempProgramFolder home;
    korvan::s57gen::CellHeader header;
    header.name = "KV500009";
    korvan::s57gen::S57Cell cell(header);
    constexpr int kBuoy = 17, kObjectName = 116, kColour = 75;
    korvan::s57gen::FeatureRef buoy = cell.addPoint(kBuoy, {}, {10.1, 54.05});
    const auto base = cell.write(home.path());
    korvan::s57gen::S57Update update(header, 1, "20260201");
    update.modify(buoy, {{kObjectName, "Fixture Buoy"}, {kColour, "3,1"}});
    update.write(home.path());

    const CellContent read = readS57Cell(base, dictionary());
    const ObjectRecord* o = firstOf(read, kBuoy);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->recordVersion, 2);
    ASSERT_TRUE(attributeOf(*o, kObjectName));
    EXPECT_EQ(*attributeOf(*o, kObjectName), Variant(std::string("Fixture Buoy")));
    ASSERT_TRUE(attributeOf(*o, kColour));
    EXPECT_EQ(*attributeOf(*o, kColour), Variant(std::vector<int32_t>{3, 1}));
    EXPECT_TRUE(read.warnings.empty()) << read.warnings.front();
}

// An update out of sequence (update 2 beside a base edition without update 1) is not applied,
// and the reading says so.
TEST(S57CellReader, AnUpdateOutOfSequenceIsReported)
{
    korvan::test::TempProgramFolder home;
    korvan::s57gen::CellHeader header;
    header.name = "KV500008";
    korvan::s57gen::S57Cell cell(header);
    korvan::s57gen::FeatureRef buoy = cell.addPoint(17, {}, {10.1, 54.05});
    const auto base = cell.write(home.path());
    korvan::s57gen::S57Update second(header, 2, "20260301");
    second.remove(buoy);
    const auto written = second.write(home.path());
    std::filesystem::rename(written, home / "KV500008.001");  // the first file of the sequence

    const CellContent read = readS57Cell(base, dictionary());
    EXPECT_EQ(read.objects.size(), 1u);
    EXPECT_EQ(read.dataSet.info.updateNumber, 0);
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_EQ(read.warnings[0], "update 2 does not follow update 0: it and the updates after it are not applied");
}

TEST(S57CellReader, LevelsFromUsageOrScale)
{
    EXPECT_EQ(levelOf(1, 0), 2);
    EXPECT_EQ(levelOf(6, 0), 7);
    EXPECT_EQ(levelOf(0, 10000000), 0);
    EXPECT_EQ(levelOf(0, 22000), 5);
    EXPECT_EQ(levelOf(0, 1000), 7);
}

}  // namespace
}  // namespace ce::import
