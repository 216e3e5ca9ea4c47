// The past tracks window through the program's start-up: the Track button opens it over the
// program's object store, and it counts the recorded tracks it shows.

#include <gtest/gtest.h>

#include <QToolButton>

#include <cstdlib>

#include "mainwindow/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/windows/TTrackDlg.h"

namespace korvan::mainwindow {
namespace {

class PastTracksStartupTest : public test::StartedWindowTest {
protected:
    std::unique_ptr<TForm1> form;
};

TEST_F(PastTracksStartupTest, TrackButtonOpensTheWindowOverTheRecordedTracks)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_NE(objects, nullptr);
    ASSERT_NE(form->TrackDlg, nullptr) << "the settings stage makes the window over the store";

    // Two recorded tracks of the last hours.
    objects::TDbObj& store = objects->store;
    for (int32_t id : {1001, 1002}) {
        objects::IdRecord t;
        t.kind = objects::kKindTrack;
        t.id = id;
        t.lat1 = objects::StoreUnits(59.0) + id;
        t.lon1 = objects::StoreUnits(10.0);
        t.time = uint32_t(std::time(nullptr)) - 600;
        t.type = 1;
        t.count = 10;
        t.length = id == 1001 ? 42 : 8;
        ASSERT_EQ(store.Engine().InsertRecord(objects::kIdFile, rec::Bytes(t)), 0);
    }
    form->TrackBtn->click();
    objects::TTrackDlg& dlg = *form->TrackDlg;
    ASSERT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.windowTitle(), "Past Tracks");
    EXPECT_EQ(dlg.pnTotal->Caption(), "2 tracks 5.0 NM");
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) dlg.grab().save(QString(keep) + "/TrackDlgStarted.png");
    dlg.btnHide->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(form->TrackBtn->isChecked()) << "Hide releases the Track buttons";
}

}  // namespace
}  // namespace korvan::mainwindow
