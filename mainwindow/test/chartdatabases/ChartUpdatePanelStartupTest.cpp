// The chart engine update panel through the program's start-up: S-57 update files applied to
// the chart database from a folder chosen in the panel, the engine's questions asked in the
// "Update Message" window, the views redrawn with the updated chart and failures reported.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <vector>
#include <string>

#include "chartmanager/Setupdate.h"
#include "chartview/MapView.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"

namespace korvan::mainwindow {
namespace {

namespace fs = std::filesystem;

// The wreck that update 1 of the NOAA cell inserts.
constexpr double kNewWreckLat = 38.8209314, kNewWreckLon = -76.4231774;

class ChartUpdatePanelStartupTest : public test::NoaaImportedChartTest {
protected:
    // The program started on the NOAA cell's base edition alone.
    bool StartOnTheBaseEdition()
    {
        shared = korvan::test::sharedDataFile("enc-noaa/US4MD81M");
        if (shared.empty()) return false;
        fs::create_directories(home() / "base");
        fs::copy_file(shared / "US4MD81M.000", home() / "base" / "US4MD81M.000");
        chartCells = home() / "base";
        return StartOnTheNoaaChart();
    }

    // A folder holding the named update files of the NOAA cell.
    std::string Updates(const std::string& name, std::initializer_list<const char*> files)
    {
        const fs::path folder = home() / name;
        fs::create_directories(folder);
        for (const char* file : files) fs::copy_file(shared / file, folder / file);
        return folder.string();
    }

    // The update number the stored cell stands at, read from the chart database.
    int StoredUpdate() const
    {
        std::shared_ptr<ce::Database> db;
        if (ce::EngineInstall().open(kChartDatabase, db) < 0 || !db) return -1;
        std::shared_ptr<ce::DataSetIterator> it;
        db->dataSets(it);
        ce::GeoId id;
        uint32_t got = 0;
        while (it && it->nextIds(1, &id, &got) == 0)
            if (ce::cellNameOf(id) == "US4MD81M") return int(ce::leadingWord(id));
        return -1;
    }

    // Whether the chart database holds the wreck that update 1 inserts (LNAM 0226063505C31D46).
    bool NewWreckStored() const
    {
        std::shared_ptr<ce::Database> db;
        std::shared_ptr<ce::ChartObject> wreck;
        return ce::EngineInstall().open(kChartDatabase, db) >= 0 && db && db->findObject(ce::makeObjectId(0x0226, 0x063505C3, 0x1D46, "US4MD81M"), wreck) == 0 && wreck;
    }

    // The panel opened as the operator opens it ("Chart engine update" in the Setup list), with
    // the chart database chosen.
    chartmanager::TCm93Update& OpenPanel()
    {
        QComboBox* setup = form->cmbSetup;
        const int entry = setup->findText("Chart engine update");
        EXPECT_GE(entry, 0);
        setup->setCurrentIndex(entry);
        emit setup->activated(entry);
        chartmanager::TCm93Update& panel = *form->Cm93Update;
        EXPECT_TRUE(panel.isVisible());
        QComboBox* list = panel.UpdatesPanelAX1->cbDatabase;
        list->setCurrentIndex(list->findText(kChartDatabase));
        EXPECT_EQ(panel.CurrentDatabase, kChartDatabase);
        EXPECT_TRUE(panel.UpdatesPanelAX1->btnS57Updates->isEnabled());
        return panel;
    }

