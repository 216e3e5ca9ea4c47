// The mariner objects window: the selection written into the settings block as the controls
// change, one of the two kinds always kept, and the buttons that raise the tool bars.

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "objects/windows/TSymbDlg.h"

namespace korvan::objects::test {
namespace {

// Records the dialog's calls. The refresh member holds the last countdown asked for, while the
// others written by calls are counters. A selected line of 0 means that none is chosen.
struct FakeObjectsWindow final : MainWindowForObjectsWindow {
    void SetObjectRefreshCountdown(int s) override { refresh = s; }
    void SetOverlayDirty() override { ++dirty; }
    void UpdateDataCopyOptions() override { ++copyOptions; }
    int32_t SelectedLineId() const override { return selectedLine; }
    void OpenSymbolBar() override { ++symbolBar; }
    void OpenLineBar() override { ++lineBar; }
    void HideObjectBars() override { ++barsHidden; }
    void ShowLineList() override { ++lineList; }
    void ShowLinePointList() override { ++pointList; }
    int refresh = 0, dirty = 0, copyOptions = 0, symbolBar = 0, lineBar = 0, barsHidden = 0, lineList = 0, pointList = 0;
    int32_t selectedLine = 0;
};

class TSymbDlgTest : public ::testing::Test {
protected:
    // The settings block is global, so each test starts from the defaults plus a known selection.
    // The dialog member is already constructed when this runs, so the tests depend on show() to
    // load these values into the controls.
    void SetUp() override
    {
        core::SetSettingsBlockDefaults(core::SettingsBlock);
        // 1 stands for the selection and 0 for "Show all".
        core::SettingsBlock.obj_sel_fixed = 1;
        core::SettingsBlock.symb_show = 1;
        core::SettingsBlock.line_show = 1;
        // A bit mask with one bit per row of the colour list: 8 is bit 3, the fourth row.
        core::SettingsBlock.obj_sel_color = 8;
        // The dates are day numbers in which 45010 is 25 March 2023 and 45292 is 1 January 2024.
        core::SettingsBlock.obj_sel_from = 45000;
        core::SettingsBlock.obj_sel_to = 45010;
        core::SettingsBlock.obj_sel_after = 45020;
    }
    FakeObjectsWindow main;
    TSymbDlg dlg{main};
};

TEST_F(TSymbDlgTest, ShowingLoadsTheSelectionAndTheControlsWriteIt)
{
    dlg.show();
    EXPECT_EQ(dlg.cklSelObjColor->item(3)->checkState(), Qt::Checked) << "mask 8 is yellow";
    EXPECT_EQ(dlg.cklSelObjColor->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dlg.TimeTo->date(), QDate(2023, 3, 25));
    EXPECT_TRUE(dlg.rbSel->isChecked());
    EXPECT_TRUE(dlg.TimeFrom->isEnabled());
    EXPECT_FALSE(dlg.btnPrint->isEnabled()) << "no important line chosen";

    // Red and black: bits 0 and 5.
    dlg.cklSelObjColor->item(3)->setCheckState(Qt::Unchecked);
    dlg.cklSelObjColor->item(0)->setCheckState(Qt::Checked);
    dlg.cklSelObjColor->item(5)->setCheckState(Qt::Checked);
    EXPECT_EQ(core::SettingsBlock.obj_sel_color, 33);
    EXPECT_EQ(main.refresh, 3);

    dlg.TimeAfter->setDate(QDate(2024, 1, 1));
    EXPECT_EQ(core::SettingsBlock.obj_sel_after, 45292.0);

    dlg.ckShowDate->click();
    // Compared with the box itself, because the test does not fix whether the date display starts
    // on or off.
    EXPECT_EQ(core::SettingsBlock.obj_show_date, dlg.ckShowDate->isChecked() ? 1 : 0);
}

TEST_F(TSymbDlgTest, OneKindAlwaysStaysShown)
{
    dlg.show();
    dlg.ckLines->click();
    EXPECT_EQ(core::SettingsBlock.line_show, 0);
    // With Lines already off this would leave neither kind shown, so the dialog stores Symbols as
    // 0 and sets Lines back to 1 in both the box and the settings.
    dlg.ckSymbols->click();
    EXPECT_EQ(core::SettingsBlock.symb_show, 0);
    EXPECT_TRUE(dlg.ckLines->isChecked()) << "unchecking Symbols while Lines is off checks Lines again";
    EXPECT_EQ(core::SettingsBlock.line_show, 1);
    // A change of kind asks for a countdown of 1, a change of colour for 3.
    EXPECT_EQ(main.refresh, 1);
}

TEST_F(TSymbDlgTest, ShowAllDisablesTheSelection)
{
    dlg.show();
    dlg.ckAll->click();
    EXPECT_EQ(core::SettingsBlock.obj_sel_fixed, 0);
    // The list is typed as QWidget pointers because the controls are of different classes. The two
    // kind boxes are disabled along with the date and colour controls.
    for (QWidget* w : std::initializer_list<QWidget*>{dlg.TimeFrom, dlg.TimeTo, dlg.TimeAfter, dlg.cklSelObjColor,
                                                      dlg.ckSymbols, dlg.ckLines})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    dlg.rbSel->click();
    EXPECT_EQ(core::SettingsBlock.obj_sel_fixed, 1);
    EXPECT_TRUE(dlg.cklSelObjColor->isEnabled());
    // Shown again with "Show all" stored, the window opens on it.
    dlg.ckAll->click();
    dlg.hide();
    // Exactly one call, so none of the clicks before the hiding made it.
    EXPECT_EQ(main.copyOptions, 1) << "hiding refreshes the data copy options";
    dlg.show();
    EXPECT_TRUE(dlg.ckAll->isChecked());
    EXPECT_FALSE(dlg.TimeTo->isEnabled());
}

TEST_F(TSymbDlgTest, ButtonsRaiseTheToolsAndHide)
{
    // Pairs each button with the counter it must raise, through a pointer to member. The counters
    // are not reset between rows, so a button that also raised another row's counter would make a
    // later count 2.
    const struct {
        QAbstractButton* button;
        int FakeObjectsWindow::*count;
    } rows[] = {
        {dlg.btnEditSymb, &FakeObjectsWindow::symbolBar},
        {dlg.btnEditLine, &FakeObjectsWindow::lineBar},
        {dlg.btnHide, &FakeObjectsWindow::barsHidden},
        {dlg.btnSelect, &FakeObjectsWindow::lineList},
    };
    for (const auto& r : rows) {
        dlg.show();
        r.button->click();
        EXPECT_EQ(main.*r.count, 1);
        EXPECT_FALSE(dlg.isVisible());
    }
    // Set while the window is hidden, since Print is enabled from the selected line when the
    // window is shown.
    main.selectedLine = 4711;
    dlg.show();
    ASSERT_TRUE(dlg.btnPrint->isEnabled()) << "an important line was chosen";
    dlg.btnPrint->click();
    EXPECT_EQ(main.pointList, 1);
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) dlg.grab().save(QString(keep) + "/SymbDlg.png");
}

// The colour rows show their colours also while "Show all" disables the list.
TEST_F(TSymbDlgTest, TheColourSwatchesKeepTheirColoursWhileTheListIsDisabled)
{
    // Set before showing, so that the window opens with the list already disabled.
    core::SettingsBlock.obj_sel_fixed = 0;
    dlg.show();
    ASSERT_FALSE(dlg.cklSelObjColor->isEnabled());
    const struct {
        int row;
        QColor colour;
    } rows[] = {{0, QColor(255, 0, 0)}, {1, QColor(0, 0, 255)}, {4, QColor(255, 0, 255)}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        // Asks for the icon's disabled form, which Qt greys by default when an icon supplies none
        // of its own. Pixel (7, 7) is in the middle of the 14 by 14 swatch, away from its edge.
        const QImage shown = dlg.cklSelObjColor->item(r.row)->icon().pixmap(14, 14, QIcon::Disabled).toImage();
        EXPECT_EQ(shown.pixelColor(7, 7).rgb(), r.colour.rgb());
    }
}

// A change of the colour scheme redraws the swatches only: the stored colour selection stays,
// also when the window has not been shown since it was changed elsewhere.
TEST_F(TSymbDlgTest, ASchemeChangeKeepsTheStoredColourSelection)
{
    QEvent schemeChange(QEvent::ApplicationPaletteChange);
    // Sent before the first show(), when the list has not yet loaded mask 8. If redrawing the
    // swatches wrote the list back, the stored mask would be lost here.
    QApplication::sendEvent(&dlg, &schemeChange);
    EXPECT_EQ(core::SettingsBlock.obj_sel_color, 8) << "never shown";

    dlg.show();
    dlg.hide();
    // The hidden list still shows mask 8 while the settings now hold 33, so a write from the list
    // would be seen.
    core::SettingsBlock.obj_sel_color = 33;
    // Cleared so that a refresh asked for by the scheme change would show.
    main.refresh = 0;
    QApplication::sendEvent(&dlg, &schemeChange);
    EXPECT_EQ(core::SettingsBlock.obj_sel_color, 33) << "changed while hidden";
    EXPECT_EQ(main.refresh, 0);
}

}  // namespace
}  // namespace korvan::objects::test
