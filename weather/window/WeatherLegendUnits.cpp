// The weather window's legend page (the colour legend picture of a parameter from the
// Weatherlegend folder) and units page (the unit each kind of quantity is drawn in, and wind
// arrows in knots), both over the weather manager's layer settings.

#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QSlider>
#include <QStackedWidget>

#include <algorithm>

#include "platform/win/Paths.h"
#include "weather/LegendAndUnits.h"
#include "weather/WeatherManager2.h"
#include "weather/WeatherVocabulary.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::weather {

namespace {

constexpr int kLargestLegendSide = 4096;  // pixels: a picture beyond this is not a legend

// Gives null both for a missing manager and for one not yet initialised, so callers test a single
// pointer.
WeatherManager2* ReadyManager()
{
    WeatherManager2* manager = WeatherManagerInstance;
    return manager && manager->IsInitialized() ? manager : nullptr;
}

}  // namespace

// The combo box lists the loaded parameters that have a legend, or a fixed list when no data is
// loaded. Each item carries its weather class as item data, which cmbLegendChange reads back.
void TWeatherDlg2::ShowLegendPage()
{
    cmbLegend->clear();
    LeaveGraphPage();
    PageControlClient->setCurrentWidget(TabSheetLegend);
    SetWindowSize(kLegendWidth, kBaseHeight);
    WeatherManager2* manager = WeatherManagerInstance;
    if (manager && manager->IsDataLoaded() && !LoadedParams.empty()) {
        for (const TWParam& p : LoadedParams)
            if (p.Present && LegendListsClass(p.Type)) cmbLegend->addItem(QString::fromStdString(p.Name), p.Type);
        if (cmbLegend->count() > 0) {
            cmbLegend->setCurrentIndex(0);
            // Shown by an explicit call, because Qt sends no change signal when the index is
            // already 0.
            ShowLegendPicture(cmbLegend->itemData(0).toInt(), 0);
        }
        // With data loaded but no listed parameter the combo box stays empty; the fixed list is
        // not used instead.
        return;
    }
    for (const LegendEntry& entry : kLegendWithoutData) cmbLegend->addItem(entry.text, entry.weatherClass);
    cmbLegend->setCurrentIndex(0);
    // The class must be that of the first entry in kLegendWithoutData, since index 0 is what the
    // combo box shows.
    ShowLegendPicture(ce::weather::kPressure, 0);
}

void TWeatherDlg2::HideLegendPage()
{
    SetWindowSize(kBaseWidth, kBaseHeight);
    if (WtbTime->isEnabled()) WtbTime->setFocus();
}

void TWeatherDlg2::cmbLegendChange()
{
    // Clearing the combo box leaves index -1, which has no class to look up.
    if (cmbLegend->currentIndex() < 0) return;
    const int32_t weatherClass = cmbLegend->currentData().toInt();
    int32_t unit = 0;
    // Without a ready manager the unit stays 0.
    if (WeatherManager2* manager = ReadyManager()) manager->GetUnits(weatherClass, &unit);
    ShowLegendPicture(weatherClass, unit);
}

void TWeatherDlg2::ShowLegendPicture(int32_t weatherClass, int32_t unit)
{
    const WeatherManager2* manager = WeatherManagerInstance;
    // Without a manager the wind legend is chosen as if wind were drawn in knots.
    const std::string file = LegendFile(weatherClass, unit, !manager || manager->GetWindInKnots());
    // A class without a legend file leaves the previous picture and its property in place.
    if (file.empty()) return;
    // A missing, unreadable or oversized picture is named on the page, which keeps its size.
    QImageReader reader(QString::fromStdString((win::ProgramPath("Weatherlegend") / file).string()), "png");
    // The size is taken from the picture's header before any pixels are decoded, so an oversized
    // file is refused without allocating its image: 4096 x 4096 passes, 5000 x 100 does not.
    const QSize size = reader.size();
    const bool fits = size.isValid() && size.width() <= kLargestLegendSide && size.height() <= kLargestLegendSide;
    const QImage picture = fits ? reader.read() : QImage();
    if (picture.isNull()) {
        ImageLegend->setText(QString("The legend picture %1 cannot be shown.").arg(QString::fromStdString(file)));
        // The property names a file just while its picture is on the page, so it is emptied with
        // the message.
        ImageLegend->setProperty("legendFile", QString());
        return;
    }
    ImageLegend->setPixmap(QPixmap::fromImage(picture));
    ImageLegend->setProperty("legendFile", QString::fromStdString(file));
}

