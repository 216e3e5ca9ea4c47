/*
 * Gives each test a real manager, form and chart database in a temporary program folder, lets the
 * test work the form's controls, and reads the outcome back from the database or the history tree.
 * SetUp stores the catalogue, the data set and its objects, then AttachLayer joins the update
 * layer and shows the form, which needs all of these in place. Dialogs are answered through the
 * runner, so a test queues its answers before the click that opens them, in the order the dialogs
 * appear.
 */
#pragma once
// The manager's tests on a chart database with the store's manual-update layer: one cell
// "GB5HARB1" with a lateral buoy, a coastline and a caution area, the test catalogue in the
// program folder, the form with its message panel and Modified By dialog answered by the
// recording runner.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "manualupdates/forms/CoordinateText.h"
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
#include "outside/chartengine/store/Dictionary.h"
#include "outside/chartengine/store/InfoRecord.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/ModalRunner.h"
#include "platform/vcl/Service.h"
#include "tests/TestSupport.h"

namespace korvan::manualupdates {

using ce::GeoId;
using ce::ObjectRecord;

// Longitude comes first: Pt(-0.5, 50.5) lies half a degree west at 50.5 north.
inline ce::GeoPoint Pt(double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); }
// Order is west, south, east, north. Both corners go through Pt, so bounds have the same units as
// the vertices packed into metrics.
inline ce::GeoRect Rect(double w, double s, double e, double n) { return {Pt(w, s).lon, Pt(w, s).lat, Pt(e, n).lon, Pt(e, n).lat}; }

// Goes into the data set's id and into each object's id, which have to name the same cell.
inline constexpr const char* kCell = "GB5HARB1";

// Answers every database name with the same db, which is null until SetUp opens it.
class OneDatabase final : public ChartsForManualUpdates {
public:
    std::shared_ptr<ce::Database> db;
    // Counts the redraw requests, so a test can check that an operation asked for one.
    int redraws = 0;
    bool Ready() const override { return true; }
    std::vector<std::string> OpenDatabaseNames() const override { return {"Harbour"}; }
    std::shared_ptr<ce::Database> Database(const std::string&) const override { return db; }
    void HighlightObjectInViews(ViewKind, const std::string&, bool) override {}
    void RedrawAllViews() override { ++redraws; }
    int InstalledDatabaseCount() const override { return static_cast<int>(OpenDatabaseNames().size()); }
    int ShowDatasetInViews(ViewKind, const std::string&, const ce::GeoId&) override { return 1; }
    std::vector<LegendCell> LegendCells() const override { return {}; }
};

