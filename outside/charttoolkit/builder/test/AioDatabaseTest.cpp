/*
 * Reads back, through the workspace interfaces, what the SENC builder made of generated notice
 * cells. A test compiles its cells with the fixture, opens the database as a workspace and
 * compares names, attributes, geometry and result codes with what the generator was asked to
 * write. The last test instead damages the compiled database and expects the workspace to open but
 * refuse its cells. The helpers flatten the toolkit's enumerations into vectors, so that the tests
 * can compare sizes and order.
 */
#include "outside/charttoolkit/builder/test/AioDatabaseFixture.h"

#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "outside/charttoolkit/RootCatalogFile.h"
#include "outside/charttoolkit/ToolkitFolders.h"

using namespace sdk;
using namespace sdk::gdb;
using sdk::test::AioDatabaseTest;

namespace {

// A feature's text attribute; "" when it has none.
std::string TextOf(IFeature& feature, int32_t code)
{
    SDKRefPtr<IAttributeCollection> attributes;
    SDKRefPtr<IAttribute> attribute;
    SDKAny value;
    // A failure at any step gives the same "" as a missing attribute. The rectangle test counts on
    // this for the coverage, which has no name.
    if (feature.GetAttributes(attributes.put()) != SDK_OK || attributes->GetAttribute(code, attribute.put()) != SDK_OK ||
        attribute->GetValue(&value) != SDK_OK || value.type != SDKAny::kString || !value.text)
        return {};
    return SDKStringToNarrow(*value.text);
}

// The data sets that pass the filter and the parameters, null meaning no restriction. An empty
// vector can stand for no match or for a failure; a caller that must tell them apart passes
// `result`.
std::vector<SDKRefPtr<IFeatureDataset>> Datasets(IWorkspace& workspace, geometry::IGeometry* filter, IQueryParameters* parameters,
                                                 SDKResult* result = nullptr)
{
    std::vector<SDKRefPtr<IFeatureDataset>> out;
    SDKRefPtr<IEnumDataset> sets;
    const SDKResult rc = workspace.EnumDatasets(filter, parameters, sets.put());
    if (result) *result = rc;
    if (!sets) return out;
    sets->Reset();
    // The end of an enumeration is SDK_S_FALSE with a null item, which is not a failure code, so
    // the loop compares with SDK_OK itself.
    for (SDKRefPtr<IDataset> set; sets->Next(set.put()) == SDK_OK && set;) {
        SDKRefPtr<IFeatureDataset> features;
        if (QueryAs(set.get(), features) == SDK_OK) out.push_back(features);
    }
    return out;
}

// The features of one data set that the filter lets through, null letting all through. A failed
// enumeration gives an empty vector, which the callers' comparisons of sizes and names then show.
std::vector<SDKRefPtr<IFeature>> Features(IFeatureDataset& set, geometry::IGeometry* filter)
{
    std::vector<SDKRefPtr<IFeature>> out;
    SDKRefPtr<IEnumFeature> features;
    if (set.EnumFeatures(filter, 0, 0, features.put()) != SDK_OK) return out;
    features->Reset();
    for (SDKRefPtr<IFeature> f; features->Next(f.put()) == SDK_OK && f;) out.push_back(f);
    return out;
}

// Degrees to the chart engine's integer units, 2^32 to the full circle: 90 degrees give
// 1073741824. The argument must stay below 180, which would give 2147483648, one more than int32_t
// holds.
int32_t ToGeo(double degrees) { return int32_t(std::llround(degrees * 4294967296.0 / 360.0)); }

}  // namespace

