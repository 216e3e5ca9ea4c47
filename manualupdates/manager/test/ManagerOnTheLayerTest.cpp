// The manager's operations on a point, a line and an area of a chart database with the store's
// manual-update layer: hidden, shown, deleted (with the respondent) and rejected, each read back
// from the database (flags, reads by place), in the history tree, and again after the database
// is opened anew.

#include <algorithm>

#include "manualupdates/catalogue/HtmlParser.h"
#include "manualupdates/manager/test/ManagerOnTheLayer.h"
#include "outside/sqlite/Connection.h"
#include "outside/sqlite/Transaction.h"
#include "platform/win/RegistryStore.h"

namespace korvan::manualupdates {
namespace {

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

// A chart import keeps the database busy while the officer saves: nothing is written, the form
// says why and keeps the edit; saved again after the import, the change is written once.
TEST_F(ManagerOnTheLayer, ACommitDuringAnImportIsRefusedWithAWordAndSavedAgainLater)
{
    const GeoId id = objects[0].id;
    Pick(id);
    form.BtnMUAttributesEdit->click();
    SelectAttribute("OBJNAM");
    form.EditMUAttrValue->setText("Outer");
    QString said;
    {
        korvan::sql::Connection importer(folder / ce::Database::kFileName, {.create = false});
        korvan::sql::Transaction import(importer, korvan::sql::Transaction::Begin::Immediate);
        importer.Exec("INSERT INTO meta(key, value) VALUES('import', 'running')");
        AnswerRespondent("Hansen");
        AnswerMessage(&said);
        form.BtnMUAttrSave->click();  // waits for the store's time, then gives up
        import.Commit();
    }
    EXPECT_EQ(said, kDatabaseBusy);
    EXPECT_EQ(form.CurrentPage(), MUPage::Attributes) << "the edit stays open";
    EXPECT_TRUE(AttributeOf(id, "OBJNAM").IsEmpty());
    EXPECT_EQ(form.TreeUpdateHistory->topLevelItemCount(), 0);

    AnswerRespondent("Hansen");
    form.BtnMUAttrSave->click();
    ASSERT_EQ(form.CurrentPage(), MUPage::Initial);
    EXPECT_EQ(AttributeOf(id, "OBJNAM"), win::Variant(std::string("Outer")));
    EXPECT_EQ(HistoryOf(id).size(), 1) << "written once";
}

// An object of the chart whose geometry bytes are garbled: opened for its metrics or its
// attributes, or deleted, the form says that it cannot, and nothing is written.
TEST_F(ManagerOnTheLayer, AnObjectWithGarbledMetricsIsRefusedWithAWord)
{
    ObjectRecord garbled = objects[1];
    garbled.id = ce::makeObjectId(550, 9, 1, kCell);
    garbled.metrics[8] = 0xFF;  // an edge count far beyond the bytes
    garbled.metrics[11] = 0x7F;
    ASSERT_EQ(charts.db->addObjects(std::vector<ObjectRecord>{garbled}), win::S_OK);
    struct Case {
        QPushButton* button;
        bool asked;  // a question first
    } const cases[] = {{form.BtnMUMetricsEdit, false}, {form.BtnMUAttributesEdit, false}, {form.BtnMUDeleteObject, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        Pick(garbled.id);
        ASSERT_TRUE(c.button->isEnabled());
        if (c.asked) runner.Answer(kMessageYes);
        QString said;
        AnswerMessage(&said);
        c.button->click();
        EXPECT_EQ(form.CurrentPage(), MUPage::Initial);
        EXPECT_FALSE(said.isEmpty());
    }
    EXPECT_EQ(form.TreeUpdateHistory->topLevelItemCount(), 0);
    EXPECT_TRUE(Shown(garbled.id));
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

// The officer adds a lateral buoy from the object type tree: its position typed in the grid,
// its category chosen, its name and length typed; committed with the respondent, it is in the
// cell that holds it, with those attributes, and in the history.
TEST_F(ManagerOnTheLayer, ANewBuoyFromTheTypeTreeIsCommittedWithItsAttributes)
{
    form.BtnMUAddNew->click();
    ASSERT_EQ(form.CurrentPage(), MUPage::Add);
    EXPECT_FALSE(form.HistoryEnabled());
    QTreeWidget& types = *form.TreeObjectTypes;
    QStringList groups;
    for (int i = 0; i < types.topLevelItemCount(); ++i) groups << types.topLevelItem(i)->text(0);
    EXPECT_EQ(groups, QStringList({"Point objects", "Line objects", "Area objects"}));  // not the officer's own
    QTreeWidgetItem* points = types.topLevelItem(0);
    ASSERT_EQ(points->childCount(), 3);
    // The geometries each type allows, the last listed checked; a group allows nothing.
    struct Choice {
        QTreeWidgetItem* node;
        bool point, line, area, checkedArea, continues;
    } const choices[] = {{points->child(1), true, true, true, true, true}, {points, false, false, false, true, false},
                         {points->child(0), true, false, false, false, true}};
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.node->text(0).toStdString());
        types.setCurrentItem(c.node);
        EXPECT_EQ(form.RadioMUAddPoint->isEnabled(), c.point);
        EXPECT_EQ(form.RadioMUAddLine->isEnabled(), c.line);
        EXPECT_EQ(form.RadioMUAddArea->isEnabled(), c.area);
        EXPECT_EQ(form.RadioMUAddArea->isChecked(), c.checkedArea);
        EXPECT_EQ(form.BtnMUAddOk->isEnabled(), c.continues);
    }
    EXPECT_EQ(manager.ChosenTypeName(), "Buoy, lateral");
    EXPECT_EQ(manager.ChosenClassCode(), 17);
    // The search finds the coastline, and says so when nothing matches.
    form.EditMUAddFind->setText("COAST");
    form.BtnMUAddFind->click();
    EXPECT_EQ(types.currentItem()->text(0), "Coastline");
    QString said;
    AnswerMessage(&said);
    form.EditMUAddFind->setText("wreck");
    form.BtnMUAddFind->click();
    EXPECT_EQ(said, "Cannot find the item 'wreck' you're searching for");
    types.setCurrentItem(points->child(0));

    form.BtnMUAddOk->click();
    ASSERT_EQ(form.CurrentPage(), MUPage::Metrics);
    EXPECT_EQ(form.BtnMUMetricsSave->text(), "Continue");
    EXPECT_FALSE(form.BtnMUMetricsSave->isEnabled());  // no position yet
    const QString deg = QChar(0xB0);
    Type(1, 1, " 50" + deg + " 45.000' N");
    Type(1, 2, "  0" + deg + " 15.000' W");
    EXPECT_EQ(Cell(1, 1), " 50" + deg + " 45.000' N");
    EXPECT_EQ(Cell(1, 2), "  0" + deg + " 15.000' W");
    ASSERT_TRUE(form.BtnMUMetricsSave->isEnabled());
    form.BtnMUMetricsSave->click();
    ASSERT_EQ(form.CurrentPage(), MUPage::Attributes);  // nothing committed yet
    EXPECT_EQ(form.TreeUpdateHistory->topLevelItemCount(), 0);

    // The attributes the catalogue allows, in its order.
    QStringList lines;
    for (int i = 0; i < form.ListMUAttributes->count(); ++i) lines << form.ListMUAttributes->item(i)->text();
    QStringList expected;
    for (const char* acronym : {"CATLAM", "COLOUR", "OBJNAM", "VERLEN"}) expected << QString::fromStdString(Dictionary().attributeByAcronym(acronym)->name);
    EXPECT_EQ(lines, expected);
    SelectAttribute("CATLAM");
    ASSERT_FALSE(form.ComboMUAttrValue->isHidden());
    ASSERT_EQ(form.ComboMUAttrValue->count(), 5);
    EXPECT_EQ(form.ComboMUAttrValue->itemText(0), "not defined");
    EXPECT_EQ(form.ComboMUAttrValue->currentIndex(), 0);
    form.ComboMUAttrValue->setCurrentIndex(form.ComboMUAttrValue->findData(2));
    SelectAttribute("OBJNAM");
    ASSERT_FALSE(form.EditMUAttrValue->isHidden());
    EXPECT_FALSE(form.NumericValue);
    form.EditMUAttrValue->setText("Outer starboard");
    SelectAttribute("VERLEN");
    EXPECT_TRUE(form.NumericValue);
    form.EditMUAttrValue->setText("2.5");
    AnswerRespondent("Hansen");
    form.BtnMUAttrSave->click();
    ASSERT_EQ(form.CurrentPage(), MUPage::Initial);
    EXPECT_TRUE(form.HistoryEnabled());

    std::shared_ptr<ce::ChartObject> added;
    for (const auto& o : ObjectsInTheCell())
        if (o->classCode() == 17 && o->id() != objects[0].id) added = o;
    ASSERT_TRUE(added);
    ce::GeoRect at{};
    ASSERT_EQ(added->bounds(at), win::S_OK);
    EXPECT_NEAR(at.west, Pt(-0.25, 50.75).lon, 100);  // typed to the thousandth of a minute
    EXPECT_NEAR(at.south, Pt(-0.25, 50.75).lat, 100);
    EXPECT_EQ(AttributeOf(added->id(), "CATLAM"), win::Variant(int32_t(2)));
    EXPECT_EQ(AttributeOf(added->id(), "OBJNAM"), win::Variant(std::string("Outer starboard")));
    EXPECT_EQ(AttributeOf(added->id(), "VERLEN"), win::Variant(2.5));
    // "Colour" was left "not defined": the object has none, and its details do not list it.
    EXPECT_TRUE(AttributeOf(added->id(), "COLOUR").IsEmpty());
    const std::vector<int32_t> codes = added->attributeCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), Code("COLOUR")), 0);
    QTreeWidgetItem* node = manager.FindHistoryNode(added->id());
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->childCount(), 1);
    EXPECT_TRUE(node->child(0)->text(0).startsWith("Added")) << node->child(0)->text(0).toStdString();
    EXPECT_TRUE(node->child(0)->text(0).endsWith("Updated by : Hansen")) << node->child(0)->text(0).toStdString();
    EXPECT_EQ(form.TreeUpdateHistory->currentItem(), node);
    EXPECT_GT(charts.redraws, 0);
}

