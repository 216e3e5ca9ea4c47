// The update history as the manager builds it from a database's manual-update layer: the tree of
// data sets, objects and updates, the words and images of the updates, the removed-from-display
// suffix, the buttons that follow the selection, the details of the memo, and delete and hide
// handed to the layer with the respondent.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "manualupdates/forms/Unitmu.h"
#include "manualupdates/forms/Unitmumessage.h"
#include "manualupdates/forms/Unitmumodifiedby.h"
#include "manualupdates/manager/HistoryDetails.h"
#include "manualupdates/manager/ManualUpdateManager.h"
#include "manualupdates/manager/test/MainWindowStandIn.h"
#include "manualupdates/manager/test/TestCatalogue.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/ModalRunner.h"
#include "platform/vcl/Service.h"
#include "platform/win/Com.h"
#include "tests/TestSupport.h"

namespace korvan::manualupdates {
namespace {

using test::TempProgramFolder;
using win::HRESULT;

// An OLE date counts days, with the time of day as the fraction, so a test can subtract an age in
// days from it.
double Now() { return win::OleDateFromTime(std::chrono::system_clock::now()); }

// The layer's side of the history: the updates it lists, and the calls it was given.
class LayerStandIn final : public ce::IManualUpdate {
public:
    explicit LayerStandIn(std::shared_ptr<ce::Database> db) : db_(std::move(db)) {}

    // The data set key stands beside the record so that both iterators can select by it; Add fills
    // it from the record, so the two agree.
    struct Update {
        ce::GeoId dataSet;
        ce::ObjectRecord record;
    };
    std::vector<Update> updates;
    std::vector<std::string> calls;
    std::vector<ce::AttributeArrays> applied;

    // An update of `object` in `cell` with those flags, date (none: no attribute 45001) and author.
    void Add(const char* cell, uint32_t fidn, int32_t classCode, int32_t primitive, uint32_t flags, std::optional<double> date,
             const char* author = nullptr)
    {
        ce::ObjectRecord r;
        // The update's own number comes from the size of the list: the first gets 100000, the next
        // 100001. After a clear the numbers start over.
        r.id = ce::makeObjectId(550, 100000 + uint32_t(updates.size()), 1, cell);
        r.dataSet = ce::makeDatasetKey(cell);
        r.classCode = classCode;
        r.primitive = primitive;
        r.flags = flags | ce::kUpdateObject;
        // The key names the chart object that the update concerns, not the update itself. Two
        // calls with the same number and cell share a key, and that is how two updates end up
        // under one object node.
        r.key = KeyText(ce::makeObjectId(550, fidn, 1, cell));
        if (date) r.attributes.push_back({ce::kAttrUpdateDate, win::Variant(win::OleDate{*date})});
        if (author) r.attributes.push_back({ce::kAttrUpdateUserCode, win::Variant(std::string(author))});
        updates.push_back({r.dataSet, r});
    }

