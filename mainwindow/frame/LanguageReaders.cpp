/*
 * Applies those language file texts that windows hold in variables or switch at run time, beyond a
 * plain caption. ReadTexts collects the texts of one named reader from the language table, and one
 * Apply function per window stores them and updates what the window shows at that moment.
 * ApplyWindowCodeRows drives this: it finds the windows as named children of the main form, skips
 * those that do not exist, and finally refreshes the grids and lists that display the texts.
 */
#include "mainwindow/frame/LanguageReaders.h"

#include <QPushButton>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "alerts/windows/TAlarmDlg.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/LanguageTexts.h"
#include "navtools/brglist/TBrgList.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TQueryDlg.h"
#include "objects/windows/TTrackDlg.h"
#include "platform/win/IniFile.h"
#include "reports/language/LanguageTable.h"
#include "reports/windows/TScreenDlg.h"

namespace korvan::mainwindow {

namespace {

using reports::language::Field;
using reports::language::LanguageRow;

// The readers of the main window's own lists and panels (the setup menus, the data functions,
// the F1 panel, the indications) and of the weather window, then the ones below.
constexpr std::string_view kBuiltReaders[] = {"SetupMenus",  "DataFunctions",     "F1Panel",
                                              "Notices",     "WeatherViewMode",   "WeatherCursorInfo",
                                              "ScreenDlgTexts", "QueryPictureCaptions", "TrackPeriods",
                                              "LibraryExportCaption", "BrgListExportCaptions", "MapConfig",
                                              "ChartSettingsPage"};

// The texts of a reader's rows in reading order, each read with the row's default: its
// literal default, else `current` of the same position.
std::vector<QString> ReadTexts(const win::IniFile& language, std::string_view reader, const std::vector<QString>& current)
{
    // Positions count: callers use the result by index, so the order of a reader's rows in the
    // table has to match the order in which its caller unpacks them and lists `current`.
    std::vector<QString> texts;
    for (const LanguageRow& row : reports::language::LanguageRows()) {
        if (row.field != Field::Code || reader != row.target) continue;
        // texts.size() is the index of the row being read. The third row of a reader without a
        // literal default therefore falls back to current[2], or to an empty text when `current`
        // is shorter.
        const QString fallback = row.literalDefault != nullptr ? QString::fromUtf8(row.literalDefault)
                                 : texts.size() < current.size() ? current[texts.size()]
                                                                 : QString();
        texts.push_back(QString::fromStdString(language.ReadString(row.section, row.key, fallback.toStdString())));
    }
    return texts;
}

void ApplyScreenshotTexts(reports::TScreenDlg& window, const win::IniFile& language)
{
    const std::vector<QString> texts = ReadTexts(
        language, "ScreenDlgTexts", {window.ShowListText, window.HideListText, window.TakeScreenshotText, window.ExportText});
    // The window's state is told from its captions, so it must be read before the stored texts
    // change; afterwards the old caption would match neither of the new ones.
    const bool listShown = window.ButtonList->text() != window.ShowListText;
    const bool exporting = window.ButtonScreenshot->text() == window.ExportText;
    window.ShowListText = texts[0];
    window.HideListText = texts[1];
    window.TakeScreenshotText = texts[2];
    window.ExportText = texts[3];
    // Each button gets the new wording of the state it was in, so a language change does not
    // switch a list or an export.
    window.ButtonList->setText(listShown ? window.HideListText : window.ShowListText);
    window.ButtonScreenshot->setText(exporting ? window.ExportText : window.TakeScreenshotText);
}

void ApplyPictureCaptions(objects::TQueryDlg& window, const win::IniFile& language)
{
    // The add-picture caption defaults to the query button's text, as the file button shows it.
    const bool adding = window.FileBtn->text() == QString::fromStdString(window.addPictureCaption);
    // `adding` is worked out first because it compares the button with the old caption, which is
    // replaced below.
    const std::vector<QString> texts =
        ReadTexts(language, "QueryPictureCaptions", {window.QueryBtn->text(), QString::fromStdString(window.showPictureCaption)});
    window.addPictureCaption = texts[0].toStdString();
    window.showPictureCaption = texts[1].toStdString();
    window.FileBtn->setText(adding ? texts[0] : texts[1]);
}

void ApplyTrackPeriods(objects::TTrackDlg& window, const win::IniFile& language)
{
    // Current texts serve as defaults: index 0 and 1 are the two hour words, and from index 2 on
    // come the entries of the time box. Its entry 0 is left out, so entry 1 stands at index 2.
    std::vector<QString> current{window.HourWord, window.HoursWord};
    for (int i = 1; i < window.cbTimeLast->count(); ++i) current.push_back(window.cbTimeLast->itemText(i));
    const std::vector<QString> texts = ReadTexts(language, "TrackPeriods", current);
    // Splits the texts the same way as `current`: the two words first, the remainder as the list
    // of periods. The reader needs at least two rows for this.
    window.SetPeriodTexts(texts[0], texts[1], QStringList(texts.begin() + 2, texts.end()));
}

// The route library's Export caption (its button shows it for the object lists).
void ApplyLibraryExportCaption(objects::TDbObjWindow& window, const win::IniFile& language)
{
    const std::vector<QString> texts =
        ReadTexts(language, "LibraryExportCaption", {QString::fromStdString(window.ExportCaption())});
    window.SetExportCaption(texts[0].toStdString());
    // While the button reads "Options" it keeps that caption; the new Export text is then only
    // stored through SetExportCaption.
    if (window.btnExport->text() != "Options") window.btnExport->setText(texts[0]);
}

// The bearing list's Export caption, and its Import caption from the route library's Import
// button.
void ApplyBearingExportCaptions(navtools::brglist::TBrgList& bearings, const objects::TDbObjWindow* library,
                                const win::IniFile& language)
{
    const std::vector<QString> texts = ReadTexts(language, "BrgListExportCaptions", {bearings.ExportCaption()});
    // Without a library window there is no button to copy from, and the English word is used.
    bearings.SetExportCaptions(texts[0], library != nullptr ? library->btnImport->text() : QStringLiteral("Import"));
}

}  // namespace

bool LanguageReaderBuilt(std::string_view reader)
{
    // An exact, case-sensitive match against the list above.
    return std::find(std::begin(kBuiltReaders), std::end(kBuiltReaders), reader) != std::end(kBuiltReaders);
}

void ApplyWindowCodeRows(TForm1& form, const win::IniFile* language)
{
    // Without a language file no texts are read or replaced, but the refresh further down still
    // runs.
    if (language != nullptr) {
        if (auto* screens = form.findChild<reports::TScreenDlg*>("ScreenDlg")) ApplyScreenshotTexts(*screens, *language);
        if (auto* information = form.findChild<objects::TQueryDlg*>("QueryDlg")) ApplyPictureCaptions(*information, *language);
        if (auto* tracks = form.findChild<objects::TTrackDlg*>("TrackDlg")) ApplyTrackPeriods(*tracks, *language);
        auto* library = form.findChild<objects::TDbObjWindow*>("DbObj");
        if (library != nullptr) ApplyLibraryExportCaption(*library, *language);
        if (auto* bearings = form.findChild<navtools::brglist::TBrgList*>("BrgList"))
            ApplyBearingExportCaptions(*bearings, library, *language);
    }
    // The windows whose grids and lists show the texts just replaced.
    if (auto* library = form.findChild<objects::TDbObjWindow*>("DbObj")) {
        library->SetSortCaptions(form::LanguageText(form::kTextLibrarySearchModified, "modified"),
                                 form::LanguageText(form::kTextLibrarySearchCentre, "map center"));
        // Sorting goes back to the first entry and searching to the fifth, or to the last one if
        // there are fewer: six entries give index 4, three give 2, an empty box gives -1, which
        // selects nothing.
        library->cmbSort->setCurrentIndex(0);
        library->cmbSearch->setCurrentIndex(std::min(4, library->cmbSearch->count() - 1));
        if (library->isVisible()) library->UpdateSearchControls();
    }
    if (auto* bearings = form.findChild<navtools::brglist::TBrgList*>("BrgList")) bearings->RefreshGrid();
    // Runs the show handler again by hand, as a window that is already open gets no new show
    // event; a hidden one is left alone.
    if (form.AlarmDlg != nullptr && form.AlarmDlg->isVisible()) form.AlarmDlg->FormShow();
}

}  // namespace korvan::mainwindow
