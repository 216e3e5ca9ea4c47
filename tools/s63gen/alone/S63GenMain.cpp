// s63gen: writes an S-63 test exchange set from unencrypted S-57 cells, with a scheme
// administrator and a data server of its own.
//
//   s63gen <folder> [--cells N] [--source DIR] [--signatures written|missing|none] [--update]
//
// <folder>/authority holds IHO.CRT and IHO.PUB (sa/) and PRIMAR.CRT (ds/), to be trusted by the
// program under test; <folder>/set is the exchange set. Without --source, N generated cells
// (tools/s57gen's grid, 4 by default) are used; with it, the cell files of DIR.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "chartimport/files/CellFileNames.h"
#include "tools/s57gen/TestCells.h"
#include "tools/s63gen/ExchangeSet.h"

namespace fs = std::filesystem;
using namespace korvan;

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: s63gen <folder> [--cells N] [--source DIR] [--signatures written|missing|none] [--update]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return Usage();
    const fs::path out = argv[1];
    int cellCount = 4;
    fs::path source;
    s63gen::Signatures signatures = s63gen::Signatures::Written;
    bool update = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--cells" && i + 1 < argc) cellCount = std::atoi(argv[++i]);
        else if (arg == "--source" && i + 1 < argc) source = argv[++i];
        else if (arg == "--signatures" && i + 1 < argc) {
            const std::string kind = argv[++i];
            if (kind == "written") signatures = s63gen::Signatures::Written;
            else if (kind == "missing") signatures = s63gen::Signatures::Missing;
            else if (kind == "none") signatures = s63gen::Signatures::None;
            else return Usage();
        } else if (arg == "--update") update = true;
        else return Usage();
    }
    if (cellCount < 1) return Usage();
    try {
        std::vector<fs::path> cells;
        if (source.empty()) {
            int columns = 1;
            while (columns * columns < cellCount) ++columns;
            const int rows = (cellCount + columns - 1) / columns;
            cells = s57gen::writeGridCells(out / "cells", {columns, rows, {10.0, 54.0}, 0.1, 100});
            cells.resize(static_cast<size_t>(cellCount));
        } else {
            for (const auto& entry : fs::directory_iterator(source))
                if (entry.is_regular_file() && chartimport::IsCellOrSignatureFileName(entry.path().filename().string()) &&
                    !chartimport::IsSignatureFileName(entry.path().filename().string()))
                    cells.push_back(entry.path());
        }
        const s63gen::TestAuthority authority = s63gen::WriteTestAuthority(out / "authority");
        s63gen::ExchangeSetPlan plan;
        plan.folder = out / "set";
        plan.cells = cells;
        plan.dataServer = &authority.dataServer;
        plan.keySigner = &authority.administrator;
        plan.signatures = signatures;
        plan.ihoCertificate = authority.administratorCertificate;
        plan.dataServerCertificate = authority.dataServerCertificate;
        if (update) {
            plan.serial.type = "UPDATE";
            plan.statusLines = {"PMWEEK12_09 UPDATE    20240301", "B1,PM,WEEK10_09,'Base set 1',20240101"};
        }
        const std::vector<s63gen::WrittenCell> written = s63gen::WriteExchangeSet(plan);
        std::printf("%zu cells in %s\n", written.size(), plan.folder.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "s63gen: %s\n", e.what());
        return 1;
    }
}
