// The weather window's easy and custom views: their controls filled from the layer settings in
// force, and the operator's choices turned into presentations and handed to the weather manager.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <exception>

#include "platform/win/Trace.h"
#include "weather/WeatherManager2.h"
#include "weather/WeatherVocabulary.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::weather {

using namespace ce::weather;

namespace {

// The values index EasyButtons directly, and EasyButtonOf returns positions of the same kind, so
// this order has to agree with kEasyButtonClass as well as with the caption, name and handler
// tables of the form. A theme moved in one place alone would light or apply another theme's
// button.
enum EasyButton { kEasyPres, kEasyWind, kEasyWaves, kEasyCyclones, kEasyAlarms, kEasyTemp, kEasyClouds, kEasyRain };

// Gives the button position for a layer's class, or -1 for a class that has no easy button; the
// result must be tested before it is used as an index.
int EasyButtonOf(int32_t weatherClass)
{
    for (int i = 0; i < kEasyButtonCount; ++i)
        if (kEasyButtonClass[i] == weatherClass) return i;
    return -1;
}

// The layer's class travels as the item's data, not as its position. An empty combo has index -1
// and yields 0, the same answer as the "Off" item.
int32_t ChosenClass(const QComboBox* combo) { return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt(); }

bool IsOff(const QComboBox* combo) { return ChosenClass(combo) == 0; }

// Adds the layer in any case, but selects it only while the combo still stands at "Off", so the
// first layer that qualifies wins. With two such layers added at positions 1 and 2, position 1
// stays selected.
void AddAndMaybeChoose(QComboBox* combo, const TWParam& p, bool choose)
{
    combo->addItem(QString::fromStdString(p.Name), p.Type);
    if (choose && IsOff(combo)) combo->setCurrentIndex(combo->count() - 1);
}

}  // namespace

// Resets the requested page's controls, then enables and sets them from the list the manager puts
// in LoadedParams. That same list is later changed and sent back by ApplyEasyView and
// ApplyCustomView. Without a manager or loaded data the controls stay in their reset state, with
// the combos offering nothing but "Off".
void TWeatherDlg2::FillViewControls(bool easy, bool custom)
{
    // Clearing, filling and selecting in a combo emit currentIndexChanged, which is bound to the
    // custom handlers. Without this flag they would send half-filled choices to the manager.
    FillingViews = true;
    try {
        if (easy)
            for (QToolButton* button : EasyButtons) button->setEnabled(false), button->setChecked(false);
        if (custom) {
            for (QComboBox* combo : {cmbCustomArea, cmbCustomLines1, cmbCustomLines2, cmbCustomValues}) {
                combo->clear();
                combo->addItem("Off", 0);
                combo->setCurrentIndex(0);
            }
            for (QCheckBox* box : {chbCustomWind, chbCustomTotalWaves, chbCustomSwell, chbCustomAlarms, chbCustomCyclones})
                box->setEnabled(false), box->setChecked(false);
        }
        WeatherManager2* manager = WeatherManagerInstance;
        // The tests run left to right, so the manager is checked for null before it is used; a
        // negative result from GetParamList counts as having no layers.
        if (manager && manager->IsDataLoaded() && manager->GetParamList(&LoadedParams) >= 0) {
            for (const TWParam& p : LoadedParams) {
                // A layer that is not present is left out of the combos, and its button or check
                // box keeps the disabled state from the reset.
                if (!p.Present) continue;
                if (const int b = EasyButtonOf(p.Type); easy && b >= 0) {
                    EasyButtons[b]->setEnabled(true);
                    EasyButtons[b]->setChecked(EasyButtonShowsDown(p));
                }
                if (!custom) continue;
                // Alarm zones are kept out of the area list because their area is switched by the
                // Alarms check box below.
                if (p.CanArea && p.Type != kAlarmZone) AddAndMaybeChoose(cmbCustomArea, p, p.Active && p.ShowArea);
                if (p.CanLines && p.Type != kCycloneTrack) {
                    const bool shown = p.Active && p.ShowLines;
                    const bool first = shown && IsOff(cmbCustomLines1);
                    AddAndMaybeChoose(cmbCustomLines1, p, first);
                    AddAndMaybeChoose(cmbCustomLines2, p, shown && !first);
                }
                // A layer that can draw point symbols counts as shown by value only when
                // PointSymbol is set. With CanPointSymbol and ShowValues on but PointSymbol off,
                // it is left unselected here and counts as arrows in the next step.
                if (p.CanValues && p.Type != kPressureCentres && p.Type != kAlarmZone && p.Type != kCyclone)
                    AddAndMaybeChoose(cmbCustomValues, p, p.Active && (p.PointSymbol || (p.ShowValues && !p.CanPointSymbol)));
                const bool arrows = p.Active && p.ShowValues && !p.PointSymbol;
                switch (p.Type) {
                case kWind: chbCustomWind->setEnabled(true), chbCustomWind->setChecked(arrows); break;
                case kSwellWaves: chbCustomSwell->setEnabled(true), chbCustomSwell->setChecked(arrows); break;
                case kTotalWaves: chbCustomTotalWaves->setEnabled(true), chbCustomTotalWaves->setChecked(arrows); break;
                case kAlarmZone: chbCustomAlarms->setEnabled(true), chbCustomAlarms->setChecked(p.Active && p.ShowArea); break;
                case kCyclone: chbCustomCyclones->setEnabled(true), chbCustomCyclones->setChecked(p.Active && p.ShowValues); break;
                default: break;
                }
            }
        }
    } catch (const std::exception& e) {
        // The controls stay as far as they were filled.
        win::LogError("TWeatherDlg2::FillViewControls", e.what());
    }
    // Reached after a caught exception too; if the flag stayed set, the view handlers would go on
    // ignoring the operator.
    FillingViews = false;
}

