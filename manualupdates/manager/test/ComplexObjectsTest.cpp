// Complex objects through the manager on the store's manual-update layer: a lateral beacon
// with its light, loaded as a tree of the object and its parts, a part's attributes and dates
// edited, parts added and deleted, committed with the respondent and read back from the
// database; hidden and shown again with its parts.

#include <QCheckBox>
#include <QDateEdit>

#include "manualupdates/manager/AttributeDates.h"
#include "manualupdates/manager/test/ManagerOnTheLayer.h"
#include "outside/chartengine/store/Records.h"

namespace korvan::manualupdates {
namespace {

// The test catalogue with a lateral beacon whose part types are a light and a topmark.
std::string ComplexCatalogue()
{
    std::string text = kTestCatalogue;
    const std::string beacon = R"(<li>Beacon, lateral
<table>
<tr><td>acronim</td><td>BCNLAT</td><td></td><td>P</td></tr>
<tr><td>Category of lateral mark</td><td>CATLAM</td><td>+</td><td>1,2,3,4#0</td></tr>
<tr><td>Date end</td><td>DATEND</td><td> </td><td></td></tr>
<tr><td>Object name</td><td>OBJNAM</td><td> </td><td></td></tr>
</table>
<ul>
<li>Light
<table>
<tr><td>acronim</td><td>LIGHTS</td><td></td><td>P</td></tr>
<tr><td>Colour</td><td>COLOUR</td><td> </td><td>1,3,4#0</td></tr>
<tr><td>Periodic date start</td><td>PERSTA</td><td> </td><td></td></tr>
</table>
<li>Topmark
<table>
<tr><td>acronim</td><td>TOPMAR</td><td></td><td>P</td></tr>
<tr><td>Topmark/daymark shape</td><td>TOPSHP</td><td> </td><td>1,2,3#0</td></tr>
</table>
</ul>
)";
    text.insert(text.find("<li>Line objects"), beacon);
    return text;
}

class ComplexObjectsOnTheLayer : public ManagerOnTheLayer {
protected:
    void SetUp() override
    {
        ManagerOnTheLayer::SetUp();
        const ce::GeoPoint at = Pt(-0.6, 50.6);
        const auto point = [&](uint32_t fidn, const char* acronym) {
            ObjectRecord o;
            o.id = ce::makeObjectId(550, fidn, 1, kCell);
            o.dataSet = objects[0].dataSet;
            o.classCode = Dictionary().objectClassByAcronym(acronym)->code;
            o.primitive = ce::kGeomPoint;
            o.bounds = {at.lon, at.lat, at.lon, at.lat};
            o.metrics = ce::packPointMetrics(at);
            return o;
        };
        beacon = point(10, "BCNLAT");
        light = point(11, "LIGHTS");
        beacon.attributes.push_back({Code("DATEND"), win::Variant(std::string("20300115"))});
        light.attributes.push_back({Code("PERSTA"), win::Variant(std::string("20250415"))});  // a day of a year
        beacon.related.push_back({light.id, ce::kRelationSlave});
        light.related.push_back({beacon.id, ce::kRelationMaster});
        const std::vector<ObjectRecord> added{beacon, light};
        ASSERT_EQ(charts.db->addObjects(added), win::S_OK);
        WriteTestCatalogue(home, ComplexCatalogue());
        form.hide();
        form.show();  // the catalogue read again
    }
    // The slaves of an object, as the database reads them.
    std::vector<GeoId> PartsOf(const GeoId& id)
    {
        std::shared_ptr<ce::ChartObject> o;
        std::vector<ce::ObjectRelation> related;
        std::vector<GeoId> parts;
        if (charts.db->findObject(id, o) == win::S_OK && o) o->related(related);
        for (const ce::ObjectRelation& r : related)
            if (r.indicator == ce::kRelationSlave) parts.push_back(r.object);
        return parts;
    }
    int32_t ClassOf(const GeoId& id)
    {
        std::shared_ptr<ce::ChartObject> o;
        return charts.db->findObject(id, o) == win::S_OK && o ? o->classCode() : -1;
    }
    QTreeWidgetItem* Top() { return form.TreeComplexAttributes->topLevelItem(0); }
    void SelectNode(QTreeWidgetItem* node) { form.TreeComplexAttributes->setCurrentItem(node); }
    // The value the edited model holds for the attribute in one of the tree's features.
    const win::Variant* Held(const char* acronym)
    {
        for (const auto& entry : manager.ComplexEntries())
            if (const CAttributeEntry* a = FindAttribute(entry->feature->attributes, Code(acronym))) return &a->value;
        return nullptr;
    }