// An attribute of a picked point, line and area changed: the object keeps its class and place
// and reads the new value; the history lists the change.
TEST_F(ManagerOnTheLayer, AnAttributeOfAPickedObjectIsChanged)
{
    struct Change {
        size_t object;
        const char* acronym;
        win::Variant value;
    } const changes[] = {{0, "OBJNAM", win::Variant(std::string("Renamed"))},
                         {1, "CATCOA", win::Variant(int32_t(4))},
                         {2, "INFORM", win::Variant(std::string("Works in progress"))}};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.acronym);
        const GeoId id = objects[c.object].id;
        Pick(id);
        ASSERT_TRUE(form.BtnMUAttributesEdit->isEnabled());
        form.BtnMUAttributesEdit->click();
        ASSERT_EQ(form.CurrentPage(), MUPage::Attributes);
        SelectAttribute(c.acronym);
        if (const std::string* text = c.value.Get<std::string>()) {
            form.EditMUAttrValue->setText(QString::fromStdString(*text));
        } else {
            ASSERT_FALSE(form.ComboMUAttrValue->isHidden());
            form.ComboMUAttrValue->setCurrentIndex(form.ComboMUAttrValue->findData(*c.value.Get<int32_t>()));
        }
        AnswerRespondent("Olsen");
        form.BtnMUAttrSave->click();
        EXPECT_EQ(form.CurrentPage(), MUPage::Initial);
        EXPECT_EQ(AttributeOf(id, c.acronym), c.value);
        std::shared_ptr<ce::ChartObject> o;
        ASSERT_EQ(charts.db->findObject(id, o), win::S_OK);
        EXPECT_EQ(o->classCode(), objects[c.object].classCode);
        EXPECT_TRUE(Shown(id));
        ASSERT_NE(manager.FindHistoryNode(id), nullptr);
        EXPECT_TRUE(HistoryOf(id).back().startsWith("Modified")) << HistoryOf(id).join("|").toStdString();
    }
    // Cancelled: nothing written, the edit back to the Initial page.
    Pick(objects[0].id);
    form.BtnMUAttributesEdit->click();
    SelectAttribute("OBJNAM");
    form.EditMUAttrValue->setText("Never");
    form.BtnMUAttrCancel->click();
    EXPECT_EQ(form.CurrentPage(), MUPage::Initial);
    EXPECT_EQ(AttributeOf(objects[0].id, "OBJNAM"), win::Variant(std::string("Renamed")));
    EXPECT_TRUE(boxes.Calls().empty());
}

