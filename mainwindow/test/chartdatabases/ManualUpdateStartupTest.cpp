// The Manual Update window through the program's start-up on the imported NOAA cell: opened from
// the set-up list, docked at the bottom of the chart panel with the chart object inspector just
// above it, the open databases listed, "Reject" allowed only in service mode, its message panel
// laid over its page area, and grabbed by day and at night.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include "chartmanager/MapManager.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/Legend.h"
#include "chartview/MapView.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/Dictionary.h"
#include "outside/chartengine/store/InfoRecord.h"
#include "outside/chartengine/store/ManualUpdate.h"
#include "outside/chartengine/store/Records.h"
#include "alerts/windows/TAlarmDlg.h"
#include "chartmanager/Objinspctor.h"
#include "chartview/DangerRecords.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "overlay/routes/RouteCheckStarter.h"
#include "mainwindow/links/manualupdates/ForManualUpdates.h"
#include "mainwindow/loop/ChartCursor.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "manualupdates/forms/CoordinateEditMask.h"
#include "manualupdates/forms/CoordinateText.h"
#include "manualupdates/forms/Unitmu.h"
#include "manualupdates/forms/Unitmumessage.h"
#include "manualupdates/forms/Unitmumodifiedby.h"
#include "manualupdates/manager/ManualUpdateManager.h"
#include "manualupdates/manager/UpdateObjectReads.h"
#include "manualupdates/model/FeatureEntry.h"
#include "platform/vcl/ModalRunner.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/Service.h"
#include "platform/win/Bus.h"
#include "platform/win/BusMessages.h"
#include "platform/win/IniFile.h"

