// The position list window through the program's start-up: made over the store, shown by the
// line tool's "Draw" button, a typed position becomes the first point of a new line that the
// chart tools continue, and finishing the line hides the window.

#include <gtest/gtest.h>

#include <QPoint>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <optional>

#include "chartmanager/clicks/ChartClicks.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/loop/ChartCursor.h"
#include "platform/vcl/Panel.h"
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

    // Where the window stands as it shows: placed before, so that a window manager frames it there.
    std::optional<QPoint> shownAt;
    form::EventHook showing(dlg, QEvent::Show, [&](QEvent*) { shownAt = dlg->pos(); });
    form->LineBar->show();  // as F8 opens it: the dialogs' row then starts right of the bar
    form->btnLiDraw->click();
    ASSERT_TRUE(form->btnLiDraw->isChecked());
    ASSERT_TRUE(WaitFor([&] { return !dlg->isHidden(); })) << "shown while a line is drawn";
    EXPECT_EQ(dlg->windowTitle(), "Line");
    EXPECT_EQ(dlg->pos().y(), form->mapToGlobal(QPoint(0, form->MapPanel->y())).y()) << "at the chart area's top";
    ASSERT_TRUE(shownAt.has_value());
    EXPECT_EQ(*shownAt, dlg->pos()) << "placed before it showed";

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

    // A point placed on the chart is listed at once, and so is one taken away again.
    form->ChartCursorShown = loop::kCursorEcdis;  // the pointer rests on the chart, not at a panning edge
    const QPoint onChart(form->MapBox->width() / 2, form->MapBox->height() / 2);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, onChart);
    ASSERT_EQ(form->ChartClicks->State.DrawPointIndex, 2) << "the chart click drew point 2";
    EXPECT_FALSE(dlg->Cell(2, 1).isEmpty()) << "the chart's point in the list";
    EXPECT_EQ(dlg->Row(), 3);
    test::ReviewDayAndNight(*dlg, "ListDlgChartPoint");

    form->btnLiOk->click();
    EXPECT_TRUE(WaitFor([&] { return dlg->isHidden(); })) << "hidden when the line is finished";
}

}  // namespace
}  // namespace korvan::mainwindow
