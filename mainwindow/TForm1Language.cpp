// The captions, hints and list items of the main window's controls from a language file.

#include "mainwindow/TForm1.h"

#include "core/settings/IniGlobals.h"
#include "mainwindow/form/LanguageKeys.h"

namespace korvan::mainwindow {

void TForm1::ApplyLanguageTexts(const std::filesystem::path& languageFile)
{
    const bool radarOrVideo = core::IniGlobals.vidorra_enabled;
    form::ApplyLanguageRows(*this, form::MainWindowLanguageRows(radarOrVideo), languageFile);
    LoadChartSettingsTexts(languageFile);  // Chart manager links
}

}  // namespace korvan::mainwindow