void TWeatherDlg2::ShowUnitsPage()
{
    PageControlClient->setCurrentWidget(TabSheetUnits);
    LeaveGraphPage();
    // Wider where the units' captions need it (a longer language).
    SetWindowSize(std::max(kUnitsWidth, PageControlLeft->width() + TabSheetUnits->minimumSizeHint().width()), kBaseHeight);
    WeatherManager2* manager = ReadyManager();
    for (int i = 0; i < kUnitListCount; ++i) {
        UnitCombos[i]->setEnabled(manager != nullptr);
        UnitLabels[i]->setEnabled(manager != nullptr);
        // Index -1 shows no unit. Should this reach UnitListChange, that returns at once, as it
        // needs a ready manager too.
        if (!manager) UnitCombos[i]->setCurrentIndex(-1);
    }
    WUchbWindKnots->setEnabled(manager != nullptr);
    if (!manager) return;
    WUchbWindKnots->setChecked(manager->GetWindInKnots());
    for (int i = 0; i < kUnitListCount; ++i) {
        int32_t unit = 0;
        // A failed read, or a unit the list does not hold, leaves the combo box at its earlier
        // choice.
        if (manager->GetUnits(UnitLists()[i].readClass, &unit) < 0) continue;
        if (const int index = UnitIndex(UnitLists()[i], unit); index >= 0) UnitCombos[i]->setCurrentIndex(index);
    }
}

void TWeatherDlg2::HideUnitsPage()
{
    SetWindowSize(kBaseWidth, kBaseHeight);
    if (WtbTime->isEnabled()) WtbTime->setFocus();
}

// The numbers index both UnitLists() and UnitCombos, so these handlers and the two tables must
// keep the same order.
void TWeatherDlg2::WUcmbPressureChange() { UnitListChange(0); }
void TWeatherDlg2::WUcmbTempChange() { UnitListChange(1); }
void TWeatherDlg2::WUcmbSpeedWindChange() { UnitListChange(2); }
void TWeatherDlg2::WUcmbSpeedCurrentChange() { UnitListChange(3); }
void TWeatherDlg2::WUcmbRainChange() { UnitListChange(4); }
void TWeatherDlg2::WUcmbHeightsChange() { UnitListChange(5); }
void TWeatherDlg2::WUcmbCycloneChange() { UnitListChange(6); }

// Writes the chosen unit to each class the list covers, then redraws if one of its redraw classes
// is active. The combo box entries must stand in the order of list.items, because the index is
// used for both.
void TWeatherDlg2::UnitListChange(int i)
{
    WeatherManager2* manager = ReadyManager();
    if (!manager) return;
    const UnitList& list = UnitLists()[i];
    const int index = UnitCombos[i]->currentIndex();
    const int32_t unit = index < 0 ? list.unitWithoutChoice : list.items[index].unit;
    for (const int32_t weatherClass : list.writeClasses) manager->SetUnits(weatherClass, unit);
    // The units are already stored here; without data there is nothing to redraw.
    if (!manager->IsDataLoaded()) return;
    manager->GetParamList(&LoadedParams);
    for (const int32_t weatherClass : list.redrawClasses)
        if (manager->GetActive(weatherClass)) {
            // Handing the list back once is enough, however many of the redraw classes are active,
            // so the first match ends the loop.
            manager->SetParamList(&LoadedParams, true);
            return;
        }
}

void TWeatherDlg2::WUchbWindKnotsClick()
{
    WeatherManager2* manager = WeatherManagerInstance;
    if (!manager) return;
    // Stored even without loaded data, since ShowLegendPicture reads the same setting to choose
    // its file.
    manager->SetWindInKnots(WUchbWindKnots->isChecked());
    if (manager->IsDataLoaded() && manager->GetActive(ce::weather::kWind)) manager->SetParamList(&LoadedParams, true);
}

}  // namespace korvan::weather
