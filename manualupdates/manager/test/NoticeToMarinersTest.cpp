// A new object from a notice to mariners: the FromMariner page's databases, agencies and charts
// built from the data sets' information records, the defaults taken from the cell at the main
// view's centre, the notice's fields checked, the chart shown when it is not the one at the
// centre, and the object committed into the chosen chart with the notice as its source.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "manualupdates/forms/Unitmu.h"
#include "manualupdates/forms/Unitmumessage.h"
#include "manualupdates/forms/Unitmumodifiedby.h"
#include "manualupdates/manager/ManualUpdateManager.h"
#include "manualupdates/manager/test/AnsweredDialogs.h"
#include "manualupdates/manager/test/MainWindowStandIn.h"
#include "manualupdates/manager/test/TestCatalogue.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/InfoRecord.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/ModalRunner.h"
#include "platform/vcl/Service.h"
#include "tests/TestSupport.h"

namespace korvan::manualupdates {
namespace {

using ce::GeoId;

ce::GeoPoint Pt(double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); }
ce::GeoRect Rect(double w, double s, double e, double n) { return {Pt(w, s).lon, Pt(w, s).lat, Pt(e, n).lon, Pt(e, n).lat}; }

// The cells of the database: two of the US office, one of the UK office, one of an agency no
// table knows (left out of the lists).
struct Cell {
    const char* name;
    int32_t agency;
    double west;
};
constexpr Cell kCells[] = {{"US5HARB1", 550, -1.0}, {"GB5PORT1", 540, 1.0}, {"US4HARB2", 550, 3.0}, {"XX5ODD01", 12345, 5.0}};

class NoticeCharts final : public ChartsForManualUpdates {
public:
    std::shared_ptr<ce::Database> db;
    std::vector<std::string> open{"Harbour"};
    int installed = 1;
    std::vector<LegendCell> legend;
    struct Shown {
        ViewKind kind;
        std::string database;
        GeoId key;
    };
    std::vector<Shown> shown;
    int showResult = 0;
    bool Ready() const override { return true; }
    std::vector<std::string> OpenDatabaseNames() const override { return open; }
    int InstalledDatabaseCount() const override { return installed; }
    std::shared_ptr<ce::Database> Database(const std::string& name) const override { return name.empty() || name == "Harbour" ? db : nullptr; }
    void HighlightObjectInViews(ViewKind, const std::string&, bool) override {}
    void RedrawAllViews() override {}
    int ShowDatasetInViews(ViewKind kind, const std::string& database, const GeoId& key) override
    {
        shown.push_back({kind, database, key});
        return showResult;
    }
    std::vector<LegendCell> LegendCells() const override { return legend; }
};

class NoticeToMariners : public ::testing::Test, protected AnsweredDialogs {
protected:
    void SetUp() override
    {
        WriteTestCatalogue(home);
        charts.db = ce::Database::open(folder, true, "Harbour");
        for (const Cell& c : kCells) {
            ce::DataSetRecord set;
            set.cellName = c.name;
            set.id = ce::makeDataSetId(0, c.name);
            set.info.bounds = Rect(c.west, 50, c.west + 1, 51);
            set.info.compilationScale = 22000;
            set.info.agency = c.agency;
            ce::setRecordName(set.info, c.name);
            ASSERT_EQ(charts.db->addDataSet(set), win::S_OK);
        }
        layer = ce::makeManualUpdateLayer();
        ASSERT_EQ(layer->attach(charts.db), win::S_OK);
        charts.db->setManualUpdate(layer);
        form.SetManager(&manager);
        form.show();
    }
    // "Add New", the buoy chosen, "From Notice to Mariners" ticked and "Continue".
    void ToTheNoticePage()
    {
        form.BtnMUAddNew->click();
        ASSERT_EQ(form.CurrentPage(), MUPage::Add);
        form.TreeObjectTypes->setCurrentItem(form.TreeObjectTypes->topLevelItem(0)->child(0));
        form.CheckMUAddFromNotice->setChecked(true);
        form.BtnMUAddOk->click();
        ASSERT_EQ(form.CurrentPage(), MUPage::FromMariner);
    }
    static QStringList Items(const QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        return items;
    }
    void AnswerMessage(QString* text)
    {
        runner.Answer([this, text](QDialog&) {
            *text = panel.LabelMessage->text();
            panel.BtnOk1->click();
            return panel.result();
        });
    }
    void AnswerYes()
    {
        runner.Answer([this](QDialog&) {
            panel.BtnYes->click();
            return panel.result();
        });
    }
    void SelectAgency(const char* abbreviation)
    {
        form.ComboMUMarinerAgency->setCurrentIndex(form.ComboMUMarinerAgency->findText(abbreviation));
        emit form.ComboMUMarinerAgency->activated(form.ComboMUMarinerAgency->currentIndex());
    }

