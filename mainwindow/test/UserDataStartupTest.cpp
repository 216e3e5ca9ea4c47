// The user-data copy through the program's start-up: a transfer archive uploaded by the partner
// station is imported into the program's object store, and the active route's LST copy is written.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/state/RouteRecord.h"
#include "mainwindow/ForMarinerObjects.h"
#include "mainwindow/ForUserData.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/StoreKeys.h"
#include "platform/win/Paths.h"
#include "sentences/decoder/DecodeSentences.h"

namespace korvan::mainwindow {
namespace {

// Runs a started main window against its object store by two routes and reads the result back
// through the store itself. The first test writes a route, packs it into an archive, deletes it
// and lets the window's import bring it back, then loads it as the active route and exports it.
// The second feeds checksummed sentences to the decoder and counts the records they leave. Both
// need the window started first, since the store belongs to it.
class UserDataStartupTest : public test::StartedWindowTest {
protected:
    std::unique_ptr<TForm1> form;
};

TEST_F(UserDataStartupTest, TransferArchiveIsImportedIntoTheStore)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_NE(objects, nullptr);
    ASSERT_TRUE(objects->open);
    auto* userData = dynamic_cast<UserDataOfStore*>(form->UserDataExchange);
    ASSERT_NE(userData, nullptr) << "the composition root connects the copy to the station transfer";

    // A route marked for the partner station, sent as the transfer archive.
    objects::TDbObj& store = objects->store;
    auto& engine = store.Engine();
    objects::IdRecord route;
    route.kind = objects::kKindRoute;
    route.id = 4242;
    route.lat1 = objects::StoreUnits(59.5);
    route.lon1 = objects::StoreUnits(10.5);
    route.time = 1'700'000'000u;
    route.type = objects::kReplicatedRouteType;
    std::strcpy(route.text, "Transfer");
    ASSERT_EQ(engine.InsertRecord(objects::kIdFile, rec::Bytes(route)), 0);
    // The points share the header's id, which ties them to the route, and are numbered from 1.
    // They lie 1000 and 2000 store units above the route's own latitude, on its longitude.
    for (uint16_t n : {1, 2}) {
        objects::PointRecord p;
        p.id = route.id;
        p.number = n;
        p.lat = route.lat1 + n * 1000;
        p.lon = route.lon1;
        ASSERT_EQ(engine.InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
    }
    const std::filesystem::path archive = win::ProgramFolder() / "Temp" / "TransferData.zip";
    objects::CopySelection transfer;
    transfer.kinds.routes = true;
    transfer.markedRoutes = true;
    ASSERT_TRUE(userData->copy.BackupUserData(archive, transfer, false, true, false));
    // With the route gone from the store, the later successful read can come only from the import.
    // These store calls return 0 for success, so a non-zero result here means the route is not
    // found.
    store.DeleteObject(objects::kKindRoute, route.id);
    objects::IdRecord found;
    ASSERT_NE(store.ReadHeader(objects::kKindRoute, route.id, found), 0);

    // The upload ends: the main window hands the file to the copy.
    std::filesystem::copy_file(archive, win::ProgramFolder() / "Data" / "TransferData.zip",
                               std::filesystem::copy_options::overwrite_existing);
    form->UserDataExchange->ImportTransferFile(win::ProgramFolder() / "Data" / "TransferData.zip", false);
    ASSERT_EQ(store.ReadHeader(objects::kKindRoute, route.id, found), 0) << "stored under its own id";
    EXPECT_STREQ(found.text, "Transfer");
    EXPECT_EQ(found.type, objects::kReplicatedRouteType);
    EXPECT_EQ(userData->window.replicationCountdown, 6);

    // The route loaded as the active route, written as the primary route's LST copy.
    objects::RouteLoadOutcome outcome;
    core::R_typ& active = *core::ActiveRoute;
    // The record is emptied before the load, so nothing from an earlier route can pass for loaded
    // data. It is emptied again at the end because it is global and outlives the window.
    active = core::R_typ{};
    ASSERT_TRUE(store.LoadStoredRoute(route.id, active, {}, outcome));
    ASSERT_TRUE(userData->routeFiles.ExportActiveRoutes(
        core::ActiveRoute == &core::PrimaryRoute ? objects::LstRouteKind::kPrimary : objects::LstRouteKind::kSecondary));
    EXPECT_TRUE(std::filesystem::exists(win::ProgramFolder() / "Data" / "PrimaryRoute.lst"));
    active = core::R_typ{};
}

// A symbol and a line with two points sent by another display on a sentence input.
TEST_F(UserDataStartupTest, ObjectSentencesOfAnInputAreStored)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_NE(objects, nullptr);
    auto withChecksum = [](std::string body) {
        // The checksum is the XOR of the characters after the leading $, written as two upper-case
        // hex digits. For "$AB" it is 0x41 ^ 0x42 = 0x03, which gives "*03" and the line end.
        uint8_t sum = 0;
        for (char c : body.substr(1)) sum ^= uint8_t(c);
        char tail[8];
        std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
        return body + tail;
    };
    for (const char* s : {"$PZRVS,120,2,5910.000,N,01010.000,E", "$PZRVP,0,5910.000,N,01010.000,E,0",
                          "$PZRVP,0,5911.000,N,01010.000,E,0", "$PZRVS,116,3,5900.000,N,01000.000,E"})
        sentences::DecodeSentences(0, -1, withChecksum(s));
    auto& engine = objects->store.Engine();
    int lines = 0, symbols = 0, points = 0;
    objects::IdRecord h;
    // The walk begins at the first id not below 200000, so records with smaller ids are not
    // counted. It ends at the first status other than 0.
    for (auto st = engine.ReadAtLeast(objects::IdIndex, objects::StoreKey::Id(engine, 200000), rec::Bytes(h)); st == 0;
         st = engine.ReadNext(objects::IdIndex, rec::Bytes(h))) {
        lines += h.kind == objects::kKindLine;
        symbols += h.kind == objects::kKindSymbol;
        // Point number 0 as the lower bound finds the object's first point. The index runs on into
        // the next object's points, so the loop also stops when the id changes.
        objects::PointRecord p;
        for (auto ps = engine.ReadAtLeast(objects::PointIndex, objects::StoreKey::Point(engine, h.id, 0), rec::Bytes(p));
             ps == 0 && p.id == h.id; ps = engine.ReadNext(objects::PointIndex, rec::Bytes(p)))
            ++points;
        // The point loop has read through another index of the same engine. Reading this header
        // again by its id puts the engine back on it, so that the outer ReadNext goes on to the
        // object after it.
        engine.ReadEqual(objects::IdIndex, objects::StoreKey::Id(engine, h.id), rec::Bytes(h));
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(symbols, 1);
    EXPECT_EQ(points, 2);
}

}  // namespace
}  // namespace korvan::mainwindow
