#pragma once
// Records of the route library. Records refer to each other only through full paths, which
// are the keys of the library's ordered maps (byte order, case-sensitive). Paths use "/"; a
// folder path ends in "/".

#include <string>
#include <vector>

#include "core/state/RouteRecord.h"

namespace korvan::routefiles {

// One scanned folder that holds at least one route file.
struct RouteFolder {
    std::string Name;           // last component of the path; empty for the root folder
    std::string Path;           // full path, ending in "/"
    std::string TagText;        // "North Sea, alt, " for the folder North Sea/alt below the root
    bool IsAltFolder = false;   // the lower-cased Name equals the alternatives keyword
    std::string AltFolderPath;  // this folder's alternatives sub-folder, or empty
    std::vector<std::string> Files;  // full paths of its route files, in listing order
};

// One alternative route of a main route (or of the current route).
struct AltRouteFile {
    int32_t FromIndex = -1;  // waypoint where it leaves the route it was matched against
    int32_t ToIndex = -1;    // waypoint of that route where it rejoins
    std::string ParentPath;  // the alternative it branches from; empty for the main route
    std::string Name;        // the alternative route's name
    std::string Path;        // its file, a key of the library's Files
    bool Available = false;  // can be applied now
    bool Selected = false;   // spliced into the current route
    bool Direct = false;     // made against the main route as loaded
    int32_t SelectOrder = -1;
};

// A route that can be taken at a waypoint; an empty RoutePath is the main route.
struct WPAltOption {
    int32_t RejoinIndex = 0;
    std::string RoutePath;
    friend bool operator==(const WPAltOption&, const WPAltOption&) = default;
};

// One waypoint of the current route.
struct RouteWPAlts {
    std::string SourcePath;  // file the waypoint came from; empty for the main route
    std::string ParentPath;  // ParentPath of that alternative
    std::vector<WPAltOption> Options;  // ascending RejoinIndex
};

// One route file; also the type of the current route.
struct RouteFile {
    std::string FileName;    // with extension, without folder
    std::string FolderPath;  // the key of its folder
    double FileTime = 0;     // last write, local time, days since 30 December 1899
    std::string LoadError;
    bool IsAlternative = false;
    core::R_typ Route;       // the empty record until loaded
    float LengthNm = 0;      // total length of the route's legs; 0 below 2 waypoints
    bool Loaded = false;
    std::vector<RouteWPAlts> WPAlts;         // only in the current route: one per waypoint
    std::vector<AltRouteFile> Alternatives;  // main routes: their alternatives
    int32_t SelectCounter = 0;

    std::string FullPath() const { return FolderPath + FileName; }
};

// One route of the object list: a stored route or a library route.
struct Rselect_typ {
    std::string name;          // a stored route without a name: 0xE5 and its id as "%9d"
    std::string fromText, toText, ownerText, tagsText, passwordText;
    std::string routingName;   // weather-routing request name of a stored route
    std::string libraryKey;    // the file of a library route; empty for stored routes
    double storedDate = 0;     // days since 30 December 1899, local
    double distFrom = 0;       // NM, reference position to the first waypoint
    double distTo = 0;         // NM, reference position to the last waypoint
    double distPassing = 0;    // NM, reference position to the nearest waypoint (0 in the library)
    double lengthNm = 0;
    int16_t wpCount = 0;
    int32_t routeId = 0;       // store id; 0 for library routes
    int32_t listIndex = -1;    // row in the list, -1 when not shown
};

}  // namespace korvan::routefiles
