// The supplementary data window in the started program on the NOAA chart, whose database also
// holds a piracy data set: the Chart page offers "Layers", which shows the window with the
// database's piracy layer; switching it off goes through the chart manager into
// Supplementary.ini; the S-52 presentation closes the window and greys the piracy line, the
// paper-chart presentation frees it; closing the chart set hides the window and the button.
// The window is grabbed by day and at night.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QListWidget>
#include <QToolButton>

#include <vector>

#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/links/navtools/ForPiracy.h"
#include "mainwindow/links/tides/ForTideWindow.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/navtools/ForSupplementary.h"
#include "navtools/layers/TPiracyInfo.h"
#include "platform/vcl/Panel.h"
#include "outside/chartengine/geo/Units.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "navtools/layers/TSupplementaryDlg.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "tests/TestSupport.h"
#include "tools/piracydata/PiracyDataSet.h"

namespace korvan::mainwindow {
namespace {

constexpr int32_t kPiracyLayer = 229;
constexpr double kIncidentLat = 38.975, kIncidentLon = -76.47;

class LayersWindowStartup : public test::NoaaImportedChartTest {
protected:
    // False (the test skips) without the shared data.
    bool StartWithPiracyData()
    {
        if (korvan::test::sharedDataFile("enc-noaa/US4MD81M").empty()) return false;
        {
            ce::import::CatalogueManager manager;
            EXPECT_EQ(manager.selectDatabase(kChartDatabase), 0);
            std::string error;
            piracydata::PiracyData data;
            data.note = "Demo note|Second line";
            // Three days ago at 10:30, inside the latest twelve weeks.
            data.incidents.push_back({.latDeg = kIncidentLat, .lonDeg = kIncidentLon,
                                      .date = *win::EncodeOleDate(win::LocalToday()) - 3 + 10.5 / 24, .type = 3,
                                      .vesselName = "Demo One", .flagState = "Trinidad &amp; Tobago",
                                      .description = "Demo incident: boarded at anchor."});
            EXPECT_TRUE(piracydata::WritePiracyDataSet(*manager.database(), data, error)) << error;
        }
        if (!StartOnTheNoaaChart()) return false;
        layers = SupplementaryWindowOf(*form);
        EXPECT_NE(layers, nullptr) << "made at start-up";
        return layers != nullptr;
    }

    QListWidgetItem* PiracyLine() const
    {
        for (int i = 0; i < layers->Dialog()->cklSuppData->count(); ++i)
            if (QListWidgetItem* item = layers->Dialog()->cklSuppData->item(i); item->data(Qt::UserRole).toInt() == kPiracyLayer)
                return item;
        return nullptr;
    }

    // The chart manager's state of the NOAA database's piracy layer.
    bool PiracyLayerOn() const
    {
        std::vector<chartmanager::TMapSupplementaryData> now;
        form->ChartManager->GetSupplementaryData("NOAA", &now);
        for (const auto& layer : now)
            if (layer.id == kPiracyLayer) return layer.state;
        ADD_FAILURE() << "no piracy layer";
        return false;
    }

