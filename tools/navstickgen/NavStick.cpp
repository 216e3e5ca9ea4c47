#include "tools/navstickgen/NavStick.h"

#include <cstdio>
#include <stdexcept>

#include "outside/sqlite/Connection.h"
#include "outside/sqlite/Statement.h"
#include "tools/s63gen/S63Files.h"

namespace korvan::navstickgen {

namespace fs = std::filesystem;

namespace {

void WriteNavtorFolder(const fs::path& medium, const char* syncFile, const std::vector<std::string>& cells, const Area& area)
{
    const fs::path navtor = medium / "INFO" / "NAVTOR";
    fs::create_directories(navtor / "InternalDB");
    char ring[256];
    std::snprintf(ring, sizeof ring, "%.6f,%.6f %.6f,%.6f %.6f,%.6f %.6f,%.6f %.6f,%.6f", area.west, area.south, area.east, area.south,
                  area.east, area.north, area.west, area.north, area.west, area.south);
    s63gen::WriteBytes(navtor / "OpArea.GML",
                       std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<gml:Polygon xmlns:gml=\"http://www.opengis.net/gml\" srsName=\"EPSG:4326\">"
                                   "<gml:outerBoundaryIs><gml:LinearRing><gml:coordinates>") +
                           ring + "</gml:coordinates></gml:LinearRing></gml:outerBoundaryIs></gml:Polygon>\n");
    const fs::path sync = navtor / "InternalDB" / syncFile;
    fs::remove(sync);
    sql::Connection db(sync, sql::OpenOptions{.create = true});
    db.Exec("CREATE TABLE cells(name TEXT PRIMARY KEY)");
    sql::Statement insert(db, "INSERT OR IGNORE INTO cells(name) VALUES(?1)", sql::Reuse::Many);
    for (const std::string& cell : cells) insert.BindText(1, cell).Run();
}

}  // namespace

void WriteEncNavStick(const fs::path& medium, const std::vector<fs::path>& cells, const s63gen::TestAuthority& authority,
                      const std::string& dataServerCode, const Area& area)
{
    s63gen::ExchangeSetPlan plan;
    plan.folder = medium;
    plan.cells = cells;
    plan.serial.dataServerCode = dataServerCode;
    plan.dataServer = &authority.dataServer;
    plan.keySigner = &authority.administrator;
    plan.ihoCertificate = authority.administratorCertificate;
    plan.dataServerCertificate = authority.dataServerCertificate;
    std::vector<std::string> names;
    for (const auto& written : s63gen::WriteExchangeSet(plan)) names.push_back(fs::path(written.fileName).stem().string());
    WriteNavtorFolder(medium, "ENCSync.db3", names, area);
}

void WriteSencNavStick(const fs::path& medium, const fs::path& sencDatabase, const Area& area)
{
    if (!fs::is_regular_file(sencDatabase / "root.cat")) throw std::runtime_error("no SENC database in " + sencDatabase.string());
    const fs::path senc = medium / "INFO" / "SENC";
    fs::create_directories(senc);
    fs::copy(sencDatabase, senc, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    WriteNavtorFolder(medium, "NavSync.db3", {}, area);
}

}  // namespace korvan::navstickgen
