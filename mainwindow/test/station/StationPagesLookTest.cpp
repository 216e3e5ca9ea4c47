// Pictures of the safety page in standby mode, the data tab and the dead-reckoning and offset
// panels on the started window, saved for review in the test folder's "review" folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <cstdlib>

#include "core/settings/IniGlobals.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

// The environment variable names the test build folder; when it is unset the path becomes
// "./review", under the current directory. Creating the folder here lets QImage::save succeed on a
// first run, because save does not create missing directories.
std::filesystem::path ReviewFile(const char* name)
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(folder);
    return folder / name;
}

class StationPagesLookTest : public test::StartedWindowTest {};

TEST_F(StationPagesLookTest, SafetyPageInStandbyDataTabAndDeadReckoningPanels)
{
    TForm1 form;
    StartShown(form, true);
    core::IniGlobals.harbour_mode_max_speed = 0;
    form.ToolBtn->click();
    form.ToolDlg->setCurrentWidget(form.TabSafety);
    form.ckNoAlarm->setChecked(true);
    form.pnDR->show();
    form.OffsetPanel->show();
    // The two panels have just been shown, so they are laid out again before the picture is taken.
    form.LayoutPanels();
    // Delivers the pending show, layout and paint events, so that the grab below shows the new
    // state.
    QApplication::processEvents();
    const QImage safety = form.grab().toImage();
    EXPECT_TRUE(safety.save(QString::fromStdString(ReviewFile("StationPages-safety-standby.png").string())));
    EXPECT_TRUE(form.AlarmOffPanel->isVisible());
    EXPECT_TRUE(form.edDRcrs->isVisible());

    // The same window serves both pictures, so standby mode is switched off before the data tab is
    // photographed.
    form.ckNoAlarm->setChecked(false);
    form.ToolDlg->setCurrentWidget(form.TabData);
    QApplication::processEvents();
    const QImage data = form.grab().toImage();
    EXPECT_TRUE(data.save(QString::fromStdString(ReviewFile("StationPages-data.png").string())));
    EXPECT_TRUE(form.btnDataExecute->isVisible());
}

}  // namespace
}  // namespace korvan::mainwindow