namespace korvan::mainwindow {
namespace {

using manualupdates::MUPage;
using manualupdates::TFormMU;

constexpr int kSetupManualUpdate = 3;  // the set-up list's "Manual update" entry

uint32_t ReadFlags(const ce::ChartObject& object)
{
    win::Variant flags;
    int32_t value = 0;
    return object.property(0, flags) == win::S_OK && flags.ToInt32(value) == win::S_OK ? static_cast<uint32_t>(value) : 0;
}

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
    static constexpr double kLatDeg = 38.9, kLonDeg = -76.4;  // own ship
    // Started on the chart and sailed until the main view shows own ship's place drawn; false
    // (the test skips) without the chart.
    bool StartNearOwnShip()
    {
        if (!StartOnTheNoaaChart()) return false;
        chartview::MapView& view = *form->MainView;
        EXPECT_TRUE(SailUntil(kLatDeg, kLonDeg, 180, [&] { return view.ShowsGeometry(1) && view.IsSceneCurrent(1); }));
        return true;
    }
    // The main view at 1:15000 around the position, drawn anew: the scene shown is the one of
    // that centre (its position in the middle of the picture).
    void DrawAround(const ce::GeoPoint& centre)
    {
        chartview::MapView& view = *form->MainView;
        const uint64_t scenes = view.committedScenes();
        view.SetCenter(centre);
        view.SetScale(15000, 0);
        view.Refresh();
        QElapsedTimer waited;
        waited.start();
        const auto inTheMiddle = [&] {
            QPoint at;
            const QSize shown = view.ShownImage().size();
            return view.GeoToScreen(centre, at) && std::abs(at.x() - shown.width() / 2) <= 2 && std::abs(at.y() - shown.height() / 2) <= 2;
        };
        const auto drawn = [&] { return view.committedScenes() > scenes && view.IsSceneCurrent(1) && inTheMiddle(); };
        while (!drawn() && waited.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_TRUE(drawn());
    }
    // A press and a move of the mouse on the chart box, as its handlers pass them on. The chart
    // shows the arrow there: the pointer is over the chart's middle, not at an edge, where the
    // main loop would show a pan arrow and the chart would take the click as a pan.
    void Press(QPoint at, chartmanager::clicks::MouseButton button = chartmanager::clicks::MouseButton::Left)
    {
        form->ChartCursorShown = loop::kCursorArrow;
        form->ChartClicks->MapBoxMouseDown(chartmanager::clicks::ClickSender::ChartBox, button, at.x(), at.y());
    }
    void Move(QPoint at) { form->ChartClicks->MapBoxMouseMove(at.x(), at.y()); }
    // Answers the Modified By dialog with the respondent.
    void AnswerRespondent(const char* name)
    {
        runner.Answer([this, name](QDialog&) {
            // Over the form, kept in front with it, whichever window had the focus last.
            const QWidget& mu = Form();
            EXPECT_TRUE(respondent.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            EXPECT_TRUE(respondent.windowHandle() && respondent.windowHandle()->transientParent() == mu.windowHandle());
            respondent.m_list->setEditText(name);
            respondent.m_ok->click();
            return respondent.result();
        });
    }

    // The slaves of an object, as the database reads them.
    static std::vector<ce::GeoId> PartsOf(ce::Database& database, const ce::GeoId& id)
    {
        std::shared_ptr<ce::ChartObject> o;
        std::vector<ce::ObjectRelation> related;
        std::vector<ce::GeoId> parts;
        if (database.findObject(id, o) == win::S_OK && o) o->related(related);
        for (const ce::ObjectRelation& r : related)
            if (r.indicator == ce::kRelationSlave) parts.push_back(r.object);
        return parts;
    }
    static int32_t ClassOf(ce::Database& database, const ce::GeoId& id)
    {
        std::shared_ptr<ce::ChartObject> o;
        return database.findObject(id, o) == win::S_OK && o ? o->classCode() : -1;
    }
    // The cell editor open in the metrics grid, once the queued Enter and the closed editors
    // are done with.
    QLineEdit* MetricsCellEditor(TFormMU& mu)
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QLineEdit* e : mu.GridMUMetrics->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }

    // The message panel and the Modified By dialog of the edits, answered by the runner.
    manualupdates::TFormMUMessage messagePanel;
    manualupdates::TFormMUModifiedBy respondent;
    vcl::RecordingModalRunner runner;
    vcl::ScopedService<vcl::ModalRunner> useRunner{runner};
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
    runner.Answer([&](QDialog&) {
        EXPECT_EQ(panel.geometry(), mu.PageAreaRect());
        EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(panel.windowHandle() && panel.windowHandle()->transientParent() == mu.windowHandle());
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
    respondent.show();
    test::ReviewDayAndNight(respondent, "manual-update-modified-by");
    respondent.hide();

    // Escape closes it, as the other windows of the set-up list.
    QTest::keyClick(&mu, Qt::Key_Escape);
    EXPECT_FALSE(mu.isVisible());
    EXPECT_TRUE(form->cklDataSet->isEnabled());
}

TEST_F(ManualUpdateStartupTest, RejectIsAllowedOnlyInServiceMode)
{
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "no NOAA cell";
    // The setup list looks for the service stick before it opens the form.
    win::IniFile(home() / "Platform.ini").WriteString("Folders", "ServiceDriveRoots", (home() / "stick").string());
    for (const bool service : {false, true}) {
        SCOPED_TRACE(service ? "service mode" : "watch");
        if (service) home().write("stick/sorna.xxx", "");
        OpenFromTheSetupList();
        TFormMU& mu = Form();
        EXPECT_EQ(form->ServiceMode, service);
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
    // The service stick put in while the form is open: the form follows at once.
    std::filesystem::remove(home() / "stick/sorna.xxx");
    OpenFromTheSetupList();
    ASSERT_FALSE(Form().RejectAllowed);
    home().write("stick/sorna.xxx", "");
    EXPECT_EQ(form->Dispatch(win::WindowMessage{.msg = win::WM_DEVICECHANGE, .wParam = 0x8000, .lParam = 1 << 4}), 1);
    EXPECT_TRUE(form->ServiceMode);
    EXPECT_TRUE(Form().RejectAllowed);
    std::filesystem::remove(home() / "stick/sorna.xxx");
    EXPECT_EQ(form->Dispatch(win::WindowMessage{.msg = win::WM_DEVICECHANGE, .wParam = 0x8004, .lParam = 1 << 4}), 1);
    EXPECT_FALSE(Form().RejectAllowed);
}

// The officer picks a chart object in the object inspector and hides it: it leaves the drawn
// chart and the history shows it; shown again, it is back.
TEST_F(ManualUpdateStartupTest, AnObjectPickedInTheInspectorIsHiddenAndShownAgain)
{
    if (!StartNearOwnShip()) GTEST_SKIP() << "no NOAA cell";
    chartview::MapView& view = *form->MainView;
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
    mu.ShowPage(static_cast<int>(MUPage::Metrics));
    EXPECT_EQ(mu.SelectedVertex, -1);  // showing the page picks no vertex
    mu.SelectedVertex = 1;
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

// The officer's path with the object catalogue installed beside the program: a new obstruction
// chosen in the type tree, its position typed in the grid (a latitude over 90 refused there), its
// category and sounding given, committed with a respondent; it is drawn where it was put and
// listed in the history. Picked in the chart, its sounding is changed, and the change is read
// back and listed.
TEST_F(ManualUpdateStartupTest, ANewObstructionIsAddedDrawnAndItsSoundingChanged)
{
    if (!StartNearOwnShip()) GTEST_SKIP() << "no NOAA cell";
    chartview::MapView& view = *form->MainView;
    // The chart drawn around the position at 1:15000, kept for looking at; and how many pixels
    // within 15 of the position differ between two such pictures.
    const ce::GeoPoint placed = ce::geo::toGeoPoint(-76.41, 38.91);
    const auto chartPicture = [&](const std::string& name) {
        DrawAround(placed);
        const QImage picture = view.ShownImage();
        const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
        const std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "review";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(picture.save(QString::fromStdString((folder / (name + "-day.png")).string())));
        return picture;
    };
    const auto changedAround = [&](const QImage& a, const QImage& b) {
        QPoint p;
        if (!view.GeoToScreen(placed, p) || a.size() != b.size()) return -1;
        int changed = 0;
        for (int y = std::max(0, p.y() - 15); y <= std::min(a.height() - 1, p.y() + 15); ++y)
            for (int x = std::max(0, p.x() - 15); x <= std::min(a.width() - 1, p.x() + 15); ++x) changed += a.pixel(x, y) != b.pixel(x, y);
        return changed;
    };
    const QImage before = chartPicture("manual-update-chart-before-obstruction");
    OpenFromTheSetupList();
    TFormMU& mu = Form();
    EXPECT_TRUE(runner.Runs().empty());  // the catalogue was found: nothing said
    const std::shared_ptr<const ce::Dictionary> dictionary = ce::Dictionary::standard();
    ASSERT_TRUE(dictionary);
    const auto selectAttribute = [&](const char* acronym) {
        const QString name = QString::fromStdString(dictionary->attributeByAcronym(acronym)->name);
        const QList<QListWidgetItem*> lines = mu.ListMUAttributes->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(lines.size(), 1) << acronym;
        mu.ListMUAttributes->setCurrentItem(lines.front());
        emit mu.ListMUAttributes->clicked(mu.ListMUAttributes->currentIndex());
    };

    // "Add New": the type tree from the catalogue; the search finds the obstruction among the
    // points, which may be a point, a line or an area.
    mu.BtnMUAddNew->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Add);
    ASSERT_GT(mu.TreeObjectTypes->topLevelItemCount(), 0);
    EXPECT_EQ(mu.TreeObjectTypes->topLevelItem(0)->text(0), "Point objects");
    const QString obstruction = QString::fromStdString(dictionary->objectClassByAcronym("OBSTRN")->name);
    mu.EditMUAddFind->setText(obstruction.toLower());
    mu.BtnMUAddFind->click();
    ASSERT_NE(mu.TreeObjectTypes->currentItem(), nullptr);
    EXPECT_EQ(mu.TreeObjectTypes->currentItem()->text(0), obstruction);
    EXPECT_EQ(mu.TreeObjectTypes->currentItem()->parent()->text(0), "Point objects");
    EXPECT_TRUE(mu.RadioMUAddPoint->isEnabled());
    EXPECT_TRUE(mu.RadioMUAddPoint->isChecked());
    test::ReviewDayAndNight(mu, "manual-update-form-add");
    mu.BtnMUAddOk->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Metrics);

    // The position, typed: a latitude over 90 is refused in the cell and never reaches the list.
    const QString deg = QChar(0xB0);
    const auto type = [&](int column, const QString& text) { mu.GridMUMetrics->item(0, column)->setText(text); };
    type(1, " 95" + deg + " 00.000' N");
    EXPECT_EQ(mu.Vertices.front(), ce::GeoPoint{});
    EXPECT_EQ(mu.GridMUMetrics->item(0, 1)->text(), QString()) << "a vertex not yet given shows no position";
    EXPECT_FALSE(mu.BtnMUMetricsSave->isEnabled());
    type(1, " 38" + deg + " 54.600' N");
    type(2, " 76" + deg + " 24.600' W");
    ASSERT_TRUE(mu.BtnMUMetricsSave->isEnabled());
    test::ReviewDayAndNight(mu, "manual-update-form-metrics");
    EXPECT_NEAR(mu.Vertices.front().lon, placed.lon, 100);
    EXPECT_NEAR(mu.Vertices.front().lat, placed.lat, 100);
    mu.BtnMUMetricsSave->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Attributes);
    selectAttribute("CATOBS");
    ASSERT_FALSE(mu.ComboMUAttrValue->isHidden());
    const int snag = mu.ComboMUAttrValue->findData(1);
    ASSERT_GE(snag, 0);
    mu.ComboMUAttrValue->setCurrentIndex(snag);
    selectAttribute("VALSOU");
    EXPECT_TRUE(mu.NumericValue);
    mu.EditMUAttrValue->setText("4.5");
    test::ReviewDayAndNight(mu, "manual-update-form-attributes");
    AnswerRespondent("Hansen");
    mu.BtnMUAttrSave->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Initial);
    EXPECT_EQ(runner.Runs(), std::vector<std::string>{"FormMUModifiedBy"});

    // Drawn where it was put, and in the history.
    const std::shared_ptr<ce::Database> database = form->ChartManager->GetBaseInterfaces(mu.ComboMUDatabase->currentText().toStdString());
    ASSERT_TRUE(database);
    const int32_t obstructionClass = dictionary->objectClassByAcronym("OBSTRN")->code;
    const int32_t valsou = dictionary->attributeByAcronym("VALSOU")->code;
    ce::GeoId added{};
    const auto drawnAt = [&] {
        std::vector<chartview::goGUID> now;
        view.GetObjectsAt(placed, 10, now);
        for (const chartview::goGUID& o : now) {
            std::shared_ptr<ce::ChartObject> object;
            if (o.database && o.database->findObject(o.id, object) == win::S_OK && object && object->classCode() == obstructionClass &&
                (ReadFlags(*object) & ce::kUpdateObject) != 0) {
                added = o.id;
                return true;
            }
        }
        return false;
    };
    // The symbol where it was put: the picture changed there.
    const QImage after = chartPicture("manual-update-chart-new-obstruction");
    EXPECT_TRUE(drawnAt());
    EXPECT_GT(changedAround(before, after), 20);
    const auto soundingOf = [&](const ce::GeoId& id) {
        std::shared_ptr<ce::ChartObject> object;
        win::Variant value;
        if (database->findObject(id, object) == win::S_OK && object) object->attribute(valsou, value);
        return value;
    };
    EXPECT_EQ(soundingOf(added), win::Variant(4.5));
    // What was left "not defined" the obstruction has not: S-57 enumerations have no 0.
    {
        std::shared_ptr<ce::ChartObject> object;
        ASSERT_EQ(database->findObject(added, object), win::S_OK);
        for (const int32_t code : object->attributeCodes()) {
            win::Variant value;
            object->attribute(code, value);
            const ce::AttributeInfo* a = dictionary->attribute(code);
            if (a == nullptr || (a->type != 'E' && a->type != 'L')) continue;
            EXPECT_NE(value, win::Variant(int32_t(0))) << a->acronym;
            EXPECT_NE(value, win::Variant(std::vector<int32_t>{0})) << a->acronym;
            EXPECT_EQ(a->acronym, std::string("CATOBS")) << "only the category was chosen";
        }
    }
    QTreeWidgetItem* node = ManualUpdateWindowOf(*form)->manager->FindHistoryNode(added);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->childCount(), 1);
    EXPECT_TRUE(node->child(0)->text(0).startsWith("Added")) << node->child(0)->text(0).toStdString();
    EXPECT_TRUE(node->child(0)->text(0).endsWith("Updated by : Hansen")) << node->child(0)->text(0).toStdString();
    test::ReviewDayAndNight(mu, "manual-update-form-new-obstruction");

