// The chart library window over a chart database of generated data sets, the program played by
// a small stand-in: the boxes' clicks before the first paint, Mark All and Clear All applied
// once, a double-click before any mouse-up, a load request while one runs, the controls during
// a load, closing while the importer works, the removal question on a group and on a cell, a
// database closed and the window gone while a list loads.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chartlibrary/ChartCatalog.h"
#include "chartlibrary/ChartLibraryNeeds.h"
#include "chartlibrary/TFormCC.h"
#include "chartmanager/test/GrabAtDayAndNight.h"
#include "core/frame/test/FramedWindow.h"
#include "chartview/CXChartCatalogue.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/InfoRecord.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "tests/TestSupport.h"

namespace korvan::chartlibrary {
namespace {

using korvan::win::S_OK;

struct StandIn final : ProgramForChartLibrary {
    std::map<std::string, std::shared_ptr<ce::Database>> databases;
    std::shared_ptr<chartview::CXChartCatalogue> overlay = std::make_shared<chartview::CXChartCatalogue>();
    int redraws = 0;
    bool importing = false;
    std::vector<std::string> removed;
    std::vector<std::string> centred;

    bool ChartManagerReady() const override { return true; }
    std::vector<std::string> OpenDatabaseNames() const override
    {
        std::vector<std::string> names;
        for (const auto& [name, db] : databases) names.push_back(name);
        return names;
    }
    std::shared_ptr<ce::Database> OpenDatabase(const std::string& name) const override
    {
        const auto it = databases.find(name);
        return it == databases.end() ? nullptr : it->second;
    }
    std::shared_ptr<chartview::CXChartCatalogue> BoundaryOverlay() override { return overlay; }
    void RedrawMainView() override { ++redraws; }
    bool ShowDatasetOnChart(const std::string& database, const ce::GeoId& key) override
    {
        centred.push_back(database + " " + CellNameOfKey(key));
        return true;
    }
    void ReleaseAutoButtons() override {}
    bool ImporterExists() const override { return true; }
    bool ImporterImporting() const override { return importing; }
    bool ImportManagerExists() const override { return true; }
    bool IsCellOutdated(const std::string&, const std::string&) const override { return false; }
    void DeleteCellFromDatabase(const std::string& database, const std::string& cell) override
    {
        removed.push_back(database + " " + cell);
    }
    void OpenChartLoadingWindow() override {}
    QRect ChartPanelPlace() const override { return QRect(0, 0, 1280, 1024); }
    bool ProgramTerminating() const override { return false; }
    bool ExternalVideoShown() const override { return false; }
    void RestoreMonitorInput() override {}
};

std::shared_ptr<ce::Database> Cells(const std::filesystem::path& folder, const std::string& name, int count)
{
    auto db = ce::Database::open(folder, true, name);
    ce::Database::Batch batch(*db);
    for (int i = 0; i < count; ++i) {
        const std::string number = std::to_string(i + 1);  // at most 5 digits
        const std::string cell = "KV5" + std::string(5 - number.size(), '0') + number;
        ce::DataSetRecord r;
        r.cellName = cell;
        r.id = ce::makeDataSetId(0, cell);
        r.info.level = i % 8;
        r.info.agency = 550;
        ce::setRecordName(r.info, cell + ".000");
        EXPECT_EQ(db->addDataSet(r), S_OK);
    }
    EXPECT_EQ(batch.commit(), S_OK);
    return db;
}

class TFormCCTest : public ::testing::Test {
protected:
    TFormCCTest()
    {
        program.databases["(S57-two)"] = Cells(home / "two", "(S57-two)", 2);
        program.databases["(S57-one)"] = Cells(home / "one", "(S57-one)", 1);
    }