    // Presses "Apply S-57 updates..." with the folder chosen; every "Update Message" question
    // is answered with the button `answer` and its texts are kept.
    void ApplyThroughThePanel(chartmanager::TCm93Update& panel, const std::string& folder, const QString& answer,
                              const std::string& pictures = {})
    {
        dialogs.Answer(folder);
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* question = dynamic_cast<chartmanager::TUpdateMsgDlg*>(top);
                if (!question || !question->isVisible()) continue;
                questions.push_back(question->txInfo->text().toStdString());
                if (!pictures.empty() && questions.size() == 1) test::KeepDayAndNight(*question, pictures);
                for (QPushButton* button : question->findChildren<QPushButton*>())
                    if (button->text() == answer) button->click();
            }
        });
        watch.start();
        vcl::ScopedService<vcl::FileDialogs> useDialogs(dialogs);
        panel.UpdatesPanelAX1->btnS57Updates->click();
        watch.stop();
    }

    // The main view's picture once it has drawn a scene with the position well inside it, and
    // the position's pixel there.
    // `withTheWreck`: once the view's scene holds the wreck (the redraw after an update may come
    // some passes later).
    QImage DrawnChart(const ce::GeoPoint& position, QPoint& at, bool withTheWreck = false)
    {
        chartview::MapView& view = *form->MainView;
        QImage image;
        EXPECT_TRUE(SailUntil(kNewWreckLat, kNewWreckLon, 0, [&] {
            if (!view.IsSceneCurrent(1) || !view.GeoToScreen(position, at)) return false;
            if (withTheWreck && !WreckUnderThePointer(position)) return false;
            image = view.ShownImage();
            return image.rect().adjusted(20, 20, -20, -20).contains(at);
        }));
        return image;
    }

    // Whether a query of the main view at the position finds the wreck that update 1 inserts.
    bool WreckUnderThePointer(const ce::GeoPoint& position)
    {
        const ce::GeoId wreck = ce::makeObjectId(0x0226, 0x063505C3, 0x1D46, "US4MD81M");
        std::vector<chartview::goGUID> found;
        form->MainView->GetObjectsAt(position, 5, found);
        return std::any_of(found.begin(), found.end(), [&](const chartview::goGUID& g) { return g.id == wreck; });
    }

    // The pixels that differ between two pictures within 10 pixels of a point.
    static int ChangedPixels(const QImage& a, const QImage& b, const QPoint& around)
    {
        int changed = 0;
        for (int y = around.y() - 10; y <= around.y() + 10; ++y)
            for (int x = around.x() - 10; x <= around.x() + 10; ++x)
                if (a.valid(x, y) && b.valid(x, y) && a.pixel(x, y) != b.pixel(x, y)) ++changed;
        return changed;
    }

    fs::path shared;
    vcl::RecordingFileDialogs dialogs;
    std::vector<std::string> questions;
};

TEST_F(ChartUpdatePanelStartupTest, UpdatesAppliedThroughThePanelAreDrawnAndStored)
{
    if (!StartOnTheBaseEdition()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    ASSERT_EQ(StoredUpdate(), 0);
    ASSERT_FALSE(NewWreckStored());
    chartview::MapView& view = *form->MainView;
    const ce::GeoPoint wreck{ce::geo::deg2nrm(kNewWreckLon), ce::geo::deg2nrm(kNewWreckLat)};
    ASSERT_TRUE(view.SetScale(5000, 0));
    ASSERT_TRUE(view.SetCenter(wreck));
    QPoint at;
    const QImage before = DrawnChart(wreck, at);
    ASSERT_FALSE(before.isNull());
    EXPECT_FALSE(WreckUnderThePointer(wreck));

    chartmanager::TCm93Update& panel = OpenPanel();
    const size_t boxes = recorder.Calls().size();
    ApplyThroughThePanel(panel, Updates("updates", {"US4MD81M.001", "US4MD81M.002", "US4MD81M.003"}), "Continue");
    EXPECT_TRUE(questions.empty()) << questions.front();
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].kind, vcl::RecordingFileDialogs::Kind::Folder);
    EXPECT_EQ(StoredUpdate(), 3);
    EXPECT_TRUE(NewWreckStored());
    // The operator is told once that the updates were applied.
    ASSERT_EQ(recorder.Calls().size(), boxes + 1);
    EXPECT_EQ(recorder.Calls().back().caption, "C-Map");

    // The main view draws the updated cell: the wreck is drawn where there was none, and a
    // query of the view finds it there.
    QPoint now;
    const QImage after = DrawnChart(wreck, now, true);
    ASSERT_EQ(now, at);
    EXPECT_GT(ChangedPixels(before, after, at), 0) << "the wreck is drawn";
    EXPECT_TRUE(WreckUnderThePointer(wreck));
    panel.hide();
}

