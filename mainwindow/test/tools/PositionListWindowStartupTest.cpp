// The position list window through the program's start-up: made over the store, shown by the
// line tool's "Draw" button, a typed position becomes the first point of a new line that the
// chart tools continue, and finishing the line hides the window.

#include <gtest/gtest.h>

#include <QToolButton>

#include <cstdlib>

#include "chartmanager/clicks/ChartClicks.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/windows/TListDlg.h"

namespace korvan::mainwindow {
namespace {

class PositionListWindowStartupTest : public test::StartedWindowTest {};

TEST_F(PositionListWindowStartupTest, DrawButtonShowsTheListAndTypedPointsAreStored)
{
    auto form = std::make_unique<TForm1>();
    StartShown(*form, false);
    auto* dlg = form->findChild<objects::TListDlg*>("ListDlg");
    ASSERT_NE(dlg, nullptr) << "the settings stage makes the window";
    EXPECT_TRUE(dlg->isHidden());
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_NE(mariners, nullptr);
    ASSERT_TRUE(mariners->open);

    form->btnLiDraw->click();
    ASSERT_TRUE(form->btnLiDraw->isChecked());
    ASSERT_TRUE(WaitFor([&] { return !dlg->isHidden(); })) << "shown while a line is drawn";
    EXPECT_EQ(dlg->windowTitle(), "Line");

    dlg->TypeIntoCell(1, 1, QString::fromUtf8(" 59\u00B0 01.954' N"));
    dlg->GridKeyPress('4');
    dlg->GridKeyPress('N');
    dlg->TypeIntoCell(1, 2, QString::fromUtf8("010\u00B0 29.192' E"));
    dlg->GridKeyPress('2');
    dlg->GridKeyPress('E');
    const int32_t id = mariners->window.drawing.currentObjectId;
    ASSERT_NE(id, 0) << "a new line";
    objects::IdRecord h;
    EXPECT_EQ(mariners->store.ReadHeader(objects::kKindLine, id, h), 0);
    EXPECT_EQ(form->ChartClicks->State.DrawPointIndex, 1) << "the next chart click draws point 2";
    EXPECT_EQ(dlg->Cell(1, 1), QString::fromUtf8(" 59\u00B0 01.954' N"));
    EXPECT_EQ(dlg->Row(), 2);
    test::ReviewDayAndNight(*dlg, "ListDlgStarted");

    form->btnLiOk->click();
    EXPECT_TRUE(WaitFor([&] { return dlg->isHidden(); })) << "hidden when the line is finished";
}

}  // namespace
}  // namespace korvan::mainwindow