    // Serves events until `done` holds, at most `timeoutMs`.
    static bool WaitFor(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    SupplementaryWindow* layers = nullptr;

    // "Layers", "More" and "Tide" share a row of the Chart page: none covers another.
    void ExpectTheRowsButtonsApart() const
    {
        std::vector<const QToolButton*> shown;
        for (const char* name : {"btnSupData", "btnChartMore", "btnTide"}) {
            const auto* button = form->TabChart->findChild<QToolButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            if (!button->isHidden()) shown.push_back(button);
        }
        for (const QToolButton* a : shown)
            for (const QToolButton* b : shown)
                if (a != b) {
                    EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                        << a->objectName().toStdString() << " / " << b->objectName().toStdString();
                }
    }
};

TEST_F(LayersWindowStartup, LayersListsThePiracyLayerAndSwitchesItThroughTheChartManager)
{
    if (!StartWithPiracyData()) GTEST_SKIP() << "no shared data";
    navtools::TSupplementaryDlg* dlg = layers->Dialog();
    ASSERT_FALSE(layers->btnSupData->isHidden()) << "the NOAA database has a supplementary layer";
    EXPECT_FALSE(dlg->isVisible());
    ExpectTheRowsButtonsApart();

    layers->btnSupData->click();
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_TRUE(layers->btnSupData->isChecked());
    EXPECT_EQ(dlg->windowTitle(), "Supplementary Data");
    ASSERT_EQ(dlg->cmbDatabase->count(), 1);
    EXPECT_EQ(dlg->cmbDatabase->itemText(0), "NOAA");
    QListWidgetItem* piracy = PiracyLine();
    ASSERT_NE(piracy, nullptr);
    EXPECT_EQ(piracy->text(), "Piracy reports");
    EXPECT_EQ(piracy->checkState(), Qt::Checked) << "the layers start shown";
    EXPECT_FALSE(piracy->flags() & Qt::ItemIsEnabled) << "S-52 symbols at start: the piracy line is greyed";
    test::KeepDayAndNight(*dlg, "SupplementaryDlg-s52");

    // Paper-chart symbols: the shown window closes through its button; shown again, the piracy
    // line can be switched.
    form->btnInt1->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(layers->btnSupData->isChecked());
    layers->btnSupData->click();
    ASSERT_TRUE(dlg->isVisible());
    piracy = PiracyLine();
    ASSERT_TRUE(piracy->flags() & Qt::ItemIsEnabled);
    test::KeepDayAndNight(*dlg, "SupplementaryDlg");

    // Switched off: the chart manager's state, stored in Supplementary.ini.
    piracy->setCheckState(Qt::Unchecked);
    EXPECT_EQ(PiracyLine()->checkState(), Qt::Unchecked);
    win::IniFile stored(win::ProgramFolder() / "Supplementary.ini");
    EXPECT_EQ(stored.ReadString("NOAA", "229", ""), "0");
    EXPECT_FALSE(PiracyLayerOn());

    // S-52 symbols again: greyed.
    form->btnS52->click();
    EXPECT_FALSE(dlg->isVisible());
    layers->btnSupData->click();
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_FALSE(PiracyLine()->flags() & Qt::ItemIsEnabled);

    // The button hides the shown window.
    layers->btnSupData->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(layers->btnSupData->isChecked());

    // The tide button: the window goes.
    layers->btnSupData->click();
    ASSERT_TRUE(dlg->isVisible());
    CompositionRoot::TideWindowOf(*form)->btnTide->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(layers->btnSupData->isChecked());

    // The chart set closed: the window goes, and with no database left that has layers, the
    // button too.
    layers->btnSupData->click();
    ASSERT_TRUE(dlg->isVisible());
    QListWidgetItem* noaa = form->cklDataSet->findItems("NOAA", Qt::MatchStartsWith).value(0);
    ASSERT_NE(noaa, nullptr);
    noaa->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(layers->btnSupData->isHidden());
    ExpectTheRowsButtonsApart();
}

// The piracy layer switched on opens the piracy window (filters only) and the main view draws
// the incident; a click on it lists it with its details.
TEST_F(LayersWindowStartup, ThePiracyLayerOpensThePiracyWindowAndAClickListsTheIncident)
{
    if (!StartWithPiracyData()) GTEST_SKIP() << "no shared data";
    PiracyWindow* piracy = PiracyWindowOf(*form);
    ASSERT_NE(piracy, nullptr) << "made at start-up";
    navtools::TPiracyInfo* info = piracy->Dialog();
    EXPECT_TRUE(form->MainView->piracyLayerShown()) << "the database shows its piracy layer from the start";
    form->btnInt1->click();  // paper-chart symbols: the piracy line can be switched
    layers->btnSupData->click();
    PiracyLine()->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(form->MainView->piracyLayerShown());
    EXPECT_FALSE(info->isVisible());
    PiracyLine()->setCheckState(Qt::Checked);
    EXPECT_TRUE(form->MainView->piracyLayerShown());
    ASSERT_TRUE(info->isVisible()) << "switched on, the layer opens the piracy window";
    EXPECT_FALSE(info->DetailsShown()) << "the filters only";
    EXPECT_EQ(info->width(), navtools::TPiracyInfo::kCompactWidth);
    EXPECT_TRUE(info->ButtonPiracyNote->isEnabled()) << "the data has a note";
    test::KeepDayAndNight(*info, "PiracyInfo");
    layers->btnSupData->click();

    // The S-52 symbols and back to the paper-chart symbols: the piracy window stands shown
    // with its filters as they were, the layer shown.
    form->btnS52->click();
    EXPECT_TRUE(info->isVisible()) << "shown after the S-52 switch";
    form->btnInt1->click();
    EXPECT_TRUE(form->MainView->piracyLayerShown());
    ASSERT_TRUE(info->isVisible()) << "shown after the S-52 / paper-chart switch";
    EXPECT_TRUE(info->RadioButtonLastWeeks->isChecked());
    EXPECT_FALSE(info->RadioButtonMonth->text().isEmpty());
    EXPECT_EQ(info->size(), QSize(navtools::TPiracyInfo::kCompactWidth, navtools::TPiracyInfo::kCompactHeight));
    test::KeepDayAndNight(*info, "PiracyInfo-after-s52-int1");

    // The main view on the incident draws it.
    chartview::MapView& view = *form->MainView;
    const ce::GeoPoint incident{ce::geo::deg2nrm(kIncidentLon), ce::geo::latDeg2nrm(kIncidentLat)};
    view.SetCenter(incident);
    ASSERT_TRUE(WaitFor([&] { return view.IsSceneCurrent(1) && view.CanvasShowsCurrentScene() && view.PiracyIncidentsDrawn() > 0; }))
        << "drawn: " << view.PiracyIncidentsDrawn();

    QPoint pixel;
    ASSERT_TRUE(view.GeoToScreen(incident, pixel));
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG"))  // the symbol at eight times its size
        view.ShownImage().copy(QRect(pixel - QPoint(20, 20), QSize(40, 40))).scaled(320, 320).save(QString(keep) + "/PiracyIncidentOnTheChart.png");

    // A click on it lists it with its details.
    QMouseEvent move(QEvent::MouseMove, QPointF(pixel), form->MapBox->mapToGlobal(QPointF(pixel)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(form->MapBox, &move);
    form->UpdateChartCursor();
    QTest::mouseClick(form->MapBox, Qt::LeftButton, {}, pixel);
    ASSERT_EQ(info->Incidents().size(), 1u);
    EXPECT_TRUE(info->DetailsShown());
    EXPECT_EQ(info->width(), form->MainPanel->x()) << "beside the main panel";
    EXPECT_EQ(info->LabelInfoTop->text().toStdString(),
              "Vessel Name: Demo One         Flag State: Trinidad  and  Tobago         Time: 10:30");
    EXPECT_EQ(info->MemoInfo->toPlainText(), "Demo incident: boarded at anchor.");
    EXPECT_EQ(info->TabControlInfo->count(), 1);
    EXPECT_TRUE(info->TabControlInfo->tabText(0).endsWith("  Armed Robbery"));
    EXPECT_EQ(view.highlightGuid(), info->Incidents()[0].key);
    test::KeepDayAndNight(*info, "PiracyInfo-incident");
    info->ButtonHideDetails->click();
    EXPECT_FALSE(info->DetailsShown());
    EXPECT_TRUE(view.highlightGuid().isZero());

    // Wide again, "Select None" makes it compact at once, standing on the screen's bottom edge.
    QTest::mouseClick(form->MapBox, Qt::LeftButton, {}, pixel);
    ASSERT_TRUE(info->DetailsShown());
    info->ButtonSelectAll->click();
    EXPECT_FALSE(info->DetailsShown());
    EXPECT_EQ(info->size(), QSize(navtools::TPiracyInfo::kCompactWidth, navtools::TPiracyInfo::kCompactHeight));
    EXPECT_EQ(info->frameGeometry().bottom() + 1, info->screen()->geometry().height());
    EXPECT_EQ(info->findChild<QWidget*>("PanelLeft")->x(), 4) << "the filters at the left";

    // The display reset closes it with the other secondary windows.
    form->HideSecondaryWindows();
    EXPECT_FALSE(info->isVisible());
}

// The piracy window's filters in the started program: "Select None" and "Select All" keep the
// compact form, and the chart is drawn again at once without the incidents and with them.
TEST_F(LayersWindowStartup, PiracyFiltersRedrawTheChartAndKeepTheCompactForm)
{
    if (!StartWithPiracyData()) GTEST_SKIP() << "no shared data";
    navtools::TPiracyInfo* info = PiracyWindowOf(*form)->Dialog();
    form->btnInt1->click();  // paper-chart symbols: the piracy line can be switched
    layers->btnSupData->click();
    PiracyLine()->setCheckState(Qt::Unchecked);
    PiracyLine()->setCheckState(Qt::Checked);
    ASSERT_TRUE(info->isVisible());
    layers->btnSupData->click();
    chartview::MapView& view = *form->MainView;
    view.SetCenter({ce::geo::deg2nrm(kIncidentLon), ce::geo::latDeg2nrm(kIncidentLat)});
    const auto drawn = [&](bool any) {
        return WaitFor([&] { return view.IsSceneCurrent(1) && view.CanvasShowsCurrentScene() && (view.PiracyIncidentsDrawn() > 0) == any; });
    };
    ASSERT_TRUE(drawn(true));
    const QSize compact(navtools::TPiracyInfo::kCompactWidth, navtools::TPiracyInfo::kCompactHeight);

    info->ButtonSelectAll->click();
    EXPECT_EQ(info->ButtonSelectAll->text(), "Select All");
    EXPECT_EQ(info->size(), compact);
    EXPECT_TRUE(drawn(false)) << "the chart drawn again without them: " << view.PiracyIncidentsDrawn();
    info->ButtonSelectAll->click();
    EXPECT_EQ(info->ButtonSelectAll->text(), "Select None");
    EXPECT_EQ(info->size(), compact);
    EXPECT_TRUE(drawn(true));
}

// Supplementary.ini cannot be written (a folder stands in its place): the switch still takes
// effect.
TEST_F(LayersWindowStartup, AnUnwritableChoicesFileLeavesTheSwitchInEffect)
{
    std::filesystem::create_directories(home() / "Supplementary.ini");
    if (!StartWithPiracyData()) GTEST_SKIP() << "no shared data";
    form->btnInt1->click();  // paper-chart symbols: the piracy line can be switched
    layers->btnSupData->click();
    QListWidgetItem* piracy = PiracyLine();
    ASSERT_NE(piracy, nullptr);
    piracy->setCheckState(Qt::Unchecked);
    EXPECT_EQ(PiracyLine()->checkState(), Qt::Unchecked);
    EXPECT_FALSE(PiracyLayerOn());
}

}  // namespace
}  // namespace korvan::mainwindow