TEST_F(AioDatabaseTest, KeepsTheNoticesTheirNamesAndTheCellsTheyAffect)
{
    CompileStandardSet();
    const auto workspace = Open();
    ASSERT_TRUE(workspace);

    // The data set catalogue: name, edition and update of each cell.
    SDKRefPtr<ICatalog> catalog;
    ASSERT_EQ(workspace->GetCatalog(kCatalogDatasets, catalog.put()), SDK_OK);
    SDKRefPtr<IEnumCatalogEntry> entries;
    // 1 is the one flags value the catalogue accepts; others give SDK_E_ARGUMENT.
    ASSERT_EQ(catalog->EnumEntries(1, entries.put()), SDK_OK);
    std::vector<std::string> names;
    for (SDKRefPtr<ICatalogEntry> entry; entries->Next(entry.put()) == SDK_OK;) {
        SDKAny name, edition, update;
        ASSERT_EQ(entry->GetProperty(kEntryName, &name), SDK_OK);
        ASSERT_EQ(entry->GetProperty(kEntryEdition, &edition), SDK_OK);
        ASSERT_EQ(entry->GetProperty(kEntryUpdate, &update), SDK_OK);
        EXPECT_EQ(edition.type, SDKAny::kInt32);
        EXPECT_EQ(edition.number, 1);
        EXPECT_EQ(update.number, 0);
        names.push_back(SDKStringToNarrow(*name.text));
    }
    // Compared as a vector, so the order of the cells counts as well as their names.
    EXPECT_EQ(names, (std::vector<std::string>{"GB800001", "GB800002"}));
    EXPECT_EQ(workspace->GetCatalog(3, catalog.put()), SDK_E_NOT_FOUND);

    // Every notice of the set, by class, name and ENCAFF.
    SDKRefPtr<IQueryParameters> parameters;
    SDKRefPtr<IWorkspaceFactory> factory;
    SDKRefPtr<IWorkspaceFactoryUtil> util;
    ASSERT_EQ(workspace->GetWorkspaceFactory(factory.put()), SDK_OK);
    ASSERT_EQ(QueryAs(factory.get(), util), SDK_OK);
    ASSERT_EQ(util->CreateQueryParameters(parameters.put()), SDK_OK);
    // The layer narrows the data sets to cells that hold notices. It does not narrow the features
    // within them, which is why the loop below has to leave out class 302 itself.
    ASSERT_EQ(parameters->SetParameter(kQueryLayer, SDKAnyInitInteger(SDKAny::kInt64, kOverlayLayer)), SDK_OK);
    std::map<std::string, std::pair<int32_t, std::string>> notices;
    std::set<uint32_t> datasetIds;
    for (const auto& set : Datasets(*workspace, nullptr, parameters.get()))
        for (const auto& feature : Features(*set, nullptr)) {
            int32_t code = 0;
            ASSERT_EQ(feature->GetClassCode(&code), SDK_OK);
            if (code == 302) continue;
            // Keyed by name, so two notices of one name would fall together and the size check
            // after the loop would fail.
            notices[TextOf(*feature, 116)] = {code, TextOf(*feature, 22284)};
            ObjectID id;
            ASSERT_EQ(feature->GetObjectID(&id), SDK_OK);
            datasetIds.insert(id.first);
            // The identifier taken from the enumeration must lead back to the same feature when it
            // is looked up directly.
            SDKRefPtr<IFeature> again;
            ASSERT_EQ(workspace->GetFeature(id, again.put()), SDK_OK);
            EXPECT_EQ(TextOf(*again, 116), TextOf(*feature, 116));
            EXPECT_FALSE(TextOf(*feature, 158).empty());  // TXTDSC
        }
    ASSERT_EQ(notices.size(), korvan::s57gen::kAioNotices.size());
    for (const auto& n : korvan::s57gen::kAioNotices) {
        SCOPED_TRACE(n.name);
        // operator[] makes an entry of class 0 and empty text for a name that was not read, so a
        // lost notice fails here under its own name.
        EXPECT_EQ(notices[n.name], (std::pair<int32_t, std::string>{n.objectClass, n.encaff}));
    }
    // The first half of an identifier is the index of the cell in the database. Both 0 and 1 must
    // occur, so both cells gave notices; index 7 in the next check is past the two cells.
    EXPECT_EQ(datasetIds, (std::set<uint32_t>{0, 1}));
    EXPECT_EQ(workspace->GetFeature({7, 1}, SDKRefPtr<IFeature>().put()), SDK_E_NOT_FOUND);
}

