#pragma once
// The route in the editor written to a file the operator names: an LST route file, the CSV
// route table, an RTZ file or an RTZ package. The object list's Export and the text window's
// Save in route mode both write through here. Outcomes are reported under "Saved" or
// "Save failed" through the message box service. Main thread only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/state/RouteRecord.h"
#include "objects/list/ObjectTexts.h"

namespace korvan::objects {

// The route formats, numbered as the exports remember the last one used.
enum RouteFileType : int {
    kRouteFileNone = 0,
    kRouteFileLst = 1,
    kRouteFileCsv = 2,
    kRouteFileText = 3,
    kRouteFilePdf = 4,
    kRouteFileRtz = 5,
    kRouteFileRtzPackage = 6,
};

struct RouteFileFormat {
    const char* description;  // "Excel CSV file (*.csv)"
    const char* extension;    // ".csv"
};

// The format of a type (types outside 1..6 are taken as the nearest one).
const RouteFileFormat& RouteFileFormatOf(int type);

// The format named by the file's extension (any case); none for any other extension.
RouteFileType RouteFileTypeOf(const std::filesystem::path& file);

// Offers the typed name with the extension of `proposed` instead ("Change route filename?"):
// the changed name on Yes, the typed one on No. Asked when the typed name's extension is not
// one of the formats the dialog offered.
std::filesystem::path AskRouteFileExtension(const std::filesystem::path& typed, int proposed);

// The exports' outcome: "The route has been saved as <file>" under "Saved", or
// "File save failed\nReason:<reason>" under "Save failed".
void ReportRouteFileSaved(const std::filesystem::path& file, std::string_view savedText);
void ReportRouteFileSaveFailed(const std::string& reason);

// What writing the route in the editor needs of the program.
class ActiveRouteFileSources {
public:
    virtual ~ActiveRouteFileSources() = default;
    // The tagged texts of the active route's first point in the store (empty when none) and
    // the route's stored time (seconds since 1970; 0 when it is not stored).
    struct StoredRoute {
        ObjectTexts texts;
        uint32_t time = 0;
    };
    virtual StoredRoute ActiveStoredRoute() = 0;
    // The language's text that the "Saved" box puts before the file ("The route has been saved as").
    virtual std::string RouteSavedText() const = 0;
    // The active route as an LST route file; false when nothing was written.
    virtual bool WriteActiveRouteLst(const std::filesystem::path& file) = 0;
    // The route report of the active route handed to the report viewer for a PDF into `file`;
    // the outcome arrives later. False when it was not handed over, with the text to show under
    // "Save failed" in `error` (empty when the viewer showed it itself).
    virtual bool SaveRouteReportPdf(const std::filesystem::path& file, std::string& error) = 0;
};

// Writes `route` (the route in the editor) to `file` as `type` (LST, CSV, PDF, RTZ or RTZ
// package; a route of one waypoint gives no RTZ and no message). Zero route defaults are set
// to 8.0 kn, 0.10 NM and 0.10 NM first for CSV and RTZ. Reports the outcome; true when written.
// A PDF is the route report, which the report viewer writes and reports on later: true when it
// was handed over.
bool WriteRouteFile(core::R_typ& route, const std::filesystem::path& file, RouteFileType type,
                    ActiveRouteFileSources& sources);

// The object list's Export: the save dialog in the program's Data folder with the formats LST,
// CSV, PDF, RTZ and RTZP, the last format used preselected and the route's name proposed, then
// the file written in the format of its extension (the preselected format for a name without
// one). `lastType` is read and, when a format was taken, set to it.
void ExportRouteToChosenFile(core::R_typ& route, int& lastType, ActiveRouteFileSources& sources);

}  // namespace korvan::objects