    static bool Until(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    bool Shown()
    {
        window.show();
        return Until([this] { return !window.Model().Busy() && !window.JustShown; });
    }
    QStandardItem* Cell(int i) { return window.Model().DatasetNodes().at(size_t(i)); }
    void Choose(QStandardItem* node)
    {
        window.VirtualTreeDatasets->setCurrentIndex(node->index());
        window.VirtualTreeDatasets->selectionModel()->select(node->index(),
                                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    korvan::test::TempProgramFolder home;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    StandIn program;
    TFormCC window{program};
};

TEST_F(TFormCCTest, LevelBoxesApplyOnlyAfterTheFirstPaintAndMarkAllOnce)
{
    window.show();
    ASSERT_TRUE(window.JustShown);
    ASSERT_TRUE(Until([this] { return !window.Model().Busy(); }));
    if (window.JustShown) {
        const int redraws = program.redraws;
        window.LevelBoxes()[0]->click();
        EXPECT_TRUE(window.LevelBoxes()[0]->isChecked()) << "the box changes";
        EXPECT_EQ(program.redraws, redraws) << "but not the boundaries";
    }
    ASSERT_TRUE(Until([this] { return !window.JustShown; }));
    const int redraws = program.redraws;
    window.BtnCCBMarkAll->click();
    EXPECT_EQ(program.redraws, redraws + 1);
    int32_t mask = 0;
    program.overlay->GetLevelMask(mask);
    EXPECT_EQ(mask, 0xFF);
    uint32_t count = 0;
    program.overlay->GetCount(count);
    EXPECT_EQ(count, 1u) << "the cell of the first database in order, (S57-one)";
    window.BtnCCBClearAll->click();
    EXPECT_EQ(program.redraws, redraws + 2);
    program.overlay->GetCount(count);
    EXPECT_EQ(count, 0u);
}

// With [Options] win95_look_enabled the library paints its own dialog frame with the close
// button only; the designed client area lies inside it and the whole window docks on the chart.
TEST_F(TFormCCTest, WithTheProgramsOwnFrameTheControlsStayInsideIt)
{
    const std::unique_ptr<TFormCC> window = korvan::test::BuildFramed<TFormCC>(program);
    TFormCC& framed = *window;
    ASSERT_TRUE(korvan::test::HasCloseButtonOnly(framed));
    EXPECT_FALSE(korvan::test::FrameLookOf(framed)->showIcon) << "a dialog frame";
    EXPECT_EQ(framed.contentsRect().size(), QSize(1307, 259));

    framed.show();
    ASSERT_TRUE(Until([&] { return !framed.Model().Busy(); }));
    const QRect client = framed.contentsRect();
    EXPECT_GT(client.top(), 20) << "room for the caption";
    for (const QWidget* part : std::initializer_list<const QWidget*>{framed.PanelCCLeft, framed.MemoCCDatasetInfo})
        EXPECT_TRUE(client.contains(part->geometry())) << part->objectName().toStdString();
    EXPECT_EQ(framed.frameGeometry().bottom(), program.ChartPanelPlace().bottom());
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(framed, "chart-library-framed"));
    framed.hide();
}

TEST_F(TFormCCTest, ALoadRequestWhileOneRunsIsDroppedAndTheControlsWait)
{
    ASSERT_TRUE(Shown());
    window.Model().StartLoad();
    ASSERT_TRUE(window.Model().Busy()) << "the load runs until its list reaches the window";
    EXPECT_FALSE(window.ComboCCDatabase->isEnabled());
    EXPECT_FALSE(window.EditCCFind->isEnabled());
    for (QCheckBox* box : window.LevelBoxes()) EXPECT_FALSE(box->isEnabled());
    window.Model().StartLoad();  // dropped
    ASSERT_TRUE(Until([this] { return !window.Model().Busy(); }));
    EXPECT_TRUE(window.ComboCCDatabase->isEnabled());
    EXPECT_EQ(window.Model().DatasetCount(), 1) << "the first database in order: (S57-one)";
    EXPECT_EQ(window.DatasetTree->rowCount(), 1);
}

TEST_F(TFormCCTest, RemovalAsksForACellOnlyAndNeedsMoreThanOneDataSet)
{
    ASSERT_TRUE(Shown());
    Choose(Cell(0));
    EXPECT_FALSE(window.BtnCCRemoveDataset->isEnabled()) << "a database of one data set";

    window.ComboCCDatabase->setCurrentIndex(window.ComboCCDatabase->findText("(S57-two)"));
    emit window.ComboCCDatabase->activated(window.ComboCCDatabase->currentIndex());
    ASSERT_TRUE(Until([this] { return !window.Model().Busy(); }));
    ASSERT_EQ(window.Model().DatasetCount(), 2);
    Choose(window.DatasetTree->item(0));  // the agency's node
    window.BtnCCRemoveDatasetClick();
    EXPECT_TRUE(boxes.Calls().empty());
    Choose(Cell(1));
    EXPECT_TRUE(window.BtnCCRemoveDataset->isEnabled());
    boxes.Answer(vcl::IDYES);
    window.BtnCCRemoveDataset->click();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text,
              "WARNING: This will remove the cell KV500002 and all associated updates! Do you want to do this?");
    EXPECT_EQ(program.removed, std::vector<std::string>{"(S57-two) KV500002"});
}

TEST_F(TFormCCTest, ADoubleClickBeforeAnyMouseUpDoesNothingAndEnterCentres)
{
    ASSERT_TRUE(Shown());
    Choose(Cell(0));
    window.VirtualTreeDatasetsDblClick();
    EXPECT_TRUE(program.centred.empty());
    window.EditCCFindKeyUp(Qt::Key_Return);
    EXPECT_EQ(program.centred, std::vector<std::string>{"(S57-one) KV500001"});
}

TEST_F(TFormCCTest, TheWindowStaysOpenWhileTheImporterWorks)
{
    ASSERT_TRUE(Shown());
    ASSERT_TRUE(Until([this] { return !window.JustShown; }));
    window.BtnCCBMarkAll->click();
    program.importing = true;
    window.close();
    EXPECT_TRUE(window.isVisible());
    program.importing = false;
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.LevelMask(), 0u) << "closing clears the boundaries";
    uint32_t count = 1;
    program.overlay->GetCount(count);
    EXPECT_EQ(count, 0u);
}

TEST_F(TFormCCTest, ADatabaseClosedOrTheWindowGoneWhileAListLoadsBreaksNothing)
{
    ASSERT_TRUE(Shown());
    // The database closed while its list loads: the list still comes, and its cells then have
    // no details and no boundaries.
    window.Model().StartLoad();
    ASSERT_TRUE(window.Model().Busy());
    program.databases.erase("(S57-one)");
    ASSERT_TRUE(Until([this] { return !window.Model().Busy(); }));
    ASSERT_EQ(window.Model().DatasetCount(), 1);
    Choose(Cell(0));
    EXPECT_TRUE(window.MemoCCDatasetInfo->toPlainText().isEmpty());
    window.BtnCCBMarkAll->click();
    uint32_t count = 1;
    program.overlay->GetCount(count);
    EXPECT_EQ(count, 0u);

    // A window that goes while the list of a large database loads: the load is stopped and
    // waited for, and nothing it leaves behind reaches the gone window.
    program.databases["(S57-large)"] = Cells(home / "large", "(S57-large)", 5000);
    {
        TFormCC other(program);
        other.show();
        other.ComboCCDatabase->setCurrentIndex(other.ComboCCDatabase->findText("(S57-large)"));
        ASSERT_TRUE(Until([&] { return !other.Model().Busy(); }));
        emit other.ComboCCDatabase->activated(other.ComboCCDatabase->currentIndex());
        ASSERT_TRUE(other.Model().Busy());
    }
    QApplication::processEvents();
    ASSERT_TRUE(Until([this] { return !window.Model().Busy(); }));
}

}  // namespace
}  // namespace korvan::chartlibrary