    // Picked in the chart's object inspector, its sounding changed.
    view.HighlightObjectByGuid(manualupdates::KeyText(added).c_str(), true, true);
    ASSERT_TRUE(mu.BtnMUAttributesEdit->isEnabled());
    mu.BtnMUAttributesEdit->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Attributes);
    selectAttribute("VALSOU");
    EXPECT_EQ(mu.EditMUAttrValue->text(), "4.50");
    mu.EditMUAttrValue->setText("2");
    AnswerRespondent("Olsen");
    mu.BtnMUAttrSave->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Initial);
    EXPECT_EQ(soundingOf(added), win::Variant(2.0));
    node = ManualUpdateWindowOf(*form)->manager->FindHistoryNode(added);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->childCount(), 2);
    EXPECT_TRUE(node->child(1)->text(0).startsWith("Modified")) << node->child(1)->text(0).toStdString();
    EXPECT_TRUE(node->child(1)->text(0).endsWith("Updated by : Olsen")) << node->child(1)->text(0).toStdString();
    chartPicture("manual-update-chart-changed-obstruction");
    EXPECT_TRUE(drawnAt());  // still drawn, with its new sounding read above

    // "Modify Metrics": a click on the chart puts the point where it was clicked.
    view.HighlightObjectByGuid(manualupdates::KeyText(added).c_str(), true, true);
    ASSERT_TRUE(mu.BtnMUMetricsEdit->isEnabled());
    mu.BtnMUMetricsEdit->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Metrics);
    ASSERT_EQ(mu.Vertices.size(), 1u);
    QPoint pixel;
    ASSERT_TRUE(view.GeoToScreen(placed, pixel));
    const QPoint moved = pixel + QPoint(60, 40);
    const int step = form->Scales.ScaleStep;
    Press(moved);
    EXPECT_EQ(form->Scales.ScaleStep, step);  // the Metrics page took the click: the chart did not zoom
    ce::GeoPoint movedTo{};
    ASSERT_TRUE(view.ScreenToGeo(moved, movedTo));
    EXPECT_EQ(mu.Vertices.front(), movedTo);
    EXPECT_EQ(mu.GridMUMetrics->item(0, 1)->text(), manualupdates::FormatLatitude(movedTo.lat));
    AnswerRespondent("Hansen");
    mu.BtnMUMetricsSave->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Initial);
    std::shared_ptr<ce::ChartObject> object;
    ASSERT_EQ(database->findObject(added, object), win::S_OK);
    ce::GeoRect at{};
    ASSERT_EQ(object->bounds(at), win::S_OK);
    EXPECT_EQ(at.west, movedTo.lon);
    EXPECT_EQ(at.north, movedTo.lat);
    EXPECT_EQ(soundingOf(added), win::Variant(2.0));  // its attributes stay
    mu.hide();
}

