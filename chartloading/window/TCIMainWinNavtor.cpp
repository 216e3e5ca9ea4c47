// The Navtor chart jobs of the chart loading window: the source folder identified through the
// chart toolkit's SENC facade, the job chosen (install or update of a ready SENC database, a
// SENC database built from a NavStick's or an exchange set's ENC data, or a validation), the
// base media an update needs asked about, the start lines composed, the target database
// released from the chart views and the job handed to the SENC install manager.

#include <QCheckBox>
#include <QComboBox>
#include <QStackedWidget>

#include <vector>

#include "chartimport/S63Manager.h"
#include "chartimport/preparation/MissingBases.h"
#include "chartimport/senc/NavtorS63Manager.h"
#include "chartloading/install/NavtorInstallManager.h"
#include "chartloading/install/SdkResultText.h"
#include "chartloading/pages/SourcePages.h"
#include "chartloading/window/NavtorSource.h"
#include "chartloading/window/TCIMainWin.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Trace.h"

namespace korvan::chartloading {

namespace {

// Takes the place of the source's own name when the current set holds AIO data; a database chosen
// on the S-57 page still overrides it.
constexpr const char* kAioDatabase = "AIO";

// Mode of a SENC install, by what the source holds.
constexpr int32_t kBuildFromExchangeSet = 0;
constexpr int32_t kBuildFromNavStick = 1;
constexpr int32_t kInstallSencDatabase = 4;

// Splits the text at its line feeds and appends the pieces: "a\nb" adds "a" and "b", and "a\n"
// adds "a" and an empty line. Empty text still adds one empty line, so the callers test for that
// before they call.
void AddLines(std::vector<std::string>& lines, const std::string& text)
{
    size_t from = 0;
    for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) lines.push_back(text.substr(from, end - from));
    lines.push_back(text.substr(from));
}

// The missing-media question of an update; true when nothing is missing or the operator goes
// on. `text` keeps what was asked.
bool ContinueWithoutBases(const chartimport::S63Manager& manager, const std::vector<std::string>& missing, bool complete,
                          std::string& text)
{
    // Cleared first because the callers read it afterwards: it stays empty when no question was
    // needed, and then no lines are added to the job's start lines.
    text.clear();
    if (complete || missing.empty()) return true;
    text = chartimport::MissingBasesText(missing, manager.installedMedia.CountByCode(manager.mediaListing.dataServerCode) > 0);
    return vcl::ShowMessageBox(text + "\nContinue anyway?", "KORVAN Chart Loading",
                               vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_SYSTEMMODAL) == vcl::IDYES;
}

}  // namespace

// Hands out the shared facade only while it exists and reports itself available, so a caller needs
// just one null test for both conditions.
sorna::NavtorS63Manager* TCIMainWin::NavtorFacade() const
{
    sorna::NavtorS63Manager* facade = sorna::TheNavtorS63Manager;
    return facade != nullptr && facade->m_bAvailable ? facade : nullptr;
}

std::string TCIMainWin::SelectedS57SencDatabase() const
{
    // A name left in the box must not reach a job started from another page, so the page on show
    // and the tick are both tested. Empty means "keep the default name"; a typed "north" gives
    // "S57-north".
    if (PageControlChartRight->currentWidget() != ChartS57 || !ChartS57->CheckBoxS57SelDB->isChecked()) return {};
    const std::string typed = ChartS57->ComboBoxS57SelDB->currentText().toStdString();
    return typed.empty() ? std::string() : "S57-" + typed;
}

// Later assignments win: the source's name, then "AIO", then the database chosen on the S-57 page.
// StartNavtorJob applies the same order, and the two must stay in step because
// RemoveSencDatabaseAtSource releases the database under this name. No facade, an unknown source
// or an exception gives an empty name.
std::string TCIMainWin::GetNavtorDatabaseName()
{
    try {
        sorna::NavtorS63Manager* facade = NavtorFacade();
        if (facade == nullptr) return {};
        const NavtorSource source = IdentifyNavtorSource(*facade, SourceFolder);
        if (!source.recognised) return {};
        std::string name = source.name;
        if (engines_.manager && engines_.manager->currentSet.hasAio) name = kAioDatabase;
        if (const std::string selected = SelectedS57SencDatabase(); !selected.empty()) name = selected;
        return name;
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::GetNavtorDatabaseName", error.what());
        return {};
    }
}