// The line moved on the Metrics page: its second vertex typed anew; refused texts leave the
// vertex as it was.
TEST_F(ManagerOnTheLayer, TheMetricsOfALineAreChangedAndBadCoordinatesRefused)
{
    const GeoId id = objects[1].id;
    Pick(id);
    form.BtnMUMetricsEdit->click();
    ASSERT_EQ(form.CurrentPage(), MUPage::Metrics);
    EXPECT_EQ(form.BtnMUMetricsSave->text(), "Save");
    ASSERT_EQ(form.Vertices.size(), 3u);  // the two vertices and the empty entry
    EXPECT_EQ(form.Vertices[0], Pt(-0.9, 50.1));
    const QString deg = QChar(0xB0);
    const ce::GeoPoint before = form.Vertices[1];
    for (const QString& refused : {QString(" 91" + deg + " 00.000' N"), QString(" 45" + deg + " 60.000' N"),
                                   QString(" 90" + deg + " 00.001' N"), QString("  0" + deg + " 00.000' N"),
                                   QString(" 50" + deg + " 12.000' X"), QString(" 5" + deg + " 12.000' N")}) {
        SCOPED_TRACE(refused.toStdString());
        Type(2, 1, refused);
        EXPECT_EQ(form.Vertices[1], before);
        EXPECT_EQ(Cell(2, 1), FormatLatitude(before.lat));
    }
    Type(2, 2, "181" + deg + " 00.000' W");
    EXPECT_EQ(form.Vertices[1], before);
    Type(2, 1, " 50" + deg + " 18.000' N");
    Type(2, 2, "  0" + deg + " 42.000' W");
    AnswerRespondent("Hansen");
    form.BtnMUMetricsSave->click();
    ASSERT_EQ(form.CurrentPage(), MUPage::Initial);
    std::shared_ptr<ce::ChartObject> moved;
    ASSERT_EQ(charts.db->findObject(id, moved), win::S_OK);
    ce::GeoRect at{};
    ASSERT_EQ(moved->bounds(at), win::S_OK);
    EXPECT_NEAR(at.east, Pt(-0.7, 50.3).lon, 100);
    EXPECT_NEAR(at.north, Pt(-0.7, 50.3).lat, 100);
    EXPECT_TRUE(HistoryOf(id).back().startsWith("Moved")) << HistoryOf(id).join("|").toStdString();
}