// A new obstruction from a notice to mariners. With the chart at the main view's centre the page
// takes its database, agency and chart from there; with the view elsewhere the chart is shown
// first. Committed, the obstruction is in the chart of the notice, its update carries the notice,
// the agency and the chart as its source, and the history lists it under that chart.
TEST_F(ManualUpdateStartupTest, AnObstructionFromANoticeToMarinersGoesToTheNoticesChart)
{
    if (!StartNearOwnShip()) GTEST_SKIP() << "no NOAA cell";
    chartview::MapView& view = *form->MainView;
    const std::shared_ptr<const ce::Dictionary> dictionary = ce::Dictionary::standard();
    ASSERT_TRUE(dictionary);
    const ce::GeoPoint ownShip = ce::geo::toGeoPoint(kLonDeg, kLatDeg);
    DrawAround(ownShip);
    // The cell at the view's centre, as the legend lists it.
    std::vector<chartview::TMapLegendData> legend;
    ASSERT_TRUE(view.GetLegendData(&legend, nullptr, false, false));
    const auto centre = std::find_if(legend.begin(), legend.end(), [](const chartview::TMapLegendData& d) { return d.atPosition; });
    ASSERT_NE(centre, legend.end());
    const QString chart = QString::fromStdString(centre->cellName);
    OpenFromTheSetupList();
    TFormMU& mu = Form();
    const auto toTheNoticePage = [&] {
        mu.BtnMUAddNew->click();
        ASSERT_EQ(mu.CurrentPage(), MUPage::Add);
        mu.EditMUAddFind->setText(QString::fromStdString(dictionary->objectClassByAcronym("OBSTRN")->name).toLower());
        mu.BtnMUAddFind->click();
        ASSERT_TRUE(mu.BtnMUAddOk->isEnabled());
        mu.CheckMUAddFromNotice->setChecked(true);
        mu.BtnMUAddOk->click();
        ASSERT_EQ(mu.CurrentPage(), MUPage::FromMariner);
    };
    toTheNoticePage();
    EXPECT_EQ(mu.ComboMUMarinerDatabase->currentText().toStdString(), centre->databaseName);
    EXPECT_EQ(mu.ComboMUMarinerAgency->currentText(), "US");
    EXPECT_EQ(mu.EditMUMarinerAgency->text(), "Office of Coast Survey, USA");
    EXPECT_EQ(mu.ComboMUMarinerSource->currentText(), chart);
    EXPECT_FALSE(mu.HistoryEnabled());
    mu.EditMUMarinerNotice->setText("NM 52/26");
    test::ReviewDayAndNight(mu, "manual-update-form-notice");
    mu.BtnMUMarinerCancel->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Initial);

    // The view elsewhere: "Continue" shows the chart at its compilation scale first.
    DrawAround(ce::geo::toGeoPoint(-60.0, 20.0));
    toTheNoticePage();
    mu.ComboMUMarinerDatabase->setCurrentIndex(mu.ComboMUMarinerDatabase->findText(QString::fromStdString(centre->databaseName)));
    emit mu.ComboMUMarinerDatabase->activated(mu.ComboMUMarinerDatabase->currentIndex());
    ASSERT_EQ(mu.ComboMUMarinerAgency->currentText(), "US");
    mu.ComboMUMarinerSource->setCurrentIndex(mu.ComboMUMarinerSource->findText(chart));
    ASSERT_EQ(mu.ComboMUMarinerSource->currentText(), chart);
    mu.EditMUMarinerNotice->setText("NM 52/26");
    manualupdates::TFormMUMessage& question = messagePanel;
    runner.Answer([&](QDialog&) {
        EXPECT_EQ(question.LabelMessage->text(), "Do you want to add an object to the Chart '" + chart + "'?");
        question.BtnYes->click();
        return question.result();
    });
    mu.BtnMUMarinerOk->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Metrics);
    const std::shared_ptr<ce::Database> database = form->ChartManager->GetBaseInterfaces(centre->databaseName);
    ASSERT_TRUE(database);
    std::vector<uint8_t> record;
    ASSERT_EQ(database->datasetInfo(ce::makeDatasetKey(centre->cellName), record), win::S_OK);
    ce::DatasetInfoRecord info{};
    std::memcpy(&info, record.data(), sizeof info);
    EXPECT_EQ(view.scale(), info.compilationScale);
    const ce::GeoPoint shown = view.center();
    EXPECT_TRUE(shown.lon >= info.bounds.west && shown.lon <= info.bounds.east && shown.lat >= info.bounds.south &&
                shown.lat <= info.bounds.north);

    const QString deg = QChar(0xB0);
    mu.GridMUMetrics->item(0, 1)->setText(" 38" + deg + " 54.300' N");
    mu.GridMUMetrics->item(0, 2)->setText(" 76" + deg + " 24.300' W");
    ASSERT_TRUE(mu.BtnMUMetricsSave->isEnabled());
    mu.BtnMUMetricsSave->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Attributes);
    AnswerRespondent("Hansen");
    mu.BtnMUAttrSave->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Initial);

    // Read back: the obstruction is in the notice's chart, its update names the notice.
    const std::string source = "NM 52/26  US\\" + chart.toStdString();
    const int32_t obstruction = dictionary->objectClassByAcronym("OBSTRN")->code;
    std::shared_ptr<ce::UpdateObjectIterator> updates;
    ASSERT_EQ(database->manualUpdate()->updateObjects(ce::makeDatasetKey(centre->cellName), updates), win::S_OK);
    std::shared_ptr<ce::ChartObject> update, added;
    while (updates->next(update) == win::S_OK && update)
        if (update->classCode() == obstruction) added = update;
    ASSERT_TRUE(added);
    win::Variant said;
    ASSERT_EQ(added->attribute(ce::kAttrUpdateSource, said), win::S_OK);
    EXPECT_EQ(said, win::Variant(source));
    const std::optional<ce::GeoId> concerned = manualupdates::ReadConcernedKey(*added);
    ASSERT_TRUE(concerned);
    const ce::GeoId object = *concerned;
    EXPECT_EQ(ce::cellNameOf(object), centre->cellName);
    std::shared_ptr<ce::ChartObject> stored;
    ASSERT_EQ(database->findObject(object, stored), win::S_OK);
    ASSERT_EQ(stored->attribute(ce::kAttrUpdateSource, said), win::S_OK);
    EXPECT_EQ(said, win::Variant(source));
    // The history: under the chart's node, and the notice among the update's details.
    QTreeWidgetItem* node = ManualUpdateWindowOf(*form)->manager->FindHistoryNode(object);
    ASSERT_NE(node, nullptr);
    QTreeWidgetItem* top = node;
    while (top->parent() != nullptr) top = top->parent();
    EXPECT_EQ(top->text(0), chart);
    ASSERT_EQ(node->childCount(), 1);
    mu.TreeUpdateHistory->setCurrentItem(node->child(0));
    EXPECT_TRUE(mu.MemoMUHistory->toPlainText().split('\n').contains("Source (updates source) : " + QString::fromStdString(source)))
        << mu.MemoMUHistory->toPlainText().toStdString();
    test::ReviewDayAndNight(mu, "manual-update-form-notice-added");
    mu.hide();
}

