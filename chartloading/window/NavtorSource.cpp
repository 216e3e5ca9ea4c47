/*
 * Puts up to four questions to the facade, from the most specific to the least, and returns at the
 * first that succeeds; a source that fails them all gives a default NavtorSource with an empty job
 * folder.
 */
#include "chartloading/window/NavtorSource.h"

#include "chartimport/senc/NavtorS63Manager.h"

namespace korvan::chartloading {

NavtorSource IdentifyNavtorSource(sorna::NavtorS63Manager& facade, const std::string& source)
{
    NavtorSource found;
    std::string picture, readme;
    found.recognised = facade.GetMediaInfo(source, found.name, found.jobFolder, picture, readme, found.senc, found.installed,
                                           found.mediumCompiled, found.installedCompiled);
    if (found.recognised) {
        found.medium = true;
        if (found.jobFolder.empty()) found.jobFolder = source;
        return found;
    }
    // Starts afresh, so that nothing the failed question wrote into the result survives.
    found = NavtorSource{};
    found.senc = true;
    found.jobFolder = source;
    found.recognised = facade.GetDatabaseInfo(source, found.name, readme, found.installed, found.mediumCompiled, found.installedCompiled);
    if (found.recognised) return found;
    found = NavtorSource{};
    found.jobFolder = source;
    if (facade.FindDatabaseName(found.jobFolder, found.name)) {
        // The dates stay 0 for ENC data, so NotNewerThanInstalled answers false.
        found.recognised = true;
        return found;
    }
    const std::string encRoot = source + "/ENC_ROOT";
    if (facade.FindDatabaseName(encRoot, found.name)) {
        found.recognised = true;
        found.jobFolder = encRoot;
        return found;
    }
    return NavtorSource{};
}

}  // namespace korvan::chartloading
