// The weather window on its own, without a weather manager: the message it shows instead of
// its controls, the units page disabled, the legend page's list and pictures (and what it
// says of a picture it cannot show), and the option buttons' one-down rule with the sizes of
// their pages.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QStackedWidget>
#include <QToolButton>

#include "platform/win/IniFile.h"
#include "tests/TestSupport.h"
#include "weather/WeatherManager2.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::weather {
namespace {

using korvan::test::TempProgramFolder;

class WeatherWindowAlone : public ::testing::Test {
protected:
    WeatherWindowAlone() : saved_(WeatherManagerInstance) { WeatherManagerInstance = nullptr; }
    ~WeatherWindowAlone() override { WeatherManagerInstance = saved_; }

    void Picture(const char* name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        std::filesystem::create_directories(home / "Weatherlegend");
        ASSERT_TRUE(image.save(QString::fromStdString((home / "Weatherlegend" / name).string()), "PNG"));
    }

    TempProgramFolder home;
    TWeatherDlg2 window;

private:
    WeatherManager2* saved_;
};

TEST_F(WeatherWindowAlone, WithoutTheWeatherComponentItSaysSoAndItsPagesAreEmpty)
{
    window.show();
    EXPECT_EQ(window.PageControlLeft->currentWidget(), window.TabSheetMessage);
    EXPECT_EQ(window.StaticTextMessage->text(), "ERROR\n\nWeather components are not initalized");
    EXPECT_FALSE(window.PanelMessageButtons->isVisibleTo(&window)) << "no way out but a new start";
    EXPECT_EQ(window.size(), QSize(481, 255));

    // The units page at its width, wider where its captions need it: the knots box stands whole.
    window.sbtUnits->click();
    EXPECT_GE(window.width(), 847);
    EXPECT_EQ(window.height(), 255);
    const QRect knots(window.WUchbWindKnots->mapTo(&window, QPoint(0, 0)), window.WUchbWindKnots->minimumSizeHint());
    EXPECT_TRUE(window.rect().contains(knots)) << knots.right() << " of " << window.width();
    for (QComboBox* list : window.UnitCombos) {
        EXPECT_FALSE(list->isEnabled());
        EXPECT_EQ(list->currentIndex(), -1);
    }

    // One option button down at a time: pressing another raises the first without its hide.
    window.sbtAlarms->click();
    EXPECT_FALSE(window.sbtUnits->isChecked());
    EXPECT_TRUE(window.sbtAlarms->isChecked());
    window.sbtLegend->click();
    EXPECT_FALSE(window.sbtAlarms->isChecked());
    EXPECT_EQ(window.size(), QSize(954, 255));
    window.sbtLegend->click();
    EXPECT_EQ(window.size(), QSize(481, 255));
    // At base size the pages keep to the right of the left part, not over it.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.PageControlLeft->width(), 465);
    EXPECT_GE(window.PageControlClient->x(), 465);
}

TEST_F(WeatherWindowAlone, TheLegendPageShowsThePictureOrSaysWhyNot)
{
    Picture("pressure.png", 300, 120);
    Picture("wind_kn.png", 300, 120);
    window.show();
    window.sbtLegend->click();
    ASSERT_EQ(window.cmbLegend->count(), 12) << "the list without loaded data";
    EXPECT_EQ(window.cmbLegend->itemText(0), "Pressure");
    EXPECT_EQ(window.cmbLegend->itemText(11), "Cyclones");
    EXPECT_EQ(window.ImageLegend->property("legendFile").toString(), "pressure.png");
    EXPECT_FALSE(window.ImageLegend->pixmap().isNull());

    window.cmbLegend->setCurrentIndex(2);  // Wind: knots whatever the unit without a manager
    window.cmbLegendChange();
    EXPECT_EQ(window.ImageLegend->property("legendFile").toString(), "wind_kn.png");

    Picture("temp.png", 20000, 2);
    home.write("Weatherlegend/rain.png", "not a picture");
    struct Case {
        int item;
        const char* file;
    } cases[] = {{1, "temp.png"}, {4, "rain.png"}, {3, "current.png"}};  // too wide, not a PNG, missing
    for (const Case& c : cases) {
        window.cmbLegend->setCurrentIndex(c.item);
        window.cmbLegendChange();
        EXPECT_EQ(window.ImageLegend->text(), QString("The legend picture %1 cannot be shown.").arg(c.file)) << c.file;
        EXPECT_EQ(window.size(), QSize(954, 255)) << c.file;
    }
}

TEST_F(WeatherWindowAlone, ALanguageFileGivesItsTextsAndKeepsTheRest)
{
    home.write("deutsch.lng", "[WeatherDlg]\r\n10c=Eigene\r\n10e=Einfach\r\n11a=Keine\r\n");
    window.cmbCursorInfo->setCurrentIndex(3);
    const win::IniFile language(home / "deutsch.lng");
    window.ApplyLanguage(&language);
    EXPECT_EQ(window.btnViewMode->text(), "Eigene") << "the easy view shows: the button names the custom one";
    EXPECT_EQ(window.cmbCursorInfo->itemText(0), "Keine");
    EXPECT_EQ(window.cmbCursorInfo->itemText(1), "Cyclone") << "a key the file lacks keeps its text";
    EXPECT_EQ(window.CursorInfoMode, 3) << "the chosen item stays";
    window.btnViewModeClick();
    EXPECT_EQ(window.btnViewMode->text(), "Einfach");
}

}  // namespace
}  // namespace korvan::weather
