// The maritime calculations window driven through its controls, with a main window of the test's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <cstdlib>
#include <fstream>

#include "navtools/marcalc/MarCalcWindow.h"
#include "navtools/marcalc/test/FakeMarCalcWindow.h"
#include "navtools/marcalc/TMarCalc.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"

using namespace korvan::navtools;
namespace geo = ce::geo;

namespace {

using MainWindow = korvan::navtools::test::FakeMarCalcWindow;

class MarCalcTest : public ::testing::Test {
protected:
    MarCalcTest()
    {
        qputenv("KORVAN_HOME", home.path().toUtf8());
        dlg.show();
    }
    ~MarCalcTest() override { dlg.hide(); }

    void Type(QLineEdit* edit, const char* text)
    {
        edit->setText(QString::fromUtf8(text));
    }

    QTemporaryDir home;
    MainWindow main;
    TMarCalc dlg{main};
};

TEST_F(MarCalcTest, ShowingStartsFromOwnShipWithToEqualFrom)
{
    EXPECT_EQ(dlg.windowTitle(), "Maritime calculations");
    EXPECT_EQ(dlg.objectName(), "MarCalc");
    EXPECT_EQ(dlg.cbFromDatum->count(), 131);
    EXPECT_EQ(dlg.cbFromDatum->currentIndex(), 1);
    EXPECT_EQ(dlg.cbToDatum->currentText(), dlg.cbFromDatum->itemText(1));
    EXPECT_EQ(dlg.edFromLat->text(), QString::fromUtf8(" 59°15.000' N"));
    EXPECT_EQ(dlg.edFromLon->text(), QString::fromUtf8("010°30.000' E"));
    EXPECT_EQ(dlg.edToLat->text(), dlg.edFromLat->text());
    EXPECT_EQ(dlg.edToLon->text(), dlg.edFromLon->text());
    EXPECT_EQ(dlg.edSpeed->text(), "12.3");
    EXPECT_TRUE(dlg.rbRL->isChecked());
    EXPECT_TRUE(dlg.edLoxDst->text().isEmpty());
    EXPECT_EQ(dlg.PageControl1->tabText(1), "  LOP");
    EXPECT_EQ(main.shown, 1);
    EXPECT_EQ(main.layouts, 1);
    EXPECT_EQ(dlg.frameGeometry().bottom(), main.main.bottom());
    dlg.hide();
    EXPECT_EQ(main.hidden, 1);
}

TEST_F(MarCalcTest, DistanceAndCourseByBothMethodsWithTheReturnCourse)
{
    Type(dlg.edFromLat, " 00°00.000' N");
    Type(dlg.edFromLon, "010°00.000' E");
    Type(dlg.edToLat, " 01°00.000' N");
    Type(dlg.edToLon, "010°00.000' E");
    dlg.btnCalcDist->click();
    EXPECT_EQ(dlg.edLoxDst->text(), "59.705");
    EXPECT_EQ(dlg.edGcDst->text(), "59.705");
    EXPECT_EQ(dlg.edLoxBrg->text(), "000.0");
    EXPECT_EQ(dlg.edGcBrg->text(), "000.0");
    EXPECT_EQ(dlg.edRetBrg->text(), "180.0");
    EXPECT_NEAR(dlg.Dist, 59.705, 1e-9);
    EXPECT_EQ(dlg.edDistTime->text(), QString("4 hr 51 min"));

    // Metres: both rows in the form the RL distance chooses, the unit labels with them.
    dlg.ckMeter->click();
    EXPECT_EQ(dlg.Label5->text(), "m");
    EXPECT_EQ(dlg.Label6->text(), "m");
    EXPECT_EQ(dlg.edLoxDst->text(), "111.");
    EXPECT_EQ(dlg.edGcDst->text(), "111.");
    EXPECT_NEAR(dlg.Dist, 111.0 / 1852.0, 1e-9) << "the kilometre form reads back as metres";
    dlg.ckMeter->click();

    // GC: the RL row becomes read-only, the GC row writable.
    dlg.rbGC->click();
    EXPECT_TRUE(dlg.edLoxDst->isReadOnly());
    EXPECT_TRUE(dlg.edLoxBrg->isReadOnly());
    EXPECT_FALSE(dlg.edGcDst->isReadOnly());
}

TEST_F(MarCalcTest, PositionReachedInTheToDatum)
{
    Type(dlg.edFromLat, " 00°00.000' N");
    Type(dlg.edFromLon, "000°00.000' E");
    Type(dlg.edLoxDst, "60.108");
    Type(dlg.edLoxBrg, "090.0");
    dlg.btnCalcTo->click();
    EXPECT_EQ(dlg.edToLat->text(), QString::fromUtf8(" 00°00.000' N"));
    EXPECT_EQ(dlg.edToLon->text(), QString::fromUtf8("001°00.000' E"));

    // Bad input reads as 0: a distance of 0 gives To = From.
    Type(dlg.edLoxDst, "abc");
    dlg.btnCalcTo->click();
    EXPECT_EQ(dlg.edToLon->text(), QString::fromUtf8("000°00.000' E"));

    // A datum chosen for To shifts the shown To position, not the WGS 84 one.
    Type(dlg.edLoxDst, "60.108");
    dlg.cbToDatum->setCurrentIndex(0);  // WGS 72
    dlg.btnCalcTo->click();
    EXPECT_EQ(geo::nrm2deg(dlg.To84.lon) > 0.99, true);
    EXPECT_NE(dlg.ToTyped, dlg.To84);
}

TEST_F(MarCalcTest, CentreAndPan)
{
    dlg.btnCenterFrom->click();
    EXPECT_EQ(dlg.edFromLat->text(), QString::fromUtf8(" 33°45.000' S"));
    EXPECT_EQ(dlg.edFromLon->text(), QString::fromUtf8("005°30.000' W"));
    dlg.btnCenterTo->click();
    EXPECT_EQ(dlg.edToLat->text(), QString::fromUtf8(" 33°45.000' S"));
    dlg.btnShowFrom->click();
    dlg.btnShowTo->click();
    ASSERT_EQ(main.pans.size(), 2u);
    EXPECT_NEAR(geo::nrm2deg(main.pans[0].lat), -33.75, 1e-6);
    EXPECT_NEAR(geo::nrm2deg(main.pans[1].lon), -5.5, 1e-6);
}

TEST_F(MarCalcTest, DepartureAndArrival)
{
    Type(dlg.edLoxDst, "120");
    dlg.rbRL->setChecked(true);
    Type(dlg.edSpeed, "10");
    dlg.btnCalcTo->click();  // Dist 120 NM
    // A departure set by program code does not start the arrival computation by itself.
    const QDate arrival = dlg.dtToD->date();
    const QTime arrivalTime = dlg.dtToH->time();
    dlg.dtFromD->setDate(QDate(2026, 3, 7));
    EXPECT_EQ(dlg.dtToD->date(), arrival);
    EXPECT_EQ(dlg.dtToH->time(), arrivalTime);
    // A departure chosen in the picker does: 12 hours later.
    dlg.dtFromH->setFocus();
    QApplication::processEvents();
    dlg.dtFromH->setTime(QTime(18, 0, 0));
    if (dlg.dtFromH->hasFocus()) {
        EXPECT_EQ(dlg.dtToD->date(), QDate(2026, 3, 8));
        EXPECT_EQ(dlg.dtToH->time(), QTime(6, 0, 0));
    }
    dlg.dtFromDChange(false);
    EXPECT_EQ(dlg.dtToD->date(), QDate(2026, 3, 8));
    EXPECT_EQ(dlg.dtToH->time(), QTime(6, 0, 0));
    // And back from the arrival.
    dlg.dtToH->setTime(QTime(12, 0, 0));
    dlg.dtToDChange(false);
    EXPECT_EQ(dlg.dtFromD->date(), QDate(2026, 3, 8));
    EXPECT_EQ(dlg.dtFromH->time(), QTime(0, 0, 0));
    // A day chosen in a calendar (which holds the focus while open) computes the other end.
    emit dlg.dtFromD->calendarWidget()->clicked(QDate(2026, 3, 10));
    EXPECT_EQ(dlg.dtFromD->date(), QDate(2026, 3, 10));
    EXPECT_EQ(dlg.dtToD->date(), QDate(2026, 3, 10));
    EXPECT_EQ(dlg.dtToH->time(), QTime(12, 0, 0));
    emit dlg.dtToD->calendarWidget()->activated(QDate(2026, 3, 12));
    EXPECT_EQ(dlg.dtToD->date(), QDate(2026, 3, 12));
    EXPECT_EQ(dlg.dtFromD->date(), QDate(2026, 3, 12));
    EXPECT_EQ(dlg.dtFromH->time(), QTime(0, 0, 0));

    // Speed 0: the dotted time, and an arrival far ahead (10000 hours a mile).
    Type(dlg.edSpeed, "0");
    dlg.edSpeedChange();
    EXPECT_EQ(dlg.edDistTime->text(), QString(14, '.') + ' ');
    EXPECT_GT(dlg.dtToD->date(), QDate(2026, 3, 8).addYears(1));
}

TEST_F(MarCalcTest, EscapeClosesUnlessTheMonitorShowsVideo)
{
    main.video = true;
    QTest::keyClick(dlg.edSpeed, Qt::Key_Escape);
    EXPECT_EQ(main.restored, 1);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(main.activity, 1);
    QTest::keyClick(dlg.edSpeed, Qt::Key_Escape);
    EXPECT_EQ(main.activity, 2);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(MarCalcTest, EstimatedPositionButtons)
{
    dlg.PageControl1->setCurrentWidget(dlg.TabLop);
    dlg.btnMarkEP->click();
    EXPECT_TRUE(main.placing);
    // Select EP for DR releases Mark EP (and its placing) and takes the query tool with it.
    dlg.btnSetDR->click();
    EXPECT_FALSE(dlg.MarkEpDown());
    EXPECT_FALSE(main.placing);
    EXPECT_TRUE(main.query);
    dlg.btnMarkEP->click();
    EXPECT_FALSE(dlg.SetDrDown());
    dlg.btnMarkEP->click();
    EXPECT_FALSE(main.placing);
    dlg.btnSetDR->click();
    dlg.btnSetDR->click();
    EXPECT_FALSE(main.query);

    // DR off: even without DR running the block is written, with own ship's position.
    dlg.btnDrOff->click();
    EXPECT_EQ(main.drStops, 1);
    EXPECT_EQ(main.logsChanged, 1);
    std::ifstream log(std::filesystem::path(home.path().toStdString()) / "Log" / "DR260307.txt");
    std::string first;
    std::getline(log, first);
    EXPECT_EQ(first, "DR cancelled 07.03.26  14:05\r");

    // Hiding releases both buttons and ends the placing.
    dlg.btnMarkEP->click();
    dlg.hide();
    EXPECT_FALSE(dlg.MarkEpDown());
    EXPECT_FALSE(main.placing);
}

TEST_F(MarCalcTest, MiniAndMaxiSize)
{
    dlg.move(100, 200);
    dlg.btnMiniClick();
    EXPECT_TRUE(dlg.pnMini->isVisible());
    EXPECT_EQ(dlg.height(), 60);
    EXPECT_EQ(dlg.y(), 544);
    dlg.btnMaxiClick();
    EXPECT_FALSE(dlg.pnMini->isVisible());
    EXPECT_EQ(dlg.height(), 404);
    EXPECT_LE(dlg.frameGeometry().bottom(), main.main.bottom());
    EXPECT_GE(dlg.frameGeometry().top(), 40);
}

}  // namespace
