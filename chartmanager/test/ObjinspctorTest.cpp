#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QTest>
#include <QTreeWidgetItem>
#include <QToolButton>
#include <filesystem>

#include "chartmanager/ObjectInspectorControl.h"
#include "chartmanager/Objinspctor.h"
#include "chartview/test/ViewFixture.h"
#include "chartmanager/test/GrabAtDayAndNight.h"
#include "core/frame/test/FramedWindow.h"
#include "outside/chartengine/geo/Units.h"
#include "tests/TestSupport.h"

namespace korvan::chartmanager {
namespace {

class Window : public MainWindowForInspector {
public:
    chartview::MapView* MainView() override { return view; }
    MapManager* ChartManager() override { return nullptr; }
    ce::GeoPoint PickPosition() const override { return pick; }
    bool AlertObjectShown() const override { return alertObject; }
    bool ProgramExiting() const override { return exiting; }
    void RequestOverlayRedraw() override { ++overlayRedraws; }
    void RegisterOperatorActivity() override {}
    bool ExternalVideoShown() const override { return false; }
    void RestoreMonitorInput() override {}
    void MainFormKeyDown(int& key, Qt::KeyboardModifiers) override
    {
        keys.push_back(key);
        if (commandsTakeKeys) key = 0;
    }
    QRect MainWindowRect() const override { return QRect(0, 0, 1280, 1024); }
    int ManualUpdateWindowHeight() const override { return 0; }
    void LayoutPanels() override {}
    bool LegendVisible() const override { return legend; }
    bool LegendOpenedFromInspector() const override { return legend; }
    void ShowLegendFromInspector() override { legend = true; }
    void RefreshLegend() override {}
    void HideLegend() override { legend = false; }
    void PlaceLegend() override {}
    bool AlarmDlgVisible() const override { return false; }
    void ShowAlarmResultAgain() override {}
    chartview::MapView* view = nullptr;
    ce::GeoPoint pick{};
    bool alertObject = false, exiting = false, legend = false, commandsTakeKeys = true;
    int overlayRedraws = 0;
    std::vector<int> keys;
};

TEST(Objinspctor, CaptionNamesPointOrCentre)
{
    const ce::GeoPoint p = ce::geo::toGeoPoint(10.5, 59.0);
    // The position's units truncate toward zero: 10.5 degrees shows as 010° 29.999'.
    EXPECT_EQ(InspectorCaption(p, 1), "Pick report - Selected object at  59° 00.000' N   010° 29.999' E");
    EXPECT_EQ(InspectorCaption(p, 3).rfind("Pick report - Selected object center at ", 0), 0u);
    EXPECT_EQ(InspectorCaption(p, 6), "");
}

TEST(Objinspctor, PickReportOfTheChartGrabbedAtDayAndNight)
{
    auto db = chartview::test::noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    chartview::test::ViewHarness h(QSize(640, 480));
    const ce::GeoPoint centre = chartview::test::firstCellCentre(*db);
    h.start(db, centre, 40000);
    Window w;
    w.view = &h.view;
    w.pick = centre;
    struct Updates : chartview::ManualUpdatesForView {
        void ObjectInspectorSelect(const std::string& db, const ce::GeoId& id) override { picked.emplace_back(db, id); }
        std::vector<std::pair<std::string, ce::GeoId>> picked;
    } updates;
    h.view.SetManualUpdates(&updates);
    TCM93Inspector inspector(w);
    inspector.show();
    std::vector<chartview::goGUID> report;
    ASSERT_TRUE(h.view.GetObjectsAt(centre, 10, report));
    ASSERT_FALSE(report.empty());
    inspector.ShowObjects(report, nullptr, false);
    EXPECT_EQ(inspector.XObjectInspector1->topLevelItemCount(), int(report.size()));
    const int both = inspector.PanelOptions->width();

    // Selecting an object captions the window with its position and highlights it.
    inspector.XObjectInspector1->setCurrentItem(inspector.XObjectInspector1->topLevelItem(0));
    EXPECT_EQ(inspector.windowTitle().toStdString().rfind("Pick report - Selected object", 0), 0u);
    EXPECT_FALSE(h.view.highlightGuid().isZero());
    // The manual-update window is told of the selected object.
    ASSERT_FALSE(updates.picked.empty());
    EXPECT_EQ(updates.picked.back().second, h.view.highlightGuid());
    EXPECT_GE(w.overlayRedraws, 1);
    // The value descriptions keep the selected object selected (the second one, not the first
    // a fresh list would offer).
    const int second = report.size() > 1 ? 1 : 0;
    inspector.XObjectInspector1->setCurrentItem(inspector.XObjectInspector1->topLevelItem(second));
    inspector.sbValDescript->click();
    EXPECT_EQ(inspector.XObjectInspector1->valueFormat(), " (%s)");
    ASSERT_NE(inspector.XObjectInspector1->currentItem(), nullptr);
    EXPECT_EQ(inspector.XObjectInspector1->currentItem(), inspector.XObjectInspector1->topLevelItem(second));

    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(inspector, "inspector"));

