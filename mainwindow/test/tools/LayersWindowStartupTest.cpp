// The supplementary data window in the started program on the NOAA chart, whose database also
// holds a piracy data set: the Chart page offers "Layers", which shows the window with the
// database's piracy layer; switching it off goes through the chart manager into
// Supplementary.ini; the S-52 presentation closes the window and greys the piracy line, the
// paper-chart presentation frees it; closing the chart set hides the window and the button.
// The window is grabbed by day and at night.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QToolButton>

#include "chartmanager/MapManager.h"
#include "mainwindow/links/navtools/ForSupplementary.h"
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
            data.incidents.push_back({.latDeg = 38.98, .lonDeg = -76.45, .date = *win::EncodeOleDate({2026, 12, 1}), .type = 3});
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

    SupplementaryWindow* layers = nullptr;
};

TEST_F(LayersWindowStartup, LayersListsThePiracyLayerAndSwitchesItThroughTheChartManager)
{
    if (!StartWithPiracyData()) GTEST_SKIP() << "no shared data";
    navtools::TSupplementaryDlg* dlg = layers->Dialog();
    ASSERT_FALSE(layers->btnSupData->isHidden()) << "the NOAA database has a supplementary layer";
    EXPECT_FALSE(dlg->isVisible());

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

    // The chart set closed: the window goes, and with no database left that has layers, the
    // button too.
    layers->btnSupData->click();
    ASSERT_TRUE(dlg->isVisible());
    QListWidgetItem* noaa = form->cklDataSet->findItems("NOAA", Qt::MatchStartsWith).value(0);
    ASSERT_NE(noaa, nullptr);
    noaa->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(layers->btnSupData->isHidden());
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
