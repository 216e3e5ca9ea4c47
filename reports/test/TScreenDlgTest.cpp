/*
 * Drives the screenshots window over a temporary program folder, with a fake main window and
 * recorded message boxes and file dialogs in place of the real ones. Tests put files into the
 * Screens folder, show the window or click its buttons, and then read back its names, its layout
 * and what the fakes recorded. The window reads the folder when it is shown, so files added later
 * need a hide and a show before they count. Answers for a file dialog have to be queued before the
 * click that opens it.
 */
#include "reports/windows/TScreenDlg.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTest>

#include "core/helpers/Formatting.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "reports/windows/ScreenshotList.h"
#include "tests/TestSupport.h"

namespace korvan::reports {
namespace {

// Taking a screenshot writes its file before returning, so the window can list it straight away. A
// shown picture stays marked as visible until HidePicture, which is how the window can tell
// whether a new selection should be passed on.
struct FakeMainWindow final : MainWindowForScreenshots {
    QRect MainWindowFrame() const override { return {0, 0, 1280, 1024}; }
    int RightPanelWidth() const override { return rightPanel; }
    bool TakeScreenshot() override
    {
        home->write("Screens/" + taken, "jpeg");
        return true;
    }
    bool PictureVisible() const override { return pictureVisible; }
    bool ShowPicture(const std::filesystem::path& file, const QString& caption) override
    {
        shown.push_back(file.filename().string() + " " + caption.toStdString());
        pictureVisible = true;
        return true;
    }
    void HidePicture() override { pictureVisible = false; }
    void ScreenshotsWindowHidden() override { ++released; }

    // Set in SetUp, since TakeScreenshot writes through it and would fail on null.
    const test::TempProgramFolder* home = nullptr;
    std::string taken = "261218235959.jpg";
    int rightPanel = 0;
    bool pictureVisible = false;
    std::vector<std::string> shown;
    int released = 0;
};

// Each step of n is one hour, over 28 days of December 2026; after 24 * 28 = 672 names the minute
// goes up. Shot(3) is "261201030000.jpg" and Shot(102) is "261205060000.jpg". Names rise with n
// only below 672, where the day starts over, so tests that depend on the order must stay under
// that.
std::string Shot(int n) { return core::FormatText("2612%02d%02d%02d00.jpg", 1 + n / 24 % 28, n % 24, n / 672 % 60); }

class TScreenDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list shows month names in the default locale, which belongs to the whole process;
        // TearDown puts it back for the other tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        main.home = &home;
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    void Shots(int count)
    {
        // The content carries the number, so an exported copy can be traced to its source. Files
        // are added and none removed: Shots(40) after Shots(3) leaves 40.
        for (int n = 0; n < count; ++n) home.write("Screens/" + Shot(n), "jpeg " + std::to_string(n));
    }
    void Select(std::initializer_list<int> rows)
    {
        dlg.ListBoxScreens->clearSelection();
        for (int row : rows) dlg.ListBoxScreens->item(row)->setSelected(true);
        // The Select flag keeps the other rows selected while the last one becomes current. An
        // empty list of rows has no last element, hence the test of its size.
        if (rows.size() > 0) dlg.ListBoxScreens->setCurrentRow(*std::prev(rows.end()), QItemSelectionModel::Select);
    }
    struct Layout {
        int list, show, take, close, panel, height;
    };
    Layout Now() const
    {
        // Qt reports a button as not visible while its window is hidden, so Now gives useful tops
        // only after dlg.show(). A top of -1 stands for a hidden button.
        const auto top = [](const QPushButton* b) { return b->isVisible() ? b->y() : -1; };
        return {top(dlg.ButtonList), top(dlg.ButtonShowScreen), top(dlg.ButtonScreenshot), top(dlg.ButtonClose),
                dlg.PanelBottom->height(), dlg.WindowHeight()};
    }

