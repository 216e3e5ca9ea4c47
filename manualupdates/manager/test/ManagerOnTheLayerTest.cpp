// The manager's operations on a point, a line and an area of a chart database with the store's
// manual-update layer: hidden, shown, deleted (with the respondent) and rejected, each read back
// from the database (flags, reads by place), in the history tree, and again after the database
// is opened anew.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "manualupdates/forms/Unitmu.h"
#include "manualupdates/forms/Unitmumessage.h"
#include "manualupdates/forms/Unitmumodifiedby.h"
#include "manualupdates/manager/ManualUpdateManager.h"
#include "manualupdates/manager/test/MainWindowStandIn.h"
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
using ce::ObjectRecord;

ce::GeoPoint Pt(double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); }
ce::GeoRect Rect(double w, double s, double e, double n) { return {Pt(w, s).lon, Pt(w, s).lat, Pt(e, n).lon, Pt(e, n).lat}; }

constexpr const char* kCell = "GB5HARB1";

class OneDatabase final : public ChartsForManualUpdates {
public:
    std::shared_ptr<ce::Database> db;
    int redraws = 0;
    bool Ready() const override { return true; }
    std::vector<std::string> OpenDatabaseNames() const override { return {"Harbour"}; }
    std::shared_ptr<ce::Database> Database(const std::string&) const override { return db; }
    void HighlightObjectInViews(ViewKind, const std::string&, bool) override {}
    void RedrawAllViews() override { ++redraws; }
};

class ManagerOnTheLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ce::DataSetRecord set;
        set.cellName = kCell;
        set.id = ce::makeDataSetId(0, kCell);
        set.info.bounds = Rect(-1, 50, 0, 51);
        set.info.compilationScale = 22000;
        ce::setRecordName(set.info, kCell);
        charts.db = ce::Database::open(folder, true, "Harbour");
        ASSERT_EQ(charts.db->addDataSet(set), win::S_OK);
        const auto object = [&](uint32_t fidn, int32_t classCode, std::vector<uint8_t> metrics, ce::GeoRect bounds, int32_t primitive) {
            ObjectRecord o;
            o.id = ce::makeObjectId(550, fidn, 1, kCell);
            o.dataSet = set.id;
            o.classCode = classCode;
            o.primitive = primitive;
            o.bounds = bounds;
            o.metrics = std::move(metrics);
            return o;
        };
        objects = {
            object(1, 17, ce::packPointMetrics(Pt(-0.5, 50.5)), Rect(-0.5, 50.5, -0.5, 50.5), ce::kGeomPoint),  // BOYLAT
            object(2, 30, ce::packLineMetrics(std::vector<ce::GeoChain>{{Pt(-0.9, 50.1), Pt(-0.8, 50.2)}}), Rect(-0.9, 50.1, -0.8, 50.2),
                   ce::kGeomLine),  // COALNE
            object(3, 27,
                   ce::packAreaMetrics(std::vector<ce::GeoFace>{{{Pt(-0.3, 50.3), Pt(-0.3, 50.4), Pt(-0.2, 50.4), Pt(-0.3, 50.3)}}}),
                   Rect(-0.3, 50.3, -0.2, 50.4), ce::kGeomArea),  // CTNARE
        };
        ASSERT_EQ(charts.db->addObjects(objects), win::S_OK);
        AttachLayer();
    }
    void AttachLayer()
    {
        layer = ce::makeManualUpdateLayer();
        ASSERT_EQ(layer->attach(charts.db), win::S_OK);
        charts.db->setManualUpdate(layer);
        form.SetManager(&manager);
        form.hide();
        form.show();
    }
    uint32_t FlagsOf(const GeoId& id)
    {
        std::shared_ptr<ce::ChartObject> o;
        return charts.db->findObject(id, o) == win::S_OK && o ? o->record().flags : 0xFFFFFFFF;
    }
    bool Shown(const GeoId& id)
    {
        std::vector<std::shared_ptr<ce::ChartObject>> found;
        EXPECT_GE(charts.db->objectsIn(ce::geo::GeoCover(Rect(-1, 50, 0, 51)), found), 0);
        return std::any_of(found.begin(), found.end(), [&](const auto& o) { return o->id() == id; });
    }
    // The update texts under the object's node.
    QStringList HistoryOf(const GeoId& id)
    {
        QStringList texts;
        if (QTreeWidgetItem* node = manager.FindHistoryNode(id))
            for (int i = 0; i < node->childCount(); ++i) texts << node->child(i)->text(0).section("   ", 0, 0);
        return texts;
    }
    // Picks the object as the chart's object inspector does.
    void Pick(const GeoId& id) { manager.ObjectInspectorSelect("Harbour", id); }
    void AnswerDeleteWith(const char* respondent)
    {
        runner.Answer(kMessageYes);
        runner.Answer([this, respondent](QDialog&) {
            modifiedBy.m_list->setEditText(respondent);
            modifiedBy.m_ok->click();
            return modifiedBy.result();
        });
    }

    test::TempProgramFolder home;
    std::filesystem::path folder = home.path() / "charts" / "Harbour";
    OneDatabase charts;
    std::shared_ptr<ce::IManualUpdate> layer;
    std::vector<ObjectRecord> objects;
    MainWindowStandIn window;
    TFormMU form{window};
    ManualUpdateManager manager{charts, &form};
    TFormMUMessage panel;
    TFormMUModifiedBy modifiedBy;
    vcl::RecordingModalRunner runner;
    vcl::ScopedService<vcl::ModalRunner> useRunner{runner};
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
};

