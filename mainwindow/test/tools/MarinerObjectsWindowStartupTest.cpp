// The mariner objects window through the program's start-up: the "Own symbols" button opens it,
// its selection reaches the drawing of the stored objects, and "Edit Symbol" brings up the
// symbol tool bar.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>

#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cstdlib>

#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "core/colours/test/SysColourGuard.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "objects/windows/TSymbDlg.h"
#include "objects/windows/TTrackDlg.h"
#include "overlay/OverlayPainter.h"
#include "platform/win/IniFile.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow::test {
namespace {

class MarinerObjectsWindowStartupTest : public StartedWindowTest {
protected:
    ~MarinerObjectsWindowStartupTest() override
    {
        form.reset();
        SetWindowScheme(core::kSchemeDay);
    }
    // The program started, with its object store and the mariner objects window.
    void Start()
    {
        form = std::make_unique<TForm1>();
        StartShown(*form, false);
        store = form->MarinerObjectStore();
        ASSERT_NE(store, nullptr);
        window = form->findChild<objects::TSymbDlg*>("SymbDlg");
        ASSERT_NE(window, nullptr) << "the settings stage makes the window over the store";
    }
    core::test::SysColourGuard colours;  // the look of the window library is put back
    std::unique_ptr<TForm1> form;
    MarinerObjects* store = nullptr;
    objects::TSymbDlg* window = nullptr;
};

TEST_F(MarinerObjectsWindowStartupTest, OwnSymbolsOpensTheWindowWhoseSelectionTheDrawingFollows)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    MarinerObjects* objects = store;
    objects::TSymbDlg* symbDlg = window;

    // A blue information mark near the chart centre: drawn once the mariner objects are shown
    // by their button.
    objects->writes.StoreMarkerPoint(form->MainView->center(), 53, 2, 0);
    form->OverlayPainter_->RepaintChart();
    ASSERT_FALSE(form->SymbolBtn->isChecked());
    EXPECT_EQ(objects->chartImageObjects.DrawnCount(), 0) << "the mariner objects button is up";

    form->SymbolBtn->click();
    objects::TSymbDlg& dlg = *symbDlg;
    ASSERT_TRUE(dlg.isVisible());
    form->OverlayPainter_->RepaintChart();
    ASSERT_EQ(objects->chartImageObjects.DrawnCount(), 1);
    EXPECT_EQ(dlg.windowTitle(), "Mariner Objects");
    QApplication::processEvents();
    EXPECT_EQ(QCursor::pos(), dlg.btnShow->mapToGlobal(dlg.btnShow->rect().center())) << "on Show";
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) {
        dlg.grab().save(QString(keep) + "/SymbDlgStarted-day.png");
        SetWindowScheme(core::kSchemeNight);
        QApplication::processEvents();
        dlg.grab().save(QString(keep) + "/SymbDlgStarted-night.png");
        SetWindowScheme(core::kSchemeDay);
    }
    // The selection on with only green chosen: the blue mark is no longer drawn.
    dlg.rbSel->click();
    for (int i = 0; i < dlg.cklSelObjColor->count(); ++i)
        dlg.cklSelObjColor->item(i)->setCheckState(i == 2 ? Qt::Checked : Qt::Unchecked);
    EXPECT_EQ(core::SettingsBlock.obj_sel_fixed, 1);
    EXPECT_EQ(core::SettingsBlock.obj_sel_color, 4);
    form->OverlayPainter_->RepaintChart();
    EXPECT_EQ(objects->chartImageObjects.DrawnCount(), 0);
    dlg.ckAll->click();
    form->OverlayPainter_->RepaintChart();
    EXPECT_EQ(objects->chartImageObjects.DrawnCount(), 1) << "Show all";

    dlg.btnEditSymb->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(form->SymbBar->isHidden()) << "Edit Symbol shows the symbol tool bar";
    EXPECT_EQ(QCursor::pos(), QPoint(40, 140)) << "the pointer on the bars";

    // Return presses the default "Show", Escape the cancel button "Hide", which also hides the
    // tool bars and releases the "Own symbols" button.
    dlg.show();
    QTest::keyClick(dlg.ckShowDate, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible()) << "Show";
    EXPECT_FALSE(form->SymbBar->isHidden());
    dlg.show();
    QTest::keyClick(dlg.ckShowDate, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(form->SymbBar->isHidden()) << "Hide";
    EXPECT_FALSE(form->SymbolBtn->isChecked());
}

// "Show time" puts the date on the label of a mark that has no name.
TEST_F(MarinerObjectsWindowStartupTest, ShowTimeDatesTheLabelsOfNamelessMarks)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    MarinerObjects* objects = store;
    objects::TSymbDlg* dlg = window;
    core::SettingsBlock.obj_show_date = 0;
    objects->writes.StoreMarkerPoint(form->MainView->center(), 1, 2, 0);
    form->SymbolBtn->click();
    ASSERT_TRUE(dlg->isVisible());
    ASSERT_FALSE(dlg->ckShowDate->isChecked());
    form->OverlayPainter_->RepaintChart();
    ASSERT_EQ(objects->chartImageObjects.DrawnCount(), 1);
    EXPECT_EQ(objects->chartImageObjects.LabelsDrawn(), 0) << "a nameless mark without Show time";
    dlg->ckShowDate->click();
    form->OverlayPainter_->RepaintChart();
    EXPECT_EQ(objects->chartImageObjects.LabelsDrawn(), 1) << "its date with Show time";
}