// Everything that can end the job early, including the operator's answer, comes before the
// database is released. After the release, a path on which no job starts has to reach the
// reattachment at the end.
void TCIMainWin::StartNavtorJob()
{
    sorna::NavtorS63Manager* facade = NavtorFacade();
    chartimport::S63Manager* manager = engines_.manager;
    // The install manager runs one job at a time.
    if (facade == nullptr || manager == nullptr || !InstallManager || InstallManager->Running()) return;
    const NavtorSource source = IdentifyNavtorSource(*facade, SourceFolder);
    if (!source.recognised) {
        vcl::ShowMessageBox("The Navtor SDK doesn't recognize this directory as an ENC source.", "Error Encountered",
                            vcl::MB_OK | vcl::MB_ICONERROR | vcl::MB_SYSTEMMODAL);
        return;
    }
    const chartimport::S63_CD& set = manager->currentSet;
    const bool aio = set.hasAio;
    std::string name = aio ? std::string(kAioDatabase) : source.name;
    // A NavStick whose ready SENC is not newer than the installed one has nothing to install, so
    // it is validated instead. A SENC database that is not on a NavStick goes on to the install
    // even then.
    if (source.medium && source.senc && source.NotNewerThanInstalled()) {
        StartNavtorValidation();
        return;
    }
    if (const std::string selected = SelectedS57SencDatabase(); !selected.empty()) name = selected;
    // Kept in the manager as well, where ButtonResetDbClick reads it as the database to remove for
    // the S-57 page.
    manager->targetDatabase = name;

    std::vector<std::string> lines;
    if (source.senc) {
        const char* verb = source.installed ? "update" : "install";
        lines.push_back(std::string("Starting ") + verb + (source.medium ? " of Navtor Navstick SENC (" : " of Navtor SENC database (") +
                        name + ")");
    } else {
        manager->GetImportStartTexts(lines);
    }
    std::string missingText;
    // The base check is for ENC exchange sets alone: AIO data, ready SENC, NavSticks and plain
    // S-57 sets skip it and leave the text empty.
    if (!aio && !source.senc && !source.medium && !set.plainS57) {
        std::vector<std::string> missing;
        const bool complete = manager->CheckRequiredBases(set, missing, chartimport::RequiredBaseIds(set.statusEntries));
        // A "No" leaves here while the chart views still hold the database, so nothing has to be
        // undone.
        if (!ContinueWithoutBases(*manager, missing, complete, missingText)) return;
    }
    // Text is present here only if media were missing and the operator went on, so the start lines
    // keep a record of what was accepted.
    if (!aio && !source.senc && !missingText.empty()) AddLines(lines, missingText);

    ReleaseChartDatabase(name);
    // The SENC test comes first: a NavStick with a ready SENC gives 4, a NavStick with ENC data
    // gives 1, and any other source gives 0.
    const int32_t mode = source.senc ? kInstallSencDatabase : source.medium ? kBuildFromNavStick : kBuildFromExchangeSet;
    try {
        InstallManager->SetSourceKind(aio, source.medium, source.senc);
        const uint32_t result = InstallManager->StartInstall(mode, {source.jobFolder}, name, "", lines, LogFileName, {});
        // Zero means the job was taken, and the database stays released for it. Any other result,
        // like an exception, falls through to the reattachment.
        if (result == 0) return;
        win::LogError("TCIMainWin::StartNavtorJob", GetSdkResultText(result));
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::StartNavtorJob", error.what());
    }
    ReattachChartDatabase();  // no job took the database
}

void TCIMainWin::StartNavtorMediaImport()
{
    chartimport::S63Manager* manager = engines_.manager;
    if (!NavtorMode || NavtorFacade() == nullptr || manager == nullptr || !InstallManager || InstallManager->Running()) return;
    std::vector<std::string> lines;
    manager->GetImportStartTexts(lines);
    std::vector<std::string> folders;
    std::vector<std::string> descriptions;
    // Every entry of the listing: the toolkit builds the medium's databases as a whole.
    for (const chartimport::S63_MediaListingEntry& entry : manager->mediaListing.entries) {
        // Titles and folders are appended in the same pass, so the same index in both vectors
        // belongs to the same listing entry.
        descriptions.push_back(entry.title + " (" + entry.description + ")");
        std::string folder = entry.exchangeSet.path;
        // Adds the separator only where it is lacking: "/media/a" and "/media/a/" both end up as
        // "/media/a/ENC_ROOT".
        if (!folder.empty() && folder.back() != '/') folder += '/';
        folders.push_back(folder + "ENC_ROOT");
    }
    std::vector<std::string> missing;
    const bool complete = manager->CheckRequiredBasesOfMedia(manager->mediaListing, missing,
                                                             chartimport::RequiredBaseIds(manager->mediaListing.requiredBases));
    std::string missingText;
    if (!ContinueWithoutBases(*manager, missing, complete, missingText)) return;
    if (!missingText.empty()) AddLines(lines, missingText);
    // The toolkit names the databases: none is released from the views.
    try {
        // The install manager is told the kind before the start, as in StartNavtorJob; here the
        // data is neither AIO, nor a NavStick, nor a ready SENC.
        InstallManager->SetSourceKind(false, false, false);
        InstallManager->StartInstall(kBuildFromExchangeSet, folders, "", "", lines, LogFileName, descriptions);
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::StartNavtorMediaImport", error.what());
    }
}

// Also reached from StartNavtorJob, but it repeats the guards and identifies the source again, so
// it doesn't depend on its caller.
void TCIMainWin::StartNavtorValidation()
{
    sorna::NavtorS63Manager* facade = NavtorFacade();
    if (!NavtorMode || facade == nullptr || !InstallManager || InstallManager->Running()) return;
    const NavtorSource source = IdentifyNavtorSource(*facade, SourceFolder);
    if (!source.recognised) return;
    // An ENC source counts as a check of the installed database. A SENC source does so only when
    // it is not newer than the installed one; a newer one is announced and passed on as not
    // installed.
    const bool installed = !source.senc || source.NotNewerThanInstalled();
    const std::string line = std::string(installed ? "Starting validation of installed Navtor SENC database ("
                                                   : "Starting validation of Navtor SENC database (") +
                             source.name + ")";
    try {
        InstallManager->StartValidation(source.jobFolder, installed, {line}, LogFileName);
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::StartNavtorValidation", error.what());
    }
}

}  // namespace korvan::chartloading
