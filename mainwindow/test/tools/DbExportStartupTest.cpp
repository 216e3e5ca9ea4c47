// The chart database status export in the started program: the auxiliary list's entry "Export
// DB Status" shows the progress window while the worker writes Data/DBstatus.dix and hides it
// afterwards; a second start meanwhile does nothing; without a Data folder the failure is shown
// once, no file is left, and the next export works. The window is grabbed by day and at night.

#include <gtest/gtest.h>

#include <QComboBox>

#include <filesystem>

#include "mainwindow/TForm1.h"
#include "mainwindow/links/navtools/ForDbExport.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "navtools/dbexport/TdlgDBexport.h"
#include "platform/win/Paths.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow {
namespace {

constexpr int kExportDbStatusEntry = 4;

class DbExportStartup : public test::StartedWindowTest {
protected:
    void Start()
    {
        form = std::make_unique<TForm1>();
        StartShown(*form, false);
        ASSERT_NE(DbExportWindowOf(*form), nullptr) << "made at start-up";
        dlg = DbExportWindowOf(*form)->Dialog();
    }
    // The operator picks the entry in the auxiliary list.
    void PickExportEntry()
    {
        ASSERT_EQ(form->cmbAux->itemText(kExportDbStatusEntry), "Export DB Status");
        form->cmbAux->setCurrentIndex(kExportDbStatusEntry);
        form->cmbAuxChange(form->cmbAux);
    }
    bool WaitForTheEnd() { return WaitFor([this] { return !dlg->isVisible() && !dlg->Running(); }); }

    std::unique_ptr<TForm1> form;
    navtools::TdlgDBexport* dlg = nullptr;
};

TEST_F(DbExportStartup, TheAuxiliaryEntryWritesTheStatusOnTheWorker)
{
    Start();
    const std::filesystem::path report = win::ProgramFolder() / "Data" / "DBstatus.dix";
    ASSERT_TRUE(std::filesystem::is_directory(report.parent_path()));
    PickExportEntry();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowTitle(), "KORVAN");
    EXPECT_EQ(form->cmbAux->currentIndex(), 0) << "the list is back at its heading";
    dlg->StartExport();  // a second start while the first runs does nothing
    test::KeepDayAndNight(*dlg, "dlgDBexport");
    ASSERT_TRUE(WaitForTheEnd());
    const std::string text = korvan::test::readFile(report);
    EXPECT_TRUE(text.starts_with("KORVAN chart database status;")) << text;
    EXPECT_NE(text.find("\r\nDATABASE;"), std::string::npos) << "the installed databases: " << text;
    EXPECT_TRUE(recorder.Calls().empty());
}

TEST_F(DbExportStartup, WithoutADataFolderTheFailureIsShownOnceAndNoFileIsLeft)
{
    Start();
    const std::filesystem::path data = win::ProgramFolder() / "Data";
    std::filesystem::remove_all(data);
    PickExportEntry();
    ASSERT_TRUE(WaitForTheEnd());
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].text, "Database Status Export failed! (HR=0xe0000001)");
    EXPECT_EQ(recorder.Calls()[0].caption, "KORVAN");
    EXPECT_FALSE(std::filesystem::exists(data));

    // The export is not over while the operator reads its failure: its window stays until then.
    struct Watching final : vcl::MessageBoxes {
        const navtools::TdlgDBexport* dlg = nullptr;
        int shown = 0;
        bool runningWhileShown = false;
        int Show(const std::string&, const std::string&, uint32_t) override
        {
            ++shown;
            runningWhileShown = dlg->Running() && dlg->isVisible();
            return vcl::IDOK;
        }
    } watching;
    watching.dlg = dlg;
    {
        vcl::ScopedService<vcl::MessageBoxes> use(watching);
        PickExportEntry();
        ASSERT_TRUE(WaitForTheEnd());
    }
    EXPECT_EQ(watching.shown, 1);
    EXPECT_TRUE(watching.runningWhileShown);

    // The next export, with its folder back, writes the report.
    std::filesystem::create_directories(data);
    PickExportEntry();
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_TRUE(std::filesystem::exists(data / "DBstatus.dix"));
    EXPECT_EQ(recorder.Calls().size(), 1u);
}

}  // namespace
}  // namespace korvan::mainwindow
