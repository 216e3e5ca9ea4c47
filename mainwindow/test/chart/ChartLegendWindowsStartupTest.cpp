// The chart legend, INT-1 dictionary and viewing groups windows through the program's start-up:
// made hidden, opened by the Chart page's "?" and "More" buttons, F4, the Setup menu and the
// chart object inspector.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QPainter>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdlib>

#include "chartmanager/Chartlegend.h"
#include "chartmanager/DisplaySettingsFiles.h"
#include "chartmanager/Dlgviewgroups.h"
#include "chartmanager/ObjectInspectorControl.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/Unitint1.h"
#include "core/colours/ColourArithmetic.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/StringGrid.h"
#include "viewinggroups/ComponentVersions.h"
#include "viewinggroups/DisplaySettings.h"

namespace korvan::mainwindow {
namespace {

class ChartLegendStartupTest : public test::NoaaChartStartupTest {
protected:
    QToolButton* legendButton() const { return form->findChild<QToolButton*>("btnLegend"); }
    chartmanager::TLegend* legend() const { return form->findChild<chartmanager::TLegend*>("Legend"); }

    // A click of the query tool at `at`, which opens the chart object inspector.
    void QueryAt(QPoint at)
    {
        form->QueryBtn->setChecked(true);
        MoveTo(at);
        // An alert still waiting from the start-up takes the first click as its acknowledgement.
        for (int click = 0; click < 2 && !(form->CM93Inspector && form->CM93Inspector->isVisible()); ++click)
            form->MapBoxClick(form->MapBox, 0, at.x(), at.y());
    }

    // The main window with the legend laid over it where it stands, as the screen shows them.
    void KeepPicture(const char* name) const
    {
        const char* keep = std::getenv("KORVAN_KEEP_PNG");
        if (keep == nullptr) return;
        QPixmap screen = form->grab();
        QPainter painter(&screen);
        painter.drawPixmap(legend()->pos() - form->pos(), legend()->grab());
        screen.save(QString(keep) + "/" + name);
    }
};

TEST_F(ChartLegendStartupTest, TheLegendButtonAndF4ShowAndHideTheCellAtTheChartCentre)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    QToolButton* button = legendButton();
    chartmanager::TLegend* window = legend();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible()) << "made hidden at start-up";
    form->ChartViewChanged();  // the program's list of the data sets at the chart position
    ASSERT_FALSE(window->DataSets.empty()) << "refilled also while the legend is hidden";
    EXPECT_EQ(window->DataSets.front().cellName, "US4MD81M");

    button->click();
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(button->isChecked());
    ASSERT_GE(window->tcDataSet->count(), 1) << "the cell under the chart centre";
    EXPECT_EQ(window->tcDataSet->tabText(0), "US4MD81M");
    EXPECT_EQ(window->Grid->Cells(0, 0), "Cell name");
    EXPECT_TRUE(window->Grid->Cells(1, 0).startsWith("US4MD81M")) << window->Grid->Cells(1, 0).toStdString();
    EXPECT_TRUE(window->windowTitle().startsWith("Legend")) << window->windowTitle().toStdString();
    KeepPicture("ChartLegendStarted.png");
    test::KeepDayAndNight(*window, "ChartLegend");

    button->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(button->isChecked());

    QTest::keyClick(form.get(), Qt::Key_F4);  // the key runs the legend button
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(button->isChecked());
    form->HideChartWindows(0);  // as before the chart library loads
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(button->isChecked()) << "hiding the window releases its button";
}

TEST_F(ChartLegendStartupTest, TheInspectorShowsThePickReportUntilTheLegendButtonTakesItBack)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartmanager::TLegend* window = legend();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(form->CM93Inspector, nullptr);
    form->PickPosition = chartview::test::firstCellCentre(*db);

    form->CM93Inspector->sbLegendClick();
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(window->PickReportMode);
    EXPECT_EQ(window->windowTitle(), "Pick report legend");
    EXPECT_TRUE(window->Grid->Cells(1, 0).startsWith("US4MD81M")) << window->Grid->Cells(1, 0).toStdString();

    legendButton()->click();  // out of the pick report, still shown
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->PickReportMode);
    EXPECT_TRUE(legendButton()->isChecked());

    // The inspector hides only a pick report legend.
    form->CM93Inspector->show();
    form->CM93Inspector->hide();
    EXPECT_TRUE(window->isVisible());
    form->CM93Inspector->sbLegendClick();
    form->CM93Inspector->show();
    form->CM93Inspector->hide();
    EXPECT_FALSE(window->isVisible());
}