TEST_F(MarinerObjectsWindowStartupTest, TheColourSwatchesKeepTheirHueAndTakeTheNightsBrightness)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, true);
    auto* dlg = form->findChild<objects::TSymbDlg*>("SymbDlg");
    ASSERT_NE(dlg, nullptr);
    form->SymbolBtn->click();
    ASSERT_TRUE(dlg->isVisible());
    const auto swatch = [&](int row) { return dlg->cklSelObjColor->item(row)->icon().pixmap(14, 14).toImage().pixelColor(7, 7); };
    // The scheme with the chart's night colours: its samples at about a third of the day's.
    const auto choose = [](int scheme) {
        core::SourceColours source;
        if (scheme == core::kSchemeNight) {
            source.background = 0x080808;
            source.text = 0x405050;
            source.red = 0x000050;
            source.green = 0x004000;
            source.blue = 0x500000;
            source.yellow = 0x005050;
            source.magenta = 0x500050;
        }
        core::ApplyColourScheme(scheme, core::kPresS52, source);
        QApplication::processEvents();
    };
    EXPECT_EQ(swatch(0), QColor(255, 0, 0)) << "red by day";
    EXPECT_EQ(swatch(3), QColor(255, 176, 0)) << "yellow by day";
    choose(core::kSchemeNight);
    const QColor red = swatch(0), yellow = swatch(3);
    EXPECT_GT(red.red(), 0);
    EXPECT_EQ(red.red(), 0x50) << "dimmed as the scheme's red";
    EXPECT_EQ(red.green(), 0) << "still red";
    EXPECT_EQ(red.blue(), 0);
    EXPECT_LT(yellow.lightness(), QColor(255, 176, 0).lightness() * 2 / 3);
    EXPECT_GT(yellow.red(), yellow.green()) << "still yellow";
    EXPECT_EQ(swatch(5), QColor(0, 0, 0)) << "black";
    choose(core::kSchemeDay);
    EXPECT_EQ(swatch(0), QColor(255, 0, 0)) << "red by day again";
}

// Day to night with the window never opened: the chosen colours stay chosen, also in the
// settings that are saved.
TEST_F(MarinerObjectsWindowStartupTest, ASchemeSwitchKeepsTheColourSelection)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_FALSE(window->isVisible());
    core::SettingsBlock.obj_sel_fixed = 1;
    core::SettingsBlock.obj_sel_color = 4;  // green only
    SetWindowScheme(core::kSchemeNight);
    EXPECT_EQ(core::SettingsBlock.obj_sel_color, 4);
    SetWindowScheme(core::kSchemeDay);
    EXPECT_EQ(core::SettingsBlock.obj_sel_color, 4);
}

TEST_F(MarinerObjectsWindowStartupTest, TheStoresNoticesComeFromTheLanguagesNumberedTexts)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_NE(objects, nullptr);
    ASSERT_TRUE(objects->store.links.languageText);
    const std::filesystem::path file = home().path() / "deutsch.lng";
    win::IniFile(file).WriteString("AuxText", "22", "Junge Tracks bleiben|gespeichert");
    form->ApplyLanguageTexts(file);
    EXPECT_EQ(objects->store.links.languageText("AuxText", "22"), "Junge Tracks bleiben\r\n gespeichert");
    EXPECT_EQ(objects->store.links.languageText("AuxText", "99"), "") << "a key without a slot";
    form::FillLanguageTexts(nullptr);
}

// The tool buttons open their windows in the middle of the main window, clear of its tool bars,
// and a second press closes them again with the buttons up; a window closed by its own buttons
// comes back on the next press.
TEST_F(MarinerObjectsWindowStartupTest, TheToolButtonsOpenAndCloseTheirWindows)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    ASSERT_NE(form->TrackDlg, nullptr);
    const struct {
        const char* name;
        QToolButton *button, *twin;
        QWidget* window;
    } tools[] = {{"past tracks", form->TrackBtn, form->TrackBtn2, form->TrackDlg},
                 {"mariner objects", form->SymbolBtn, form->SymbolBtn2, form->findChild<objects::TSymbDlg*>("SymbDlg")}};
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.name);
        ASSERT_NE(tool.window, nullptr);
        tool.button->click();
        ASSERT_TRUE(tool.window->isVisible());
        EXPECT_TRUE(tool.twin->isChecked());
        QApplication::processEvents();
        const QWidget* show = tool.window->findChild<QPushButton*>("btnShow");
        ASSERT_NE(show, nullptr);
        EXPECT_EQ(QCursor::pos(), show->mapToGlobal(show->rect().center())) << "the pointer on Show";
        EXPECT_LE((tool.window->geometry().center() - form->geometry().center()).manhattanLength(), 8)
            << "in the middle of the main window";
        tool.button->click();
        EXPECT_FALSE(tool.window->isVisible());
        EXPECT_FALSE(tool.button->isChecked());
        EXPECT_FALSE(tool.twin->isChecked());
        tool.twin->click();
        EXPECT_TRUE(tool.window->isVisible()) << "the twin opens it too";
        tool.window->hide();
        tool.button->click();
        EXPECT_TRUE(tool.window->isVisible()) << "closed by itself, the next press opens it";
        EXPECT_TRUE(tool.button->isChecked());
        tool.button->click();
    }
}

}  // namespace
}  // namespace korvan::mainwindow::test
