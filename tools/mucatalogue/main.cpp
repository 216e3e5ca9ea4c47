// mucatalogue [file]: writes the object catalogue of the manual update screens (ManUpdate.htm)
// from GDAL's S-57 tables (S57_CSV or GDAL_DATA, else /usr/share/gdal) into the file, by
// default SYSTEM/HTML/ManUpdate.htm below the chart engine's folder.
#include <iostream>

#include "outside/chartengine/store/EngineInstall.h"
#include "tools/mucatalogue/ObjectCatalogue.h"

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::cerr << "usage: mucatalogue [file]\n";
        return 2;
    }
    const std::shared_ptr<const ce::Dictionary> dictionary = ce::Dictionary::standard();
    if (!dictionary) {
        std::cerr << "mucatalogue: the S-57 tables cannot be read in " << ce::Dictionary::defaultFolder() << "\n";
        return 1;
    }
    const std::filesystem::path file =
        argc == 2 ? std::filesystem::path(argv[1]) : korvan::mucatalogue::EngineCatalogueFile(ce::EngineInstall::engineFolder());
    if (!korvan::mucatalogue::WriteObjectCatalogueFile(*dictionary, file)) {
        std::cerr << "mucatalogue: cannot write " << file << "\n";
        return 1;
    }
    return 0;
}
