// The tool pages on the started window of a low screen with the route panel shown: the data
// panels are stacked for them at once, and after the next pass the pages stand between the
// data panels and the route panel, the Data page's last buttons above the route panel.

#include <gtest/gtest.h>

#include <QFrame>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

#include "mainwindow/TForm1.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow::test {
namespace {

class ToolPagesStartupTest : public StartedWindowTest {
protected:
    ~ToolPagesStartupTest() override { form.reset(); }
    // The bottom of a widget in the side panel's coordinates.
    int BottomInSidePanel(const QWidget* w) const { return w->mapTo(form->MainPanel, QPoint(0, w->height())).y(); }
    int TopInSidePanel(const QWidget* w) const { return w->mapTo(form->MainPanel, QPoint(0, 0)).y(); }
    std::unique_ptr<TForm1> form;
};

TEST_F(ToolPagesStartupTest, ThePagesAndTheDataPanelsMakeRoomForEachOtherAtOnce)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, true);
    form->WpPanel->show();  // as route monitoring shows it
    form->ArrangeDataPanels(0);
    ASSERT_EQ(form->GpsPanel->height(), 179);

    QTest::mouseClick(form->ToolBtn, Qt::LeftButton);
    ASSERT_FALSE(form->ToolDlg->isHidden());
    EXPECT_EQ(form->ToolDlg->currentWidget(), form->TabChart) << "the pages open on the chart page after a start";
    // At once, not a second later: the shorter position panel, the cursor panel right below it.
    EXPECT_EQ(form->GpsPanel->height(), 149);
    EXPECT_EQ(TopInSidePanel(form->CursPanel), BottomInSidePanel(form->GpsPanel) + form->BearingBevel->height());

    form->iTimers1Timer1(nullptr);
    form->ToolDlg->setCurrentWidget(form->TabData);
    EXPECT_LE(BottomInSidePanel(form->btnDataInfo), TopInSidePanel(form->WpPanel));
    EXPECT_LE(BottomInSidePanel(form->btnDataExecute), TopInSidePanel(form->WpPanel));

    // Hidden again: the taller position panel at once.
    QTest::mouseClick(form->ToolBtn, Qt::LeftButton);
    EXPECT_EQ(form->GpsPanel->height(), 179);
    EXPECT_EQ(TopInSidePanel(form->CursPanel), BottomInSidePanel(form->GpsPanel) + form->BearingBevel->height());
}

}  // namespace
}  // namespace korvan::mainwindow::test