// A line renamed, and moved a day later: each update of the history shows its own time, and the
// memo of the move lists each of its update attributes once.
TEST_F(ManagerOnTheLayer, EachUpdateOfTheHistoryHasItsOwnTime)
{
    const GeoId id = objects[1].id;
    Pick(id);
    form.BtnMUAttributesEdit->click();
    SelectAttribute("CATCOA");
    form.ComboMUAttrValue->setCurrentIndex(form.ComboMUAttrValue->findData(4));
    AnswerRespondent("Hansen");
    form.BtnMUAttrSave->click();
    ASSERT_EQ(form.CurrentPage(), MUPage::Initial);
    // The rename was written a day earlier.
    charts.db->connection().Exec("UPDATE manual_update SET updated = updated - 1");
    // The line chosen in the history this time: the move starts from its latest update.
    ASSERT_NE(manager.FindHistoryNode(id), nullptr);
    form.TreeUpdateHistory->setCurrentItem(nullptr);
    form.TreeUpdateHistory->setCurrentItem(manager.FindHistoryNode(id));
    ASSERT_TRUE(form.BtnMUMetricsEdit->isEnabled());
    form.BtnMUMetricsEdit->click();
    ASSERT_EQ(form.CurrentPage(), MUPage::Metrics);
    const QString deg = QChar(0xB0);
    Type(2, 1, " 50" + deg + " 18.000' N");
    AnswerRespondent("Olsen");
    form.BtnMUMetricsSave->click();
    ASSERT_EQ(form.CurrentPage(), MUPage::Initial);

    QTreeWidgetItem* node = manager.FindHistoryNode(id);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->childCount(), 2);
    const QString renamed = node->child(0)->text(0), moved = node->child(1)->text(0);
    EXPECT_TRUE(renamed.startsWith("Modified") && renamed.endsWith("Updated by : Hansen")) << renamed.toStdString();
    EXPECT_TRUE(moved.startsWith("Moved") && moved.endsWith("Updated by : Olsen")) << moved.toStdString();
    EXPECT_NE(renamed.section("   ", 1, 1), moved.section("   ", 1, 1)) << "the times differ by a day";
    std::shared_ptr<ce::UpdateObjectIterator> updates;
    ASSERT_EQ(layer->updateObjects(ce::makeDatasetKey(kCell), updates), win::S_OK);
    std::vector<double> dates;
    for (std::shared_ptr<ce::ChartObject> update; updates->next(update) == win::S_OK && update;) {
        const std::vector<int32_t> codes = update->attributeCodes();
        for (const int32_t code : {ce::kAttrUpdateDate, ce::kAttrUpdateInformation, ce::kAttrUpdateUserCode, ce::kAttrUpdateType})
            EXPECT_EQ(std::count(codes.begin(), codes.end(), code), 1) << code;
        win::Variant date;
        update->attribute(ce::kAttrUpdateDate, date);
        ASSERT_NE(date.Get<win::OleDate>(), nullptr);
        dates.push_back(date.Get<win::OleDate>()->days);
    }
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_NEAR(dates[1] - dates[0], 1.0, 0.01);
    form.TreeUpdateHistory->setCurrentItem(node->child(1));
    const QStringList memo = form.MemoMUHistory->toPlainText().split('\n');
    for (const QString& line : memo) EXPECT_EQ(memo.count(line), 1) << line.toStdString();
}

