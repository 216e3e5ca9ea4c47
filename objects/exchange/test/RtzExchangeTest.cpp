// Routes to RTZ files and back into the object store.

#include <cstring>
#include <stdexcept>

#include "objects/exchange/RtzExchange.h"
#include "objects/routes/RoutePrintout.h"
#include "objects/routes/test/RouteFixture.h"
#include "objects/test/StoreFixture.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "platform/win/TextCodec.h"
#include "routefiles/test/RtzSchemaCheck.h"
#include "tests/TestSupport.h"

namespace korvan::objects::test {
namespace {

// Gives each test an open store, a connected main window and a route of four waypoints that is
// both the primary and the active one. Message boxes are recorded instead of shown, and a test
// sets the operator's answer beforehand.
class RtzExchangeTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Open();
        core::Connect(&window);
        core::PrimaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
        MakeRoute(core::PrimaryRoute, {{59.9, 10.7}, {59.8, 10.6}, {59.6, 10.55}, {59.3, 10.5}}, 0, 120, 0);
        core::R_typ& r = core::PrimaryRoute;
        std::strcpy(r.name, "Oslo outbound");
        // Values set on single waypoints show whether the file and the store carry them for the
        // right waypoint. The speed is in tenths of a knot, so 85 is 8.5 kn.
        r.waypoints[1].legSpeed = 85;
        r.waypoints[1].xtd = 25;
        r.waypoints[2].turnRadius = 50;
        r.waypoints[2].remarks = "Pilot boards";
        RecomputeRoute(r);
    }
    // The window is a member of the fixture, so it is disconnected before the fixture is
    // destroyed.
    void TearDown() override { core::Connect(static_cast<core::MainWindowForCore*>(nullptr)); }

    // The stored route `id` as the store's drawing loads it.
    core::R_typ Load(int32_t id) {
        // Loads into a fresh record, so nothing from the imported route can hide a value the store
        // has lost. The check is an EXPECT because an ASSERT cannot be used in a function that
        // returns a value.
        core::R_typ loaded;
        RouteLoadOutcome outcome;
        EXPECT_TRUE(db->LoadStoredRoute(id, loaded, RouteLoadOptions{}, outcome));
        return loaded;
    }
    // Only forms the path; a test creates the Data folder itself before it writes there.
    std::filesystem::path File(const char* name) { return home.path() / "Data" / name; }

    // The counts are asserted first because the loop indexes both routes by the count of `a`. A
    // failed ASSERT leaves this helper only, and the calling test goes on.
    static void ExpectSameRoute(const core::R_typ& a, const core::R_typ& b) {
        ASSERT_EQ(a.count, b.count);
        EXPECT_STREQ(a.name, b.name);
        EXPECT_EQ(a.defaultSpeed, b.defaultSpeed);
        EXPECT_EQ(a.defaultXtd, b.defaultXtd);
        EXPECT_EQ(a.defaultRadius, b.defaultRadius);
        for (int i = 0; i < a.count; ++i) {
            SCOPED_TRACE(i);
            const core::WP_typ &x = a.waypoints[i], &y = b.waypoints[i];
            // Positions may differ by 2/600000 of a degree, which is 0.0002 minutes or about 0.4 m
            // of latitude, to allow for rounding on the way through the file.
            EXPECT_NEAR(ce::geo::nrm2deg(x.lat), ce::geo::nrm2deg(y.lat), 2.0 / 600000);
            EXPECT_NEAR(ce::geo::nrm2deg(x.lon), ce::geo::nrm2deg(y.lon), 2.0 / 600000);
            EXPECT_EQ(x.legSpeed, y.legSpeed);
            EXPECT_EQ(x.xtd, y.xtd);
            // The turn radius of the first waypoint is left out; its other values are compared
            // like those of the rest.
            if (i > 0) {
                EXPECT_EQ(x.turnRadius, y.turnRadius);
            }
            EXPECT_EQ(x.stayMinutes, y.stayMinutes);
            EXPECT_EQ(x.remarks, y.remarks);
        }
    }

    core::test::NeutralMainWindow window;
    vcl::RecordingMessageBoxes boxes;
    // Declared after `boxes`, so it is destroyed first, while the recorder it refers to still
    // exists.
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
};