TEST_F(ManagerOnTheLayer, HideShowDeleteAndRejectOnPointLineAndArea)
{
    for (const ObjectRecord& object : objects) {
        SCOPED_TRACE(object.classCode);
        const GeoId id = object.id;
        // Hide: the object leaves the reads by place and carries the removed flag.
        Pick(id);
        ASSERT_TRUE(form.BtnMUShowHideObject->isEnabled());
        form.BtnMUShowHideObject->click();
        EXPECT_NE(FlagsOf(id) & ce::kUpdateRemovedFromDisplay, 0u);
        EXPECT_FALSE(Shown(id));
        ASSERT_NE(manager.FindHistoryNode(id), nullptr);
        EXPECT_TRUE(manager.FindHistoryNode(id)->text(0).endsWith(" (Removed from display)"));
        // The object's node is selected: its latest update is a hiding, so the button shows it.
        EXPECT_EQ(form.TreeUpdateHistory->currentItem(), manager.FindHistoryNode(id));
        EXPECT_EQ(form.BtnMUShowHideObject->text(), "Show");
        form.BtnMUShowHideObject->click();
        EXPECT_EQ(FlagsOf(id) & ce::kUpdateRemovedFromDisplay, 0u);
        EXPECT_TRUE(Shown(id));
        EXPECT_FALSE(manager.FindHistoryNode(id)->text(0).contains("Removed from display"));

        // Delete, with its question and the respondent.
        Pick(id);
        AnswerDeleteWith("Hansen");
        form.BtnMUDeleteObject->click();
        EXPECT_FALSE(Shown(id));
        // The memo shows the latest update's attributes, the respondent among them when the
        // layer keeps it.
        EXPECT_FALSE(form.MemoMUHistory->toPlainText().isEmpty());
        EXPECT_NE(FlagsOf(id) & ce::kUpdateRemovedFromDisplay, 0u);
        EXPECT_EQ(runner.Runs().back(), "FormMUModifiedBy");

        // Reject the delete (service mode): the object is back.
        form.RejectAllowed = true;
        QTreeWidgetItem* node = manager.FindHistoryNode(id);
        form.TreeUpdateHistory->setCurrentItem(node->child(node->childCount() - 1));
        runner.Answer(kMessageYes);  // "Reject update ?"
        form.BtnMUReject->setEnabled(true);
        form.BtnMUReject->click();
        EXPECT_TRUE(Shown(id));
    }
    EXPECT_GT(charts.redraws, 0);
    EXPECT_TRUE(boxes.Calls().empty());

    // The database opened anew keeps the updates that were not rejected.
    const QStringList before = HistoryOf(objects[0].id);
    EXPECT_FALSE(before.isEmpty());
    charts.db.reset();
    layer.reset();
    charts.db = ce::Database::open(folder, false);
    AttachLayer();
    EXPECT_EQ(HistoryOf(objects[0].id), before);
}

TEST_F(ManagerOnTheLayer, ACancelledRespondentWritesNothing)
{
    Pick(objects[1].id);
    runner.Answer(kMessageYes);
    runner.Answer(kModifiedByCancel);
    form.BtnMUDeleteObject->click();
    EXPECT_TRUE(Shown(objects[1].id));
    EXPECT_EQ(form.TreeUpdateHistory->topLevelItemCount(), 0);
    // No to the question asks for nobody.
    runner.Answer(kMessageNo);
    form.BtnMUDeleteObject->click();
    EXPECT_EQ(runner.Runs(), (std::vector<std::string>{"FormMUMessage", "FormMUModifiedBy", "FormMUMessage"}));
}

}  // namespace
}  // namespace korvan::manualupdates