    uint32_t options() const override { return ce::kManualUpdateOverlay; }
    HRESULT setOptions(uint32_t) override { return win::S_OK; }
    HRESULT attach(std::shared_ptr<ce::Database>) override { return win::S_OK; }
    std::shared_ptr<ce::Database> database() const override { return db_; }
    std::shared_ptr<const ce::Dictionary> dictionary() const override { return db_->dictionary(); }
    HRESULT updatedDataSets(std::shared_ptr<ce::DataSetKeyIterator>& out) override
    {
        struct Keys : ce::DataSetKeyIterator {
            std::vector<ce::GeoId> keys;
            size_t at = 0;
            // At the end the key is left as it was; only S_FALSE tells the caller that nothing was
            // read.
            HRESULT next(ce::GeoId& key) override { return at < keys.size() ? (key = keys[at++], win::S_OK) : win::S_FALSE; }
            HRESULT reset() override { return at = 0, win::S_OK; }
        };
        auto keys = std::make_shared<Keys>();
        // Each data set is listed once, in the order in which it first appears among the updates,
        // so the tests can rely on the order of the top nodes.
        for (const Update& u : updates)
            if (std::find(keys->keys.begin(), keys->keys.end(), u.dataSet) == keys->keys.end()) keys->keys.push_back(u.dataSet);
        out = keys;
        return win::S_OK;
    }
    HRESULT updateObjects(const ce::GeoId& dataSet, std::shared_ptr<ce::UpdateObjectIterator>& out) override
    {
        struct Objects : ce::UpdateObjectIterator {
            std::vector<std::shared_ptr<ce::ChartObject>> objects;
            size_t at = 0;
            HRESULT next(std::shared_ptr<ce::ChartObject>& o) override
            {
                if (at >= objects.size()) return o = nullptr, win::S_FALSE;
                o = objects[at++];
                return win::S_OK;
            }
            HRESULT reset() override { return at = 0, win::S_OK; }
        };
        auto objects = std::make_shared<Objects>();
        // Updates come out in the order of the Add calls, so the last one added for an object is
        // also the last one read.
        for (const Update& u : updates)
            if (u.dataSet == dataSet) objects->objects.push_back(std::make_shared<ce::ChartObject>(db_, u.record));
        out = objects;
        return win::S_OK;
    }
    HRESULT apply(const ce::GeoId* dataSet, const ce::GeoId& object, ce::UpdateOperation op, int32_t, const ce::AttributeArrays* a,
                  uint32_t, std::span<const uint8_t>, ce::GeoId* newKey) override
    {
        // A call is kept as one line of text with the operation as its number, such as "apply 5
        // US4MD81M" and then the object key, so a test can compare the whole sequence at once.
        calls.push_back("apply " + std::to_string(int(op)) + " " + chartsupportCell(dataSet) + " " + KeyText(object));
        // Attributes are kept only when the caller passes them, so the size of `applied` also
        // shows which calls came without any.
        if (a != nullptr) applied.push_back(*a);
        if (newKey != nullptr) *newKey = object;
        return win::S_OK;
    }
    HRESULT relate(const ce::GeoId&, const ce::GeoId&, const ce::GeoId&) override { return win::E_FAIL; }
    HRESULT finish(const ce::GeoId& dataSet) override
    {
        calls.push_back("finish " + chartsupportCell(&dataSet));
        return win::S_OK;
    }
    HRESULT reject(ce::RejectMode mode, const ce::GeoId& dataSet, const ce::GeoId* update) override
    {
        // The update key is added only when one is given, which tells the rejection of one update
        // from that of a whole data set.
        calls.push_back("reject " + std::to_string(int(mode)) + " " + chartsupportCell(&dataSet) + (update ? " " + KeyText(*update) : ""));
        return win::S_OK;
    }

private:
    static std::string chartsupportCell(const ce::GeoId* key) { return key != nullptr ? ce::cellNameOf(*key) : "none"; }
    std::shared_ptr<ce::Database> db_;
};

class ChartsStandIn final : public ChartsForManualUpdates {
public:
    std::shared_ptr<ce::Database> db;
    std::vector<std::string> highlights;
    int redraws = 0;
    bool Ready() const override { return true; }
    // The names are out of order here: "(" sorts before "N", so the check in Show can tell that
    // the form sorts its list.
    std::vector<std::string> OpenDatabaseNames() const override { return {"NOAA", "(S57-own)"}; }
    // The name is ignored, so whichever database is selected leads to the same layer.
    std::shared_ptr<ce::Database> Database(const std::string&) const override { return db; }
    void HighlightObjectInViews(ViewKind kind, const std::string& text, bool) override
    {
        highlights.push_back(std::to_string(int(kind)) + (text.empty() ? "" : " " + text));
    }
    void RedrawAllViews() override { ++redraws; }
    int InstalledDatabaseCount() const override { return static_cast<int>(OpenDatabaseNames().size()); }
    int ShowDatasetInViews(ViewKind, const std::string&, const ce::GeoId&) override { return 1; }
    std::vector<LegendCell> LegendCells() const override { return {}; }
};

class UpdateHistory : public ::testing::Test {
protected:
    // The members are already constructed when this body runs, so the catalogue, the database and
    // its layer are set up after the manager's constructor but before the form is first shown.
    UpdateHistory()
    {
        WriteTestCatalogue(home);
        charts.db = ce::Database::open(home.path() / "db", true, "NOAA");
        layer = std::make_shared<LayerStandIn>(charts.db);
        charts.db->setManualUpdate(layer);
        form.SetManager(&manager);
    }
    // Returns void because ASSERT_EQ can only be used in a function that does.
    void Show()
    {
        form.show();
        ASSERT_EQ(form.ComboMUDatabase->currentText(), "(S57-own)");  // sorted
    }
    QTreeWidget& Tree() { return *form.TreeUpdateHistory; }
    QStringList Memo() { return form.MemoMUHistory->toPlainText().split('\n'); }