// Follows one route through export, import, an edit in the route table, and export and import
// again. A value lost at one stage shows up in the comparison after it.
TEST_F(RtzExchangeTest, EditedRouteIsStoredExportedAndImportedBackIdentically) {
    std::filesystem::create_directories(home.path() / "Data");
    ASSERT_TRUE(ExportRtz(core::PrimaryRoute, File("outbound.rtz"), kRouteSavedText));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Saved");

    core::R_typ imported;
    ASSERT_TRUE(ImportRtz(*db, imported, File("outbound.rtz"), {now, false}));
    ASSERT_NE(imported.routeId, 0);
    // The comparison needs the route loaded from the store, since a successful import leaves
    // `imported` with a count of 0.
    core::R_typ stored = Load(imported.routeId);
    ExpectSameRoute(core::PrimaryRoute, stored);

    // Edit the stored route in the editor's table: the store takes the change.
    stored.state = 1;
    RecomputeRoute(stored);
    core::ActiveRoute = &stored;
    FakeProgram program;
    FakeStoreWrites writes;
    RouteTable table(program);
    table.ConnectStore(*db, writes);
    ASSERT_TRUE(table.UpdateRoute(true));
    table.editCol = kColSpeed;
    // Table rows count from 1, so row 3 is waypoints[2], and the typed "14.5" is stored as 145
    // tenths of a knot.
    table.editRow = 3;
    table.editText = "14.5";
    table.editInProgress = true;
    table.ApplyCellEdit();
    // `stored` is local to this test, so the active route is pointed back at the primary one
    // before it goes out of scope.
    core::ActiveRoute = &core::PrimaryRoute;
    // Loaded anew to show that the edit reached the store and not only the route in memory.
    core::R_typ edited = Load(imported.routeId);
    EXPECT_EQ(edited.waypoints[2].legSpeed, 145);

    // And round the circle once more, as a file and as a package; the file is valid RTZ 1.0.
    edited.state = 1;
    RecomputeRoute(edited);
    for (const char* name : {"edited.rtz", "edited.rtzp"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ExportRtz(edited, File(name), kRouteSavedText));
        core::R_typ again;
        boxes.Answer(vcl::IDNO);  // same id: keep the stored one, store under a new id
        ASSERT_TRUE(ImportRtz(*db, again, File(name), {now, false}));
        ExpectSameRoute(edited, Load(again.routeId));
    }
    // Stands last because it skips the test when the schema is not available; the round trips have
    // been checked by then.
    KORVAN_SHARED_DATA_OR_SKIP(schema, ::korvan::test::kRtz10Schema);
    ::korvan::test::ExpectSchemaValid(schema, File("edited.rtz"));
}

// The stored route keeps the letters of its name: the list shows the header's text.
TEST_F(RtzExchangeTest, TheStoredRouteKeepsTheNordicLettersOfItsName) {
    std::filesystem::create_directories(home.path() / "Data");
    win::StoreFixedText(core::PrimaryRoute.name, sizeof core::PrimaryRoute.name,
                        "Troms\xC3\xB8 - \xC3\x85lesund via \xC3\x86r\xC3\xB8 and the long northern lead");
    ASSERT_TRUE(ExportRtz(core::PrimaryRoute, File("north.rtz"), kRouteSavedText));
    core::R_typ imported;
    ASSERT_TRUE(ImportRtz(*db, imported, File("north.rtz"), {now, false}));
    IdRecord header;
    ASSERT_EQ(db->ReadHeader(kKindRoute, imported.routeId, header), 0);
    // The expected text is 29 characters but 33 bytes in UTF-8, as four of its letters take two
    // bytes each. The field holds one byte for a letter, so the cut falls after "and " with its
    // blank kept.
    EXPECT_EQ(win::LoadFixedText(header.text, sizeof header.text),
              "Troms\xC3\xB8 - \xC3\x85lesund via \xC3\x86r\xC3\xB8 and ")
        << "the name cut to the 29 characters of the field";
    const core::R_typ stored = Load(imported.routeId);
    EXPECT_EQ(win::LoadFixedText(stored.name, sizeof stored.name),
              "Troms\xC3\xB8 - \xC3\x85lesund via \xC3\x86r\xC3\xB8 and ");
}