TEST_F(AioDatabaseTest, OpensTheFilesTheNoticesNameFromItsFilesFolderOnly)
{
    CompileStandardSet();
    const auto workspace = Open();
    ASSERT_TRUE(workspace);
    gdb::IFileDatasetSP file;
    ASSERT_EQ(workspace->OpenFileDataset(u"GB800002_1.TXT", file.put()), SDK_OK);
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    ASSERT_EQ(file->GetContent(&data, &size), SDK_OK);
    // rfind with position 0 can match at the start alone, so this asks whether the text begins
    // with the notice's name.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size).rfind(korvan::s57gen::kAioNotices[6].name, 0), 0u);
    ASSERT_EQ(workspace->OpenFileDataset(u"GB800002_1.TIF", file.put()), SDK_OK);
    // Names are chart data: nothing outside the files folder is opened.
    const std::filesystem::path outside = folder_ / "secret.TXT";
    { std::ofstream(outside) << "not for the chart"; }
    // The link has a plain name and lies inside the files folder, so a look at the name alone
    // would let it through; its target lies outside.
    std::filesystem::create_symlink(outside, database() / kDatabaseFilesFolder / "LINK.TXT");
    // Refused are steps to a parent folder, the empty name, a drive prefix, an absolute path, and
    // a path through a subfolder even though it would lead back to a file that exists.
    for (const std::u16string name : {u"../root.cat", u"..", u"", u"C:SECRET.TXT", u"/etc/passwd", u"sub/../GB800002_1.TXT", u"LINK.TXT"}) {
        SCOPED_TRACE(SDKStringToNarrow(name));
        EXPECT_EQ(workspace->OpenFileDataset(name, file.put()), SDK_E_ARGUMENT);
        EXPECT_FALSE(file);
    }
    // A well-formed name without a file gets another code than a name that is refused.
    EXPECT_EQ(workspace->OpenFileDataset(u"NONE.TXT", file.put()), SDK_E_NOT_FOUND);
}

TEST_F(AioDatabaseTest, QueriesDatasetsAndFeaturesByRectangleWithTheirAreas)
{
    CompileStandardSet();
    const auto workspace = Open();
    ASSERT_TRUE(workspace);
    SDKRefPtr<IWorkspaceFactory> factory;
    SDKRefPtr<IWorkspaceFactoryUtil> util;
    workspace->GetWorkspaceFactory(factory.put());
    ASSERT_EQ(QueryAs(factory.get(), util), SDK_OK);

    // Around the first notice of the generated cell only.
    SDKRefPtr<geometry::IGeometry> rect;
    // Corners go in as south, west, north, east, latitude first. GetCoordinates further down gives
    // west, south, east, north.
    ASSERT_EQ(util->CreateRectangleGeometry(ToGeo(54.025), ToGeo(10.03), ToGeo(54.05), ToGeo(10.05), rect.put()), SDK_OK);
    const auto sets = Datasets(*workspace, rect.get(), nullptr);
    ASSERT_EQ(sets.size(), 1u);
    SDKString name;
    sets[0]->GetName(&name);
    EXPECT_EQ(name, u"GB800001");
    std::vector<std::string> found;
    for (const auto& f : Features(*sets[0], rect.get())) found.push_back(TextOf(*f, 116));
    EXPECT_EQ(found, (std::vector<std::string>{"", "T 01/26 Wreck buoy moved"}));  // the coverage, the notice

    // A notice's area: one ring of five points in the chart engine's units.
    const auto notice = Features(*sets[0], rect.get()).back();
    SDKRefPtr<geometry::IGeometry> geometry;
    ASSERT_EQ(notice->GetGeometry(geometry.put()), SDK_OK);
    int32_t type = 0;
    geometry->GetGeometryType(&type);
    EXPECT_EQ(type, geometry::kGeometryArea);
    SDKRefPtr<geometry::IGeometryCollection> rings;
    ASSERT_EQ(QueryAs(geometry.get(), rings), SDK_OK);
    uint32_t count = 0;
    rings->GetGeometryCount(&count);
    // One ring means an outer boundary without holes.
    ASSERT_EQ(count, 1u);
    SDKRefPtr<geometry::IGeometry> ring;
    ASSERT_EQ(rings->GetGeometry(0, ring.put()), SDK_OK);
    SDKRefPtr<geometry::IPointCollection> points;
    ASSERT_EQ(ring->GetPointCollection(0, points.put()), SDK_OK);
    points->GetPointCount(&count);
    ASSERT_EQ(count, 5u);
    std::vector<GeoIntPoint> corners(5);
    ASSERT_EQ(points->GetPoints(0, 5, geometry::kPointFormGeoInt, corners.data()), SDK_OK);
    // This corner lies south-west of the query rectangle, which starts at 54.025 and 10.03, so a
    // notice found by a rectangle comes with its whole area, not cut to it. The tolerance of 2
    // units is under 2 cm on the ground.
    EXPECT_NEAR(corners[0].lon, ToGeo(10.02), 2);
    EXPECT_NEAR(corners[0].lat, ToGeo(54.02), 2);
    // Five points from index 1 would need index 5 of a ring that ends at 4. The call is refused,
    // not answered with the four points there are.
    EXPECT_EQ(points->GetPoints(1, 5, geometry::kPointFormGeoInt, corners.data()), SDK_E_ARGUMENT);

    // The data set's envelope and coverage.
    SDKRefPtr<geometry::IEnvelope> envelope;
    ASSERT_EQ(sets[0]->GetEnvelope(envelope.put()), SDK_OK);
    int32_t w, s, e, n;
    ASSERT_EQ(envelope->GetCoordinates(geometry::kCoordinatesGeoInt, &w, &s, &e, &n), SDK_OK);
    EXPECT_NEAR(w, ToGeo(9.90), 2);
    EXPECT_NEAR(n, ToGeo(54.20), 2);
    ASSERT_EQ(sets[0]->GetGeometry(geometry.put()), SDK_OK);
    geometry->GetGeometryType(&type);
    EXPECT_EQ(type, geometry::kGeometryArea);

    // Far away from both cells: nothing.
    ASSERT_EQ(util->CreateRectangleGeometry(ToGeo(-10), ToGeo(100), ToGeo(-9), ToGeo(101), rect.put()), SDK_OK);
    // Starts as SDK_OK so that the code checked below must come from the call. No match is
    // reported as SDK_E_NOT_FOUND, not as an empty enumeration.
    SDKResult result = SDK_OK;
    EXPECT_TRUE(Datasets(*workspace, rect.get(), nullptr, &result).empty());
    EXPECT_EQ(result, SDK_E_NOT_FOUND);
}