// The geometry rules: a point keeps its first vertex, a line needs two, an area three and is
// written clockwise as a closed ring; too few give the message and keep the edit open.
TEST_F(ManagerOnTheLayer, GeometryIsBuiltByTheRulesOfItsKind)
{
    const ce::GeoPoint a = Pt(-0.5, 50.5), b = Pt(-0.4, 50.5), c = Pt(-0.4, 50.6);
    struct Case {
        EditedObjectKind kind;
        std::vector<ce::GeoPoint> vertices;
        const char* refusal;  // null: built
    } const cases[] = {
        {EditedObjectKind::Point, {}, "Sorry, but it's impossible to save object without coordinates"},
        {EditedObjectKind::Point, {a, b}, nullptr},
        {EditedObjectKind::Line, {a}, "Sorry, but it's impossible to save line object with less than two coordinates"},
        {EditedObjectKind::Line, {a, b}, nullptr},
        {EditedObjectKind::Area, {a, b}, "Sorry, but it's impossible to save area object with less than three coordinates"},
        {EditedObjectKind::Area, {a, c, b}, nullptr},     // clockwise, leaving its top due south
        {EditedObjectKind::Area, {a, b, c, a}, nullptr},  // counter-clockwise, closed already
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(int(k.kind)) + " with " + std::to_string(k.vertices.size()));
        form.ObjectKind = k.kind;
        std::vector<ce::GeoPoint> vertices = k.vertices;
        std::vector<uint8_t> bytes;
        uint32_t kind = 0;
        QString said;
        if (k.refusal != nullptr) AnswerMessage(&said);
        const bool built = manager.BuildGeometry(&vertices, &bytes, &kind);
        EXPECT_EQ(built, k.refusal == nullptr);
        if (!built) {
            EXPECT_EQ(said, k.refusal);
            continue;
        }
        EXPECT_EQ(kind, uint32_t(int(k.kind) + 1));
        CFeatureEntry read;
        ASSERT_EQ(read.LoadMetricsFromArray(bytes), win::S_OK);
        if (k.kind == EditedObjectKind::Point) {
            EXPECT_EQ(read.metrics.Node()->position, a);
        }
        if (k.kind == EditedObjectKind::Line) {
            EXPECT_EQ(read.metrics.Edges()->First()->points, k.vertices);
        }
        if (k.kind == EditedObjectKind::Area) {
            const std::vector<ce::GeoPoint>& ring = read.metrics.Faces()->First()->rings.First()->edges.First()->points;
            EXPECT_EQ(ring, (std::vector<ce::GeoPoint>{a, c, b, a}));  // clockwise, closed once
            EXPECT_EQ(vertices.size(), 4u);                            // the form's list closed, in its order
            EXPECT_EQ(vertices[1], k.vertices[1]);
        }
    }
}

