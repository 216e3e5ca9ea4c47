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

namespace korvan::mainwindow {
namespace {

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
    active = core::R_typ{};
    ASSERT_TRUE(store.LoadStoredRoute(route.id, active, {}, outcome));
    ASSERT_TRUE(userData->routeFiles.ExportActiveRoutes(
        core::ActiveRoute == &core::PrimaryRoute ? objects::LstRouteKind::kPrimary : objects::LstRouteKind::kSecondary));
    EXPECT_TRUE(std::filesystem::exists(win::ProgramFolder() / "Data" / "PrimaryRoute.lst"));
    active = core::R_typ{};
}

}  // namespace
}  // namespace korvan::mainwindow