    ObjectRecord beacon, light;
};

TEST_F(ComplexObjectsOnTheLayer, ABeaconIsEditedWithItsLightAndANewTopmark)
{
    Pick(beacon.id);
    ASSERT_TRUE(form.BtnMUAttributesEdit->isEnabled());
    form.BtnMUAttributesEdit->click();
    ASSERT_EQ(form.CurrentPage(), MUPage::Attributes);
    ASSERT_FALSE(form.PanelMUAttrComplex->isHidden());
    // The beacon and its light; the catalogue's part types to add.
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->text(0), "Beacon, lateral");
    ASSERT_EQ(Top()->childCount(), 1);
    EXPECT_EQ(Top()->child(0)->text(0), QString::fromStdString(Dictionary().objectClassByAcronym("LIGHTS")->name));
    EXPECT_EQ(form.TreeComplexAttributes->currentItem(), Top());
    EXPECT_FALSE(form.BtnMUAttrComplexDel->isEnabled());
    ASSERT_EQ(form.ComboMUAttrComplex->count(), 2);
    EXPECT_EQ(form.ComboMUAttrComplex->itemText(0), "Light");
    EXPECT_EQ(form.ComboMUAttrComplex->itemText(1), "Topmark");

    // The beacon's date end: an ordinary date, shown from its stored text without the wildcard
    // boxes, and left as it was while nobody changes it.
    SelectAttribute("DATEND");
    ASSERT_FALSE(form.DateMUAttrValue->isHidden());
    EXPECT_TRUE(form.CheckMUAttrDayWild->isHidden());
    EXPECT_TRUE(form.DateMUAttrValueCheck->isChecked());
    EXPECT_EQ(form.DateMUAttrValue->date(), QDate(2030, 1, 15));
    SelectAttribute("OBJNAM");
    form.EditMUAttrValue->setText("No 4");

    // The light's periodic date start, the day left out: flags 32 + 8 + 4 + 2 while edited.
    SelectNode(Top()->child(0));
    EXPECT_TRUE(form.BtnMUAttrComplexDel->isEnabled());
    SelectAttribute("PERSTA");
    ASSERT_FALSE(form.CheckMUAttrDayWild->isHidden());
    EXPECT_TRUE(form.DateMUAttrValueCheck->isChecked());
    EXPECT_EQ(form.DateMUAttrValue->date(), QDate(2025, 4, 15));
    form.CheckMUAttrDayWild->click();
    SelectAttribute("COLOUR");  // stores the date
    const win::Variant* persta = Held("PERSTA");
    ASSERT_NE(persta, nullptr);
    ASSERT_NE(persta->Get<win::OleDate>(), nullptr);
    EXPECT_EQ(TextOfAttributeDate(persta->Get<win::OleDate>()->days, true), "--04");
    const double fraction = persta->Get<win::OleDate>()->days - std::floor(persta->Get<win::OleDate>()->days);
    EXPECT_EQ(std::lround(fraction * 86'400'000.0), 32 + 8 + 4 + 2);
    SelectAttribute("PERSTA");
    EXPECT_TRUE(form.CheckMUAttrDayWild->isChecked());
    EXPECT_FALSE(form.CheckMUAttrMonthWild->isChecked());

    // A topmark added once; a second is refused; a second light may be added and deleted again.
    form.ComboMUAttrComplex->setCurrentIndex(1);
    form.BtnMUAttrComplexAdd->click();
    ASSERT_EQ(Top()->childCount(), 2);
    EXPECT_EQ(form.TreeComplexAttributes->currentItem(), Top()->child(1));
    EXPECT_EQ(form.ListMUAttributes->count(), 1);  // the topmark's shape
    form.BtnMUAttrComplexAdd->click();
    EXPECT_EQ(Top()->childCount(), 2);
    form.ComboMUAttrComplex->setCurrentIndex(0);
    form.BtnMUAttrComplexAdd->click();
    ASSERT_EQ(Top()->childCount(), 3);
    QString asked;
    runner.Answer([&](QDialog&) {
        asked = panel.LabelMessage->text();
        panel.BtnYes->click();
        return panel.result();
    });
    form.BtnMUAttrComplexDel->click();
    EXPECT_EQ(asked, "Do you really want to delete the Light ?");
    ASSERT_EQ(Top()->childCount(), 2);
    EXPECT_EQ(manager.EditedObject().children.Count(), 2u);

    AnswerRespondent("Hansen");
    form.BtnMUAttrSave->click();
    ASSERT_EQ(form.CurrentPage(), MUPage::Initial);
    EXPECT_TRUE(manager.ComplexEntries().empty());
    // Read back: the beacon renamed with its date as it was, the light's date as S-57 text,
    // and the new topmark on the beacon's place, its slave.
    EXPECT_EQ(AttributeOf(beacon.id, "OBJNAM"), win::Variant(std::string("No 4")));
    EXPECT_EQ(AttributeOf(beacon.id, "DATEND"), win::Variant(std::string("20300115")));
    EXPECT_TRUE(AttributeOf(beacon.id, "CATLAM").IsEmpty()) << "no default made up for what the chart leaves out";
    EXPECT_EQ(AttributeOf(light.id, "PERSTA"), win::Variant(std::string("--04")));
    const std::vector<GeoId> parts = PartsOf(beacon.id);
    ASSERT_EQ(parts.size(), 2u) << "the light once, and the topmark";
    EXPECT_EQ(parts[0], light.id);
    EXPECT_EQ(ClassOf(parts[1]), Dictionary().objectClassByAcronym("TOPMAR")->code);
    std::shared_ptr<ce::ChartObject> topmark;
    ASSERT_EQ(charts.db->findObject(parts[1], topmark), win::S_OK);
    EXPECT_EQ(topmark->record().bounds.west, beacon.bounds.west);
    EXPECT_TRUE(HistoryOf(beacon.id).back().startsWith("Modified"));
    EXPECT_FALSE(HistoryOf(parts[1]).isEmpty());

