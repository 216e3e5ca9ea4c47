// The chart database list of the started main window's setup page (cklDataSet): the operator's
// check opens a database and an uncheck closes it, "World" and "Professional+" shut each other
// out, either of them alone takes the non-ENC bases into the anti-grounding check, a database
// the chart loader is updating is refused with its box, and the list waits, disabled, until the
// main view has drawn a choice.

#include <QCheckBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "chartmanager/MapManager.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/navtools/ForSupplementary.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "navtools/layers/TSupplementaryDlg.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/Service.h"
#include "platform/win/IniFile.h"

namespace korvan::mainwindow::test {
namespace {

using Rows = std::vector<std::pair<std::string, bool>>;

class ChartSetListStartupTest : public StartedWindowTest {
protected:
    // "Default" selected; "Professional+" and "World" installed beside it, not selected.
    void StartUp()
    {
        ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
        ce::EngineInstall install;
        for (const char* name : {"World", "Professional+"}) {
            std::shared_ptr<ce::Database> db;
            ASSERT_GE(install.create(name, db), 0) << name;
        }
        win::IniFile(home() / "Brisline.ini").WriteBool("SelectedChartDBs", "Default", true);
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
        ASSERT_EQ(form->cklDataSet->count(), 3);
    }

    // The operator's check or uncheck of the row showing `text`; the main view then draws it.
    void Choose(const char* text, bool checked)
    {
        const QList<QListWidgetItem*> items = form->cklDataSet->findItems(QString::fromLatin1(text), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text;
        ASSERT_TRUE(form->cklDataSet->isEnabled()) << "the list takes a choice";
        items[0]->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        EXPECT_FALSE(form->cklDataSet->isEnabled()) << "the list waits for the drawing";
        form->ShowChartStatus();  // the chart status pass after the view drew
    }
    bool Shown(const char* text) const
    {
        const QList<QListWidgetItem*> items = form->cklDataSet->findItems(QString::fromLatin1(text), Qt::MatchExactly);
        return items.size() == 1 && items[0]->checkState() == Qt::Checked;
    }
    bool Open(const char* name) const { return form->ChartManager->HasDatabase(name); }

    std::unique_ptr<TForm1> form;
};

TEST_F(ChartSetListStartupTest, TheListOpensAndClosesDatabasesAndKeepsWorldAndProfessionalApart)
{
    StartUp();
    EXPECT_EQ(form->ChartSetList, (Rows{{"Default", true}, {"Professional+", false}, {"World", false}}));
    EXPECT_TRUE(form->ckWorldCheck->isEnabled());
    EXPECT_EQ(form->cklDataSet->parentWidget(), form->TabSetup);

    Choose("World", true);
    EXPECT_TRUE(Open("World"));
    EXPECT_TRUE(form->cklDataSet->isEnabled());
    // "World" alone: the non-ENC bases are checked, and the operator may not change that.
    Choose("Default", false);
    EXPECT_FALSE(Open("Default"));
    EXPECT_TRUE(form->ckWorldCheck->isChecked());
    EXPECT_FALSE(form->ckWorldCheck->isEnabled());
    EXPECT_EQ(core::SettingsBlock.ag_world, 1);

    // "Professional+" checked beside "World": "World" goes.
    Choose("Professional+", true);
    EXPECT_TRUE(Open("Professional+"));
    EXPECT_FALSE(Open("World"));
    EXPECT_FALSE(Shown("World"));
    EXPECT_FALSE(form->ckWorldCheck->isEnabled()) << "Professional+ alone";
    // "World" checked again: it is "Professional+" that goes.
    Choose("World", true);
    EXPECT_TRUE(Open("World"));
    EXPECT_FALSE(Open("Professional+"));
    EXPECT_FALSE(Shown("Professional+"));

    // With a chart database beside it the check is the operator's again, and off.
    Choose("Default", true);
    EXPECT_TRUE(form->ckWorldCheck->isEnabled());
    EXPECT_FALSE(form->ckWorldCheck->isChecked());
    EXPECT_EQ(core::SettingsBlock.ag_world, 0);
    EXPECT_EQ(form->ChartSetList, (Rows{{"Default", true}, {"Professional+", false}, {"World", true}}));
    EXPECT_TRUE(recorder.Calls().empty());
}

TEST_F(ChartSetListStartupTest, WorldAloneAtStartTurnsTheNonEncCheckOn)
{
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    std::shared_ptr<ce::Database> db;
    ASSERT_GE(ce::EngineInstall().create("World", db), 0);
    win::IniFile ini(home() / "Brisline.ini");
    ini.WriteBool("SelectedChartDBs", "Default", false);
    ini.WriteBool("SelectedChartDBs", "World", true);
    form = std::make_unique<TForm1>();
    StartShown(*form, true);
    EXPECT_EQ(form->ChartSetList, (Rows{{"Default", false}, {"World", true}}));
    EXPECT_TRUE(form->ckWorldCheck->isChecked());
    EXPECT_FALSE(form->ckWorldCheck->isEnabled());
    // The switch itself is on, not only its box: the stored routes' and the overview's danger
    // checks take the non-ENC bases in.
    EXPECT_EQ(core::SettingsBlock.ag_world, 1);
}

// Notes whether the layers window still shows when a box comes up.
class LayersWindowAtBox final : public vcl::MessageBoxes {
public:
    explicit LayersWindowAtBox(const TForm1& form) : form_(form) {}
    int Show(const std::string& text, const std::string& caption, uint32_t flags) override
    {
        const SupplementaryWindow* layers = SupplementaryWindowOf(form_);
        shownAtBox.push_back(layers != nullptr && layers->Dialog()->isVisible());
        return recorder.Show(text, caption, flags);
    }
    vcl::RecordingMessageBoxes recorder;
    std::vector<bool> shownAtBox;

private:
    const TForm1& form_;
};

TEST_F(ChartSetListStartupTest, ADatabaseTheLoaderIsUpdatingIsRefusedWithItsBox)
{
    StartUp();
    // The layers window, open over the chart, goes before the refusal is told.
    SupplementaryWindow* layers = SupplementaryWindowOf(*form);
    ASSERT_NE(layers, nullptr);
    layers->btnSupDataClick();
    ASSERT_TRUE(layers->Dialog()->isVisible());
    LayersWindowAtBox boxes(*form);
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    std::ofstream(ce::EngineInstall::databasesFolder() / "Professional+" / "sorna-updating.dat") << "Professional+\n";
    Choose("Professional+", true);
    EXPECT_EQ(boxes.shownAtBox, std::vector<bool>{false});
    EXPECT_FALSE(layers->btnSupData->isChecked());
    const vcl::RecordingMessageBoxes& recorder = boxes.recorder;
    EXPECT_FALSE(Open("Professional+"));
    EXPECT_FALSE(Shown("Professional+"));
    EXPECT_EQ(form->ChartSetList[1], (std::pair<std::string, bool>{"Professional+", false}));
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].caption, "Cannot load database");
    EXPECT_EQ(recorder.Calls()[0].text, "The database Professional+ can not be used until loading is completed in "
                                        "Chartivo.\nReturn to Chartivo to complete loading.");
}

TEST_F(ChartSetListStartupTest, AfterADatabaseChangeTheChartPageLooksForTheServiceStickAgain)
{
    home().write("Platform.ini", "[Folders]\nServiceDriveRoots=e\n");
    StartUp();
    form->ToolBtn->click();
    const auto showPage = [&](QWidget* page) {
        form->ToolDlg->setCurrentWidget(page);
        QCoreApplication::processEvents();
        ASSERT_TRUE(page->isVisible());
    };
    showPage(form->TabChart);
    showPage(form->TabSetup);
    ASSERT_FALSE(form->ServiceMode);

    // A stick with the service marker: the chart page alone does not look for it.
    home().write("e/sorna.xxx", "");
    showPage(form->TabChart);
    EXPECT_FALSE(form->ServiceMode);

    // A database opened from the list: the chart page looks again.
    showPage(form->TabSetup);
    Choose("World", true);
    ASSERT_TRUE(Open("World"));
    showPage(form->TabChart);
    EXPECT_TRUE(form->ServiceMode);
    EXPECT_TRUE(form->ServiceModePanel->isVisibleTo(form.get()));
    EXPECT_EQ(form->ServiceModePanel->Caption(), "Servicemode");
}

TEST_F(ChartSetListStartupTest, TheSetupPageShowsTheList)
{
    StartUp();
    form->ToolBtn->click();
    form->ToolDlg->setCurrentWidget(form->TabSetup);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->cklDataSet->isVisible());
    EXPECT_EQ(form->cklDataSet->height(), form->ChartSetListHeightPx);
    EXPECT_GE(form->cklDataSet->viewport()->height(), 3 * form->cklDataSet->sizeHintForRow(0)) << "every row shows";
    EXPECT_TRUE(form->TabSetup->rect().contains(form->cklDataSet->geometry()));
    ReviewDayAndNight(*form->ToolDlg, "setup-page-chart-databases");
}

}  // namespace
}  // namespace korvan::mainwindow::test
