#pragma once
// The SENC chart facade: the one object through which the chart loading window reaches the
// chart toolkit for whole SENC databases. It recognises Navtor chart media (a NavStick with a
// ready SENC database or with an ENC exchange set), reads what the window shows of them and of
// a database folder, finds the SENC database a source belongs to, and lists, tests and deletes
// the installed SENC databases. Made once at start-up when the toolkit is of version 154 and
// reached through TheNavtorS63Manager, which is null otherwise. Operations run on the caller's
// thread; the SENC worker thread only takes the builder manager. Folder texts may end in "/" or
// not.

#include <string>
#include <vector>

#include "chartimport/senc/NavtorGeodatabase.h"
#include "chartimport/senc/SENCBuilderManager.h"

namespace sorna {

class NavtorS63Manager {
public:
    // The builder manager's construction value: the folder of the scheme administrator's
    // certificate files.
    explicit NavtorS63Manager(const WideString& certificateFolder);
    ~NavtorS63Manager();
    NavtorS63Manager(const NavtorS63Manager&) = delete;
    NavtorS63Manager& operator=(const NavtorS63Manager&) = delete;

    bool IsNavtorMedia(const std::string& folder);
    bool GetMediaInfo(const std::string& folder, std::string& name, std::string& databaseFolder, std::string& areaPicture,
                      std::string& readme, bool& isSencMedium, bool& installed, DateTime& mediumCompiled, DateTime& installedCompiled);
    bool IsSENCDatabase(const std::string& folder);
    bool GetDatabaseInfo(const std::string& folder, std::string& name, std::string& readme, bool& installed, DateTime& compiled,
                         DateTime& installedCompiled);
    bool FindDatabaseName(const std::string& folder, std::string& name);
    // The installed SENC databases built from S-57 data, by the name after "S57-".
    bool ListDatabases(std::vector<std::string>& names);
    bool DatabaseExists(const std::string& name);
    // Deletes the installed database's folder (a link is removed, never followed) and has the
    // toolkit forget it.
    bool DeleteDatabase(const std::string& name);
    bool DeleteDatabaseAt(const std::string& folder);

    // A counted reference to the builder manager, for a job.
    ISENCBuilderManagerSP Builder() const { return m_spBuilder; }

    ISENCBuilderManagerSP m_spBuilder;
    bool m_bAvailable = false;  // the toolkit's SENC builder exists
};

// The program's facade; null without the toolkit. Read on the main thread.
extern NavtorS63Manager* TheNavtorS63Manager;
// Sets TheNavtorS63Manager; the owner clears it before it deletes the facade, so that no job
// takes the facade's builder manager while it goes.
void PublishNavtorS63Manager(NavtorS63Manager* facade);
// A reference to the builder manager of the published facade; null when none is published.
ISENCBuilderManagerSP TakeFacadeBuilder();

}  // namespace sorna