    test::TempProgramFolder home;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> useDialogs{dialogs};
    FakeMainWindow main;
    // Last, so that the window is destroyed before the main window and the services it works with.
    TScreenDlg dlg{main};
};

TEST(ScreenshotListTest, OnlyNamesOfARealMomentAreScreenshots)
{
    EXPECT_EQ(ScreenshotMoment("261218100700.jpg"), QDateTime(QDate(2026, 12, 18), QTime(10, 7)));
    EXPECT_TRUE(ScreenshotMoment("261218100700.JPG"));
    // In turn: too few digits, a letter, too many digits, month 13, hour 25, another extension,
    // and a sign that a plain number parse of the year would accept.
    for (const char* name : {"2612181007.jpg", "26121810070a.jpg", "2612181007001.jpg", "261318100700.jpg",
                             "261218250700.jpg", "261218100700.png", "-61218100700.jpg"})
        EXPECT_FALSE(ScreenshotMoment(name)) << name;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(ScreenshotListLine(QDateTime(QDate(2026, 3, 5), QTime(9, 4, 59))), "05.Mar 26\t09:04:59");
    QLocale::setDefault(QLocale::c());
}

TEST_F(TScreenDlgTest, ListsTheLast100ValidScreenshotsWithTheLastSelected)
{
    Shots(103);
    // These three names sort after every shot. Cutting to the last 100 of all 106 files before
    // dropping them would leave 97, so the count of 100 shows that the names are checked first.
    home.write("Screens/2612181007.jpg", "short name");
    home.write("Screens/2612A8100700.jpg", "letter");
    home.write("Screens/notes.txt", "");
    dlg.show();
    ASSERT_EQ(dlg.Names().size(), 100u);
    EXPECT_EQ(dlg.Names().front(), Shot(3));
    EXPECT_EQ(dlg.Names().back(), Shot(102));
    ASSERT_EQ(dlg.ListBoxScreens->count(), 100);
    EXPECT_EQ(dlg.ListBoxScreens->currentRow(), 99);
    EXPECT_TRUE(dlg.ListBoxScreens->item(99)->isSelected());
    EXPECT_EQ(dlg.ListBoxScreens->item(0)->text(), ScreenshotListLine(*ScreenshotMoment(Shot(3))));
}

TEST_F(TScreenDlgTest, LayoutFollowsTheNamesAndTheListState)
{
    main.rightPanel = 200;
    dlg.show();  // no Screens folder: only "Take Screenshot" and "Close"
    EXPECT_FALSE(dlg.ButtonList->isVisible());
    const Layout none = Now();
    // The window is 33 pixels higher than its panel: 55 + 33 = 88 here, and 81 + 33 = 114 once the
    // list button appears.
    EXPECT_EQ((std::array{none.list, none.show, none.take, none.close, none.panel, none.height}),
              (std::array{-1, -1, 0, 28, 55, 88}));
    // QRect's right and bottom are the last pixels inside, hence the + 1. The window ends where
    // the right panel begins, at 1080.
    EXPECT_EQ(dlg.frameGeometry().right() + 1, 1280 - 200);
    EXPECT_EQ(dlg.frameGeometry().bottom() + 1, 1024);
    EXPECT_FALSE(dlg.FormCanResize(87));
    EXPECT_TRUE(dlg.FormCanResize(88));

    Shots(3);
    dlg.hide();
    dlg.show();
    const Layout closed = Now();
    EXPECT_EQ((std::array{closed.list, closed.show, closed.take, closed.close, closed.panel, closed.height}),
              (std::array{0, -1, 28, 55, 81, 114}));
    EXPECT_FALSE(dlg.ListBoxScreens->isVisible());
    EXPECT_EQ(dlg.ButtonScreenshot->text(), "Take Screenshot");
    EXPECT_FALSE(dlg.FormCanResize(113));

    dlg.ButtonList->click();
    const Layout open = Now();
    // Panel and border take 109 + 33 = 142, and three rows of 22 plus 4 add 70, which gives 212.
    // The bottom edge stays at 1024, so the window grows upwards.
    EXPECT_EQ((std::array{open.list, open.show, open.take, open.close, open.panel, open.height}),
              (std::array{0, 28, 55, 83, 109, 142 + 3 * 22 + 4}));
    EXPECT_TRUE(dlg.ListBoxScreens->isVisible());
    EXPECT_EQ(dlg.ButtonList->text(), "Hide List");
    // The same button takes a screenshot with the list closed and exports the selection with it
    // open, so the state of the list decides what a click does.
    EXPECT_EQ(dlg.ButtonScreenshot->text(), "Export");
    EXPECT_EQ(dlg.frameGeometry().bottom() + 1, 1024);
    EXPECT_FALSE(dlg.FormCanResize(141));
    EXPECT_TRUE(dlg.FormCanResize(142));
    EXPECT_EQ(dlg.width(), 158);

    // A long list stops at 500 pixels; closing the list shrinks the window again.
    Shots(40);
    dlg.hide();
    dlg.show();
    EXPECT_FALSE(dlg.ListOpen()) << "the window opens with the list closed";
    dlg.ButtonList->click();
    // Forty rows would need 40 * 22 + 4 = 884 pixels, so the limit of 500 applies.
    EXPECT_EQ(dlg.WindowHeight(), 142 + 500);
    dlg.ButtonList->click();
    EXPECT_EQ(dlg.WindowHeight(), 114);
}

// In a language with longer captions the window widens so that no caption is cut; its right
// edge stays at the main window's right panel.
TEST_F(TScreenDlgTest, LongerCaptionsWidenTheWindowInsteadOfBeingCut)
{
    main.rightPanel = 200;
    dlg.TakeScreenshotText = "Take Screenshot of the whole chart display now";
    dlg.HideListText = "Hide the list of screenshots again";
    Shots(2);
    dlg.show();
    dlg.ButtonList->click();  // "Hide ...", "Show", "Export", "Close"
    for (bool open : {true, false}) {
        for (const QPushButton* b : {dlg.ButtonList, dlg.ButtonShowScreen, dlg.ButtonScreenshot, dlg.ButtonClose}) {
            if (b->isVisible()) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            }
        }
        EXPECT_GT(dlg.width(), 158);
        EXPECT_EQ(dlg.ListBoxScreens->width(), dlg.width());
        // The first pass checks the open list; this click closes it for the second.
        if (open) dlg.ButtonList->click();
    }
    dlg.hide();
    dlg.show();
    EXPECT_EQ(dlg.frameGeometry().right() + 1, 1280 - 200);
}