// An answer box that gives way: the import ends with false and the store as it was.
TEST_F(RtzExchangeTest, AnImportThatFailsUnexpectedlyGivesFalseAndLeavesTheStore) {
    std::filesystem::create_directories(home.path() / "Data");
    // A fixed id makes the second import meet the stored route and ask its question, which is
    // where the box throws. The first import finds the store empty and asks nothing.
    core::PrimaryRoute.routeId = 4242;
    ASSERT_TRUE(ExportRtz(core::PrimaryRoute, File("same.rtz"), kRouteSavedText));
    core::R_typ first;
    ASSERT_TRUE(ImportRtz(*db, first, File("same.rtz"), {now, false}));
    ASSERT_EQ(first.routeId, 4242);

    struct FailingBoxes : vcl::MessageBoxes {
        int Show(const std::string&, const std::string&, uint32_t) override { throw std::runtime_error("no answer"); }
    } failing;
    // Takes the place of the fixture's recorder for the rest of the test. The exception comes
    // after the transaction has begun and before the old route is deleted, so unwinding has to
    // abort it.
    vcl::ScopedService<vcl::MessageBoxes> useFailing{failing};
    core::R_typ again;
    EXPECT_FALSE(ImportRtz(*db, again, File("same.rtz"), {now, false}));
    EXPECT_EQ(CountPoints(4242), 4) << "the stored route stays";
    int routes = 0;
    IdRecord h;
    auto& e = db->Engine();
    // Starts at the lowest possible id of the route kind and steps through the index until the
    // kind changes or the records end, counting one header for each route.
    for (auto st = e.ReadAtLeast(KindIdIndex, StoreKey::KindId(e, kKindRoute, INT32_MIN), rec::Bytes(h));
         st == 0 && h.kind == kKindRoute; st = e.ReadNext(KindIdIndex, rec::Bytes(h)))
        ++routes;
    EXPECT_EQ(routes, 1) << "and no second one was added";
}

// Imports the same file three times: into an empty store, over the stored route with Yes, and
// beside it with No.
TEST_F(RtzExchangeTest, SameIdIsReplacedOnYesAndKeptOnNo) {
    std::filesystem::create_directories(home.path() / "Data");
    core::PrimaryRoute.routeId = 123456;
    ASSERT_TRUE(ExportRtz(core::PrimaryRoute, File("a.rtz"), kRouteSavedText));
    core::R_typ first;
    ASSERT_TRUE(ImportRtz(*db, first, File("a.rtz"), {now, false}));
    const int32_t id = first.routeId;
    EXPECT_EQ(CountPoints(id), 4);

    boxes.Clear();
    boxes.Answer(vcl::IDYES);
    core::R_typ replaced;
    ASSERT_TRUE(ImportRtz(*db, replaced, File("a.rtz"), {now, false}));
    EXPECT_EQ(boxes.Calls().front().caption, "RTZ Import");
    EXPECT_EQ(replaced.routeId, id);
    // Still four points and not eight: the old route's points went with it before the new ones
    // were written.
    EXPECT_EQ(CountPoints(id), 4);

    boxes.Answer(vcl::IDNO);
    core::R_typ copy;
    ASSERT_TRUE(ImportRtz(*db, copy, File("a.rtz"), {now, false}));
    EXPECT_NE(copy.routeId, id);
    EXPECT_TRUE(HasHeader(kKindRoute, id));
    EXPECT_TRUE(HasHeader(kKindRoute, copy.routeId));
}

TEST_F(RtzExchangeTest, BadFilesStoreNothing) {
    std::filesystem::create_directories(home.path() / "Data");
    core::R_typ route;
    EXPECT_FALSE(ImportRtz(*db, route, File("missing.rtz"), {now, false}));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Import failed");
    // Only the start of the text is compared, because the reason after it comes from the RTZ
    // manager.
    EXPECT_EQ(boxes.Calls()[0].text.rfind("File load failed\nReason:", 0), 0u);

    // One waypoint only: no file is written for it, and a file holding one is refused.
    core::PrimaryRoute.count = 1;
    EXPECT_FALSE(ExportRtz(core::PrimaryRoute, File("one.rtz"), kRouteSavedText));
    EXPECT_FALSE(std::filesystem::exists(File("one.rtz")));
    home.write("Data/one.rtz",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<route version=\"1.0\" xmlns=\"http://www.cirm.org/RTZ/1/0\">"
               "<routeInfo routeName=\"One\"/><waypoints><waypoint id=\"1\"><position lat=\"59\" lon=\"10\"/></waypoint>"
               "</waypoints></route>\n");
    boxes.Clear();
    EXPECT_FALSE(ImportRtz(*db, route, File("one.rtz"), {now, false}));
    // Whether the conversion or the count check refuses the file is left open; the last box must
    // say that the import failed.
    ASSERT_FALSE(boxes.Calls().empty());
    EXPECT_EQ(boxes.Calls().back().caption, "Import failed");
    IdRecord h;
    // A status other than 0 means the index has no first record, so neither import left a header
    // of any kind.
    EXPECT_NE(db->Engine().FirstRecord(KindIdIndex, rec::Bytes(h)), 0) << "nothing stored";
}

}  // namespace
}  // namespace korvan::objects::test
