// The publication programs' panel of the started main window: its five buttons, the "ADP" box
// that shows it only while a program can be driven, the once-a-second enabling and the click
// that brings a program to the front, with the programs on a desktop of the test's own.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include <array>
#include <cstddef>
#include <vector>

#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "mainwindow/messages/ADPManager.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/test/station/FakeProgramDesktop.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

class PublicationPanelTest : public test::StartedWindowTest {
protected:
    ~PublicationPanelTest() override
    {
        TheADPManager.Release();
        core::IniGlobals.adp_panel = false;
        test::SetWindowScheme(core::kSchemeDay);
    }
    // A click on a shown button, answered before any other event is served (the window's
    // activation hides the programs again).
    static void Click(QToolButton* button)
    {
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        button->click();
    }
    TForm1 form;
    test::FakeProgramDesktop desktop;
};

TEST_F(PublicationPanelTest, ButtonsStayDisabledAndThePanelHiddenWithoutAProgram)
{
    StartShown(form, true);
    const struct {
        QToolButton* button;
        const char* name;
        const char* caption;
        const char* hint;
    } buttons[] = {
        {form.btnADPShowTT, "btnADPShowTT", "ATT", "Admiralty TotalTide"},
        {form.btnADPShowLL, "btnADPShowLL", "ALL", "Admiralty Digital List of Lights"},
        {form.btnADPShowRS2, "btnADPShowRS2", "RS2", "Admiralty Digital List of Radio Signals vol. 2"},
        {form.btnADPShowRS6, "btnADPShowRS6", "RS6", "Admiralty Digital List of Radio Signals vol. 6"},
        {form.btnADPShowRS1345, "btnADPShowRS1345", "RS1345", "Admiralty Digital List of Radio Signals vol. 1,3,4,5"},
    };
    for (const auto& b : buttons) {
        ASSERT_NE(b.button, nullptr) << b.name;
        EXPECT_EQ(b.button->objectName(), b.name);
        EXPECT_EQ(b.button->parentWidget(), form.AdpPanel) << b.name;
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->toolTip(), b.hint);
        EXPECT_FALSE(b.button->isEnabled()) << b.name;
    }
    EXPECT_TRUE(form.ckAdp->isHidden());

    // Ticked without a program to drive, the box clears itself and the panel stays hidden.
    form.ckAdp->click();
    EXPECT_FALSE(form.ckAdp->isChecked());
    EXPECT_TRUE(form.AdpPanel->isHidden());
    EXPECT_FALSE(core::IniGlobals.adp_panel);
}

TEST_F(PublicationPanelTest, AvailableProgramsAreEnabledByDayAndAClickBringsOneForward)
{
    StartShown(form, true);
    TheADPManager.Initialise(desktop, {true, false, false, false, true});  // tide tables, radio signals 1,3,4,5
    desktop.Open(4, 41, {300, 200, 900, 700});
    form.iTimers1Timer3(nullptr);

    form.ckAdp->click();
    ASSERT_TRUE(form.ckAdp->isChecked());
    EXPECT_FALSE(form.AdpPanel->isHidden());
    EXPECT_TRUE(core::IniGlobals.adp_panel);
    EXPECT_EQ(form.pnChkWp->y(), form.AdpPanel->y() + form.AdpPanel->height()) << "laid out at once";

    form.iTimers1Timer3(nullptr);
    const std::array<QToolButton*, ADPManager::kPrograms> byProgram = {
        form.btnADPShowTT, form.btnADPShowLL, form.btnADPShowRS2, form.btnADPShowRS6, form.btnADPShowRS1345};
    const std::array<bool, ADPManager::kPrograms> enabled = {true, false, false, false, true};
    for (std::size_t p = 0; p < byProgram.size(); ++p)
        EXPECT_EQ(byProgram[p]->isEnabled(), enabled[p]) << byProgram[p]->objectName().toStdString();
    test::KeepDayAndNight(form, "publication-panel");

    Click(form.btnADPShowRS1345);
    EXPECT_TRUE(desktop.visible[4]);
    EXPECT_TRUE(TheADPManager.Shown(4));
    EXPECT_EQ(desktop.raised, std::vector<DesktopWindow>{41});
    EXPECT_FALSE(desktop.visible[0]);

    // At night no program may be shown: the buttons go grey and the shown program is hidden.
    form.Daylight->setCurrentIndex(core::kSchemeNight);
    emit form.Daylight->activated(core::kSchemeNight);
    form.iTimers1Timer3(nullptr);
    for (QToolButton* b : byProgram) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(desktop.visible[4]);
    form.Daylight->setCurrentIndex(core::kSchemeDay);
    emit form.Daylight->activated(core::kSchemeDay);
    form.iTimers1Timer3(nullptr);
    EXPECT_TRUE(form.btnADPShowTT->isEnabled());

    // Cleared, the box hides the panel and every program window.
    Click(form.btnADPShowTT);
    EXPECT_TRUE(desktop.visible[0]);
    form.ckAdp->click();
    EXPECT_TRUE(form.AdpPanel->isHidden());
    EXPECT_FALSE(core::IniGlobals.adp_panel);
    EXPECT_FALSE(desktop.visible[0]);
}

}  // namespace
}  // namespace korvan::mainwindow
