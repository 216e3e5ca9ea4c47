// The NAVTEX window over the ring and a stand-in main window: in "New" the read message stays
// listed while it is in the pane and moving down past it selects the message that takes the
// clicked row; the Keep button's limit of 280 kept messages; two notes under one header; the
// "all"/"none" captions; the mask button without reported masks; the caution at show and hide.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <cstring>

#include "core/navtex/NavtexStore.h"
#include "core/helpers/ShipTime.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "navtools/navtex/NavtexNeeds.h"
#include "navtools/navtex/TNavtexDlg.h"
#include "platform/vcl/StringGrid.h"
#include "sentences/navtex/NavtexSentences.h"

namespace korvan::navtools {
namespace {

struct MainWindow final : MainWindowForNavtex {
    bool buttonDown = true;
    int raised = 0, rectified = 0, repaints = 0, layouts = 0;
    QPoint MainWindowTopLeft() const override { return {0, 0}; }
    int MainWindowHeight() const override { return 1024; }
    int ChartPanelWidth() const override { return 1100; }
    void LayoutPanels() override { ++layouts; }
    void RequestChartRepaint() override { ++repaints; }
    void RaiseNavtexCaution() override { ++raised; }
    void RectifyNavtexCaution() override { ++rectified; }
    bool NavtexButtonDown() const override { return buttonDown; }
    bool ShuttingDown() const override { return false; }
    void RegisterOperatorActivity() override {}
    void CentreMainViewAndStopAutoMovement(const ce::GeoPoint&) override {}
    bool PrintLines(const QStringList&) override { return true; }
};

class NavtexDlgTest : public ::testing::Test {
protected:
    NavtexDlgTest()
    {
        for (auto& r : core::NavtexRing) r = core::navtexmsgtyp{};
        core::NavtexNewestIndex = 9;
        sentences::NavtexMaskMap.clear();
        core::IniGlobals.NavtexAreaMask = core::IniGlobals.NavtexTypeMask = 0x03FFFFFF;
        core::SettingsBlock.nt_66 = core::SettingsBlock.nt_all = 0;
        core::SettingsBlock.time_zone = 0;
        // Ten new messages, the newest at index 9, received within the last hour.
        for (int i = 0; i < 10; ++i) Put(i, false);
    }
    ~NavtexDlgTest() override
    {
        dlg.hide();
        for (auto& r : core::NavtexRing) r = core::navtexmsgtyp{};
    }
    static core::navtexmsgtyp& Put(int index, bool kept)
    {
        core::navtexmsgtyp& m = core::NavtexRing[size_t(index)];
        std::snprintf(m.code, sizeof m.code, "LA%02u", unsigned(index) % 100u);  // a two-digit serial
        m.received = core::NowWithOffset() - 0.01;
        m.kept = kept;
        m.aged = 0;
        m.text = "MESSAGE " + std::to_string(index);
        return m;
    }
    void Select(int row)
    {
        dlg.Grid->FocusCell(0, row);
    }
    MainWindow main;
    TNavtexDlg dlg{&main};
};

TEST_F(NavtexDlgTest, TheReadMessageStaysListedAndMovingDownPastItTakesTheRowItsSuccessorMovesInto)
{
    dlg.show();
    EXPECT_EQ(main.rectified, 1) << "the caution is over while the window shows";
    EXPECT_EQ(dlg.windowTitle(), "Navtex (10 new messages)");
    Select(2);  // LA08: read now
    EXPECT_EQ(dlg.SelectedIndex, 8);
    EXPECT_TRUE(dlg.Memo1->isVisible());
    EXPECT_EQ(dlg.Grid->Cells(0, 2), "LA08") << "listed while in the pane";
    EXPECT_EQ(dlg.windowTitle(), "Navtex (9 new messages)");
    // Row 4 shows LA06 now; once LA08 leaves the list LA05 moves up into row 4: that is taken.
    Select(4);
    EXPECT_EQ(dlg.SelectedIndex, 5);
    EXPECT_EQ(dlg.Grid->Cells(0, 4), "LA05");
    EXPECT_TRUE(dlg.Dirty);
}

TEST_F(NavtexDlgTest, KeepStopsAt280KeptMessagesWhileHideStillWorks)
{
    for (int i = 10; i < 290; ++i) Put(i, true);
    core::NavtexNewestIndex = 9;
    core::SettingsBlock.nt_all = 1;
    dlg.show();
    EXPECT_EQ(dlg.KeptCount, 280);
    Select(2);  // LA08, not kept
    EXPECT_EQ(dlg.btnKeep->text(), "Keep");
    EXPECT_FALSE(dlg.btnKeep->isEnabled());
    const int keptRow = 11;  // after the ten unkept ones come the kept, newest first
    ASSERT_EQ(dlg.RowIndex(keptRow), 289);
    Select(keptRow);
    EXPECT_EQ(dlg.btnKeep->text(), "Hide");
    ASSERT_TRUE(dlg.btnKeep->isEnabled());
    dlg.btnKeep->click();
    EXPECT_EQ(core::NavtexRing[289].kept, 0);
    EXPECT_EQ(dlg.KeptCount, 279);
}

TEST_F(NavtexDlgTest, NotesFiltersAndMasks)
{
    dlg.show();
    Select(2);
    for (const char* note : {"seen", "passed on"}) {
        dlg.btnNote->click();
        EXPECT_FALSE(dlg.ButtonAddNote->isEnabled());
        dlg.EditNote->setText(note);
        EXPECT_TRUE(dlg.ButtonAddNote->isEnabled());
        dlg.ButtonAddNote->click();
    }
    const std::string& text = core::NavtexRing[8].text;
    EXPECT_EQ(text.find("Operator Notes:"), text.rfind("Operator Notes:"));
    EXPECT_NE(text.find("\nseen ("), std::string::npos);
    EXPECT_NE(text.find("\npassed on ("), std::string::npos);

    // 14 of 26 areas on: "none"; 13: "all".
    dlg.btnAllAreas->click();  // "none": every area off
    EXPECT_EQ(dlg.btnAllAreas->text(), "all");
    EXPECT_EQ(core::IniGlobals.NavtexAreaMask, 0u);
    for (int i = 0; i < 13; ++i) dlg.cklArea->Item(i)->click();
    EXPECT_EQ(dlg.btnAllAreas->text(), "all");
    dlg.cklArea->Item(13)->click();
    EXPECT_EQ(dlg.btnAllAreas->text(), "none");
    EXPECT_EQ(core::IniGlobals.NavtexAreaMask, 0x3FFFu);

    // No reported masks: the mask button is off, and pressed it springs back.
    EXPECT_FALSE(dlg.btnShowMask->isEnabled());
    dlg.btnShowMask->setChecked(true);
    dlg.btnShowMaskClick();
    EXPECT_FALSE(dlg.btnShowMask->isChecked());
    EXPECT_FALSE(dlg.MemoMask->isVisible());

    // Hidden while the NAVTEX button is down, the window raises the caution again.
    dlg.hide();
    EXPECT_EQ(main.raised, 1);
}

}  // namespace
}  // namespace korvan::navtools
