// Every window's texts from a language file, and the switch to the language the operator
// picks.

#include "mainwindow/links/routeexchange/ForRouteGeneration.h"
#include "mainwindow/TForm1.h"

#include <QComboBox>
#include <QToolButton>

#include <filesystem>
#include <optional>

#include "chartmanager/DisplaySettingsApply.h"
#include "chartmanager/Noticemanager.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/StartupState.h"
#include "mainwindow/navtools/BearingControls.h"
#include "mainwindow/sidepanel/F1HelpPanel.h"
#include "mainwindow/sidepanel/HarbourModePanel.h"
#include "mainwindow/links/navtools/ForEtaList.h"
#include "mainwindow/frame/LanguageLists.h"
#include "mainwindow/frame/LanguageReaders.h"
#include "mainwindow/form/CaptionFit.h"
#include "mainwindow/form/LanguageKeys.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/form/SidePagesRadioGroup.h"
#include "objects/windows/TQueryDlg.h"
#include "objects/windows/TWpDlg.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "viewinggroups/DisplaySettings.h"
#include "reports/language/LanguageTable.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::mainwindow {

namespace {
constexpr char kEnglishLanguageFile[] = "english.lng";
}  // namespace

void TForm1::ApplyLanguageTexts(const std::filesystem::path& languageFile)
{
    std::optional<win::IniFile> file;
    std::error_code error;
    if (!languageFile.empty() && std::filesystem::is_regular_file(languageFile, error)) file.emplace(languageFile);
    const win::IniFile* language = file ? &*file : nullptr;
    // Every window's captions, hints, list items and grid columns of the key table.
    const form::LanguageConditions conditions{.radarOrVideo = core::IniGlobals.vidorra_enabled,
                                              .trackToRoute = core::SettingsBlock.track2route != 0};
    form::LanguageWindows windows(*this);
    form::ApplyLanguageRows(windows, reports::language::LanguageRows(), language, conditions);
    // The lists that the switch rebuilds and the texts windows keep.
    const bool keypadOrControlUnit = core::KeypadPresent || core::Keyboard1Present || core::Keyboard2Present;
    if (cmbSetup != nullptr && cmbAux != nullptr)  // made with the setup panels
        FillSetupMenus(*cmbSetup, *cmbAux, language,
                       FunctionKeysOffered(ServiceMode, keypadOrControlUnit, core::IniGlobals.enable_keypad));
    TakeDataFunctionTexts(language);
    if (weather::TWeatherDlg2* weatherWindow = weather::WeatherDlg2()) weatherWindow->ApplyLanguage(language);
    form::FillLanguageTexts(language);
    ApplyWindowCodeRows(*this, language);  // reads the message texts just filled
    if (auto* bearing = findChild<BearingControls*>("BearingControls")) bearing->ApplyHintTexts();
    btnWpSpdClick(*this, nullptr);  // the speed basis button's text in the new language
    if (AlarmOffPanel != nullptr) ShowHarbourContourLine(*AlarmOffPanel, HarbourSafetyContour());
    if (F1Panel != nullptr) FillF1Panel(*F1Panel, language);
    const int dataFunction = rgDataData->ItemIndex();
    ShowDataFunctions();
    rgDataData->SetItemIndex(dataFunction);
    LoadChartSettingsTexts(languageFile);  // Chart manager links
    // The Std buttons show the display category before the hint just read, as the display
    // settings give it.
    const QString categoryHint = QString::fromStdString(
        chartmanager::CategoryButtonFor(viewinggroups::ActiveViewingGroupTree(), viewinggroups::ActiveDisplaySetting, CategoryHint).hint);
    for (QToolButton* button : {StdBtn, StdBtn2})
        if (button != nullptr) button->setToolTip(categoryHint);
    if (QWidget* twin = findChild<QWidget*>("StdBtnX")) twin->setToolTip(categoryHint);
    if (language != nullptr) chartmanager::GlobalNoticeManager.LoadTexts(*language);
    RefreshRouteGenerationTexts(*this);
    // The open text-entry windows take the keyboard of the new language.
    if (WpDlg != nullptr && WpDlg->isVisible()) {
        WpDlg->btnKbdClick(nullptr);
        WpDlg->UpdateRoute(true);
    }
    if (auto* information = findChild<objects::TQueryDlg*>("QueryDlg"); information && information->isVisible())
        information->FormShow();
    // The side pages keep their rows: a caption of the new language too wide for its button is
    // written smaller.
    if (ToolDlg != nullptr) {
        form::FitCaptions(*ToolDlg);
        form::FitPageTabs(*ToolDlg);  // the seven page tabs in one row, their captions whole
    }
    if (MainPanel != nullptr) form::FitButtonCaptions(*MainPanel);  // the data and route panels
    // The colour scheme and orientation choices of both tool bars, and the edit bars.
    for (QComboBox* list : {Daylight, DispMode, Daylight2, DispMode2})
        if (list != nullptr) form::FitChoices(*list);
    for (form::ToolBarStrip* bar : {RouteBar, LineBar, SymbBar})
        if (bar != nullptr) form::FitCaptions(*bar);
    // The object information window (its keyboard sized with the window), the object list and
    // the search pattern window keep their buttons' captions fitted as they show and resize.
    form::LanguageWindows captioned(*this);
    for (const char* name : {"QueryDlg", "DbObj", "SarDlg"})
        if (QWidget* window = captioned.Window(name)) form::KeepButtonCaptionsFitted(*window);
}

void TForm1::cmbLanguageChange(QObject*)
{
    const int index = cmbLanguage->currentIndex();
    // Without a language file the window keeps the texts it was built with; the menus still
    // follow the service mode.
    if (index < 0) {
        ApplyLanguageTexts({});
        return;
    }
    core::SettingsBlock.language = index;
    const std::string picked = cmbLanguage->itemText(index).toStdString() + ".lng";
    // Message boxes read the first entry's texts from the English file.
    LanguageFileName = index < 1 ? std::string(kEnglishLanguageFile) : picked;
    ApplyLanguageTexts(win::ProgramPath(picked));  // "*.lng" is listed without regard to case
}

}  // namespace korvan::mainwindow