TEST_F(AioDatabaseTest, ReadsBadNoticesWhole)
{
    korvan::s57gen::writeAioBulkCell(folder_ / "bulk", 20, true);
    ASSERT_EQ(Compile(folder_ / "bulk"), SDK_OK);
    const auto workspace = Open();
    ASSERT_TRUE(workspace);
    // The coverage has no name and is counted under the key "", the 1 in the sum below.
    std::map<std::string, uint32_t> vertices;  // by name: the points of the first ring (0: no geometry)
    for (const auto& set : Datasets(*workspace, nullptr, nullptr))
        for (const auto& f : Features(*set, nullptr)) {
            SDKRefPtr<geometry::IGeometry> geometry;
            SDKRefPtr<geometry::IGeometryCollection> rings;
            SDKRefPtr<geometry::IGeometry> ring;
            SDKRefPtr<geometry::IPointCollection> points;
            // Stays 0 when any step on the way to the first ring fails, so a feature without a
            // usable area still gets its entry.
            uint32_t count = 0;
            if (f->GetGeometry(geometry.put()) == SDK_OK && QueryAs(geometry.get(), rings) == SDK_OK &&
                rings->GetGeometry(0, ring.put()) == SDK_OK && ring->GetPointCollection(0, points.put()) == SDK_OK)
                points->GetPointCount(&count);
            vertices[TextOf(*f, 116)] = count;
        }
    // The notices, the bad ones with a geometry, the coverage: a notice without geometry is in
    // no place and is not listed.
    EXPECT_EQ(vertices.size(), 20u + 3u + 1u);
    EXPECT_FALSE(vertices.count("T no geometry"));
    // The long ring must come back with all its points, neither thinned nor cut at some limit.
    EXPECT_EQ(vertices["N.I. many vertices"], 100001u);
    EXPECT_EQ(vertices["P self-crossing"], 5u);
    EXPECT_EQ(vertices["T degenerate"], 3u);
}

TEST_F(AioDatabaseTest, ADatabaseWhoseRootCatalogueNamesMissingCellsIsDamaged)
{
    CompileStandardSet();
    auto content = ReadRootCatalog(database());
    ASSERT_TRUE(content);
    // The store holds no cell of this name, so from here on the root catalogue and the store
    // disagree.
    content->cells.push_back("GB899999");
    ASSERT_TRUE(WriteRootCatalog(database(), *content));
    const auto workspace = Open();
    ASSERT_TRUE(workspace);  // its properties can be read, its cells not
    SDKRefPtr<ICatalog> catalog;
    // Opening does not show the damage; it comes out with the first call that needs the cells.
    EXPECT_EQ(workspace->GetCatalog(kCatalogDatasets, catalog.put()), SDK_E_DATABASE);
    SDKRefPtr<IEnumDataset> sets;
    EXPECT_EQ(workspace->EnumDatasets(nullptr, nullptr, sets.put()), SDK_E_DATABASE);
    EXPECT_FALSE(sets);

    // A corrupt store: the same.
    std::filesystem::resize_file(database() / "chart.sqlite", 100);
    // Another workspace object, since each makes its own StoreContent.
    const auto broken = Open();
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->GetCatalog(kCatalogDatasets, catalog.put()), SDK_E_DATABASE);
}