// A key typed while the inspector's object list has the focus is the main window's command:
// Page Down zooms the chart in, and the list does not page.
TEST_F(ChartLegendStartupTest, PageDownTypedInTheInspectorsObjectListZoomsTheChartIn)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartmanager::TCM93Inspector* inspector = form->CM93Inspector.get();
    ASSERT_NE(inspector, nullptr);
    form->PickPosition = chartview::test::firstCellCentre(*db);
    inspector->show();
    inspector->RefreshSelection();
    QTreeWidget* list = inspector->XObjectInspector1;
    ASSERT_GT(list->topLevelItemCount(), 1);
    list->setCurrentItem(list->topLevelItem(0));
    const int32_t step = form->Scales.ScaleStep;
    ASSERT_GT(step, 0);
    QTest::keyClick(list, Qt::Key_PageDown);
    EXPECT_EQ(form->Scales.ScaleStep, step - 1);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    inspector->hide();
}

class DictionaryOnTheImportedChartTest : public test::NoaaImportedChartTest {};

TEST_F(DictionaryOnTheImportedChartTest, TheDictionaryListsTheObjectClassesOfTheChartBase)
{
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "no shared data";
    auto* dictionary = form->findChild<chartmanager::TInt1Dic*>("Int1Dic");
    ASSERT_NE(dictionary, nullptr);
    dictionary->show();
    ASSERT_GT(dictionary->Grid->RowCount(), 2);
    EXPECT_EQ(dictionary->Grid->Cells(0, 0), "INT-1");
    EXPECT_EQ(dictionary->Grid->Cells(1, 0), "Description");
    bool depthArea = false;
    for (int row = 1; row < dictionary->Grid->RowCount(); ++row)
        depthArea = depthArea || dictionary->Grid->Cells(0, row) == "DEPARE";
    EXPECT_TRUE(depthArea) << "the catalogue's depth area class";
    test::KeepDayAndNight(*dictionary, "Int1Dictionary");
    dictionary->hide();
}

// The legend opened from the chart object inspector stands on the inspector, both whole, so that
// the inspector's values and buttons stay in sight; without the inspector it stands on the main
// window's lower edge.
TEST_F(ChartLegendStartupTest, ThePickReportLegendStandsOnTheInspectorThatOpenedIt)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartmanager::TLegend* window = legend();
    ASSERT_NE(window, nullptr);
    form->PickPosition = chartview::test::firstCellCentre(*db);
    form->CM93Inspector->show();
    form->CM93Inspector->sbLegendClick();
    QApplication::processEvents();
    ASSERT_TRUE(window->isVisible());
    const QRect legendFrame = window->frameGeometry(), inspectorFrame = form->CM93Inspector->frameGeometry();
    EXPECT_FALSE(legendFrame.intersects(inspectorFrame)) << "legend bottom " << legendFrame.bottom() << ", inspector top "
                                                         << inspectorFrame.top();
    EXPECT_EQ(legendFrame.bottom() + 1, inspectorFrame.top());
    EXPECT_GE(legendFrame.top(), form->frameGeometry().top());
    KeepPicture("PickReportLegendOnTheInspector.png");

    form->CM93Inspector->hide();
    EXPECT_FALSE(window->isVisible()) << "the inspector takes its legend with it";
    legendButton()->click();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->frameGeometry().bottom(), form->frameGeometry().bottom());
}