    // Declaration order matters: the window comes before the form, and the charts and the form
    // before the manager that is given them. The folder comes first, so it is destroyed last,
    // after the database opened inside it.
    TempProgramFolder home;
    ChartsStandIn charts;
    std::shared_ptr<LayerStandIn> layer;
    MainWindowStandIn window;
    TFormMU form{window};
    ManualUpdateManager manager{charts, &form};
    vcl::RecordingModalRunner runner;
    // Declared after the runner it refers to, so the service is withdrawn before the runner is
    // destroyed; the message boxes below follow the same order.
    vcl::ScopedService<vcl::ModalRunner> useRunner{runner};
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
};

TEST_F(UpdateHistory, DataSetsObjectsAndUpdatesWithTheirWordsAndImages)
{
    const double day = 46000.5;  // noon
    layer->Add("US4MD81M", 7, 75, 1, ce::kUpdateAdded, day, "Hansen");                           // LIGHTS
    // The same object as the line before, with neither date nor author. As the latest update of
    // the light it decides the suffix, the Show caption and whether rejection is possible.
    layer->Add("US4MD81M", 7, 75, 1, ce::kUpdateAttributesModified | ce::kUpdateRemovedFromDisplay, std::nullopt);
    layer->Add("US4MD81M", 8, 30, 2, ce::kUpdateAdded | ce::kUpdateWasDeleted, 46001.0);            // COALNE
    layer->Add("US4MD81M", 8, 30, 2, ce::kUpdateMoved | ce::kUpdateRemovedFromDisplay, 46002.0);
    layer->Add("US4MD81M", 8, 30, 2, ce::kUpdateMoved | ce::kUpdateRemovedFromDisplay, 46003.0);
    layer->Add("Extrascl", 9, 42, 3, ce::kUpdateAdded, 46004.0);
    Show();
    // Six updates give two top nodes, one for each data set; the five of US4MD81M fall under two
    // objects.
    ASSERT_EQ(Tree().topLevelItemCount(), 2);
    QTreeWidgetItem* cell = Tree().topLevelItem(0);
    EXPECT_EQ(cell->text(0), "US4MD81M");
    ASSERT_EQ(cell->childCount(), 2);
    QTreeWidgetItem* light = cell->child(0);
    QTreeWidgetItem* coast = cell->child(1);
    // The last update read decides the suffix, which is never doubled.
    EXPECT_EQ(light->text(0), "Light (Removed from display)");
    // Two updates in a row carry the removed flag, so a suffix added at each of them would appear
    // twice.
    EXPECT_EQ(coast->text(0).count(" (Removed from display)"), 1);
    ASSERT_EQ(light->childCount(), 2);
    // Only the beginning and the end are checked; what stands between them is left open.
    const QString added = light->child(0)->text(0);
    EXPECT_TRUE(added.startsWith("Added   ")) << added.toStdString();
    EXPECT_TRUE(added.endsWith("   Updated by : Hansen")) << added.toStdString();
    EXPECT_EQ(light->child(1)->text(0), "Modified   ");  // no date, no author
    EXPECT_TRUE(coast->child(0)->text(0).startsWith("Added   Deleted   "));
    // This update is flagged both added and deleted: the text names both, while the image shows
    // the deletion.
    EXPECT_EQ(coast->child(0)->data(0, Qt::UserRole + 1).toInt(), kImageDeleted);
    // The object node takes its image from the primitive, here 2 for a line, and not from its
    // updates.
    EXPECT_EQ(coast->data(0, Qt::UserRole + 1).toInt(), kImageLine);

    // The first node is selected: a data set, whose details fill the memo; "Extrascl" says only
    // that it is scale independent.
    EXPECT_EQ(Tree().currentItem(), cell);
    EXPECT_FALSE(form.BtnMUHighlight->isEnabled());
    Tree().setCurrentItem(Tree().topLevelItem(1));
    EXPECT_EQ(Memo(), QStringList{"Scale independent DataSet"});

    // An object whose latest update has no date cannot be rejected outside service mode.
    Tree().setCurrentItem(light);
    EXPECT_TRUE(form.BtnMUHighlight->isEnabled());
    EXPECT_FALSE(form.BtnMUReject->isEnabled());
    // Selecting the object stands for its latest update, so the key is that of the second record
    // and not of the first.
    EXPECT_EQ(manager.HistoryUpdateKey(), layer->updates[1].record.id);
    // The latest update removed the light from display, so the button offers the opposite action.
    EXPECT_EQ(form.BtnMUShowHideObject->text(), "Show");
    EXPECT_TRUE(form.windowTitle().endsWith("object selected"));
    // An update node never can.
    form.RejectAllowed = true;
    Tree().setCurrentItem(light->child(0));
    EXPECT_FALSE(form.BtnMUReject->isEnabled());
    Tree().setCurrentItem(light);
    EXPECT_TRUE(form.BtnMUReject->isEnabled());
}

TEST_F(UpdateHistory, OutsideServiceModeOnlyAnObjectNinetyDaysOldCanBeRejected)
{
    // The manager reads the clock after the test does, so the age it sees is slightly larger. The
    // margins absorb this: 90.01 days is about 14 minutes past the limit and 89.9 is 2.4 hours
    // short of it.
    for (const auto& [age, allowed] : {std::pair{90.01, true}, std::pair{89.9, false}}) {
        layer->updates.clear();
        layer->Add("US4MD81M", 7, 75, 1, ce::kUpdateAdded, Now() - age);
        // show() does nothing on a widget that is already visible, so the form is hidden first to
        // make the second round a real showing with the new update.
        form.hide();
        Show();
        // Showing selects the first node, a data set; the age rule under test concerns an object,
        // so its child is selected.
        Tree().setCurrentItem(Tree().topLevelItem(0)->child(0));
        EXPECT_EQ(form.BtnMUReject->isEnabled(), allowed) << age;
    }
}

TEST_F(UpdateHistory, ASelectionSurvivesARebuildAndFallsBackToTheFirstNode)
{
    layer->Add("AAAAAAAA", 7, 75, 1, ce::kUpdateAdded, 46000.0);
    layer->Add("BBBBBBBB", 8, 75, 1, ce::kUpdateAdded, 46000.0);
    Show();
    // The second node is chosen because a kept selection could not be told from the fallback if
    // the first were selected.
    Tree().setCurrentItem(Tree().topLevelItem(1));
    manager.OnDatabaseSelect();
    // The node is compared by its text, as a rebuild may replace the items themselves.
    EXPECT_EQ(Tree().currentItem()->text(0), "BBBBBBBB");
    // This was the only update of BBBBBBBB, so the layer no longer lists that data set and the
    // rebuilt tree has no node to return to.
    layer->updates.pop_back();
    manager.OnDatabaseSelect();
    EXPECT_EQ(Tree().currentItem()->text(0), "AAAAAAAA");
}

TEST_F(UpdateHistory, HideAndDeleteGoThroughTheLayerDeleteWithTheRespondent)
{
    // The chart object the update concerns is in the database.
    ce::DataSetRecord dataSet;
    dataSet.id = ce::makeDataSetId(0, "US4MD81M");
    dataSet.cellName = "US4MD81M";
    ASSERT_EQ(charts.db->addDataSet(dataSet), win::S_OK);
    layer->Add("US4MD81M", 7, 75, 1, ce::kUpdateAdded, 46000.0);
    Show();
    Tree().setCurrentItem(Tree().topLevelItem(0)->child(0));
    // The update object is found by the layer's database.
    ce::ObjectRecord record = layer->updates[0].record;
    // A copy is changed, so the layer's list keeps the key made by Add while the database gets the
    // id of the data set added above.
    record.dataSet = dataSet.id;
    ASSERT_EQ(charts.db->addObject(record), win::S_OK);

    form.BtnMUShowHideObject->click();
    // The layer must be given the key of the chart object, number 7, and not that of the update,
    // number 100000.
    const std::string object = KeyText(ce::makeObjectId(550, 7, 1, "US4MD81M"));
    // The order counts: the change is applied first, then the data set is finished, once.
    EXPECT_EQ(layer->calls, (std::vector<std::string>{"apply 5 US4MD81M " + object, "finish US4MD81M"}));
    EXPECT_EQ(charts.redraws, 1);

    // Both dialogs must live until the click below has returned, as the second answer uses
    // `modifiedBy` by reference.
    TFormMUMessage panel;
    TFormMUModifiedBy modifiedBy;
    // Only the calls are cleared; `applied` is kept, which the check of its size below makes use
    // of.
    layer->calls.clear();
    // The object is selected again from the tree as it now stands, so the deletion does not depend
    // on what hiding did to the selection.
    Tree().setCurrentItem(Tree().topLevelItem(0)->child(0));
    // Answers are used in the order given: first the confirmation, then the respondent's dialog.
    runner.Answer(kMessageYes);  // "Do you really want to Delete of object?"
    runner.Answer([&](QDialog&) {
        // The name is typed rather than picked from the list, and the dialog's own OK button sets
        // the result that is handed back.
        modifiedBy.m_list->setEditText("Hansen");
        modifiedBy.m_ok->click();
        return modifiedBy.result();
    });
    form.BtnMUDeleteObject->click();
    EXPECT_EQ(runner.Runs(), (std::vector<std::string>{"FormMUMessage", "FormMUModifiedBy"}));
    EXPECT_EQ(layer->calls, (std::vector<std::string>{"apply 2 US4MD81M " + object, "finish US4MD81M"}));
    // A single entry after both actions shows that hiding passed no attributes and deleting passed
    // one set.
    ASSERT_EQ(layer->applied.size(), 1u);
    // Codes and values run in parallel: the information is at index 0 and the respondent at index
    // 1.
    EXPECT_EQ(layer->applied[0].codes, (std::vector<int32_t>{ce::kAttrUpdateInformation, ce::kAttrUpdateUserCode}));
    EXPECT_EQ(layer->applied[0].values[0], win::Variant(std::string("<none>")));
    EXPECT_EQ(layer->applied[0].values[1], win::Variant(std::string("Hansen")));
}

TEST(HistoryDetails, AttributeTextPairsBecomeLines)
{
    // Labels and values alternate, each ended by "\r". The label with code 45004 becomes "User
    // code", and "1|2" is split at the bar, its second part standing on a line without a label.
    EXPECT_EQ(AttributeTextLines("Class code:45004 \rabc\rDepth\r1|2\r"),
              (std::vector<std::string>{"User code : abc", "Depth : 1", "2"}));
    // A label followed by an empty value ends the lines.
    EXPECT_EQ(AttributeTextLines("Name\rBuoy\rColour\r\rDepth\r3\r"), (std::vector<std::string>{"Name : Buoy"}));
    EXPECT_TRUE(AttributeTextLines("").empty());
}

}  // namespace
}  // namespace korvan::manualupdates