// The catalogue decides what may be changed: a class it does not name cannot be; without a
// catalogue the form says where it looked.
TEST_F(ManagerOnTheLayer, OnlyClassesTheCatalogueNamesAreEditable)
{
    std::string without = kTestCatalogue;
    without.replace(without.find("CTNARE"), 6, "DAYMAR");
    WriteTestCatalogue(home, without);
    form.hide();
    form.show();
    Pick(objects[2].id);
    for (QPushButton* button : {form.BtnMUAttributesEdit, form.BtnMUMetricsEdit, form.BtnMUDeleteObject, form.BtnMUShowHideObject})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    Pick(objects[0].id);
    EXPECT_TRUE(form.BtnMUAttributesEdit->isEnabled());

    std::filesystem::remove(home / "ManUpdate.htm");
    QString said;
    AnswerMessage(&said);
    form.hide();
    form.show();
    EXPECT_TRUE(said.startsWith("Error: Couldn't read ")) << said.toStdString();
    EXPECT_TRUE(said.endsWith("ManUpdate.htm")) << said.toStdString();
    Pick(objects[0].id);
    EXPECT_FALSE(form.BtnMUAttributesEdit->isEnabled());

    // A file that is no catalogue, or one far larger than a catalogue is, is not read: the form
    // names it.
    const std::string own = (home / "ManUpdate.htm").string();
    std::string huge = kTestCatalogue;
    huge.insert(huge.find("</body>"), std::string(cHtmlParser::kMaxFileBytes, ' '));
    for (const std::string& text : {std::string("\x7F" "ELF garbage without a tag\n"), huge}) {
        WriteTestCatalogue(home, text);
        said.clear();
        AnswerMessage(&said);
        form.hide();
        form.show();
        EXPECT_EQ(said, QString::fromStdString("Error: Couldn't read " + own)) << text.size();
        Pick(objects[0].id);
        EXPECT_FALSE(form.BtnMUAttributesEdit->isEnabled());
    }
}