// A vertex of a depth contour picked on the chart, dragged with the mouse and dropped: the
// contour runs through the dropped position once saved.
TEST_F(ManualUpdateStartupTest, AVertexOfALineIsDraggedOnTheChart)
{
    if (!StartNearOwnShip()) GTEST_SKIP() << "no NOAA cell";
    chartview::MapView& view = *form->MainView;
    const ce::GeoPoint centre = ce::geo::toGeoPoint(kLonDeg, kLatDeg);
    DrawAround(centre);
    OpenFromTheSetupList();
    TFormMU& mu = Form();
    // A depth contour drawn in the view, with a vertex on the screen away from its edges.
    std::vector<chartview::goGUID> found;
    ASSERT_TRUE(view.GetObjectsAt(centre, 400, found));
    constexpr int32_t kDepthContour = 43;
    const chartview::goGUID* line = nullptr;
    for (const chartview::goGUID& o : found) {
        std::shared_ptr<ce::ChartObject> object;
        if (o.database && o.database->findObject(o.id, object) == win::S_OK && object && object->classCode() == kDepthContour) {
            line = &o;
            break;
        }
    }
    ASSERT_NE(line, nullptr) << found.size() << " objects, no depth contour";
    const ce::GeoId id = line->id;
    view.HighlightObjectByGuid(manualupdates::KeyText(id).c_str(), true, true);
    ASSERT_TRUE(mu.BtnMUMetricsEdit->isEnabled());
    mu.BtnMUMetricsEdit->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Metrics);
    ASSERT_EQ(mu.ObjectKind, manualupdates::EditedObjectKind::Line);
    ASSERT_GE(mu.Vertices.size(), 3u);  // its vertices and the empty entry
    const size_t count = mu.Vertices.size();
    int picked = -1;
    QPoint from;
    const QRect inner = QRect(QPoint(0, 0), view.ShownImage().size()).adjusted(80, 80, -80, -80);
    for (size_t i = 0; i + 1 < count && picked < 0; ++i)
        if (view.GeoToScreen(mu.Vertices[i], from) && inner.contains(from)) picked = static_cast<int>(i);
    ASSERT_GE(picked, 0) << "no vertex on the screen";
    Press(from);
    ASSERT_TRUE(mu.IsVertexSelected());
    const int selected = mu.SelectedVertex;
    // It follows the mouse, and the next click drops it.
    const QPoint to = from + QPoint(30, 25);
    Move(from + QPoint(15, 10));
    ce::GeoPoint half{};
    ASSERT_TRUE(view.ScreenToGeo(from + QPoint(15, 10), half));
    EXPECT_EQ(mu.Vertices[static_cast<size_t>(selected)], half);
    Press(to);
    EXPECT_FALSE(mu.IsVertexSelected());
    ce::GeoPoint dropped{};
    ASSERT_TRUE(view.ScreenToGeo(to, dropped));
    EXPECT_EQ(mu.Vertices[static_cast<size_t>(selected)], dropped);
    EXPECT_EQ(mu.Vertices.size(), count);  // nothing inserted or appended
    test::ReviewDayAndNight(mu, "manual-update-form-dragged-vertex");
    AnswerRespondent("Hansen");
    mu.BtnMUMetricsSave->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Initial);
    // The contour read back runs through the dropped position.
    std::shared_ptr<ce::ChartObject> object;
    ASSERT_EQ(line->database->findObject(id, object), win::S_OK);
    manualupdates::CFeatureEntry read;
    ASSERT_EQ(read.LoadMetrics(object.get()), win::S_OK);
    bool through = false;
    for (const manualupdates::CEdgeEntry* edge = read.metrics.Edges()->First(); edge; edge = edge->next)
        through = through || std::find(edge->points.begin(), edge->points.end(), dropped) != edge->points.end();
    EXPECT_TRUE(through);
    QTreeWidgetItem* node = ManualUpdateWindowOf(*form)->manager->FindHistoryNode(id);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->child(node->childCount() - 1)->text(0).startsWith("Moved")) << node->child(0)->text(0).toStdString();
    mu.hide();
}