// Reads the pressed buttons as a set of themes, has ApplyEasyThemes work them into LoadedParams
// and hands the whole list to the manager. It relies on an earlier FillViewControls having filled
// that list, and does nothing while it is empty.
void TWeatherDlg2::ApplyEasyView()
{
    WeatherManager2* manager = WeatherManagerInstance;
    if (!manager || !manager->IsDataLoaded() || LoadedParams.empty()) return;
    // A disabled button counts as up whatever its checked state, so a layer that is not present
    // cannot ask for its theme.
    auto pressed = [this](int b) { return EasyButtons[b]->isEnabled() && EasyButtons[b]->isChecked(); };
    const EasyThemes themes{.pressure = pressed(kEasyPres),
                            .wind = pressed(kEasyWind),
                            .waves = pressed(kEasyWaves),
                            .cyclones = pressed(kEasyCyclones),
                            .alarms = pressed(kEasyAlarms),
                            .temperature = pressed(kEasyTemp),
                            .clouds = pressed(kEasyClouds),
                            .rain = pressed(kEasyRain)};
    ApplyEasyThemes(themes, LoadedParams);
    manager->SetParamList(&LoadedParams, true);
}

void TWeatherDlg2::sbtEasyPresClick() { EasyButtonClick(kEasyPres); }
void TWeatherDlg2::sbtEasyWindClick() { EasyButtonClick(kEasyWind); }
void TWeatherDlg2::sbtEasyAlarmsClick() { EasyButtonClick(kEasyAlarms); }
void TWeatherDlg2::sbtEasyCyclonesClick() { EasyButtonClick(kEasyCyclones); }
void TWeatherDlg2::sbtEasyWavesClick() { EasyButtonClick(kEasyWaves); }
void TWeatherDlg2::sbtEasyTempClick() { EasyButtonClick(kEasyTemp); }
void TWeatherDlg2::sbtEasyCloudsClick() { EasyButtonClick(kEasyClouds); }
void TWeatherDlg2::sbtEasyRainClick() { EasyButtonClick(kEasyRain); }

// Settles which buttons may be down together before the view is applied. Qt has already toggled
// the clicked button when this runs. Waves and temperature each raise the other and also clouds
// and rain, while pressure, wind, alarms and cyclones raise nothing.
void TWeatherDlg2::EasyButtonClick(int button)
{
    if (FillingViews) return;
    // setChecked does not emit clicked, the signal these buttons are bound to, so raising a button
    // does not lead back into EasyButtonClick.
    auto raise = [this](std::initializer_list<int> buttons) {
        for (int b : buttons) EasyButtons[b]->setChecked(false);
    };
    const bool pointThemeDown = EasyButtons[kEasyPres]->isChecked() || EasyButtons[kEasyWind]->isChecked() ||
                                EasyButtons[kEasyAlarms]->isChecked() || EasyButtons[kEasyCyclones]->isChecked();
    switch (button) {
    case kEasyWaves: raise({kEasyTemp, kEasyClouds, kEasyRain}); break;
    case kEasyTemp: raise({kEasyWaves, kEasyClouds, kEasyRain}); break;
    // Clouds and rain may share the chart only while no point theme is down. Clicking Clouds with
    // Rain down keeps both; if Wind is down as well, Rain is raised.
    case kEasyClouds:
        raise({kEasyTemp, kEasyWaves});
        if (pointThemeDown) raise({kEasyRain});
        break;
    case kEasyRain:
        raise({kEasyTemp, kEasyWaves});
        if (pointThemeDown) raise({kEasyClouds});
        break;
    default: break;
    }
    ApplyEasyView();
}

