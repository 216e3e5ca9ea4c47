// The chart library through the program's start-up on the NOAA cell and the generated cells
// imported into an S-57 database: opened from the set-up list, its tree by producing agency,
// a cell's details, chart boundaries of a level drawn over the main chart at the cell's
// corners, the chart centred on a cell, and a cell removed with its question, after which it is
// gone from the list, the database and the database folder, and from an S-63 database's
// contents file too.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/loading/ChartJobRunner.h"
#include "chartlibrary/ChartCatalog.h"
#include "chartlibrary/DatasetList.h"
#include "chartlibrary/TFormCC.h"
#include "chartloading/window/TCIMainWin.h"
#include "chartmanager/MapManager.h"
#include "chartview/CXChartCatalogue.h"
#include "chartview/EngineObject.h"
#include "chartview/MapView.h"
#include "mainwindow/links/chartimport/ForChartImport.h"
#include "mainwindow/links/chartloading/ForChartLoading.h"
#include "mainwindow/links/chartlibrary/ForChartLibrary.h"
#include "mainwindow/loop/ChartCursor.h"
#include "platform/vcl/Panel.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/InfoRecord.h"
#include "tools/s57gen/TestCells.h"

namespace korvan::mainwindow {
namespace {

constexpr const char* kLibraryDatabase = "(S57-library)";
constexpr const char* kS63Database = "(S63-KV)";  // the generated cells, with a contents file
constexpr const char* kNoaaCell = "US4MD81M";
constexpr double kLatDeg = 38.9, kLonDeg = -76.4, kCourseDeg = 180;
constexpr int kSetupChartLibrary = 1;  // the set-up list's "Chart library" entry

class ChartLibraryStartupTest : public test::NoaaImportedChartTest {
protected:
    ~ChartLibraryStartupTest() override { test::SetWindowScheme(core::kSchemeDay); }

    // The NOAA cell and the generated cells in "(S57-library)" beside the fixture's database
    // (and the generated cells alone in "(S63-KV)" with `withS63Database`), the chart import
    // engines made by the program's chart loading set-up.
    bool Start(bool withS63Database = false)
    {
        const std::filesystem::path noaa = korvan::test::sharedDataFile("enc-noaa/US4MD81M");
        if (noaa.empty()) return false;
        const std::filesystem::path generated = home().path() / "generated";
        s57gen::writeTestCells(generated);
        const auto import = [](const char* database, const std::vector<std::filesystem::path>& folders) {
            ce::import::CatalogueManager manager;
            EXPECT_EQ(manager.selectDatabase(database), 0);
            EXPECT_EQ(manager.beginRun(), 0);
            for (const std::filesystem::path& folder : folders) EXPECT_GE(manager.importFolder(folder.string()), 0);
            EXPECT_GE(manager.finalize(database), 0);
        };
        import(kLibraryDatabase, {noaa, generated});
        moreSelectedDatabases = std::string(kLibraryDatabase) + "=1\n";
        if (withS63Database) {
            import(kS63Database, {generated});
            std::filesystem::create_directories(home().path() / "S63SYS");  // where the contents file goes
            moreSelectedDatabases += std::string(kS63Database) + "=1\n";
        }
        startup.initializeChartLoading = [this] {
            if (ChartLoadingOfProgram* loading = CompositionRoot::ChartLoadingOf(*form)) loading->InitializeChartLoading();
        };
        return StartOnTheNoaaChart();
    }

    chartlibrary::TFormCC& Library() { return *ChartLibraryOf(*form)->window; }

