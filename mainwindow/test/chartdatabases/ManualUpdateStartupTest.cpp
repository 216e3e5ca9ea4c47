// The Manual Update window through the program's start-up on the imported NOAA cell: opened from
// the set-up list, docked at the bottom of the chart panel with the chart object inspector just
// above it, the open databases listed, "Reject" allowed only in service mode, its message panel
// laid over its page area, and grabbed by day and at night.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "chartmanager/Objinspctor.h"
#include "mainwindow/links/manualupdates/ForManualUpdates.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "manualupdates/forms/Unitmu.h"
#include "manualupdates/forms/Unitmumessage.h"
#include "manualupdates/forms/Unitmumodifiedby.h"
#include "manualupdates/manager/ManualUpdateManager.h"
#include "platform/vcl/ModalRunner.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/Service.h"

namespace korvan::mainwindow {
namespace {

using manualupdates::MUPage;
using manualupdates::TFormMU;

constexpr int kSetupManualUpdate = 3;  // the set-up list's "Manual update" entry

class ManualUpdateStartupTest : public test::NoaaImportedChartTest {
protected:
    void OpenFromTheSetupList()
    {
        ASSERT_EQ(form->cmbSetup->itemText(kSetupManualUpdate), "Manual update");
        form->cmbSetup->setCurrentIndex(kSetupManualUpdate);
        form->cmbSetupChange(form->cmbSetup);
        QCoreApplication::processEvents();
    }
    TFormMU& Form() { return *ManualUpdateWindowOf(*form)->window; }
};

TEST_F(ManualUpdateStartupTest, TheSetupListOpensTheFormDockedAtTheBottomOfTheChart)
{
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "no NOAA cell";
    ASSERT_NE(ManualUpdateWindowOf(*form), nullptr);
    EXPECT_FALSE(Form().isVisible());
    // The inspector is open when the form comes: it moves up above the form.
    form->CM93Inspector->show();
    OpenFromTheSetupList();
    TFormMU& mu = Form();
    ASSERT_TRUE(mu.isVisible());
    const QRect main = form->frameGeometry();
    const QRect chart(form->mapToGlobal(form->MapPanel->geometry().topLeft()), form->MapPanel->size());
    const QRect docked = mu.frameGeometry();
    EXPECT_EQ(docked.left(), chart.left());
    EXPECT_EQ(docked.width(), chart.width());
    EXPECT_EQ(docked.bottom(), main.bottom());
    EXPECT_EQ(form->CM93Inspector->frameGeometry().bottom() + 1, docked.top());
    EXPECT_EQ(mu.CurrentPage(), MUPage::Initial);
    EXPECT_EQ(mu.windowTitle(), "Manual Update");
    EXPECT_FALSE(form->cklDataSet->isEnabled());

    // The open databases, sorted, the first chosen; nothing updated in them yet.
    QStringList listed;
    for (int i = 0; i < mu.ComboMUDatabase->count(); ++i) listed << mu.ComboMUDatabase->itemText(i);
    QStringList open;
    for (const std::string& name : form->ChartManager->openDatabaseNames()) open << QString::fromStdString(name);
    open.sort();
    EXPECT_EQ(listed, open);
    EXPECT_FALSE(listed.isEmpty());
    EXPECT_EQ(mu.ComboMUDatabase->currentIndex(), 0);
    EXPECT_EQ(mu.TreeUpdateHistory->topLevelItemCount(), 0);
    EXPECT_FALSE(mu.BtnMUReject->isEnabled());
    EXPECT_FALSE(mu.BtnMUHighlight->isEnabled());
    for (QPushButton* button : {mu.BtnMUAttributesEdit, mu.BtnMUMetricsEdit, mu.BtnMUDeleteObject, mu.BtnMUShowHideObject})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(mu.BtnMUAddNew->isEnabled());
    test::ReviewDayAndNight(mu, "manual-update-form");
    test::ReviewDayAndNight(*form, "manual-update-main-window");

    // "Delete Object" without a selection says so in the message panel over the page area.
    manualupdates::TFormMUMessage panel;
    vcl::RecordingModalRunner runner;
    vcl::ScopedService<vcl::ModalRunner> use(runner);
    runner.Answer([&](QDialog&) {
        EXPECT_EQ(panel.geometry(), mu.PageAreaRect());
        EXPECT_FALSE(mu.HistoryEnabled());
        EXPECT_TRUE(panel.LabelMessage->text().startsWith("There is no selected object!"));
        test::ReviewDayAndNight(panel, "manual-update-message");
        panel.BtnOk1->click();
        return panel.result();
    });
    mu.BtnMUDeleteObject->setEnabled(true);
    mu.BtnMUDeleteObject->click();
    EXPECT_EQ(runner.Runs(), std::vector<std::string>{"FormMUMessage"});
    EXPECT_TRUE(mu.HistoryEnabled());
    // The respondent's dialog as an update asks it, for looking at.
    manualupdates::TFormMUModifiedBy respondent;
    respondent.show();
    test::ReviewDayAndNight(respondent, "manual-update-modified-by");
    respondent.hide();

    mu.hide();
    EXPECT_TRUE(form->cklDataSet->isEnabled());
}

TEST_F(ManualUpdateStartupTest, RejectIsAllowedOnlyInServiceMode)
{
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "no NOAA cell";
    for (const bool service : {false, true}) {
        SCOPED_TRACE(service ? "service mode" : "watch");
        form->ServiceMode = service;
        OpenFromTheSetupList();
        TFormMU& mu = Form();
        EXPECT_EQ(mu.RejectAllowed, service);
        // Away from the Initial page and back: the history panel comes back, with "Reject" only
        // in service mode.
        mu.ShowPage(static_cast<int>(MUPage::Attributes));
        EXPECT_FALSE(mu.BtnMUReject->isEnabled());
        mu.BtnMUAttrCancel->click();
        EXPECT_EQ(mu.CurrentPage(), MUPage::Initial);
        EXPECT_EQ(mu.BtnMUReject->isEnabled(), service);
        mu.hide();
    }
}

// The officer picks a chart object in the object inspector and hides it: it leaves the drawn
// chart and the history shows it; shown again, it is back.
TEST_F(ManualUpdateStartupTest, AnObjectPickedInTheInspectorIsHiddenAndShownAgain)
{
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "no NOAA cell";
    constexpr double kLatDeg = 38.9, kLonDeg = -76.4;
    chartview::MapView& view = *form->MainView;
    ASSERT_TRUE(SailUntil(kLatDeg, kLonDeg, 180, [&] { return view.ShowsGeometry(1) && view.IsSceneCurrent(1); }));
    OpenFromTheSetupList();
    TFormMU& mu = Form();
    // An object the officer may change, found where the chart is drawn.
    const ce::GeoPoint centre = ce::geo::toGeoPoint(kLonDeg, kLatDeg);  // own ship, in the middle of the view
    std::vector<chartview::goGUID> found;
    ASSERT_TRUE(view.GetObjectsAt(centre, 200, found));
    const chartview::goGUID* picked = nullptr;
    for (const chartview::goGUID& object : found) {
        std::shared_ptr<ce::ChartObject> o;
        if (object.database && object.database->findObject(object.id, o) == win::S_OK && o && o->classCode() != 42 &&
            o->classCode() != 302 && o->classCode() < 400 && o->primitive() == 1) {
            picked = &object;
            break;
        }
    }
    ASSERT_NE(picked, nullptr) << found.size() << " objects, none a point";
    const ce::GeoId id = picked->id;
    const std::string text = manualupdates::KeyText(id);
    const auto drawn = [&] {
        std::vector<chartview::goGUID> now;
        view.GetObjectsAt(centre, 200, now);
        return std::any_of(now.begin(), now.end(), [&](const chartview::goGUID& o) { return o.id == id; });
    };
    view.HighlightObjectByGuid(text.c_str(), true, true);  // the inspector's pick
    ASSERT_TRUE(mu.BtnMUShowHideObject->isEnabled());
    EXPECT_TRUE(mu.windowTitle().startsWith("Manual Update - Chart '"));
    test::ReviewDayAndNight(*form->MapPanel, "manual-update-chart-before");

    mu.BtnMUShowHideObject->click();
    ASSERT_TRUE(SailUntil(kLatDeg, kLonDeg, 180, [&] { return view.IsSceneCurrent(1) && !drawn(); }));
    QTreeWidgetItem* node = ManualUpdateWindowOf(*form)->manager->FindHistoryNode(id);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->text(0).endsWith(" (Removed from display)"));
    EXPECT_EQ(mu.BtnMUShowHideObject->text(), "Show");
    test::ReviewDayAndNight(*form->MapPanel, "manual-update-chart-hidden");
    test::ReviewDayAndNight(mu, "manual-update-form-hidden");