// A structure of the NOAA chart with its light, picked in the object inspector: the Attributes
// page shows it as a tree of the structure and its parts; the light's periodic date is given
// with "Ignore day" and a part of another type is added; committed with a respondent, the
// light keeps the date as its S-57 text and the new part stands on the structure as its slave.
TEST_F(ManualUpdateStartupTest, AStructureIsEditedWithItsLightAndANewPart)
{
    if (!StartNearOwnShip()) GTEST_SKIP() << "no NOAA cell";
    chartview::MapView& view = *form->MainView;
    OpenFromTheSetupList();
    TFormMU& mu = Form();
    const std::shared_ptr<const ce::Dictionary> dictionary = ce::Dictionary::standard();
    ASSERT_TRUE(dictionary);
    const std::shared_ptr<ce::Database> database = form->ChartManager->GetBaseInterfaces(mu.ComboMUDatabase->currentText().toStdString());
    ASSERT_TRUE(database);
    // A structure whose catalogue entry lists part types, with a light as its part.
    const int32_t lights = dictionary->objectClassByAcronym("LIGHTS")->code;
    const std::vector<std::string> structures = {"BCNLAT", "BCNCAR", "BCNSPP", "BOYLAT", "BOYSPP", "BOYCAR", "LNDMRK", "PILPNT"};
    std::vector<std::shared_ptr<ce::ChartObject>> found;
    ASSERT_GE(database->objectsIn(ce::geo::GeoCover(ce::GeoRect{ce::geo::toGeoPoint(kLonDeg - 0.3, kLatDeg - 0.3).lon,
                                                                 ce::geo::toGeoPoint(kLonDeg - 0.3, kLatDeg - 0.3).lat,
                                                                 ce::geo::toGeoPoint(kLonDeg + 0.3, kLatDeg + 0.3).lon,
                                                                 ce::geo::toGeoPoint(kLonDeg + 0.3, kLatDeg + 0.3).lat}),
                                  found),
              0);
    std::shared_ptr<ce::ChartObject> structure;
    ce::GeoId light{};
    for (const std::shared_ptr<ce::ChartObject>& o : found) {
        const ce::ObjectClassInfo* c = dictionary->objectClass(o->classCode());
        if (c == nullptr || o->primitive() != 1 || std::find(structures.begin(), structures.end(), c->acronym) == structures.end()) continue;
        for (const ce::GeoId& part : PartsOf(*database, o->id()))
            if (ClassOf(*database, part) == lights) {
                structure = o;
                light = part;
            }
        if (structure) break;
    }
    ASSERT_TRUE(structure) << found.size() << " objects, no structure with a light";
    const ce::GeoId id = structure->id();
    const std::vector<ce::GeoId> partsBefore = PartsOf(*database, id);
    ce::GeoRect at{};
    ASSERT_EQ(structure->bounds(at), win::S_OK);
    DrawAround({at.west, at.north});

    view.HighlightObjectByGuid(manualupdates::KeyText(id).c_str(), true, true);  // the inspector's pick
    ASSERT_TRUE(mu.BtnMUAttributesEdit->isEnabled());
    mu.BtnMUAttributesEdit->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Attributes);
    ASSERT_FALSE(mu.PanelMUAttrComplex->isHidden());
    QTreeWidgetItem* top = mu.TreeComplexAttributes->topLevelItem(0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->text(0).toStdString(), dictionary->objectClass(structure->classCode())->name);
    ASSERT_EQ(top->childCount(), static_cast<int>(partsBefore.size()));
    const QString lightName = QString::fromStdString(dictionary->objectClassByAcronym("LIGHTS")->name);
    QTreeWidgetItem* lightNode = nullptr;
    for (int i = 0; i < top->childCount(); ++i)
        if (top->child(i)->text(0) == lightName) lightNode = top->child(i);
    ASSERT_NE(lightNode, nullptr);
    test::ReviewDayAndNight(mu, "manual-update-form-complex");

    // The light's periodic date start, the day left out.
    mu.TreeComplexAttributes->setCurrentItem(lightNode);
    EXPECT_TRUE(mu.BtnMUAttrComplexDel->isEnabled());
    const QString persta = QString::fromStdString(dictionary->attributeByAcronym("PERSTA")->name);
    const QList<QListWidgetItem*> lines = mu.ListMUAttributes->findItems(persta, Qt::MatchExactly);
    ASSERT_EQ(lines.size(), 1);
    mu.ListMUAttributes->setCurrentItem(lines.front());
    emit mu.ListMUAttributes->clicked(mu.ListMUAttributes->currentIndex());
    ASSERT_FALSE(mu.DateMUAttrValue->isHidden()) << mu.EditMUAttrValue->text().toStdString();
    ASSERT_FALSE(mu.CheckMUAttrDayWild->isHidden());
    mu.DateMUAttrValueCheck->setChecked(true);
    mu.DateMUAttrValue->setDate(QDate(2026, 5, 1));
    mu.CheckMUAttrDayWild->click();
    test::ReviewDayAndNight(mu, "manual-update-form-periodic-date");

    // A part of a type the structure does not have yet (several lights may stand on one).
    QString added;
    for (int i = 0; i < mu.ComboMUAttrComplex->count() && added.isEmpty(); ++i) {
        const QString type = mu.ComboMUAttrComplex->itemText(i);
        bool present = type.compare("light", Qt::CaseInsensitive) == 0;
        for (int j = 0; j < top->childCount(); ++j) present = present || top->child(j)->text(0).compare(type, Qt::CaseInsensitive) == 0;
        if (!present) {
            mu.ComboMUAttrComplex->setCurrentIndex(i);
            added = type;
        }
    }
    ASSERT_FALSE(added.isEmpty());
    mu.BtnMUAttrComplexAdd->click();
    ASSERT_EQ(top->childCount(), static_cast<int>(partsBefore.size()) + 1);
    EXPECT_EQ(mu.TreeComplexAttributes->currentItem()->text(0), added);
    AnswerRespondent("Hansen");
    mu.BtnMUAttrSave->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Initial);

    std::shared_ptr<ce::ChartObject> lightNow;
    ASSERT_EQ(database->findObject(light, lightNow), win::S_OK);
    win::Variant date;
    EXPECT_EQ(lightNow->attribute(dictionary->attributeByAcronym("PERSTA")->code, date), win::S_OK);
    EXPECT_EQ(date, win::Variant(std::string("--05")));
    const std::vector<ce::GeoId> partsAfter = PartsOf(*database, id);
    ASSERT_EQ(partsAfter.size(), partsBefore.size() + 1);
    EXPECT_TRUE(std::equal(partsBefore.begin(), partsBefore.end(), partsAfter.begin()));
    std::shared_ptr<ce::ChartObject> part;
    ASSERT_EQ(database->findObject(partsAfter.back(), part), win::S_OK);
    EXPECT_EQ(dictionary->objectClass(part->classCode())->name, added.toStdString());
    ce::GeoRect partAt{};
    ASSERT_EQ(part->bounds(partAt), win::S_OK);
    EXPECT_EQ(partAt.west, at.west);
    EXPECT_EQ(partAt.north, at.north);
    EXPECT_NE(ManualUpdateWindowOf(*form)->manager->FindHistoryNode(partsAfter.back()), nullptr);
    test::ReviewDayAndNight(mu, "manual-update-form-complex-committed");
    mu.hide();
}