// A list value edited on the MultiAttribute page: a double click or the arrow moves a value to
// the Selected list, a single click does nothing; "Ok" takes the list, shown as its names; the
// list opened again starts with those values, which cannot be added twice.
TEST_F(ManagerOnTheLayer, AListValueIsEditedOnTheMultiAttributePage)
{
    const GeoId id = objects[0].id;
    Pick(id);
    form.BtnMUAttributesEdit->click();
    SelectAttribute("COLOUR");
    ASSERT_FALSE(form.BtnMUAttrValueEdit->isHidden());
    EXPECT_FALSE(form.EditMUAttrValue->isEnabled());
    form.BtnMUAttrValueEdit->click();
    ASSERT_EQ(form.CurrentPage(), MUPage::MultiAttribute);
    EXPECT_EQ(form.LblMultiAttrCaption->text(), "Edit Attribute: " + QString::fromStdString(Dictionary().attributeByAcronym("COLOUR")->name));
    QListWidget& available = *form.ListMultiAttrAvailable;
    QListWidget& selected = *form.ListMultiAttrSelected;
    const int32_t colour = Code("COLOUR");
    const auto rowOf = [&](int value) {
        for (int i = 0; i < available.count(); ++i)
            if (available.item(i)->data(Qt::UserRole).toInt() == value) return i;
        return -1;
    };
    // An object without a colour starts with an empty list; "not defined" taken into it and
    // taken back by a double click.
    EXPECT_EQ(selected.count(), 0);
    available.setCurrentRow(0);
    EXPECT_EQ(available.item(0)->text(), "not defined");
    emit available.doubleClicked(available.currentIndex());
    ASSERT_EQ(selected.count(), 1);
    selected.setCurrentRow(0);
    emit selected.doubleClicked(selected.currentIndex());
    EXPECT_EQ(selected.count(), 0);
    ASSERT_EQ(available.count(), 4);  // "not defined" and the three colours the catalogue allows
    available.setCurrentRow(rowOf(3));
    emit available.clicked(available.currentIndex());
    EXPECT_EQ(selected.count(), 0) << "a single click moves nothing";
    emit available.doubleClicked(available.currentIndex());
    available.setCurrentRow(rowOf(4));
    form.BtnMultiAttrAdd->click();
    ASSERT_EQ(selected.count(), 2);
    form.BtnMultiAttrOk->click();
    ASSERT_EQ(form.CurrentPage(), MUPage::Attributes);
    const QString names = QString::fromStdString(Dictionary().enumText(colour, 3) + ", " + Dictionary().enumText(colour, 4));
    EXPECT_EQ(form.EditMUAttrValue->text(), names);
    AnswerRespondent("Hansen");
    form.BtnMUAttrSave->click();
    EXPECT_EQ(AttributeOf(id, "COLOUR"), win::Variant(std::vector<int32_t>{3, 4}));

    Pick(id);
    form.BtnMUAttributesEdit->click();
    SelectAttribute("COLOUR");
    EXPECT_EQ(form.EditMUAttrValue->text(), names);
    form.BtnMUAttrValueEdit->click();
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(rowOf(3), -1);  // already selected: no longer offered
    manager.MoveToSelected(rowOf(1));
    EXPECT_EQ(selected.count(), 3);
    form.BtnMultiAttrCancel->click();
    EXPECT_EQ(form.CurrentPage(), MUPage::Attributes);
    form.BtnMUAttrCancel->click();
    EXPECT_EQ(AttributeOf(id, "COLOUR"), win::Variant(std::vector<int32_t>{3, 4}));
}

// Without a catalogue in the program folder the manager reads the one of the chart engine's
// installation, whose folder the engine's key names.
TEST_F(ManagerOnTheLayer, WithoutItsOwnCatalogueTheEnginesIsRead)
{
    std::filesystem::remove(home.path() / kCatalogueFile);
    const std::filesystem::path engine = home.path() / "CM93v3";
    home.write("CM93v3/SYSTEM/HTML/ManUpdate.htm", kTestCatalogue);
    win::HKEY key = 0;
    ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\C-Map\\CM93v3\\Enum", win::KEY_WRITE, &key), win::ERROR_SUCCESS);
    ASSERT_EQ(win::RegSetValueEx(key, "KeyPath", win::RegValue::String(engine.string() + "/")), win::ERROR_SUCCESS);
    win::RegCloseKey(key);
    ASSERT_TRUE(manager.LoadCatalogue());
    int32_t row = -1;
    EXPECT_NE(manager.Catalogue().FindByAcronym("BOYLAT", &row), nullptr);
}

}  // namespace
}  // namespace korvan::manualupdates