// Collects the custom page into one set of choices, with class 0 standing for a combo at "Off",
// and applies it through LoadedParams as the easy view does.
void TWeatherDlg2::ApplyCustomView()
{
    WeatherManager2* manager = WeatherManagerInstance;
    if (!manager) return;
    // A box that is checked but disabled counts as off.
    auto on = [](const QCheckBox* box) { return box->isEnabled() && box->isChecked(); };
    const CustomChoices choices{.area = ChosenClass(cmbCustomArea),
                                .lines1 = ChosenClass(cmbCustomLines1),
                                .lines2 = ChosenClass(cmbCustomLines2),
                                .values = ChosenClass(cmbCustomValues),
                                .windArrows = on(chbCustomWind),
                                .swellArrows = on(chbCustomSwell),
                                .totalWavesArrows = on(chbCustomTotalWaves),
                                .alarms = on(chbCustomAlarms),
                                .cyclones = on(chbCustomCyclones)};
    ApplyCustomChoices(choices, LoadedParams);
    manager->SetParamList(&LoadedParams, true);
}

void TWeatherDlg2::cmbCustomAreaChange() { CustomChoiceChange(); }
void TWeatherDlg2::cmbCustomLines1Change() { CustomChoiceChange(); }
void TWeatherDlg2::cmbCustomLines2Change() { CustomChoiceChange(); }
void TWeatherDlg2::chbCustomAlarmsClick() { CustomChoiceChange(); }
void TWeatherDlg2::chbCustomCyclonesClick() { CustomChoiceChange(); }
void TWeatherDlg2::chbCustomWindClick() { CustomChoiceChange(); }
void TWeatherDlg2::chbCustomTotalWavesClick() { CustomChoiceChange(); }
void TWeatherDlg2::chbCustomSwellClick() { CustomChoiceChange(); }

// Shared by the controls whose change needs nothing but a new application of the page. The values
// combo has its own handler because it must adjust the arrow boxes first.
void TWeatherDlg2::CustomChoiceChange()
{
    if (!FillingViews) ApplyCustomView();
}

// Keeps one layer from being drawn both as values and as arrows: choosing wind values clears and
// disables the Wind box, and choosing another class enables it again. The boxes are settled before
// ApplyCustomView reads them, and setChecked emits no clicked, so the view is applied once.
void TWeatherDlg2::cmbCustomValuesChange()
{
    if (FillingViews) return;
    const int32_t chosen = ChosenClass(cmbCustomValues);
    for (auto [box, weatherClass] : {std::pair{chbCustomWind, kWind}, std::pair{chbCustomSwell, kSwellWaves},
                                     std::pair{chbCustomTotalWaves, kTotalWaves}}) {
        if (chosen == weatherClass) box->setChecked(false);
        box->setEnabled(chosen != weatherClass);
    }
    ApplyCustomView();
}

// Switches between the two pages. The page about to appear is refilled from the manager first, so
// it starts from the settings the other page left in force, and the button's caption then names
// the page a further click leads to.
void TWeatherDlg2::btnViewModeClick()
{
    // The width is kept and only the height goes back to its base, provided none of these four
    // sheet buttons is down.
    if (!sbtLegend->isChecked() && !sbtUnits->isChecked() && !sbtTimeline->isChecked() && !sbtAlarms->isChecked())
        SetWindowSize(width(), kBaseHeight);
    if (PageControlVisibility->currentWidget() == TabSheetVisEasy) {
        FillViewControls(false, true);
        PageControlVisibility->setCurrentWidget(TabSheetVisCustom);
        btnViewMode->setText(QString::fromStdString(EasyCaption));
    } else {
        FillViewControls(true, false);
        PageControlVisibility->setCurrentWidget(TabSheetVisEasy);
        btnViewMode->setText(QString::fromStdString(CustomCaption));
    }
}

}  // namespace korvan::weather
