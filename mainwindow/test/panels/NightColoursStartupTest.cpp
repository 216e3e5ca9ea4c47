// The window colours at night on the started window: switching the chart's symbols to INT 1
// leaves the side panel and the tool bar in the night scheme's colours; the harbour-mode panel
// shows in the scheme's status panel colours from the moment standby mode is ticked; the tool
// bar's scale panel takes the night's button face when the scheme changes while it shows the
// day's.

#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

#include <memory>

#include "core/colours/ColourArithmetic.h"
#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/SchemePictures.h"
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
        if (core::SettingsBlock.pres_mode == core::kPresInt1) form->btnS52->click();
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
    struct Look {
        QColor sideFace, sideText, toolBarFace;
        bool operator==(const Look&) const = default;
    };
    Look Shown() const
    {
        return {form->MainPanel->FaceColor(), form->MainPanel->palette().color(QPalette::WindowText),
                form->ToolBar1->palette().color(QPalette::Button)};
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

TEST_F(NightColoursStartupTest, Int1SymbolsAtNightKeepTheNightSchemesSidePanelAndToolBar)
{
    ChooseScheme(core::kSchemeNight);
    ASSERT_EQ(core::CurrentColours().scheme, core::kSchemeNight);
    const Look night = Shown();
    ASSERT_LT(night.sideFace.lightness(), 60) << "a dark side panel at night " << night.sideFace.name().toStdString();

    form->btnInt1->click();
    form->ChartViewChanged();  // the pass after the chart has redrawn in its new symbols
    QApplication::processEvents();
    ASSERT_EQ(core::SettingsBlock.pres_mode, core::kPresInt1);
    ASSERT_EQ(core::CurrentColours().presMode, core::kPresInt1) << "the windows took the presentation";
    ASSERT_EQ(core::CurrentColours().scheme, core::kSchemeNight);
    const Look int1 = Shown();
    EXPECT_EQ(int1.sideFace, night.sideFace);
    EXPECT_EQ(int1.sideText, night.sideText);
    EXPECT_EQ(int1.toolBarFace, night.toolBarFace);

    // By day INT 1 keeps its own fixed window colours.
    ChooseScheme(core::kSchemeDay);
    EXPECT_EQ(Shown().sideFace, QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(NightColoursStartupTest, TheHarbourModePanelTakesTheSchemesStatusColoursAsItShowsAndAtEachChange)
{
    ChooseScheme(core::kSchemeNight);
    form->ckNoAlarm->click();
    ASSERT_TRUE(form->AlarmOffPanel->isVisible());
    ExpectStatusColours(*form->AlarmOffPanel, "shown at night");
    EXPECT_LT(form->AlarmOffPanel->FaceColor().lightness(), 60) << "not the day's bright yellow";
    // Every line whole: as high as its font, inside the panel, and the panel on the screen.
    for (const QLabel* line : form->AlarmOffPanel->findChildren<QLabel*>()) {
        EXPECT_GE(line->height(), QFontMetrics(line->font()).height()) << line->objectName().toStdString();
        EXPECT_TRUE(form->AlarmOffPanel->rect().contains(line->geometry())) << line->objectName().toStdString();
    }
    EXPECT_LE(form->AlarmOffPanel->mapTo(form.get(), QPoint(0, form->AlarmOffPanel->height())).y(), form->height());

    ChooseScheme(core::kSchemeDay);
    ExpectStatusColours(*form->AlarmOffPanel, "the scheme changed to day while shown");
    EXPECT_GT(form->AlarmOffPanel->FaceColor().lightness(), 100);
}

TEST_F(NightColoursStartupTest, TheScalePanelTakesTheWindowsButtonFaceWhenTheColoursChange)
{
    // At 1:300 000 with no chart drawn the panel shows the plain look (button face, window
    // text) once the view has drawn.
    ASSERT_TRUE(form->MainView->SetScale(300000, 0));
    ASSERT_TRUE(WaitFor([&] {
        form->iTimers1Timer1(nullptr);
        form->ShowDisplayedScale();
        return form->ZoomPanel->FaceColor() == form->palette().color(QPalette::Button);
    })) << "by day";
    ASSERT_GT(form->ZoomPanel->FaceColor().lightness(), 100);

    ChooseScheme(core::kSchemeNight);
    EXPECT_EQ(form->ZoomPanel->FaceColor(), form->palette().color(QPalette::Button)) << "the scheme chosen";
    EXPECT_LT(form->ZoomPanel->FaceColor().lightness(), 60) << "not the day's light grey";

    // The window colours follow the scheme on their own way as well (a colour change the
    // view reports after its drawing): the panel follows them without a new scale.
    test::SetWindowScheme(core::kSchemeDay);
    EXPECT_EQ(form->ZoomPanel->FaceColor(), form->palette().color(QPalette::Button)) << "the window colours by day";
    EXPECT_GT(form->ZoomPanel->FaceColor().lightness(), 100);
    test::SetWindowScheme(core::kSchemeNight);
    EXPECT_EQ(form->ZoomPanel->FaceColor(), form->palette().color(QPalette::Button)) << "the window colours at night";
    EXPECT_LT(form->ZoomPanel->FaceColor().lightness(), 60);
}

}  // namespace
}  // namespace korvan::mainwindow
