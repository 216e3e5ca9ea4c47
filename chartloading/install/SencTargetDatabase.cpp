/*
 * Asks the toolkit about a source in a fixed order, from medium to ready database to exchange set,
 * and returns the first name found; the order decides when several would match.
 */
#include "chartloading/install/SencTargetDatabase.h"

#include "chartimport/senc/NavtorS63Manager.h"

namespace korvan::chartloading {

std::string SencTargetDatabase(sorna::NavtorS63Manager* facade, const std::string& source, bool aioSet)
{
    if (aioSet) return kAioDatabase;
    if (facade == nullptr || source.empty()) return {};
    std::string name, folder, picture, readme;
    bool isSenc = false, installed = false;
    sorna::DateTime compiled = 0, installedCompiled = 0;
    if (facade->GetMediaInfo(source, name, folder, picture, readme, isSenc, installed, compiled, installedCompiled)) return name;
    if (facade->GetDatabaseInfo(source, name, readme, installed, compiled, installedCompiled)) return name;
    // One trailing slash goes, so "/media/set/" is tried as "/media/set" and then
    // "/media/set/ENC_ROOT".
    const std::string folderOnly = source.back() == '/' ? source.substr(0, source.size() - 1) : source;
    for (const std::string& candidate : {folderOnly, folderOnly + "/ENC_ROOT"})
        if (facade->FindDatabaseName(candidate, name)) return name;
    return {};
}

}  // namespace korvan::chartloading
