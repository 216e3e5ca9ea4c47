// s57import: imports the S-57 cells below a folder (each base cell with its updates) into a
// chart database of the program folder (KORVAN_HOME, made when missing) and finalizes it, as the
// chart loading does; prints how many data sets the database then holds. Exit code 1 when the
// import fails or skips a cell.
//
//   s57import <database name> <cell folder>

#include <cstdio>
#include <memory>

#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: s57import <database name> <cell folder>\n");
        return 2;
    }
    ce::import::CatalogueManager manager;
    const korvan::win::HRESULT selected = manager.selectDatabase(argv[1]);
    const korvan::win::HRESULT imported = selected == korvan::win::S_OK ? manager.importFolder(argv[2]) : selected;
    const korvan::win::HRESULT finalized = imported == korvan::win::S_OK ? manager.finalize({}) : imported;
    if (finalized != korvan::win::S_OK) {
        std::fprintf(stderr, "s57import: the import of %s into %s failed (0x%08X)\n", argv[2], argv[1], unsigned(finalized));
        return 1;
    }
    std::shared_ptr<ce::DataSetIterator> it;
    uint32_t count = 0;
    if (manager.database()->dataSets(it) == korvan::win::S_OK) {
        std::shared_ptr<ce::DataSet> set;
        for (uint32_t got = 0; it->next(1, &set, &got) == korvan::win::S_OK && got == 1;) ++count;
    }
    std::printf("%u data sets in %s\n", count, argv[1]);
    return 0;
}
