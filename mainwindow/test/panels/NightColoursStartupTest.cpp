// The window colours at night on the started window: the harbour-mode panel shows in the
// scheme's status panel colours from the moment standby mode is ticked.

#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPalette>

#include <memory>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

class NightColoursStartupTest : public test::StartedWindowTest {
protected:
    void SetUp() override { StartWithRmcPosition(form); }
    void TearDown() override
    {
        if (form->ckNoAlarm->isChecked()) form->ckNoAlarm->click();
        ChooseScheme(core::kSchemeDay);
    }
    // The operator's choice of the scheme, taken by the next pass of the main loop.
    void ChooseScheme(int scheme)
    {
        form->Daylight->setCurrentIndex(scheme);
        emit form->Daylight->activated(scheme);
        form->iTimers1Timer1(nullptr);
        QApplication::processEvents();
    }
    static void ExpectStatusColours(vcl::Panel& panel, const char* legend)
    {
        const core::DerivedColours& colours = core::CurrentColours();
        EXPECT_EQ(panel.FaceColor(), core::ToQColor(colours.StatusPanelFace)) << legend;
        for (const QLabel* line : panel.findChildren<QLabel*>())
            EXPECT_EQ(line->palette().color(QPalette::WindowText), core::ToQColor(colours.StatusPanelText))
                << legend << ": " << line->objectName().toStdString();
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(NightColoursStartupTest, TheHarbourModePanelTakesTheSchemesStatusColoursAsItShowsAndAtEachChange)
{
    ChooseScheme(core::kSchemeNight);
    form->ckNoAlarm->click();
    ASSERT_TRUE(form->AlarmOffPanel->isVisible());
    ExpectStatusColours(*form->AlarmOffPanel, "shown at night");
    EXPECT_LT(form->AlarmOffPanel->FaceColor().lightness(), 60) << "not the day's bright yellow";

    ChooseScheme(core::kSchemeDay);
    ExpectStatusColours(*form->AlarmOffPanel, "the scheme changed to day while shown");
    EXPECT_GT(form->AlarmOffPanel->FaceColor().lightness(), 100);
}

}  // namespace
}  // namespace korvan::mainwindow