TEST_F(TScreenDlgTest, SelectionEnablesShowAndExportAndAShownPictureFollowsIt)
{
    Shots(3);
    dlg.show();
    dlg.ButtonList->click();
    Select({0, 2});
    EXPECT_FALSE(dlg.ButtonShowScreen->isEnabled());
    EXPECT_TRUE(dlg.ButtonScreenshot->isEnabled());
    Select({});
    EXPECT_FALSE(dlg.ButtonShowScreen->isEnabled());
    EXPECT_FALSE(dlg.ButtonScreenshot->isEnabled());
    Select({1});
    EXPECT_TRUE(dlg.ButtonShowScreen->isEnabled());
    // Selecting alone opens no picture; Show has to be clicked once before the picture follows the
    // selection.
    EXPECT_TRUE(main.shown.empty()) << "no picture window open yet";

    dlg.ButtonShowScreen->click();
    ASSERT_EQ(main.shown.size(), 1u);
    EXPECT_EQ(main.shown[0], Shot(1) + " " + Shot(1));
    Select({2});
    EXPECT_EQ(main.shown.back(), Shot(2) + " " + Shot(2)) << "the open picture follows the selection";

    dlg.ButtonCloseClick();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(main.pictureVisible);
    EXPECT_EQ(main.released, 1);
}

TEST_F(TScreenDlgTest, ExportCopiesOneUnderTheChosenNameAndSeveralUnderTheirOwn)
{
    Shots(3);
    dlg.show();
    dlg.ButtonList->click();
    Select({1});
    const std::filesystem::path out = home / "out";
    std::filesystem::create_directories(out);
    dialogs.Answer((out / "incident.jpg").string());
    dlg.ButtonScreenshot->click();
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].request.fileName, Shot(1));
    EXPECT_EQ(dialogs.Calls()[0].request.filter, "Jpg Image (*.jpg)|*.jpg");
    EXPECT_EQ(test::readFile(out / "incident.jpg"), "jpeg 1");
    EXPECT_FALSE(std::filesystem::exists(out / Shot(1)));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Screenshot successfully exported.");
    EXPECT_EQ(boxes.Calls()[0].caption, "KORVAN");

    // An older file of the same name in the target folder is replaced, as the contents checked
    // below show.
    home.write("out/" + Shot(0), "older copy");
    Select({0, 1, 2});
    // With several files selected, only the folder of the answer counts; its file name is not
    // used.
    dialogs.Answer((out / "anything.jpg").string());
    dlg.ButtonScreenshot->click();
    EXPECT_EQ(dialogs.Calls()[1].request.fileName, Shot(2));
    for (int n = 0; n < 3; ++n) EXPECT_EQ(test::readFile(out / Shot(n)), "jpeg " + std::to_string(n)) << n;
    EXPECT_FALSE(std::filesystem::exists(out / "anything.jpg"));
    EXPECT_EQ(boxes.Calls().back().text, "3 screenshots successfully exported.");

    // A failed copy stops the export and says why; what was copied before is counted.
    std::filesystem::remove(home / "Screens" / Shot(1));
    dialogs.Answer((out / "again.jpg").string());
    dlg.ButtonScreenshot->click();
    ASSERT_EQ(boxes.Calls().size(), 4u);
    EXPECT_EQ(boxes.Calls()[2].caption, "Screenshot Export Error");
    EXPECT_TRUE(boxes.Calls()[2].text.starts_with("Could not export screenshots\n Reason: ")) << boxes.Calls()[2].text;
    // The line break after "Could not export screenshots" is at index 28. Searching from 30 skips
    // it and finds any further break within the reason.
    EXPECT_EQ(boxes.Calls()[2].text.find('\n', 30), std::string::npos) << "the reason on one line";
    EXPECT_EQ(boxes.Calls()[3].text, "Screenshot successfully exported.");

    // A cancelled dialog copies nothing.
    dialogs.Answer(std::nullopt);
    dlg.ButtonScreenshot->click();
    EXPECT_EQ(boxes.Calls().size(), 4u);
}

TEST_F(TScreenDlgTest, TakingAScreenshotListsItAtOnce)
{
    dlg.show();
    ASSERT_TRUE(dlg.Names().empty());
    // The list is closed, so this click takes a screenshot. The height of 114 below is that of a
    // closed list with names in it.
    dlg.ButtonScreenshot->click();
    ASSERT_EQ(dlg.Names().size(), 1u);
    EXPECT_EQ(dlg.Names()[0], main.taken);
    EXPECT_TRUE(dlg.ButtonList->isVisible());
    EXPECT_EQ(dlg.WindowHeight(), 114);
}

}  // namespace
}  // namespace korvan::reports