    // A single object hides the legend button; a pick report shows it again.
    inspector.ShowObjects(report, nullptr, true);
    EXPECT_TRUE(inspector.SingleObjectShown);
    EXPECT_LT(inspector.PanelOptions->width(), both);
    EXPECT_EQ(inspector.XObjectInspector1->topLevelItemCount(), 1);
    inspector.ShowObjects(report, nullptr, false);
    EXPECT_EQ(inspector.PanelOptions->width(), both);
    // A single object the database no longer knows: the report is shown as a list.
    std::vector<chartview::goGUID> stale = report;
    stale.front().id = ce::GeoId{};
    inspector.ShowObjects(stale, nullptr, true);
    EXPECT_FALSE(inspector.SingleObjectShown);
    EXPECT_FALSE(inspector.XObjectInspector1->singleMode());
    EXPECT_EQ(inspector.PanelOptions->width(), both);
    EXPECT_EQ(inspector.XObjectInspector1->topLevelItemCount(), int(report.size()) - 1);
    inspector.ShowObjects(report, nullptr, false);

    // While the alert list's object is shown, a selection does not move the highlight.
    h.view.HighlightObjectByGuid("", false);
    w.alertObject = true;
    inspector.XObjectInspector1->setCurrentItem(inspector.XObjectInspector1->topLevelItem(1 % report.size()));
    EXPECT_TRUE(h.view.highlightGuid().isZero());

    // Hiding clears the highlight and empties the control, but not while the program exits.
    w.exiting = true;
    inspector.hide();
    EXPECT_EQ(inspector.XObjectInspector1->topLevelItemCount(), int(report.size()));
    w.exiting = false;
    inspector.show();
    inspector.hide();
    EXPECT_EQ(inspector.XObjectInspector1->topLevelItemCount(), 0);
}

// With [Options] win95_look_enabled the inspector paints its own frame with the close button
// only; its option buttons sit at the top right of the client area, below the caption.
TEST(Objinspctor, WithTheProgramsOwnFrameTheOptionsStayInsideIt)
{
    Window w;
    const std::unique_ptr<TCM93Inspector> framed = korvan::test::BuildFramed<TCM93Inspector>(w);
    TCM93Inspector& inspector = *framed;
    ASSERT_TRUE(korvan::test::HasCloseButtonOnly(inspector));
    inspector.show();
    QApplication::processEvents();
    const QRect client = inspector.contentsRect();
    EXPECT_GT(client.top(), 20) << "room for the caption";
    EXPECT_TRUE(client.contains(inspector.XObjectInspector1->geometry()));
    EXPECT_EQ(inspector.PanelOptions->geometry().topRight(), client.topRight());
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(inspector, "inspector-framed"));
    inspector.hide();
}

TEST(Objinspctor, EscapeHidesOtherKeysGoToTheMainWindow)
{
    Window w;
    TCM93Inspector inspector(w);
    inspector.show();
    int f5 = Qt::Key_F5, escape = Qt::Key_Escape;
    inspector.FormKeyDown(f5, Qt::NoModifier);
    EXPECT_EQ(w.keys, std::vector<int>{Qt::Key_F5});
    inspector.FormKeyDown(escape, Qt::NoModifier);
    EXPECT_FALSE(inspector.isVisible());
    EXPECT_EQ(escape, 0) << "Esc is taken";
}

// The window previews its keys: typed while the object list has the focus, the acknowledge key
// (Space), the zoom keys (Page Up/Down), the cursor keys and letters reach the main window's
// commands first, once each; the list gets only what the commands leave.
TEST(Objinspctor, KeysTypedInTheObjectListReachTheMainWindowCommandsFirst)
{
    const std::vector<int> typed{Qt::Key_Space, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_A, Qt::Key_F5};
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "the commands take the keys" : "the commands leave the keys");
        Window w;
        w.commandsTakeKeys = taken;
        TCM93Inspector inspector(w);
        ObjectInspectorControl& list = *inspector.XObjectInspector1;
        for (const char* name : {"BOYLAT", "LIGHTS", "DEPARE"}) new QTreeWidgetItem(&list, QStringList{name});
        list.setCurrentItem(list.topLevelItem(0));
        inspector.show();
        for (const int key : typed) QTest::keyClick(&list, Qt::Key(key));
        EXPECT_EQ(w.keys, typed);
        EXPECT_EQ(list.currentItem() == list.topLevelItem(0), taken) << "the list moves only on a key left to it";
        EXPECT_TRUE(inspector.isVisible());
        QTest::keyClick(&list, Qt::Key_Escape);
        EXPECT_FALSE(inspector.isVisible()) << "Esc hides the window";
    }
}

}  // namespace
}  // namespace korvan::chartmanager