// The legend opened from the Chart page before a pick stands on the inspector that the pick then
// opens, both whole; the pick report legend it then shows keeps its values through a row of the
// inspector's object list selected and the main timer's passes after it.
TEST_F(ChartLegendStartupTest, ALegendOpenedBeforeAPickStandsOnItsInspectorAndKeepsItsValues)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartmanager::TLegend* window = legend();
    ASSERT_NE(window, nullptr);
    legendButton()->click();
    ASSERT_TRUE(window->isVisible());

    const QPoint centre = form->MapBox->rect().center();
    QueryAt(centre);
    ASSERT_TRUE(form->CM93Inspector && form->CM93Inspector->isVisible());
    for (int pass = 0; pass < 2; ++pass) form->iTimers1Timer1(nullptr);
    QApplication::processEvents();
    const auto standsOnTheInspector = [&] {
        const QRect legendFrame = window->frameGeometry(), inspectorFrame = form->CM93Inspector->frameGeometry();
        EXPECT_FALSE(legendFrame.intersects(inspectorFrame))
            << "legend bottom " << legendFrame.bottom() << ", inspector top " << inspectorFrame.top();
        EXPECT_EQ(legendFrame.bottom() + 1, inspectorFrame.top());
    };
    standsOnTheInspector();

    form->CM93Inspector->sbLegendClick();
    ASSERT_TRUE(window->PickReportMode);
    ASSERT_TRUE(window->Grid->Cells(1, 0).startsWith("US4MD81M")) << window->Grid->Cells(1, 0).toStdString();
    chartmanager::ObjectInspectorControl& control = *form->CM93Inspector->XObjectInspector1;
    ASSERT_GT(control.topLevelItemCount(), 1);
    control.setCurrentItem(control.topLevelItem(1));
    for (int pass = 0; pass < 3; ++pass) {
        form->iTimers1Timer1(nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(window->Grid->Cells(1, 0).startsWith("US4MD81M")) << pass << ": " << window->Grid->Cells(1, 0).toStdString();
        EXPECT_FALSE(window->Grid->Cells(1, 1).isEmpty()) << pass;
    }
    standsOnTheInspector();
    KeepPicture("LegendBeforeThePickOnTheInspector.png");
    test::KeepDayAndNight(*window, "PickReportLegendAfterASelection");
    form->CM93Inspector->hide();
}

// A query click while the inspector and the legend of its pick report are shown refreshes the
// report and leaves the keyboard with the legend, where the officer was reading.
TEST_F(ChartLegendStartupTest, AQueryClickBesideThePickReportLegendLeavesTheKeysWithTheLegend)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartmanager::TLegend* window = legend();
    ASSERT_NE(window, nullptr);
    const QPoint centre = form->MapBox->rect().center();
    QueryAt(centre);
    ASSERT_TRUE(form->CM93Inspector && form->CM93Inspector->isVisible());
    form->CM93Inspector->sbLegendClick();
    QApplication::processEvents();
    ASSERT_TRUE(window->isVisible() && window->PickReportMode);
    form->CM93Inspector->activateWindow();
    form->CM93Inspector->setFocus();
    QApplication::processEvents();

    form->MapBoxClick(form->MapBox, 0, centre.x() + 20, centre.y());
    QApplication::processEvents();
    ASSERT_TRUE(form->CM93Inspector->isVisible());
    EXPECT_TRUE(form->CM93Inspector->windowTitle().startsWith("Cursor pick report at  "));
    const QWidget* focus = window->focusWidget();
    EXPECT_TRUE(focus == window || window->isAncestorOf(focus));
    EXPECT_FALSE(form->CM93Inspector->isAncestorOf(QApplication::focusWidget()) ||
                 QApplication::focusWidget() == form->CM93Inspector.get());
    form->CM93Inspector->hide();
}

class DictionaryAndViewGroupsStartupTest : public test::StartedWindowTest {};

// Each button of the Chart page stands whole on the page, with nothing over it: the pointer
// on its middle reaches that button ("?" once lay under "Pos.").
TEST_F(DictionaryAndViewGroupsStartupTest, EveryButtonOfTheChartPageTakesThePointerOnItsMiddle)
{
    viewinggroups::CMapEngineVersion = 510;
    TForm1 form;
    StartShown(form, true);
    form.ToolDlg->show();
    form.ToolDlg->setCurrentWidget(form.TabChart);
    QApplication::processEvents();
    int buttons = 0;
    for (QAbstractButton* button : form.TabChart->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (!button->isVisible()) continue;
        ++buttons;
        const std::string name = button->objectName().toStdString();
        EXPECT_TRUE(form.TabChart->rect().contains(button->geometry())) << name;
        EXPECT_EQ(form.TabChart->childAt(button->geometry().center()), button) << name;
    }
    EXPECT_GE(buttons, 10) << "B, S, 1-3, S 52, INT 1, ?, Pos., More, Tide";
    viewinggroups::CMapEngineVersion = viewinggroups::kEngineVersionUnknown;
    chartmanager::InitDisplaySettings(home().path());  // the trees as the other tests find them
}