// The dialogs and their services are a base class, so they exist before the form and manager
// members are built and outlive them.
class ManagerOnTheLayer : public ::testing::Test, protected AnsweredDialogs {
protected:
    void SetUp() override
    {
        WriteTestCatalogue(home);
        ce::DataSetRecord set;
        set.cellName = kCell;
        set.id = ce::makeDataSetId(0, kCell);
        set.info.bounds = Rect(-1, 50, 0, 51);
        set.info.compilationScale = 22000;
        ce::setRecordName(set.info, kCell);
        charts.db = ce::Database::open(folder, true, "Harbour");
        // The data set goes in before the objects that carry its id.
        ASSERT_EQ(charts.db->addDataSet(set), win::S_OK);
        // Just fidn varies in the id, so each object of the cell needs its own number; 1 to 3 are
        // taken here.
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
        // Bounds are written by hand and must match the metrics; a point has west equal to east
        // and south equal to north. The area's ring repeats its first vertex to close.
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
    // Makes a fresh layer at each call. Hiding before showing matters when the form is already
    // visible, as show alone would then not run its show handling again.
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
        // A missing object gives all bits set, so a check that a flag is clear fails instead of
        // passing by accident.
        return charts.db->findObject(id, o) == win::S_OK && o ? o->record().flags : 0xFFFFFFFF;
    }
    bool Shown(const GeoId& id)
    {
        std::vector<std::shared_ptr<ce::ChartObject>> found;
        // Searches the whole cell's area instead of looking up the id: a hidden object can still
        // be found by its id but is absent here. A negative result is an error.
        EXPECT_GE(charts.db->objectsIn(ce::geo::GeoCover(Rect(-1, 50, 0, 51)), found), 0);
        return std::any_of(found.begin(), found.end(), [&](const auto& o) { return o->id() == id; });
    }
    // The update texts under the object's node.
    QStringList HistoryOf(const GeoId& id)
    {
        QStringList texts;
        // Gives an empty list both for an object without a node and for a node without updates. Of
        // each line the part before the first three spaces is kept: "Modified   x" gives
        // "Modified".
        if (QTreeWidgetItem* node = manager.FindHistoryNode(id))
            for (int i = 0; i < node->childCount(); ++i) texts << node->child(i)->text(0).section("   ", 0, 0);
        return texts;
    }
    // Picks the object as the chart's object inspector does.
    void Pick(const GeoId& id) { manager.ObjectInspectorSelect("Harbour", id); }
    void AnswerDeleteWith(const char* respondent)
    {
        // The Yes must be queued first, because ChangeObject asks its question before it opens the
        // respondent dialog.
        runner.Answer(kMessageYes);
        AnswerRespondent(respondent);
    }
    void AnswerRespondent(const char* respondent)
    {
        // The pointer is captured, not the text, so the string must live until the dialog runs; a
        // literal does.
        runner.Answer([this, respondent](QDialog&) {
            modifiedBy.m_list->setEditText(respondent);
            modifiedBy.m_ok->click();
            return modifiedBy.result();
        });
    }
    // The message panel's text is kept, then it is closed.
    void AnswerMessage(QString* text)
    {
        // The caller's string is filled when the panel is shown, not here, so it has to outlive
        // that click.
        runner.Answer([this, text](QDialog&) {
            *text = panel.LabelMessage->text();
            panel.BtnOk1->click();
            return panel.result();
        });
    }
    // What the officer types into a cell of the metrics grid (row 1 the first vertex; column 1
    // latitude, 2 longitude).
    void Type(int row, int column, const QString& text) { form.GridMUMetrics->item(row - 1, column)->setText(text); }
    // Rows count from 1 but the grid's items from 0: Cell(1, 2) reads item(0, 2), the first
    // vertex's longitude. The item must exist.
    QString Cell(int row, int column) { return form.GridMUMetrics->item(row - 1, column)->text(); }
    // Picks the attribute of that acronym in the list, as a click on its line does.
    void SelectAttribute(const char* acronym)
    {
        const QString name = QString::fromStdString(Dictionary().attributeByAcronym(acronym)->name);
        const QList<QListWidgetItem*> lines = form.ListMUAttributes->findItems(name, Qt::MatchExactly);
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_EQ(lines.size(), 1) << acronym;
        form.ListMUAttributes->setCurrentItem(lines.front());
        // Setting the current item doesn't emit clicked, so the signal is sent by hand to run what
        // a real click would.
        emit form.ListMUAttributes->clicked(form.ListMUAttributes->currentIndex());
    }
    const ce::Dictionary& Dictionary() { return *charts.db->dictionary(); }
    int32_t Code(const char* acronym) { return Dictionary().attributeByAcronym(acronym)->code; }
    // An empty value comes back when the object isn't found.
    win::Variant AttributeOf(const GeoId& id, const char* acronym)
    {
        std::shared_ptr<ce::ChartObject> o;
        win::Variant value;
        if (charts.db->findObject(id, o) == win::S_OK && o) o->attribute(Code(acronym), value);
        return value;
    }
    std::vector<std::shared_ptr<ce::ChartObject>> ObjectsInTheCell()
    {
        std::vector<std::shared_ptr<ce::ChartObject>> found;
        EXPECT_GE(charts.db->objectsIn(ce::geo::GeoCover(Rect(-1, 50, 0, 51)), found), 0);
        return found;
    }

    // Declaration order matters: folder is made from home, form from window, and manager from
    // charts and form. Destruction runs backwards, so the manager goes before what it was given.
    test::TempProgramFolder home;
    std::filesystem::path folder = home.path() / "charts" / "Harbour";
    OneDatabase charts;
    std::shared_ptr<ce::IManualUpdate> layer;
    std::vector<ObjectRecord> objects;
    MainWindowStandIn window;
    TFormMU form{window};
    ManualUpdateManager manager{charts, &form};
};

}  // namespace korvan::manualupdates
