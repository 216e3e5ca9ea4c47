// The NAVTEX window in the started program: NAVTEX sentences read on the receiver's input are
// stored in the ring, NavtexBtn shows the window with the message listed (and the caution
// rectified), a row selection opens it in the text pane and marks it read, releasing the button
// hides the window and writes the ring, and the one-second tick asks the receiver for its masks.
// The window is grabbed by day and at night.

#include <QRadioButton>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "alerts/AlarmManager.h"
#include "core/navtex/NavtexStore.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "mainwindow/links/navtools/ForNavtex.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "navtools/navtex/TNavtexDlg.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/Paths.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/navtex/NavtexSentences.h"
#include "sentences/output/OutputRequests.h"

namespace korvan::mainwindow {
namespace {

constexpr int kNetworkChannel1 = 13;

class NavtexWindowStartup : public test::StartedWindowTest {
protected:
    NavtexWindowStartup() { ClearNavtex(); }
    ~NavtexWindowStartup() override
    {
        form.reset();
        ClearNavtex();
    }
    static void ClearNavtex()
    {
        for (auto& r : core::NavtexRing) r = core::navtexmsgtyp{};
        core::NavtexNewestIndex = core::kNavtexRingSize - 1;
        sentences::NavtexInput = sentences::NavtexAssembly{};
        sentences::NavtexMaskMap.clear();
        sentences::NrmRequestPending = false;
    }
    // NAVTEX from the receiver on network channel 1.
    void Start()
    {
        sentences::ResetDecoder();
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        block.show_navtex = 1;
        block.sensor_port[sentences::kSlotNavtex - 1] = kNetworkChannel1;  // slots count from 1
        EXPECT_TRUE(core::SaveSettingsBlock(home().path(), block));
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
    }
    void Feed(const std::string& sentence)
    {
        core::NetworkChannelTexts[0].text = sentences::WithNmeaChecksum(sentence);
        form->iTimers1Timer1(nullptr);
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(NavtexWindowStartup, NavtexBtnShowsTheReceivedMessageAndTheTickAsksForTheMasks)
{
    Start();
    auto* dlg = ProgramWindow<navtools::TNavtexDlg>();
    ASSERT_NE(dlg, nullptr) << "made at start-up";
    ASSERT_NE(NavtexWindowOf(*form), nullptr);
    EXPECT_FALSE(dlg->isVisible());

    // A two-part gale warning of Rogaland (L), type B, serial 12, on 518 kHz, with a position,
    // received an hour ago.
    const std::string received =
        QDateTime::currentDateTimeUtc().addSecs(-3600).toString("hhmmss,dd,MM,yyyy").toStdString();
    Feed("$CRNRX,002,001,05,LB12,2," + received + ",100,0,A,GALE_WARNING^0D^0A");
    Feed("$CRNRX,002,002,05,,," + received + ",100,0,,ROGALAND_58-30.5N_005-20.3E");
    ASSERT_STREQ(core::NavtexRing[0].code, "LB12");
    ASSERT_TRUE(sentences::NavtexInput.navtexChanged);

    // The button shows the window; the one-second tick refreshes the list after the message.
    form->NavtexBtn->click();
    EXPECT_TRUE(form->NavtexBtn2->isChecked()) << "the twin in step";
    ASSERT_TRUE(dlg->isVisible());
    form->iTimers1Timer3(nullptr);
    EXPECT_FALSE(sentences::NavtexInput.navtexChanged);
    EXPECT_EQ(dlg->windowTitle(), "Navtex (1 new message)");
    EXPECT_EQ(dlg->Grid->Cells(0, 1), "LB12");
    EXPECT_EQ(dlg->Grid->Cells(2, 1), "518");
    EXPECT_EQ(dlg->Grid->Cells(3, 1), "B met warning");
    EXPECT_TRUE(dlg->Grid->Cells(4, 1).startsWith("GALE WARNING ROGALAND 58-30.5N 005-20.3E"));
    EXPECT_EQ(core::NavtexRing[0].listed, 1) << "the chart marks listed messages";
    EXPECT_EQ(dlg->RowIndex(1), 0);
    test::KeepDayAndNight(*dlg, "NavtexDlg");

    // A row press opens the message in the text pane and marks it read.
    QTest::mouseClick(dlg->Grid->viewport(), Qt::LeftButton, {}, dlg->Grid->CellRect(1, 1).center());
    EXPECT_EQ(dlg->SelectedIndex, 0);
    EXPECT_TRUE(dlg->Memo1->isVisible());
    EXPECT_TRUE(dlg->Memo1->toPlainText().startsWith("GALE WARNING\nROGALAND"));
    EXPECT_TRUE(dlg->btnChart->isEnabled()) << "the message has a position";
    EXPECT_EQ(core::NavtexRing[0].aged, 1);
    EXPECT_EQ(dlg->windowTitle(), "Navtex");
    test::KeepDayAndNight(*dlg, "NavtexDlg-message");

    // Under "All" (the start-up choice), deselecting its area takes it off the list and the
    // chart; selecting it again brings it back.
    ASSERT_TRUE(dlg->rbAll->isChecked());
    dlg->cklArea->Item('L' - 'A')->click();
    EXPECT_EQ(dlg->btnAllAreas->text(), "none");
    EXPECT_TRUE(dlg->Grid->Cells(0, 1).isEmpty());
    EXPECT_EQ(core::NavtexRing[0].listed, 0);
    dlg->cklArea->Item('L' - 'A')->click();
    EXPECT_EQ(dlg->Grid->Cells(0, 1), "LB12");

    // Releasing the button hides the window and writes the read message to the ring file.
    std::filesystem::remove(win::ProgramFolder() / "Navtex.txt");
    form->NavtexBtn->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(std::filesystem::exists(win::ProgramFolder() / "Navtex.txt"));

    // The receiver's masks are asked for on its serial port 10 s after start (it has answered
    // nothing yet), then every 60 s.
    core::SettingsBlock.sensor_port[sentences::kSlotNavtex - 1] = 3;
    for (int second = 0; second < 10 && !sentences::NrmRequestPending; ++second) form->iTimers1Timer3(nullptr);
    EXPECT_TRUE(sentences::NrmRequestPending.load());
    EXPECT_EQ(sentences::NavtexInput.nrmRequestCountdown, 60);

    // A right press on the released button does nothing; on the pressed one it toggles the window.
    QTest::mousePress(form->NavtexBtn, Qt::RightButton);
    EXPECT_FALSE(dlg->isVisible());
    form->NavtexBtn->click();
    ASSERT_TRUE(dlg->isVisible());
    QTest::mousePress(form->NavtexBtn, Qt::RightButton);
    EXPECT_FALSE(dlg->isVisible());
}

}  // namespace
}  // namespace korvan::mainwindow
