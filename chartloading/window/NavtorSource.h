#pragma once
// What the chart toolkit makes of the chart loading window's source folder: a Navtor medium
// (NavStick) with a ready SENC database or with ENC data, a SENC database folder, or ENC data
// whose SENC database the toolkit can name; the database the source becomes or is, the folder a
// SENC job takes, and the compilation dates of the source's and of the installed database.

#include <string>

#include "chartimport/senc/NavtorGeodatabase.h"

namespace sorna {
class NavtorS63Manager;
}

namespace korvan::chartloading {

struct NavtorSource {
    bool recognised = false;
    std::string name;       // the SENC database the source becomes or is
    std::string jobFolder;  // the folder handed to the job
    bool medium = false;    // a Navtor medium
    bool senc = false;      // a ready SENC database rather than ENC data
    bool installed = false; // a database of that name is installed
    sorna::DateTime mediumCompiled = 0;     // day number; 0 when not set
    sorna::DateTime installedCompiled = 0;  // day number; 0 when not set

    // The source's SENC database is compiled and not later than the installed one: it is
    // validated rather than installed again.
    bool NotNewerThanInstalled() const { return mediumCompiled != 0 && mediumCompiled <= installedCompiled; }
};

// Asks the facade about `source` (a folder, without a trailing separator): as a Navtor
// medium, else as a SENC database folder, else for the database name of its ENC data or of its
// ENC_ROOT subfolder (which then becomes the job folder).
NavtorSource IdentifyNavtorSource(sorna::NavtorS63Manager& facade, const std::string& source);

}  // namespace korvan::chartloading