    test::TempProgramFolder home;
    std::filesystem::path folder = home.path() / "charts" / "Harbour";
    NoticeCharts charts;
    std::shared_ptr<ce::IManualUpdate> layer;
    MainWindowStandIn window;
    TFormMU form{window};
    ManualUpdateManager manager{charts, &form};
};

TEST_F(NoticeToMariners, TheAgenciesAndChartsComeFromTheDataSetsOfTheDatabase)
{
    ToTheNoticePage();
    EXPECT_FALSE(form.HistoryEnabled());
    EXPECT_EQ(Items(form.ComboMUMarinerDatabase), QStringList{"Harbour"});
    // Each agency once, sorted, by its abbreviation; the unknown agency's cell is left out.
    EXPECT_EQ(Items(form.ComboMUMarinerAgency), QStringList({"GB", "US"}));
    EXPECT_EQ(form.ComboMUMarinerAgency->currentText(), "GB");
    EXPECT_EQ(form.EditMUMarinerAgency->text(), "Hydrographic Office, UK");
    EXPECT_EQ(Items(form.ComboMUMarinerSource), QStringList{"GB5PORT1"});
    SelectAgency("US");
    EXPECT_EQ(form.EditMUMarinerAgency->text(), "Office of Coast Survey, USA");
    EXPECT_EQ(Items(form.ComboMUMarinerSource), QStringList({"US4HARB2", "US5HARB1"}));
    EXPECT_EQ(form.ComboMUMarinerSource->currentIndex(), 0);
    // The table behind the lists: an agency row per code, a chart row per data set with its key.
    cRow agencies(&manager.AgencyTable());
    EXPECT_EQ(agencies.RowCount(), 2);
    GeoId key{};
    EXPECT_TRUE(manager.FindChartKey(550, "US5HARB1", &key));
    EXPECT_EQ(ce::cellNameOf(key), "US5HARB1");
    EXPECT_FALSE(manager.FindChartKey(540, "US5HARB1", &key));  // not that agency's chart
    EXPECT_FALSE(manager.FindChartKey(12345, "XX5ODD01", &key));
}

TEST_F(NoticeToMariners, TheDatabasesStopAtTheFirstInstalledOneThatIsNotOpen)
{
    charts.open = {"Harbour", "Coast", "Ocean"};
    charts.installed = 2;  // the third open one is not among the installed
    ToTheNoticePage();
    EXPECT_EQ(Items(form.ComboMUMarinerDatabase), QStringList({"Harbour", "Coast"}));
    charts.open = {"Harbour"};
    charts.installed = 3;  // installed, but only one open
    form.BtnMUMarinerCancel->click();
    ASSERT_EQ(form.CurrentPage(), MUPage::Initial);
    ToTheNoticePage();
    EXPECT_EQ(Items(form.ComboMUMarinerDatabase), QStringList{"Harbour"});
    // A database that cannot be read gives no agencies, and no charts of the one before stay listed.
    charts.open = {"Harbour", "Coast"};
    charts.installed = 2;
    form.BtnMUMarinerCancel->click();
    ToTheNoticePage();
    form.ComboMUMarinerDatabase->setCurrentIndex(1);
    emit form.ComboMUMarinerDatabase->activated(1);
    EXPECT_EQ(form.ComboMUMarinerAgency->count(), 0);
    EXPECT_EQ(form.ComboMUMarinerSource->count(), 0);
    EXPECT_TRUE(form.EditMUMarinerAgency->text().isEmpty());
}

TEST_F(NoticeToMariners, TheCellAtTheViewsCentreGivesTheDefaults)
{
    charts.legend = {{"Harbour", "GB5PORT1", false, 540}, {"Harbour", "US5HARB1", true, 550}};
    ToTheNoticePage();
    EXPECT_EQ(form.ComboMUMarinerAgency->currentText(), "US");
    EXPECT_EQ(form.ComboMUMarinerSource->currentText(), "US5HARB1");
    EXPECT_EQ(form.EditMUMarinerAgency->text(), "Office of Coast Survey, USA");
}

TEST_F(NoticeToMariners, MissingFieldsAndUnknownChartsAreSaid)
{
    charts.legend = {{"Harbour", "US5HARB1", true, 550}};
    ToTheNoticePage();
    struct Case {
        const char* notice;
        bool agency;
        bool chart;
        const char* said;
    } const cases[] = {
        {"", false, true, "Please provide valid values for Descriptor Agency "},
        {"", true, true, "Please provide valid values for Descriptor "},
        {"NM 12/26", true, false, "Please provide valid values for Chart "},
        {"", false, false, "Please provide valid values for Descriptor Agency Chart "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        form.EditMUMarinerNotice->setText(c.notice);
        form.ComboMUMarinerAgency->setCurrentIndex(c.agency ? form.ComboMUMarinerAgency->findText("US") : -1);
        form.ComboMUMarinerSource->setEditable(!c.chart);  // an empty chart text
        form.ComboMUMarinerSource->setCurrentIndex(c.chart ? 0 : -1);
        QString said;
        AnswerMessage(&said);
        form.BtnMUMarinerOk->click();
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(form.CurrentPage(), MUPage::FromMariner);
        form.ComboMUMarinerSource->setEditable(false);
    }
    // A chart the agency has no row for; and "Show" of a chart the view cannot show.
    form.EditMUMarinerNotice->setText("NM 12/26");
    form.ComboMUMarinerAgency->setCurrentIndex(form.ComboMUMarinerAgency->findText("US"));
    form.ComboMUMarinerSource->setEditable(true);
    form.ComboMUMarinerSource->setEditText("US5NONE1");
    QString said;
    AnswerMessage(&said);
    form.BtnMUMarinerOk->click();
    EXPECT_EQ(said, "Couldn't find the Chart");
    EXPECT_EQ(form.CurrentPage(), MUPage::FromMariner);
    form.ComboMUMarinerSource->setEditable(false);
    form.ComboMUMarinerSource->setCurrentIndex(0);
    charts.showResult = 1;
    said.clear();
    AnswerMessage(&said);
    form.BtnMUMarinerShow->click();
    EXPECT_EQ(said, "Couldn't find the Chart");
    EXPECT_EQ(runner.Runs().size(), 6u);  // one message each
    ASSERT_EQ(charts.shown.size(), 1u);
    EXPECT_EQ(charts.shown.front().kind, ViewKind::Main);
    EXPECT_EQ(charts.shown.front().database, "Harbour");
    EXPECT_EQ(ce::cellNameOf(charts.shown.front().key), "US4HARB2");
}

// The chart at the view's centre is not shown again; another one is, before the object starts.
// Committed, the object is in the chosen chart with the notice, the agency and the chart as its
// source, and the history lists it there.
TEST_F(NoticeToMariners, TheNewObjectIsAddedToTheChosenChartWithTheNoticeAsItsSource)
{
    for (const bool atCentre : {true, false}) {
        SCOPED_TRACE(atCentre ? "the chart at the centre" : "another chart");
        charts.shown.clear();
        charts.legend = {{"Harbour", atCentre ? "US4HARB2" : "US5HARB1", true, 550}};
        ToTheNoticePage();
        SelectAgency("US");
        form.ComboMUMarinerSource->setCurrentIndex(form.ComboMUMarinerSource->findText("US4HARB2"));
        form.EditMUMarinerNotice->setText(atCentre ? "NM 12/26" : "NM 13/26");
        AnswerYes();
        form.BtnMUMarinerOk->click();
        ASSERT_EQ(form.CurrentPage(), MUPage::Metrics);
        EXPECT_EQ(runner.Runs().back(), "FormMUMessage");
        EXPECT_EQ(form.BtnMUMetricsSave->text(), "Continue");
        EXPECT_EQ(charts.shown.size(), atCentre ? 0u : 1u);
        // Put outside the chart's own rectangle: it still goes to the chart of the notice.
        form.GridMUMetrics->item(0, 1)->setText(QString(" 50%1 30.000' N").arg(QChar(0xB0)));
        form.GridMUMetrics->item(0, 2)->setText(QString("  0%1 30.000' W").arg(QChar(0xB0)));
        form.BtnMUMetricsSave->click();
        ASSERT_EQ(form.CurrentPage(), MUPage::Attributes);
        runner.Answer([this](QDialog&) {
            modifiedBy.m_list->setEditText("Hansen");
            modifiedBy.m_ok->click();
            return modifiedBy.result();
        });
        form.BtnMUAttrSave->click();
        ASSERT_EQ(form.CurrentPage(), MUPage::Initial);
    }
    std::shared_ptr<ce::DataSet> chart;
    ASSERT_EQ(charts.db->dataSet(ce::makeDataSetId(0, "US4HARB2"), chart), win::S_OK);
    std::vector<std::string> sources;
    QTreeWidgetItem* cellNode = nullptr;
    for (int i = 0; i < form.TreeUpdateHistory->topLevelItemCount(); ++i)
        if (form.TreeUpdateHistory->topLevelItem(i)->text(0) == "US4HARB2") cellNode = form.TreeUpdateHistory->topLevelItem(i);
    ASSERT_NE(cellNode, nullptr);
    EXPECT_EQ(form.TreeUpdateHistory->topLevelItemCount(), 1);
    ASSERT_EQ(cellNode->childCount(), 2);
    std::shared_ptr<ce::UpdateObjectIterator> updates;
    ASSERT_EQ(layer->updateObjects(ce::makeDatasetKey("US4HARB2"), updates), win::S_OK);
    std::shared_ptr<ce::ChartObject> update;
    while (updates->next(update) == win::S_OK && update) {
        win::Variant source;
        ASSERT_EQ(update->attribute(ce::kAttrUpdateSource, source), win::S_OK);
        sources.push_back(std::get<std::string>(source.value()));
        EXPECT_EQ(update->classCode(), 17);
    }
    EXPECT_EQ(sources, (std::vector<std::string>{"NM 12/26  US\\US4HARB2", "NM 13/26  US\\US4HARB2"}));
}

}  // namespace
}  // namespace korvan::manualupdates