// Updates named against their records, written into the folder in the other order: the run
// applies them in the order of the numbers their records carry and asks nothing.
TEST_F(ChartUpdatePanelStartupTest, UpdatesNamedOutOfTheirOrderAreAppliedInTheOrderOfTheirRecords)
{
    if (!StartOnTheBaseEdition()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    chartmanager::TCm93Update& panel = OpenPanel();
    const fs::path folder = home() / "renamed";
    fs::create_directories(folder);
    fs::copy_file(shared / "US4MD81M.002", folder / "US4MD81M.001");
    fs::copy_file(shared / "US4MD81M.001", folder / "US4MD81M.002");
    ApplyThroughThePanel(panel, folder.string(), "Stop");
    EXPECT_TRUE(questions.empty()) << questions.front();
    EXPECT_EQ(StoredUpdate(), 2);
    EXPECT_TRUE(NewWreckStored());
    panel.hide();
}

// Updates 1 and 3: "Continue" leaves update 3 out and applies update 1, "Skip" leaves the cell
// as it stands, "Stop" also ends the run before the next file's cell.
TEST_F(ChartUpdatePanelStartupTest, AnOutOfSequenceUpdateIsAskedAndEachAnswerHasItsEffect)
{
    if (!StartOnTheBaseEdition()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    chartmanager::TCm93Update& panel = OpenPanel();
    const std::string folder = Updates("gap", {"US4MD81M.003", "US4MD81M.001"});
    fs::copy_file(shared / "US4MD81M.001", fs::path(folder) / "US4MZZZZ.001");  // no base in the database
    struct Case {
        const char* answer;
        int standsAt;
        bool nextCellAsked;
    };
    for (const Case& c : {Case{"Stop", 0, false}, Case{"Skip", 0, true}, Case{"Continue", 1, true}}) {
        SCOPED_TRACE(c.answer);
        questions.clear();
        ApplyThroughThePanel(panel, folder, c.answer, c.answer == std::string("Stop") ? "update-question" : "");
        ASSERT_FALSE(questions.empty());
        EXPECT_EQ(questions.front(), "Non critical errors:\nUS4MD81M.003: update 3 of US4MD81M is out of sequence "
                                     "(the cell stands at update 1)");
        EXPECT_EQ(StoredUpdate(), c.standsAt);
        const bool asked = std::any_of(questions.begin(), questions.end(), [](const std::string& q) {
            return q.find("US4MZZZZ.001: the base cell US4MZZZZ is not in the database NOAA") != std::string::npos;
        });
        EXPECT_EQ(asked, c.nextCellAsked);
    }
    panel.hide();
}

TEST_F(ChartUpdatePanelStartupTest, AFailedRunIsReportedNotPassedOffAsSuccess)
{
    if (!StartOnTheBaseEdition()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    chartmanager::TCm93Update& panel = OpenPanel();
    fs::create_directories(home() / "empty");
    const size_t boxes = recorder.Calls().size();
    ApplyThroughThePanel(panel, (home() / "empty").string(), "Continue");
    ASSERT_EQ(recorder.Calls().size(), boxes + 1);
    EXPECT_EQ(recorder.Calls().back().caption, chartmanager::kUpdateCaption);
    EXPECT_EQ(recorder.Calls().back().text, "The system cannot find the file specified.");
    EXPECT_EQ(StoredUpdate(), 0);

    // Cancelling the folder choice does nothing.
    {
        vcl::ScopedService<vcl::FileDialogs> useDialogs(dialogs);
        panel.UpdatesPanelAX1->btnS57Updates->click();
    }
    EXPECT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(recorder.Calls().size(), boxes + 1);
    panel.hide();
}

}  // namespace
}  // namespace korvan::mainwindow
