// The captions, hints and list items of the main window's controls from a language file, and
// the switch to the language the operator picks.

#include "mainwindow/TForm1.h"

#include <QComboBox>

#include "chartmanager/Noticemanager.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/form/LanguageKeys.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"

namespace korvan::mainwindow {

namespace {
constexpr char kEnglishLanguageFile[] = "english.lng";
}  // namespace

void TForm1::ApplyLanguageTexts(const std::filesystem::path& languageFile)
{
    const bool radarOrVideo = core::IniGlobals.vidorra_enabled;
    const bool trackToRoute = core::SettingsBlock.track2route != 0;
    form::ApplyLanguageRows(*this, form::MainWindowLanguageRows(radarOrVideo, trackToRoute), languageFile);
    LoadChartSettingsTexts(languageFile);  // Chart manager links
    if (!languageFile.empty()) chartmanager::GlobalNoticeManager.LoadTexts(win::IniFile(languageFile));
}

void TForm1::cmbLanguageChange(QObject*)
{
    const int index = cmbLanguage->currentIndex();
    // Without a language file the window keeps the texts it was built with.
    if (index < 0) return;
    core::SettingsBlock.language = index;
    const std::string picked = cmbLanguage->itemText(index).toStdString() + ".lng";
    // Message boxes read the first entry's texts from the English file.
    LanguageFileName = index < 1 ? std::string(kEnglishLanguageFile) : picked;
    ApplyLanguageTexts(win::ProgramFolder() / picked);
}

}  // namespace korvan::mainwindow