// A new obstruction's position typed into the grid's cells through their edit masks: the
// latitude, Enter, the longitude, Enter; a degree of 95 is refused in the cell.
TEST_F(ManualUpdateStartupTest, TheMetricsCellsAreTypedThroughTheirEditMasks)
{
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "no NOAA cell";
    OpenFromTheSetupList();
    TFormMU& mu = Form();
    const std::shared_ptr<const ce::Dictionary> dictionary = ce::Dictionary::standard();
    ASSERT_TRUE(dictionary);
    mu.BtnMUAddNew->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Add);
    mu.EditMUAddFind->setText(QString::fromStdString(dictionary->objectClassByAcronym("OBSTRN")->name));
    mu.BtnMUAddFind->click();
    mu.BtnMUAddOk->click();
    ASSERT_EQ(mu.CurrentPage(), MUPage::Metrics);
    const QString deg = QChar(0xB0);
    const auto typeInto = [](QLineEdit* editor, int from, const char* keys) {
        editor->setFocus();
        editor->setCursorPosition(from);
        QTest::keyClicks(editor, keys);
    };

    emit mu.GridMUMetrics->cellPressed(0, 1);
    QLineEdit* lat = MetricsCellEditor(mu);
    ASSERT_NE(lat, nullptr);
    EXPECT_EQ(lat->inputMask(), manualupdates::CoordinateEditMask(1));
    typeInto(lat, 1, "95");
    QTest::keyClick(lat, Qt::Key_Return);
    EXPECT_EQ(mu.Vertices.front(), ce::GeoPoint{}) << "95 degrees are refused";
    EXPECT_EQ(mu.GridMUMetrics->item(0, 1)->text(), QString()) << "a vertex not yet given shows no position";
    lat = MetricsCellEditor(mu);  // Enter went on to the longitude
    ASSERT_NE(lat, nullptr);
    EXPECT_EQ(lat->inputMask(), manualupdates::CoordinateEditMask(2));

    emit mu.GridMUMetrics->cellPressed(0, 1);
    lat = MetricsCellEditor(mu);
    ASSERT_NE(lat, nullptr);
    typeInto(lat, 1, "3854600n");
    EXPECT_EQ(lat->displayText(), " 38" + deg + " 54.600' N");
    test::ReviewDayAndNight(mu, "manual-update-form-metrics-mask");
    QTest::keyClick(lat, Qt::Key_Return);
    QLineEdit* lon = MetricsCellEditor(mu);
    ASSERT_NE(lon, nullptr);
    EXPECT_EQ(lon->inputMask(), manualupdates::CoordinateEditMask(2));
    typeInto(lon, 0, "07624600w");
    EXPECT_EQ(lon->displayText(), "076" + deg + " 24.600' W");
    QTest::keyClick(lon, Qt::Key_Return);
    MetricsCellEditor(mu);
    EXPECT_EQ(mu.GridMUMetrics->item(0, 1)->text(), " 38" + deg + " 54.600' N");
    EXPECT_EQ(mu.GridMUMetrics->item(0, 2)->text(), " 76" + deg + " 24.600' W");
    const ce::GeoPoint typed = ce::geo::toGeoPoint(-76.41, 38.91);
    EXPECT_NEAR(mu.Vertices.front().lon, typed.lon, 100);
    EXPECT_NEAR(mu.Vertices.front().lat, typed.lat, 100);
    EXPECT_TRUE(mu.BtnMUMetricsSave->isEnabled());
    mu.BtnMUMetricsCancel->click();
    EXPECT_EQ(mu.CurrentPage(), MUPage::Initial);
    mu.hide();
}

}  // namespace
}  // namespace korvan::mainwindow