    mu.BtnMUShowHideObject->click();
    EXPECT_TRUE(SailUntil(kLatDeg, kLonDeg, 180, [&] { return view.IsSceneCurrent(1) && drawn(); }));
    mu.hide();
}

TEST_F(ManualUpdateStartupTest, TheOverlayDrawsTheEditedGeometryOnlyWhileTheMetricsPageShows)
{
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "no NOAA cell";
    ManualUpdateGeometryOfForm geometry(*form);
    EXPECT_FALSE(geometry.EditedGeometry().editing);
    OpenFromTheSetupList();
    TFormMU& mu = Form();
    EXPECT_FALSE(geometry.EditedGeometry().editing);
    mu.Vertices = {{100, 200}, {300, 400}, {}};
    mu.ObjectKind = manualupdates::EditedObjectKind::Line;
    mu.SelectedVertex = 1;
    mu.ShowPage(static_cast<int>(MUPage::Metrics));
    const overlay::ManualUpdateGeometryForOverlay edited = geometry.EditedGeometry();
    EXPECT_TRUE(edited.editing);
    EXPECT_EQ(edited.vertices.size(), 3u);
    EXPECT_EQ(edited.kind, 1);
    EXPECT_EQ(edited.selected, 1);
    EXPECT_GT(edited.pixelDensity, 0);
    mu.BtnMUMetricsCancel->click();
    EXPECT_EQ(mu.SelectedVertex, -1);
    EXPECT_FALSE(geometry.EditedGeometry().editing);
    mu.hide();
}

}  // namespace
}  // namespace korvan::mainwindow