    // Event loop turns until the condition holds (at most 20 s).
    static bool Until(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    bool Loaded() { return Until([this] { return Library().isVisible() && !Library().Model().Busy(); }); }
    bool Drawn()
    {
        return SailUntil(kLatDeg, kLonDeg, kCourseDeg,
                         [&] { return form->MainView->ShowsGeometry(1) && form->MainView->IsSceneCurrent(1); });
    }

    // Opens the library from the set-up list and lists the database.
    void OpenOnTheLibraryDatabase(const char* database = kLibraryDatabase)
    {
        form->cmbSetup->setCurrentIndex(kSetupChartLibrary);
        form->cmbSetupChange(form->cmbSetup);
        ASSERT_TRUE(Loaded());
        QComboBox& box = *Library().ComboCCDatabase;
        const int at = box.findText(database);
        ASSERT_GE(at, 0);
        if (box.currentIndex() != at) {
            box.setCurrentIndex(at);
            emit box.activated(at);
            ASSERT_TRUE(Loaded());
        }
        EXPECT_EQ(box.currentText().toStdString(), database);
    }

    // Removes the chosen cell, answering its question with Yes: the library goes and the chart
    // loading window runs the delete job to its end; then that window is hidden.
    void RemoveTheChosenCell()
    {
        recorder.Answer(vcl::IDYES);
        Library().BtnCCRemoveDataset->click();
        EXPECT_FALSE(Library().isVisible());
        chartloading::TCIMainWin* loading = CompositionRoot::ChartLoadingWindowOf(*form);
        ASSERT_NE(loading, nullptr);
        EXPECT_TRUE(loading->isVisible());
        chartimport::ChartJobRunner* jobs = CompositionRoot::ChartImportOf(*form)->ChartJobs();
        ASSERT_NE(jobs, nullptr);
        ASSERT_TRUE(Until([&] { return !jobs->Running() && loading->LabelProcessing->text() == "Cell deleted"; }));
        loading->hide();
    }

    // The tree node of a cell; null when the tree has none.
    QStandardItem* NodeOf(const std::string& cell)
    {
        for (QStandardItem* node : Library().Model().DatasetNodes()) {
            const QByteArray key = node->data(chartlibrary::kNodeKeyRole).toByteArray();
            if (key.size() == 16 && std::string(key.constData() + 8, strnlen(key.constData() + 8, 8)) == cell) return node;
        }
        return nullptr;
    }
    void Choose(QStandardItem* node)
    {
        QTreeView& tree = *Library().VirtualTreeDatasets;
        tree.expand(node->parent()->index());
        tree.setCurrentIndex(node->index());
        tree.selectionModel()->select(node->index(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    ce::DatasetInfoRecord RecordOf(const std::string& cell)
    {
        ce::DatasetInfoRecord r{};
        std::vector<uint8_t> bytes;
        const auto db = form->ChartManager->GetBaseInterfaces(kLibraryDatabase);
        if (db && db->datasetInfo(ce::makeDatasetKey(cell), bytes) == win::S_OK && bytes.size() >= sizeof r)
            std::memcpy(&r, bytes.data(), sizeof r);
        return r;
    }
    std::shared_ptr<chartview::CXChartCatalogue> Overlay()
    {
        chartview::EngineObject object;
        form->MainView->GetInterface(chartview::kInterfaceChartCatalogue, &object);
        return chartview::engineObjectAs<chartview::CXChartCatalogue>(object);
    }
};

TEST_F(ChartLibraryStartupTest, TheLibraryListsTheCellsByAgencyAndShowsACellsDetails)
{
    if (!Start()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    OpenOnTheLibraryDatabase();
    chartlibrary::TFormCC& library = Library();
    EXPECT_EQ(library.windowTitle(), "Chart Library");
    // Docked below the chart, its frame on the screen.
    EXPECT_EQ(library.frameGeometry().bottom(), form->frameGeometry().top() + form->height() - 1);
    // Over the chart just above it, the chart cursor is the pan arrow down, as above the other
    // windows docked at the bottom.
    const int libraryTop = form->MapPanel->mapFromGlobal(library.frameGeometry().topLeft()).y();
    form->LastChartMouse = QPoint(form->MapPanel->width() / 2, libraryTop - 20);
    ASSERT_GT(form->LastChartMouse.y(), 20);
    form->ChartMouseMoved = false;
    form->UpdateChartCursor();
    EXPECT_EQ(form->ChartCursorShown, loop::kCursorMoveS);

    const std::vector<std::string> cells = {kNoaaCell, s57gen::kHarbourCell, s57gen::kIslandCell};
    const QStandardItemModel& tree = *library.DatasetTree;
    int children = 0;
    for (int g = 0; g < tree.rowCount(); ++g) children += tree.item(g)->rowCount();
    EXPECT_EQ(children, library.Model().DatasetCount());
    for (const std::string& cell : cells) ASSERT_NE(NodeOf(cell), nullptr) << cell;
    // The NOAA cell under the name of its producer.
    EXPECT_EQ(NodeOf(kNoaaCell)->parent()->text().toStdString(), "Office of Coast Survey, USA");
    EXPECT_TRUE(NodeOf(kNoaaCell)->text().endsWith(kNoaaCell));

    Choose(NodeOf(kNoaaCell));
    const std::string memo = library.MemoCCDatasetInfo->toPlainText().toStdString();
    EXPECT_NE(memo.find("Cell name : US4MD81M"), std::string::npos) << memo;
    EXPECT_NE(memo.find("Edition : 31"), std::string::npos) << memo;
    EXPECT_NE(memo.find("Compilation scale : 1:80000"), std::string::npos) << memo;
    EXPECT_TRUE(library.BtnCCRemoveDataset->isEnabled()) << "an S-57 database of several cells";
    // An agency node: no details, no removal.
    library.VirtualTreeDatasets->setCurrentIndex(NodeOf(kNoaaCell)->parent()->index());
    library.VirtualTreeDatasets->selectionModel()->select(NodeOf(kNoaaCell)->parent()->index(),
                                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_TRUE(library.MemoCCDatasetInfo->toPlainText().isEmpty());
    EXPECT_FALSE(library.BtnCCRemoveDataset->isEnabled());

    // Typing the start of a line in lower case finds it.
    const std::string line = NodeOf(s57gen::kIslandCell)->text().toLower().toStdString();
    QTest::keyClicks(library.EditCCFind, QString::fromStdString(line.substr(0, line.size() - 1)));
    EXPECT_EQ(library.VirtualTreeDatasets->currentIndex(), NodeOf(s57gen::kIslandCell)->index());

    // Another database of a single cell: its cells cannot be removed.
    QComboBox& box = *library.ComboCCDatabase;
    box.setCurrentIndex(box.findText("NOAA"));
    emit box.activated(box.currentIndex());
    ASSERT_TRUE(Loaded());
    ASSERT_NE(NodeOf(kNoaaCell), nullptr);
    Choose(NodeOf(kNoaaCell));
    EXPECT_FALSE(library.BtnCCRemoveDataset->isEnabled());

    // The window by day and by night with a cell's details.
    box.setCurrentIndex(box.findText(kLibraryDatabase));
    emit box.activated(box.currentIndex());
    ASSERT_TRUE(Loaded());
    Choose(NodeOf(kNoaaCell));
    std::filesystem::create_directories(test::ReviewFolder());
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        test::SetWindowScheme(scheme);
        QCoreApplication::processEvents();
        const std::string name = std::string("chart-library-") + (scheme == core::kSchemeNight ? "night.png" : "day.png");
        EXPECT_TRUE(library.grab().save(QString::fromStdString((test::ReviewFolder() / name).string())));
    }
}

TEST_F(ChartLibraryStartupTest, TheLibraryAndTheInt1DictionaryCloseWithEscape)
{
    if (!Start()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    OpenOnTheLibraryDatabase();
    QTest::keyClick(Library().VirtualTreeDatasets, Qt::Key_Escape);
    EXPECT_FALSE(Library().isVisible());

    const int entry = form->cmbSetup->findText("INT 1 dictionary");
    ASSERT_GT(entry, 0);
    form->cmbSetup->setCurrentIndex(entry);
    form->cmbSetupChange(form->cmbSetup);
    QWidget* dictionary = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "Int1Dic" && window->isVisible()) dictionary = window;
    ASSERT_NE(dictionary, nullptr);
    QWidget* grid = dictionary->findChild<QWidget*>("Grid");
    QTest::keyClick(grid != nullptr ? grid : dictionary, Qt::Key_Escape);
    EXPECT_FALSE(dictionary->isVisible());
}

TEST_F(ChartLibraryStartupTest, LevelsDrawTheCellsBoundariesAndACellCentresTheChart)
{
    if (!Start()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    OpenOnTheLibraryDatabase();
    chartlibrary::TFormCC& library = Library();
    ASSERT_TRUE(Until([&] { return !library.JustShown; })) << "the window's first paint";

    // A double-click on the NOAA cell releases the "Auto" buttons and centres the chart on it.
    form->AutoBtn->setChecked(true);
    QStandardItem* node = NodeOf(kNoaaCell);
    ASSERT_NE(node, nullptr);
    Choose(node);
    QTreeView& tree = *library.VirtualTreeDatasets;
    const QPoint row = tree.visualRect(node->index()).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, row);
    EXPECT_FALSE(form->AutoBtn->isChecked());
    const ce::DatasetInfoRecord noaa = RecordOf(kNoaaCell);
    int32_t lon = 0, lat = 0;
    ASSERT_GE(form->MainView->GetViewParameters(nullptr, &lon, &lat, nullptr, nullptr), 0);
    EXPECT_TRUE(lon >= noaa.bounds.west && lon <= noaa.bounds.east && lat >= noaa.bounds.south && lat <= noaa.bounds.north)
        << "centre " << lon << "," << lat << " row " << row.x() << "," << row.y();
    EXPECT_EQ(form->MainView->GetScale(), noaa.compilationScale) << "at the cell's compilation scale";

    // Zoomed out so that the whole cell is in view, then its level box on.
    form->MainView->SetScale(1000000, 0);
    ASSERT_GE(noaa.level, 0);
    ASSERT_LT(noaa.level, chartlibrary::kLevelCount);
    library.LevelBoxes()[size_t(noaa.level)]->click();
    const auto overlay = Overlay();
    ASSERT_TRUE(overlay);
    int32_t mask = 0;
    overlay->GetLevelMask(mask);
    EXPECT_EQ(mask, 1 << noaa.level);
    uint32_t count = 0;
    overlay->GetCount(count);
    EXPECT_GE(count, 1u);
    ASSERT_TRUE(Drawn());
    const QImage marked = form->MainView->ShownImage();
    std::filesystem::create_directories(test::ReviewFolder());
    // The chart with the boundaries and their labels by day and by night.
    for (const int scheme : {ce::kDayBright, ce::kNight}) {
        ASSERT_TRUE(form->ChartManager->SetColourScheme(scheme, 1));
        test::SetWindowScheme(scheme == ce::kNight ? core::kSchemeNight : core::kSchemeDay);
        ASSERT_TRUE(Drawn());
        const std::string name = std::string("chart-library-boundaries-") + (scheme == ce::kNight ? "night.png" : "day.png");
        EXPECT_TRUE(form->MainView->ShownImage().save(QString::fromStdString((test::ReviewFolder() / name).string())));
    }
    ASSERT_TRUE(form->ChartManager->SetColourScheme(ce::kDayBright, 1));
    test::SetWindowScheme(core::kSchemeDay);
    ASSERT_TRUE(Drawn());

    // Clear All: the boundaries go.
    library.BtnCCBClearAll->click();
    overlay->GetCount(count);
    EXPECT_EQ(count, 0u);
    ASSERT_TRUE(Drawn());
    const QImage plain = form->MainView->ShownImage();
    ASSERT_EQ(plain.size(), marked.size());
    // The outline's colour where it crosses open sea: half-way down the cell's east edge, the
    // pixel that the boundaries changed; then that colour at each of the four corners.
    const ce::GeoRect& b = noaa.bounds;
    const auto near = [&](QPoint at, const std::function<bool(QPoint)>& test) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (const QPoint p = at + QPoint(dx, dy); marked.rect().contains(p) && test(p)) return p;
        return QPoint(-1, -1);
    };
    QPoint east;
    ASSERT_TRUE(form->MainView->GeoToScreen(ce::GeoPoint{b.east, int32_t((int64_t(b.south) + b.north) / 2)}, east));
    const QPoint edge = near(east, [&](QPoint p) { return marked.pixel(p) != plain.pixel(p); });
    ASSERT_NE(edge, QPoint(-1, -1)) << "the east edge at " << east.x() << "," << east.y();
    const QRgb outline = marked.pixel(edge);
    for (const ce::GeoPoint corner : {ce::GeoPoint{b.west, b.south}, ce::GeoPoint{b.west, b.north},
                                      ce::GeoPoint{b.east, b.north}, ce::GeoPoint{b.east, b.south}}) {
        QPoint at;
        ASSERT_TRUE(form->MainView->GeoToScreen(corner, at));
        ASSERT_TRUE(marked.rect().contains(at)) << at.x() << "," << at.y();
        EXPECT_NE(near(at, [&](QPoint p) { return marked.pixel(p) == outline; }), QPoint(-1, -1))
            << "the outline at " << at.x() << "," << at.y();
    }
}

TEST_F(ChartLibraryStartupTest, ACellIsRemovedAfterItsQuestion)
{
    if (!Start()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    OpenOnTheLibraryDatabase();
    chartlibrary::TFormCC& library = Library();
    QStandardItem* island = NodeOf(s57gen::kIslandCell);
    ASSERT_NE(island, nullptr);
    Choose(island);
    ASSERT_TRUE(library.BtnCCRemoveDataset->isEnabled());

    // No: nothing is removed.
    recorder.Answer(vcl::IDNO);
    library.BtnCCRemoveDataset->click();
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].text,
              "WARNING: This will remove the cell KV500002 and all associated updates! Do you want to do this?");
    EXPECT_EQ(recorder.Calls()[0].caption, "KORVAN");
    EXPECT_TRUE(library.isVisible());

    // Yes: opened again, the library lists the cells without the removed one.
    const std::filesystem::path folder = form->ChartManager->GetBaseInterfaces(kLibraryDatabase)->folder();
    ASSERT_NO_FATAL_FAILURE(RemoveTheChosenCell());
    OpenOnTheLibraryDatabase();
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(NodeOf(s57gen::kIslandCell), nullptr);
    EXPECT_NE(NodeOf(s57gen::kHarbourCell), nullptr);
    EXPECT_NE(NodeOf(kNoaaCell), nullptr);
    std::vector<uint8_t> bytes;
    EXPECT_NE(form->ChartManager->GetBaseInterfaces(kLibraryDatabase)->datasetInfo(ce::makeDatasetKey(s57gen::kIslandCell), bytes),
              win::S_OK);
    EXPECT_FALSE(std::filesystem::exists(folder / (std::string(s57gen::kIslandCell) + ".LLL")));
    EXPECT_FALSE(std::filesystem::exists(folder / (std::string(s57gen::kIslandCell) + ".C00")));
}

TEST_F(ChartLibraryStartupTest, ACellOfAnS63DatabaseGoesAlsoFromItsContentsFile)
{
    if (!Start(true)) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    ASSERT_NE(chartimport::TheS63Manager, nullptr);
    const chartimport::S63Manager& manager = *chartimport::TheS63Manager;
    chartimport::DatabaseStateMap contents;
    ASSERT_EQ(manager.ReadDatabaseCells(kS63Database, contents), chartimport::kSuccess);
    ASSERT_EQ(contents.size(), 2u);
    ASSERT_EQ(manager.SaveDatabaseContents(kS63Database, contents), chartimport::kSuccess);

    OpenOnTheLibraryDatabase(kS63Database);
    QStandardItem* island = NodeOf(s57gen::kIslandCell);
    ASSERT_NE(island, nullptr);
    Choose(island);
    ASSERT_TRUE(Library().BtnCCRemoveDataset->isEnabled()) << "an S-63 database of two cells";
    ASSERT_NO_FATAL_FAILURE(RemoveTheChosenCell());

    contents.clear();
    ASSERT_EQ(manager.LoadDatabaseContents(kS63Database, contents), chartimport::kSuccess);
    EXPECT_EQ(contents.count(s57gen::kIslandCell), 0u);
    EXPECT_EQ(contents.count(s57gen::kHarbourCell), 1u);
    std::vector<uint8_t> bytes;
    EXPECT_NE(form->ChartManager->GetBaseInterfaces(kS63Database)->datasetInfo(ce::makeDatasetKey(s57gen::kIslandCell), bytes),
              win::S_OK);
    OpenOnTheLibraryDatabase(kS63Database);
    EXPECT_EQ(NodeOf(s57gen::kIslandCell), nullptr);
    EXPECT_NE(NodeOf(s57gen::kHarbourCell), nullptr);
}

}  // namespace
}  // namespace korvan::mainwindow