namespace korvan::mainwindow {
namespace {

// The route check of the program reads the chart with its manual updates: an obstruction added
// by a manual update on a leg of the primary route is among the check's findings, and after its
// deletion no longer is.
TEST_F(ManualUpdateStartupTest, TheRouteCheckFindsAnObstructionAddedOnALeg)
{
    constexpr int32_t kObstruction = 86, kValueOfSounding = 179;
    // A safety depth of 10 m: a 2 m obstruction is a danger.
    if (!StartOnTheNoaaChart({}, "[MenuSetup]\nsafety=10\nsafety_depth=10\n")) GTEST_SKIP() << "no NOAA cell";
    ASSERT_NE(form->AlarmDlg, nullptr);
    const std::string name = form->ChartManager->openDatabaseNames().front();
    const std::shared_ptr<ce::Database> database = form->ChartManager->GetBaseInterfaces(name);
    ASSERT_TRUE(database && database->manualUpdate());
    // A leg east across the channel, its middle at the obstruction's place.
    const ce::GeoPoint placed = ce::geo::toGeoPoint(-76.41, 38.91);
    core::R_typ& route = core::PrimaryRoute;
    route = core::R_typ{};
    route.routeId = 65533;
    route.count = 2;
    route.defaultXtd = 5;  // 0.05 NM either side
    route.waypoints[0].lon = ce::geo::toGeoPoint(-76.42, 38.91).lon;
    route.waypoints[0].lat = placed.lat;
    route.waypoints[1].lon = ce::geo::toGeoPoint(-76.40, 38.91).lon;
    route.waypoints[1].lat = placed.lat;
    route.waypoints[0].legCourse = route.waypoints[1].legCourse = 90;  // as the route store gives a loaded route
    core::ActiveRoute = &route;
    const auto obstructionsFound = [&] {
        EXPECT_TRUE(CheckTheActiveRoute()) << "the check ended";
        int found = 0;
        for (const chartview::DangerList* list : {&form->AlarmDlg->route1Dangers, &form->AlarmDlg->route1Others})
            for (const chartview::TDangerObject& d : *list) found += d.classCode == kObstruction;
        return found;
    };
    ASSERT_EQ(obstructionsFound(), 0) << "the leg is clear of obstructions";

    const std::shared_ptr<ce::IManualUpdate> layer = database->manualUpdate();
    ce::AttributeArrays attributes;
    attributes.codes = {kValueOfSounding, ce::kAttrUpdateUserCode};
    attributes.values = {win::Variant(2.0), win::Variant(std::string("Officer of the watch"))};
    ce::GeoId added;
    ASSERT_EQ(layer->apply(nullptr, ce::GeoId{}, ce::UpdateOperation::Add, kObstruction, &attributes, ce::kGeomPoint,
                           ce::packPointMetrics(placed), &added),
              0);
    ASSERT_EQ(layer->finish(ce::makeDatasetKey(ce::cellNameOf(added))), 0);
    EXPECT_EQ(obstructionsFound(), 1) << "the added obstruction is on the leg";

    ASSERT_EQ(layer->apply(nullptr, added, ce::UpdateOperation::Delete, 0, nullptr, 0, {}, nullptr), 0);
    ASSERT_EQ(layer->finish(ce::makeDatasetKey(ce::cellNameOf(added))), 0);
    EXPECT_EQ(obstructionsFound(), 0) << "deleted, it is no finding";
    route = core::R_typ{};
}

}  // namespace
}  // namespace korvan::mainwindow
