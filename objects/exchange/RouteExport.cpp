#include "objects/exchange/RouteExport.h"

#include <QString>

#include <algorithm>
#include <iterator>
#include <string>

#include "objects/exchange/RtzExchange.h"
#include "objects/routes/RoutePrintout.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

namespace {

constexpr RouteFileFormat kFormats[] = {{"Sorna LST file (*.lst)", ".lst"}, {"Excel CSV file (*.csv)", ".csv"},
                                        {"Text file (*.txt)", ".txt"},      {"PDF file (*.pdf)", ".pdf"},
                                        {"RTZ file (*.rtz)", ".rtz"},       {"RTZP file (*.rtzp)", ".rtzp"}};

// The object list's save dialog: its filter and the format of each filter line, in order.
constexpr char kExportFilter[] = "Sorna LST file (*.lst)|*.lst|Excel CSV file (*.csv)|*.csv|PDF file (*.pdf)|*.pdf|"
                                 "RTZ file (*.rtz)|*.rtz|RTZP file (*.rtzp)|*.rtzp";
constexpr RouteFileType kExportFilterTypes[] = {kRouteFileLst, kRouteFileCsv, kRouteFilePdf, kRouteFileRtz,
                                                kRouteFileRtzPackage};

bool IsExportType(RouteFileType type)
{
    return std::find(std::begin(kExportFilterTypes), std::end(kExportFilterTypes), type) != std::end(kExportFilterTypes);
}

// The export dialog's format for the last one used: a text file is offered as CSV, and a
// format the dialog does not list as LST.
RouteFileType ExportTypeFor(int lastType)
{
    if (lastType == kRouteFileText) return kRouteFileCsv;
    return IsExportType(RouteFileType(lastType)) ? RouteFileType(lastType) : kRouteFileLst;
}

int ExportFilterIndexOf(RouteFileType type)
{
    return int(std::find(std::begin(kExportFilterTypes), std::end(kExportFilterTypes), type) -
               std::begin(kExportFilterTypes)) + 1;
}

// The route's name with the extension of the last format used (a text file's is ".csv", the
// format the dialog offers for it; no format yet, or an unknown one, gives none); a ":" in the
// third place (a time such as "12:30 Oslo") becomes "#". Nothing for a route without a name.
std::string ProposedFileName(const core::R_typ& route, int lastType)
{
    std::string name(route.name);
    if (name.empty()) return {};
    if (name.size() > 2 && name[2] == ':') name[2] = '#';
    const bool known = lastType >= kRouteFileLst && lastType <= kRouteFileRtzPackage;
    return win::Cp1252ToUtf8(name) + (known ? RouteFileFormatOf(ExportTypeFor(lastType)).extension : "");
}

}  // namespace

void ReportRouteFileSaved(const std::filesystem::path& file, std::string_view savedText)
{
    vcl::ShowMessageBox(std::string(savedText) + " " + file.string(), "Saved", vcl::MB_OK | vcl::MB_ICONINFORMATION);
}

void ReportRouteFileSaveFailed(const std::string& reason)
{
    vcl::ShowMessageBox("File save failed\nReason:" + reason, "Save failed", vcl::MB_OK | vcl::MB_ICONERROR);
}

const RouteFileFormat& RouteFileFormatOf(int type)
{
    return kFormats[std::clamp(type, int(kRouteFileLst), int(kRouteFileRtzPackage)) - 1];
}

RouteFileType RouteFileTypeOf(const std::filesystem::path& file)
{
    const QString extension = QString::fromStdString(file.extension().string()).toLower();
    for (int type = kRouteFileLst; type <= kRouteFileRtzPackage; ++type)
        if (extension == RouteFileFormatOf(type).extension) return RouteFileType(type);
    return kRouteFileNone;
}

std::filesystem::path AskRouteFileExtension(const std::filesystem::path& typed, int proposed)
{
    std::filesystem::path suggested = typed;
    suggested.replace_extension(RouteFileFormatOf(proposed).extension);
    const std::string question = "You have specified filename '" + typed.filename().string() +
                                 "', but have selected the filetype '" + RouteFileFormatOf(proposed).description +
                                 "'.\n\nDo you want the filename changed to '" + suggested.filename().string() +
                                 " instead?";
    const int answer = vcl::ShowMessageBox(question, "Change route filename?", vcl::MB_YESNO | vcl::MB_ICONQUESTION);
    return answer == vcl::IDYES ? suggested : typed;
}

bool WriteRouteFile(core::R_typ& route, const std::filesystem::path& file, RouteFileType type,
                    ActiveRouteFileSources& sources)
{
    switch (type) {
    case kRouteFileRtz:
    case kRouteFileRtzPackage:
        return ExportRtz(route, file, sources.RouteSavedText());  // reports itself
    case kRouteFileCsv: {
        const ActiveRouteFileSources::StoredRoute stored = sources.ActiveStoredRoute();
        const win::WriteResult written = win::AtomicWriteFile(file, RouteCsvText(route, stored.texts, stored.time));
        if (!written) {
            win::LogError("WriteRouteFile", file.string() + ": " + written.error);
            ReportRouteFileSaveFailed(written.error);
            return false;
        }
        ReportRouteFileSaved(file, sources.RouteSavedText());
        return true;
    }
    case kRouteFileLst:
        if (!sources.WriteActiveRouteLst(file)) {
            ReportRouteFileSaveFailed("the route file was not written");
            return false;
        }
        ReportRouteFileSaved(file, sources.RouteSavedText());
        return true;
    case kRouteFilePdf: {
        std::string error;
        if (sources.SaveRouteReportPdf(file, error)) return true;
        if (!error.empty()) vcl::ShowMessageBox(error, "Save failed", vcl::MB_OK | vcl::MB_ICONERROR);
        return false;
    }
    default:
        return false;
    }
}

void ExportRouteToChosenFile(core::R_typ& route, int& lastType, ActiveRouteFileSources& sources)
{
    const RouteFileType proposed = ExportTypeFor(lastType);
    vcl::FileDialogRequest request;
    request.filter = kExportFilter;
    request.filterIndex = ExportFilterIndexOf(proposed);
    request.initialDir = (win::ProgramFolder() / "Data").string();
    request.fileName = ProposedFileName(route, lastType);
    request.overwritePrompt = true;
    vcl::FileDialogs& dialogs = vcl::FileDialogService();
    const std::optional<std::string> chosen = dialogs.Save(request);
    if (!chosen) return;
    // The filter line the dialog was left on is the format asked for; a typed name of another
    // format (or of none) is offered that format's extension.
    const int filterLine = dialogs.ChosenFilterIndex();
    const RouteFileType asked = filterLine >= 1 && filterLine <= int(std::size(kExportFilterTypes))
                                    ? kExportFilterTypes[filterLine - 1]
                                    : proposed;
    std::filesystem::path file = *chosen;
    if (RouteFileTypeOf(file) != asked) file = AskRouteFileExtension(file, asked);
    // A name kept in a route format is written in it; any other is written in the format asked
    // for, never left as an empty file reported as saved.
    RouteFileType type = RouteFileTypeOf(file);
    if (!IsExportType(type)) type = asked;
    lastType = type;
    WriteRouteFile(route, file, type, sources);
}

}  // namespace korvan::objects