TEST_F(DictionaryAndViewGroupsStartupTest, TheSetupMenuShowsTheDictionary)
{
    TForm1 form;
    StartShown(form, false);
    auto* dictionary = form.findChild<chartmanager::TInt1Dic*>("Int1Dic");
    ASSERT_NE(dictionary, nullptr);
    EXPECT_FALSE(dictionary->isVisible());
    const int entry = form.cmbSetup->findText("INT 1 dictionary");
    ASSERT_GT(entry, 0);
    form.cmbSetup->setCurrentIndex(entry);
    emit form.cmbSetup->activated(entry);
    EXPECT_TRUE(dictionary->isVisible());
    EXPECT_EQ(dictionary->windowTitle(), "INT-1 Dictionary");
    EXPECT_FALSE(dictionary->Grid->Cells(0, 0).isEmpty()) << "the headings";
    EXPECT_EQ(form.cmbSetup->currentIndex(), 0) << "the menu returns to its heading";
}

TEST_F(DictionaryAndViewGroupsStartupTest, TheMoreButtonTogglesTheViewingGroupsFromEngine502On)
{
    struct Case {
        int32_t engine;
        bool opens;
    };
    for (const Case c : {Case{501, false}, Case{502, true}}) {
        SCOPED_TRACE(c.engine);
        // As the start-up finds that engine: the display settings' trees are made from 502 on,
        // and the chart tab's "More" button is offered from 502 on.
        viewinggroups::CMapEngineVersion = c.engine;
        TForm1 form;
        StartShown(form, false);
        chartmanager::InitDisplaySettings(home().path());
        auto* button = form.findChild<QToolButton*>("btnChartMore");
        auto* window = form.findChild<chartmanager::TViewGroupsDlg*>("ViewGroupsDlg");
        ASSERT_NE(button, nullptr);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(button->isEnabled(), c.opens);
        button->click();
        EXPECT_EQ(window->isVisible(), c.opens);
        EXPECT_EQ(button->isChecked(), c.opens) << "without the window the button stays up";
        if (!c.opens) continue;
        EXPECT_GT(window->GroupTree->topLevelItemCount(), 0) << "the active setting's groups";
        if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) {
            form.ToolDlg->setCurrentWidget(form.TabChart);
            form.TabChart->grab().save(QString(keep) + "/ChartPageButtons.png");
            window->grab().save(QString(keep) + "/ViewGroupsStarted.png");
        }
        test::KeepDayAndNight(*window, "ViewGroups");
        // At night the list and its check-box pictures take the scheme's window colours.
        test::SetWindowScheme(core::kSchemeNight);
        const core::DerivedColours& night = core::CurrentColours();
        EXPECT_EQ(window->GroupTree->palette().color(QPalette::Base), core::ToQColor(night.WindowFace));
        QTreeWidgetItem* base = window->GroupTree->topLevelItem(0);
        const QImage ticked = base->icon(0).pixmap(window->GroupTree->iconSize()).toImage();
        EXPECT_EQ(ticked.pixelColor(5, 4).rgb(), core::ToQColor(night.WindowText).rgb()) << "the box outline";
        EXPECT_EQ(ticked.pixelColor(0, 0).rgb(), core::ToQColor(night.WindowFace).rgb());
        test::SetWindowScheme(core::kSchemeDay);
        form.rbBase->click();  // another display setting: the shown tree follows
        EXPECT_EQ(window->SettingIndex, viewinggroups::ActiveDisplaySetting);
        button->click();
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(button->isChecked());
    }
    viewinggroups::CMapEngineVersion = viewinggroups::kEngineVersionUnknown;
    chartmanager::InitDisplaySettings(home().path());  // the trees as the other tests find them
}

}  // namespace
}  // namespace korvan::mainwindow