    // Opened again: the beacon with both parts.
    Pick(beacon.id);
    form.BtnMUAttributesEdit->click();
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->childCount(), 2);
    form.BtnMUAttrCancel->click();
    EXPECT_TRUE(manager.ComplexEntries().empty());
    EXPECT_EQ(Top(), nullptr);
}

// The light's period starts on a day of a year: moved by a few days through the periodic editor,
// it keeps its year; with the day left out it becomes periodic.
TEST_F(ComplexObjectsOnTheLayer, APeriodGivenWithItsYearKeepsIt)
{
    struct Case {
        QDate day;
        bool dayLeftOut;
        const char* stored;
    } const cases[] = {{QDate(2025, 4, 20), false, "20250420"}, {QDate(2025, 5, 3), true, "--05"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Pick(beacon.id);
        form.BtnMUAttributesEdit->click();
        SelectNode(Top()->child(0));
        SelectAttribute("PERSTA");
        ASSERT_TRUE(form.DateMUAttrValueCheck->isChecked());
        EXPECT_FALSE(form.CheckMUAttrDayWild->isChecked());
        form.DateMUAttrValue->setDate(c.day);
        if (c.dayLeftOut) form.CheckMUAttrDayWild->click();
        AnswerRespondent("Hansen");
        form.BtnMUAttrSave->click();
        ASSERT_EQ(form.CurrentPage(), MUPage::Initial);
        EXPECT_EQ(AttributeOf(light.id, "PERSTA"), win::Variant(std::string(c.stored)));
        ASSERT_EQ(layer->reject(ce::RejectMode::AllOfDataSet, ce::makeDatasetKey(kCell), nullptr), win::S_OK);  // the chart's own again
    }
}

TEST_F(ComplexObjectsOnTheLayer, HidingTheBeaconHidesItsLightAndShowingBringsBothBack)
{
    Pick(beacon.id);
    form.BtnMUShowHideObject->click();
    EXPECT_NE(FlagsOf(beacon.id) & ce::kUpdateRemovedFromDisplay, 0u);
    EXPECT_NE(FlagsOf(light.id) & ce::kUpdateRemovedFromDisplay, 0u) << "the light goes with its beacon";
    EXPECT_FALSE(Shown(light.id));
    ASSERT_EQ(form.BtnMUShowHideObject->text(), "Show");
    form.BtnMUShowHideObject->click();
    EXPECT_EQ(FlagsOf(beacon.id) & ce::kUpdateRemovedFromDisplay, 0u);
    EXPECT_EQ(FlagsOf(light.id) & ce::kUpdateRemovedFromDisplay, 0u);
    EXPECT_TRUE(Shown(light.id));
    EXPECT_EQ(PartsOf(beacon.id), std::vector<GeoId>{light.id}) << "nothing related anew";
}

// The texts a chart database keeps dates as, and the attribute dates edited from them.
TEST(AttributeDates, StoredTextsAndEditedDatesCorrespond)
{
    const double april15 = *win::EncodeOleDate({2025, 4, 15, 0, 0, 0, 0});
    const auto flags = [](double d) { return std::lround((d - std::floor(d)) * 86'400'000.0); };
    struct Case {
        const char* text;
        bool periodic;
        std::optional<long> flagMilliseconds;
        const char* back;  // the text the date gives again
    } const cases[] = {
        {"20250415", false, 6, "20250415"},   {"20250415", true, 6, "20250415"}, {"--0415", true, 38, "--0415"},
        {"--0229", true, 38, "--0229"},       {"--0230", true, std::nullopt, ""}, {"--04", true, 46, "--04"},
        {"---15", true, 54, "---15"},         {"--04", false, std::nullopt, ""},  {"20250230", false, std::nullopt, ""},
        {"2025", false, std::nullopt, ""},    {"2025041", false, std::nullopt, ""}, {"--13", true, std::nullopt, ""},
        {"2025-4-1", false, std::nullopt, ""}, {"", true, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> date = AttributeDateFromText(c.text, c.periodic);
        ASSERT_EQ(date.has_value(), c.flagMilliseconds.has_value());
        if (!date) continue;
        EXPECT_EQ(flags(*date), *c.flagMilliseconds);
        EXPECT_EQ(TextOfAttributeDate(*date, c.periodic), c.back);
    }
    EXPECT_EQ(std::floor(*AttributeDateFromText("20250415", false)), april15);
    EXPECT_TRUE(IsDateAttribute("sordat"));
    EXPECT_FALSE(IsDateAttribute("OBJNAM"));
    EXPECT_TRUE(IsPeriodicDateAttribute("PEREND"));
    EXPECT_FALSE(IsPeriodicDateAttribute("DATEND"));
}

}  // namespace
}  // namespace korvan::manualupdates
