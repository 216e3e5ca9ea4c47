// The replace question in the started program: the copy of an older version of a stored route
// asks "Replace route ..." with both times, and "No to all" keeps the stored route; a newer
// copy replaces it without a question. The window is grabbed by day and at night.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "mainwindow/TForm1.h"
#include "mainwindow/links/objects/ForUserData.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/test/MarkedRoute.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "navtools/copydlg/ReplaceQuestionTexts.h"
#include "navtools/copydlg/TDlgCopy.h"
#include "objects/StoreKeys.h"
#include "platform/vcl/ModalRunner.h"
#include "platform/win/Paths.h"

namespace korvan::mainwindow {
namespace {

constexpr uint32_t kHour = 3600;

// The stored route's header rewritten with another time.
void SetStoredTime(objects::TDbObj& store, int32_t id, uint32_t time)
{
    objects::IdRecord header;
    ASSERT_EQ(store.ReadHeader(objects::kKindRoute, id, header), 0);
    header.time = time;
    ASSERT_EQ(store.Engine().UpdateRecord(objects::kIdFile, rec::Bytes(header)), 0);
}

class ReplaceQuestionStartup : public test::StartedWindowTest {
protected:
    std::unique_ptr<TForm1> form;
};

TEST_F(ReplaceQuestionStartup, AnOlderCopyOfAStoredRouteAsksAndNoToAllKeepsTheStoredOne)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_NE(objects, nullptr);
    auto* userData = dynamic_cast<UserDataOfStore*>(form->UserDataExchange);
    ASSERT_NE(userData, nullptr);
    objects::TDbObj& store = objects->store;

    // The route copied as it was, then changed here an hour later.
    objects::IdRecord route = test::StoreMarkedRoute(store, 12, "Harbour approach", 59.5);
    const std::filesystem::path archive = win::ProgramFolder() / "Temp" / "older.zip";
    objects::CopySelection routes;
    routes.kinds.routes = true;
    ASSERT_TRUE(userData->copy.BackupUserData(archive, routes, false, true, false));
    route.time += kHour;
    SetStoredTime(store, route.id, route.time);

    vcl::RecordingModalRunner runner;
    vcl::ScopedService<vcl::ModalRunner> use(runner);
    std::string caption, dated, older, name;
    runner.Answer([&](QDialog& dialog) {
        auto& question = dynamic_cast<navtools::TDlgCopy&>(dialog);
        caption = question.windowTitle().toStdString();
        name = question.Text->text().toStdString();
        dated = question.TxtDated->text().toStdString();
        older = question.TxtOlder->text().toStdString();
        question.show();
        test::KeepDayAndNight(question, "DlgCopy");
        question.btnNoAll->click();
        return question.result();
    });
    ASSERT_TRUE(userData->copy.BackupUserData(archive, routes, false, false, false));
    ASSERT_EQ(runner.Runs().size(), 1u);
    EXPECT_EQ(runner.Runs()[0], "DlgCopy");
    EXPECT_EQ(caption, "Replace route 12");
    EXPECT_EQ(name, "Harbour approach");
    EXPECT_EQ(dated, navtools::ReplaceTimeText(route.time));
    EXPECT_EQ(older, navtools::ReplaceTimeText(route.time - kHour));
    objects::IdRecord found;
    ASSERT_EQ(store.ReadHeader(objects::kKindRoute, route.id, found), 0);
    EXPECT_EQ(found.time, route.time) << "the stored route kept";

    // A newer copy replaces the stored route without a question.
    route.time -= 2 * kHour;
    SetStoredTime(store, route.id, route.time);
    ASSERT_TRUE(userData->copy.BackupUserData(archive, routes, false, false, false));
    EXPECT_EQ(runner.Runs().size(), 1u);
    ASSERT_EQ(store.ReadHeader(objects::kKindRoute, route.id, found), 0);
    EXPECT_EQ(found.time, route.time + kHour);
}

}  // namespace
}  // namespace korvan::mainwindow
