// The AIS data window on a started main window: the Log page's "Query ais database" shows it
// while down, it browses the AIS information file of the program's own object store, and
// hiding it releases the button.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/StoreRecords.h"
#include "targets/TAisDbDlg.h"

namespace korvan::mainwindow::test {
namespace {

class AisDataStartupTest : public StartedWindowTest {
protected:
    ~AisDataStartupTest() override { form.reset(); }
    std::unique_ptr<TForm1> form;
};

TEST_F(AisDataStartupTest, LogPageButtonShowsTheStoresStations)
{
    targets::TAisDbDlg aisData;  // made at program start with the other windows
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners && mariners->open);
    objects::AisInfoRecord station{};
    station.mmsi = 244123456;
    station.imo = 9876543;
    std::strcpy(station.callSign, "PDAB");
    std::strcpy(station.name, "NORDSTER");
    station.lastReport = 1'700'000'000;
    ASSERT_EQ(mariners->store.Engine().InsertRecord(objects::kAisFile, rec::Bytes(station)), 0);

    auto* button = form->findChild<QToolButton*>("btnAisDb");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parentWidget(), form->TabLog);
    button->click();
    ASSERT_TRUE(aisData.isVisible());
    EXPECT_EQ(aisData.frameGeometry().bottom(), form->frameGeometry().bottom()) << "at the main window's foot";
    QTest::keyClick(aisData.edName, Qt::Key_Up);
    EXPECT_EQ(aisData.edName->text(), "NORDSTER");
    EXPECT_EQ(aisData.edMmsi->text(), "244123456");
    EXPECT_EQ(aisData.edImo->text(), "009876543");
    if (const char* keep = std::getenv("KORVAN_SHOT_FOLDER")) aisData.grab().save(QString(keep) + "/AisDataStarted.png");

    aisData.hide();
    EXPECT_FALSE(button->isChecked()) << "hiding the window releases the button";
    button->click();
    EXPECT_TRUE(aisData.isVisible());
    button->click();
    EXPECT_FALSE(aisData.isVisible());
}

}  // namespace
}  // namespace korvan::mainwindow::test
