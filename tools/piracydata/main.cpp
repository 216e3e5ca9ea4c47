// piracydata <chart database> <incident file>: writes the piracy data set of the file (see
// PiracyDataText.h) into the named chart database of this machine's chart engine, replacing a
// data set of the same cell name. Exit status 0 when written, 1 on a file or store error, 2 on
// wrong arguments.

#include <cstdio>
#include <exception>
#include <fstream>

#include "outside/chartengine/import/CatalogueManager.h"
#include "tools/piracydata/PiracyDataSet.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: piracydata <chart database> <incident file>\n");
        return 2;
    }
    try {
        std::ifstream in(argv[2], std::ios::binary);
        if (!in) throw std::runtime_error(std::string("cannot read ") + argv[2]);
        const korvan::piracydata::PiracyData data = korvan::piracydata::ReadPiracyData(in);
        ce::import::CatalogueManager manager;
        if (manager.selectDatabase(argv[1]) != 0 || !manager.database())
            throw std::runtime_error(std::string("cannot open the chart database ") + argv[1]);
        std::string error;
        if (!korvan::piracydata::WritePiracyDataSet(*manager.database(), data, error)) throw std::runtime_error(error);
        std::printf("%zu incidents written into %s as %s\n", data.incidents.size(), argv[1], data.cell.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "piracydata: %s\n", e.what());
        return 1;
    }
}
