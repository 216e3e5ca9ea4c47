// The route options and waypoint alternatives windows, driven through their handlers offscreen
// on a real route library.
#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QPainter>

#include "chartmanager/test/GrabAtDayAndNight.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "routefiles/dialogs/Dlgmrloptions.h"
#include "routefiles/dialogs/Dlgmrlwpalts.h"
#include "routefiles/dialogs/test/FakeLibraryWindow.h"

namespace korvan::routefiles::test {
namespace {

// Pixels of the mariner's magenta after a preview was drawn on a white canvas.
template <class Dialog>
int PreviewPixels(Dialog& dlg)
{
    QImage canvas(400, 120, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        dlg.DrawPreview(painter);
    }
    const QRgb magenta = core::ToQColor(core::CurrentColours().samples.magenta).rgb();
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) count += canvas.pixel(x, y) == magenta;
    return count;
}

void Toggle(TMrlOptionsDlg& dlg, int line)
{
    QListWidgetItem* item = dlg.CheckListBoxAlts->item(line);
    dlg.CheckListBoxAlts->setCurrentRow(line);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);  // runs the handler
}

TEST(TMrlOptionsDlg, CheckingSplicesAnAlternativeAndTheListFollowsTheLibrary)
{
    FakeLibraryWindow main;
    TMrlOptionsDlg dlg(&main);
    dlg.show();
    ASSERT_EQ(dlg.CheckListBoxAlts->count(), 2);
    EXPECT_EQ(dlg.CheckListBoxAlts->item(0)->text(), "A");
    EXPECT_EQ(dlg.CheckListBoxAlts->height(), 3 * 20 + 8);  // two lines: three rows
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(dlg, "route-options"));

    // The unchecked alternative under the cursor is previewed.
    dlg.CheckListBoxAlts->setCurrentRow(0);
    EXPECT_GT(PreviewPixels(dlg), 100);

    Toggle(dlg, 0);
    EXPECT_EQ(main.recalculated, 1);
    EXPECT_EQ(main.library.Current.Route.count, 11);
    EXPECT_EQ(dlg.CheckListBoxAlts->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(PreviewPixels(dlg), 0);  // in use: no preview
    // B no longer rejoins: shown disabled, and Return on it does nothing.
    QListWidgetItem* b = dlg.CheckListBoxAlts->item(1);
    EXPECT_FALSE(b->flags() & Qt::ItemIsEnabled);
    dlg.CheckListBoxAlts->setCurrentRow(1);
    // The keys' line is highlighted as an available one is.
    const auto background = [&](int line) {
        QListWidget& list = *dlg.CheckListBoxAlts;
        const QRect r = list.visualItemRect(list.item(line));
        return list.viewport()->grab().toImage().pixel(r.right() - 4, r.center().y());
    };
    const QRgb disabledCurrent = background(1);
    dlg.CheckListBoxAlts->setCurrentRow(0);
    const QRgb enabledCurrent = background(0);
    EXPECT_EQ(disabledCurrent, enabledCurrent);
    EXPECT_NE(background(1), enabledCurrent);
    dlg.CheckListBoxAlts->setCurrentRow(1);
    QKeyEvent ret = Key(Qt::Key_Return);
    EXPECT_TRUE(dlg.IsShortCut(ret));
    EXPECT_EQ(b->checkState(), Qt::Unchecked);
    EXPECT_EQ(main.recalculated, 1);

    // A refused splice puts the box back.
    Toggle(dlg, 1);
    EXPECT_EQ(dlg.CheckListBoxAlts->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(main.recalculated, 1);

    // Hidden when not available.
    main.library.HideInvalidOptions = true;
    dlg.FillAlternatives();
    EXPECT_EQ(dlg.CheckListBoxAlts->count(), 1);

    dlg.hide();
    EXPECT_EQ(main.released, 1);
    EXPECT_EQ(main.editingEnded, 1);
}

TEST(TMrlOptionsDlg, KeysItTakesAndThoseItPassesOn)
{
    FakeLibraryWindow main;
    TMrlOptionsDlg dlg(&main);
    dlg.show();
    dlg.CheckListBoxAlts->setCurrentRow(0);
    QKeyEvent down = Key(Qt::Key_Down), up = Key(Qt::Key_Up);
    EXPECT_TRUE(dlg.IsShortCut(down));
    EXPECT_TRUE(dlg.IsShortCut(down));
    EXPECT_EQ(dlg.CheckListBoxAlts->currentRow(), 1);  // not after the last
    EXPECT_TRUE(dlg.IsShortCut(up));
    EXPECT_EQ(dlg.CheckListBoxAlts->currentRow(), 0);

    // F1 with another command is consumed without running anything; F2 with the library command runs it.
    main.f1 = 5;
    main.f2 = kRouteLibraryCommand;
    QKeyEvent f1 = Key(Qt::Key_F1), f2 = Key(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_TRUE(dlg.IsShortCut(f1));
    EXPECT_TRUE(main.executed.empty());
    EXPECT_TRUE(dlg.IsShortCut(f2));
    EXPECT_EQ(main.executed, std::vector<int32_t>{kRouteLibraryCommand});

    // Keypad digits only with the keypad setting 1.
    QKeyEvent three = Key(Qt::Key_3);
    main.keypad = 2;
    EXPECT_FALSE(dlg.IsShortCut(three));
    main.keypad = 1;
    EXPECT_TRUE(dlg.IsShortCut(three));
    EXPECT_EQ(dlg.CheckListBoxAlts->currentRow(), 1);
    QKeyEvent a = Key(Qt::Key_A);
    EXPECT_FALSE(dlg.IsShortCut(a));
    // An application-level key is taken and does nothing.
    EXPECT_TRUE(dlg.IsShortCut(up, true));
    EXPECT_EQ(dlg.CheckListBoxAlts->currentRow(), 1);

    QKeyEvent shiftF3 = Key(Qt::Key_F3, Qt::ShiftModifier);
    dlg.FormKeyDown(shiftF3);
    EXPECT_EQ(main.keysDown, 1);
}

TEST(TMrlOptionsDlg, SelectionFollowsItsAlternativeOnTheNextTick)
{
    FakeLibraryWindow main;
    // C leaves the main route at waypoint 2 and rejoins at 4, inside the stretch B replaces.
    WriteRoute(main.library.RootFolder, "North/alt/c.lst", {{0, 0.2}, {0.03, 0.3}, {0, 0.4}}, "C");
    main.library.ScanRouteFolder();
    main.library.LoadRoutes();
    main.library.ConnectRoutes();
    ASSERT_TRUE(main.library.SelectRoute(main.main));
    main.library.HideInvalidOptions = true;
    TMrlOptionsDlg dlg(&main);
    dlg.show();
    ASSERT_EQ(dlg.CheckListBoxAlts->count(), 3);
    ASSERT_EQ(dlg.CheckListBoxAlts->item(1)->text(), "A");
    dlg.CheckListBoxAlts->setCurrentRow(1);
    // B taken from elsewhere (the keypad): C no longer rejoins and its line goes, so A moves up.
    ASSERT_TRUE(main.library.SelectAlternative(main.b, true));
    dlg.FillAlternatives();
    ASSERT_EQ(dlg.CheckListBoxAlts->count(), 2);
    EXPECT_EQ(dlg.CheckListBoxAlts->item(0)->text(), "A");
    EXPECT_TRUE(dlg.PendingSelect);
    EXPECT_EQ(dlg.PendingIndex, 0);
    dlg.ApplyPendingSelection();
    EXPECT_FALSE(dlg.PendingSelect);
    EXPECT_EQ(dlg.PendingIndex, -1);
    EXPECT_EQ(dlg.CheckListBoxAlts->currentRow(), 0);
}

TEST(TMrlWpAltsDlg, ChoosesTheRouteAtTheWaypointAndPreviewsTheOptions)
{
    FakeLibraryWindow main;
    main.optionsVisible = true;
    TMrlWpAltsDlg dlg(&main);
    dlg.show();
    ASSERT_EQ(dlg.ListBoxWPAlts->count(), 3);  // the route in use, B, A
    EXPECT_EQ(dlg.WaypointIndex, 3);
    EXPECT_EQ(dlg.ListBoxWPAlts->currentRow(), 0);
    EXPECT_EQ(dlg.ListBoxWPAlts->height(), 3 * 22 + 4);
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(dlg, "waypoint-alternatives"));

    // The first line cannot be chosen: Return only closes.
    QKeyEvent ret = Key(Qt::Key_Return);
    EXPECT_TRUE(dlg.IsShortCut(ret));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(main.recalculated, 0);
    EXPECT_EQ(PreviewPixels(dlg), 0);

    dlg.show();
    dlg.ListBoxWPAlts->setCurrentRow(2);  // A
    EXPECT_GT(PreviewPixels(dlg), 100);
    dlg.ButtonSelectAltClick();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(main.library.Current.Route.count, 11);
    EXPECT_EQ(main.refills, 1);
    EXPECT_EQ(main.recalculated, 1);

    // Now A is in use at waypoint 3: the way back previews the main route's stretch 3..6.
    dlg.FillOptions(3);
    ASSERT_EQ(dlg.ListBoxWPAlts->count(), 2);
    EXPECT_EQ(dlg.ListBoxWPAlts->height(), 2 * 22 + 4);
    dlg.ListBoxWPAlts->setCurrentRow(1);
    EXPECT_EQ(dlg.WPOptions[1].second, "");
    EXPECT_GT(PreviewPixels(dlg), 100);

    // A waypoint the route does not have: the lines stay.
    dlg.FillOptions(50);
    EXPECT_EQ(dlg.WaypointIndex, 3);
    EXPECT_EQ(dlg.ListBoxWPAlts->count(), 2);
}

TEST(TMrlWpAltsDlg, KeypadSevenRunsTheF2CommandAndShiftF3NeedsTheKeypad)
{
    FakeLibraryWindow main;
    TMrlWpAltsDlg dlg(&main);
    QKeyEvent shiftF3 = Key(Qt::Key_F3, Qt::ShiftModifier), seven = Key(Qt::Key_7);
    dlg.FormKeyDown(shiftF3);
    EXPECT_EQ(main.keysDown, 0);  // keypad setting 0
    main.keypad = 1;
    main.library.KeypadRadarF2 = true;
    main.f2 = 12;  // not the library command
    EXPECT_FALSE(dlg.IsShortCut(seven));
    dlg.FormKeyDown(seven);
    EXPECT_EQ(main.executed, std::vector<int32_t>{12});
    dlg.FormKeyDown(shiftF3);
    EXPECT_EQ(main.keysDown, 1);
}

}  // namespace
}  // namespace korvan::routefiles::test
